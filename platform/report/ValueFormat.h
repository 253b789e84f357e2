#pragma once

#include "rtl/Variant.h"

#include <QString>

namespace report::detail {

// A value as a report item shows it: Null as nothing; with a format, numbers
// through FormatFloat and dates through FormatDateTime; otherwise VarToStr.
QString FormatValue(const rtl::Variant& value, const QString& displayFormat);

} // namespace report::detail
