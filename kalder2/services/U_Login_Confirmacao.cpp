/*
 * Asks for a user and password, proves the pair with ConfereSenhaUsuario on a separate connection,
 * and leaves the outcome in conectou and current_user. Showing the window clears both, an accepted
 * password sets them, and a refusal or Cancel leaves them cleared. permiteClienteDevRomaneio reads
 * them afterwards, so it has to be called after a successful OK and before the window is shown
 * again.
 */
#include "services/U_Login_Confirmacao.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"
#include "data/Database.h"
#include "data/Field.h"
#include "data/Query.h"
#include "services/ConfereSenha.h"
#include "vcl/Application.h"
#include "vcl/BitBtn.h"
#include "vcl/Edit.h"
#include "vcl/Keys.h"
#include "vcl/Label.h"

#include <exception>
#include <memory>

namespace kalder2 {

namespace {

const QString kSenhaNaoConfere = QStringLiteral("Senha e usuário não combinam !");

} // namespace

TF_Login_Confirmacao::TF_Login_Confirmacao(rtl::TComponent* owner)
    : TFilter(owner)
{
    Label1 = rtl::Novo<vcl::TLabel>(this, QStringLiteral("Label1"));
    Usuario = rtl::Novo<vcl::TEdit>(this, QStringLiteral("Usuario"));
    Label2 = rtl::Novo<vcl::TLabel>(this, QStringLiteral("Label2"));
    Senha = rtl::Novo<vcl::TEdit>(this, QStringLiteral("Senha"));
    Query1 = NovaQuery(this, QStringLiteral("Query1"), QStringLiteral("SELECT /*PRG #4760*/ * FROM DUAL"));
    Database_Login = rtl::Novo<data::TDatabase>(this, QStringLiteral("Database_Login"));

    SetName(QStringLiteral("F_Login_Confirmacao"));
    SetCaption(QStringLiteral("Login"));
    Label1->SetCaption(QStringLiteral("&Usuário"));
    Label1->SetFocusControl(Usuario);
    Label1->SetParent(this);
    Usuario->SetCharCase(vcl::ecUpperCase);
    Usuario->SetParent(this);
    Label2->SetCaption(QStringLiteral("&Senha"));
    Label2->SetFocusControl(Senha);
    Label2->SetParent(this);
    // The password keeps the case it is typed in: a database password is case-sensitive.
    Senha->SetPasswordChar(QLatin1Char('*'));
    Senha->SetParent(this);
    Database_Login->SetLoginPrompt(false);
    Database_Login->SetDriverName(QStringLiteral("ORACLE"));

    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    OnActivate = [this](vcl::TObject* s) { FormActivate(s); };
    OnClose = [this](vcl::TObject* s, vcl::TCloseAction& a) { FormClose(s, a); };
    OnKeyPress = [this](vcl::TObject* s, QChar& k) { FormKeyPress(s, k); };
    Usuario->OnExit = [this](vcl::TObject* s) { UsuarioExit(s); };
    B_OK->OnClick = [this](vcl::TObject* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](vcl::TObject* s) { B_CancelaClick(s); };
    // Created() comes last, once the components, their captions and the handlers are in place.
    Created();
}

TF_Login_Confirmacao::~TF_Login_Confirmacao()
{
    // A window on the stack.
    BeforeDestruction();
}

// Its components are still there: they go with the base's step.
void TF_Login_Confirmacao::BeforeDestruction()
{
    // The destructor calls this method too, so it can be entered when destruction is already under
    // way; the components are then left alone and only the base's step runs.
    if (!IsDestroying()) {
        Database_Login->Close();
        Senha->Clear();
    }
    TFilter::BeforeDestruction();
}

void TF_Login_Confirmacao::FormShow(vcl::TObject*)
{
    // Each showing starts unconfirmed, so an earlier user's confirmation cannot carry over to a
    // new question.
    conectou = false;
    current_user.clear();
    Query1->Close();
    Query1->Open();
}

void TF_Login_Confirmacao::FormActivate(vcl::TObject*)
{
    Usuario->SetText(RetornaUsuario(this));
}

void TF_Login_Confirmacao::FormClose(vcl::TObject*, vcl::TCloseAction&)
{
    Database_Login->Close();
}

void TF_Login_Confirmacao::FormKeyPress(vcl::TObject*, QChar& Key)
{
    // Enter does not move on here: in the password it confirms, Esc cancels.
    if (Key == QChar(vcl::VK_ESCAPE)) {
        // A null Key marks the keystroke as handled, so the focused control does not receive it as
        // well.
        Key = QChar();
        B_Cancela->Click();
    } else if (Key == QChar(vcl::VK_RETURN)) {
        Key = QChar();
        // Enter in any other control is swallowed without confirming.
        if (ActiveControl() == Senha)
            B_OK->Click();
    }
}

void TF_Login_Confirmacao::UsuarioExit(vcl::TObject*)
{
    Usuario->SetText(Usuario->Text().toUpper());
}

void TF_Login_Confirmacao::B_OKClick(vcl::TObject*)
{
    const QString usuario = Usuario->Text().trimmed().toUpper();
    const QString senha = Senha->Text();
    // The box is emptied before the check, so it is blank after a refusal as well as after a
    // success.
    Senha->Clear();
    conectou = false;
    current_user.clear();
    bool confere = false;
    try {
        // Inside the try on purpose: an error while opening the query or connecting counts as a
        // refusal and ends in the same message as a wrong password.
        if (!Query1->Active())
            Query1->Open();
        confere = ConfereSenhaUsuario(*Database_Login, usuario, senha);
    } catch (const std::exception&) {
        confere = false;
    }
    if (!confere) {
        Application()->MessageDlg(kSenhaNaoConfere, vcl::mtError, {vcl::mbOK});
        // The window stays open and the user name is kept, so only the password has to be typed
        // again.
        FocusControl(Senha);
        return;
    }
    current_user = usuario;
    conectou = true;
    SetModalResult(vcl::mrOk);
    // The modal result ends only a modal showing; a window shown with Show needs an explicit
    // Close.
    if (!Modal())
        Close();
}

void TF_Login_Confirmacao::B_CancelaClick(vcl::TObject*)
{
    Senha->Clear();
    conectou = false;
    current_user.clear();
    SetModalResult(vcl::mrCancel);
    if (!Modal())
        Close();
}

bool TF_Login_Confirmacao::permiteClienteDevRomaneio()
{
    // Without a confirmed user the answer is no, and the database is not asked.
    if (!conectou || current_user.isEmpty())
        return false;
    auto q = kalder2::Consulta(this, QStringLiteral(R"(SELECT PERMITE_CLIENTE_DEV_ROMANEIO
  FROM VORTA_RH.FUNCIONARIO
 WHERE USERNAME = :USERNAME )"));
    q->ParamByName(QStringLiteral("USERNAME"))->SetAsString(current_user);
    q->Open();
    // A user without a FUNCIONARIO row is refused, like one whose flag is anything but 1.
    return !q->IsEmpty() && q->Fields(0)->AsInteger() == 1;
}

} // namespace kalder2
