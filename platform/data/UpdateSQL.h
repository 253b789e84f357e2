#pragma once

#include "data/DataTypes.h"
#include "rtl/Component.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"

#include <QObject>
#include <QPointer>

namespace data {

class TDataSet;

// A guarded modify found the stored row changed since it was read, or a
// guarded modify or delete found it deleted (RowDeleted; told apart
// only where the dataset looks the key up again).
class EUpdateConflict : public rtl::EDatabaseError
{
public:
    explicit EUpdateConflict(bool rowDeleted = false);
    QString ClassName() const override { return QStringLiteral("EUpdateConflict"); }
    bool RowDeleted() const { return rowDeleted_; }

private:
    bool rowDeleted_ = false;
};

// BDE's TUpdateSQL: the statements that write one cached change. In them
// :FIELD is the field's new value and :OLD_FIELD its old value. A statement
// that is empty or only a comment does nothing; a plain INSERT, UPDATE or
// DELETE that does not touch exactly one row fails ("Update failed").
//
// With UpdateMode upWhereChanged the modify statement ("UPDATE t SET c = e,
// ... WHERE ...") is cut down when it runs: a SET item "c = e" stays only
// when field c or a field that e reads changed (or none of them is a field
// of the dataset), and the WHERE asks the stored row to hold the old value
// of field c of each kept item. No item left: nothing
// runs. No row matched: EUpdateConflict, the row changed since it was read.
// FetchRowSQL reads the stored row again (TQuery::RefreshRecord). The
// statements name only what they write, so upWhereAll guards as
// upWhereChanged does.
class TUpdateSQL : public QObject, public rtl::TComponent
{
    Q_OBJECT

public:
    explicit TUpdateSQL(rtl::TComponent* owner = nullptr);
    ~TUpdateSQL() override;

    QObject* AsQObject() override { return this; }
    QString ClassName() const override { return QStringLiteral("TUpdateSQL"); }

    rtl::TStringList& ModifySQL() { return modify_; }
    rtl::TStringList& InsertSQL() { return insert_; }
    rtl::TStringList& DeleteSQL() { return delete_; }
    rtl::TStringList& FetchRowSQL() { return fetchRow_; }
    TUpdateMode UpdateMode() const { return updateMode_; }
    void SetUpdateMode(TUpdateMode mode) { updateMode_ = mode; }
    rtl::TStringList& SQL(TUpdateKind kind);

    TDataSet* DataSet() const { return dataSet_.data(); }
    void SetDataSet(TDataSet* dataSet) { dataSet_ = dataSet; }

    // Runs the statement of that kind for the dataset's record being written.
    void Apply(TUpdateKind kind);
    void ExecSQL(TUpdateKind kind) { Apply(kind); }
    // The modify statement as upWhereChanged runs it for the record being
    // written; empty when no column changed.
    QString ChangedModifySQL() const;

private:
    rtl::TStringList modify_;
    rtl::TStringList insert_;
    rtl::TStringList delete_;
    rtl::TStringList fetchRow_;
    TUpdateMode updateMode_ = upWhereKeyOnly;
    QPointer<TDataSet> dataSet_;
};

} // namespace data
