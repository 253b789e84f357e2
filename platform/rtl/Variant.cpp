/*
 * Implements a value that carries its kind at run time and converts to another kind on request.
 * The constructors and factories fix the kind, Type() reads it back, and the As conversions switch
 * on it; a kind they don't handle, or text that doesn't parse, leaves the switch and ends in
 * CannotConvert. AsInteger builds on AsInt64, while AsCurrency and AsDateTime send several kinds
 * through AsDouble, so a change there reaches them too. Text is read and written with the active
 * format settings, so the same value can give different text under other settings.
 */
#include "rtl/Variant.h"

#include "rtl/DecimalNumber.h"
#include "rtl/Exceptions.h"
#include "rtl/Math.h"
#include "rtl/SysUtils.h"

#include <cmath>
#include <limits>

namespace rtl {

namespace {

// These names appear only in the texts of conversion errors; no conversion depends on them.
const char* TypeName(VarType type)
{
    switch (type) {
    case VarType::Unassigned:
        return "Empty";
    case VarType::Null:
        return "Null";
    case VarType::Integer:
        return "Int64";
    case VarType::Double:
        return "Double";
    case VarType::Currency:
        return "Currency";
    case VarType::String:
        return "String";
    case VarType::Boolean:
        return "Boolean";
    case VarType::Date:
        return "Date";
    case VarType::Blob:
        return "Array Byte";
    }
    return "Unknown";
}

// Being noreturn, it lets the conversions end after their switch without returning a value.
[[noreturn]] void CannotConvert(VarType from, VarType to)
{
    throw EVariantError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                            .arg(QLatin1String(TypeName(from)), QLatin1String(TypeName(to))));
}

// Half to even at the unit, as Delphi turns a currency into an integer.
qint64 RoundCurrency(Currency value)
{
    // Division truncates toward zero and the remainder keeps the sign, so step moves away from
    // zero. 25000 (2.5) has an even whole and stays 2, 35000 (3.5) becomes 4, and -15000 (-1.5)
    // becomes -2.
    qint64 whole = value.Scaled / 10000;
    const qint64 rest = value.Scaled % 10000;
    const qint64 step = value.Scaled < 0 ? -1 : 1;
    const qint64 half = std::abs(rest);
    if (half > 5000 || (half == 5000 && whole % 2 != 0))
        whole += step;
    return whole;
}

QString CurrencyText(Currency value)
{
    // Negating in unsigned arithmetic also covers the lowest qint64, which has no positive
    // counterpart.
    const quint64 magnitude = value.Scaled < 0 ? quint64(0) - quint64(value.Scaled) : quint64(value.Scaled);
    QString text = QString::number(magnitude / 10000);
    // The padding keeps the zeros after the separator: a Scaled of 5 must read 0.0005, not 0.5.
    // Trailing zeros then go, so -12500 gives "-1.25" and 20000 gives "2" with no separator, the
    // point standing for the active one.
    QString fraction = QStringLiteral("%1").arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += ActiveFormatSettings().DecimalSeparator + fraction;
    return value.Scaled < 0 ? u'-' + text : text;
}

} // namespace

Currency Currency::FromDouble(double value)
{
    // Beyond this limit, about 9.2e14, value * 10000 no longer fits 64 bits. NaN needs the
    // separate finite test, because any comparison with it is false.
    constexpr double limit = double(std::numeric_limits<qint64>::max()) / 10000.0;
    if (!std::isfinite(value) || std::abs(value) >= limit)
        throw EConvertError(QStringLiteral("Floating point value out of the range of Currency"));
    // Rounds on the decimal digits instead of multiplying the binary value by 10000, which could
    // add an error of its own.
    DecimalNumber number = DecimalNumber::FromDouble(value);
    number.RoundToDecimals(4, RoundMode::HalfEven);
    // Joining the digits multiplies by 10000 only while the fraction part is four digits long: "1"
    // and "5000" read as 15000. The sign is put back afterwards.
    const QByteArray digits = number.IntegerDigits() + number.FractionDigits(4);
    const qint64 scaled = digits.toLongLong();
    return Currency{number.Negative ? -scaled : scaled};
}

// Widened at once, so int and qint64 share the one Integer kind.
Variant::Variant(int value)
    : value_(qint64(value))
{ }

Variant::Variant(qint64 value)
    : value_(value)
{ }

Variant::Variant(double value)
    : value_(value)
{ }

Variant::Variant(Currency value)
    : value_(value)
{ }

Variant::Variant(bool value)
    : value_(value)
{ }

Variant::Variant(const QString& value)
    : value_(value)
{ }

