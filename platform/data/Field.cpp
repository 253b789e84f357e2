/*
 * Gives typed access to one column of a dataset's current row. The value itself lives in the
 * dataset: reads fetch it from there, for some types by parsing the server's text directly, and
 * writes go through SetValue, which checks, coerces and validates before storing. The subclasses
 * differ in how they coerce, convert and format, and CreateField chooses among them by type
 * family. NULL reads as zero, false or empty text in the typed getters, so IsNull is what tells it
 * apart.
 */
#include "data/Field.h"

#include "data/DataSet.h"
#include "data/PgValue.h"
#include "rtl/Exceptions.h"
#include "rtl/Math.h"
#include "rtl/SysUtils.h"

#include <QFile>

namespace data {

TField::TField(TDataSet* dataSet, const QString& fieldName, TFieldType dataType, TFieldKind kind)
    : dataSet_(dataSet)
    , fieldName_(fieldName.toUpper())
    , dataType_(dataType)
    , kind_(kind)
{ }

TField::~TField() = default;

void TField::Bind(int index, int dataIndex, int calcIndex)
{
    index_ = index;
    dataIndex_ = dataIndex;
    calcIndex_ = calcIndex;
}

// While OnValidate runs, this returns the candidate value, so the handler judges what is about to
// be stored. OldValue still comes from the dataset.
rtl::Variant TField::Value() const
{
    if (validating_)
        return *validating_;
    return dataSet_->GetFieldValue(this);
}

rtl::Variant TField::OldValue() const
{
    return dataSet_->GetOldFieldValue(this);
}

bool TField::IsNull() const
{
    const rtl::Variant v = Value();
    return v.IsNull() || v.IsEmpty();
}

// A calculated field can be written even when the dataset is read-only; the field's own read-only
// flag overrides both.
bool TField::CanModify() const
{
    return !readOnly_ && (Calculated() || dataSet_->CanModify());
}

void TField::SetValue(const rtl::Variant& value)
{
    dataSet_->CheckFieldWritable(this);
    // Coerced before validation, so the handler sees the form that will be stored: the text "12"
    // given to an integer field arrives as the number 12.
    const rtl::Variant stored = Coerce(value);
    if (OnValidate) {
        validating_ = stored;
        try {
            OnValidate(this);
        } catch (...) {
            // Without this reset, a rejected value would keep showing up in every later read of
            // the field.
            validating_.reset();
            throw;
        }
        validating_.reset();
    }
    // Reached only when validation passed, with the candidate already cleared, so reads made
    // during the store get the dataset's value.
    dataSet_->SetFieldValue(this, stored);
}

// The base rule only turns an empty variant into NULL; subclasses also convert to their own type
// here, which makes this the one gate for all setters.
rtl::Variant TField::Coerce(const rtl::Variant& value) const
{
    if (value.IsEmpty())
        return rtl::Variant::Null();
    return value;
}

// A row read straight from the server is parsed by the typed readers
// without a Variant between: a full read of a large result costs half as
// much again through one.
bool TField::sourceText(TFieldType& type, const char*& text, int& length) const
{
    // Refused during validation, because the server text would be the value before the change.
    // True with a null text pointer stands for NULL, and callers test for that before parsing.
    return !validating_ && dataSet_ && dataSet_->SourceText(this, type, text, length);
}

QString TField::AsString() const
{
    TFieldType type;
    const char* text;
    int length;
    // The three locals have no value until sourceText succeeds, so its call has to stay first in
    // the condition. Types that are not text fall through to the variant path.
    if (sourceText(type, text, length) && PgValue::IsText(type))
        return text ? QString::fromUtf8(text, length) : QString();
    return rtl::VarToStr(Value());
}

void TField::SetAsString(const QString& value)
{
    // Clearing the text stores NULL, not an empty string.
    SetValue(value.isEmpty() ? rtl::Variant::Null() : rtl::Variant(value));
}

double TField::AsFloat() const
{
    TFieldType type;
    const char* text;
    int length;
    // Integer columns are accepted too and widened to double, which is exact only up to 2^53:
    // 9007199254740993 reads as 9007199254740992.
    if (sourceText(type, text, length) && (type == ftFloat || PgValue::IsInteger(type))) {
        if (!text)
            return 0.0;
        return type == ftFloat ? PgValue::ParseDouble(text, length)
                               : double(PgValue::ParseInteger(text, length));
    }
    const rtl::Variant v = Value();
    return v.IsNull() ? 0.0 : v.AsDouble();
}

void TField::SetAsFloat(double value)
{
    SetValue(rtl::Variant(value));
}

int TField::AsInteger() const
{
    const qint64 v = AsLargeInt();
    // The range is checked on the 64-bit value before narrowing, so 3000000000 raises an error
    // instead of wrapping to a negative number.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw rtl::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(v));
    return int(v);
}

qint64 TField::AsLargeInt() const
{
    TFieldType type;
    const char* text;
    int length;
    // Limited to integer columns; anything else is converted from the variant.
    if (sourceText(type, text, length) && PgValue::IsInteger(type))
        return text ? PgValue::ParseInteger(text, length) : 0;
    const rtl::Variant v = Value();
    return v.IsNull() ? 0 : v.AsInt64();
}

void TField::SetAsInteger(qint64 value)
{
    SetValue(rtl::Variant(value));
}

rtl::TDateTime TField::AsDateTime() const
{
    TFieldType type;
    const char* text;
    int length;
    // A NULL date reads as 0.0, which is also a valid date value, so callers that care must ask
    // IsNull.
    if (sourceText(type, text, length) && type == ftDateTime)
        return text ? PgValue::ParseDateTime(text, length) : rtl::TDateTime(0.0);
    const rtl::Variant v = Value();
    return v.IsNull() ? rtl::TDateTime(0.0) : v.AsDateTime();
}

void TField::SetAsDateTime(rtl::TDateTime value)
{
    SetValue(rtl::Variant(value));
}

bool TField::AsBoolean() const
{
    const rtl::Variant v = Value();
    return v.IsNull() ? false : v.AsBoolean();
}

void TField::SetAsBoolean(bool value)
{
    SetValue(rtl::Variant(value));
}

rtl::Currency TField::AsCurrency() const
{
    const rtl::Variant v = Value();
    return v.IsNull() ? rtl::Currency{} : v.AsCurrency();
}

void TField::SetAsCurrency(rtl::Currency value)
{
    SetValue(rtl::Variant(value));
}

QByteArray TField::AsBytes() const
{
    const rtl::Variant v = Value();
    if (v.IsNull())
        return {};
    // Blob content is returned byte for byte; other types give the UTF-8 bytes of their text form.
    if (v.Type() == rtl::VarType::Blob)
        return v.AsBlob();
    return AsString().toUtf8();
}

void TField::SetAsBytes(const QByteArray& value)
{
    SetValue(rtl::Variant::FromBlob(value));
}

QString TField::FormatDisplay(bool) const
{
    return AsString();
}

QString TField::DisplayText() const
{
    QString text = FormatDisplay(true);
    // The handler receives the formatted text and may replace it. The last argument separates
    // display (true) from editing (false, in Text). The cast is needed because the event takes a
    // non-const field.
    if (OnGetText)
        OnGetText(const_cast<TField*>(this), text, true);
    return text;
}

QString TField::Text() const
{
    QString text = FormatDisplay(false);
    if (OnGetText)
        OnGetText(const_cast<TField*>(this), text, false);
    return text;
}

void TField::SetText(const QString& text)
{
    // A handler replaces the default store completely: unless it sets the field itself, the
    // entered text is not kept.
    if (OnSetText)
        OnSetText(this, text);
    else
        SetAsString(text);
}

// --- TStringField

TStringField::TStringField(TDataSet* dataSet, const QString& fieldName, TFieldKind kind)
    : TField(dataSet, fieldName, ftString, kind)
{ }

double TStringField::AsFloat() const
{
    const QString s = AsString();
    // Empty text counts as 0, matching how numeric fields read NULL; the integer and date getters
    // below do the same.
    return s.isEmpty() ? 0.0 : rtl::StrToFloat(s);
}

qint64 TStringField::AsLargeInt() const
{
    const QString s = AsString();
    return s.isEmpty() ? 0 : rtl::StrToInt64(s);
}

rtl::TDateTime TStringField::AsDateTime() const
{
    const QString s = AsString();
    return s.isEmpty() ? rtl::TDateTime(0.0) : rtl::StrToDateTime(s);
}

bool TStringField::AsBoolean() const
{
    const QString s = AsString();
    // Only the first character decides: "Yes" and "t" are true, while "1" and " yes" with a
    // leading space are false.
    return !s.isEmpty() && QStringLiteral("TtYy").contains(s[0]);
}

rtl::Variant TStringField::Coerce(const rtl::Variant& value) const
{
    if (value.IsNull() || value.IsEmpty())
        return rtl::Variant::Null();
    // An empty text is NULL, as the host's database keeps it.
    const QString s = value.Type() == rtl::VarType::String ? value.AsString() : rtl::VarToStr(value);
    return s.isEmpty() ? rtl::Variant::Null() : rtl::Variant(s);
}

// --- TIntegerField

TIntegerField::TIntegerField(TDataSet* dataSet, const QString& fieldName, TFieldKind kind)
    : TField(dataSet, fieldName, ftInteger, kind)
{ }

QString TIntegerField::AsString() const
{
    const rtl::Variant v = Value();
    return v.IsNull() ? QString() : rtl::IntToStr(v.AsInt64());
}

void TIntegerField::SetAsString(const QString& value)
{
    // Blanks around the number are accepted, so " 42 " stores 42, and blanks alone store NULL. The
    // error message quotes the text as it was entered.
    const QString text = value.trimmed();
    if (text.isEmpty()) {
        SetValue(rtl::Variant::Null());
        return;
    }
    qint64 number = 0;
    if (!rtl::TryStrToInt64(text, number))
        throw rtl::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(value));
    SetValue(rtl::Variant(number));
}

