#pragma once

#include "data/CustomQuery.h"
#include "data/FDConnection.h"

#include <QPointer>

namespace data {

// How a TFDQuery writes its changes: into UpdateTableName, locating rows by
// KeyFields ("A;B"; when empty, the fields flagged pfInKey). Fields without
// pfInUpdate are never written; with UpdateNonBaseFields off, neither are
// the columns of other tables.
struct TFDUpdateOptions
{
    QString UpdateTableName;
    QString KeyFields;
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

protected:
    TCustomConnection* ResolveConnection() const override;
    void ApplyRow(TUpdateKind kind) override;
    bool CanEditWithoutCache() const override { return !updateOptions_.UpdateTableName.isEmpty(); }

private:
    bool written(const TField* field, unsigned int tableOid) const;
    QList<TField*> keyFields() const;

    QPointer<TFDConnection> connection_;
    TFDUpdateOptions updateOptions_;
};

} // namespace data
