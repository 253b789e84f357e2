/*
 * Checks what a prepared report looks like once it leaves the program as PDF, printer output or
 * PNG pages. PDF and printer results are read back through pdftotext and compared as text, and
 * those tests skip when the tool is missing. PNG results are reloaded as images and checked for
 * size, shape or ink. The image files go to the build's output folder and stay there, while PDFs
 * live in a temporary directory.
 */
#include "ReportFixture.h"

#include "report/ColumnListing.h"
#include "report/ReportOutput.h"

#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

using namespace report;
using reporttest::CustomerReport;

namespace {

// The text of a PDF's pages as poppler reads it (an argument vector, no shell).
QString PdfText(const QString& path, int firstPage = 0, int lastPage = 0)
{
    QStringList arguments{"-enc", "UTF-8", "-layout"};
    // A page range is passed only for a first page above 0; the defaults read the whole file.
    if (firstPage > 0)
        arguments << "-f" << QString::number(firstPage) << "-l" << QString::number(lastPage);
    arguments << path << "-";
    QProcess process;
    process.start(QStringLiteral(VELMORO_PDFTOTEXT), arguments);
    // A timeout, a failed start and a non-zero exit all return a message instead of page text, so
    // a failed expectation that prints the text also shows the cause.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool HavePdftotext()
{
    // The path is empty when the build found no tool; the second check covers a path whose program
    // is absent or not executable.
    return !QStringLiteral(VELMORO_PDFTOTEXT).isEmpty()
        && QFileInfo(QStringLiteral(VELMORO_PDFTOTEXT)).isExecutable();
}

QString OutDir(const QString& name)
{
    return QDir(QStringLiteral(VELMORO_REPORT_OUT_DIR)).filePath(name);
}

// Share of pixels that are not white within a rectangle in millimetres.
double InkIn(const QImage& image, const QRectF& mm, int dpi)
{
    // Pixels per millimetre: at 150 dpi about 5.91, so 15 mm becomes 88 pixels after truncation.
    const double scale = dpi / 25.4;
    const QRect area(
        int(mm.left() * scale), int(mm.top() * scale), int(mm.width() * scale), int(mm.height() * scale));
    int ink = 0;
    // QRect's bottom() and right() are the last pixels inside, so <= visits exactly width times
    // height pixels, matching the divisor. The rectangle must lie within the image and cover at
    // least one pixel.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ++ink;
        }
    }
    return double(ink) / double(area.width() * area.height());
}

} // namespace

