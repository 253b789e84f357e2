#pragma once

#include "data/DataTypes.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace data {

class TDataSet;
class TField;

using TFieldNotifyEvent = std::function<void(TField* sender)>;
// OnGetText: set text; displayText tells a display from an edit.
using TFieldGetTextEvent = std::function<void(TField* sender, QString& text, bool displayText)>;
using TFieldSetTextEvent = std::function<void(TField* sender, const QString& text)>;

// A column of a dataset's current record. The value lives in the dataset;
// the field converts. NULL reads as 0, "" and false through the As...
// accessors; Value gives Variant::Null(). Writing needs the dataset in edit
// or insert state (calculated fields: in OnCalcFields), runs OnValidate
// before the value is taken and OnChange after.
class TField
{
public:
    TField(TDataSet* dataSet, const QString& fieldName, TFieldType dataType, TFieldKind kind = fkData);
    virtual ~TField();
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    virtual QString ClassName() const { return QStringLiteral("TField"); }

    TDataSet* DataSet() const { return dataSet_; }
    // Upper case, as the host reports column names.
    const QString& FieldName() const { return fieldName_; }
    // The name as the result names it: a quoted alias keeps its spelling.
    void SetFieldName(const QString& name);
    TFieldType DataType() const { return dataType_; }
    TFieldKind FieldKind() const { return kind_; }
    bool Calculated() const { return kind_ == fkCalculated || kind_ == fkInternalCalc; }
    bool IsBlob() const { return dataType_ == ftBlob || dataType_ == ftMemo; }
    // Position among the dataset's fields; FieldNo is 1-based among data fields (0 for others).
    int Index() const { return index_; }
    int FieldNo() const { return dataIndex_ + 1; }

    int Size() const { return size_; }
    void SetSize(int size) { size_ = size; }
    bool Required() const { return required_; }
    void SetRequired(bool required) { required_ = required; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    QString DisplayLabel() const { return displayLabel_.isEmpty() ? fieldName_ : displayLabel_; }
    void SetDisplayLabel(const QString& label) { displayLabel_ = label; }
    int DisplayWidth() const { return displayWidth_ > 0 ? displayWidth_ : (size_ > 0 ? size_ : 10); }
    void SetDisplayWidth(int width) { displayWidth_ = width; }
    QString DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString& format) { displayFormat_ = format; }
    QString EditFormat() const { return editFormat_; }
    void SetEditFormat(const QString& format) { editFormat_ = format; }
    QString EditMask() const { return editMask_; }
    void SetEditMask(const QString& mask) { editMask_ = mask; }
    TProviderFlags ProviderFlags() const { return providerFlags_; }
    void SetProviderFlags(TProviderFlags flags) { providerFlags_ = flags; }
    // The base table column, for FireDAC's updates of non-base fields.
    unsigned int OriginTable() const { return originTable_; }
    int Tag = 0;

    rtl::Variant Value() const;
    void SetValue(const rtl::Variant& value);
    // The value as the server had it (Null for an inserted record), and the
    // value as it is now.
    rtl::Variant OldValue() const;
    rtl::Variant NewValue() const { return Value(); }
    bool IsNull() const;
    void Clear() { SetValue(rtl::Variant::Null()); }
    bool CanModify() const;

    virtual QString AsString() const;
    virtual void SetAsString(const QString& value);
    virtual double AsFloat() const;
    virtual void SetAsFloat(double value);
    virtual int AsInteger() const;
    virtual qint64 AsLargeInt() const;
    virtual void SetAsInteger(qint64 value);
    virtual rtl::TDateTime AsDateTime() const;
    virtual void SetAsDateTime(rtl::TDateTime value);
    virtual bool AsBoolean() const;
    virtual void SetAsBoolean(bool value);
    rtl::Currency AsCurrency() const;
    void SetAsCurrency(rtl::Currency value);
    virtual QByteArray AsBytes() const;
    virtual void SetAsBytes(const QByteArray& value);
    rtl::Variant AsVariant() const { return Value(); }
    void SetAsVariant(const rtl::Variant& value) { SetValue(value); }

    // The text a grid shows (DisplayFormat, OnGetText) and the text an edit
    // works on; SetText parses the latter.
    QString DisplayText() const;
    QString Text() const;
    void SetText(const QString& text);

    TFieldNotifyEvent OnChange;
    TFieldNotifyEvent OnValidate;
    TFieldGetTextEvent OnGetText;
    TFieldSetTextEvent OnSetText;

