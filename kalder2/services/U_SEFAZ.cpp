#include "services/U_SEFAZ.h"

#include "data/Field.h"
#include "data/Query.h"
#include "net/UrlEncoding.h"
#include "rtl/Exceptions.h"
#include "services/U_CEP.h"
#include "vcl/Application.h"
#include "vcl/BitBtn.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/RadioButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <QRegularExpression>

#include <memory>

namespace kalder2 {

namespace {

const QString kDataBase = QStringLiteral("Data_Base");
constexpr int kMaxCache = 4000;

// An error of the request itself: no answer came from the middleware.
class ESemResposta : public rtl::Exception
{
public:
    using rtl::Exception::Exception;
};

QString Digitos(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

QString HtmlDecode(const QString& text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    static const QList<QPair<QString, QString>> named
        = {{QStringLiteral("amp"), QStringLiteral("&")}, {QStringLiteral("lt"), QStringLiteral("<")},
            {QStringLiteral("gt"), QStringLiteral(">")}, {QStringLiteral("quot"), QStringLiteral("\"")},
            {QStringLiteral("apos"), QStringLiteral("'")}, {QStringLiteral("nbsp"), QStringLiteral(" ")}};
    static const QRegularExpression entity(QStringLiteral("&(#x[0-9A-Fa-f]+|#[0-9]+|[A-Za-z]+);"));
    QString out;
    qsizetype last = 0;
    auto it = entity.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        const QString name = m.captured(1);
        QString replacement = m.captured(0);
        if (name.startsWith(QLatin1String("#x")))
            replacement = QString(QChar(char16_t(name.mid(2).toUInt(nullptr, 16))));
        else if (name.startsWith(QLatin1Char('#')))
            replacement = QString(QChar(char16_t(name.mid(1).toUInt())));
        else
            for (const auto& [n, v] : named)
                if (n == name)
                    replacement = v;
        out += replacement;
        last = m.capturedEnd();
    }
    return out + text.mid(last);
}

QString ComHifen(const QString& cep)
{
    return cep.size() > 5 ? cep.left(5) + QLatin1Char('-') + cep.mid(5) : cep;
}

} // namespace

TF_SEFAZ::TF_SEFAZ(rtl::TComponent* owner)
    : vcl::TForm(owner)
{
    auto cria = [this](auto* component, const char* name) {
        component->SetName(QLatin1String(name));
        return component;
    };
    cmbUF = cria(new vcl::TComboBox(this), "cmbUF");
    LTipoDocumento = cria(new vcl::TLabel(this), "LTipoDocumento");
    edDocumento = cria(new vcl::TEdit(this), "edDocumento");
    cxButton1 = cria(new vcl::TBitBtn(this), "cxButton1");
    LProgresso = cria(new vcl::TLabel(this), "LProgresso");
    Panel1 = cria(new vcl::TPanel(this), "Panel1");
    L_nome = cria(new vcl::TLabel(this), "L_nome");
    R_endereco1 = cria(new vcl::TRadioButton(this), "R_endereco1");
    R_endereco2 = cria(new vcl::TRadioButton(this), "R_endereco2");
    L_cep = cria(new vcl::TLabel(this), "L_cep");
    b_confirmar = cria(new vcl::TBitBtn(this), "b_confirmar");

    SetName(QStringLiteral("F_SEFAZ"));
    SetCaption(QStringLiteral("Consulta Cadastro"));
    Position = vcl::poScreenCenter;
    SetBorderStyle(vcl::bsDialog);
    resize(520, 300);
    auto* janela = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    janela->addLayout(topo);
    auto* ufLabel = new vcl::TLabel(this);
    ufLabel->SetCaption(QStringLiteral("UF"));
    topo->addWidget(ufLabel, 0, 0);
    topo->addWidget(LTipoDocumento, 0, 1);
    topo->addWidget(cmbUF, 1, 0);
    topo->addWidget(edDocumento, 1, 1);
    topo->addWidget(cxButton1, 1, 2);
    janela->addWidget(LProgresso);
    janela->addWidget(Panel1);
    auto* painel = new QVBoxLayout(Panel1);
    painel->addWidget(L_nome);
    painel->addWidget(R_endereco1);
    painel->addWidget(R_endereco2);
    painel->addWidget(L_cep);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(b_confirmar);
    painel->addLayout(botoes);
    cmbUF->SetStyle(vcl::csDropDownList);
    cmbUF->Items()->SetText(QStringLiteral("AC\nAL\nAM\nAP\nBA\nCE\nDF\nES\nGO\nMA\nMG\nMS\nMT\nPA\nPB\n"
                                           "PE\nPI\nPR\nRJ\nRN\nRO\nRR\nRS\nSC\nSE\nSP\nTO"));
    edDocumento->SetReadOnly(true);
    cxButton1->SetCaption(QStringLiteral("&Prosseguir"));
    LProgresso->SetWordWrap(true);
    Panel1->SetCaption(QString());
    R_endereco1->SetChecked(true);
    b_confirmar->SetCaption(QStringLiteral("C&onfirmar"));
    b_confirmar->SetEnabled(false);
    httpSettings_.ConnectTimeoutMs = 12000;
    httpSettings_.ReadTimeoutMs = 12000;

    OnCreate = [this](vcl::TObject* s) { FormCreate(s); };
    OnDestroy = [this](vcl::TObject* s) { FormDestroy(s); };
    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    cmbUF->OnKeyPress = [this](vcl::TObject* s, QChar& k) { cmbUFKeyPress(s, k); };
    cxButton1->OnClick = [this](vcl::TObject* s) { cxButton1Click(s); };
    b_confirmar->OnClick = [this](vcl::TObject* s) { b_confirmarClick(s); };
    Created();
}

TF_SEFAZ::~TF_SEFAZ()
{
    Destroying();
}

void TF_SEFAZ::FormCreate(vcl::TObject*)
{
    v_Height = height();
    // Owned by the application, as the library creates it; freed with this window.
    vcl::TApplication* app = vcl::TApplication::Of(this);
    _F_CEP = new TF_CEP(app ? static_cast<rtl::TComponent*>(app) : this);
}

TF_CEP* TF_SEFAZ::F_CEP() const
{
    return _F_CEP.data();
}

void TF_SEFAZ::FormDestroy(vcl::TObject*)
{
    delete _F_CEP.data();
}

void TF_SEFAZ::FormShow(vcl::TObject*)
{
    LTipoDocumento->SetCaption(NomeDocumento());
    edDocumento->SetText(_Documento);
    if (Panel1->Visible())
        SetClientHeight(ClientHeight() - Panel1->height());
    Panel1->SetVisible(false);
    b_confirmar->SetEnabled(false);
    LProgresso->SetCaption(QStringLiteral("Selecione a UF e clique em \"Prosseguir\"."));
}

void TF_SEFAZ::cmbUFKeyPress(vcl::TObject*, QChar& Key)
{
    // The state is picked from the list, never typed.
    Key = QChar();
}

void TF_SEFAZ::cxButton1Click(vcl::TObject*)
{
    const int registro = ConsultaCNPJ(_CodigoEmpresa, _Documento, cmbUF->Text());
    _Resultado = registro;
    if (registro == Habilitado || registro == NaoHabilitado) {
        Progresso(QStringLiteral("Validando CEP..."));
        R_endereco2->SetEnabled(true);
        R_endereco2->SetCaption(QString());
        if (!XMLCadastro.CEP.isEmpty() && _F_CEP) {
            switch (_F_CEP->Consulta(XMLCadastro.CEP)) {
            case -1:
                Progresso(QStringLiteral("CEP não encontrado!"));
                R_endereco2->SetCaption(QStringLiteral("CEP não encontrado!"));
                R_endereco2->SetEnabled(false);
                R_endereco1->SetChecked(true);
                // A registration that is not enabled stays so, whatever the postal code gives.
                if (registro == Habilitado)
                    _Resultado = 3;
                break;
            case 0: {
                const TDadosCEP& d = _F_CEP->Dados;
                Progresso(QStringLiteral("Escolha o endereço e clique em \"Confirmar\"."));
                R_endereco2->SetCaption(d.Endereco + QLatin1Char(' ') + d.Bairro + QLatin1Char(' ')
                    + d.Municipio + QLatin1Char('-') + d.UF);
                break;
            }
            default:
                Progresso(QStringLiteral("Problema de comunicação com WebService CEP. Verifique sua conexão "
                                         "com a Internet e tente consultar novamente."));
                _Resultado = 9;
                break;
            }
        }
    }
    if (_Resultado == Habilitado || _Resultado == NaoHabilitado || _Resultado == 3) {
        if (!Panel1->Visible())
            SetClientHeight(v_Height);
        Panel1->SetVisible(true);
        b_confirmar->SetEnabled(true);
        return;
    }
    if (Application()->MessageDlg(
            QStringLiteral("Deseja efetuar nova consulta?"), vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo})
        == vcl::mrYes) {
        FocusControl(cmbUF);
        rtl::Abort();
    }
    SetModalResult(vcl::mrCancel);
    if (!Modal())
        Close();
}

