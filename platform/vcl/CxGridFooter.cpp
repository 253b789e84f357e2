/*
 * Paints the summary strip under a view's tree, cell by cell, asking the view for each text as it
 * paints. The tree's header gives a cell its place and the model gives the section its column. No
 * text or position is stored, so a scroll, a resize or a data change needs a repaint.
 */
#include "vcl/CxGridFooter.h"

#include "vcl/CxDataSummary.h"
#include "vcl/CxGridDBDataController.h"
#include "vcl/CxGridTableView.h"
#include "vcl/CxGridTree.h"
#include "vcl/CxGridViewModel.h"

#include <QHeaderView>
#include <QPainter>

namespace vcl::cxgrid {

CxGridFooter::CxGridFooter(TcxGridTableView* view, CxGridTree* tree, CxGridViewModel* model, QWidget* parent)
    : QWidget(parent)
    , view_(view)
    , tree_(tree)
    , model_(model)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize CxGridFooter::sizeHint() const
{
    return {100, fontMetrics().height() + 8};
}

void CxGridFooter::paintEvent(QPaintEvent*)
{
    if (!view_)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width(), 0);
    painter.setPen(palette().color(QPalette::ButtonText));
    // The totals wait for the rows still to come.
    if (view_->DataController()->Fetching())
        return;
    QHeaderView* header = tree_->header();
    // Left edge of the tree's viewport in footer coordinates, found through the common parent: a
    // viewport 1 pixel in from a footer that starts at 0 gives 1.
    const int offset = mapFrom(parentWidget(), tree_->viewport()->mapTo(parentWidget(), QPoint(0, 0))).x();
    for (int section = 0; section < model_->columnCount(); ++section) {
        TcxGridColumn* column = model_->ColumnAt(section);
        if (!column || header->isSectionHidden(section))
            continue;
        QString text;
        try {
            // A detail level sums its own master row's records.
            const std::optional<QList<int>>& records = model_->FixedRecords();
            text = records ? view_->DataController()->Summary().FooterTextOf(column, *records)
                           : view_->FooterText(column);
        } catch (...) {
            // A failing summary handler leaves its cell empty.
        }
        if (text.isEmpty())
            continue;
        // sectionViewportPosition already allows for the horizontal scroll. With an offset of 1, a
        // section at 100 that is 80 wide gives a cell from 104, 74 wide.
        const QRect cell(offset + header->sectionViewportPosition(section) + 3, 0,
            header->sectionSize(section) - 6, height());
        painter.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, text);
    }
}

} // namespace vcl::cxgrid
