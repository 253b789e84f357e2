#include "ServicesFixture.h"

#include "data/Database.h"
#include "rtl/Exceptions.h"
#include "services/U_ExpedicaoLogin.h"
#include "services/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "support/ScriptedUi.h"
#include "vcl/BitBtn.h"
#include "vcl/Edit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

using kalder2::TF_ExpedicaoLogin;
using kalder2::TF_ExpedicaoNovoConsultaClienteSefaz;

namespace servicestest {
namespace {

const QString kSenha = QStringLiteral("Conf!rma 1");
const QString kNaoCombinam = QStringLiteral("Senha e usuário não combinam !");
const QString kSemPermissao = QStringLiteral("Usuário sem permissão para Liberar Romaneio");

// Two login roles of the test's own: a supervisor who holds the release right
// and a clerk who does not. The session's user (the test's) holds it too.
class ExpedicaoLoginTest : public ServicesTest
{
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        supervisor_ = database().name() + "_sup";
        balconista_ = database().name() + "_bal";
        // Roles belong to the cluster: made and dropped on a session that commits each statement.
        admin_ = openConnection();
        for (const std::string& role : {supervisor_, balconista_})
            exec(admin_, "CREATE ROLE " + role + " LOGIN PASSWORD " + lit(kSenha));
        exec(conn(),
            "INSERT INTO vorta_rh.funcionario (codigo_funcionario, username, libera_pedido_sem_sintegra) "
            "VALUES (1, upper(session_user), 1), (2, upper('"
                + supervisor_ + "'), 1), (3, upper('" + balconista_ + "'), 0)");
        window_ = new TF_ExpedicaoNovoConsultaClienteSefaz(&app());
    }
    void TearDown() override
    {
        for (const std::string& role : {supervisor_, balconista_})
            exec(admin_, "DROP ROLE IF EXISTS " + role);
        ServicesTest::TearDown();
    }

    QString supervisor() const { return QString::fromStdString(supervisor_).toUpper(); }
    QString balconista() const { return QString::fromStdString(balconista_).toUpper(); }

    // The login window as the user fills it: each attempt is a user and a
    // password, then OK; after the attempts the user cancels unless one connected.
    struct Tentativa
    {
        QString usuario;
        QString senha;
    };
    void digita(TF_ExpedicaoLogin& login, const Tentativa& t)
    {
        login.Usuario->SetText(t.usuario);
        login.Senha->SetText(t.senha);
        login.B_OK->Click();
    }