void TF_SEFAZ::b_confirmarClick(vcl::TObject*)
{
    if (R_endereco2->Checked() && _F_CEP) {
        const TDadosCEP& d = _F_CEP->Dados;
        XMLCadastro.Endereco = d.Endereco;
        XMLCadastro.Numero.clear();
        XMLCadastro.Bairro = d.Bairro;
        XMLCadastro.Cidade = d.Municipio;
        XMLCadastro.UF = d.UF;
    }
    SetModalResult(vcl::mrOk);
    if (!Modal())
        Close();
}

int TF_SEFAZ::ConsultaNovoCNPJ(double CodigoEmpresa, const QString& CNPJ)
{
    _CodigoEmpresa = CodigoEmpresa;
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    _Documento = CNPJ;
    ShowModal();
    return _Resultado;
}

void TF_SEFAZ::Inicializa(double)
{
    XMLCadastro = TXMLCadastro();
    _Resultado = -1;
}

QString TF_SEFAZ::NomeDocumento() const
{
    switch (_TipoDocumento) {
    case TTipoDocumentoConsulta::tdIE:
        return QStringLiteral("IE");
    case TTipoDocumentoConsulta::tdCPF:
        return QStringLiteral("CPF");
    default:
        return QStringLiteral("CNPJ");
    }
}

