#pragma once

#include "data/DataTypes.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"

#include <QByteArray>
#include <QString>

#include <libpq-fe.h>

namespace data {

// One value bound to a statement: its PostgreSQL type (0 lets the server
// infer it, as it does for a literal) and its text or binary form.
struct PgParam
{
    Oid Type = 0;
    QByteArray Value;
    bool IsNull = true;
    bool Binary = false;
};

// Conversions between the server's text forms and the layer's values. Numbers
// and dates never pass through a locale: the server's output is parsed here.
class PgValue
{
public:
    // The field type of a built-in type OID; ftUnknown when it is none of them.
    static TFieldType BuiltinFieldType(Oid type);
    // The field type of a pg_type category letter (N, S, D, B, ...), for
    // domains and extension types.
    static TFieldType CategoryFieldType(char category, Oid baseType);

    static rtl::Variant Parse(TFieldType type, const char* text, int length);
    // What Parse makes of a type: the integer types, ftFloat, ftBoolean,
    // ftDateTime and ftBlob have their own values, every other type is text.
    static bool IsInteger(TFieldType type)
    {
        return type == ftInteger || type == ftSmallint || type == ftLargeint;
    }
    static bool IsText(TFieldType type)
    {
        return !IsInteger(type) && type != ftFloat && type != ftBoolean && type != ftDateTime
            && type != ftBlob;
    }
    static double ParseDouble(const char* text, int length);
    static qint64 ParseInteger(const char* text, int length);
    // "2024-03-05", "2024-03-05 10:20:30[.123456][+01]"; 0 when it is none.
    static rtl::TDateTime ParseDateTime(const char* text, int length);
    static QByteArray ParseBytea(const char* text, int length);

    // "2024-03-05 10:20:30.123", the form the server reads back.
    static QByteArray FormatDateTime(rtl::TDateTime value);
    // Shortest text that reads back as the same double.
    static QByteArray FormatDouble(double value);

    // A value as a bound parameter: integers as int8, floats and currency as
    // numeric, dates as timestamp, blobs as bytea; strings (and Booleans, as
    // '1'/'0') with no type, so that the server casts them where they go. An
    // empty string binds as NULL. A string holding a NUL character raises
    // EDatabaseError (the server would keep only what comes before it).
    static PgParam ToParam(const rtl::Variant& value);
    // The same value as an SQL literal for a DO block, quoted safely by libpq.
    static QString ToLiteral(const rtl::Variant& value, PGconn* conn);
};

} // namespace data