    TF_ExpedicaoNovoConsultaClienteSefaz* window_ = nullptr;
    PGconn* admin_ = nullptr;
    std::string supervisor_;
    std::string balconista_;
};

struct CasoLogin
{
    const char* nome;
    // Attempts: user (S supervisor, B clerk, U the session's user) and whether the password is right.
    std::vector<std::pair<char, bool>> tentativas;
    std::vector<QString> mensagens; // shown in order, one per refused attempt
    bool liberou;
    char confirmou; // who is recorded: S, B or 0
};

class ExpedicaoLoginCasos : public ExpedicaoLoginTest, public ::testing::WithParamInterface<CasoLogin>
{
};

TEST_P(ExpedicaoLoginCasos, ReleasesOnlyForAConfirmingUserWithTheRight)
{
    const CasoLogin& caso = GetParam();
    auto nome = [this](char quem) {
        return quem == 'S' ? supervisor() : quem == 'B' ? balconista() : QStringLiteral("NINGUEM");
    };
    QString senhaVista = QStringLiteral("?");
    bool sessaoAberta = true;
    driver().ExpectModal(QStringLiteral("TF_ExpedicaoLogin"), [&](vcl::TForm& form) {
        auto& login = static_cast<TF_ExpedicaoLogin&>(form);
        for (const auto& [quem, certa] : caso.tentativas) {
            digita(login, {nome(quem), certa ? kSenha : QStringLiteral("errada")});
            senhaVista
                = login.Senha->Text() + login.Database_Login->Params().Values(QStringLiteral("PASSWORD"));
            sessaoAberta = login.Database_Login->Connected();
            if (login.Conectou)
                return;
        }
        login.B_Cancela->Click();
    });
    for (const QString& m : caso.mensagens)
        driver().ExpectMessage(m);

    EXPECT_EQ(window_->validarPedidosSemConsulta(), caso.liberou);
    EXPECT_EQ(window_->usuarioLiberacao, caso.confirmou ? nome(caso.confirmou) : QString());
    // The password is kept nowhere and the test session is not left open.
    EXPECT_EQ(senhaVista, QString());
    EXPECT_FALSE(sessaoAberta);
    EXPECT_EQ(driver().PendingSteps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Tentativas, ExpedicaoLoginCasos,
    ::testing::Values(CasoLogin{"RightPassword", {{'S', true}}, {}, true, 'S'},
        CasoLogin{"WrongPasswordThenCancel", {{'S', false}}, {kNaoCombinam}, false, 0},
        CasoLogin{"WrongThenRight", {{'S', false}, {'S', true}}, {kNaoCombinam}, true, 'S'},
        CasoLogin{"UnknownUser", {{'N', true}}, {kNaoCombinam}, false, 0},
        // The clerk's password is right, but the right is the confirming user's.
        CasoLogin{"ConfirmingUserWithoutRight", {{'B', true}}, {kSemPermissao}, false, 0},
        CasoLogin{"ClerkThenSupervisor", {{'B', true}, {'S', true}}, {kSemPermissao}, true, 'S'}),
    [](const ::testing::TestParamInfo<CasoLogin>& info) { return std::string(info.param.nome); });

TEST_F(ExpedicaoLoginTest, SessionUserWithoutTheRightIsRefusedBeforeAnyLogin)
{
    exec(conn(),
        "UPDATE vorta_rh.funcionario SET libera_pedido_sem_sintegra = 0 WHERE codigo_funcionario = 1");
    vcl::ScriptedUiDriver::MessageAnswer aviso;
    aviso.Text = kSemPermissao;
    aviso.Icon = vcl::mtWarning;
    driver().ExpectMessage(aviso);
    EXPECT_THROW(window_->validarPedidosSemConsulta(), rtl::EAbort);

    exec(conn(), "DELETE FROM vorta_rh.funcionario WHERE codigo_funcionario = 1");
    driver().ExpectMessage(kSemPermissao);
    EXPECT_THROW(window_->validarPedidosSemConsulta(), rtl::EAbort);
    EXPECT_EQ(driver().PendingSteps(), 0);
}

TEST_F(ExpedicaoLoginTest, EmptyPasswordIsNeverTried)
{
    // libpq would otherwise take a password from the environment.
    driver().ExpectModal(QStringLiteral("TF_ExpedicaoLogin"), [&](vcl::TForm& form) {
        auto& login = static_cast<TF_ExpedicaoLogin&>(form);
        digita(
            login, {QString::fromStdString(std::getenv("PGUSER") ? std::getenv("PGUSER") : "postgres"), {}});
        EXPECT_FALSE(login.Conectou);
        login.B_Cancela->Click();
    });
    driver().ExpectMessage(kNaoCombinam);
    EXPECT_FALSE(window_->validarPedidosSemConsulta());
}

TEST_F(ExpedicaoLoginTest, KeysAndFieldsOfTheWindow)
{
    TF_ExpedicaoLogin login(window_);
    login.VerificaDireito = [](const QString&) { return true; };
    driver().ExpectModal(QStringLiteral("TF_ExpedicaoLogin"), [&](vcl::TForm&) {
        // The session's user is offered, the focus waits on the password.
        EXPECT_EQ(login.Usuario->Text(),
            QString::fromLatin1(std::getenv("PGUSER") ? std::getenv("PGUSER") : "postgres").toUpper());
        EXPECT_EQ(login.ActiveControl(), login.Senha);
        EXPECT_EQ(login.Senha->PasswordChar(), QLatin1Char('*'));
        // Leaving the user turns it to capitals.
        login.Usuario->SetText(QString::fromStdString(supervisor_));
        login.UsuarioExit(login.Usuario);
        EXPECT_EQ(login.Usuario->Text(), supervisor());
        // Leaving an empty password presses nothing; with text it presses OK.
        login.SenhaExit(login.Senha);
        EXPECT_FALSE(login.Conectou);
        login.Senha->SetText(kSenha);
        login.SenhaExit(login.Senha);
        EXPECT_TRUE(login.Conectou);
    });
    EXPECT_EQ(login.ShowModal(), vcl::mrOk);
    EXPECT_EQ(login.UsuarioConfirmado, supervisor());

    driver().ExpectModal(QStringLiteral("TF_ExpedicaoLogin"), [&](vcl::TForm&) {
        EXPECT_FALSE(login.Conectou);
        testsupport::ScriptedUi::Key(login.Senha, Qt::Key_Escape);
    });
    EXPECT_EQ(login.ShowModal(), vcl::mrCancel);
    EXPECT_FALSE(login.Conectou);
    EXPECT_EQ(login.UsuarioConfirmado, QString());
}

} // namespace
} // namespace servicestest
