/*
 * Tests the commands around the report viewer: choosing a zoom from a list, moving by keys, going
 * to a typed page number and printing through a dialog. The zoom and key tests are tables of cases
 * that put a viewer in a known state, run one command and compare the result. The printing tests
 * script the dialog and print to a PDF, whose presence and text show what was printed.
 */
#include "ReportFixture.h"
#include "support/CaseName.h"

#include "report/Viewer.h"
#include "report/ViewerCommands.h"

#include "vcl/Keys.h"
#include "vcl/ScriptedUiDriver.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QCoreApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace report;
using reporttest::CustomerReport;

namespace {

// One entry of the zoom list by its index, with the mode and percentage it must set.
struct ZoomCase
{
    const char* name;
    int index;
    ZoomMode mode;
    int percent; // checked for percentages only

    // Names the case in test output instead of its bytes.
    friend void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.name; }
};

class ViewerZoomChoice : public testing::TestWithParam<ZoomCase>
{
};

TEST_P(ViewerZoomChoice, SetsTheViewersZoom)
{
    const ZoomCase& c = GetParam();
    CustomerReport r(3);
    Viewer viewer;
    viewer.SetDocument(r.report.Prepare());
    // 33 is not in the list, so an index that is ignored can be told from one that was applied.
    viewer.SetZoomPercentage(33);
    ApplyZoomChoice(viewer, c.index);
    EXPECT_EQ(viewer.CurrentZoomMode(), c.mode);
    if (c.mode == ZoomMode::Percentage) {
        EXPECT_EQ(viewer.ZoomPercentage(), c.percent);
    }
}

// Entries 2 and 7 both lead to 100 %, one as the normal size and one as a plain percentage.
INSTANTIATE_TEST_SUITE_P(Entries, ViewerZoomChoice,
    testing::Values(ZoomCase{"PageWidth", 0, ZoomMode::PageWidth, 0},
        ZoomCase{"WholePage", 1, ZoomMode::WholePage, 0},
        ZoomCase{"NormalSize", 2, ZoomMode::Percentage, 100}, ZoomCase{"Ten", 3, ZoomMode::Percentage, 10},
        ZoomCase{"TwentyFive", 4, ZoomMode::Percentage, 25}, ZoomCase{"Fifty", 5, ZoomMode::Percentage, 50},
        ZoomCase{"SeventyFive", 6, ZoomMode::Percentage, 75},
        ZoomCase{"Hundred", 7, ZoomMode::Percentage, 100},
        ZoomCase{"HundredFifty", 8, ZoomMode::Percentage, 150},
        // Outside the list nothing changes.
        ZoomCase{"BeforeTheList", -1, ZoomMode::Percentage, 33},
        ZoomCase{"AfterTheList", 9, ZoomMode::Percentage, 33}),
    testsupport::CaseName());

// ApplyZoomChoice works by position, so this order must agree with the indexes above: "10%" is
// index 3 and sets 10.
TEST(ViewerZoomChoices, CaptionsInListOrder)
{
    EXPECT_EQ(ZoomChoices(),
        (QStringList{"Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%", "50%", "75%",
            "100%", "150%"}));
}

// Where the view must end up. Top and Bottom are places on the page shown; the others are
// distances from the scroll position before the key, in units of ScrollStep.
enum class Where { Top, Bottom, TenDown, TenUp, OneDown, OneUp, Unmoved };

// The first fields set the starting point, then come the key and Ctrl, then the expected return
// value, page and position.
struct KeyCase
{
    const char* name;
    int startPage;
    bool startAtBottom;
    int key;
    bool ctrl;
    bool handled;
    int page;
    Where where;

