/*
 * Drives the error window through Translate with a scripted driver in place of a user. A test
 * first queues the modal window it expects, with a callback; Translate then opens the window, and
 * the callback inspects and closes it before Translate returns. ErrorWindow covers the path where
 * a message is shown and its technical text can be copied afterwards. AccountingErrors covers
 * messages that carry the CTB_ONLINE marker, which lead to a list of recorded inconsistencies, its
 * clearing and its printed report. The sessions conn() and other() work on the same tables, so
 * those tests can also tell one session's rows from another's.
 */
#include "BridgeFixture.h"

#include "bridge/U_Erro.h"
#include "bridge/U_ProcessarContabilizacaoInconsistencia.h"
#include "common/U_VORTA.h"

#include "data/Query.h"
#include "report/Document.h"
#include "report/Label.h"
#include "report/ReportOutput.h"
#include "rtl/Exceptions.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/CxGridViewData.h"
#include "vcl/Memo.h"
#include "vcl/MenuItem.h"
#include "vcl/SpeedButton.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace {

using namespace kalder2;
using bridgetest::BridgeTest;

// Sets up one TF_Erro for a test, with app() passed as its owner, so no test deletes it. The same
// object serves several Translate calls in a row.
class ErrorWindow : public BridgeTest
{
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        erro = new TF_Erro(&app());
    }

    // Shows an error and closes the window with its OK button; gives the text shown.
    QString shown(const QString& message)
    {
        // The callback holds this variable by reference and fills it while Translate runs, so the
        // expectation has to be queued before the call. If the window never opened, the result
        // would stay empty.
        QString text;
        driver().ExpectModal(QStringLiteral("TF_Erro"), [&text](vcl::TForm& form) {
            auto& window = dynamic_cast<TF_Erro&>(form);
            text = window.Memo1->Text();
            window.SpeedButton1->Click();
        });
        // The first argument, the sender, is null in every call of these tests; only the exception
        // decides what is shown.
        erro->Translate(nullptr, rtl::Exception(message));
        return text;
    }

    TF_Erro* erro = nullptr;
};

TEST_F(ErrorWindow, IsABorderlessWhiteMessageWindow)
{
    EXPECT_EQ(erro->Caption(), QStringLiteral("Mensagem"));
    EXPECT_EQ(erro->BorderStyle(), vcl::bsNone);
    EXPECT_EQ(erro->Color(), vcl::clWhite);
    EXPECT_EQ(erro->Position, vcl::poScreenCenter);
    EXPECT_TRUE(erro->Memo1->ReadOnly());
    EXPECT_EQ(erro->SpeedButton1->Caption(), QStringLiteral("&OK"));
    EXPECT_TRUE(erro->SpeedButton1->Flat());
    EXPECT_EQ(erro->Memo1->PopupMenu(), erro->PopupMenu1);
    // Return is bound to the menu item and not to the button, so the key works through Fechar1,
    // whose effect FecharClosesLikeOk checks.
    EXPECT_EQ(erro->Fechar1->ShortCut(), vcl::ShortCut(vcl::VK_RETURN));
}

TEST_F(ErrorWindow, ShowsTheTextOfTheErrorCatalogue)
{
    // Both the leading error code and the ORA-06512 line that follows are gone from the shown
    // text; just the sentence between them remains.
    EXPECT_EQ(shown(QStringLiteral("ORA-20001: Pedido bloqueado para alteração\nORA-06512: at line 3")),
        QStringLiteral("Pedido bloqueado para alteração"));
    // The driver's history keeps the closed window, which is how the modal result can be read
    // after shown() has returned.
    EXPECT_EQ(driver().History().last().Result, vcl::mrOk);
    // The marker only counts in upper case.
    EXPECT_EQ(shown(QStringLiteral("falha ctb_online na nota")), QStringLiteral("falha ctb_online na nota"));
}

