/*
 * Exercises the export of a report to PDF and of a query to spreadsheets, with a scripted user in
 * place of dialogs and a fake opener in place of real programs. Tests queue the expected messages
 * first, then call the exporter, then look at the files left in a temporary folder. The fixture
 * supplies a live query over two rows and a report with one label. Finished files are read back
 * with external tools, and a test skips its content checks when its tool is not installed.
 */
#include "report/Band.h"
#include "report/Label.h"
#include "report/Report.h"
#include "report/ReportExporter.h"

#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include "data/Database.h"
#include "data/Query.h"
#include "office/FakeFileOpener.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

using namespace report;

namespace {

// These texts go into the script as they stand, so accents, spaces and line breaks must match what
// the exporter shows.
const QString kSuccess = QStringLiteral("Relatório exportado com sucesso");
const QString kOverwrite
    = QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
const QString kView = QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?");

// Two items in a query, a one-label report, and the exporter under a scripted user.
class ReportExporterTest : public testsupport::DatabaseTest
{
protected:
    // Builds from the bottom up: table, scripted user, database on the fixture's connection, open
    // query, report, exporter. The query needs the table to exist before Open, and the exporter
    // needs the application object that ui provides.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        exec(conn(), "create table public.item (codigo integer, descricao varchar(40), preco numeric(10,2))");
        exec(conn(), "insert into public.item values (1, 'Coxa', 12.5), (2, 'Asa', 9)");
        ui = std::make_unique<testsupport::ScriptedUi>();
        database = std::make_unique<data::TDatabase>();
        database->SetDatabaseName(QStringLiteral("Data_Base"));
        // The query runs on the same connection that created the table.
        database->SetHandle(conn());
        query = std::make_unique<data::TQuery>();
        query->SetDatabase(database.get());
        query->SQL().SetText(
            QStringLiteral("select codigo, descricao, preco from public.item order by codigo"));
        query->Open();
        Band* title = report.AddBand(BandType::Title);
        title->Height = 12;
        auto* label = title->Add<Label>();
        label->Caption = QStringLiteral("Itens Exportados");
        label->Width = 120;
        label->Height = 8;
        exporter = std::make_unique<ReportExporter>(ui->App());
        // The fake records the paths it is asked to open, which lets a test compare them
        // afterwards.
        exporter->Opener = &opener;
    }

    // Takes things down against the order of SetUp: the exporter before the ui it was given, the
    // query before the database it points to. The script is checked first, while the driver still
    // exists.
    void TearDown() override
    {
        ui->Driver().VerifyDone();
        exporter.reset();
        query.reset();
        // The connection came from the base fixture, so it is detached before the database object
        // is destroyed and before the base class ends its own work.
        database->SetHandle(nullptr);
        database.reset();
        ui.reset();
        DatabaseTest::TearDown();
    }

    QString Path(const char* name) const { return folder.filePath(QLatin1String(name)); }

