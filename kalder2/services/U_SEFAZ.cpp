/*
 * Looks up a company's registration by CNPJ through consulta_ and lets the user choose between the
 * registered address and the one found by postal code. ConsultaNovoCNPJ stores the document and
 * shows the window; cxButton1Click then runs the query for the chosen state, sets _Resultado and
 * opens the address panel, and b_confirmarClick writes the choice into XMLCadastro. ConsultaCNPJ
 * is the step both uses share: other code can call it directly, without showing the window, and
 * read XMLCadastro afterwards.
 */
#include "services/U_SEFAZ.h"

#include "rtl/Exceptions.h"
#include "services/U_CEP.h"
#include "forms/Componentes.h"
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

namespace kalder2 {

TF_SEFAZ::TF_SEFAZ(rtl::TComponent* owner)
    : vcl::TForm(owner)
    , consulta_(this)
{
    cmbUF = rtl::Novo<vcl::TComboBox>(this, QStringLiteral("cmbUF"));
    LTipoDocumento = rtl::Novo<vcl::TLabel>(this, QStringLiteral("LTipoDocumento"));
    edDocumento = rtl::Novo<vcl::TEdit>(this, QStringLiteral("edDocumento"));
    cxButton1 = rtl::Novo<vcl::TBitBtn>(this, QStringLiteral("cxButton1"));
    LProgresso = rtl::Novo<vcl::TLabel>(this, QStringLiteral("LProgresso"));
    Panel1 = rtl::Novo<vcl::TPanel>(this, QStringLiteral("Panel1"));
    L_nome = rtl::Novo<vcl::TLabel>(this, QStringLiteral("L_nome"));
    R_endereco1 = rtl::Novo<vcl::TRadioButton>(this, QStringLiteral("R_endereco1"));
    R_endereco2 = rtl::Novo<vcl::TRadioButton>(this, QStringLiteral("R_endereco2"));
    L_cep = rtl::Novo<vcl::TLabel>(this, QStringLiteral("L_cep"));
    b_confirmar = rtl::Novo<vcl::TBitBtn>(this, QStringLiteral("b_confirmar"));

    SetName(QStringLiteral("F_SEFAZ"));
    SetCaption(QStringLiteral("Consulta Cadastro"));
    Position = vcl::poScreenCenter;
    SetBorderStyle(vcl::bsDialog);
    resize(520, 300);
    auto* janela = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    janela->addLayout(topo);
    vcl::TLabel* ufLabel = forms::NovoRotulo(this, QString(), QStringLiteral("UF"));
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
    // The registered address is the initial choice; the postal-code address is taken only if the
    // user selects it.
    R_endereco1->SetChecked(true);
    b_confirmar->SetCaption(QStringLiteral("C&onfirmar"));
    // Confirming is possible only after cxButton1Click has obtained a registration.
    b_confirmar->SetEnabled(false);
    // The client reports through these two callbacks, so the labels are filled from here and
    // ConsultaCNPJ itself does not touch them.
    consulta_.OnProgresso = [this](const QString& texto) { Progresso(texto); };
    consulta_.OnEnderecoLido = [this](const TXMLCadastro& c) { MostraCadastro(c); };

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
    // Called here because _F_CEP and consulta_ still exist in this destructor's body; by the time
    // the base destructor runs, both members are gone.
    Destroying();
}

void TF_SEFAZ::FormCreate(vcl::TObject*)
{
    // The full height, panel included, is remembered so that cxButton1Click can restore it after
    // FormShow has shrunk the window.
    v_Height = height();
    // Owned by the application, as the library creates it; freed with this window.
    vcl::TApplication* app = vcl::TApplication::Of(this);
    // Without an application, this window becomes the owner. _F_CEP is a QPointer, so it turns
    // null by itself if the owner deletes the object first.
    _F_CEP = new TF_CEP(app ? static_cast<rtl::TComponent*>(app) : this);
}

TF_CEP* TF_SEFAZ::F_CEP() const
{
    return _F_CEP.data();
}

void TF_SEFAZ::FormDestroy(vcl::TObject*)
{
    // Deleting a null pointer does nothing, so this also holds when the owner has already freed
    // the object.
    delete _F_CEP.data();
}

void TF_SEFAZ::FormShow(vcl::TObject*)
{
    LTipoDocumento->SetCaption(NomeDocumento());
    edDocumento->SetText(_Documento);
    // The height is reduced only while the panel is visible; a second showing with the panel still
    // hidden would otherwise shrink the window again.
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
    // Stored after the call, because ConsultaCNPJ resets _Resultado to SemRetorno through
    // Inicializa.
    _Resultado = registro;
    // Only these two answers lead to a postal-code lookup; the others go straight to the question
    // about a new query.
    if (registro == Habilitado || registro == NaoHabilitado) {
        Progresso(QStringLiteral("Validando CEP..."));
        // A previous query may have disabled this option and left its text there.
        R_endereco2->SetEnabled(true);
        R_endereco2->SetCaption(QString());
        if (!XMLCadastro.CEP.isEmpty() && _F_CEP) {
            switch (_F_CEP->Consulta(XMLCadastro.CEP)) {
            case TF_CEP::NaoEncontrado:
                Progresso(QStringLiteral("CEP não encontrado!"));
                R_endereco2->SetCaption(QStringLiteral("CEP não encontrado!"));
                R_endereco2->SetEnabled(false);
                R_endereco1->SetChecked(true);
                // A registration that is not enabled stays so, whatever the postal code gives.
                if (registro == Habilitado)
                    _Resultado = CepNaoEncontrado;
                break;
            case TF_CEP::Encontrado: {
                const TDadosCEP& d = _F_CEP->Dados;
                Progresso(QStringLiteral("Escolha o endereço e clique em \"Confirmar\"."));
                // The caption reads, for instance, "RUA A CENTRO CAMPINAS-SP"; the street number
                // is not part of it.
                R_endereco2->SetCaption(d.Endereco + QLatin1Char(' ') + d.Bairro + QLatin1Char(' ')
                    + d.Municipio + QLatin1Char('-') + d.UF);
                break;
            }
            default:
                Progresso(QStringLiteral("Problema de comunicação com WebService CEP. Verifique sua conexão "
                                         "com a Internet e tente consultar novamente."));
                // Unlike a postal code that was not found, a failed lookup replaces either answer:
                // NaoHabilitado becomes FalhaCep here, and the address panel is not offered.
                _Resultado = FalhaCep;
                break;
            }
        }
    }
    // With one of these three results the window stays open for the user to choose an address and
    // confirm.
    if (_Resultado == Habilitado || _Resultado == NaoHabilitado || _Resultado == CepNaoEncontrado) {
        // The height is restored only when the panel was hidden, the counterpart of the reduction
        // in FormShow.
        if (!Panel1->Visible())
            SetClientHeight(v_Height);
        Panel1->SetVisible(true);
        b_confirmar->SetEnabled(true);
        return;
    }
    // Reached with SemRetorno, SemResposta or FalhaCep. Declining closes the window, and
    // _Resultado keeps that code for ConsultaNovoCNPJ to return.
    if (Application()->MessageDlg(
            QStringLiteral("Deseja efetuar nova consulta?"), vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo})
        == vcl::mrYes) {
        FocusControl(cmbUF);
        // Abort leaves the handler by a silent exception, so the closing steps below are skipped
        // and another state can be picked.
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
        // The number belonged to the registered street and does not apply to the replaced address.
        // Name and postal code stay as registered.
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
    // Set before ShowModal, because FormShow and cxButton1Click take the document from these
    // fields.
    _CodigoEmpresa = CodigoEmpresa;
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    _Documento = CNPJ;
    ShowModal();
    return _Resultado;
}

void TF_SEFAZ::Inicializa(double)
{
    // Clears the previous record and result, so that nothing of an earlier company remains when a
    // new query starts.
    XMLCadastro = TXMLCadastro();
    _Resultado = SemRetorno;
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

void TF_SEFAZ::Progresso(const QString& text)
{
    LProgresso->SetCaption(text);
    // Lets the new caption be painted while the query still occupies the calling handler.
    if (vcl::TApplication* app = vcl::TApplication::Of(this))
        app->ProcessMessages();
}

void TF_SEFAZ::MostraCadastro(const TXMLCadastro& c)
{
    L_nome->SetCaption(c.Nome);
    R_endereco1->SetCaption(c.Endereco + QLatin1Char(' ') + c.Numero + QLatin1Char(' ') + c.Bairro
        + QLatin1Char(' ') + c.Cidade + QLatin1Char('-') + c.UF);
    L_cep->SetCaption(c.CEP);
}

int TF_SEFAZ::ConsultaCNPJ(double CodigoEmpresa, const QString& CNPJ, const QString& UF)
{
    Inicializa(CodigoEmpresa);
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    _Documento = CNPJ;
    const int resultado = consulta_.ConsultaCNPJ(CNPJ, UF);
    // The window keeps its own copy, which b_confirmarClick can change without altering the
    // client's record. It is taken whatever the result, so check the return value before using it.
    XMLCadastro = consulta_.XMLCadastro;
    return resultado;
}

} // namespace kalder2
