/*
 * Keeps a connection that either opens its own session from three named parameters or wraps a
 * foreign handle in one, and runs single statements on it. Each instance enters itself in the
 * registry found along its owner chain, where lookups go by its current name.
 */
#include "data/Database.h"

#include "data/DatabaseRegistry.h"
#include "data/OracleTranslator.h"

namespace data {

TDatabase::TDatabase(rtl::TComponent* owner)
    : TCustomConnection(owner)
{
    RegisterWithOwner();
    if (TDatabaseRegistry* registry = FindDatabaseRegistry(this))
        registry->Register(this);
}

TDatabase::~TDatabase() = default;

void TDatabase::SetDatabaseName(const QString& name)
{
    databaseName_ = name;
    // Register skips a database it already holds, so this only matters when the owner chain had no
    // registry at construction.
    if (TDatabaseRegistry* registry = FindDatabaseRegistry(this))
        registry->Register(this);
}

PGconn* TDatabase::Handle() const
{
    PgSession* s = SessionOrNull();
    return s ? s->Handle() : nullptr;
}

void TDatabase::SetHandle(PGconn* handle)
{
    if (SessionOrNull()) {
        // Passing the current handle again keeps the session; any other value, nullptr included,
        // closes it first.
        if (Handle() == handle)
            return;
        Close();
    }
    if (handle)
        AttachSession(std::make_unique<PgSession>(handle, false, TTransactionModel::Host));
}

std::unique_ptr<PgSession> TDatabase::CreateSession()
{
    return PgSession::Connect(params_.Values(QStringLiteral("SERVER NAME")),
        params_.Values(QStringLiteral("USER NAME")), params_.Values(QStringLiteral("PASSWORD")),
        TTransactionModel::Host);
}

QString TDatabase::DisplayName() const
{
    return databaseName_.isEmpty() ? Name() : databaseName_;
}

int TDatabase::Execute(const QString& sql)
{
    auto translated = OracleTranslator::Cached(sql);
    PgResultPtr r = Session().ExecuteTranslated(*translated, {});
    // libpq gives an empty string for statements without a row count, such as DDL, and toInt turns
    // that into 0.
    return QByteArray(PQcmdTuples(r.get())).toInt();
}

} // namespace data
