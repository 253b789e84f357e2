#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace host {

struct SessionSettings;

// The host's database session: its own libpq connection with a transaction
// that is always open, as the host database keeps one. The plug-ins take the
// handle over through DBSync; the host never commits the rows it leaves for
// them.
class Session
{
public:
    struct Company
    {
        QString code;
        QString name;
    };

    // Connects, prepares the session's package state and opens the
    // transaction. Throws HostError with libpq's text when it cannot.
    explicit Session(const SessionSettings& settings);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    PGconn* Handle() const { return conn_; }

    // Replaces the "*BDE*" rows of vorta.vorta_session with this session's
    // connection parameters, inside the open transaction.
    void WriteSessionRows(const QString& language, const QString& company);
    // The session's current company, as the plug-ins read it; package state,
    // so a rollback keeps it.
    void SetCompany(const QString& company);

    // The companies of the host database, by code.
    std::vector<Company> Companies();
    // The database's job queue as DBA_JOBS shows it: one job a line, its
    // number, next run, interval and text separated by " | ".
    QStringList JobQueue();
    // A company's logo as stored (an image file's bytes); empty when none.
    QByteArray CompanyLogo(const QString& code);

    // The server as libpq names it (host, port and database, no user or
    // password): what the plug-ins read as SERVER NAME to open a connection of
    // their own.
    QString ServerName() const;
    QString UserName() const;
    QString DatabaseName() const;

    // What the status bar tells the user: who, in which company, on which database.
    static QString StatusText(const QString& user, const QString& company, const QString& database);

    // The connection parameters as the parameters plug-in reads them
    // (DBSyncXE): "SERVER NAME", "USER NAME", "PASSWORD" and "DEFAULT
    // COMPANY" lines in code page 1252. It holds the password: the caller
    // clears it after the call.
    QByteArray ConnectionText(const QString& company) const;

private:
    using Result = std::unique_ptr<PGresult, void (*)(PGresult*)>;
    // One statement with bound values; inside the open transaction a failure
    // undoes only itself.
    Result Run(const char* sql, const std::vector<QByteArray>& values = {});

    PGconn* conn_ = nullptr;
};

} // namespace host
