/*
 * Shows one page of the held document at a time and keeps page number, zoom and scroll position in
 * step. Page moves end in GotoPage, which gives the view a pointer into document_, sets the zoom,
 * scrolls to the top and then calls the callbacks. Zoom changes and resizing meet in ApplyZoom,
 * which picks the fixed percentage or asks FitZoom.
 */
#include "report/Viewer.h"

#include "report/PageView.h"
#include "report/ReportOutput.h"

#include <QScrollBar>

namespace report {

Viewer::Viewer(QWidget* parent)
    : QScrollArea(parent)
    , view_(new PageView)
{
    setObjectName(QStringLiteral("Viewer"));
    view_->setObjectName(QStringLiteral("PageView"));
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Always there, so that fitting the page width does not make it appear.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWidgetResizable(false);
    setWidget(view_);
}

void Viewer::SetDocument(Document document)
{
    document_ = std::move(document);
    // With the number back at 0, GotoPage(1) counts as a change even if page 1 of the former
    // document was showing. The view drops its page because that pointer led into the replaced
    // document.
    pageNo_ = 0;
    view_->SetPage(nullptr);
    GotoPage(1);
}

void Viewer::GotoPage(int number)
{
    const int count = PageCount();
    // An empty document is handled apart because qBound needs its lower limit not above the upper.
    // With 3 pages, 7 becomes 3 and 0 becomes 1.
    const int target = count == 0 ? 0 : qBound(1, number, count);
    if (target == pageNo_)
        return;
    pageNo_ = target;
    // The view holds a pointer, not a copy, so document_.Pages must not change while the page is
    // shown.
    view_->SetPage(pageNo_ > 0 ? &document_.Pages.at(pageNo_ - 1) : nullptr);
    ApplyZoom();
    ScrollToTop();
    if (OnPageChange)
        OnPageChange(*this);
    if (OnStatusChange)
        OnStatusChange(*this, Status());
}

void Viewer::SetZoomMode(ZoomMode mode)
{
    zoomMode_ = mode;
    ApplyZoom();
}

void Viewer::SetZoomPercentage(int percent)
{
    zoomMode_ = ZoomMode::Percentage;
    // Kept while a fit mode is in force, so a later SetZoomMode(ZoomMode::Percentage) returns to
    // it.
    percentageZoom_ = percent / 100.0;
    ApplyZoom();
}

int Viewer::ZoomPercentage() const
{
    return qRound(view_->Zoom() * 100.0);
}

double Viewer::FitZoom(ZoomMode mode, QSizeF pageMm, QSizeF viewport, double dpi)
{
    if (pageMm.isEmpty() || dpi <= 0)
        return 1.0;
    // The page's size in pixels at zoom 1: 210 mm at 96 dpi is about 793.7. A viewport 1000 wide
    // leaves 980 between the margins, so PageWidth gives about 1.23.
    const QSizeF natural = pageMm * (dpi / 25.4);
    const double width = qMax(1.0, viewport.width() - 2 * PageMargin);
    const double height = qMax(1.0, viewport.height() - 2 * PageMargin);
    switch (mode) {
    case ZoomMode::PageWidth:
        return width / natural.width();
    case ZoomMode::WholePage:
        // The smaller ratio wins, so neither side of the page overflows.
        return qMin(width / natural.width(), height / natural.height());
    case ZoomMode::Percentage:
        break;
    }
    return 1.0;
}

void Viewer::ApplyZoom()
{
    const Page* page = view_->CurrentPage();
    if (zoomMode_ == ZoomMode::Percentage || !page)
        view_->SetZoom(percentageZoom_);
    else
        view_->SetZoom(FitZoom(zoomMode_, page->Size, QSizeF(viewport()->size()), view_->logicalDpiX()));
}

void Viewer::resizeEvent(QResizeEvent* event)
{
    // The fit modes depend on the viewport's size, so the zoom is worked out again; a fixed
    // percentage comes out unchanged.
    QScrollArea::resizeEvent(event);
    ApplyZoom();
}

void Viewer::ScrollBy(int steps)
{
    verticalScrollBar()->setValue(verticalScrollBar()->value() + steps * ScrollStep);
}

void Viewer::ScrollToTop()
{
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void Viewer::ScrollToBottom()
{
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

bool Viewer::AtTop() const
{
    // When the page fits, minimum and maximum are equal, so AtTop and AtBottom are both true and
    // the page keys turn the page at once.
    return verticalScrollBar()->value() <= verticalScrollBar()->minimum();
}

bool Viewer::AtBottom() const
{
    return verticalScrollBar()->value() >= verticalScrollBar()->maximum();
}

QString Viewer::Status() const
{
    if (pageNo_ == 0)
        return {};
    return QStringLiteral("Página %1 de %2").arg(pageNo_).arg(PageCount());
}

void Viewer::Print(QPrinter* printer) const
{
    PrintDocument(document_, printer);
}

} // namespace report
