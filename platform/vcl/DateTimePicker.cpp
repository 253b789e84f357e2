/*
 * Wraps Qt's date-time editor so that callers work with TDateTime, a count of days whose fraction
 * is the time of day. Reads and writes pass through FromQDateTime and ToQDateTime, and Delphi
 * format strings are rewritten by ToQtFormat for the editor. SetDateTime raises codeChange_ around
 * its write, so OnChange does not run for values set that way.
 */
#include "vcl/DateTimePicker.h"

#include "vcl/Application.h"

#include "rtl/FormatSettings.h"

#include <QLineEdit>

#include <cmath>

namespace vcl {

namespace {

// Day 0 of a TDateTime; whole days are counted from here.
const QDate kEpoch(1899, 12, 30);

} // namespace

TDateTimePicker::TDateTimePicker(rtl::TComponent* owner)
    : QDateTimeEdit(nullptr)
    , TWinControl(owner)
{
    InitControl();
    WatchWidget(lineEdit());
    setCalendarPopup(true);
    ApplyFormat();
    {
        codeChange_ = true;
        setDateTime(ToQDateTime(rtl::Date()));
        codeChange_ = false;
    }
    QObject::connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (!codeChange_)
            Dispatch([this] { Change(); });
    });
}

// The value 2.25 gives 1 January 1900, 06:00: two days after the epoch plus 0.25 * 86400000 =
// 21600000 ms. A fraction just below 1 can round up to 86400000 ms, which QTime would wrap to
// midnight of the same day, so it is capped at 23:59:59.999.
QDateTime TDateTimePicker::ToQDateTime(rtl::TDateTime value)
{
    const double days = std::floor(value.Value);
    const qint64 msecs = std::llround((value.Value - days) * 86400000.0);
    return QDateTime(kEpoch.addDays(qint64(days)), QTime(0, 0).addMSecs(int(qMin<qint64>(msecs, 86399999))));
}

rtl::TDateTime TDateTimePicker::FromQDateTime(const QDateTime& value)
{
    const double days = double(kEpoch.daysTo(value.date()));
    return days + double(value.time().msecsSinceStartOfDay()) / 86400000.0;
}

// Walks the format in runs of one letter, ignoring case. Qt writes months as M and minutes as m
// where Delphi has m and n, so "dd/mm/yyyy hh:nn" becomes "dd/MM/yyyy HH:mm". Other characters are
// copied as they stand.
QString TDateTimePicker::ToQtFormat(const QString& delphiFormat)
{
    QString qt;
    const QString f = delphiFormat;
    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f.at(i).toLower();
        qsizetype run = 1;
        while (i + run < f.size() && f.at(i + run).toLower() == c)
            ++run;
        if (c == u'"' || c == u'\'') {
            // A literal ends at the same kind of quote that opened it; without a closing one, the
            // rest of the format is literal.
            const qsizetype end = f.indexOf(f.at(i), i + 1);
            const QString literal = f.mid(i + 1, end < 0 ? -1 : end - i - 1);
            qt += u'\'' + literal + u'\'';
            i = end < 0 ? f.size() : end + 1;
            continue;
        }
        switch (c.unicode()) {
        case 'd':
            qt += QString(run >= 4 ? 4 : run, u'd');
            break;
        case 'm':
            qt += QString(run >= 4 ? 4 : run, u'M');
            break;
        case 'y':
            qt += run <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
            break;
        case 'h':
            qt += run >= 2 ? QStringLiteral("HH") : QStringLiteral("H");
            break;
        case 'n':
            qt += run >= 2 ? QStringLiteral("mm") : QStringLiteral("m");
            break;
        case 's':
            qt += run >= 2 ? QStringLiteral("ss") : QStringLiteral("s");
            break;
        case 'z':
            qt += QStringLiteral("zzz");
            break;
        default:
            qt += f.mid(i, run);
            break;
        }
        i += run;
    }
    return qt;
}

void TDateTimePicker::ApplyFormat()
{
    const TApplication* app = TApplication::Of(this);
    const rtl::TFormatSettings& settings = app ? app->FormatSettings() : rtl::ActiveFormatSettings();
    QString format = kind_ == dtkDate ? settings.ShortDateFormat : settings.LongTimeFormat;
    // Delphi's / and : are placeholders for the configured separators, so they are filled in
    // before the conversion.
    format.replace(u'/', settings.DateSeparator).replace(u':', settings.TimeSeparator);
    setDisplayFormat(ToQtFormat(format));
}

rtl::TDateTime TDateTimePicker::DateTime() const
{
    return FromQDateTime(dateTime());
}

void TDateTimePicker::SetDateTime(rtl::TDateTime value)
{
    codeChange_ = true;
    setDateTime(ToQDateTime(value));
    codeChange_ = false;
}

rtl::TDateTime TDateTimePicker::Date() const
{
    return std::floor(DateTime().Value);
}

// Replaces the day and keeps the time: 2.25 with a date of 10.9 becomes 10.25. SetTime does the
// reverse.
void TDateTimePicker::SetDate(rtl::TDateTime value)
{
    SetDateTime(std::floor(value.Value) + (Time().Value));
}

rtl::TDateTime TDateTimePicker::Time() const
{
    const double value = DateTime().Value;
    return value - std::floor(value);
}

void TDateTimePicker::SetTime(rtl::TDateTime value)
{
    SetDateTime(Date().Value + (value.Value - std::floor(value.Value)));
}

void TDateTimePicker::SetKind(TDateTimeKind kind)
{
    kind_ = kind;
    setCalendarPopup(kind == dtkDate);
    // A time alone stands on day 0, so no time (0, as the print reads it)
    // is the editor's minimum and shows blank instead of 00:00:00.
    if (kind == dtkTime) {
        // Only the fraction is kept, so 2.25 becomes 0.25, which is day 0 at 06:00. The minimum
        // moves before the value is set, because Qt holds values within the range and a later
        // minimum date would override day 0.
        const rtl::TDateTime time = Time();
        setMinimumDateTime(ToQDateTime(0.0));
        // A space rather than an empty string, since Qt takes an empty special text as none.
        setSpecialValueText(QStringLiteral(" "));
        SetDateTime(time);
    } else {
        setSpecialValueText(QString());
    }
    ApplyFormat();
}

void TDateTimePicker::SetMinDate(rtl::TDateTime value)
{
    setMinimumDateTime(ToQDateTime(value));
}

void TDateTimePicker::SetMaxDate(rtl::TDateTime value)
{
    setMaximumDateTime(ToQDateTime(value));
}

void TDateTimePicker::Change()
{
    if (OnChange)
        OnChange(this);
}

} // namespace vcl
