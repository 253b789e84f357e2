#pragma once

#include "rtl/Variant.h"

#include <QByteArray>
#include <QString>

#include <ostream>

// Failure messages show Qt strings and variants as text rather than as arrays
// of code units; bytes show as text when they are printable, in hex otherwise.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    bool printable = true;
    for (const char c : bytes)
        printable = printable && (c == '\n' || c == '\r' || c == '\t' || (c >= ' ' && c < 0x7f));
    if (printable)
        *os << '"' << bytes.toStdString() << '"';
    else
        *os << "hex " << bytes.toHex(' ').toStdString();
}

namespace rtl {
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