// Without this overload a string literal would pick the bool constructor, since pointer to bool is
// a built-in conversion and QString a user-defined one. The bytes are read as UTF-8; a null
// pointer gives an empty string.
Variant::Variant(const char* value)
    : value_(QString::fromUtf8(value))
{ }

Variant::Variant(TDateTime value)
    : value_(value)
{ }

// The tag holds no data; its place in value_ alone tells Null from Unassigned.
Variant Variant::Null()
{
    Variant v;
    v.value_ = NullTag{};
    return v;
}

Variant Variant::FromBlob(const QByteArray& bytes)
{
    Variant v;
    v.value_ = BlobTag{bytes};
    return v;
}

VarType Variant::Type() const
{
    // Must list the kinds in the order of the alternatives of value_, as the index picks the
    // entry. A new alternative needs its entry at the same position.
    static constexpr VarType types[] = {VarType::Unassigned, VarType::Null, VarType::Integer, VarType::Double,
        VarType::Currency, VarType::String, VarType::Boolean, VarType::Date, VarType::Blob};
    return types[value_.index()];
}

bool Variant::IsNumeric() const
{
    // Delphi counts Boolean among the ordinal, hence numeric, types.
    switch (Type()) {
    case VarType::Integer:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Boolean:
        return true;
    // Dates and strings end up here, even though AsDouble converts a date and any text that reads
    // as a number.
    default:
        return false;
    }
}

qint64 Variant::AsInt64() const
{
    switch (Type()) {
    case VarType::Unassigned:
        return 0;
    case VarType::Integer:
        return std::get<qint64>(value_);
    case VarType::Double:
        return Round(std::get<double>(value_));
    case VarType::Currency:
        return RoundCurrency(std::get<Currency>(value_));
    case VarType::Boolean:
        // True is -1, as in Delphi's variants, not the 1 of C++. AsDouble follows the same rule.
        return std::get<bool>(value_) ? -1 : 0;
    case VarType::Date:
        return Round(std::get<TDateTime>(value_).Value);
    case VarType::String: {
        const QString& text = std::get<QString>(value_);
        qint64 integer = 0;
        // Integer parsing comes first because a double would lose digits: 9007199254740993 would
        // turn into 9007199254740992. It also takes hexadecimal text such as "$FF". Only text that
        // fails here is read as a float and rounded.
        if (TryStrToInt64(text, integer))
            return integer;
        double number = 0.0;
        if (TryStrToFloat(text, number))
            return Round(number);
        break;
    }
    default:
        break;
    }
    CannotConvert(Type(), VarType::Integer);
}

int Variant::AsInteger() const
{
    const qint64 value = AsInt64();
    // Raises instead of wrapping: 2147483648 would otherwise become -2147483648.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw EVariantError(
            QStringLiteral("Overflow while converting variant of type (%1) into type (Integer)")
                .arg(QLatin1String(TypeName(Type()))));
    return int(value);
}

double Variant::AsDouble() const
{
    switch (Type()) {
    case VarType::Unassigned:
        return 0.0;
    case VarType::Integer:
        // Exact up to 2^53; larger integers may be rounded to the nearest double.
        return double(std::get<qint64>(value_));
    case VarType::Double:
        return std::get<double>(value_);
    case VarType::Currency:
        return std::get<Currency>(value_).ToDouble();
    case VarType::Boolean:
        return std::get<bool>(value_) ? -1.0 : 0.0;
    case VarType::Date:
        return std::get<TDateTime>(value_).Value;
    case VarType::String: {
        double number = 0.0;
        if (TryStrToFloat(std::get<QString>(value_), number))
            return number;
        break;
    }
    default:
        break;
    }
    CannotConvert(Type(), VarType::Double);
}

Currency Variant::AsCurrency() const
{
    switch (Type()) {
    case VarType::Currency:
        return std::get<Currency>(value_);
    case VarType::Integer:
        return Currency{std::get<qint64>(value_) * 10000};
    case VarType::Unassigned:
    case VarType::Double:
    case VarType::Boolean:
    case VarType::Date:
        // AsDouble supplies 0 for Unassigned and -1 for True. FromDouble then rounds to four
        // decimals, and a value out of range raises EConvertError, not the EVariantError of a
        // failed conversion.
        return Currency::FromDouble(AsDouble());
    case VarType::String: {
        double number = 0.0;
        if (TryStrToFloat(std::get<QString>(value_), number))
            return Currency::FromDouble(number);
        break;
    }
    default:
        break;
    }
    CannotConvert(Type(), VarType::Currency);
}

