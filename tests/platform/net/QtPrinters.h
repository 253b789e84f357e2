#pragma once

#include <QByteArray>
#include <QString>

#include <ostream>

// Failure messages show Qt strings as text rather than as arrays of code units.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QByteArray& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
