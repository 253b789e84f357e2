#pragma once

#include <QByteArray>
#include <QString>

namespace rtl {

// Windows code page 1252, the host's single-byte text. The five bytes the
// code page leaves undefined pass through as the C1 controls of the same value.
QString Cp1252ToUnicode(const QByteArray& bytes);
// Characters outside the code page become '?'.
QByteArray UnicodeToCp1252(const QString& text);

} // namespace rtl