    static void Write(const QString& path, const QByteArray& content)
    {
        // The QFile closes when the function returns, so the content is on disk before the
        // exporter looks at the path.
        QFile f(path);
        // An ASSERT needs a function returning void, and it leaves this helper without stopping
        // the calling test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    // Removes itself and the exported files when the fixture is destroyed.
    QTemporaryDir folder;
    std::unique_ptr<testsupport::ScriptedUi> ui;
    std::unique_ptr<data::TDatabase> database;
    std::unique_ptr<data::TQuery> query;
    Report report;
    office::FakeFileOpener opener;
    std::unique_ptr<ReportExporter> exporter;
};

// The text cells of an .xlsx, read from its shared strings by an outside reader.
QString SharedStrings(const QString& path)
{
    // Without python3 the result is empty, which the caller turns into a skip.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return {};
    // An .xlsx is a zip archive, so Python's standard library is enough to reach the part that
    // holds the texts.
    QProcess process;
    process.start(python,
        {QStringLiteral("-c"),
            QStringLiteral(
                "import sys, zipfile; print(zipfile.ZipFile(sys.argv[1]).read('xl/sharedStrings.xml')"
                ".decode('utf-8'))"),
            path});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Column widths of an .xlsx's first sheet by column number (1-based), read by an outside reader.
QMap<int, double> ColumnWidths(const QString& path)
{
    // The script prints one line per col element, its first column and its width: min 2 with width
    // 14.7 becomes "2 14.7", stored as 2 -> 14.7. An element that spans several columns gives one
    // entry, under the first of them.
    QMap<int, double> widths;
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return widths;
    QProcess process;
    process.start(python,
        {QStringLiteral("-c"),
            QStringLiteral(
                "import sys, re, zipfile\n"
                "x = zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml').decode('utf-8')\n"
                "for m in re.finditer(r'<col min=\"(\\d+)\" max=\"\\d+\" width=\"([\\d.]+)\"', x):\n"
                "    print(m.group(1), m.group(2))\n"),
            path});
    process.waitForFinished(30000);
    for (const QString& line :
        QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u' ');
        // Lines that do not split into a number and a width are ignored.
        if (parts.size() == 2)
            widths.insert(parts[0].toInt(), parts[1].toDouble());
    }
    return widths;
}

TEST_F(ReportExporterTest, PdfAsksBeforeItOverwrites)
{
    // Covers a new file, a refused overwrite and an accepted one. The answer mrNone in the first
    // case is not used, because no question is expected there.
    const struct
    {
        const char* name;
        bool exists;
        vcl::TModalResult answer;
        bool written;
    } cases[] = {
        {"new.pdf", false, vcl::mrNone, true},
        {"kept.pdf", true, vcl::mrNo, false},
        {"replaced.pdf", true, vcl::mrYes, true},
    };
    for (const auto& c : cases) {
        if (c.exists) {
            // The placeholder "antigo" is six bytes long, which the size check below relies on.
            Write(Path(c.name), "antigo");
            ui->Driver().ExpectMessage(
                {kOverwrite, {}, {}, vcl::mtWarning, vcl::TMsgDlgButtons{vcl::mbYes, vcl::mbNo}, c.answer});
        }
        // Queued after the question because the messages are expected in that order. A refused
        // overwrite must end without a success message.
        if (c.written)
            ui->Driver().ExpectMessage({kSuccess, {}, {}, vcl::mtInformation, {}, vcl::mrOk});
        exporter->ExportPdf(report, Path(c.name));
        // Checking the script inside the loop ties a message that was not shown to the case that
        // missed it.
        ui->Driver().VerifyDone();
        // Six bytes means the placeholder is still there: kept.pdf must have that size,
        // replaced.pdf must not.
        EXPECT_EQ(QFileInfo(Path(c.name)).size() != 6, c.written) << c.name;
    }
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QProcess process;
    // The final "-" makes pdftotext write to standard output. The caption set in SetUp must come
    // back from the file that replaced the placeholder.
    process.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), Path("replaced.pdf"), "-"});
    process.waitForFinished(30000);
    EXPECT_TRUE(
        QString::fromUtf8(process.readAllStandardOutput()).contains(QStringLiteral("Itens Exportados")));
}

TEST_F(ReportExporterTest, SheetTakesTheFirstColumnsAskedFor)
{
    // A column count of 0 asks for all the columns, while 2 takes codigo and descricao and leaves
    // preco out.
    const struct
    {
        const char* name;
        int columns;
        bool hasPrice;
    } cases[] = {{"all.xlsx", 0, true}, {"two.xlsx", 2, false}};
    for (const auto& c : cases) {
        ui->Driver().ExpectMessage(kSuccess);
        exporter->ExportSheet(*query, Path(c.name), c.columns);
        ASSERT_TRUE(QFileInfo::exists(Path(c.name))) << c.name;
        const QString strings = SharedStrings(Path(c.name));
        if (strings.isEmpty())
            GTEST_SKIP() << "no python3 to read the file back";
        // Titles are expected in upper case although the SQL names the columns in lower case.
        EXPECT_TRUE(strings.contains(QStringLiteral("DESCRICAO"))) << c.name;
        EXPECT_TRUE(strings.contains(QStringLiteral("Coxa"))) << c.name;
        EXPECT_EQ(strings.contains(QStringLiteral("PRECO")), c.hasPrice) << c.name;
    }
    // Wide enough for the title plus 3 and the longest value plus 10.
    const QMap<int, double> widths = ColumnWidths(Path("two.xlsx"));
    // Two columns were asked for, so a third width would mean that the price column left a trace.
    ASSERT_EQ(widths.size(), 2);
    // The file holds the width plus the spreadsheet's cell padding (under one character).
    EXPECT_NEAR(widths.value(1), 11.0 + 0.5, 0.5); // "CODIGO" + 3 < "1" + 10
    // The title gives 9 + 3 = 12 and the longest value 4 + 10 = 14, so the larger, 14, wins. With
    // the padding, 14 to 15 is accepted.
    EXPECT_NEAR(widths.value(2), 14.0 + 0.5, 0.5); // "DESCRICAO" + 3 < "Coxa" + 10

    // An existing file is kept when the user says no.
    Write(Path("old.xlsx"), "antigo");
    ui->Driver().ExpectMessage(kOverwrite, vcl::mrNo);
    exporter->ExportSheet(*query, Path("old.xlsx"), 0);
    // Still the six bytes of "antigo". No success message was queued for this call either.
    EXPECT_EQ(QFileInfo(Path("old.xlsx")).size(), 6);
    // A failure is the caller's to report.
    EXPECT_THROW(exporter->ExportSheet(*query, Path("missing/folder/x.xlsx"), 0), rtl::Exception);
}

