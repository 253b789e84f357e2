/*
 * Keeps the parameters of a statement, each a value with its field type, in a list that owns them
 * and finds them by name without regard to case. The typed setters replace type and value
 * together, while SetValue derives a type only where none is known yet. Lookups hand out plain
 * pointers into the list, which stay good while it grows but not after Clear, SetNames or an
 * assignment.
 */
#include "data/Param.h"

#include "rtl/Exceptions.h"

#include <QHash>

#include <cmath>

namespace data {

namespace {

// A date gives ftDateTime, not ftDate. A kind not listed gives ftUnknown, which leaves the type
// open for a later SetValue.
TFieldType typeOf(const rtl::Variant& value)
{
    switch (value.Type()) {
    case rtl::VarType::Integer:
        return ftInteger;
    case rtl::VarType::Double:
        return ftFloat;
    case rtl::VarType::Currency:
        return ftCurrency;
    case rtl::VarType::String:
        return ftString;
    case rtl::VarType::Boolean:
        return ftBoolean;
    case rtl::VarType::Date:
        return ftDateTime;
    case rtl::VarType::Blob:
        return ftBlob;
    default:
        return ftUnknown;
    }
}

} // namespace

TParam::TParam(const QString& name, TFieldType dataType, TParamType paramType)
    : name_(name)
    , dataType_(dataType)
    , paramType_(paramType)
{ }

// The data type stays: a parameter set by SetAsInteger and then cleared is still ftInteger.
void TParam::Clear()
{
    value_ = rtl::Variant::Null();
    values_.clear();
}

void TParam::SetValue(const rtl::Variant& value)
{
    value_ = value;
    // The first known type holds: after 5 has made it ftInteger, a string set here is stored but
    // the type remains ftInteger.
    if (dataType_ == ftUnknown)
        dataType_ = typeOf(value);
}

QString TParam::AsString() const
{
    return rtl::VarToStr(value_);
}

void TParam::SetAsString(const QString& value)
{
    dataType_ = ftString;
    value_ = rtl::Variant(value);
}

void TParam::SetAsMemo(const QString& value)
{
    dataType_ = ftMemo;
    value_ = rtl::Variant(value);
}

int TParam::AsInteger() const
{
    // Unbound and null both read as 0, so a caller that must tell them from a real zero asks
    // IsNull first.
    return IsNull() ? 0 : value_.AsInteger();
}

void TParam::SetAsInteger(int value)
{
    dataType_ = ftInteger;
    value_ = rtl::Variant(value);
}

qint64 TParam::AsLargeInt() const
{
    return IsNull() ? 0 : value_.AsInt64();
}

void TParam::SetAsLargeInt(qint64 value)
{
    dataType_ = ftLargeint;
    value_ = rtl::Variant(value);
}

double TParam::AsFloat() const
{
    return IsNull() ? 0.0 : value_.AsDouble();
}

void TParam::SetAsFloat(double value)
{
    dataType_ = ftFloat;
    value_ = rtl::Variant(value);
}

rtl::Currency TParam::AsCurrency() const
{
    return IsNull() ? rtl::Currency{} : value_.AsCurrency();
}

void TParam::SetAsCurrency(rtl::Currency value)
{
    dataType_ = ftCurrency;
    value_ = rtl::Variant(value);
}

bool TParam::AsBoolean() const
{
    return IsNull() ? false : value_.AsBoolean();
}

void TParam::SetAsBoolean(bool value)
{
    dataType_ = ftBoolean;
    value_ = rtl::Variant(value);
}

void TParam::SetAsDate(rtl::TDateTime value)
{
    dataType_ = ftDate;
    // The time is cut before storing, so 2.75 is kept as 2.0 and AsDateTime cannot bring it back.
    value_ = rtl::Variant(rtl::DateOf(value));
}

rtl::TDateTime TParam::AsDateTime() const
{
    return IsNull() ? rtl::TDateTime(0.0) : value_.AsDateTime();
}

void TParam::SetAsDateTime(rtl::TDateTime value)
{
    dataType_ = ftDateTime;
    value_ = rtl::Variant(value);
}

QByteArray TParam::AsBlob() const
{
    return IsNull() ? QByteArray() : value_.AsBlob();
}

void TParam::SetAsBlob(const QByteArray& value)
{
    dataType_ = ftBlob;
    value_ = rtl::Variant::FromBlob(value);
}

TParams::TParams() = default;
TParams::~TParams() = default;

TParams::TParams(const TParams& other)
{
    *this = other;
}

TParams& TParams::operator=(const TParams& other)
{
    // Without this check, clearing items_ would destroy the source before it is copied.
    if (this == &other)
        return *this;
    items_.clear();
    for (const auto& p : other.items_)
        items_.push_back(std::make_unique<TParam>(*p));
    return *this;
}

TParam* TParams::FindParam(const QString& name) const
{
    for (const auto& p : items_) {
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    }
    return nullptr;
}

// The result runs parallel to names: one entry for each, in the same order, nullptr where nothing
// matches.
std::vector<TParam*> TParams::FindEach(const QStringList& names) const
{
    std::vector<TParam*> found;
    found.reserve(size_t(names.size()));
    // A few parameters are found faster by looking than by building a table.
    if (items_.size() <= 8) {
        for (const QString& name : names)
            found.push_back(FindParam(name));
        return found;
    }
    // Inserting an equal key replaces its value, so filling from the back leaves the front one: of
    // A, b, a the key "a" ends at the first.
    QHash<QString, TParam*> porNome;
    porNome.reserve(qsizetype(items_.size()));
    // The first of a repeated name wins, as FindParam finds it.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        porNome.insert((*it)->Name().toCaseFolded(), it->get());
    for (const QString& name : names)
        found.push_back(porNome.value(name.toCaseFolded(), nullptr));
    return found;
}

TParam* TParams::ParamByName(const QString& name) const
{
    TParam* p = FindParam(name);
    if (!p)
        throw rtl::EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
    return p;
}

// A name already present is not refused; the later parameter is then reached by index only.
TParam* TParams::CreateParam(TFieldType type, const QString& name, TParamType paramType)
{
    items_.push_back(std::make_unique<TParam>(name, type, paramType));
    return items_.back().get();
}

void TParams::Clear()
{
    items_.clear();
}

void TParams::SetNames(const QStringList& names)
{
    items_.clear();
    for (const QString& n : names)
        items_.push_back(std::make_unique<TParam>(n));
}

void TParams::AssignValues(const TParams& source)
{
    QStringList names;
    names.reserve(qsizetype(items_.size()));
    for (const auto& p : items_)
        names << p->Name();
    const std::vector<TParam*> found = source.FindEach(names);
    for (size_t i = 0; i < items_.size(); ++i) {
        if (const TParam* s = found[i]) {
            // The type goes first: a memo stays ftMemo, and if the source's type is ftUnknown,
            // SetValue can still derive one from the value.
            items_[i]->SetDataType(s->DataType());
            items_[i]->SetValue(s->Value());
        }
    }
}

} // namespace data
