#pragma once

#include "data/CustomConnection.h"
#include "rtl/StringList.h"

namespace data {

// FireDAC's TFDConnection: connects only when told (Open or
// SetConnected(true)), with Params "Database" (a libpq connection string),
// "User_Name" and "Password"; other lines (such as "DEFAULT COMPANY") are
// kept for the caller. Each statement commits on its own unless
// StartTransaction began a transaction.
class TFDConnection : public TCustomConnection
{
    Q_OBJECT

public:
    explicit TFDConnection(rtl::TComponent* owner = nullptr);
    ~TFDConnection() override;

    QString ClassName() const override { return QStringLiteral("TFDConnection"); }

    rtl::TStringList& Params() { return params_; }
    const rtl::TStringList& Params() const { return params_; }
    QString ConnectionName() const { return connectionName_; }
    void SetConnectionName(const QString& name) { connectionName_ = name; }
    QString DriverName() const { return driverName_; }
    void SetDriverName(const QString& name) { driverName_ = name; }
    bool LoginPrompt() const { return loginPrompt_; }
    void SetLoginPrompt(bool prompt) { loginPrompt_ = prompt; }

    // Runs one statement (translated, values bound by position of first use); rows affected.
    int ExecSQL(const QString& sql, const std::vector<rtl::Variant>& values = {});

protected:
    std::unique_ptr<PgSession> CreateSession() override;
    QString DisplayName() const override;

private:
    rtl::TStringList params_;
    QString connectionName_;
    QString driverName_;
    bool loginPrompt_ = false;
};

} // namespace data