bool TF_SEFAZ::FindString(const QString& sSubString, const QString& sString)
{
    return sString.contains(sSubString, Qt::CaseSensitive);
}

QString TF_SEFAZ::GetValueTag(const QString& sTag, const QString& sXML)
{
    const QString open = QLatin1Char('<') + sTag + QLatin1Char('>');
    const qsizetype start = sXML.indexOf(open);
    const qsizetype end = sXML.indexOf(QStringLiteral("</") + sTag + QLatin1Char('>'));
    if (start < 0 || end < 0)
        return {};
    const qsizetype from = start + open.size();
    return end > from ? sXML.mid(from, end - from) : QString();
}

void TF_SEFAZ::Progresso(const QString& text)
{
    LProgresso->SetCaption(text);
    if (vcl::TApplication* app = vcl::TApplication::Of(this))
        app->ProcessMessages();
}

QString TF_SEFAZ::Cidade(const QString& cMun, const QString& uf)
{
    data::TQuery q(this);
    q.SetDatabaseName(kDataBase);
    q.SQL().SetText(QStringLiteral("SELECT DESCRICAO FROM VORTA_FIN.CIDADE\n"
                                   " WHERE CODIGO_MUNICIPIO_IBGE = :CODIGO_MUNICIPIO_IBGE\n"
                                   "   AND UF = :UF"));
    bool numero = false;
    const double codigo = cMun.trimmed().toDouble(&numero);
    if (!numero)
        return {};
    q.ParamByName(QStringLiteral("CODIGO_MUNICIPIO_IBGE"))->SetAsFloat(codigo);
    q.ParamByName(QStringLiteral("UF"))->SetAsString(uf);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0)->AsString();
}

