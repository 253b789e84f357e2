/*
 * Tests the report viewer itself: moving between pages, fitting the zoom, scrolling and painting.
 * The viewer holds one prepared document and shows one page of it at a time through a page view,
 * and it reports changes through callbacks. The fit calculation is tested on plain numbers, and
 * the sizing tests then check that the shown window follows it.
 */
#include "ReportFixture.h"
#include "support/CaseName.h"

#include "report/PageView.h"
#include "report/Viewer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>

using namespace report;
using reporttest::CustomerReport;

TEST(ReportViewer, MovesBetweenPagesWithinTheDocument)
{
    CustomerReport r(50);
    Viewer viewer;
    QList<int> changes;
    QStringList statuses;
    viewer.OnPageChange = [&changes](Viewer& v) { changes.append(v.PageNo()); };
    viewer.OnStatusChange = [&statuses](Viewer&, const QString& status) { statuses.append(status); };

    viewer.SetDocument(r.report.Prepare());
    EXPECT_EQ(viewer.PageNo(), 1);
    EXPECT_EQ(viewer.PageCount(), 3);
    // Compares addresses: the view shows the page inside the viewer's own document, not a copy.
    EXPECT_EQ(viewer.View()->CurrentPage(), &viewer.CurrentDocument().Pages.at(0));

    viewer.NextPage();
    viewer.NextPage();
    viewer.NextPage(); // already on the last page: nothing changes
    viewer.PriorPage();
    viewer.LastPage();
    viewer.FirstPage();
    viewer.PriorPage();
    viewer.GotoPage(99);
    viewer.GotoPage(-4);
    // One entry per real change: 1 from SetDocument, 2 and 3 from NextPage, 2, 3 and 1 from
    // PriorPage, LastPage and FirstPage, then 99 limited to 3 and -4 limited to 1. The third
    // NextPage and the PriorPage on page 1 add nothing.
    EXPECT_EQ(changes, (QList<int>{1, 2, 3, 2, 3, 1, 3, 1}));
    EXPECT_EQ(statuses.at(1), "Página 2 de 3");
    EXPECT_EQ(viewer.Status(), "Página 1 de 3");
    EXPECT_EQ(viewer.View()->CurrentPage()->Number, 1);
}

// Page numbers start at 1, so 0 means no page, and moving on from there must not invent one.
TEST(ReportViewer, EmptyDocumentHasNoPage)
{
    Viewer viewer;
    viewer.SetDocument(Document());
    EXPECT_EQ(viewer.PageNo(), 0);
    EXPECT_EQ(viewer.Status(), "");
    viewer.NextPage();
    EXPECT_EQ(viewer.PageNo(), 0);
    EXPECT_EQ(viewer.View()->CurrentPage(), nullptr);
}

// The page is in millimetres and the viewport in pixels; a zoom of 1.0 is natural size.
struct FitCase
{
    const char* name;
    ZoomMode mode;
    QSizeF page;
    QSizeF viewport;
    double zoom;
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of FitCase.
void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReportViewerFit : public ::testing::TestWithParam<FitCase>
{
};

TEST_P(ReportViewerFit, ZoomFitsThePageInTheViewport)
{
    const FitCase& c = GetParam();
    // WidthHalf: (416.85 - 20) / 793.7 = 0.5. For a whole page the smaller ratio wins:
    // WholePortrait has 980 / 793.7 = 1.23 across but 561.25 / 1122.5 = 0.5 down. Percentage
    // ignores the viewport and gives 1.0.
    EXPECT_NEAR(Viewer::FitZoom(c.mode, c.page, c.viewport, 96), c.zoom, 0.001);
}

// At 96 dpi A4 portrait is 793.7 by 1122.5 pixels; the viewport loses a
// margin of 10 on each side.
INSTANTIATE_TEST_SUITE_P(ReportViewer, ReportViewerFit,
    ::testing::Values(FitCase{"WidthPortrait", ZoomMode::PageWidth, {210, 297}, {813.7, 600}, 1.0},
        FitCase{"WidthHalf", ZoomMode::PageWidth, {210, 297}, {416.85, 900}, 0.5},
        FitCase{"WholePortrait", ZoomMode::WholePage, {210, 297}, {1000, 581.25}, 0.5},
        FitCase{"WholeNarrow", ZoomMode::WholePage, {210, 297}, {416.85, 2000}, 0.5},
        FitCase{"WholeLandscape", ZoomMode::WholePage, {297, 210}, {1142.5, 2000}, 1.0},
        FitCase{"Percentage", ZoomMode::Percentage, {210, 297}, {300, 300}, 1.0}),
    testsupport::CaseName());

TEST(ReportViewer, ZoomModesSizeThePage)
{
    CustomerReport r(3);
    Viewer viewer;
    viewer.resize(900, 700);
    viewer.show();
    // Lets the window take its real size before the document is fitted to it.
    QCoreApplication::sendPostedEvents();
    viewer.SetDocument(r.report.Prepare());

    EXPECT_EQ(viewer.CurrentZoomMode(), ZoomMode::PageWidth);
    EXPECT_EQ(viewer.View()->width(), viewer.viewport()->width() - 2 * Viewer::PageMargin);

    viewer.SetZoomMode(ZoomMode::WholePage);
    EXPECT_LE(viewer.View()->height(), viewer.viewport()->height());

    viewer.SetZoomPercentage(50);
    EXPECT_EQ(viewer.CurrentZoomMode(), ZoomMode::Percentage);
    EXPECT_EQ(viewer.ZoomPercentage(), 50);
    const QSizeF natural = viewer.View()->NaturalSize();
    // Sizes are whole pixels, so half the natural width may be off by one.
    EXPECT_NEAR(viewer.View()->width(), natural.width() / 2, 1);

    // A page taller than the viewport scrolls.
    viewer.SetZoomPercentage(150);
    // The scroll range follows the new page size once the posted events have run.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(viewer.AtTop());
    viewer.ScrollBy(3);
    EXPECT_EQ(viewer.verticalScrollBar()->value(), 3 * viewer.ScrollStep);
    viewer.ScrollToBottom();
    EXPECT_TRUE(viewer.AtBottom());
    EXPECT_FALSE(viewer.AtTop());
    // A new page starts at its top.
    viewer.GotoPage(1);
    viewer.ScrollToBottom();
    CustomerReport longer(50);
    viewer.SetDocument(longer.report.Prepare());
    viewer.NextPage();
    EXPECT_TRUE(viewer.AtTop());
}

TEST(ReportViewer, PageViewPaintsThePage)
{
    CustomerReport r(3);
    // The view is given a pointer to a page, so the document has to outlive its use.
    const Document document = r.report.Prepare();
    PageView view;
    view.SetPage(&document.Pages.first());
    view.SetZoom(0.5);
    // Millimetres become inches, then pixels, then half of that: at 96 dpi a width of 210 gives
    // 396.85, rounded to 397.
    EXPECT_EQ(view.size(), (document.Pages.first().Size * (view.logicalDpiX() / 25.4 * 0.5)).toSize());

    const QImage image = view.grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                ++dark;
        }
    }
    // A blank white page would count no dark pixels at all.
    EXPECT_GT(dark, 100);
}
