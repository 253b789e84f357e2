/*
 * Presses the export dialog's save button as a user would and checks what reaches the disk, which
 * messages appear and which files get opened. Each test first queues the messages it expects on
 * the driver, then calls Salva, because a message is answered while the click is still running.
 * The fixture owns the query, the report and the fake opener, and the dialog only receives
 * pointers to them, so they have to outlive it. The last test takes the other way in and reaches
 * the dialog through the print base form.
 */
#include "framework/C_Print_Form5.h"
#include "framework/U_RelatorioExportar.h"

#include "support/ScriptedUi.h"
#include "support/LibraryFixture.h"

#include "report/Band.h"
#include "report/Label.h"
#include "report/Report.h"

#include "data/Database.h"
#include "data/Query.h"
#include "office/FakeFileOpener.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

using namespace kalder2;

namespace {

const QString kSemCaminho
    = QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!");
const QString kSucesso = QStringLiteral("Relatório exportado com sucesso");
const QString kVisualizar = QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?");
const QString kSobrescreverPdf
    = QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");

// The export dialog over a small query and a one-label report.
class ExportarTest : public testsupport::LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        exec(conn(), "create table public.item (codigo integer, descricao varchar(40), preco numeric(10,2))");
        exec(conn(), "insert into public.item values (1, 'Coxa', 12.5), (2, 'Asa', 9)");
        query = std::make_unique<data::TQuery>();
        query->SetDatabase(database());
        query->SQL().SetText(
            QStringLiteral("select codigo, descricao, preco from public.item order by codigo"));
        query->Open();
        // AddBand returns the new band and Add the label inside it, so title points at the label;
        // the band itself is looked up again on the next line to set its height.
        auto* title
            = relatorio.AddBand(report::BandType::Title, QStringLiteral("Titulo"))->Add<report::Label>();
        relatorio.FindBand(report::BandType::Title)->Height = 12;
        title->Caption = QStringLiteral("Relação de Itens Exportada");
        title->Width = 120;
        title->Height = 8;
        // The dialog is never shown here, so FormShow is called by hand. The query, the report and
        // the opener are assigned before that call, so the handler runs with all three in place.
        dialogo = std::make_unique<TF_RelatorioExportar>(&app());
        dialogo->Q_Registro = query.get();
        dialogo->ppRelatorio = &relatorio;
        dialogo->F_Print_Form5->AbridorArquivo = &abridor;
        dialogo->FormShow(dialogo.get());
    }

    void TearDown() override
    {
        // The driver is checked while the dialog still exists. After that the dialog goes before
        // the query it points to, and the query goes before the base fixture that supplied its
        // database.
        driver().VerifyDone();
        dialogo.reset();
        query.reset();
        LibraryTest::TearDown();
    }

    void Salva(const QString& formato, const QString& caminho)
    {
        // Only the exact text "PDF" selects item 1; everything else selects item 0, so a misspelt
        // format would quietly test the Excel branch.
        dialogo->cxComboFormaExportar->SetItemIndex(formato == QStringLiteral("PDF") ? 1 : 0);
        dialogo->caminho->SetText(caminho);
        dialogo->B_Localiza->Click();
    }

    // Members are destroyed in reverse order, so the report and the opener declared here outlast
    // the dialog even if TearDown did not get as far as resetting it.
    QTemporaryDir pasta;
    report::Report relatorio;
    office::FakeFileOpener abridor;
    std::unique_ptr<data::TQuery> query;
    std::unique_ptr<TF_RelatorioExportar> dialogo;
};

// Returns the text of a PDF by running pdftotext with "-" as its target, which sends the text to
// standard output. UTF-8 is requested to match fromUtf8, or the accented captions would not
// compare equal. If the program does not start, the result is an empty string and the caller's
// contains check fails.
QString TextoDoPdf(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral(VELMORO_PDFTOTEXT), {"-enc", "UTF-8", path, "-"});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST_F(ExportarTest, OpensOnExcelWithSaveCaption)
{
    EXPECT_EQ(dialogo->Caption(), QStringLiteral("Exportar"));
    EXPECT_EQ(dialogo->cxComboFormaExportar->Text(), QStringLiteral("Excel"));
    EXPECT_EQ(dialogo->B_Localiza->Caption(), QStringLiteral("&Salvar"));
    EXPECT_FALSE(dialogo->b_detalhe->Visible());
    EXPECT_FALSE(dialogo->b_imprime->Visible());
}

TEST_F(ExportarTest, EmptyPathAsksForOne)
{
    // Three spaces count as no path at all, for both formats. The loop queues one message per
    // save, and afterwards the opener must not have been called.
    for (const char* formato : {"Excel", "PDF"}) {
        driver().ExpectMessage({kSemCaminho, {}, {}, vcl::mtInformation, {}, vcl::mrOk});
        Salva(QString::fromLatin1(formato), QStringLiteral("   "));
    }
    EXPECT_TRUE(abridor.Opened().isEmpty());
}

