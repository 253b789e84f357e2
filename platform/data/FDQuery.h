#pragma once

#include "data/CustomQuery.h"
#include "data/FDConnection.h"

#include <QPointer>

namespace data {

// How a TFDQuery writes its changes: into UpdateTableName, locating rows by
// KeyFields ("A;B"; when empty, the fields flagged pfInKey). Fields without
// pfInUpdate are never written; with UpdateNonBaseFields off, neither are
// the columns of other tables. UpdateMode says what else the WHERE asks of
// the stored row (DataTypes.h): upWhereChanged, the old value of each
// column the modify writes (or already the new one: nothing is lost; for a
// value the query computes, such as NVL(c, 0) c, a stored NULL too);
// upWhereAll, the old value of every written column flagged pfInWhere.
// Under either, a modify or delete that finds no row raises
// EUpdateConflict (RowDeleted when the key is gone too); under
// upWhereKeyOnly it fails with the count of rows it touched.
struct TFDUpdateOptions
{
    QString UpdateTableName;
    QString KeyFields;
    TUpdateMode UpdateMode = upWhereKeyOnly;
    bool UpdateNonBaseFields = false;
    bool UpdateChangedFields = true;
    bool CheckRequired = true;
    bool EnableInsert = true;
    bool EnableUpdate = true;
    bool EnableDelete = true;
};

// FireDAC's TFDQuery on a TFDConnection, with the dataset semantics of
// TDataSet. Without cached updates, a post or delete is written at once.
class TFDQuery : public TCustomQuery
{
    Q_OBJECT

public:
    explicit TFDQuery(rtl::TComponent* owner = nullptr);
    ~TFDQuery() override;

    QString ClassName() const override { return QStringLiteral("TFDQuery"); }

    TFDConnection* Connection() const { return connection_.data(); }
    void SetConnection(TFDConnection* connection);
    TFDUpdateOptions& UpdateOptions() { return updateOptions_; }
    const TFDUpdateOptions& UpdateOptions() const { return updateOptions_; }

    // Writes every cached change at once; raises on the first failure, and
    // then nothing of the call stays applied. Gives the number of errors (0).
    int ApplyUpdates(int maxErrors = -1);
    // Reads the current row again as stored: the query's own statement with
    // its parameters, the row found by the key fields' values. The row must
    // hold no change. False (the row as it was) when the row is gone.
    bool RefreshRecord();

protected:
    TCustomConnection* ResolveConnection() const override;
    void ApplyRow(TUpdateKind kind) override;
    bool CanEditWithoutCache() const override { return !updateOptions_.UpdateTableName.isEmpty(); }

private:
    bool written(const TField* field, unsigned int tableOid) const;
    QList<TField*> keyFields() const;
    // The row of the key's old values is still in `table`.
    bool keyStored(const QString& table) const;

    QPointer<TFDConnection> connection_;
    TFDUpdateOptions updateOptions_;
};

} // namespace data
