/*
 * Places each column as a title and a data text of equal left and width, then checks the result
 * against the detail band and undoes it if it does not fit.
 */
#include "report/ColumnListing.h"

#include "report/Band.h"
#include "report/DBText.h"
#include "report/Label.h"
#include "report/Report.h"

namespace report {

ColumnListing::ColumnListing(Report& report, Band& header, Band& detail)
    : report_(report)
    , header_(header)
    , detail_(detail)
{
    TitleFont.Bold = true;
}

ListingColumnItems ColumnListing::AddColumn(const ListingColumn& column)
{
    // With the default gap of 10, a header whose rightmost item ends at 51 puts the next column at
    // 61.
    const double left = header_.Items().isEmpty() ? FirstLeft : header_.RightEdge() + Gap;

    auto* title = header_.Add<Label>();
    title->Caption = column.Caption;
    title->Left = left;
    title->Width = column.Width;
    title->Height = header_.Height;
    title->Font = TitleFont;
    title->Alignment = column.Alignment;

    auto* field = detail_.Add<DBText>();
    field->DataField = column.FieldName;
    field->Left = left;
    field->Width = column.Width;
    field->Height = detail_.Height;
    field->Font = FieldFont;
    field->Alignment = column.Alignment;

    if (field->Right() > detail_.Width() && TurnToLandscape
        && report_.Orientation == PageOrientation::Portrait) {
        report_.Orientation = PageOrientation::Landscape;
        if (OnLandscape)
            OnLandscape(report_);
    }
    // Width is read again because it follows the page's printable width, which the turn can
    // change. The page stays landscape even if the column is dropped.
    if (field->Right() > detail_.Width()) {
        header_.RemoveItem(title);
        detail_.RemoveItem(field);
        return {};
    }
    return {title, field};
}

} // namespace report
