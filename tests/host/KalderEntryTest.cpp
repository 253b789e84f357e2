// End to end through the host's loader: load, DBSyncXE, SetEmpresa, the
// parameters list export with its clock check, LibExit and unload of
// libKalder.so; and the host program with both plug-ins.
#include "KalderFixture.h"

#include "host/HostApplication.h"
#include "host/Session.h"
#include "host/SessionSettings.h"
#include "support/CaseName.h"
#include "support/ScriptedUi.h"

#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "rtl/CodePage.h"
#include "rtl/FormatSettings.h"
#include "vcl/Application.h"
#include "vcl/Form.h"
#include "vcl/Guard.h"
#include "vcl/ScriptedUiDriver.h"
#include "vcl/SpeedButton.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>

#include <dlfcn.h>
#include <libpq-fe.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

using hosttest::KalderTest;

const QString kClockWarning = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");
const QString kNotConnected = QStringLiteral("O módulo Kalder ainda não está conectado ao banco de dados.");

// ---- load ----

TEST_F(KalderTest, TheLoadCreatesTheGlobalsHiddenWithTheShortDateFormatAndConnectsNothing)
{
    // Besides being hidden, these windows must belong to the application the fixture found, or a
    // driver set on that application would not answer for them.
    for (const char* name : {"Global_Library", "F_PesquisaGlobal7", "F_PesquisaGlobalXE"}) {
        QWidget* w = TopLevel(QLatin1String(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_FALSE(w->isVisible()) << name;
        EXPECT_EQ(vcl::TApplication::Of(dynamic_cast<vcl::TForm*>(w)), &App()) << name;
    }
    // The list window is made by Ex_F_ParametrosVenda, so a load alone must leave none behind.
    EXPECT_EQ(TopLevel(QStringLiteral("F_ParametrosVenda")), nullptr);
    EXPECT_EQ(App().FormatSettings().ShortDateFormat, "dd/mm/yyyy");
    ASSERT_NE(DBXConnection(), nullptr);
    EXPECT_FALSE(DBXConnection()->Connected());
    EXPECT_EQ(DBXConnection()->ConnectionName(), "OracleConnection");
    EXPECT_EQ(DBXConnection()->DriverName(), "Ora");
    EXPECT_FALSE(DBXConnection()->LoginPrompt());
}

TEST_F(KalderTest, OnlyTheFourExportsAreVisible)
{
    // The lookup is checked both ways: the four exports must resolve, and three other names must
    // not.
    for (const char* name : {"DBSyncXE", "SetEmpresa", "Ex_F_ParametrosVenda", "LibExit"})
        EXPECT_TRUE(Library().Has(name)) << name;
    for (const char* name : {"LibErro", "DBSync", "Ex_F_DigitacaoPedido"})
        EXPECT_FALSE(Library().Has(name)) << name;
}

// ---- DBSyncXE ----

// The three statements after connecting, seen through logging stand-ins of
// the two procedures: the role is already set when the settings run.
TEST_F(KalderTest, DBSyncXERunsTheRoleTheSettingsAndTheCompanyInThisOrder)
{
    // The serial column keeps the order of the calls, and usuario keeps the role in force when
    // each row was written.
    exec(conn(),
        "create table public.registro_conexao (ordem serial, passo text, usuario text, valor numeric)");
    exec(conn(), "grant all on public.registro_conexao, public.registro_conexao_ordem_seq to public");
    exec(conn(),
        "create or replace function vorta.set_nls_parameters() returns void language plpgsql as $$ begin "
        "perform set_config('orafce.nls_date_format', 'DD/MM/YYYY', false); "
        "insert into public.registro_conexao (passo, usuario) values ('nls', current_user); end $$");
    // This one still stores the company in the session's state, which is how Get_Empresa can give
    // 7 further down.
    exec(conn(),
        "create or replace function pkg_vorta.set_empresa(p_empresa numeric) returns void language plpgsql "
        "as $$ begin perform compat.state_set('pkg_vorta.empresa', p_empresa::bigint); "
        "insert into public.registro_conexao (passo, usuario, valor) values ('empresa', current_user, "
        "p_empresa); "
        "end $$");
    Library().DBSyncXE(Texto(QStringLiteral("DEFAULT COMPANY=7")));
    ASSERT_TRUE(DBXConnection()->Connected());
    // The nls row has no valor, and joining text with null gives null, which string_agg would
    // drop. The coalesce keeps the row as "nls:vorta_user:", followed by the separating space and
    // "empresa:vorta_user:7".
    EXPECT_EQ(scalar("select string_agg(passo || ':' || usuario || ':' || coalesce(valor::text, ''), ' ' "
                     "order by ordem) from public.registro_conexao"),
        "nls:vorta_user: empresa:vorta_user:7");
    // The log proves the call was made; this asks the plug-in's own session whether the company
    // took effect there.
    EXPECT_EQ(OnSession(QStringLiteral("select VORTA.PKG_VORTA.Get_Empresa from dual")), "7");
    EXPECT_EQ(DBXConnection()->Params().Values(QStringLiteral("DEFAULT COMPANY")), "7");
}

// One connection text and the company its session must end up with. The company is text because it
// is compared with what the query returns.
struct CasoTexto
{
    const char* name;
    const char* linhas; // %1: the test's database, %2: its user
    const char* empresa;
};

class TextoDBSyncXE : public KalderTest, public testing::WithParamInterface<CasoTexto>
{
};

TEST_P(TextoDBSyncXE, ConnectsAndSetsTheCompany)
{
    const CasoTexto& c = GetParam();
    // Both markers are filled by one arg() call, so a percent sign inside the connection string is
    // not taken for the next marker. The export takes its text as Windows-1252 bytes, hence the
    // conversion.
    Library().DBSyncXE(rtl::UnicodeToCp1252(QString::fromLatin1(c.linhas).arg(
        QString::fromStdString(database().connectionString()), QString::fromUtf8(PQuser(conn())))));
    ASSERT_TRUE(DBXConnection()->Connected());
    EXPECT_EQ(OnSession(QStringLiteral("select VORTA.PKG_VORTA.Get_Empresa from dual")), c.empresa);
}

// Names match in either case and lines may end in LF or CRLF. Of two lines with the same name the
// first counts, so 4 wins over 5. A company that is absent, empty or not a number becomes 0 and
// the connection is still made.
const CasoTexto kTextos[] = {
    {"NomesEmMaiusculas", "SERVER NAME=%1\nUSER NAME=%2\nPASSWORD=\nDEFAULT COMPANY=3\n", "3"},
    {"NomesEmMinusculas", "server name=%1\r\nuser name=%2\r\npassword=\r\ndefault company=3\r\n", "3"},
    {"APrimeiraLinhaDoNomeVale", "SERVER NAME=%1\nUSER NAME=%2\nDEFAULT COMPANY=4\nDEFAULT COMPANY=5\n", "4"},
    {"SemEmpresa", "SERVER NAME=%1\nUSER NAME=%2\nPASSWORD=\n", "0"},
    {"EmpresaVazia", "SERVER NAME=%1\nUSER NAME=%2\nDEFAULT COMPANY=\n", "0"},
    {"EmpresaQueNaoENumero", "SERVER NAME=%1\nUSER NAME=%2\nDEFAULT COMPANY=abc\n", "0"},
};

INSTANTIATE_TEST_SUITE_P(KalderTest, TextoDBSyncXE, testing::ValuesIn(kTextos), testsupport::CaseName());

// A text that names no server or no user would let libpq take its defaults
// from the environment: it is refused before anything connects, naming what
// is missing and never the password.
struct CasoIncompleto
{
    const char* name;
    const char* linhas; // %1: the test's database, %2: its user, %3: a password
    // The words put into the expected message, naming one missing entry or both.
    const char* falta;
};

class TextoIncompleto : public KalderTest, public testing::WithParamInterface<CasoIncompleto>
{
};

TEST_P(TextoIncompleto, IsRefusedAtOnceNamingWhatIsMissing)
{
    const CasoIncompleto& c = GetParam();
    // The process id makes the password a text that is unlikely to turn up in a message by chance,
    // so finding it means that it leaked.
    const QString password = QStringLiteral("Segredo-%1").arg(QCoreApplication::applicationPid());
    // A Qt message handler is a plain function pointer, which a lambda converts to only without
    // captures; a static list can be reached without one. It outlives the case, so it is emptied
    // at the start of each.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { logged << message; });
    // The answer must be queued before the call, because the message box opens and is answered
    // inside DBSyncXE.
    Ui().ExpectMessage(
        testsupport::Message(QStringLiteral("Não foi possível conectar: o texto de conexão não informa %1.")
                                 .arg(QLatin1String(c.falta)))
            .Caption(QStringLiteral("Kalder"))
            .Icon(vcl::mtError));
    // Not arg(): a case may leave out the lower markers.
    const QString texto
        = QString::fromLatin1(c.linhas)
              .replace(QLatin1String("%1"), QString::fromStdString(database().connectionString()))
              .replace(QLatin1String("%2"), QString::fromUtf8(PQuser(conn())))
              .replace(QLatin1String("%3"), password);
    Library().DBSyncXE(rtl::UnicodeToCp1252(texto));
    // The earlier handler goes back before the checks, so an assertion that leaves the test early
    // cannot leave this one installed.
    qInstallMessageHandler(previous);
    EXPECT_FALSE(DBXConnection()->Connected());
    // Both outlets are searched: what the user was shown here, and what went to the log below.
    for (const vcl::MessageRequest& m : Ui().Messages())
        EXPECT_FALSE(m.Text.contains(password) || m.Caption.contains(password)) << m.Text.toStdString();
    for (const QString& line : logged)
        EXPECT_FALSE(line.contains(password)) << line.toStdString();
}

// An empty value counts as missing: "SERVER NAME=" is refused with the same words as a text
// without that line. When both are missing, one message names the two together. A missing company
// is no reason for refusal, as SemServidor shows by naming the server alone.
const CasoIncompleto kIncompletos[] = {
    {"TextoVazio", "", "SERVER NAME nem USER NAME"},
    {"SoASenha", "PASSWORD=%3\n", "SERVER NAME nem USER NAME"},
    {"SemServidor", "USER NAME=%2\nPASSWORD=%3\n", "SERVER NAME"},
    {"ServidorVazio", "SERVER NAME=\nUSER NAME=%2\nPASSWORD=%3\n", "SERVER NAME"},
    {"SemUsuario", "SERVER NAME=%1\nPASSWORD=%3\nDEFAULT COMPANY=1\n", "USER NAME"},
    {"UsuarioVazio", "server name=%1\r\nuser name=\r\npassword=%3\r\n", "USER NAME"},
};

INSTANTIATE_TEST_SUITE_P(
    KalderTest, TextoIncompleto, testing::ValuesIn(kIncompletos), testsupport::CaseName());

TEST_F(KalderTest, AnIncompleteTextLeavesTheOpenSessionAsItWas)
{
    Library().DBSyncXE(Texto(QStringLiteral("DEFAULT COMPANY=4")));
    // The backend's process id identifies the server session: an unchanged id later means that the
    // connection was neither closed nor replaced.
    const QString backend = OnSession(QStringLiteral("select pg_backend_pid() from dual"));
    Ui().ExpectMessage(testsupport::Message(
        QStringLiteral("Não foi possível conectar: o texto de conexão não informa USER NAME."))
                           .Icon(vcl::mtError));
    // The server value holds an equals sign itself, yet SERVER NAME counts as given, so the user
    // is the one thing reported. Company 9 must not reach the open session either, which stays at
    // 4.
    Library().DBSyncXE(rtl::UnicodeToCp1252(QStringLiteral("SERVER NAME=dbname=outro\nDEFAULT COMPANY=9\n")));
    ASSERT_TRUE(DBXConnection()->Connected());
    EXPECT_EQ(OnSession(QStringLiteral("select pg_backend_pid() from dual")), backend);
    EXPECT_EQ(OnSession(QStringLiteral("select VORTA.PKG_VORTA.Get_Empresa from dual")), "4");
}

TEST_F(KalderTest, AFailedConnectionIsReportedAndLeavesTheConnectionClosed)
{
    // The statements after connecting fail: no half-prepared session stays open.
    exec(conn(),
        "create or replace function vorta.set_nls_parameters() returns void language plpgsql as $$ begin "
        "raise exception 'sem parametros'; end $$");
    // Only a part of the text is matched here, since the server's own error may stand among other
    // words.
    vcl::ScriptedUiDriver::MessageAnswer erro;
    erro.TextContains = QStringLiteral("sem parametros");
    erro.Icon = vcl::mtError;
    Ui().ExpectMessage(erro);
    Library().DBSyncXE(Texto());
    // The login itself had worked; the connection must be closed again because the preparation
    // after it failed.
    EXPECT_FALSE(DBXConnection()->Connected());
}

TEST_F(KalderTest, ThePasswordOfTheTextReachesOnlyTheConnectionsParameters)
{
    const QString password = QStringLiteral("Segredo-%1").arg(QCoreApplication::applicationPid());
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { logged << message; });
    // The rest of the message comes from the database library and can vary, so the fixed beginning
    // is enough.
    vcl::ScriptedUiDriver::MessageAnswer erro;
    erro.TextContains = QStringLiteral("Não foi possível conectar");
    Ui().ExpectMessage(erro);
    Library().DBSyncXE(rtl::UnicodeToCp1252(
        QStringLiteral("SERVER NAME=dbname=velmoro_nao_existe\nUSER NAME=demo\nPASSWORD=") + password));
    qInstallMessageHandler(previous);
    EXPECT_FALSE(DBXConnection()->Connected());
    // The parameters keep the password even though the attempt failed. This also shows that it was
    // read from the text, without which the searches below would prove nothing.
    EXPECT_EQ(DBXConnection()->Params().Values(QStringLiteral("Password")), password);
    // The size is asserted first because front() on an empty list is undefined.
    ASSERT_EQ(Ui().Messages().size(), 1);
    const vcl::MessageRequest shown = Ui().Messages().front();
    EXPECT_FALSE(shown.Text.contains(password) || shown.Caption.contains(password))
        << shown.Text.toStdString();
    for (const QString& line : logged)
        EXPECT_FALSE(line.contains(password)) << line.toStdString();
}

// ---- before DBSyncXE ----

TEST_F(KalderTest, CallsBeforeDBSyncXEFailWithAClearMessageAndConnectNothing)
{
    // One answer is queued per call: SetEmpresa and the form export must each report the missing
    // connection, and neither may connect by itself.
    Ui().ExpectMessage(
        testsupport::Message(kNotConnected).Caption(QStringLiteral("Kalder")).Icon(vcl::mtError));
    Library().SetEmpresa(2);
    Ui().ExpectMessage(
        testsupport::Message(kNotConnected).Caption(QStringLiteral("Kalder")).Icon(vcl::mtError));
    Library().OpenForm("Ex_F_ParametrosVenda", true);
    EXPECT_FALSE(DBXConnection()->Connected());
    // The refusal comes before the window is created, not merely before it is shown.
    EXPECT_EQ(TopLevel(QStringLiteral("F_ParametrosVenda")), nullptr);
}

// ---- SetEmpresa ----

TEST_F(KalderTest, SetEmpresaMakesTheCompanyCurrentOnTheSameSession)
{
    Library().DBSyncXE(Texto(QStringLiteral("DEFAULT COMPANY=1")));
    const QString backend = OnSession(QStringLiteral("select pg_backend_pid() from dual"));
    Library().SetEmpresa(12);
    EXPECT_EQ(OnSession(QStringLiteral("select VORTA.PKG_VORTA.Get_Empresa from dual")), "12");
    // Zero is passed on like any other company and replaces 12; it does not mean "leave as it is".
    Library().SetEmpresa(0);
    EXPECT_EQ(OnSession(QStringLiteral("select VORTA.PKG_VORTA.Get_Empresa from dual")), "0");
    // Both changes were made on the session DBSyncXE opened, without a new login.
    EXPECT_EQ(OnSession(QStringLiteral("select pg_backend_pid() from dual")), backend);
}

// ---- Ex_F_ParametrosVenda ----

TEST_F(KalderTest, ModalThreeHoursAndAMinuteApartWarnsAndNeverShowsTheList)
{
    Library().DBSyncXE(Texto());
    // That is -10860 seconds, one minute beyond the limit of three hours. No modal window is
    // queued, since the warning takes the list's place.
    SetClocks(-(3 * 3600 + 60));
    Ui().ExpectMessage(testsupport::Message(kClockWarning).Icon(vcl::mtWarning).Buttons({vcl::mbOK}));
    Library().OpenForm("Ex_F_ParametrosVenda", true);
    EXPECT_EQ(TopLevel(QStringLiteral("F_ParametrosVenda")), nullptr);
}

TEST_F(KalderTest, ModalExactlyThreeHoursApartShowsTheListAndFreesIt)
{
    Library().DBSyncXE(Texto());
    // Exactly -10800 seconds still passes, so the limit belongs to the allowed range. Together
    // with the case above this fixes the boundary between 3:00 and 3:01.
    SetClocks(-3 * 3600);
    // Set inside the callback, so that a list that never opened is noticed after the call.
    bool shown = false;
    Ui().ExpectModal(QStringLiteral("TF_ParametrosVenda"), [&](vcl::TForm& form) {
        shown = true;
        EXPECT_EQ(form.Caption(), QStringLiteral("Parâmetros Módulo de Vendas"));
        // Setting a result ends the modal loop; without it OpenForm would not return.
        form.SetModalResult(vcl::mrCancel);
    });
    Library().OpenForm("Ex_F_ParametrosVenda", true);
    EXPECT_TRUE(shown);
    // A modal list is freed by the time the export returns, unlike the modeless one.
    EXPECT_EQ(TopLevel(QStringLiteral("F_ParametrosVenda")), nullptr);
}

TEST_F(KalderTest, ModelessShowsTheListWhateverTheClocksAndLetsItStay)
{
    Library().DBSyncXE(Texto());
    // Five hours is well over the limit, yet no warning is queued: the clock check belongs to the
    // modal call.
    SetClocks(5 * 3600);
    Library().OpenForm("Ex_F_ParametrosVenda", false);
    QWidget* lista = TopLevel(QStringLiteral("F_ParametrosVenda"));
    ASSERT_NE(lista, nullptr);
    EXPECT_TRUE(lista->isVisible());
    EXPECT_EQ(lista->windowTitle(), QStringLiteral("Parâmetros Módulo de Vendas"));
    // A second call finds the window that is already open and must not create another, so the
    // count stays at 1.
    Library().OpenForm("Ex_F_ParametrosVenda", false);
    EXPECT_EQ(TopLevelCount(QStringLiteral("F_ParametrosVenda")), 1);
}

// ---- a lost connection ----

// One company's row on the list, a session made by DBSyncXE with company 0
// and then SetEmpresa(1), and a second connection that kills the session.
class PerdaDeConexao : public KalderTest
{
protected:
    void SetUp() override
    {
        KalderTest::SetUp();
        // The detail window edits this row. 'Matriz' in dados_adicionais_danfe is the stored value
        // that must survive the lost sessions.
        exec(conn(), R"SQL(
            INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico Matriz');
            INSERT INTO vorta.empresas_permitidas VALUES (1);
            INSERT INTO vorta_ven.parametros (codigo_empresa, dados_adicionais_danfe,
                                              codigo_baixa_cancelamento_nota, codigo_instrucao_cancelamento,
                                              serie_nfe_ent_produtor_rural, serie_nfe_sai_produtor_rural)
            VALUES (1, 'Matriz', 1, 1, '920', '920');
        )SQL");
        // The variable may be unset, which leaves an empty password; ReabreComNovaSessao() then
        // skips its search for it.
        password_ = qEnvironmentVariable("PGPASSWORD");
        logged().clear();
        // The handler stays installed for the whole test, so the log also covers the loss and the
        // reconnection.
        previous_ = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& message) { logged() << message; });
        Library().DBSyncXE(rtl::UnicodeToCp1252(QStringLiteral("SERVER NAME=")
            + QString::fromStdString(database().connectionString()) + QStringLiteral("\nUSER NAME=")
            + QString::fromUtf8(PQuser(conn())) + QStringLiteral("\nPASSWORD=") + password_
            + QStringLiteral("\nDEFAULT COMPANY=0\n")));
        ASSERT_TRUE(DBXConnection()->Connected());
        // The text says company 0 and this call says 1. A new session that reports 1 has therefore
        // taken the company from SetEmpresa and not from the old text.
        Library().SetEmpresa(1);
        // Kept for two uses: Mata() ends this backend, and the reconnected session must show a
        // different id.
        backend_ = OnSession(QStringLiteral("select pg_backend_pid() from dual"));
        // A connection of its own, because the one under test will be blocked or dead when the
        // kill is sent.
        killer_ = openConnection();
    }
    void TearDown() override
    {
        // If SetUp() stopped early previous_ is still null, and installing null brings back Qt's
        // default handler.
        qInstallMessageHandler(previous_);
        KalderTest::TearDown();
    }
    static QStringList& logged()
    {
        static QStringList lines;
        return lines;
    }
    // The modal list; in it, "Altera" on its one row runs `detalhe` in the
    // detail window; then the list is closed. True when the detail closed.
    bool AlteraNaLista(const std::function<void(vcl::TForm&, data::TFDQuery&)>& detalhe)
    {
        // Stays false when a window does not open or an assertion inside a callback fails, since
        // ASSERT leaves just the lambda; the caller's check on the result then fails too.
        bool fechou = false;
        Ui().ExpectModal(QStringLiteral("TF_ParametrosVenda"), [&](vcl::TForm& lista) {
            auto* mainTable = dynamic_cast<data::TFDQuery*>(lista.FindComponent(QStringLiteral("MainTable")));
            auto* altera = dynamic_cast<vcl::TSpeedButton*>(lista.FindComponent(QStringLiteral("btnAltera")));
            ASSERT_TRUE(mainTable && altera);
            ASSERT_EQ(mainTable->RecordCount(), 1);
            // The detail's answer is queued inside the list's callback, just before the click that
            // opens it. The click returns once the detail has closed, and then the list can be
            // cancelled.
            Ui().ExpectModal(QStringLiteral("TF_ParametrosVendaDetalhe"), [&](vcl::TForm& f) {
                // The callback gets the list's own query: the detail edits that dataset, so a
                // field set there is the user's typing.
                detalhe(f, *mainTable);
                // Read after the callback's clicks, this tells whether they gave the window a
                // result to close with.
                fechou = f.CheckModalResult();
            });
            vcl::Dispatch(altera, [altera] { altera->Click(); });
            lista.SetModalResult(vcl::mrCancel);
        });
        Library().OpenForm("Ex_F_ParametrosVenda", true);
        return fechou;
    }
    static void Clica(vcl::TForm& f, const char* botao)
    {
        auto* b = dynamic_cast<vcl::TSpeedButton*>(f.FindComponent(QLatin1String(botao)));
        ASSERT_NE(b, nullptr) << botao;
        vcl::Dispatch(b, [b] { b->Click(); });
    }
    // The session's backend ended from the other connection, and gone.
    void Mata()
    {
        // pg_terminate_backend only sends a signal and returns at once. The short sleep gives the
        // backend time to go before the caller continues.
        exec(killer_, "select pg_terminate_backend(" + backend_.toStdString() + ")");
        exec(killer_, "select pg_sleep(0.2)");
    }
    // The list opened again: a new session with the host's company, and the row
    // as stored; the password was never logged nor shown.
    void ReabreComNovaSessao()
    {
        // The loss must already have closed the connection; otherwise the next opening would try
        // to use the dead session.
        EXPECT_FALSE(DBXConnection()->Connected());
        // -1 stands for a list that never opened or whose query is not active, which sets it apart
        // from an open list with 0 rows.
        int rows = -1;
        Ui().ExpectModal(QStringLiteral("TF_ParametrosVenda"), [&](vcl::TForm& lista) {
            auto* mainTable = dynamic_cast<data::TFDQuery*>(lista.FindComponent(QStringLiteral("MainTable")));
            rows = mainTable && mainTable->Active() ? mainTable->RecordCount() : -1;
            lista.SetModalResult(vcl::mrCancel);
        });
        Library().OpenForm("Ex_F_ParametrosVenda", true);
        EXPECT_EQ(rows, 1);
        ASSERT_TRUE(DBXConnection()->Connected());
        EXPECT_NE(OnSession(QStringLiteral("select pg_backend_pid() from dual")), backend_);
        EXPECT_EQ(OnSession(QStringLiteral("select VORTA.PKG_VORTA.Get_Empresa from dual")), "1");
        // A new login starts with its own user, so vorta_user here shows that the statements after
        // connecting ran again.
        EXPECT_EQ(OnSession(QStringLiteral("select current_user from dual")), "vorta_user");
        // Read through the test's own connection, this is what the server has stored: the typed
        // "Texto perdido" must not have arrived.
        EXPECT_EQ(scalar("select dados_adicionais_danfe from vorta_ven.parametros where codigo_empresa = 1"),
            "Matriz");
        // Each string contains the empty string, so without a password the searches below would
        // fail on the first line.
        if (password_.isEmpty())
            return;
        for (const QString& line : logged())
            EXPECT_FALSE(line.contains(password_)) << line.toStdString();
        for (const vcl::MessageRequest& shown : Ui().Messages())
            EXPECT_FALSE(shown.Text.contains(password_)) << shown.Text.toStdString();
    }

    PGconn* killer_ = nullptr;
    QString backend_;

