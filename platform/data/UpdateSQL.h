#pragma once

#include "data/DataTypes.h"
#include "rtl/Component.h"
#include "rtl/StringList.h"

#include <QObject>
#include <QPointer>

namespace data {

class TDataSet;

// BDE's TUpdateSQL: the statements that write one cached change. In them
// :FIELD is the field's new value and :OLD_FIELD its old value. A statement
// that is empty or only a comment does nothing; a plain INSERT, UPDATE or
// DELETE that does not touch exactly one row fails ("Update failed").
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
    rtl::TStringList& SQL(TUpdateKind kind);

    TDataSet* DataSet() const { return dataSet_.data(); }
    void SetDataSet(TDataSet* dataSet) { dataSet_ = dataSet; }

    // Runs the statement of that kind for the dataset's record being written.
    void Apply(TUpdateKind kind);
    void ExecSQL(TUpdateKind kind) { Apply(kind); }

private:
    rtl::TStringList modify_;
    rtl::TStringList insert_;
    rtl::TStringList delete_;
    QPointer<TDataSet> dataSet_;
};

} // namespace data
