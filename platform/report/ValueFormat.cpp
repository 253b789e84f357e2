#include "report/ValueFormat.h"

#include "rtl/SysUtils.h"

namespace report::detail {

QString FormatValue(const rtl::Variant& value, const QString& displayFormat)
{
    if (value.IsNull() || value.IsEmpty())
        return {};
    if (!displayFormat.isEmpty()) {
        if (value.Type() == rtl::VarType::Date)
            return rtl::FormatDateTime(displayFormat, value.AsDateTime());
        if (value.IsNumeric())
            return rtl::FormatFloat(displayFormat, value.AsDouble());
    }
    return rtl::VarToStr(value);
}

} // namespace report::detail
