#pragma once

#include "data/CustomQuery.h"
#include "data/Database.h"
#include "data/UpdateSQL.h"

#include <QPointer>

namespace data {

// BDE's TQuery. Its database is the one set with SetDatabase, or the one
// registered under DatabaseName in the registry of its owner chain, looked
// up when it opens or executes. Changes are cached (CachedUpdates) and
// written through its UpdateObject; without cached updates a post or delete
// with an update object is written at once.
class TQuery : public TCustomQuery
{
    Q_OBJECT

public:
    explicit TQuery(rtl::TComponent* owner = nullptr);
    ~TQuery() override;

    QString ClassName() const override { return QStringLiteral("TQuery"); }

    QString DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const QString& name);
    TDatabase* Database() const;
    void SetDatabase(TDatabase* database);
    TUpdateSQL* UpdateObject() const { return updateObject_.data(); }
    void SetUpdateObject(TUpdateSQL* updateObject);
    // Reads the current row again with the update object's FetchRowSQL
    // (:OLD_FIELD the row's values) and shows what is stored; false when
    // there is no such statement or the row is gone. Browse state, nothing
    // pending.
    bool RefreshRecord();
    bool RequestLive() const { return requestLive_; }
    void SetRequestLive(bool live) { requestLive_ = live; }
    bool UniDirectional() const { return uniDirectional_; }
    void SetUniDirectional(bool uni) { uniDirectional_ = uni; }

protected:
    TCustomConnection* ResolveConnection() const override;
    void ApplyRow(TUpdateKind kind) override;
    bool CanEditWithoutCache() const override { return updateObject_ != nullptr; }

private:
    QString databaseName_;
    QPointer<TDatabase> database_;
    QPointer<TUpdateSQL> updateObject_;
    bool requestLive_ = false;
    bool uniDirectional_ = false;
};

} // namespace data
