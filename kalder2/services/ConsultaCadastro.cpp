#include "services/ConsultaCadastro.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"
#include "data/Field.h"
#include "data/Query.h"
#include "net/NetExceptions.h"
#include "net/UrlEncoding.h"
#include "rtl/Exceptions.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace kalder2 {

namespace {

constexpr int kMaxCache = 4000;

// No answer of the registry came (the request was refused, failed or was
// answered by something that is not the registry).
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

// A whole XML document: an answer cut short is not one.
bool XmlCompleto(const QString& xml)
{
    // The middleware may write HTML's named entities (&nbsp;), which XML does
    // not declare; they are read as text, not as a cut.
    static const QRegularExpression html(QStringLiteral("&(?!(?:amp|lt|gt|quot|apos|#[0-9]+|#x[0-9A-Fa-f]+);)"
                                                        "([A-Za-z][A-Za-z0-9]*);"));
    QString texto = xml;
    texto.replace(html, QStringLiteral("&amp;\\1;"));
    QXmlStreamReader reader(texto);
    bool raiz = false;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement)
            raiz = true;
    return raiz && !reader.hasError();
}

// Statuses that are the registry's verdict on the taxpayer without a
// registration: not a taxpayer in the state (by CNPJ, IE or CPF).
bool NaoContribuinte(const QString& cStat)
{
    static const QStringList codigos = {QStringLiteral("259"), QStringLiteral("261"), QStringLiteral("264")};
    return codigos.contains(cStat);
}

QStringList ElementosCadastro(const QString& xml)
{
    QStringList elementos;
    static const QRegularExpression infCad(
        QStringLiteral("<infCad>(.*?)</infCad>"), QRegularExpression::DotMatchesEverythingOption);
    auto it = infCad.globalMatch(xml);
    while (it.hasNext())
        elementos << it.next().captured(1);
    return elementos;
}

void SemSituacao(TXMLCadastro& c, const QString& motivo)
{
    c.SituacaoCadastro.clear();
    c.SituacaoRetorno.clear();
    c.MotivoRetorno = motivo;
}

} // namespace

TConsultaCadastro::TConsultaCadastro(rtl::TComponent* owner)
    : owner_(owner)
{
    httpSettings_.ConnectTimeoutMs = 12000;
    httpSettings_.ReadTimeoutMs = 12000;
    httpSettings_.FollowRedirects = false;
}

void TConsultaCadastro::SetHttpSettings(const net::HttpSettings& settings)
{
    httpSettings_ = settings;
    httpSettings_.FollowRedirects = false;
}

bool TConsultaCadastro::RespostaSobreContribuinte(const QString& xml)
{
    if (!XmlCompleto(xml))
        return false;
    const QString cStat = GetValueTag(QStringLiteral("cStat"), xml);
    if (NaoContribuinte(cStat))
        return true;
    if (cStat != QLatin1String("111") && cStat != QLatin1String("112"))
        return false;
    const QStringList elementos = ElementosCadastro(xml);
    if (elementos.isEmpty())
        return false;
    for (const QString& elemento : elementos)
        if (GetValueTag(QStringLiteral("cSit"), elemento).isEmpty())
            return false;
    return true;
}

bool TConsultaCadastro::FindString(const QString& sSubString, const QString& sString)
{
    return sString.contains(sSubString, Qt::CaseSensitive);
}

QString TConsultaCadastro::GetValueTag(const QString& sTag, const QString& sXML)
{
    const QString open = QLatin1Char('<') + sTag + QLatin1Char('>');
    const qsizetype start = sXML.indexOf(open);
    const qsizetype end = sXML.indexOf(QStringLiteral("</") + sTag + QLatin1Char('>'));
    if (start < 0 || end < 0)
        return {};
    const qsizetype from = start + open.size();
    return end > from ? sXML.mid(from, end - from) : QString();
}

void TConsultaCadastro::Progresso(const QString& texto)
{
    if (OnProgresso)
        OnProgresso(texto);
}

QString TConsultaCadastro::Cidade(const QString& cMun, const QString& uf)
{
    bool numero = false;
    const double codigo = cMun.trimmed().toDouble(&numero);
    if (!numero)
        return {};
    auto q = Consulta(owner_, QStringLiteral(R"SQL(SELECT DESCRICAO FROM VORTA_FIN.CIDADE
 WHERE CODIGO_MUNICIPIO_IBGE = :CODIGO_MUNICIPIO_IBGE
   AND UF = :UF)SQL"),
        {{"CODIGO_MUNICIPIO_IBGE", codigo}, {"UF", uf}});
    q->Open();
    return q->IsEmpty() ? QString() : q->Fields(0)->AsString();
}