void TF_SEFAZ::LerCadastro(const QString& infCad, TXMLCadastro& c, bool comEndereco)
{
    c.SituacaoCadastro = GetValueTag(QStringLiteral("cSit"), infCad);
    c.Nome = HtmlDecode(GetValueTag(QStringLiteral("xNome"), infCad));
    c.Fantasia = HtmlDecode(GetValueTag(QStringLiteral("xFant"), infCad));
    c.CNPJ = GetValueTag(QStringLiteral("CNPJ"), infCad);
    c.IE = GetValueTag(QStringLiteral("IE"), infCad);
    c.UF = GetValueTag(QStringLiteral("UF"), infCad);
    c.RegimeApuracao = GetValueTag(QStringLiteral("xRegApur"), infCad);
    c.CNAE = GetValueTag(QStringLiteral("CNAE"), infCad);
    if (!comEndereco)
        return;
    c.Endereco = HtmlDecode(GetValueTag(QStringLiteral("xLgr"), infCad));
    const QString complemento = HtmlDecode(GetValueTag(QStringLiteral("xCpl"), infCad));
    if (!complemento.isEmpty())
        c.Endereco += QStringLiteral(", ") + complemento;
    c.Numero = GetValueTag(QStringLiteral("nro"), infCad);
    c.Bairro = HtmlDecode(GetValueTag(QStringLiteral("xBairro"), infCad));
    c.Cidade.clear();
    if (infCad.contains(QLatin1String("<xMun>")))
        c.Cidade = HtmlDecode(GetValueTag(QStringLiteral("xMun"), infCad));
    if ((c.Cidade.isEmpty() || c.Cidade == QLatin1String("-")) && infCad.contains(QLatin1String("<cMun>")))
        c.Cidade = Cidade(GetValueTag(QStringLiteral("cMun"), infCad), c.UF);
}