void TIntegerField::SetAsFloat(double value)
{
    // Rounded here because the coercion takes an integer: 2.7 is stored as 3.
    SetValue(rtl::Variant(rtl::Round(value)));
}

rtl::Variant TIntegerField::Coerce(const rtl::Variant& value) const
{
    if (value.IsNull() || value.IsEmpty())
        return rtl::Variant::Null();
    // Tested before the conversion, so an empty string becomes NULL and is not handed on to be
    // read as a number.
    if (value.Type() == rtl::VarType::String && value.AsString().isEmpty())
        return rtl::Variant::Null();
    return rtl::Variant(value.AsInt64());
}

QString TIntegerField::FormatDisplay(bool displayText) const
{
    if (IsNull())
        return {};
    // Display and edit formats are separate, and without one the plain digits are used. The
    // formatter works on doubles, so very large integers can lose their last digits when a format
    // is set.
    const QString& format = displayText ? DisplayFormat() : EditFormat();
    if (format.isEmpty())
        return AsString();
    return rtl::FormatFloat(format, double(AsLargeInt()));
}

// --- TFloatField

TFloatField::TFloatField(TDataSet* dataSet, const QString& fieldName, TFieldKind kind)
    : TField(dataSet, fieldName, ftFloat, kind)
{ }

QString TFloatField::AsString() const
{
    const rtl::Variant v = Value();
    return v.IsNull() ? QString() : rtl::FloatToStr(v.AsDouble());
}

