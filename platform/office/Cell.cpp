/*
 * Creates typed cell values and rejects those a spreadsheet cannot hold. The date factories turn
 * their input into days since 1899-12-30 and meet in the rtl::TDateTime overload, where
 * SerialFromDays checks the range and shifts early dates. DefaultNumberFormat later reads that
 * serial to choose how it is shown.
 */
#include "office/Cell.h"

#include "office/OfficeExceptions.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace office {

namespace {

// 9999-12-31, the last day a spreadsheet shows.
constexpr double LastSerial = 2958465.0;
// 1900-03-01: from here on the serial equals the day count since 1899-12-30;
// before it the spreadsheet counts a 29 February 1900 that never was.
constexpr double FirstAlignedDay = 61.0;

// Used for the error message only; non-finite values are handled first because they cannot be
// converted to a day number.
QString DaysText(double days)
{
    if (!std::isfinite(days))
        return QString::number(days);
    const double whole = std::floor(days);
    const QDate date = QDate(1899, 12, 30).addDays(qint64(whole));
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString::number(days, 'f', 0);
}

} // namespace

Cell Cell::Number(double value)
{
    if (!std::isfinite(value))
        throw EOfficeError(
            QStringLiteral("O valor \"%1\" não é um número finito e não pode ser gravado na planilha.")
                .arg(value));
    Cell cell;
    cell.type_ = CellType::Number;
    cell.number_ = value;
    return cell;
}

// Kept as qint64 so large values stay exact in IntegerValue; NumberValue converts to double.
Cell Cell::Integer(qint64 value)
{
    Cell cell;
    cell.type_ = CellType::Integer;
    cell.integer_ = value;
    return cell;
}

Cell Cell::Text(const QString& value)
{
    // The length is counted in UTF-16 units, so a character outside the basic plane counts as two.
    if (value.size() > MaxTextLength)
        throw EOfficeError(
            QStringLiteral("O texto tem %1 caracteres; uma célula da planilha aceita no máximo %2.")
                .arg(value.size())
                .arg(MaxTextLength));
    Cell cell;
    if (value.isEmpty())
        return cell;
    cell.type_ = CellType::Text;
    cell.text_ = value;
    return cell;
}

Cell Cell::Boolean(bool value)
{
    Cell cell;
    cell.type_ = CellType::Boolean;
    cell.number_ = value ? 1.0 : 0.0;
    return cell;
}

Cell Cell::Date(const QDate& value)
{
    if (!value.isValid())
        return {};
    return DateTime(rtl::TDateTime(double(QDate(1899, 12, 30).daysTo(value))));
}

Cell Cell::DateTime(const QDateTime& value)
{
    if (!value.isValid())
        return {};
    // The time becomes a fraction of the day: 12:00 is 43200000 ms, which adds 0.5.
    const double days
        = double(QDate(1899, 12, 30).daysTo(value.date())) + value.time().msecsSinceStartOfDay() / 86400000.0;
    return DateTime(rtl::TDateTime(days));
}

Cell Cell::DateTime(rtl::TDateTime value)
{
    Cell cell;
    cell.type_ = CellType::DateTime;
    cell.number_ = SerialFromDays(value.Value);
    return cell;
}

// Day 2 (1900-01-01) becomes serial 1 and day 60 (1900-02-28) becomes 59, while day 61
// (1900-03-01) stays 61, leaving serial 60 unused. Day 1 and negative days are refused.
double Cell::SerialFromDays(double days)
{
    if (std::isfinite(days)) {
        if (days >= 0.0 && days < 1.0)
            return days;
        if (days >= 2.0 && days < FirstAlignedDay)
            return days - 1.0;
        // The extra day lets times on the last date through.
        if (days >= FirstAlignedDay && days < LastSerial + 1.0)
            return days;
    }
    throw EOfficeError(
        QStringLiteral("A data %1 está fora do intervalo que uma planilha aceita (01/01/1900 a 31/12/9999).")
            .arg(DaysText(days)));
}

QString Cell::DefaultNumberFormat() const
{
    if (type_ != CellType::DateTime)
        return {};
    // Serials below 1 are pure times. A whole serial shows as a date only, so a date at exactly
    // midnight loses its time part here.
    if (number_ < 1.0)
        return QStringLiteral("hh:mm:ss");
    if (number_ == std::floor(number_))
        return QStringLiteral("dd/mm/yyyy");
    return QStringLiteral("dd/mm/yyyy hh:mm:ss");
}

} // namespace office
