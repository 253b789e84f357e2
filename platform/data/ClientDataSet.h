#pragma once

#include "data/DataSet.h"

#include <QList>
#include <QString>

namespace data {

// An in-memory dataset whose fields and rows come from code: define the
// fields, CreateDataSet, then Append/Insert, set the fields and Post. Rows
// live only in the dataset (Close drops them). The fields are made once by
// CreateDataSet and stay the same objects across EmptyDataSet and reopening.
// Field types: text, integer, float, date and time (a date is one), Boolean.
// ReadOnly refuses every change, from code as well as from the controls.
class TClientDataSet : public TDataSet
{
    Q_OBJECT

public:
    explicit TClientDataSet(rtl::TComponent* owner = nullptr);
    ~TClientDataSet() override;

    QString ClassName() const override { return QStringLiteral("TClientDataSet"); }

    const QList<TFieldDef>& FieldDefs() const { return fieldDefs_; }
    void AddFieldDef(const QString& name, TFieldType type, int size = 0);
    void ClearFieldDefs() { fieldDefs_.clear(); }

    // Makes the fields from the definitions and opens empty; the dataset
    // must be closed. Raises EDatabaseError for no, repeated or unsupported fields.
    void CreateDataSet();
    // Posts a pending edit, then drops every row; no open or close events run.
    void EmptyDataSet();

    bool ReadOnly() const { return readOnly_; }
    // A pending edit is posted first.
    void SetReadOnly(bool readOnly);
    bool CanModify() const override;

    PgSession* UpdateSession() const override { return nullptr; }

protected:
    // No rows to read: the row store starts empty with the defined columns.
    PgResultPtr OpenCursor() override;
    QList<TFieldDef> ColumnDefs(const PGresult* result) const override;
    void ApplyRow(TUpdateKind) override { }
    bool CanEditWithoutCache() const override { return true; }

private:
    QList<TFieldDef> fieldDefs_;
    // The definitions the current fields were made from.
    QList<TFieldDef> created_;
    QList<TField*> defFields_;
    bool readOnly_ = false;
};

} // namespace data