void TFloatField::SetAsString(const QString& value)
{
    const QString text = value.trimmed();
    if (text.isEmpty()) {
        SetValue(rtl::Variant::Null());
        return;
    }
    SetValue(rtl::Variant(rtl::StrToFloat(text)));
}

int TFloatField::AsInteger() const
{
    return int(AsLargeInt());
}

qint64 TFloatField::AsLargeInt() const
{
    const rtl::Variant v = Value();
    // Rounds where a cast would cut off: 2.7 reads as 3.
    return v.IsNull() ? 0 : rtl::Round(v.AsDouble());
}

rtl::Variant TFloatField::Coerce(const rtl::Variant& value) const
{
    if (value.IsNull() || value.IsEmpty())
        return rtl::Variant::Null();
    // Blank text means NULL, not zero, the same rule SetAsString applies to typed input.
    if (value.Type() == rtl::VarType::String && value.AsString().trimmed().isEmpty())
        return rtl::Variant::Null();
    return rtl::Variant(value.AsDouble());
}

QString TFloatField::FormatDisplay(bool displayText) const
{
    if (IsNull())
        return {};
    const QString& format = displayText ? DisplayFormat() : EditFormat();
    // An explicit format wins over the currency flag. The flag affects display only, so with no
    // formats set 1234.5 is shown grouped with two decimals but edited as the plain number.
    if (!format.isEmpty())
        return rtl::FormatFloat(format, AsFloat());
    if (currency_ && displayText)
        return rtl::FormatFloat(QStringLiteral(",0.00"), AsFloat());
    return rtl::FloatToStr(AsFloat());
}

// --- TDateTimeField

TDateTimeField::TDateTimeField(TDataSet* dataSet, const QString& fieldName, TFieldKind kind)
    : TField(dataSet, fieldName, ftDateTime, kind)
{ }

QString TDateTimeField::AsString() const
{
    const rtl::Variant v = Value();
    return v.IsNull() ? QString() : rtl::DateTimeToStr(v.AsDateTime());
}

void TDateTimeField::SetAsString(const QString& value)
{
    const QString text = value.trimmed();
    if (text.isEmpty()) {
        SetValue(rtl::Variant::Null());
        return;
    }
    SetValue(rtl::Variant(rtl::StrToDateTime(text)));
}

rtl::Variant TDateTimeField::Coerce(const rtl::Variant& value) const
{
    if (value.IsNull() || value.IsEmpty())
        return rtl::Variant::Null();
    if (value.Type() == rtl::VarType::String && value.AsString().trimmed().isEmpty())
        return rtl::Variant::Null();
    return rtl::Variant(value.AsDateTime());
}

QString TDateTimeField::FormatDisplay(bool displayText) const
{
    if (IsNull())
        return {};
    // The format applies to display only. Edit text keeps the AsString form, which SetAsString can
    // parse back.
    if (displayText && !DisplayFormat().isEmpty())
        return rtl::FormatDateTime(DisplayFormat(), AsDateTime());
    return AsString();
}