    // Names the case in test output instead of its bytes.
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

// A three-page document at 150 %, so each page scrolls.
class ViewerKey : public testing::TestWithParam<KeyCase>
{
protected:
    // The scroll range depends on the real window size and zoom, and Qt delivers part of that work
    // as posted events. They are flushed once after showing the window and again after the zoom,
    // before a test reads the scroll bar.
    void SetUp() override
    {
        viewer.resize(900, 700);
        viewer.show();
        QCoreApplication::sendPostedEvents();
        viewer.SetDocument(r.report.Prepare());
        viewer.SetZoomPercentage(150);
        QCoreApplication::sendPostedEvents();
    }

    // Fifty rows fill three pages, which gives a first, a middle and a last one.
    CustomerReport r{50};
    Viewer viewer;
};

TEST_P(ViewerKey, MovesAsThePageKeysDo)
{
    const KeyCase& c = GetParam();
    // The page comes first, because changing it moves the view to the top and would undo the
    // scrolling below.
    viewer.GotoPage(c.startPage);
    if (c.startAtBottom)
        viewer.ScrollToBottom();
    else
        viewer.ScrollToTop();
    // Half way, so that a step up or down shows.
    if (c.where == Where::OneUp || c.where == Where::OneDown)
        viewer.ScrollBy(5);
    QScrollBar* bar = viewer.verticalScrollBar();
    // Taken after the positioning, so the expected moves count from the real starting point.
    const int before = bar->value();

    EXPECT_EQ(HandleViewerKey(viewer, c.key, c.ctrl), c.handled);
    EXPECT_EQ(viewer.PageNo(), c.page);
    const int step = viewer.ScrollStep;
    switch (c.where) {
    case Where::Top:
        EXPECT_TRUE(viewer.AtTop());
        break;
    case Where::Bottom:
        EXPECT_TRUE(viewer.AtBottom());
        break;
    case Where::TenDown:
        // A scroll bar stops at its end, so an exact ten steps needs a page with at least that
        // much room left.
        EXPECT_EQ(bar->value(), before + 10 * step);
        break;
    case Where::TenUp:
        EXPECT_EQ(bar->value(), before - 10 * step);
        break;
    case Where::OneDown:
        EXPECT_EQ(bar->value(), before + step);
        break;
    case Where::OneUp:
        EXPECT_EQ(bar->value(), before - step);
        break;
    case Where::Unmoved:
        EXPECT_EQ(bar->value(), before);
        break;
    }
}

// Paging up past the top lands at the bottom of the previous page, while Ctrl+End shows the top of
// the last page, not its end. At either end of the document the page keys change nothing but still
// count as handled. A key the viewer does not use returns false, so the caller can pass it on.
INSTANTIATE_TEST_SUITE_P(Keys, ViewerKey,
    testing::Values(
        KeyCase{"PageDownScrollsWithinThePage", 2, false, vcl::VK_NEXT, false, true, 2, Where::TenDown},
        KeyCase{"PageDownAtTheBottomShowsTheTopOfTheNext", 2, true, vcl::VK_NEXT, false, true, 3, Where::Top},
        KeyCase{"PageDownAtTheBottomOfTheLastStays", 3, true, vcl::VK_NEXT, false, true, 3, Where::Bottom},
        KeyCase{"PageUpScrollsWithinThePage", 2, true, vcl::VK_PRIOR, false, true, 2, Where::TenUp},
        KeyCase{"PageUpAtTheTopShowsTheBottomOfThePrevious", 2, false, vcl::VK_PRIOR, false, true, 1,
            Where::Bottom},
        KeyCase{"PageUpAtTheTopOfTheFirstStays", 1, false, vcl::VK_PRIOR, false, true, 1, Where::Top},
        KeyCase{"CtrlHomeGoesToTheFirstPage", 3, false, vcl::VK_HOME, true, true, 1, Where::Top},
        KeyCase{"CtrlEndGoesToTheLastPage", 1, false, vcl::VK_END, true, true, 3, Where::Top},
        KeyCase{"HomeScrollsToTheTop", 2, true, vcl::VK_HOME, false, true, 2, Where::Top},
        KeyCase{"EndScrollsToTheBottom", 2, false, vcl::VK_END, false, true, 2, Where::Bottom},
        KeyCase{"UpScrollsOneStep", 2, false, vcl::VK_UP, false, true, 2, Where::OneUp},
        KeyCase{"DownScrollsOneStep", 2, false, vcl::VK_DOWN, false, true, 2, Where::OneDown},
        KeyCase{"OtherKeysAreLeftAlone", 2, false, vcl::VK_RETURN, false, false, 2, Where::Unmoved}),
    testsupport::CaseName());

TEST(ViewerPageText, GoesToTheNumberTyped)
{
    CustomerReport r(50);
    Viewer viewer;
    viewer.SetDocument(r.report.Prepare());
    // Blanks around the number are accepted.
    EXPECT_TRUE(GotoPageText(viewer, QStringLiteral(" 3 ")));
    EXPECT_EQ(viewer.PageNo(), 3);
    // Text that is not a number, or is empty, returns false and leaves the page as it was.
    EXPECT_FALSE(GotoPageText(viewer, QStringLiteral("dois")));
    EXPECT_FALSE(GotoPageText(viewer, QString()));
    EXPECT_EQ(viewer.PageNo(), 3);
    // Beyond the last page: the last.
    EXPECT_TRUE(GotoPageText(viewer, QStringLiteral("40")));
    EXPECT_EQ(viewer.PageNo(), 3);
}

// The path of the tool comes from a macro set at build time, and "-" sends the text to standard
// output. If the tool cannot run, the result is empty.
QString PdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral(VELMORO_PDFTOTEXT), {"-enc", "UTF-8", path, "-"});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The printer writes to a PDF in a temporary folder, so whether anything was printed can be seen
// from the file.
class PrintThroughDialog : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file());
    }
    QString file() const { return folder.filePath(QStringLiteral("impresso.pdf")); }

    QTemporaryDir folder;
    CustomerReport r{50};
    vcl::ScriptedUiDriver driver;
    QPrinter printer{QPrinter::HighResolution};
};

