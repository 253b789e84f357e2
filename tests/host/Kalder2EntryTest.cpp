// End to end through the host's loader: load, DBSync, the order list export
// with its clock check, LibExit and unload of libKalder_2.so.
#include "Kalder2Fixture.h"

#include "kalder2/printing/CertificadoInspecao.h"
#include "support/CaseName.h"

#include "data/Database.h"
#include "data/Query.h"
#include "lang/GridLocalizer.h"
#include "lang/LangDispatcher.h"
#include "lang/LangTable.h"
#include "rtl/DateTime.h"
#include "vcl/Application.h"
#include "vcl/Form.h"
#include "vcl/ScriptedUiDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTextEdit>

#include <libpq-fe.h>

namespace {

using hosttest::Kalder2Test;
using vcl::ScriptedUiDriver;

// Compared as a whole by the clock test and the password test, so a change of wording in the
// library must be made here too.
const QString kClockWarning = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

// Keeps the list's order, so comparing the result checks the order of the parameters as well as
// their contents.
QStringList Lines(const rtl::TStringList& list)
{
    QStringList lines;
    for (int i = 0; i < list.Count(); ++i)
        lines << list[i];
    return lines;
}

// Every text a window shows: its caption and its widgets' texts.
QString TextsOf(QWidget* window)
{
    // findChildren searches the whole widget tree, so texts inside nested panels count too. Texts
    // held by other kinds of widget are not gathered.
    QStringList texts{window->windowTitle()};
    for (QLabel* w : window->findChildren<QLabel*>())
        texts << w->text();
    for (QLineEdit* w : window->findChildren<QLineEdit*>())
        texts << w->text();
    for (QPlainTextEdit* w : window->findChildren<QPlainTextEdit*>())
        texts << w->toPlainText();
    for (QTextEdit* w : window->findChildren<QTextEdit*>())
        texts << w->toPlainText();
    for (QAbstractButton* w : window->findChildren<QAbstractButton*>())
        texts << w->text();
    return texts.join(u'\n');
}

// The error window: closed with OK, keeping what it showed.
ScriptedUiDriver::ModalHandler CloseErrorWindow(QString* shown = nullptr)
{
    // The handler keeps the pointer, so the string must outlive the modal call. Text is appended,
    // so several windows can add to one string.
    return [shown](vcl::TForm& form) {
        if (shown)
            *shown += TextsOf(&form) + u'\n';
        form.SetModalResult(vcl::mrOk);
    };
}

// ---- load ----

// Why a library could not start goes to the host's log or through the
// entry points' own errors, never through an export of its own.
TEST_F(Kalder2Test, OnlyTheEntryPointsAreVisible)
{
    for (const char* name : {"DBSync", "Ex_F_DigitacaoPedido", "LibExit",
             "ex_impressao_certificado_sanitario_norvado", "ex_impressao_guia_transito_venzor"})
        EXPECT_TRUE(Library().Has(name)) << name;
    for (const char* name : {"LibErro", "DBSyncXE", "SetEmpresa"})
        EXPECT_FALSE(Library().Has(name)) << name;
}

TEST_F(Kalder2Test, TheLoadCreatesTheGlobalsHiddenInTheirOrderWithTheShortDateFormat)
{
    QStringList names;
    // The component list shows the order of creation. Only its head is compared below, so
    // components added after the globals do not matter.
    for (rtl::TComponent* c : App().Components())
        names << c->Name();
    const QStringList globals{QStringLiteral("F_PesquisaGlobal"), QStringLiteral("F_PesquisaGlobal2"),
        QStringLiteral("F_PesquisaGlobal5"), QStringLiteral("F_PesquisaGlobalXE"), QStringLiteral("F_Erro"),
        QStringLiteral("DataModule_Library")};
    EXPECT_EQ(names.mid(0, globals.size()), globals);
    // The first five names are windows. The sixth is the data module, which has no window to look
    // up.
    for (const QString& window : globals.mid(0, 5)) {
        ASSERT_NE(TopLevel(window), nullptr) << window.toStdString();
        EXPECT_FALSE(TopLevel(window)->isVisible()) << window.toStdString();
    }
    EXPECT_EQ(App().FormatSettings().ShortDateFormat, QStringLiteral("dd/mm/yyyy"));
    ASSERT_NE(Database1(), nullptr);
    EXPECT_EQ(Database1()->DatabaseName(), QStringLiteral("Data_Base"));
    EXPECT_FALSE(Database1()->Connected());
    // Languages count from 1 in the order of the list below: 1 is Portuguese, 2 Spanish and 3
    // English.
    EXPECT_EQ(Dispatcher()->ActiveLanguage(), 1);
    EXPECT_EQ(Dispatcher()->Languages(),
        (QStringList{QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")}));
}

TEST_F(Kalder2Test, WithoutATranslationFileBesideTheHostTheGridPackKeepsItsOwnTexts)
{
    rtl::TComponent* module = App().FindComponent(QStringLiteral("DataModule_Library"));
    auto* localizer = dynamic_cast<lang::TcxLocalizer*>(module->FindComponent(QStringLiteral("cxLocalizer")));
    ASSERT_NE(localizer, nullptr);
    EXPECT_FALSE(localizer->Active());
    // While the localizer is inactive, the second argument, the grid's own text, comes back
    // unchanged.
    EXPECT_EQ(localizer->Translate(QStringLiteral("GroupByBox"), QStringLiteral("Group by box")),
        QStringLiteral("Group by box"));
}

// A plain test without the fixture: it reads the symbol table of the library file. Unlike the
// lookup by name above, it also notices an export that nobody listed.
TEST(Kalder2Exports, OnlyTheEntryAndThePrintExportsAreVisible)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"),
        {QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral(KALDER2_PATH)});
    ASSERT_TRUE(nm.waitForFinished(30000));
    ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    // What the linker itself defines in every library.
    const QStringList linkerSymbols{QStringLiteral("_edata"), QStringLiteral("_end"),
        QStringLiteral("__bss_start"), QStringLiteral("_init"), QStringLiteral("_fini")};
    QStringList exported;
    for (const QString& line :
        QString::fromUtf8(nm.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        // A line of nm holds address, type and name, such as "0000000000001139 T DBSync"; the last
        // field is the name.
        const QString name = line.section(u' ', -1);
        if (!linkerSymbols.contains(name))
            exported << name;
    }
    exported.sort();
    QStringList expected{
        QStringLiteral("DBSync"), QStringLiteral("Ex_F_DigitacaoPedido"), QStringLiteral("LibExit")};
    // The print exports come from the library's own table, so an entry added there without a
    // matching exported function makes the lists differ.
    for (const auto& entry : kalder2::printing::Exportacoes)
        expected << QLatin1String(entry.Exportacao);
    expected.sort();
    EXPECT_EQ(exported, expected);
}

// ---- DBSync ----

TEST_F(Kalder2Test, DBSyncTakesTheHostParametersInTheOrderOfTheirNumbers)
{
    // The rows are written out of order, with number 2 before number 1, so the expected list shows
    // the sorting. The last name shows that the marker is cut out inside a name too: X*BDE*Y
    // becomes XY.
    WriteRows({{QStringLiteral("USER NAME"), 2, QStringLiteral("demo")},
        {QStringLiteral("SERVER NAME"), 1, QStringLiteral("dbname=vendas")},
        {QStringLiteral("LANGUAGE"), 3, QStringLiteral("2")},
        {QStringLiteral("X*BDE*Y"), 4, QStringLiteral("z")}});
    // This row has no *BDE* marker. Its number 0 would put it first among the parameters if it
    // were read.
    HostExec("INSERT INTO vorta.vorta_session (name, n_value, c_value) VALUES ('OUTRA', 0, 'fica')");
    Library().DBSync(Session().Handle());
    EXPECT_EQ(Lines(Database1()->Params()),
        (QStringList{QStringLiteral("SERVER NAME=dbname=vendas"), QStringLiteral("USER NAME=demo"),
            QStringLiteral("LANGUAGE=2"), QStringLiteral("XY=z")}));
    // Only the host's rows are read and deleted.
    EXPECT_EQ(HostScalar("SELECT string_agg(name, ',') FROM vorta.vorta_session"), "OUTRA");
}

TEST_F(Kalder2Test, DBSyncAttachesTheHostsSessionWithoutConnectingOrCommitting)
{
    Session().WriteSessionRows(QStringLiteral("1"), QStringLiteral("3"));
    // Set after the rows are written and before DBSync deletes them, so that going back to it must
    // bring back exactly these five.
    HostExec("SAVEPOINT before_dbsync");
    Library().DBSync(Session().Handle());
    EXPECT_EQ(Database1()->Handle(), Session().Handle());
    EXPECT_EQ(Lines(Database1()->Params()).size(), 5);
    EXPECT_EQ(HostScalar("SELECT count(*) FROM vorta.vorta_session"), "0");
    // Taking a handle over is no connect: the company statement did not run.
    EXPECT_EQ(HostScalar("SELECT pkg_vorta.get_empresa()"), "");
    // The deletion belongs to the host's open transaction: undoing to a
    // point before DBSync brings the rows back, and nothing was committed.
    EXPECT_EQ(PQtransactionStatus(Session().Handle()), PQTRANS_INTRANS);
    HostExec("ROLLBACK TO SAVEPOINT before_dbsync");
    EXPECT_EQ(HostScalar("SELECT count(*) FROM vorta.vorta_session"), "5");
    // Read over another connection and from the base table, because the view shows a session only
    // its own rows and would give 0 in any case. Here 0 means that the host's rows are still
    // uncommitted.
    EXPECT_EQ(scalar(conn(), "SELECT count(*) FROM vorta.vorta_session_rows"), "0");
}

struct LanguageCase
{
    const char* name;
    std::optional<QString> value; // nullopt: no LANGUAGE row
    int language;
    QString listingTitle; // the list window's IDS_0 in that language
};

class Kalder2Language : public Kalder2Test, public ::testing::WithParamInterface<LanguageCase>
{
};

TEST_P(Kalder2Language, TheLanguageRowSetsTheFrameworkLanguage)
{
    // This row is there in every case, so "Missing" means a host that sent parameters but no
    // language, not a host that sent nothing.
    std::vector<std::tuple<QString, int, QString>> rows{
        {QStringLiteral("USER NAME"), 1, QStringLiteral("demo")}};
    if (GetParam().value)
        rows.emplace_back(QStringLiteral("LANGUAGE"), 2, *GetParam().value);
    // Start from another language, so that each case sets its own.
    Dispatcher()->SetActiveLanguage(2);
    WriteRows(rows);
    Library().DBSync(Session().Handle());
    EXPECT_EQ(Dispatcher()->ActiveLanguage(), GetParam().language);
    // The order list is a framework list window: its texts follow.
    Library().Ex_F_DigitacaoPedido(false);
    QWidget* list = TopLevel(QStringLiteral("F_DigitacaoPedido"));
    ASSERT_NE(list, nullptr);
    // The window is both a Qt widget and a component. The inner cast crosses from one base to the
    // other, since FindComponent belongs to the component side.
    auto* texts = dynamic_cast<lang::TsiLang*>(
        dynamic_cast<rtl::TComponent*>(list)->FindComponent(QStringLiteral("siLang_F_EntryGrid5")));
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(texts->GetText(QStringLiteral("IDS_0")), GetParam().listingTitle);
}

// A value that is not a whole number falls back to 1: "3a" does not count as 3, nor "2,5" as 2.
// "Empty" has a row with no text, "Missing" has no row. The blank at the end of "Listagem " is
// part of the text.
INSTANTIATE_TEST_SUITE_P(Cases, Kalder2Language,
    ::testing::Values(LanguageCase{"English", QStringLiteral("3"), 3, QStringLiteral("Report")},
        LanguageCase{"Spanish", QStringLiteral("2"), 2, QStringLiteral("Listado")},
        LanguageCase{"Portuguese", QStringLiteral("1"), 1, QStringLiteral("Listagem ")},
        LanguageCase{"NotANumber", QStringLiteral("3a"), 1, QStringLiteral("Listagem ")},
        LanguageCase{"Decimal", QStringLiteral("2,5"), 1, QStringLiteral("Listagem ")},
        LanguageCase{"Empty", QStringLiteral(""), 1, QStringLiteral("Listagem ")},
        LanguageCase{"Missing", std::nullopt, 1, QStringLiteral("Listagem ")}),
    testsupport::CaseName());

TEST_F(Kalder2Test, DBSyncWithoutRowsLeavesNoParametersAndPortuguese)
{
    Session().WriteSessionRows(QStringLiteral("3"), QStringLiteral("1"));
    // This call deletes the rows it reads, so the second call finds none. Starting from language 3
    // makes the return to 1 visible.
    Library().DBSync(Session().Handle());
    ASSERT_EQ(Dispatcher()->ActiveLanguage(), 3);
    Library().DBSync(Session().Handle());
    EXPECT_EQ(Database1()->Params().Count(), 0);
    EXPECT_EQ(Dispatcher()->ActiveLanguage(), 1);
    EXPECT_EQ(Database1()->Handle(), Session().Handle());
}

TEST_F(Kalder2Test, DBSyncAgainClosesWhatIsOpenOnDatabase1)
{
    Session().WriteSessionRows(QStringLiteral("1"), QStringLiteral("1"));
    Library().DBSync(Session().Handle());
    data::TQuery query(&App());
    // The query finds Database1 by its database name, not through a pointer.
    query.SetDatabaseName(QStringLiteral("Data_Base"));
    query.SQL().SetText(QStringLiteral("SELECT 1 UM FROM DUAL"));
    query.Open();
    ASSERT_TRUE(query.Active());
    // The first DBSync deleted its rows, so they are written again. The handle passed is the same
    // as before, and the open query must be closed even so.
    Session().WriteSessionRows(QStringLiteral("1"), QStringLiteral("1"));
    Library().DBSync(Session().Handle());
    EXPECT_FALSE(query.Active());
}

TEST_F(Kalder2Test, ADatabaseErrorInDBSyncGoesToTheErrorWindowAndNeverToTheHost)
{
    // DBSync reads its parameters through this view, so it fails after the handle has been
    // attached.
    HostExec("DROP VIEW vorta.vorta_session");
    QString shown;
    // Registered before the call, because the error window opens and closes while DBSync is still
    // running.
    Ui().ExpectModal(QStringLiteral("TF_Erro"), CloseErrorWindow(&shown));
    Library().DBSync(Session().Handle());
    EXPECT_TRUE(shown.contains(QStringLiteral("vorta_session"))) << shown.toStdString();
    // The steps before the failure stay done.
    EXPECT_EQ(Database1()->Handle(), Session().Handle());
}

// ---- Database1's own connection ----

struct CompanyCase
{
    const char* name;
    std::optional<QString> value;
    const char* company;
};

class Kalder2OwnConnection : public Kalder2Test, public ::testing::WithParamInterface<CompanyCase>
{
};

TEST_P(Kalder2OwnConnection, AnOwnConnectEnablesTheRoleTheDateFormatAndTheCompany)
{
    // The host session's own login data, so that Database1 can open a second connection to the
    // same server.
    std::vector<std::tuple<QString, int, QString>> rows{
        {QStringLiteral("SERVER NAME"), 1, Session().ServerName()},
        {QStringLiteral("USER NAME"), 2, Session().UserName()},
        {QStringLiteral("PASSWORD"), 3, QString::fromUtf8(PQpass(Session().Handle()))}};
    if (GetParam().value)
        rows.emplace_back(QStringLiteral("DEFAULT COMPANY"), 4, *GetParam().value);
    WriteRows(rows);
    Library().DBSync(Session().Handle());
    // Close lets go of the host's handle; Open then builds a new connection from the parameters.
    // The handle check below makes sure that the rest does not run on the host's session by
    // mistake.
    Database1()->Close();
    Database1()->Open();
    ASSERT_NE(Database1()->Handle(), Session().Handle());
    data::PgResultPtr r
        = Database1()->Session().Execute("SELECT current_user::text, pkg_vorta.get_empresa()::text, "
                                         "current_setting('orafce.nls_date_format')");
    ASSERT_EQ(PQntuples(r.get()), 1);
    EXPECT_STREQ(PQgetvalue(r.get(), 0, 0), "vorta_user");
    EXPECT_STREQ(PQgetvalue(r.get(), 0, 1), GetParam().company);
    EXPECT_STREQ(PQgetvalue(r.get(), 0, 2), "DD/MM/YYYY");
    // The host's session was not touched.
    EXPECT_EQ(HostScalar("SELECT pkg_vorta.get_empresa()"), "");
    Database1()->Close();
    EXPECT_EQ(PQstatus(Session().Handle()), CONNECTION_OK);
}

// A company that is missing or not a number becomes 1.
INSTANTIATE_TEST_SUITE_P(Cases, Kalder2OwnConnection,
    ::testing::Values(CompanyCase{"Given", QStringLiteral("3"), "3"},
        CompanyCase{"NotANumber", QStringLiteral("três"), "1"}, CompanyCase{"Missing", std::nullopt, "1"}),
    testsupport::CaseName());

// ---- Ex_F_DigitacaoPedido ----

struct ClockCase
{
    const char* name;
    // Above 0 when the server is ahead of this computer, below 0 when it is behind.
    int serverOffsetSeconds;
    bool opens;
};

class Kalder2Clock : public Kalder2Test, public ::testing::WithParamInterface<ClockCase>
{
};

TEST_P(Kalder2Clock, TheModalListOpensOnlyWithinThreeHoursOfTheServerClock)
{
    Session().WriteSessionRows(QStringLiteral("1"), QStringLiteral("1"));
    Library().DBSync(Session().Handle());
    SetClocks(GetParam().serverOffsetSeconds);
    bool shown = false;
    if (GetParam().opens) {
        // The modal call returns only after the window has closed, so the handler may use the
        // local variables by reference.
        Ui().ExpectModal(QStringLiteral("TF_DigitacaoPedido"), [&](vcl::TForm& form) {
            shown = true;
            EXPECT_EQ(form.Caption(), QStringLiteral("Digitação Pedido Venda"));
            EXPECT_EQ(form.Name(), QStringLiteral("F_DigitacaoPedido"));
            form.SetModalResult(vcl::mrOk);
        });
    } else {
        ScriptedUiDriver::MessageAnswer warning;
        warning.Text = kClockWarning;
        warning.Icon = vcl::mtWarning;
        warning.Buttons = vcl::TMsgDlgButtons{vcl::mbOK};
        Ui().ExpectMessage(warning);
    }
    Library().Ex_F_DigitacaoPedido(true);
    EXPECT_EQ(shown, GetParam().opens);
    // Freed in both cases.
    EXPECT_EQ(TopLevel(QStringLiteral("F_DigitacaoPedido")), nullptr);
}

// The limit itself still opens the list: 3 * 3600 = 10800 seconds passes and 10801 does not, in
// both directions. A day ahead has the same time of day, so that case shows that the date counts
// too.
INSTANTIATE_TEST_SUITE_P(Cases, Kalder2Clock,
    ::testing::Values(ClockCase{"Same", 0, true}, ClockCase{"ServerThreeHoursAhead", 3 * 3600, true},
        ClockCase{"ServerThreeHoursBehind", -3 * 3600, true},
        ClockCase{"ServerJustBeyondAhead", 3 * 3600 + 1, false},
        ClockCase{"ServerJustBeyondBehind", -3 * 3600 - 1, false},
        ClockCase{"ServerADayAhead", 24 * 3600, false}),
    testsupport::CaseName());

TEST_F(Kalder2Test, TheModelessListSkipsTheClockCheckAndStaysOpen)
{
    Session().WriteSessionRows(QStringLiteral("1"), QStringLiteral("1"));
    Library().DBSync(Session().Handle());
    // The same offset makes the modal call refuse to open the list, so a check made here would
    // show.
    SetClocks(24 * 3600);
    Library().Ex_F_DigitacaoPedido(false);
    QWidget* list = TopLevel(QStringLiteral("F_DigitacaoPedido"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Digitação Pedido Venda"));
    // An empty history means that no message or modal window came up along the way.
    EXPECT_TRUE(Ui().History().isEmpty());
}

TEST_F(Kalder2Test, ASecondModelessCallBringsTheOpenListToTheFront)
{
    Session().WriteSessionRows(QStringLiteral("1"), QStringLiteral("1"));
    Library().DBSync(Session().Handle());
    Library().Ex_F_DigitacaoPedido(false);
    auto* first = dynamic_cast<vcl::TForm*>(TopLevel(QStringLiteral("F_DigitacaoPedido")));
    ASSERT_NE(first, nullptr);
    // Closed by the user: hidden, not freed.
    first->Close();
    ASSERT_FALSE(first->Visible());
    Library().Ex_F_DigitacaoPedido(false);
    EXPECT_EQ(TopLevelCount(QStringLiteral("F_DigitacaoPedido")), 1);
    // The same window object, shown again: its state from before the close is kept.
    EXPECT_EQ(TopLevel(QStringLiteral("F_DigitacaoPedido")), first);
    EXPECT_TRUE(first->Visible());
    EXPECT_EQ(App().ActiveForm(), first);
}

TEST_F(Kalder2Test, AFreedListLeavesNoDanglingGlobal)
{
    Session().WriteSessionRows(QStringLiteral("1"), QStringLiteral("1"));
    Library().DBSync(Session().Handle());
    Library().Ex_F_DigitacaoPedido(false);
    // Deletes the window itself, unlike Close in the test before, which only hides it.
    delete TopLevel(QStringLiteral("F_DigitacaoPedido"));
    // The global went nil with its window: the next call opens a new list.
    Library().Ex_F_DigitacaoPedido(false);
    ASSERT_NE(TopLevel(QStringLiteral("F_DigitacaoPedido")), nullptr);
    EXPECT_TRUE(TopLevel(QStringLiteral("F_DigitacaoPedido"))->isVisible());
}

TEST_F(Kalder2Test, AModalListWhileTheModelessOneIsOpenLeavesTheOpenOneInTheGlobal)
{
    Session().WriteSessionRows(QStringLiteral("1"), QStringLiteral("1"));
    Library().DBSync(Session().Handle());
    Library().Ex_F_DigitacaoPedido(false);
    QWidget* open = TopLevel(QStringLiteral("F_DigitacaoPedido"));
    // The modal call compares the clocks, so they must agree for the window to open.
    SetClocks(0);
    Ui().ExpectModal(
        QStringLiteral("TF_DigitacaoPedido"), [](vcl::TForm& form) { form.SetModalResult(vcl::mrOk); });
    Library().Ex_F_DigitacaoPedido(true);
    // The modal window had the same name and is gone; the one left is the modeless list.
    EXPECT_EQ(TopLevelCount(QStringLiteral("F_DigitacaoPedido")), 1);
    Library().Ex_F_DigitacaoPedido(false);
    EXPECT_EQ(TopLevelCount(QStringLiteral("F_DigitacaoPedido")), 1);
    EXPECT_EQ(TopLevel(QStringLiteral("F_DigitacaoPedido")), open);
}

class Kalder2ClockFails : public Kalder2Test, public ::testing::WithParamInterface<bool>
{
};

// The parameter is the `modal` argument. The error window is expected for both values: a modeless
// call gives no clock warning, but a failed clock read still stops it.
TEST_P(Kalder2ClockFails, AFailedClockReadFreesTheWindowAndReportsTheError)
{
    Session().WriteSessionRows(QStringLiteral("1"), QStringLiteral("1"));
    Library().DBSync(Session().Handle());
    // After a failed statement PostgreSQL refuses further work in the transaction until it is
    // rolled back. Going back to this point makes the host's session usable again and also undoes
    // the renaming.
    HostExec("SAVEPOINT before_break");
    HostExec("ALTER TABLE compat.server_clock RENAME TO server_clock_broken");
    Ui().ExpectModal(QStringLiteral("TF_Erro"), CloseErrorWindow());
    Library().Ex_F_DigitacaoPedido(GetParam());
    EXPECT_EQ(TopLevel(QStringLiteral("F_DigitacaoPedido")), nullptr);
    // With the clock back, the next call works: the global was left nil.
    HostExec("ROLLBACK TO SAVEPOINT before_break");
    Library().Ex_F_DigitacaoPedido(false);
    EXPECT_NE(TopLevel(QStringLiteral("F_DigitacaoPedido")), nullptr);
}

// A bool has no name field for CaseName to use, so the names are made here.
INSTANTIATE_TEST_SUITE_P(Cases, Kalder2ClockFails, ::testing::Values(true, false),
    [](const auto& info) { return std::string(info.param ? "Modal" : "Modeless"); });

// ---- LibExit and unload ----

TEST_F(Kalder2Test, LibExitFreesEveryGlobalAndLeavesTheHostsConnection)
{
    Session().WriteSessionRows(QStringLiteral("1"), QStringLiteral("1"));
    Library().DBSync(Session().Handle());
    Library().Ex_F_DigitacaoPedido(false);
    Library().LibExit();
    for (const char* window :
        {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_PesquisaGlobalXE", "F_Erro"})
        EXPECT_EQ(TopLevel(QString::fromLatin1(window)), nullptr) << window;
    // The data module is no window, so it is looked up among the application's components.
    EXPECT_EQ(App().FindComponent(QStringLiteral("DataModule_Library")), nullptr);
    // Freeing the data module only detached the host's session.
    EXPECT_EQ(PQstatus(Session().Handle()), CONNECTION_OK);
    // Still inside the host's transaction: LibExit neither committed it nor rolled it back.
    EXPECT_EQ(PQtransactionStatus(Session().Handle()), PQTRANS_INTRANS);
    EXPECT_EQ(HostScalar("SELECT 1"), "1");
    // The modeless list lives until the library is unloaded.
    EXPECT_NE(TopLevel(QStringLiteral("F_DigitacaoPedido")), nullptr);
    // Unloading must free the list while the library's code is still there to run its destructor.
    Unload();
    EXPECT_EQ(TopLevel(QStringLiteral("F_DigitacaoPedido")), nullptr);
    EXPECT_EQ(HostScalar("SELECT 1"), "1");
}

TEST_F(Kalder2Test, TheLibraryLoadsAgainAfterAnUnload)
{
    // The fixture's copy goes first. A second load of a library that is still in memory would only
    // add a reference and would not run its start again.
    Unload();
    host::PluginLibrary again{QStringLiteral(KALDER2_PATH)};
    EXPECT_NE(TopLevel(QStringLiteral("F_PesquisaGlobal5")), nullptr);
    again.Unload();
    EXPECT_EQ(TopLevel(QStringLiteral("F_PesquisaGlobal5")), nullptr);
}

// ---- the session password ----

TEST_F(Kalder2Test, TheSessionPasswordLivesOnlyInDatabase1sParameters)
{
    // The process id makes the text unusual enough that finding it elsewhere is no coincidence.
    const QString password = QStringLiteral("Segredo-%1").arg(QCoreApplication::applicationPid());
    // Qt's message handler is a plain function pointer, so the lambda cannot capture a local list.
    // A static one keeps its contents between runs, hence the clear.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { logged << message; });

    // A database name that should not exist, so that the connect below fails with the password
    // among its parameters.
    WriteRows({{QStringLiteral("SERVER NAME"), 1, QStringLiteral("dbname=velmoro_nao_existe")},
        {QStringLiteral("USER NAME"), 2, QStringLiteral("demo")}, {QStringLiteral("PASSWORD"), 3, password}});
    Library().DBSync(Session().Handle());
    EXPECT_TRUE(Lines(Database1()->Params()).contains(QStringLiteral("PASSWORD=") + password));
    // A connect of its own that fails, the error window, a clock warning.
    QString shown;
    Ui().ExpectModal(QStringLiteral("TF_Erro"), CloseErrorWindow(&shown));
    try {
        Database1()->Close();
        Database1()->Open();
        // ADD_FAILURE records the failure without throwing, so an unexpected connect does not
        // reach the catch block.
        ADD_FAILURE() << "connected";
    } catch (...) {
        // Hands the exception to the application's own handler, which shows the error window whose
        // text is checked below.
        App().HandleException(nullptr, std::current_exception());
    }
    // The failed connect left Database1 without a session; the order list needs one to read the
    // server's clock.
    Database1()->SetHandle(Session().Handle());
    // Five hours is beyond the limit of three, so the modal call ends in the warning.
    SetClocks(5 * 3600);
    Ui().ExpectMessage(kClockWarning);
    Library().Ex_F_DigitacaoPedido(true);

    qInstallMessageHandler(previous);
    // Without this the next check would prove nothing, since an empty text contains no password
    // either.
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_FALSE(shown.contains(password)) << shown.toStdString();
    // The other places where the text could turn up: message boxes with their captions, the
    // clipboard and the lines Qt logged.
    for (const vcl::MessageRequest& m : Ui().Messages())
        EXPECT_FALSE(m.Text.contains(password) || m.Caption.contains(password)) << m.Text.toStdString();
    for (const QString& text : Ui().ClipboardWrites())
        EXPECT_FALSE(text.contains(password)) << text.toStdString();
    for (const QString& line : logged)
        EXPECT_FALSE(line.contains(password)) << line.toStdString();
}

} // namespace
