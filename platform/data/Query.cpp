/*
 * Connects a query to its database and its update object. A database set directly wins over one
 * found by name, and ResolveConnection opens it on demand. Row changes are handed to the update
 * object, whose fetch statement also serves to reread the current row.
 */
#include "data/Query.h"

#include "data/Database.h"
#include "data/DatabaseRegistry.h"
#include "data/Field.h"
#include "data/Param.h"
#include "data/UpdateSQL.h"
#include "rtl/Exceptions.h"

namespace data {

TQuery::TQuery(rtl::TComponent* owner)
    : TCustomQuery(owner)
{
    RegisterWithOwner();
}

TQuery::~TQuery() = default;

void TQuery::SetDatabaseName(const QString& name)
{
    if (name == databaseName_)
        return;
    // Closed before the name changes, so an open result never outlives the switch to another
    // database.
    Close();
    databaseName_ = name;
}

TDatabase* TQuery::Database() const
{
    // The QPointer turns null when the database object is destroyed, and the lookup then falls
    // back to the name.
    if (database_)
        return database_.data();
    TDatabaseRegistry* registry = FindDatabaseRegistry(this);
    return registry ? registry->Find(databaseName_) : nullptr;
}

void TQuery::SetDatabase(TDatabase* database)
{
    Close();
    database_ = database;
    if (database && databaseName_.isEmpty())
        databaseName_ = database->DatabaseName();
}

void TQuery::SetUpdateObject(TUpdateSQL* updateObject)
{
    updateObject_ = updateObject;
    if (updateObject)
        updateObject->SetDataSet(this);
}

TCustomConnection* TQuery::ResolveConnection() const
{
    TDatabase* database = Database();
    if (!database)
        throw rtl::EDatabaseError(
            QStringLiteral("%1: Database '%2' not found").arg(DisplayName(), databaseName_));
    // BDE connects a database when a query on it needs it.
    if (!database->Connected())
        database->Open();
    return database;
}

bool TQuery::RefreshRecord()
{
    if (!updateObject_ || updateObject_->FetchRowSQL().Text().trimmed().isEmpty())
        return false;
    TQuery fetch;
    fetch.SetDatabase(Database());
    fetch.SQL().SetText(updateObject_->FetchRowSQL().Text());
    // Parameters are filled by name from this query's current row, not from the temporary one.
    for (int i = 0; i < fetch.Params().Count(); ++i) {
        TParam* p = fetch.Params().Items(i);
        p->SetValue(UpdateParamValue(p->Name()));
    }
    fetch.Open();
    if (fetch.IsEmpty())
        return false;
    // Values are gathered in full before the current row is touched; an empty result has already
    // returned false and left it unchanged.
    QList<QPair<QString, rtl::Variant>> stored;
    for (int i = 0; i < fetch.FieldCount(); ++i)
        stored.append({fetch.Fields(i)->FieldName(), fetch.Fields(i)->Value()});
    RefreshCurrentRow(stored);
    return true;
}

void TQuery::ApplyRow(TUpdateKind kind)
{
    if (!updateObject_)
        throw rtl::EDatabaseError(
            QStringLiteral("%1: No update object to write the changes").arg(DisplayName()));
    updateObject_->Apply(kind);
}

} // namespace data