TEST_F(PrintThroughDialog, OffersTheDocumentsPagesAndPrintsTheRangeChosen)
{
    // The first value accepts the dialog, and the function plays the user by changing the request
    // it is handed.
    driver.ExpectPrintDialog({true, [](vcl::PrintRequest& request) {
                                  request.FromPage = 2;
                                  request.ToPage = 3;
                                  request.Copies = 2;
                              }});
    EXPECT_TRUE(PrintWithDialog(driver, r.report.Prepare(), printer));
    ASSERT_EQ(driver.History().size(), 1);
    // History keeps the request as it was offered, before the function above changed it: pages 1
    // to 3, not 2 to 3.
    const vcl::PrintRequest& offered = driver.History().first().Print;
    EXPECT_EQ(offered.MinPage, 1);
    EXPECT_EQ(offered.MaxPage, 3);
    EXPECT_EQ(offered.FromPage, 1);
    EXPECT_EQ(offered.ToPage, 3);
    // The number of copies chosen must reach the printer itself.
    EXPECT_EQ(printer.copyCount(), 2);
    ASSERT_TRUE(QFileInfo::exists(file()));
    if (QStringLiteral(VELMORO_PDFTOTEXT).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString text = PdfText(file());
    // The page footers show the range: 2/3 and 3/3 are there and 1/3 is not. The total stays 3
    // although two pages were chosen.
    EXPECT_TRUE(text.contains(QStringLiteral("2/3"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("3/3")));
    EXPECT_FALSE(text.contains(QStringLiteral("1/3")));
    EXPECT_TRUE(driver.Failures().isEmpty());
}

TEST_F(PrintThroughDialog, CancelPrintsNothing)
{
    // The first value cancels the dialog. The call must then return false and not create the file.
    driver.ExpectPrintDialog({false, {}});
    EXPECT_FALSE(PrintWithDialog(driver, r.report.Prepare(), printer));
    EXPECT_FALSE(QFileInfo::exists(file()));
}

} // namespace
