#pragma once

#include "report/TextItem.h"

namespace report {

enum class SysDataKind {
    Date, // the print date, short date format
    Time, // the print time, long time format
    DateTime, // both, separated by a blank
    PageNumber,
    PageCount,
    PageNumberOfCount, // "1/3"
    ReportTitle,
};

// System data: the print moment, page numbers and the title. Text is printed
// in front of the value ("Página: "); DisplayFormat, when set, formats the
// print moment (FormatDateTime).
class SysData : public TextItem
{
public:
    using TextItem::TextItem;

    SysDataKind Kind = SysDataKind::Date;
    QString Text;
    QString DisplayFormat;

    QString PrintText(const PrintContext& context) const override;
    bool DependsOnPage() const override;
    bool NeedsPageCount() const;
};

} // namespace report
