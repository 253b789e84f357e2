/*
 * Fills the default frame with a column header and a detail band, then adds one column per grid
 * column to both. CriaRelatorio connects the dataset first, describes each column to a
 * ColumnListing and collects the fields that were really added. The caller can compare that list
 * with its columns to see what was left out.
 */
#include "report/ListingReport.h"

#include "report/DBText.h"
#include "report/Label.h"
#include "report/Shape.h"
#include "report/SysData.h"

#include "data/DataSet.h"
#include "data/Field.h"

namespace report {

ListingReport::ListingReport()
{
    ColumnHeaderBand1 = Relatorio.AddBand(BandType::ColumnHeader, QStringLiteral("ColumnHeaderBand1"));
    ColumnHeaderBand1->Height = 20;
    ColumnHeaderBand1->Color = QColor(0xC0, 0xC0, 0xC0);
    DetailBand1 = Relatorio.AddBand(BandType::Detail, QStringLiteral("DetailBand1"));
    DetailBand1->Height = 17;
    DetailBand1->Color = Qt::white;
    // The frame's two lines are hidden rather than removed, so the inherited pointers stay usable.
    QRShape2->Visible = false;
    ShapeRodape->Visible = false;
    QRLabel5->Left = 393;
    QRSysData1->Left = 451;
}

bool ListingReport::AlignsRight(data::TFieldType type, ListingGridKind kind)
{
    switch (type) {
    case data::ftSmallint:
    case data::ftInteger:
    case data::ftWord:
    case data::ftFloat:
    case data::ftCurrency:
    case data::ftBCD:
    case data::ftLargeint:
        return true;
    case data::ftString:
    case data::ftDateTime:
        // The grid pack's views count these among the numeric kinds.
        return kind != ListingGridKind::DataGrid;
    default:
        return false;
    }
}

// Without a dataset it returns an empty list and leaves the report's pipeline as it was.
QStringList ListingReport::CriaRelatorio(
    data::TDataSet* dataSet, const QList<GridListingColumn>& columns, ListingGridKind kind)
{
    QStringList listed;
    if (!dataSet)
        return listed;
    Pipeline.SetDataSet(dataSet);
    Relatorio.DataPipeline = &Pipeline;

    ColumnListing listing(Relatorio, *ColumnHeaderBand1, *DetailBand1);
    listing.FirstLeft = 1;
    listing.Gap = 10;
    // Moves the footer's right-hand items by the same amount, keeping their spacing: the page
    // number goes from 668 to 996. The shift is added to Left, so each call moves them further.
    listing.OnLandscape = [this](Report&) {
        for (Item* item : QList<Item*>{QRLabel5, QRSysData1, QRLabel6, QRSysData2})
            item->Left += LandscapeShift;
    };
    for (const GridListingColumn& column : columns) {
        if (kind == ListingGridKind::BandedView && !column.Visible)
            continue;
        // A name the dataset does not know gives null; the column is still offered, aligned left.
        const data::TField* field = dataSet->FindField(column.FieldName);
        ListingColumn c;
        c.Caption = column.Title;
        c.Width = column.Width;
        c.FieldName = column.FieldName;
        c.Alignment = field && AlignsRight(field->DataType(), kind) ? TextAlign::Right : TextAlign::Left;
        const ListingColumnItems items = listing.AddColumn(c);
        if (items.Added()) {
            items.Title->Transparent = true;
            listed << column.FieldName;
        }
    }
    return listed;
}

} // namespace report
