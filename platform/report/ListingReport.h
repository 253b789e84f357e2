#pragma once

#include "report/ColumnListing.h"
#include "report/DataSetPipeline.h"
#include "report/DefaultReport.h"

#include "data/DataTypes.h"

#include <QList>

namespace data {
class TDataSet;
}

namespace report {

// One grid column as the listing takes it: title, width in screen pixels,
// the field it shows, and whether the grid showed it.
struct GridListingColumn
{
    QString Title;
    int Width = 0;
    QString FieldName;
    bool Visible = true;
};

// Which grid the columns came from: a plain data grid lists every column
// and right-aligns numeric fields; a table view lists every column and
// also right-aligns text and date-time fields; a banded view does the same
// but lists only its visible columns.
enum class ListingGridKind { DataGrid, TableView, BandedView };

// The column listing: the default report with a silver column header band
// and a white detail band over a dataset, its footer lines off and the
// print moment moved left. Columns go in one after another; the first that
// does not fit turns the page to landscape (the footer's moment and page
// number move 328 pixels right), and a column that still does not fit is
// left out.
class ListingReport : public DefaultReport
{
public:
    static constexpr double LandscapeShift = 328.0;

    ListingReport();

    Band* ColumnHeaderBand1;
    Band* DetailBand1;
    DataSetPipeline Pipeline;

    // Builds the columns; without a dataset nothing is built. Returns the
    // fields listed, in order.
    QStringList CriaRelatorio(
        data::TDataSet* dataSet, const QList<GridListingColumn>& columns, ListingGridKind kind);

    static bool AlignsRight(data::TFieldType type, ListingGridKind kind);
};

} // namespace report
