/*
 * Makes GoogleTest print QString and Variant values as readable text.
 */
#pragma once

#include "rtl/Variant.h"

#include <QString>

#include <ostream>

// Failure messages show text, not bytes.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace rtl {
// Lives in rtl so that argument-dependent lookup finds it. Null and Unassigned get different
// words.
inline void PrintTo(const Variant& value, std::ostream* os)
{
    if (value.IsNull())
        *os << "Null";
    else if (value.IsEmpty())
        *os << "Unassigned";
    else
        *os << '<' << VarToStr(value).toStdString() << '>';
}
} // namespace rtl