bool TF_SEFAZ::ExecutaConsultaCadastro(const QString& CNPJ, const QString& UF, TXMLCadastro& Cadastro)
{
    data::TQuery par(this);
    par.SetDatabaseName(kDataBase);
    par.SQL().SetText(QStringLiteral(
        "select e.cgc cnpj, p.edoc_host, p.edoc_porta, p.edoc_grupo, p.edoc_usuario, p.edoc_senha\n"
        "from vorta_fis.empresa e, vorta_nfe.parametros p\n"
        "where e.codigo_empresa = p.codigo_empresa\n"
        "and e.codigo_empresa = vorta.pkg_vorta.get_empresa"));
    par.Open();
    if (par.IsEmpty()) {
        Cadastro.SituacaoCadastro.clear();
        Cadastro.SituacaoRetorno.clear();
        Cadastro.MotivoRetorno = QStringLiteral("Parametros NFE não configurado para a empresa");
        return true;
    }
    const QString cgc = par.FieldByName(QStringLiteral("cnpj"))->AsString();
    const QString host = par.FieldByName(QStringLiteral("edoc_host"))->AsString().trimmed();
    const QString porta = par.FieldByName(QStringLiteral("edoc_porta"))->AsString();
    const QString grupo = par.FieldByName(QStringLiteral("edoc_grupo"))->AsString();
    const QString usuario = par.FieldByName(QStringLiteral("edoc_usuario"))->AsString();
    const QString senha = par.FieldByName(QStringLiteral("edoc_senha"))->AsString();
    par.Close();
    const QString base = (host.left(4) != QLatin1String("http") ? QStringLiteral("http://") + host : host)
        + QLatin1Char(':') + porta;

    data::TQuery cache(this);
    cache.SetDatabaseName(kDataBase);
    cache.SQL().SetText(QStringLiteral(
        "select xml from VORTA.CACHE_CADASTRO where cnpj = :pCNPJ and uf = :pUF and data >= (sysdate - 1)"));
    cache.ParamByName(QStringLiteral("pCNPJ"))->SetAsString(CNPJ);
    cache.ParamByName(QStringLiteral("pUF"))->SetAsString(UF);
    cache.Open();
    QString cached = cache.IsEmpty() ? QString() : cache.FieldByName(QStringLiteral("xml"))->AsString();
    cache.Close();
    if (GetValueTag(QStringLiteral("cStat"), cached).isEmpty())
        cached.clear();

    bool answered = true;
    try {
        if (!cached.isEmpty()) {
            Cadastro.XML = cached;
        } else {
            net::HttpClient client(httpSettings_);
            client.SetHeader(QStringLiteral("encode"), QStringLiteral("true"));
            client.SetHeader(QStringLiteral("cnpj"), cgc);
            client.SetHeader(QStringLiteral("grupo"), grupo);
            client.SetBasicAuth(usuario, senha);
            const QString url = net::WithQuery(base + QStringLiteral("/ManagerAPIWeb/nfe/conscad"),
                {{QStringLiteral("grupo"), grupo}, {QStringLiteral("cnpj"), cgc},
                    {QStringLiteral("CNPJConsCad"), CNPJ}, {QStringLiteral("UF"), UF}});
            const net::HttpResponse response = client.Get(url);
            if (response.IsTransportFailure() || !response.IsSuccess())
                throw ESemResposta(response.ErrorMessage());
            Cadastro.XML = response.Text();
            if (Cadastro.XML.size() <= kMaxCache
                && !GetValueTag(QStringLiteral("cStat"), Cadastro.XML).isEmpty()) {
                data::TQuery grava(this);
                grava.SetDatabaseName(kDataBase);
                grava.SQL().SetText(QStringLiteral(
                    "begin\n"
                    "delete VORTA.CACHE_CADASTRO where data <= trunc(sysdate-2);\n"
                    "delete VORTA.CACHE_CADASTRO where cnpj = :pCNPJ and uf= :pUF;\n"
                    "insert into VORTA.CACHE_CADASTRO(cnpj, uf, xml) values (:pCNPJ, :pUF, :pXML);\n"
                    "end;"));
                grava.ParamByName(QStringLiteral("pCNPJ"))->SetAsString(CNPJ);
                grava.ParamByName(QStringLiteral("pUF"))->SetAsString(UF);
                grava.ParamByName(QStringLiteral("pXML"))->SetAsString(Cadastro.XML);
                grava.ExecSQL();
            }
        }
        const QString& xml = Cadastro.XML;
        if (FindString(QStringLiteral("EXCEPTION"), xml)
            || FindString(QStringLiteral("EspdManNFeException"), xml)) {
            Cadastro.SituacaoCadastro.clear();
            Cadastro.SituacaoRetorno.clear();
            QString motivo = xml;
            motivo.remove(QStringLiteral("EspdManNFeException"), Qt::CaseInsensitive);
            motivo.remove(QStringLiteral("EXCEPTION"), Qt::CaseInsensitive);
            motivo.remove(QLatin1Char('|'));
            motivo.remove(QLatin1Char(';'));
            Cadastro.MotivoRetorno = motivo;
        } else {
            Cadastro.SituacaoRetorno = GetValueTag(QStringLiteral("cStat"), xml);
            Cadastro.MotivoRetorno = GetValueTag(QStringLiteral("xMotivo"), xml);
            LerCadastro(GetValueTag(QStringLiteral("infCad"), xml), Cadastro, true);
            Cadastro.CEP
                = Digitos(GetValueTag(QStringLiteral("CEP"), GetValueTag(QStringLiteral("infCad"), xml)));
        }
    } catch (const ESemResposta& e) {
        answered = false;
        Cadastro.SituacaoCadastro.clear();
        Cadastro.SituacaoRetorno.clear();
        Cadastro.MotivoRetorno = e.Message();
    } catch (const rtl::Exception& e) {
        Cadastro.SituacaoCadastro.clear();
        Cadastro.SituacaoRetorno.clear();
        Cadastro.MotivoRetorno = e.Message();
    }
    return answered;
}