TEST_F(ErrorWindow, FecharClosesLikeOk)
{
    // Closes through the menu item, so shown(), which clicks the button, cannot be used here.
    driver().ExpectModal(
        QStringLiteral("TF_Erro"), [](vcl::TForm& form) { dynamic_cast<TF_Erro&>(form).Fechar1->Click(); });
    erro->Translate(nullptr, rtl::Exception(QStringLiteral("x")));
    EXPECT_EQ(driver().History().last().Result, vcl::mrOk);
}

TEST_F(ErrorWindow, CopiesTheShownAndTheTechnicalTextWithTheirBanners)
{
    // The raw text keeps its code and its second line in the copy, while the upper section holds
    // the translated sentence alone. That difference is what tells the two sections apart.
    const QString technical
        = QStringLiteral("ORA-20005: Cliente inadimplente\nORA-06512: at \"PKG_PEDIDO\", line 10");
    shown(technical);
    // The copy is made after the window has closed, so the object must still hold both texts of
    // its last Translate call.
    erro->Copiarinformaestcnicas1->Click();
    // An assertion and not an expectation, since last() on an empty list is not allowed.
    ASSERT_FALSE(driver().ClipboardWrites().isEmpty());
    EXPECT_EQ(driver().ClipboardWrites().last(),
        QStringLiteral(
            "****** Mensagem Exibida ******\nCliente inadimplente\n\n****** Mensagem Técnica ******\n")
            + technical + u'\n');
}

TEST_F(ErrorWindow, ADatabaseErrorsTechnicalTextGoesToTheDetailsOnly)
{
    // A lost connection: the user reads Portuguese, the server's words are the developer's.
    rtl::EDatabaseError lost(QStringLiteral("A conexão com o servidor de banco de dados foi perdida. Feche a "
                                            "janela e abra-a novamente para continuar."),
        QStringLiteral("08006"));
    // The technical words and the statement travel beside the message, not inside it. The window
    // must show the message alone, and the copy must add the other two.
    lost.SetTechnical(QStringLiteral("terminating connection due to administrator command"));
    lost.SetStatement(QStringLiteral("select 1 from dual"));
    QString text;
    driver().ExpectModal(QStringLiteral("TF_Erro"), [&text](vcl::TForm& form) {
        auto& window = dynamic_cast<TF_Erro&>(form);
        text = window.Memo1->Text();
        window.SpeedButton1->Click();
    });
    erro->Translate(nullptr, lost);
    EXPECT_EQ(text, lost.Message());
    erro->Copiarinformaestcnicas1->Click();
    ASSERT_FALSE(driver().ClipboardWrites().isEmpty());
    // The message stands twice: once as the shown text and once at the head of the technical
    // section. The server's words and then the statement under "SQL:" follow, each set off by a
    // blank line.
    EXPECT_EQ(driver().ClipboardWrites().last(),
        QStringLiteral("****** Mensagem Exibida ******\n") + lost.Message()
            + QStringLiteral("\n\n****** Mensagem Técnica ******\n") + lost.Message()
            + QStringLiteral("\n\nterminating connection due to administrator command\n\nSQL:\nselect 1 from "
                             "dual\n"));
}

TEST_F(ErrorWindow, AFailingTranslationShowsTheTechnicalText)
{
    // Removes what the translation calls in the database, so its query fails. The window must then
    // fall back on the untouched message, with the "ORA-20001: " prefix still in place.
    exec(conn(), "drop schema pkg_erro cascade");
    const QString technical = QStringLiteral("ORA-20001: Pedido bloqueado");
    EXPECT_EQ(shown(technical), technical);
    erro->Copiarinformaestcnicas1->Click();
    EXPECT_TRUE(driver().ClipboardWrites().last().endsWith(technical + u'\n'));
    // The failed query undid only itself: the session goes on.
    EXPECT_FALSE(RetornaUsuario(form()).isEmpty());
}

