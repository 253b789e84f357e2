#pragma once

#include <QChar>
#include <QString>

namespace rtl {

// Number and date formats. Each application object owns one; the
// conversion routines use the active one unless given another.
struct TFormatSettings
{
    QChar DecimalSeparator = u',';
    QChar ThousandSeparator = u'.';
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QString ShortTimeFormat = QStringLiteral("hh:nn");
};

// The settings in force; an application makes its own active while its
// code runs (see ScopedFormatSettings).
const TFormatSettings& ActiveFormatSettings();

// The settings must outlive the scope; scopes nest.
class ScopedFormatSettings
{
public:
    explicit ScopedFormatSettings(const TFormatSettings& settings);
    ~ScopedFormatSettings();
    ScopedFormatSettings(const ScopedFormatSettings&) = delete;
    ScopedFormatSettings& operator=(const ScopedFormatSettings&) = delete;

private:
    const TFormatSettings* previous_;
};

} // namespace rtl