int TF_SEFAZ::ConsultaCNPJ(double CodigoEmpresa, const QString& CNPJ, const QString& UF)
{
    Progresso(QStringLiteral("Incializando variáveis de ambiente"));
    Inicializa(CodigoEmpresa);
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    _Documento = CNPJ;
    Progresso(QStringLiteral("Manager eDoc Consultando Sefaz"));
    TXMLCadastro c;
    bool answered = true;
    try {
        answered = ExecutaConsultaCadastro(CNPJ, UF, c);
        XMLCadastro.XML = c.XML;
        Progresso(QStringLiteral("Analisando retorno"));
        XMLCadastro.SituacaoRetorno = c.SituacaoRetorno;
        XMLCadastro.MotivoRetorno = c.MotivoRetorno;
        Progresso(QStringLiteral("Retorno: ") + c.SituacaoRetorno + QStringLiteral(" - ") + c.MotivoRetorno);
    } catch (const std::exception&) {
        XMLCadastro.SituacaoRetorno.clear();
        Progresso(QStringLiteral("Conexão com eDoc falhou"));
    }
    if (!answered)
        return SemResposta;

    auto mostra = [this] {
        L_nome->SetCaption(XMLCadastro.Nome);
        R_endereco1->SetCaption(XMLCadastro.Endereco + QLatin1Char(' ') + XMLCadastro.Numero
            + QLatin1Char(' ') + XMLCadastro.Bairro + QLatin1Char(' ') + XMLCadastro.Cidade + QLatin1Char('-')
            + XMLCadastro.UF);
        L_cep->SetCaption(XMLCadastro.CEP);
    };

    if (XMLCadastro.SituacaoRetorno == QLatin1String("111")) {
        const QString xml = XMLCadastro.XML;
        const QString retorno = XMLCadastro.SituacaoRetorno;
        const QString motivo = XMLCadastro.MotivoRetorno;
        XMLCadastro = c;
        XMLCadastro.XML = xml;
        XMLCadastro.SituacaoRetorno = retorno;
        XMLCadastro.MotivoRetorno = motivo;
        XMLCadastro.CEP = ComHifen(c.CEP);
        mostra();
        return XMLCadastro.SituacaoCadastro == QLatin1String("1") ? Habilitado : NaoHabilitado;
    }
    if (XMLCadastro.SituacaoRetorno == QLatin1String("112")) {
        data::TQuery cli(this);
        cli.SetDatabaseName(kDataBase);
        cli.SQL().SetText(QStringLiteral("select vorta.so_numero(c.inscricao_estadual) inscricao_estadual \n"
                                         "  from vorta_fin.cliente c                                      \n"
                                         "where vorta.so_numero(c.cgc) = vorta.so_numero(:CNPJ)           "));
        cli.ParamByName(QStringLiteral("CNPJ"))->SetAsString(CNPJ);
        cli.Open();
        const QString ieCliente = cli.IsEmpty() ? QString() : cli.Fields(0)->AsString();
        cli.Close();
        int result = SemRetorno;
        QString resto = XMLCadastro.XML;
        const QString abre = QStringLiteral("<infCad>");
        const QString fecha = QStringLiteral("</infCad>");
        while (!resto.isEmpty()) {
            const qsizetype start = resto.indexOf(abre);
            const qsizetype end = resto.indexOf(fecha);
            if (start < 0 || end < 0)
                break;
            const QString elemento = resto.mid(start, end + fecha.size() - start);
            if (elemento.contains(abre)) {
                const bool comEndereco = elemento.contains(QLatin1String("<ender>"));
                LerCadastro(elemento, XMLCadastro, comEndereco);
                if (comEndereco) {
                    XMLCadastro.CEP = ComHifen(GetValueTag(QStringLiteral("CEP"), elemento));
                    mostra();
                }
                result = XMLCadastro.SituacaoCadastro == QLatin1String("1") ? Habilitado : NaoHabilitado;
                if (XMLCadastro.SituacaoCadastro == QLatin1String("1") || XMLCadastro.IE == ieCliente)
                    break;
            }
            resto = resto.mid(end + fecha.size());
        }
        return result;
    }
    return SemRetorno;
}

} // namespace kalder2
