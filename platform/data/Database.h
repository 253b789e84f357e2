#pragma once

#include "data/CustomConnection.h"
#include "rtl/StringList.h"

#include <libpq-fe.h>

namespace data {

// BDE's TDatabase on the host's transaction model: a transaction is always
// open on the session, nothing commits on its own, Commit/Rollback end all
// that is pending; InTransaction is the framework's flag set by
// StartTransaction. It is found by DatabaseName through the registry of its
// owner chain. It either takes over a foreign handle (SetHandle: no
// AfterConnect, never closed) or connects itself with its Params:
// "SERVER NAME" (a libpq connection string without credentials),
// "USER NAME" and "PASSWORD" (never logged or shown).
class TDatabase : public TCustomConnection
{
    Q_OBJECT

public:
    explicit TDatabase(rtl::TComponent* owner = nullptr);
    ~TDatabase() override;

    QString ClassName() const override { return QStringLiteral("TDatabase"); }

    QString DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const QString& name);
    QString DriverName() const { return driverName_; }
    void SetDriverName(const QString& name) { driverName_ = name; }
    QString SessionName() const { return sessionName_; }
    void SetSessionName(const QString& name) { sessionName_ = name; }
    bool LoginPrompt() const { return loginPrompt_; }
    void SetLoginPrompt(bool prompt) { loginPrompt_ = prompt; }
    bool KeepConnection() const { return keepConnection_; }
    void SetKeepConnection(bool keep) { keepConnection_ = keep; }

    rtl::TStringList& Params() { return params_; }
    const rtl::TStringList& Params() const { return params_; }

    // The attached or own connection handle; nullptr when closed.
    PGconn* Handle() const;
    // Attaching is not a connect: AfterConnect does not run. nullptr detaches
    // (closing the datasets) without closing the handle.
    void SetHandle(PGconn* handle);

    // Runs one statement on the session (translated, values bound); rows affected.
    int Execute(const QString& sql);

protected:
    std::unique_ptr<PgSession> CreateSession() override;
    QString DisplayName() const override;

private:
    QString databaseName_;
    QString driverName_;
    QString sessionName_ = QStringLiteral("Default");
    bool loginPrompt_ = false;
    bool keepConnection_ = true;
    rtl::TStringList params_;
};

} // namespace data
