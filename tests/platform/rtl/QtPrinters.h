/*
 * Lets GoogleTest print QString values as quoted text and QByteArray values as quoted hex with
 * spaces between bytes.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include <ostream>

// Failure messages show text, not bytes.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << '"' << bytes.toHex(' ').toStdString() << '"';
}
