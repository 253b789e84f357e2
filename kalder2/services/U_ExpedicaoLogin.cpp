/*
 * Asks for a user name and password and reports through Conectou and UsuarioConfirmado whether
 * that user may confirm an action. B_OKClick is the only place that grants it: the password has to
 * pass SenhaConfere first, then VerificaDireito if the caller set one. Set VerificaDireito before
 * showing the window and read the two results after it closes, because showing, cancelling and
 * each new attempt reset them.
 */
#include "services/U_ExpedicaoLogin.h"

#include "common/U_VORTA.h"
#include "data/Database.h"
#include "services/ConfereSenha.h"
#include "rtl/Exceptions.h"
#include "vcl/Application.h"
#include "vcl/BitBtn.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"

namespace kalder2 {

namespace {

const QString kSenhaNaoConfere = QStringLiteral("Senha e usuário não combinam !");
const QString kSemPermissao = QStringLiteral("Usuário sem permissão para Liberar Romaneio");

} // namespace

TF_ExpedicaoLogin::TF_ExpedicaoLogin(rtl::TComponent* owner)
    : TFilter(owner)
{
    Label1 = rtl::Novo<vcl::TLabel>(this, QStringLiteral("Label1"));
    Label_Usuario = rtl::Novo<vcl::TLabel>(this, QStringLiteral("Label_Usuario"));
    Usuario = rtl::Novo<vcl::TEdit>(this, QStringLiteral("Usuario"));
    Label_Senha = rtl::Novo<vcl::TLabel>(this, QStringLiteral("Label_Senha"));
    Senha = rtl::Novo<vcl::TEdit>(this, QStringLiteral("Senha"));
    Database_Login = rtl::Novo<data::TDatabase>(this, QStringLiteral("Database_Login"));

    SetName(QStringLiteral("F_ExpedicaoLogin"));
    SetCaption(QStringLiteral("Login"));
    Label1->SetCaption(QStringLiteral("Digite o nome do usuário e a senha"));
    Label1->SetParent(this);
    Label_Usuario->SetCaption(QStringLiteral("&Usuário"));
    Label_Usuario->SetFocusControl(Usuario);
    Label_Usuario->SetParent(this);
    Usuario->SetCharCase(vcl::ecUpperCase);
    Usuario->SetParent(this);
    Label_Senha->SetCaption(QStringLiteral("&Senha"));
    Label_Senha->SetFocusControl(Senha);
    Label_Senha->SetParent(this);
    Senha->SetPasswordChar(QLatin1Char('*'));
    Senha->SetParent(this);
    // The user and password come from this window's own fields, so the connection must not open a
    // login prompt of its own.
    Database_Login->SetLoginPrompt(false);
    Database_Login->SetDriverName(QStringLiteral("ORACLE"));

    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    OnKeyPress = [this](vcl::TObject* s, QChar& k) { FormKeyPress(s, k); };
    Usuario->OnExit = [this](vcl::TObject* s) { UsuarioExit(s); };
    Senha->OnExit = [this](vcl::TObject* s) { SenhaExit(s); };
    B_OK->OnClick = [this](vcl::TObject* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](vcl::TObject* s) { B_CancelaClick(s); };
    Created();
}

TF_ExpedicaoLogin::~TF_ExpedicaoLogin()
{
    // A window on the stack.
    BeforeDestruction();
}

// Its components are still there: they go with the base's step.
void TF_ExpedicaoLogin::BeforeDestruction()
{
    // Guards against a second run: the destructor calls this too, and once destruction has begun
    // the connection and the edit must not be touched again.
    if (!IsDestroying()) {
        Database_Login->Close();
        LimpaSenha();
    }
    TFilter::BeforeDestruction();
}

// Proposes the current user and puts the cursor on the password, so usually only that is typed.
// Clearing the results keeps an earlier confirmation from counting for this showing.
void TF_ExpedicaoLogin::FormShow(vcl::TObject*)
{
    Usuario->SetText(RetornaUsuario(this));
    Conectou = false;
    UsuarioConfirmado.clear();
    FocusControl(Senha);
}

void TF_ExpedicaoLogin::FormKeyPress(vcl::TObject* Sender, QChar& Key)
{
    if (Key == QChar(vcl::VK_ESCAPE)) {
        // Clears the key so that it counts as handled, and returns so that the base handler does
        // not see it.
        Key = QChar();
        B_Cancela->Click();
        return;
    }
    TFilter::FormKeyPress(Sender, Key);
}

void TF_ExpedicaoLogin::UsuarioExit(vcl::TObject*)
{
    Usuario->SetText(Usuario->Text().toUpper());
}

// Leaving the field with a password in it counts as pressing OK. B_OKClick empties the field
// before it does anything else, so the focus changes it causes find no text here and do not start
// a second attempt.
void TF_ExpedicaoLogin::SenhaExit(vcl::TObject*)
{
    if (!Senha->Text().isEmpty())
        B_OK->Click();
}

void TF_ExpedicaoLogin::LimpaSenha()
{
    Senha->Clear();
    Database_Login->Params().SetValues(QStringLiteral("PASSWORD"), QString());
}

bool TF_ExpedicaoLogin::SenhaConfere(const QString& usuario, const QString& senha)
{
    return ConfereSenhaUsuario(*Database_Login, usuario, senha);
}

void TF_ExpedicaoLogin::B_OKClick(vcl::TObject*)
{
    const QString usuario = Usuario->Text().trimmed().toUpper();
    // Copied before LimpaSenha, which empties the edit; from then on the password lives only in
    // this local while it is checked. It is not trimmed or changed in case, unlike the user name.
    const QString senha = Senha->Text();
    LimpaSenha();
    Conectou = false;
    UsuarioConfirmado.clear();
    // A refusal keeps the window open for another try, with both results still reset from above.
    if (!SenhaConfere(usuario, senha)) {
        Application()->MessageDlg(kSenhaNaoConfere, vcl::mtError, {vcl::mbOK});
        FocusControl(Senha);
        return;
    }
    // Here the password was right but the user lacks the permission, so the focus goes to the user
    // name, for someone else to be entered.
    if (VerificaDireito && !VerificaDireito(usuario)) {
        Application()->MessageDlg(kSemPermissao, vcl::mtWarning, {vcl::mbOK});
        FocusControl(Usuario);
        return;
    }
    Conectou = true;
    UsuarioConfirmado = usuario;
    SetModalResult(vcl::mrOk);
    if (!Modal())
        Close();
}

void TF_ExpedicaoLogin::B_CancelaClick(vcl::TObject*)
{
    LimpaSenha();
    Conectou = false;
    UsuarioConfirmado.clear();
    SetModalResult(vcl::mrCancel);
    if (!Modal())
        Close();
}

} // namespace kalder2