void TConsultaCadastro::LerCadastro(const QString& infCad, TXMLCadastro& c, bool comEndereco)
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

void TConsultaCadastro::GravaCache(const QString& CNPJ, const QString& UF, const QString& xml)
{
    auto grava = Consulta(owner_, QStringLiteral(R"SQL(begin
delete VORTA.CACHE_CADASTRO where data <= trunc(sysdate-2);
delete VORTA.CACHE_CADASTRO where cnpj = :pCNPJ and uf= :pUF;
insert into VORTA.CACHE_CADASTRO(cnpj, uf, xml) values (:pCNPJ, :pUF, :pXML);
end;)SQL"),
        {{"pCNPJ", CNPJ}, {"pUF", UF}, {"pXML", xml}});
    grava->ExecSQL();
}

bool TConsultaCadastro::ExecutaConsultaCadastro(
    const QString& CNPJ, const QString& UF, TXMLCadastro& Cadastro)
{
    auto par = Consulta(owner_,
        QStringLiteral(
            R"SQL(select e.cgc cnpj, p.edoc_host, p.edoc_porta, p.edoc_grupo, p.edoc_usuario, p.edoc_senha
from vorta_fis.empresa e, vorta_nfe.parametros p
where e.codigo_empresa = p.codigo_empresa
and e.codigo_empresa = vorta.pkg_vorta.get_empresa)SQL"));
    par->Open();
    if (par->IsEmpty()) {
        SemSituacao(Cadastro, QStringLiteral("Parametros NFE não configurado para a empresa"));
        return true;
    }
    const QString cgc = par->FieldByName(QStringLiteral("cnpj"))->AsString();
    const QString host = par->FieldByName(QStringLiteral("edoc_host"))->AsString().trimmed();
    const QString porta = par->FieldByName(QStringLiteral("edoc_porta"))->AsString();
    const QString grupo = par->FieldByName(QStringLiteral("edoc_grupo"))->AsString();
    const QString usuario = par->FieldByName(QStringLiteral("edoc_usuario"))->AsString();
    const QString senha = par->FieldByName(QStringLiteral("edoc_senha"))->AsString();
    par->Close();
    const QString base = (host.left(4) != QLatin1String("http") ? QStringLiteral("http://") + host : host)
        + QLatin1Char(':') + porta;

    auto cache = Consulta(owner_,
        QStringLiteral(
            R"(select xml from VORTA.CACHE_CADASTRO where cnpj = :pCNPJ and uf = :pUF and data >= (sysdate - 1))"),
        {{"pCNPJ", CNPJ}, {"pUF", UF}});
    cache->Open();
    QString cached = cache->IsEmpty() ? QString() : cache->FieldByName(QStringLiteral("xml"))->AsString();
    cache->Close();
    // A row that says nothing about the taxpayer (one kept before it was
    // checked so) is asked again.
    if (!RespostaSobreContribuinte(cached))
        cached.clear();

    try {
        if (!cached.isEmpty()) {
            Cadastro.XML = cached;
        } else {
            net::HttpResponse response;
            try {
                net::HttpClient client(httpSettings_);
                client.SetHeader(QStringLiteral("encode"), QStringLiteral("true"));
                client.SetHeader(QStringLiteral("cnpj"), cgc);
                client.SetHeader(QStringLiteral("grupo"), grupo);
                client.SetBasicAuth(usuario, senha);
                const QString url = net::WithQuery(base + QStringLiteral("/ManagerAPIWeb/nfe/conscad"),
                    {{QStringLiteral("grupo"), grupo}, {QStringLiteral("cnpj"), cgc},
                        {QStringLiteral("CNPJConsCad"), CNPJ}, {QStringLiteral("UF"), UF}});
                response = client.Get(url);
            } catch (const net::ENetError& e) {
                // Refused before it was sent (a header value with a line break, say).
                throw ESemResposta(e.Message());
            }
            if (!response.IsSuccess())
                throw ESemResposta(response.ErrorMessage());
            Cadastro.XML = response.Text();
            if (Cadastro.XML.size() <= kMaxCache && RespostaSobreContribuinte(Cadastro.XML))
                GravaCache(CNPJ, UF, Cadastro.XML);
        }
        const QString& xml = Cadastro.XML;
        const QString cStat = GetValueTag(QStringLiteral("cStat"), xml);
        // The middleware's error text has no status; a name may hold the word.
        if (cStat.isEmpty()) {
            if (!FindString(QStringLiteral("EXCEPTION"), xml)
                && !FindString(QStringLiteral("EspdManNFeException"), xml))
                throw ESemResposta(QStringLiteral("Resposta sem a situação da consulta (cStat)."));
            QString motivo = xml;
            motivo.remove(QStringLiteral("EspdManNFeException"), Qt::CaseInsensitive);
            motivo.remove(QStringLiteral("EXCEPTION"), Qt::CaseInsensitive);
            motivo.remove(QLatin1Char('|'));
            motivo.remove(QLatin1Char(';'));
            // The middleware's failure says nothing about the taxpayer.
            SemSituacao(Cadastro, motivo);
            return false;
        }
        Cadastro.SituacaoRetorno = cStat;
        Cadastro.MotivoRetorno = GetValueTag(QStringLiteral("xMotivo"), xml);
        // A rejection of the request or of the service (108, 656, ...), or an
        // answer that cannot be read whole, is no verdict: the caller keeps
        // the status and reason to show, and the taxpayer counts as not checked.
        if (!RespostaSobreContribuinte(xml)) {
            if (!XmlCompleto(xml))
                Cadastro.MotivoRetorno = QStringLiteral("Resposta incompleta da consulta.");
            else if (cStat == QLatin1String("111") || cStat == QLatin1String("112"))
                Cadastro.MotivoRetorno = QStringLiteral("Resposta sem a situação do cadastro (cSit).");
            return false;
        }
        const QString infCad = GetValueTag(QStringLiteral("infCad"), xml);
        LerCadastro(infCad, Cadastro, true);
        Cadastro.CEP = Digitos(GetValueTag(QStringLiteral("CEP"), infCad));
    } catch (const ESemResposta& e) {
        SemSituacao(Cadastro, e.Message());
        return false;
    } catch (const rtl::Exception& e) {
        SemSituacao(Cadastro, e.Message());
    }
    return true;
}

int TConsultaCadastro::ConsultaCNPJ(const QString& CNPJ, const QString& UF)
{
    Progresso(QStringLiteral("Incializando variáveis de ambiente"));
    XMLCadastro = TXMLCadastro();
    Progresso(QStringLiteral("Manager eDoc Consultando Sefaz"));
    TXMLCadastro c;
    bool respondeu = true;
    try {
        respondeu = ExecutaConsultaCadastro(CNPJ, UF, c);
        XMLCadastro.XML = c.XML;
        Progresso(QStringLiteral("Analisando retorno"));
        XMLCadastro.SituacaoRetorno = c.SituacaoRetorno;
        XMLCadastro.MotivoRetorno = c.MotivoRetorno;
        Progresso(QStringLiteral("Retorno: ") + c.SituacaoRetorno + QStringLiteral(" - ") + c.MotivoRetorno);
    } catch (const std::exception&) {
        XMLCadastro.SituacaoRetorno.clear();
        Progresso(QStringLiteral("Conexão com eDoc falhou"));
    }
    if (!respondeu)
        return SemResposta;

    if (XMLCadastro.SituacaoRetorno == QLatin1String("111")) {
        const TXMLCadastro resposta = XMLCadastro;
        XMLCadastro = c;
        XMLCadastro.XML = resposta.XML;
        XMLCadastro.SituacaoRetorno = resposta.SituacaoRetorno;
        XMLCadastro.MotivoRetorno = resposta.MotivoRetorno;
        XMLCadastro.CEP = ComHifen(c.CEP);
        if (OnEnderecoLido)
            OnEnderecoLido(XMLCadastro);
        return XMLCadastro.SituacaoCadastro == QLatin1String("1") ? Habilitado : NaoHabilitado;
    }
    if (XMLCadastro.SituacaoRetorno == QLatin1String("112"))
        return LerVariosCadastros(CNPJ);
    return SemRetorno;
}

int TConsultaCadastro::LerVariosCadastros(const QString& CNPJ)
{
    auto cli = Consulta(owner_,
        QStringLiteral(R"SQL(select vorta.so_numero(c.inscricao_estadual) inscricao_estadual 
  from vorta_fin.cliente c                                      
where vorta.so_numero(c.cgc) = vorta.so_numero(:CNPJ)           )SQL"),
        {{"CNPJ", CNPJ}});
    cli->Open();
    const QString ieCliente = cli->IsEmpty() ? QString() : cli->Fields(0)->AsString();
    cli->Close();
    int result = SemResposta;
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
                if (OnEnderecoLido)
                    OnEnderecoLido(XMLCadastro);
            }
            result = XMLCadastro.SituacaoCadastro == QLatin1String("1") ? Habilitado : NaoHabilitado;
            if (XMLCadastro.SituacaoCadastro == QLatin1String("1") || XMLCadastro.IE == ieCliente)
                break;
        }
        resto = resto.mid(end + fecha.size());
    }
    return result;
}

} // namespace kalder2