// Adds a company and a fixed clock to the error window, since the list and its report print both.
// Rows pass through two stages: record() leaves them pending, and grava_inconsistencia stores them
// where the list reads them.
class AccountingErrors : public BridgeTest
{
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        // The company must exist before the session selects it. Its name is stored in mixed case,
        // while the window is expected to give it in capitals.
        exec(conn(),
            "insert into vorta_fis.empresa (codigo_empresa, razao_social) values (3, 'Frigorífico Aurora')");
        exec(conn(), "select pkg_vorta.set_empresa(3)");
        // Pins the server's date so that the expected period, 14/07/2031 a 14/07/2031, does not
        // depend on the day the tests run.
        exec(conn(), "select compat.set_server_clock('2031-07-14 08:30:00')");
        erro = new TF_Erro(&app());
    }

    // Registers one inconsistency for company 3 in the given session. Pass conn() for rows the
    // window should list and other() for rows it must leave alone.
    void record(
        PGconn* session, const std::string& data, const std::string& chave, const std::string& descricao)
    {
        exec(session,
            "select pkg_inconsistencia_contabil.registra(3, '" + data + "', '" + chave + "', 'NFE', '77', '"
                + descricao + "')");
    }

    // Reads a view limited to the session that asks. That is why this can give 0 while other()
    // still finds its own row.
    std::string ownRows() { return scalar("select count(*) from vorta_fis.inconsistencia_contabilizacao"); }
    std::string ownPending()
    {
        // This table holds the pending rows of all sessions, so the session has to be named in the
        // condition.
        return scalar("select count(*) from pkg_inconsistencia_contabil.pendente_rows where sessao = "
                      "compat.session_key()");
    }

    TF_Erro* erro = nullptr;
};

