#pragma once

#include "rtl/DateTime.h"

#include <QString>
#include <QtGlobal>

class QDate;
class QDateTime;

namespace office {

enum class CellType { Empty, Number, Integer, Text, DateTime, Boolean };

// One typed cell value with its optional style. A date-time is kept as the
// spreadsheet's serial day number (1900 system), so both writers store it as
// a number with a date format, the way spreadsheet programs do.
class Cell
{
public:
    // The longest text a spreadsheet cell holds.
    static constexpr int MaxTextLength = 32767;

    Cell() = default;

    // EOfficeError for NaN or infinity: no spreadsheet stores them.
    static Cell Number(double value);
    static Cell Integer(qint64 value);
    // An empty text is an empty cell; EOfficeError past MaxTextLength.
    static Cell Text(const QString& value);
    static Cell Boolean(bool value);
    // A null or invalid date is an empty cell; dates before 1900-01-01 or
    // after 9999-12-31 raise EOfficeError. Time-only values (day 0, as a
    // time field holds them) are kept as times of day.
    static Cell Date(const QDate& value);
    static Cell DateTime(const QDateTime& value);
    static Cell DateTime(rtl::TDateTime value);

    CellType Type() const { return type_; }
    bool IsEmpty() const { return type_ == CellType::Empty; }
    // Number, Integer (as double) or the serial of a DateTime.
    double NumberValue() const { return type_ == CellType::Integer ? double(integer_) : number_; }
    qint64 IntegerValue() const { return integer_; }
    const QString& TextValue() const { return text_; }
    bool BooleanValue() const { return number_ != 0.0; }

    // Excel-style number format ("#,##0.00", "dd/mm/yyyy"); empty for the default.
    const QString& NumberFormat() const { return numberFormat_; }
    void SetNumberFormat(const QString& format) { numberFormat_ = format; }
    bool Bold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }

    // An empty cell with no style: nothing to write.
    bool IsBlank() const { return type_ == CellType::Empty && numberFormat_.isEmpty() && !bold_; }

    // The format a writer uses when neither the cell nor its column gives one:
    // dates as "dd/mm/yyyy", with the time when they have one; general otherwise.
    QString DefaultNumberFormat() const;

    // The serial day number of a day count since 1899-12-30 (rtl::TDateTime);
    // EOfficeError when the spreadsheet cannot show that date.
    static double SerialFromDays(double days);

private:
    QString text_;
    QString numberFormat_;
    double number_ = 0.0;
    qint64 integer_ = 0;
    CellType type_ = CellType::Empty;
    bool bold_ = false;
};

} // namespace office
