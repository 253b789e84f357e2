/*
 * Paints a row of band captions over a tree's column headers. Each paint takes the bands and their
 * columns from the view, has the model turn a column into a header section, and reads that
 * section's place from the tree's QHeaderView, so no geometry is cached here. The tree and the
 * model are plain pointers that must outlive the painting, and the parent widget must be an
 * ancestor of the tree for the mapping.
 */
#include "vcl/CxGridBandHeader.h"

#include "vcl/CxGridBandedTableView.h"
#include "vcl/CxGridTree.h"
#include "vcl/CxGridViewModel.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

namespace vcl::cxgrid {

CxGridBandHeader::CxGridBandHeader(
    TcxGridBandedTableView* view, CxGridTree* tree, CxGridViewModel* model, QWidget* parent)
    : QWidget(parent)
    , view_(view)
    , tree_(tree)
    , model_(model)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize CxGridBandHeader::sizeHint() const
{
    // The Fixed vertical policy holds the row to this height in a layout: a font 16 pixels high
    // gives 24.
    return {100, fontMetrics().height() + 8};
}

void CxGridBandHeader::paintEvent(QPaintEvent*)
{
    if (!view_)
        return;
    QPainter painter(this);
    QHeaderView* header = tree_->header();
    // The header starts where the tree's viewport starts.
    const int offset = mapFrom(parentWidget(), tree_->viewport()->mapTo(parentWidget(), QPoint(0, 0))).x();
    for (const TcxGridBand* band : view_->VisibleBandList()) {
        // Sections 60 wide at 40 and 80 wide at 100 give left 40, right 180 and a caption cell 140
        // wide.
        int left = -1;
        int right = -1;
        for (const TcxGridBandedColumn* column : view_->BandColumns(band)) {
            const int section = model_->ModelColumnOf(column);
            if (section < 0 || header->isSectionHidden(section))
                continue;
            const int x = header->sectionViewportPosition(section);
            left = left < 0 ? x : std::min(left, x);
            right = std::max(right, x + header->sectionSize(section));
        }
        if (left < 0)
            continue;
        QStyleOptionHeader option;
        option.initFrom(this);
        option.rect = QRect(offset + left, 0, right - left, height());
        option.text = band->Caption();
        option.textAlignment = band->HeaderAlignmentHorz == taLeftJustify ? Qt::AlignLeft | Qt::AlignVCenter
            : band->HeaderAlignmentHorz == taRightJustify                 ? Qt::AlignRight | Qt::AlignVCenter
                                                                          : Qt::AlignCenter;
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }
}

} // namespace vcl::cxgrid