TEST_F(AccountingErrors, RecordsListsAndClearsTheInconsistenciesOfThisSession)
{
    // Longer than the 250 characters that the grid shows, so that the cut there and the full text
    // in the report can be told apart.
    const std::string longText(300, 'x');
    // K2 is recorded first but carries the later date. Finding K1 in the first row therefore shows
    // that the list is sorted and does not follow the order of recording.
    record(conn(), "2024-03-06", "K2", "Conta sem contrapartida");
    record(conn(), "2024-03-05", "K1", longText);
    // Another session's inconsistencies are neither shown nor cleared.
    record(other(), "2024-03-01", "OUTRA", "de outra sessão");
    // The other session stores its row itself. For conn() the test makes no such call, so
    // Translate has to do it before the list opens.
    exec(other(), "select pkg_inconsistencia_contabil.grava_inconsistencia()");

    driver().ExpectModal(QStringLiteral("TF_ProcessarContabilizacaoInconsistencia"), [&](vcl::TForm& form) {
        auto& window = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia&>(form);
        EXPECT_EQ(window.Caption(), QStringLiteral("Inconsistências Contábeis"));
        vcl::TcxGridDBTableView* view = window.cxGrid1DBTableView1;
        // A failed assertion leaves only the callback, not the whole test, and then the click that
        // closes the window is skipped.
        ASSERT_EQ(view->ViewData()->RowCount(), 2);
        const int chave = window.cxGrid1DBTableView1CHAVE->Index();
        EXPECT_EQ(view->ViewData()->Rows(0).Values(chave).AsString(), QStringLiteral("K1"));
        EXPECT_EQ(view->ViewData()->Rows(1).Values(chave).AsString(), QStringLiteral("K2"));
        const int descricao = window.cxGrid1DBTableView1DESCRICAO->Index();
        EXPECT_EQ(view->ViewData()->Rows(0).Values(descricao).AsString().size(), 250);
        EXPECT_EQ(view->FooterText(window.cxGrid1DBTableView1CODIGO_EMPRESA), QStringLiteral("Total:2"));
        EXPECT_EQ(window.EmpresaContabil(), QStringLiteral("FRIGORÍFICO AURORA"));
        EXPECT_EQ(window.PeriodoContabil(), QStringLiteral("14/07/2031 a 14/07/2031"));

        // The report takes the company and the period before it prints, and the whole description.
        const report::Document document = window.Relatorio.Prepare();
        ASSERT_GE(document.PageCount(), 1);
        const QStringList texts = document.Pages.first().Texts();
        // contains() on a list compares whole entries, so each expected text must be a label's
        // complete text.
        for (const char* expected : {"Relação Inconsistências Contabilização",
                 "Empresa:", "FRIGORÍFICO AURORA", "Período:", "14/07/2031 a 14/07/2031", "Descrição", "K1",
                 "K2", "Conta sem contrapartida", "Emissão:", "Pag.:"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
        // A wrapped description may be split over several entries, so they are joined before
        // counting. The description has 300 letters x; more than 250 proves that the report does
        // not use the grid's shortened text.
        EXPECT_GT(texts.join(QString()).count(u'x'), 250);
        EXPECT_FALSE(texts.contains(QStringLiteral("OUTRA")));
        window.B_Sair->Click();
    });
    // The upper-case marker inside the message is what selects the list instead of the plain error
    // window.
    erro->Translate(
        nullptr, rtl::Exception(QStringLiteral("ORA-20100: CTB_ONLINE inconsistências na contabilização")));

    // Clearing must cover both stages, the stored rows and the pending ones.
    EXPECT_EQ(ownRows(), "0");
    EXPECT_EQ(ownPending(), "0");
    EXPECT_EQ(scalar(other(), "select string_agg(chave, ',') from vorta_fis.inconsistencia_contabilizacao"),
        "OUTRA");
    // Storing does not remove the pending row, so the other session still has 1 here after its own
    // grava_inconsistencia.
    EXPECT_EQ(scalar(other(),
                  "select count(*) from pkg_inconsistencia_contabil.pendente_rows "
                  "where sessao = compat.session_key()"),
        "1");
}

TEST_F(AccountingErrors, WithoutInconsistenciesNoWindowButTheClearingRuns)
{
    // The session's start-up clears old rows too; it runs before the count does.
    data::TQuery inicio(&app());
    inicio.SetDatabaseName(BaseDados());
    inicio.SQL().SetText(QStringLiteral("select 1 from dual"));
    inicio.Open();
    inicio.Close();
    exec(conn(), "create table public.limpezas (n integer)");
    exec(conn(),
        "create function public.conta_limpeza() returns trigger language plpgsql as "
        "$$ begin insert into public.limpezas values (1); return null; end $$");
    // A statement-level trigger fires once per delete even if no row matches. With nothing
    // recorded, one entry in limpezas still proves that the clearing ran.
    exec(conn(),
        "create trigger conta_limpeza after delete on vorta_fis.inconsistencia_contabilizacao_rows "
        "for each statement execute function public.conta_limpeza()");
    erro->Translate(nullptr, rtl::Exception(QStringLiteral("CTB_ONLINE")));
    EXPECT_TRUE(driver().History().isEmpty());
    EXPECT_EQ(scalar("select count(*) from public.limpezas"), "1");
}

TEST_F(AccountingErrors, AFailingListStillClearsAndLetsTheErrorThrough)
{
    // A row that the list cannot read.
    exec(conn(),
        "create or replace view vorta_fis.inconsistencia_contabilizacao as "
        "select codigo_empresa, data, chave, especie, documento, descricao_erro, "
        "1 / (case when chave = 'BOOM' then 0 else 1 end) as falha "
        "from vorta_fis.inconsistencia_contabilizacao_rows where sessao = compat.session_key()");
    // For this key the view's last column computes 1 / 0, so reading the row fails; for another
    // key it would be 1 / 1. The row can still be recorded and stored, because the division
    // happens only on reading.
    record(conn(), "2024-03-05", "BOOM", "ilegível");
    // No modal window is queued: the error must reach the caller, and the checks below show that
    // the clearing ran all the same.
    EXPECT_THROW(erro->Translate(nullptr, rtl::Exception(QStringLiteral("CTB_ONLINE"))), rtl::EDatabaseError);
    EXPECT_TRUE(driver().History().isEmpty());
    EXPECT_EQ(ownRows(), "0");
    EXPECT_EQ(ownPending(), "0");
}

TEST_F(AccountingErrors, ReportListsEveryRowOnPagesThatAPdfReaderReadsBack)
{
    // Enough rows for a second page, and a description that wraps.
    QString longDescription;
    // Forty times eleven characters plus the twelve of the end marker make 452. Finding the marker
    // in the PDF shows that the tail was printed.
    for (int i = 0; i < 40; ++i)
        longDescription += QStringLiteral("lançamento ");
    longDescription += QStringLiteral("FIMDESCRICAO");
    for (int i = 0; i < 70; ++i) {
        // Pads the number to two digits, giving K00 to K69. The fixed length of three is what the
        // key filter further down relies on.
        const std::string key = QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0')).toStdString();
        record(conn(), "2024-03-05", key, i == 0 ? longDescription.toStdString() : "Conta sem contrapartida");
    }
    // Translate is not involved here, so the test stores the pending rows itself before it opens
    // the query.
    exec(conn(), "select pkg_inconsistencia_contabil.grava_inconsistencia()");
    TF_ProcessarContabilizacaoInconsistencia window(&app());
    window.Q_Inconsistencia->Open();

    const report::Document document = window.Relatorio.Prepare();
    ASSERT_GE(document.PageCount(), 2);
    QStringList keys;
    for (const report::Page& page : document.Pages) {
        const QStringList texts = page.Texts();
        // Each page carries the header with the company and the period, and its number.
        for (const char* expected : {"Relação Inconsistências Contabilização", "FRIGORÍFICO AURORA",
                 "14/07/2031 a 14/07/2031", "Chave", "Emissão:", "Pag.:"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(expected)))
                << expected << " on page " << page.Number;
        EXPECT_TRUE(texts.contains(QString::number(page.Number))) << page.Number;
        // Picks the keys out of all texts by their shape: three characters, a K and then a digit.
        for (const QString& text : texts)
            if (text.size() == 3 && text.startsWith(u'K') && text.at(1).isDigit())
                keys << text;
    }
    // Seventy in total and seventy distinct: no row is lost or printed twice where a page ends.
    EXPECT_EQ(keys.size(), 70);
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), 70);

    const QString pdf = QDir(tempRoot()).filePath(QStringLiteral("inconsistencias.pdf"));
    report::WritePdf(document, pdf);
    // The checks on the prepared pages are already done, so a machine without the tool skips only
    // the reading back.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QProcess process;
    // The final "-" sends the text to standard output, and UTF-8 keeps the accented words
    // comparable.
    process.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    for (const char* expected : {"Relação Inconsistências Contabilização", "Empresa:", "FRIGORÍFICO AURORA",
             "Período:", "14/07/2031 a 14/07/2031", "Documento", "K00", "K69", "FIMDESCRICAO", "Pag.:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(AccountingErrors, PrintingAsksForThePrinterFirst)
{
    TF_ProcessarContabilizacaoInconsistencia window(&app());
    window.Q_Inconsistencia->Open();
    vcl::ScriptedUiDriver::PrintAnswer cancel;
    cancel.Accept = false;
    driver().ExpectPrintDialog(cancel);
    window.B_Imprime->Click();
    // The cancelled print dialog is the single entry, so no other window or message followed it.
    EXPECT_EQ(driver().History().size(), 1);
    EXPECT_EQ(window.B_Imprime->Caption(), QStringLiteral("&Imprime"));
    EXPECT_EQ(window.B_Imprime->Hint(), QStringLiteral("Imprimir o relatório"));
}

} // namespace