// --- TBooleanField

TBooleanField::TBooleanField(TDataSet* dataSet, const QString& fieldName, TFieldKind kind)
    : TField(dataSet, fieldName, ftBoolean, kind)
{ }

QString TBooleanField::AsString() const
{
    const rtl::Variant v = Value();
    // NULL gives empty text, so it can be told from a stored False.
    if (v.IsNull())
        return {};
    return v.AsBoolean() ? QStringLiteral("True") : QStringLiteral("False");
}

void TBooleanField::SetAsString(const QString& value)
{
    if (value.trimmed().isEmpty()) {
        SetValue(rtl::Variant::Null());
        return;
    }
    SetValue(rtl::Variant(rtl::StrToBool(value.trimmed())));
}

rtl::Variant TBooleanField::Coerce(const rtl::Variant& value) const
{
    if (value.IsNull() || value.IsEmpty())
        return rtl::Variant::Null();
    return rtl::Variant(value.AsBoolean());
}

// --- TBlobField

TBlobField::TBlobField(TDataSet* dataSet, const QString& fieldName, TFieldKind kind)
    : TField(dataSet, fieldName, ftBlob, kind)
{ }

QString TBlobField::AsString() const
{
    return QString::fromUtf8(AsBytes());
}

void TBlobField::SetAsString(const QString& value)
{
    // Empty text ends up as NULL, because Coerce turns an empty byte array into it.
    SetAsBytes(value.toUtf8());
}

QByteArray TBlobField::AsBytes() const
{
    const rtl::Variant v = Value();
    // Does not fall back on AsString as the base method does: AsString is built on this method
    // here, and the two would call each other without end.
    return v.IsNull() ? QByteArray() : v.AsBlob();
}

bool TBlobField::Modified() const
{
    // The flag is held by the dataset, not by the field object.
    return DataSet()->BlobModified(this);
}

void TBlobField::SetModified(bool modified)
{
    DataSet()->SetBlobModified(this, modified);
}

void TBlobField::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw rtl::Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    // Reads the whole file into memory and stores it through SetValue, so the write checks and
    // OnValidate apply. An empty file stores NULL.
    SetAsBytes(file.readAll());
}

void TBlobField::SaveToFile(const QString& fileName) const
{
    QFile file(fileName);
    // An existing file is emptied on opening, and a NULL field therefore leaves a file of zero
    // length.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw rtl::Exception(
            QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    file.write(AsBytes());
}

rtl::Variant TBlobField::Coerce(const rtl::Variant& value) const
{
    if (value.IsNull() || value.IsEmpty())
        return rtl::Variant::Null();
    // An empty blob is stored as NULL, so there is one form of "no content"; values of other types
    // are stored as the UTF-8 bytes of their text.
    if (value.Type() == rtl::VarType::Blob)
        return value.AsBlob().isEmpty() ? rtl::Variant::Null() : value;
    const QByteArray bytes = value.AsString().toUtf8();
    return bytes.isEmpty() ? rtl::Variant::Null() : rtl::Variant::FromBlob(bytes);
}

QString TBlobField::FormatDisplay(bool displayText) const
{
    if (!displayText)
        return AsString();
    // Letter case is the only difference: lower case marks NULL, upper case marks content. The
    // edit text above is the content itself.
    return IsNull() ? QStringLiteral("(blob)") : QStringLiteral("(BLOB)");
}

void TField::SetFieldName(const QString& name)
{
    fieldName_ = name;
    // The dataset is told after the new name is in place, so it sees that name when it looks at
    // its fields again. A field without a dataset is just renamed.
    if (dataSet_)
        dataSet_->FieldsChanged();
}

// Only the family survives: each constructor sets its own fixed type, so a request for ftCurrency
// gives a field of type ftFloat, and ftLargeint gives ftInteger. The constructors do not add the
// field to the dataset; the caller receives a new object to place and own.
TField* CreateField(TDataSet* dataSet, const QString& fieldName, TFieldType type, TFieldKind kind)
{
    switch (FamilyOf(type)) {
    case TFieldFamily::Integer:
        return new TIntegerField(dataSet, fieldName, kind);
    case TFieldFamily::Float:
        return new TFloatField(dataSet, fieldName, kind);
    case TFieldFamily::DateTime:
        return new TDateTimeField(dataSet, fieldName, kind);
    case TFieldFamily::Boolean:
        return new TBooleanField(dataSet, fieldName, kind);
    case TFieldFamily::Blob:
        return new TBlobField(dataSet, fieldName, kind);
    // Leaves the switch for the string field below, which also serves as the result for a family
    // outside the list.
    case TFieldFamily::Text:
        break;
    }
    return new TStringField(dataSet, fieldName, kind);
}

} // namespace data
