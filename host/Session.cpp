/*
 * Opens one libpq connection from the loaded settings and runs the host's statements over it,
 * turning failures into HostError. The constructor connects, sets up package state and then begins
 * the transaction in which the later statements run. Those statements go through Run, which puts a
 * savepoint around each one so that a failure leaves the transaction usable for the next. The
 * remaining methods read companies, jobs and logos through Run, or describe the connection from
 * what libpq reports about it.
 */
#include "host/Session.h"

#include "host/HostError.h"
#include "host/SessionSettings.h"

#include "rtl/CodePage.h"

#include <libpq-fe.h>

#include <memory>

namespace host {

namespace {

// A conninfo value in single quotes, as libpq parses it.
QString quoteConnValue(const QString& value)
{
    // Both the quote and the backslash need a backslash inside a quoted value: o'b\c becomes
    // 'o\'b\\c'. An empty value still gives a valid pair of quotes.
    QString quoted = QStringLiteral("'");
    for (QChar c : value) {
        if (c == u'\'' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    return quoted + u'\'';
}

QString libpqText(const char* text)
{
    // libpq ends its messages with a line break, which would otherwise show up in the dialogs and
    // in the middle of composed texts.
    return QString::fromUtf8(text).trimmed();
}

} // namespace

Session::Session(const SessionSettings& settings)
{
    // These arrays own the UTF-8 text that the pointer arrays below refer to, so they must stay
    // alive until PQconnectdbParams returns.
    std::vector<QByteArray> keys;
    std::vector<QByteArray> values;
    for (const auto& [key, value] : settings.connection) {
        keys.push_back(key.toUtf8());
        values.push_back(value.toUtf8());
    }
    // The fallback name applies only if neither the settings nor the environment give an
    // application_name.
    keys.push_back("fallback_application_name");
    values.push_back("velmoro");
    std::vector<const char*> keyPtrs;
    std::vector<const char*> valuePtrs;
    for (size_t i = 0; i < keys.size(); ++i) {
        keyPtrs.push_back(keys[i].constData());
        valuePtrs.push_back(values[i].constData());
    }
    // libpq finds the end of the keywords by a null pointer, as no count is passed.
    keyPtrs.push_back(nullptr);
    valuePtrs.push_back(nullptr);

    conn_ = PQconnectdbParams(keyPtrs.data(), valuePtrs.data(), 0);
    if (PQstatus(conn_) != CONNECTION_OK) {
        // The text belongs to the connection, so it is copied before PQfinish frees it.
        const QString message = libpqText(PQerrorMessage(conn_));
        PQfinish(conn_);
        conn_ = nullptr;
        throw HostError(QStringLiteral("Não foi possível conectar ao banco de dados: %1").arg(message));
    }
    // A constructor that throws gets no destructor call, so the connection is closed here before
    // the error goes on.
    try {
        // Package state must exist before the first transaction so that it
        // survives a rollback.
        Run("SELECT compat.session_init()");
        Run("BEGIN");
    } catch (...) {
        PQfinish(conn_);
        conn_ = nullptr;
        throw;
    }
}

Session::~Session()
{
    // Ending the connection rolls back whatever is pending, the session rows included.
    if (conn_)
        PQfinish(conn_);
}

Session::Result Session::Run(const char* sql, const std::vector<QByteArray>& values)
{
    // The constructor's two calls find no open transaction and take no savepoint; once its BEGIN
    // has run, later calls do.
    const bool inTransaction = PQtransactionStatus(conn_) == PQTRANS_INTRANS;
    if (inTransaction)
        Result(PQexec(conn_, "SAVEPOINT velmoro_host"), &PQclear);
    std::vector<const char*> params;
    // A null array becomes SQL NULL, while an empty but non-null one is sent as an empty string.
    for (const QByteArray& v : values)
        params.push_back(v.isNull() ? nullptr : v.constData());
    // Values travel as text and the server infers their types from the statement, hence casts such
    // as $1::numeric in SetCompany. The final 0 asks for text results too.
    Result r(
        PQexecParams(conn_, sql, int(params.size()), nullptr, params.data(), nullptr, nullptr, 0), &PQclear);
    const ExecStatusType status = PQresultStatus(r.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const QString message = libpqText(PQresultErrorMessage(r.get()));
        if (inTransaction)
            Result(PQexec(conn_, "ROLLBACK TO SAVEPOINT velmoro_host"), &PQclear);
        throw HostError(message.isEmpty() ? libpqText(PQerrorMessage(conn_)) : message);
    }
    // The flag taken before the statement decides, not the present state: after BEGIN a
    // transaction is open but no savepoint was set, so there is nothing to release.
    if (inTransaction)
        Result(PQexec(conn_, "RELEASE SAVEPOINT velmoro_host"), &PQclear);
    return r;
}

QString Session::ServerName() const
{
    QString name;
    const char* hostName = PQhost(conn_);
    if (hostName && *hostName)
        name += QStringLiteral("host=") + quoteConnValue(QString::fromUtf8(hostName)) + u' ';
    const char* port = PQport(conn_);
    if (port && *port)
        name += QStringLiteral("port=") + quoteConnValue(QString::fromUtf8(port)) + u' ';
    name += QStringLiteral("dbname=") + quoteConnValue(QString::fromUtf8(PQdb(conn_)));
    return name;
}

QString Session::UserName() const
{
    return QString::fromUtf8(PQuser(conn_));
}

QString Session::DatabaseName() const
{
    return QString::fromUtf8(PQdb(conn_));
}

QString Session::StatusText(const QString& user, const QString& company, const QString& database)
{
    return QStringLiteral("Usuário: %1    Empresa: %2    Banco de dados: %3")
        .arg(user.toUpper(), company, database);
}

QByteArray Session::ConnectionText(const QString& company) const
{
    return rtl::UnicodeToCp1252(QStringLiteral("SERVER NAME=") + ServerName() + QStringLiteral("\nUSER NAME=")
        + UserName() + QStringLiteral("\nPASSWORD=") + QString::fromUtf8(PQpass(conn_))
        + QStringLiteral("\nDEFAULT COMPANY=") + company + u'\n');
}

void Session::WriteSessionRows(const QString& language, const QString& company)
{
    struct Row
    {
        const char* name;
        QString value;
    };
    const Row rows[] = {
        {"SERVER NAME", ServerName()},
        {"USER NAME", UserName()},
        {"PASSWORD", QString::fromUtf8(PQpass(conn_))},
        {"LANGUAGE", language},
        {"DEFAULT COMPANY", company},
    };
    // In LIKE the asterisks are plain characters and only the percent sign is a wildcard, so rows
    // under other prefixes stay.
    Run("DELETE FROM vorta.vorta_session WHERE name LIKE '*BDE*%'");
    // n_value numbers the rows from 1, SERVER NAME, to 5, DEFAULT COMPANY.
    int order = 0;
    for (const Row& row : rows) {
        Run("INSERT INTO vorta.vorta_session (name, n_value, c_value) VALUES ($1, $2, $3)",
            {QByteArray("*BDE*") + row.name, QByteArray::number(++order), row.value.toUtf8()});
    }
}

void Session::SetCompany(const QString& company)
{
    Run("SELECT pkg_vorta.set_empresa($1::numeric)", {company.toUtf8()});
}

std::vector<Session::Company> Session::Companies()
{
    const Result r
        = Run("SELECT codigo_empresa, razao_social FROM vorta_fis.empresa ORDER BY codigo_empresa");
    std::vector<Company> companies;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        companies.push_back(
            {QString::fromUtf8(PQgetvalue(r.get(), i, 0)), QString::fromUtf8(PQgetvalue(r.get(), i, 1))});
    }
    return companies;
}

QStringList Session::JobQueue()
{
    // Joining with NULL gives NULL in SQL, so without coalesce a job lacking a next run would lose
    // its whole line.
    const Result r
        = Run("SELECT job || ' | ' || coalesce(to_char(next_date, 'DD/MM/YYYY HH24:MI:SS'), '') || ' | ' "
              "|| coalesce(\"interval\", '') || ' | ' || coalesce(what, '') FROM dba_jobs ORDER BY job");
    QStringList jobs;
    for (int i = 0; i < PQntuples(r.get()); ++i)
        jobs << QString::fromUtf8(PQgetvalue(r.get(), i, 0));
    return jobs;
}

QByteArray Session::CompanyLogo(const QString& code)
{
    const Result r = Run("SELECT logotipo FROM vorta_fis.empresa WHERE codigo_empresa = $1", {code.toUtf8()});
    if (PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0))
        return {};
    // The column arrives in bytea's text form and must be decoded; the length is returned apart
    // because an image may contain zero bytes.
    size_t length = 0;
    unsigned char* bytes
        = PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(r.get(), 0, 0)), &length);
    if (!bytes)
        return {};
    // The bytes are copied, so libpq's buffer can be released at once, with PQfreemem as libpq
    // requires.
    QByteArray logo(reinterpret_cast<const char*>(bytes), qsizetype(length));
    PQfreemem(bytes);
    return logo;
}

} // namespace host
