#pragma once

#include "rtl/DateTime.h"

#include <QByteArray>
#include <QString>

#include <variant>

namespace rtl {

// A fixed-point amount with four decimals, as the host's currency type.
struct Currency
{
    qint64 Scaled = 0; // value * 10000

    static Currency FromDouble(double value);
    double ToDouble() const { return double(Scaled) / 10000.0; }
    bool operator==(const Currency&) const = default;
};

enum class VarType { Unassigned, Null, Integer, Double, Currency, String, Boolean, Date, Blob };

// Delphi's Variant: Unassigned and Null are distinct; conversions follow Delphi
// (Null to a number or Boolean raises EVariantError, Unassigned converts to 0/""/false).
class Variant
{
public:
    Variant() = default; // Unassigned
    Variant(int value);
    Variant(qint64 value);
    Variant(double value);
    Variant(Currency value);
    Variant(bool value);
    Variant(const QString& value);
    Variant(const char* value);
    Variant(TDateTime value);
    static Variant Null();
    static Variant FromBlob(const QByteArray& bytes);

    VarType Type() const;
    bool IsNull() const { return Type() == VarType::Null; }
    bool IsEmpty() const { return Type() == VarType::Unassigned; }
    bool IsNumeric() const;

    qint64 AsInt64() const;
    int AsInteger() const;
    double AsDouble() const;
    Currency AsCurrency() const;
    bool AsBoolean() const;
    QString AsString() const; // as VarToStr, except Null raises
    TDateTime AsDateTime() const;
    QByteArray AsBlob() const;

    // Delphi's comparison: Null equals only Null; numbers compare by value.
    bool operator==(const Variant& other) const;
    bool operator!=(const Variant& other) const { return !(*this == other); }

private:
    struct NullTag
    {
        bool operator==(const NullTag&) const = default;
    };
    struct BlobTag
    {
        QByteArray Bytes;
        bool operator==(const BlobTag&) const = default;
    };
    std::variant<std::monostate, NullTag, qint64, double, Currency, QString, bool, TDateTime, BlobTag> value_;
};

bool VarIsNull(const Variant& v);
bool VarIsEmpty(const Variant& v);
// Null and Unassigned give ""; floats use the active decimal separator; dates
// the short date format, with the time when it is not midnight.
QString VarToStr(const Variant& v);

} // namespace rtl