TEST_F(ReportExporterTest, OfferedSheetOpensOnlyWhenAsked)
{
    // The names also cover both extensions, and the upper-case one shows that case does not
    // matter.
    const struct
    {
        const char* name;
        vcl::TModalResult answer;
        bool opened;
    } cases[] = {{"yes.xlsx", vcl::mrYes, true}, {"no.xls", vcl::mrNo, false}, {"YES.XLS", vcl::mrYes, true}};
    QStringList expected;
    for (const auto& c : cases) {
        // Here the question is the one message expected; the plain success message of ExportSheet
        // has no place in this path.
        ui->Driver().ExpectMessage(
            {kView, {}, QStringLiteral(".:: Processo Concluído ::."), {}, {}, c.answer});
        exporter->ExportSheetAndOffer(*query, Path(c.name));
        // The file is written whatever the answer, which decides just whether it is opened.
        EXPECT_GT(QFileInfo(Path(c.name)).size(), 0) << c.name;
        if (c.opened)
            expected << Path(c.name);
    }
    // Comparing the whole list also catches a file opened after a no, or opened twice.
    EXPECT_EQ(opener.Opened(), expected);
}

// Unlike ExportSheet, which throws on a bad path, this call turns its failures into messages. The
// three parts cover an extension it does not take, a file it cannot write and a program that does
// not start.
TEST_F(ReportExporterTest, OfferedSheetNamesEachFailure)
{
    ui->Driver().ExpectMessage(QStringLiteral("Extensão de arquivo não suportada!"));
    exporter->ExportSheetAndOffer(*query, Path("itens.csv"));
    EXPECT_FALSE(QFileInfo::exists(Path("itens.csv")));

    vcl::ScriptedUiDriver::MessageAnswer error;
    // The cause follows the fixed first line and varies, so the script matches on a part of the
    // text.
    error.TextContains = QStringLiteral("Erro ao Gerar Arquivo!\r\n");
    ui->Driver().ExpectMessage(error);
    exporter->ExportSheetAndOffer(*query, Path("missing/folder/itens.xlsx"));
    const QString text = ui->Driver().Messages().last().Text;
    EXPECT_FALSE(text.contains(QStringLiteral("Office")));
    // Longer than the fixed line alone, so some detail of the cause must follow it.
    EXPECT_GT(text.size(), QStringLiteral("Erro ao Gerar Arquivo!\r\n").size());

    opener.SetFailure(QStringLiteral("programa ausente"));
    // Two messages in order: the export succeeds and is offered, and after the yes the opener's
    // failure arrives as a warning that carries its text.
    ui->Driver().ExpectMessage(kView, vcl::mrYes);
    vcl::ScriptedUiDriver::MessageAnswer warning;
    warning.TextContains = QStringLiteral("programa ausente");
    warning.Caption = QStringLiteral(".:: Advertência ::.");
    ui->Driver().ExpectMessage(warning);
    exporter->ExportSheetAndOffer(*query, Path("novo.xlsx"));
}

} // namespace