TEST_F(ExportarTest, PdfGetsItsExtensionOnceAndReadsBack)
{
    // "itens" has to become itens.pdf, while "outro.pdf" has to stay as typed. The second file
    // check in the loop catches an extension added twice, such as outro.pdf.pdf.
    const struct
    {
        const char* typed;
        const char* written;
    } cases[] = {{"itens", "itens.pdf"}, {"outro.pdf", "outro.pdf"}};
    for (const auto& c : cases) {
        driver().ExpectMessage(kSucesso);
        Salva(QStringLiteral("PDF"), pasta.filePath(QLatin1String(c.typed)));
        EXPECT_TRUE(QFileInfo::exists(pasta.filePath(QLatin1String(c.written)))) << c.typed;
        EXPECT_FALSE(QFileInfo::exists(pasta.filePath(QLatin1String(c.written) + QStringLiteral(".pdf"))));
    }
    // The skip comes after the loop, so the file name checks still count on a machine without the
    // tool; just the reading of the text is left out.
    if (QStringLiteral(VELMORO_PDFTOTEXT).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_TRUE(
        TextoDoPdf(pasta.filePath("itens.pdf")).contains(QStringLiteral("Relação de Itens Exportada")));
}

TEST_F(ExportarTest, ExistingPdfIsKeptWhenTheUserSaysNo)
{
    const QString arquivo = pasta.filePath("itens.pdf");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antigo");
    f.close();
    driver().ExpectMessage(kSobrescreverPdf, vcl::mrNo);
    Salva(QStringLiteral("PDF"), arquivo);
    // "antigo" is six bytes long, so a size of 6 means the old content was not replaced or
    // truncated.
    EXPECT_EQ(QFileInfo(arquivo).size(), 6);
}

TEST_F(ExportarTest, SpreadsheetWrittenAndOpenedWhenAsked)
{
    // Answering yes to this question is what sends the file to the opener, so the path must then
    // appear in its list exactly as it was typed.
    driver().ExpectMessage(
        {kVisualizar, {}, QStringLiteral(".:: Processo Concluído ::."), {}, {}, vcl::mrYes});
    Salva(QStringLiteral("Excel"), pasta.filePath("itens.xlsx"));
    EXPECT_TRUE(QFileInfo(pasta.filePath("itens.xlsx")).size() > 0);
    EXPECT_EQ(abridor.Opened(), QStringList{pasta.filePath("itens.xlsx")});

    // A name typed without extension takes the dialog's default one.
    driver().ExpectMessage(kVisualizar, vcl::mrNo);
    Salva(QStringLiteral("Excel"), pasta.filePath("semextensao"));
    EXPECT_TRUE(QFileInfo::exists(pasta.filePath("semextensao.xlsx")));
    // The count is still 1 from the first save: the second one was answered with no, so its file
    // is written but not opened.
    EXPECT_EQ(abridor.Opened().size(), 1);
}

TEST_F(ExportarTest, SpreadsheetMessagesOfEachFailure)
{
    // An unsupported extension is refused before anything is created, hence the check that
    // itens.csv does not exist.
    driver().ExpectMessage(QStringLiteral("Extensão de arquivo não suportada!"));
    Salva(QStringLiteral("Excel"), pasta.filePath("itens.csv"));
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("itens.csv")));

    // The existing file is left empty on purpose: if the export wrote to it despite the answer no,
    // its size would no longer be 0. This also shows that .xls gets past the extension check that
    // stopped .csv.
    const QString existente = pasta.filePath("velho.xls");
    QFile f(existente);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    driver().ExpectMessage(QStringLiteral("Arquivo já existe. Deseja substituí-lo?"), vcl::mrNo);
    Salva(QStringLiteral("Excel"), existente);
    EXPECT_EQ(QFileInfo(existente).size(), 0);

    // A folder that does not exist: the cause is named.
    vcl::ScriptedUiDriver::MessageAnswer erro;
    // Just the heading is matched, because the cause that follows it is not fixed text.
    erro.TextContains = QStringLiteral("Erro ao Gerar Arquivo!");
    driver().ExpectMessage(erro);
    Salva(QStringLiteral("Excel"), pasta.filePath("nao/existe/itens.xlsx"));
    // The message is read back to check the part the expectation left open: it must not mention
    // Office, and it must be longer than the heading with its line break, so some cause has to
    // follow.
    const QString texto = driver().Messages().last().Text;
    EXPECT_FALSE(texto.contains(QStringLiteral("Office")));
    EXPECT_GT(texto.size(), QStringLiteral("Erro ao Gerar Arquivo!\r\n").size());

    // The spreadsheet program cannot start: the warning names why.
    abridor.SetFailure(QStringLiteral("programa ausente"));
    // Two messages are expected from one save, in this order: the question, whose yes calls the
    // failing opener, and then the warning carrying the opener's own reason.
    driver().ExpectMessage(kVisualizar, vcl::mrYes);
    vcl::ScriptedUiDriver::MessageAnswer aviso;
    aviso.TextContains = QStringLiteral("programa ausente");
    aviso.Caption = QStringLiteral(".:: Advertência ::.");
    driver().ExpectMessage(aviso);
    Salva(QStringLiteral("Excel"), pasta.filePath("novo.xlsx"));
}

TEST_F(ExportarTest, ExportarRelatorioShowsTheDialogWithWhatItWasGiven)
{
    TF_Print_Form5 base(&app());
    base.Created();
    base.AbridorArquivo = &abridor;
    // The callback runs while the dialog is modal. The class name given here is what makes the
    // downcast valid, and Close ends the modal loop so that exportar_relatorio can return.
    driver().ExpectModal(QStringLiteral("TF_RelatorioExportar"), [&](vcl::TForm& f) {
        auto& d = static_cast<TF_RelatorioExportar&>(f);
        EXPECT_EQ(d.Q_Registro, query.get());
        EXPECT_EQ(d.ppRelatorio, &relatorio);
        // The query selects three columns but 2 is passed, so this shows that the dialog keeps the
        // number it was given and does not count the columns itself.
        EXPECT_EQ(d.NumeroTotalColunas, 2);
        EXPECT_EQ(d.cxComboFormaExportar->Text(), QStringLiteral("Excel"));
        f.Close();
    });
    base.exportar_relatorio(query.get(), &relatorio, 2);
    driver().VerifyDone();
}
