#pragma once

#include "data/DataTypes.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace data {

// One parameter of a statement. Its value binds with its own type; an
// unbound parameter binds NULL, an empty string binds NULL too.
class TParam
{
public:
    explicit TParam(
        const QString& name = {}, TFieldType dataType = ftUnknown, TParamType paramType = ptInput);

    QString Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    TFieldType DataType() const { return dataType_; }
    void SetDataType(TFieldType type) { dataType_ = type; }
    TParamType ParamType() const { return paramType_; }
    void SetParamType(TParamType type) { paramType_ = type; }
    bool Bound() const { return !value_.IsEmpty(); }
    bool IsNull() const { return value_.IsNull() || value_.IsEmpty(); }
    void Clear();

    rtl::Variant Value() const { return value_; }
    void SetValue(const rtl::Variant& value);
    // The values of an array execution (TCustomQuery::Execute), one a run.
    const QList<rtl::Variant>& Values() const { return values_; }
    void SetValues(const QList<rtl::Variant>& values) { values_ = values; }

    QString AsString() const;
    void SetAsString(const QString& value);
    QString Text() const { return AsString(); }
    void SetText(const QString& value) { SetAsString(value); }
    void SetAsMemo(const QString& value);
    int AsInteger() const;
    void SetAsInteger(int value);
    qint64 AsLargeInt() const;
    void SetAsLargeInt(qint64 value);
    double AsFloat() const;
    void SetAsFloat(double value);
    rtl::Currency AsCurrency() const;
    void SetAsCurrency(rtl::Currency value);
    bool AsBoolean() const;
    void SetAsBoolean(bool value);
    // AsDate drops the time of day.
    rtl::TDateTime AsDate() const { return AsDateTime(); }
    void SetAsDate(rtl::TDateTime value);
    rtl::TDateTime AsDateTime() const;
    void SetAsDateTime(rtl::TDateTime value);
    QByteArray AsBlob() const;
    void SetAsBlob(const QByteArray& value);

private:
    QString name_;
    TFieldType dataType_;
    TParamType paramType_;
    rtl::Variant value_;
    QList<rtl::Variant> values_;
};

// The parameters of a statement by name, case-insensitive.
class TParams
{
public:
    TParams();
    ~TParams();
    TParams(const TParams& other);
    TParams& operator=(const TParams& other);

    int Count() const { return int(items_.size()); }
    TParam* Items(int index) const { return items_.at(size_t(index)).get(); }
    TParam& operator[](int index) const { return *items_.at(size_t(index)); }
    // Raises EDatabaseError "Parameter 'X' not found".
    TParam* ParamByName(const QString& name) const;
    TParam* FindParam(const QString& name) const;
    // FindParam for each name, with one pass over the parameters: a statement
    // of a few hundred markers binds without comparing every pair.
    std::vector<TParam*> FindEach(const QStringList& names) const;
    TParam* CreateParam(TFieldType type, const QString& name, TParamType paramType = ptInput);
    void Clear();
    // One unbound parameter per name, in order.
    void SetNames(const QStringList& names);
    // Copies the values of the parameters of the same names.
    void AssignValues(const TParams& source);
    rtl::Variant ParamValues(const QString& name) const { return ParamByName(name)->Value(); }

private:
    std::vector<std::unique_ptr<TParam>> items_;
};

} // namespace data