bool Variant::AsBoolean() const
{
    switch (Type()) {
    case VarType::Unassigned:
        return false;
    case VarType::Boolean:
        return std::get<bool>(value_);
    case VarType::Integer:
        return std::get<qint64>(value_) != 0;
    case VarType::Double:
        return std::get<double>(value_) != 0.0;
    case VarType::Currency:
        return std::get<Currency>(value_).Scaled != 0;
    case VarType::Date:
        return std::get<TDateTime>(value_).Value != 0.0;
    case VarType::String: {
        bool value = false;
        // Numbers count as well as words: "0" is false, "2" is true, and other text raises.
        if (TryStrToBool(std::get<QString>(value_), value))
            return value;
        break;
    }
    default:
        break;
    }
    CannotConvert(Type(), VarType::Boolean);
}

QString Variant::AsString() const
{
    switch (Type()) {
    case VarType::Unassigned:
        return {};
    case VarType::String:
        return std::get<QString>(value_);
    case VarType::Integer:
        return IntToStr(std::get<qint64>(value_));
    case VarType::Double:
        return FloatToStr(std::get<double>(value_));
    case VarType::Currency:
        return CurrencyText(std::get<Currency>(value_));
    case VarType::Boolean:
        // Asks for the words, so True gives "True" and not "-1"; AsBoolean reads either back as
        // true.
        return BoolToStr(std::get<bool>(value_), true);
    case VarType::Date:
        return DateTimeToStr(std::get<TDateTime>(value_));
    default:
        break;
    }
    CannotConvert(Type(), VarType::String);
}

TDateTime Variant::AsDateTime() const
{
    switch (Type()) {
    case VarType::Date:
        return std::get<TDateTime>(value_);
    case VarType::Unassigned:
    case VarType::Integer:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Boolean:
        // The number becomes the date value directly, the reverse of what AsDouble does with a
        // date.
        return AsDouble();
    case VarType::String: {
        TDateTime value;
        if (TryStrToDateTime(std::get<QString>(value_), value))
            return value;
        break;
    }
    default:
        break;
    }
    CannotConvert(Type(), VarType::Date);
}

QByteArray Variant::AsBlob() const
{
    switch (Type()) {
    case VarType::Unassigned:
        return {};
    case VarType::Blob:
        return std::get<BlobTag>(value_).Bytes;
    case VarType::String:
        // UTF-8 matches the constructor from const char*, so text built there gives its bytes
        // back.
        return std::get<QString>(value_).toUtf8();
    default:
        break;
    }
    CannotConvert(Type(), VarType::Blob);
}

bool Variant::operator==(const Variant& other) const
{
    const VarType a = Type();
    const VarType b = other.Type();
    // Has to come before the numeric comparison, where Null would raise. Null and Unassigned each
    // equal themselves but not one another, and Unassigned does not equal 0 or "".
    if (a == VarType::Unassigned || b == VarType::Unassigned || a == VarType::Null || b == VarType::Null)
        return a == b;
    if (a == VarType::Blob || b == VarType::Blob)
        return a == b && AsBlob() == other.AsBlob();
    // Two strings compare as exact text, so "1" and "1.0" differ, although each equals the Integer
    // 1 under a point separator.
    if (a == VarType::String && b == VarType::String)
        return std::get<QString>(value_) == std::get<QString>(other.value_);
    // Compared as integers, since large neighbours such as 2^53 and 2^53 + 1 would look equal as
    // doubles.
    if (a == VarType::Integer && b == VarType::Integer)
        return std::get<qint64>(value_) == std::get<qint64>(other.value_);
    if (a == VarType::Currency && b == VarType::Currency)
        return std::get<Currency>(value_) == std::get<Currency>(other.value_);
    // Mixed kinds compare as numbers; a string that is no number equals nothing else.
    auto asNumber = [](const Variant& v, double& number) {
        // Parsed here because AsDouble would raise on text that is no number, and a comparison
        // should just be false. The kinds AsDouble refuses, Null and Blob, have already been dealt
        // with above.
        if (v.Type() == VarType::String)
            return TryStrToFloat(std::get<QString>(v.value_), number);
        number = v.AsDouble();
        return true;
    };
    double x = 0.0;
    double y = 0.0;
    // True equals the Integer -1 and not 1, because AsDouble supplies the number.
    return asNumber(*this, x) && asNumber(other, y) && x == y;
}

bool VarIsNull(const Variant& v)
{
    return v.IsNull();
}

bool VarIsEmpty(const Variant& v)
{
    return v.IsEmpty();
}

QString VarToStr(const Variant& v)
{
    // Null is caught before AsString, which raises on it; a Blob still raises.
    return v.IsNull() ? QString() : v.AsString();
}

} // namespace rtl
