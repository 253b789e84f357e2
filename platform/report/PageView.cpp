/*
 * Shows one page, scaled from paper millimetres to screen pixels by the zoom. A new page or zoom
 * resizes the widget and schedules a repaint, which reads the page through the stored pointer, so
 * the page must stay alive while it is set.
 */
#include "report/PageView.h"

#include "report/Document.h"
#include "report/PagePainter.h"

#include <QPainter>

namespace report {

PageView::PageView(QWidget* parent)
    : QWidget(parent)
{
    // Qt no longer erases the background, so paintEvent has to fill the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageView::SetPage(const Page* page)
{
    page_ = page;
    resize(sizeHint());
    update();
}

void PageView::SetZoom(double zoom)
{
    zoom_ = qBound(0.05, zoom, 8.0);
    resize(sizeHint());
    update();
}

double PageView::PixelsPerMm() const
{
    return logicalDpiX() / 25.4 * zoom_;
}

QSizeF PageView::NaturalSize() const
{
    if (!page_)
        return {};
    return page_->Size * (logicalDpiX() / 25.4);
}

QSize PageView::sizeHint() const
{
    if (!page_)
        return QSize(0, 0);
    return (page_->Size * PixelsPerMm()).toSize();
}

void PageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (page_)
        PaintPage(painter, *page_, PixelsPerMm());
}

} // namespace report