    // The dataset's side.
    void Bind(int index, int dataIndex, int calcIndex);
    int DataIndex() const { return dataIndex_; }
    int CalcIndex() const { return calcIndex_; }
    bool Persistent() const { return persistent_; }
    void SetPersistent(bool persistent) { persistent_ = persistent; }
    void SetOriginTable(unsigned int table) { originTable_ = table; }
    // The value as the field stores it: the type of the field, "" as Null for text.
    virtual rtl::Variant Coerce(const rtl::Variant& value) const;

protected:
    virtual QString FormatDisplay(bool displayText) const;

private:
    TDataSet* dataSet_;
    QString fieldName_;
    TFieldType dataType_;
    TFieldKind kind_;
    int index_ = -1;
    int dataIndex_ = -1;
    int calcIndex_ = -1;
    int size_ = 0;
    bool required_ = false;
    bool readOnly_ = false;
    bool visible_ = true;
    bool persistent_ = false;
    QString displayLabel_;
    int displayWidth_ = 0;
    QString displayFormat_;
    QString editFormat_;
    QString editMask_;
    TProviderFlags providerFlags_ = TProviderFlags(pfInUpdate | pfInWhere);
    unsigned int originTable_ = 0;
    // OnValidate sees the value about to be written.
    std::optional<rtl::Variant> validating_;

protected:
    bool sourceText(TFieldType& type, const char*& text, int& length) const;
};

class TStringField : public TField
{
public:
    TStringField(TDataSet* dataSet, const QString& fieldName, TFieldKind kind = fkData);
    QString ClassName() const override { return QStringLiteral("TStringField"); }
    double AsFloat() const override;
    qint64 AsLargeInt() const override;
    rtl::TDateTime AsDateTime() const override;
    bool AsBoolean() const override;
    rtl::Variant Coerce(const rtl::Variant& value) const override;
};

class TIntegerField : public TField
{
public:
    TIntegerField(TDataSet* dataSet, const QString& fieldName, TFieldKind kind = fkData);
    QString ClassName() const override { return QStringLiteral("TIntegerField"); }
    QString AsString() const override;
    void SetAsString(const QString& value) override;
    void SetAsFloat(double value) override;
    rtl::Variant Coerce(const rtl::Variant& value) const override;

protected:
    QString FormatDisplay(bool displayText) const override;
};

class TFloatField : public TField
{
public:
    TFloatField(TDataSet* dataSet, const QString& fieldName, TFieldKind kind = fkData);
    QString ClassName() const override { return QStringLiteral("TFloatField"); }
    QString AsString() const override;
    void SetAsString(const QString& value) override;
    int AsInteger() const override;
    qint64 AsLargeInt() const override;
    bool Currency() const { return currency_; }
    void SetCurrency(bool currency) { currency_ = currency; }
    int Precision() const { return precision_; }
    void SetPrecision(int precision) { precision_ = precision; }
    rtl::Variant Coerce(const rtl::Variant& value) const override;

protected:
    QString FormatDisplay(bool displayText) const override;

private:
    bool currency_ = false;
    int precision_ = 15;
};

class TDateTimeField : public TField
{
public:
    TDateTimeField(TDataSet* dataSet, const QString& fieldName, TFieldKind kind = fkData);
    QString ClassName() const override { return QStringLiteral("TDateTimeField"); }
    QString AsString() const override;
    void SetAsString(const QString& value) override;
    rtl::Variant Coerce(const rtl::Variant& value) const override;

protected:
    QString FormatDisplay(bool displayText) const override;
};

class TBooleanField : public TField
{
public:
    TBooleanField(TDataSet* dataSet, const QString& fieldName, TFieldKind kind = fkData);
    QString ClassName() const override { return QStringLiteral("TBooleanField"); }
    QString AsString() const override;
    void SetAsString(const QString& value) override;
    rtl::Variant Coerce(const rtl::Variant& value) const override;
};

class TBlobField : public TField
{
public:
    TBlobField(TDataSet* dataSet, const QString& fieldName, TFieldKind kind = fkData);
    QString ClassName() const override { return QStringLiteral("TBlobField"); }
    QString AsString() const override;
    void SetAsString(const QString& value) override;
    QByteArray AsBytes() const override;
    // Set when the blob was written in the current edit.
    bool Modified() const;
    void SetModified(bool modified);
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName) const;
    rtl::Variant Coerce(const rtl::Variant& value) const override;

protected:
    QString FormatDisplay(bool displayText) const override;
};

// The field class for a type, as the dataset creates it.
TField* CreateField(TDataSet* dataSet, const QString& fieldName, TFieldType type, TFieldKind kind = fkData);

} // namespace data
