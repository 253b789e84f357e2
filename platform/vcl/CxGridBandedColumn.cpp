/*
 * Places a column in a band, finding the next free end position when the column index is negative.
 */
#include "vcl/CxGridBandedColumn.h"

#include "vcl/CxGridBandedTableView.h"

namespace vcl {

void TcxGridBandedColumn::SetPosition(int bandIndex, int colIndex, int rowIndex)
{
    position_.BandIndex = bandIndex;
    position_.RowIndex = rowIndex;
    if (colIndex < 0) {
        // At the end of the band's columns.
        int last = -1;
        // All rows of the band count together, without this column: others at 0 and 3 give 4, and
        // an empty band gives 0.
        if (auto* view = dynamic_cast<TcxGridBandedTableView*>(GridView())) {
            for (int i = 0; i < view->ColumnCount(); ++i) {
                auto* other = dynamic_cast<TcxGridBandedColumn*>(view->Columns(i));
                if (other && other != this && other->position_.BandIndex == bandIndex)
                    last = std::max(last, other->position_.ColIndex);
            }
        }
        colIndex = last + 1;
    }
    position_.ColIndex = colIndex;
    Changed(true);
}

} // namespace vcl
