#pragma once

#include <QChar>
#include <QString>

namespace rtl {

// Number and date formats, the Brazilian ones by default. Each application
// object owns one; the conversion routines use the active one unless given another.
struct TFormatSettings
{
    QChar DecimalSeparator = u',';
    QChar ThousandSeparator = u'.';
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QString ShortTimeFormat = QStringLiteral("hh:nn");
    QString LongDateFormat = QStringLiteral("dddd, d' de 'mmmm' de 'yyyy");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    // Sunday first, as DayOfWeek counts; January first.
    QString ShortDayNames[7] = {QStringLiteral("dom"), QStringLiteral("seg"), QStringLiteral("ter"),
        QStringLiteral("qua"), QStringLiteral("qui"), QStringLiteral("sex"), QStringLiteral("sáb")};
    QString LongDayNames[7] = {QStringLiteral("domingo"), QStringLiteral("segunda-feira"),
        QStringLiteral("terça-feira"), QStringLiteral("quarta-feira"), QStringLiteral("quinta-feira"),
        QStringLiteral("sexta-feira"), QStringLiteral("sábado")};
    QString ShortMonthNames[12]
        = {QStringLiteral("jan"), QStringLiteral("fev"), QStringLiteral("mar"), QStringLiteral("abr"),
            QStringLiteral("mai"), QStringLiteral("jun"), QStringLiteral("jul"), QStringLiteral("ago"),
            QStringLiteral("set"), QStringLiteral("out"), QStringLiteral("nov"), QStringLiteral("dez")};
    QString LongMonthNames[12] = {QStringLiteral("janeiro"), QStringLiteral("fevereiro"),
        QStringLiteral("março"), QStringLiteral("abril"), QStringLiteral("maio"), QStringLiteral("junho"),
        QStringLiteral("julho"), QStringLiteral("agosto"), QStringLiteral("setembro"),
        QStringLiteral("outubro"), QStringLiteral("novembro"), QStringLiteral("dezembro")};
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
