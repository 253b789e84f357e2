/*
 * Opens a session that commits each statement by itself, using the connection string and
 * credentials held in the parameters, and runs single statements with bound values on it.
 */
#include "data/FDConnection.h"

#include "data/OracleTranslator.h"
#include "rtl/Variant.h"

namespace data {

TFDConnection::TFDConnection(rtl::TComponent* owner)
    : TCustomConnection(owner)
{
    RegisterWithOwner();
}

TFDConnection::~TFDConnection() = default;

std::unique_ptr<PgSession> TFDConnection::CreateSession()
{
    return PgSession::Connect(params_.Values(QStringLiteral("Database")),
        params_.Values(QStringLiteral("User_Name")), params_.Values(QStringLiteral("Password")),
        TTransactionModel::AutoCommit);
}

QString TFDConnection::DisplayName() const
{
    return connectionName_.isEmpty() ? Name() : connectionName_;
}

int TFDConnection::ExecSQL(const QString& sql, const std::vector<rtl::Variant>& values)
{
    auto translated = OracleTranslator::Cached(sql);
    PgResultPtr r = Session().ExecuteTranslated(*translated, values);
    // An UPDATE of three rows yields "3"; a statement without a count yields an empty string,
    // which becomes 0.
    return QByteArray(PQcmdTuples(r.get())).toInt();
}

} // namespace data
