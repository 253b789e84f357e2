/*
 * Builds the single string a system item prints: Kind selects a value from the print context, and
 * Text is put in front of it. The three date and time kinds go through FormatValue, the others
 * take the number or title directly. The two predicates look at Kind alone and tell whether the
 * text differs between pages and whether the total must be known first.
 */
#include "report/SysData.h"

#include "report/ValueFormat.h"

#include "rtl/FormatSettings.h"

namespace report {

QString SysData::PrintText(const PrintContext& context) const
{
    const rtl::TFormatSettings& settings = rtl::ActiveFormatSettings();
    const rtl::Variant printed(context.PrintDateTime);
    QString value;
    switch (Kind) {
    case SysDataKind::Date:
        value = detail::FormatValue(
            printed, DisplayFormat.isEmpty() ? settings.ShortDateFormat : DisplayFormat);
        break;
    case SysDataKind::Time:
        value
            = detail::FormatValue(printed, DisplayFormat.isEmpty() ? settings.LongTimeFormat : DisplayFormat);
        break;
    case SysDataKind::DateTime:
        // DisplayFormat replaces the joined pattern as a whole, so it has to name both the date
        // and the time parts if both are wanted.
        value = detail::FormatValue(printed,
            DisplayFormat.isEmpty() ? settings.ShortDateFormat + u' ' + settings.LongTimeFormat
                                    : DisplayFormat);
        break;
    case SysDataKind::PageNumber:
        value = QString::number(context.PageNumber);
        break;
    case SysDataKind::PageCount:
        value = QString::number(context.PageCount);
        break;
    case SysDataKind::PageNumberOfCount:
        value = QString::number(context.PageNumber) + u'/' + QString::number(context.PageCount);
        break;
    case SysDataKind::ReportTitle:
        value = context.Title;
        break;
    }
    // Text is printed even when the value is empty, as with a report that has no title.
    return Text + value;
}

bool SysData::DependsOnPage() const
{
    // PageCount is not listed because the total is the same on each page.
    return Kind == SysDataKind::PageNumber || Kind == SysDataKind::PageNumberOfCount;
}

bool SysData::NeedsPageCount() const
{
    return Kind == SysDataKind::PageCount || Kind == SysDataKind::PageNumberOfCount;
}

} // namespace report