TEST(ReportOutput, PdfReadsBackPageByPage)
{
    if (!HavePdftotext())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    CustomerReport r(50);
    r.headerTitle->Caption = "Relação Inconsistências Contabilização";
    const QString path = dir.filePath("clientes.pdf");

    r.report.ExportPdf(path);

    const QString all = PdfText(path);
    for (const char* expected : {"Relação Inconsistências Contabilização", "Relatório de teste", "Cliente 1",
             "Cliente 50", "1/3", "3/3", "Fim"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected << "\n" << all.toStdString();
    // pdftotext ends each page with a form feed, so their count is the page count.
    EXPECT_EQ(all.count(u'\f'), 3);
    const QString second = PdfText(path, 2, 2);
    // Page 2 holds customers 24 to 47, so both edges of the range are checked, as is the absence
    // of customer 48 and of the title text.
    EXPECT_TRUE(second.contains("Cliente 24"));
    EXPECT_TRUE(second.contains("Cliente 47"));
    EXPECT_TRUE(second.contains("2/3"));
    EXPECT_FALSE(second.contains("Cliente 48"));
    EXPECT_FALSE(second.contains("Relatório de teste"));
}

TEST(ReportOutput, PrinterPrintsItsPageRange)
{
    if (!HavePdftotext())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    CustomerReport r(50);
    r.report.Orientation = PageOrientation::Landscape;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("impresso.pdf"));
    // Two of the four landscape pages are printed. They keep their numbers in the full report, 2/4
    // and 3/4, rather than restarting at 1/2.
    printer.setFromTo(2, 3);

    r.report.Print(&printer);

    const QString text = PdfText(dir.filePath("impresso.pdf"));
    EXPECT_EQ(text.count(u'\f'), 2);
    EXPECT_FALSE(text.contains("1/4")) << text.toStdString();
    EXPECT_TRUE(text.contains("2/4"));
    EXPECT_TRUE(text.contains("3/4"));
}

TEST(ReportOutput, FailuresRaise)
{
    QTemporaryDir dir;
    CustomerReport r(1);
    // The target folder does not exist, and the next line passes no printer; both must end in an
    // exception, not in silence.
    EXPECT_THROW(r.report.ExportPdf(dir.filePath("missing/folder/x.pdf")), rtl::Exception);
    EXPECT_THROW(r.report.Print(nullptr), rtl::Exception);
}

TEST(ReportOutput, PngPagesUnderTheBuildFolder)
{
    CustomerReport r(30);
    r.columns->Color = QColor(0xDB, 0xDB, 0xDB);
    const Document document = r.report.Prepare();

    const QStringList paths = SavePngPages(document, OutDir("customers"), "customers", 150);

    ASSERT_EQ(paths.size(), 2);
    const QImage page1(paths.first());
    ASSERT_FALSE(page1.isNull());
    // An A4 page of 210 by 297 mm at 150 dpi.
    EXPECT_EQ(page1.size(), QSize(1240, 1754));
    // Ink where the first customer's name is, none in the right margin.
    const QRectF name = document.Pages.first().FindText("Cliente 1")->Rect;
    EXPECT_GT(InkIn(page1, QRectF(name.left(), name.top(), 15, name.height()), 150), 0.05);
    // The strip spans pixel columns 1192 to 1226, inside the 1240 wide page; one non-white pixel
    // there fails the test.
    EXPECT_EQ(InkIn(page1, QRectF(202, 20, 6, 250), 150), 0.0);
}

TEST(ReportOutput, LandscapeListingRendersToPng)
{
    // AppendRow values follow this column order. The report keeps only a pointer to the pipeline,
    // so rows has to outlive Prepare.
    MemoryPipeline rows({"CODIGO", "NOME", "CIDADE", "OBS"});
    for (int i = 1; i <= 40; ++i)
        rows.AppendRow(
            {i, QStringLiteral("Cliente %1").arg(i), "Curitiba", QStringLiteral("observação %1").arg(i)});
    Report listing("Listagem");
    listing.Units = Unit::Pixels;
    listing.DataPipeline = &rows;
    Band* header = listing.AddBand(BandType::PageHeader);
    header->Height = 40;
    auto* title = header->Add<Label>("QRLabel1");
    title->Caption = "Listagem Clientes";
    title->Font.Size = 14;
    title->Alignment = TextAlign::Right;
    title->AlignToBand = true;
    title->Width = 300;
    title->Height = 24;
    Band* columns = listing.AddBand(BandType::ColumnHeader);
    columns->Height = 20;
    columns->Color = QColor(Qt::lightGray);
    Band* detail = listing.AddBand(BandType::Detail);
    detail->Height = 17;
    Band* footer = listing.AddBand(BandType::PageFooter);
    footer->Height = 20;
    auto* page = footer->Add<SysData>("QRSysData2");
    page->Kind = SysDataKind::PageNumber;
    page->Text = "Página: ";
    page->Alignment = TextAlign::Right;
    page->AlignToBand = true;
    page->Width = 120;
    page->Height = 17;
    ColumnListing builder(listing, *columns, *detail);
    // The widths add up to 880 pixels before gaps. The test sets no orientation itself, so the
    // landscape expected below results from adding these columns.
    builder.AddColumn({"Código", 80, TextAlign::Right, "CODIGO"});
    builder.AddColumn({"Nome", 300, TextAlign::Left, "NOME"});
    builder.AddColumn({"Cidade", 200, TextAlign::Left, "CIDADE"});
    builder.AddColumn({"Observação", 300, TextAlign::Left, "OBS"});

    const Document document = listing.Prepare();
    const QStringList paths = SavePngPages(document, OutDir("listing"), "listing", 100);

    EXPECT_EQ(listing.Orientation, PageOrientation::Landscape);
    ASSERT_EQ(paths.size(), document.PageCount());
    // Forty detail rows of 17 pixels need 680 pixels, too much for one landscape page with its
    // header, titles and footer.
    ASSERT_GE(paths.size(), 2);
    const QImage first(paths.first());
    EXPECT_GT(first.width(), first.height());
    // The last row must reach the last page with all four columns, its cells joined from left to
    // right by single spaces.
    EXPECT_TRUE(
        document.Pages.last().Lines().contains(QStringLiteral("40 Cliente 40 Curitiba observação 40")));
}
