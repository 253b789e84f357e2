#pragma once

#include "report/TextFont.h"

#include <QString>

#include <functional>

namespace report {

class Band;
class DBText;
class Label;
class Report;

struct ListingColumn
{
    QString Caption;
    double Width = 0.0; // in the report's unit
    TextAlign Alignment = TextAlign::Left;
    QString FieldName;
};

struct ListingColumnItems
{
    Label* Title = nullptr;
    DBText* Field = nullptr;

    bool Added() const { return Title && Field; }
};

// Builds a listing at run time, one column after another: the column's
// title goes on the header band Gap right of the rightmost item already
// there (at FirstLeft on an empty band), and a data text of the same left
// and width on the detail band. A column whose data text ends beyond the
// band turns a portrait page to landscape first (when TurnToLandscape;
// OnLandscape runs once it has turned); if it still ends beyond the band,
// both items are removed and later, narrower columns may still fit.
class ColumnListing
{
public:
    ColumnListing(Report& report, Band& header, Band& detail);

    double FirstLeft = 1.0;
    double Gap = 10.0;
    bool TurnToLandscape = true;
    TextFont TitleFont;
    TextFont FieldFont;
    std::function<void(Report& report)> OnLandscape;

    ListingColumnItems AddColumn(const ListingColumn& column);

private:
    Report& report_;
    Band& header_;
    Band& detail_;
};

} // namespace report
