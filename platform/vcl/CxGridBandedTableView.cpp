/*
 * Works out which columns a banded view shows and in what order. VisibleBandList() puts the bands
 * in screen order, BandColumns() sorts the columns inside one band, and VisibleColumnList() joins
 * the two. Columns refer to their band by its index in bands_, so the lists are computed anew on
 * each call, and BandChanged() signals that the layout has to follow.
 */
#include "vcl/CxGridBandedTableView.h"

#include <algorithm>

namespace vcl {

TcxGridBandedTableView::TcxGridBandedTableView(rtl::TComponent* owner)
    : TcxGridTableView(owner)
    , bands_(this)
{ }

TcxGridBandedTableView::~TcxGridBandedTableView() = default;

QList<TcxGridBand*> TcxGridBandedTableView::VisibleBandList() const
{
    QList<TcxGridBand*> left;
    QList<TcxGridBand*> middle;
    QList<TcxGridBand*> right;
    for (int i = 0; i < bands_.Count(); ++i) {
        TcxGridBand* band = bands_.Items(i);
        if (!band->Visible())
            continue;
        switch (band->FixedKind()) {
        case fkLeft:
            left.append(band);
            break;
        case fkRight:
            right.append(band);
            break;
        case fkNone:
            middle.append(band);
            break;
        }
    }
    return left + middle + right;
}

QList<TcxGridBandedColumn*> TcxGridBandedTableView::BandColumns(
    const TcxGridBand* band, bool visibleOnly) const
{
    QList<TcxGridBandedColumn*> out;
    // A band that is not in the list gives -1, which matches only columns whose BandIndex is -1.
    const int bandIndex = bands_.IndexOf(band);
    for (int i = 0; i < ColumnCount(); ++i) {
        auto* column = dynamic_cast<TcxGridBandedColumn*>(Columns(i));
        if (column && column->BandIndex() == bandIndex && (!visibleOnly || column->Visible()))
            out.append(column);
    }
    // Row first, then place in the row: (row 1, col 0) comes after (row 0, col 2). The stable sort
    // leaves columns with equal positions in the view's column order.
    std::stable_sort(out.begin(), out.end(), [](const TcxGridBandedColumn* a, const TcxGridBandedColumn* b) {
        if (a->Position().RowIndex != b->Position().RowIndex)
            return a->Position().RowIndex < b->Position().RowIndex;
        return a->Position().ColIndex < b->Position().ColIndex;
    });
    return out;
}

QList<TcxGridColumn*> TcxGridBandedTableView::VisibleColumnList() const
{
    // Without bands a banded view shows its columns as a plain one.
    if (bands_.Count() == 0)
        return TcxGridTableView::VisibleColumnList();
    // Once there are bands, a column shows only through a visible one; a column whose BandIndex
    // names no band is left out.
    QList<TcxGridColumn*> out;
    for (const TcxGridBand* band : VisibleBandList()) {
        for (TcxGridBandedColumn* column : BandColumns(band))
            out.append(column);
    }
    return out;
}

int TcxGridBandedTableView::BandWidth(const TcxGridBand* band) const
{
    int width = 0;
    for (const TcxGridBandedColumn* column : BandColumns(band))
        width += column->Width();
    return width > 0 ? width : band->Width();
}

void TcxGridBandedTableView::BandChanged()
{
    Q_EMIT LayoutChangedSignal();
}

} // namespace vcl