private:
    QString password_;
    QtMessageHandler previous_ = nullptr;
};

// A save whose session is killed midway (while it waits in a trigger) says
// once that nothing was stored; leaving the window and the list says nothing
// more and reads nothing on the dead connection; the next
// Ex_F_ParametrosVenda connects anew with DBSyncXE's parameters.
TEST_F(PerdaDeConexao, ASaveKilledMidwaySaysOnceItWasNotStoredAndTheNextListConnectsAnew)
{
    // The trigger holds the UPDATE for five seconds, which leaves the save waiting on the server
    // long enough to be found and ended in the middle.
    exec(conn(), R"SQL(
        CREATE FUNCTION public.espera_na_gravacao() RETURNS trigger LANGUAGE plpgsql AS
            $$ BEGIN PERFORM pg_sleep(5); RETURN NEW; END $$;
        CREATE TRIGGER espera_na_gravacao BEFORE UPDATE ON vorta_ven.parametros
            FOR EACH ROW EXECUTE FUNCTION public.espera_na_gravacao();
    )SQL");
    // Starts as true so that a callback that never ran fails the check below instead of passing
    // it.
    bool saved = true;
    const bool left = AlteraNaLista([&](vcl::TForm& detalhe, data::TFDQuery& mainTable) {
        mainTable.FieldByName(QStringLiteral("DADOS_ADICIONAIS_DANFE"))
            ->SetAsString(QStringLiteral("Texto perdido"));
        // The click on B_Grava blocks this thread until the server answers, so the kill has to
        // come from another one. A libpq connection must not be used by two threads at once;
        // killer_ is left to this thread until the join.
        std::thread kill([&] {
            // 250 rounds with 20 ms pauses give at least 5 seconds to find the sleeping backend;
            // after that the thread gives up, so that join() cannot hang.
            for (int i = 0; i < 250; ++i) {
                // The sleeping save is recognised by its wait event, in this database and not in
                // the asking session. With no match max() is null and coalesce turns it into "0",
                // which means try again.
                const std::string pid = scalar(killer_,
                    "select coalesce(max(pid), 0) from pg_stat_activity where wait_event = 'PgSleep' "
                    "and datname = current_database() and pid <> pg_backend_pid()");
                if (pid != "0") {
                    exec(killer_, "select pg_terminate_backend(" + pid + ")");
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        // Queued before the click, since the error is shown while B_Grava is still being handled.
        Ui().ExpectMessage(
            testsupport::Message(QStringLiteral("A conexão com o servidor de banco de dados foi perdida e o "
                                                "registro não foi gravado. Feche as janelas de parâmetros e "
                                                "abra-as novamente para reconectar."))
                .Icon(vcl::mtError));
        Clica(detalhe, "B_Grava");
        kill.join();
        // Read between the two clicks: the failed save must leave the window open, and it is
        // B_Sair that closes it afterwards.
        saved = detalhe.CheckModalResult();
        // Leaving asks nothing and tells nothing more.
        Clica(detalhe, "B_Sair");
    });
    EXPECT_FALSE(saved) << "the window closed as if the row were saved";
    EXPECT_TRUE(left);
    ReabreComNovaSessao();
}

// Killed while the user edits, the session's loss is told once, when the
// user leaves: the window closes without asking to save what cannot be.
TEST_F(PerdaDeConexao, AnEditLeftAfterAKillIsToldOnceAndTheNextListConnectsAnew)
{
    const bool left = AlteraNaLista([&](vcl::TForm& detalhe, data::TFDQuery& mainTable) {
        mainTable.FieldByName(QStringLiteral("DADOS_ADICIONAIS_DANFE"))
            ->SetAsString(QStringLiteral("Texto perdido"));
        // No statement is running at this moment, so the plug-in cannot notice the loss until the
        // user's next action.
        Mata();
        // A warning and not an error, as no save was attempted; it also takes the place of the
        // usual question about unsaved changes.
        Ui().ExpectMessage(testsupport::Message(
            QStringLiteral(
                "A conexão com o servidor de banco de dados foi perdida. A janela foi fechada, e o que "
                "não havia sido gravado nela não foi salvo."))
                               .Icon(vcl::mtWarning));
        Clica(detalhe, "B_Sair");
    });
    EXPECT_TRUE(left);
    ReabreComNovaSessao();
}

// ---- LibExit ----

TEST_F(KalderTest, LibExitClosesAnOpenListThenFreesTheGlobalsInTheReverseOrder)
{
    Library().DBSyncXE(Texto());
    Library().OpenForm("Ex_F_ParametrosVenda", false);
    // Filled by the destroyed signals, so the order of its entries is the order in which the
    // windows were freed.
    QStringList freed;
    for (const char* name :
        {"Global_Library", "F_PesquisaGlobal7", "F_PesquisaGlobalXE", "F_ParametrosVenda"}) {
        QWidget* w = TopLevel(QLatin1String(name));
        ASSERT_NE(w, nullptr) << name;
        // The name is copied into the lambda, because the signal comes from the window's
        // destructor, when it can no longer be asked as a form.
        const QString n = QLatin1String(name);
        QObject::connect(w, &QObject::destroyed, [&freed, n] { freed << n; });
    }
    Library().LibExit();
    // The open list goes first, as it may still use the globals. These follow from last to first:
    // F_PesquisaGlobalXE, F_PesquisaGlobal7, Global_Library.
    EXPECT_EQ(freed,
        QStringList({"F_ParametrosVenda", "F_PesquisaGlobalXE", "F_PesquisaGlobal7", "Global_Library"}));
    Unload();
}

// ---- the host program ----

// velmoro with both plug-ins: the session goes to each, the menu opens the
// parameters list, and a company change reaches Kalder through SetEmpresa on
// the session it already has.
TEST_F(KalderTest, TheHostLoadsBothPluginsOpensTheListAndHandsACompanyChangeToSetEmpresa)
{
    // The host loads the same library itself. Opening one shared library twice in a process gives
    // the same instance, so the fixture's hold on it is dropped first.
    Unload();
    exec(
        conn(), "insert into vorta_fis.empresa (codigo_empresa, razao_social) values (1, 'Um'), (2, 'Dois')");
    host::SessionSettings settings;
    settings.connection.emplace_back(QStringLiteral("dbname"), QString::fromStdString(database().name()));
    settings.company = QStringLiteral("1");
    // The host is given a folder, not a file; the captions checked below show that it found both
    // plug-ins there.
    settings.pluginDir = QFileInfo(QStringLiteral(KALDER_PATH)).absolutePath();
    host::HostApplication velmoro(settings);
    velmoro.Start();
    ASSERT_TRUE(DBXConnection() && DBXConnection()->Connected());
    EXPECT_EQ(OnSession(QStringLiteral("select VORTA.PKG_VORTA.Get_Empresa from dual")), "1");
    const QString backend = OnSession(QStringLiteral("select pg_backend_pid() from dual"));

    QStringList captions;
    const host::HostApplication::FormEntry* modeless = nullptr;
    // The list needs a name of its own because modeless points to an entry in it and is used after
    // the loop.
    const auto forms = velmoro.Forms();
    for (const auto& entry : forms) {
        // The ampersand in a caption marks the menu's shortcut letter and is part of the text
        // compared, as in "m&odal".
        captions << entry.library + u':' + entry.caption;
        if (entry.library == u"Kalder" && !entry.modal)
            modeless = &entry;
    }
    EXPECT_TRUE(captions.contains(QStringLiteral("Kalder_2:Digitação de &Pedidos")))
        << captions.join(u'|').toStdString();
    EXPECT_TRUE(captions.contains(QStringLiteral("Kalder:Parâmetros de &Vendas")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Kalder:Parâmetros de Vendas (m&odal)")));
    ASSERT_NE(modeless, nullptr);
    velmoro.Open(*modeless);
    QWidget* lista = TopLevel(QStringLiteral("F_ParametrosVenda"));
    ASSERT_NE(lista, nullptr);
    EXPECT_TRUE(lista->isVisible());

    velmoro.ChooseCompany(QStringLiteral("2"));
    EXPECT_EQ(OnSession(QStringLiteral("select VORTA.PKG_VORTA.Get_Empresa from dual")), "2");
    // The company went from 1 to 2 while the backend stayed the same, so the host used SetEmpresa
    // and did not connect again.
    EXPECT_EQ(OnSession(QStringLiteral("select pg_backend_pid() from dual")), backend);
    velmoro.Stop();
    // Stopping the host must free the plug-in's windows too, including the one created first and
    // freed last.
    EXPECT_EQ(TopLevel(QStringLiteral("Global_Library")), nullptr);
}

} // namespace
