/*
 * Runs host::Session against a real PostgreSQL test database and looks at the outcome through raw
 * libpq. A session is opened from settings, WriteSessionRows fills its BDE-style rows, and the
 * rows are read back through the session's own Handle(), because they exist only inside that
 * connection's open transaction. The fixture's conn() is a second connection, used to place data
 * and to see what another session sees.
 */
#include "host/HostError.h"
#include "host/Session.h"
#include "host/SessionSettings.h"

#include "support/TestDatabase.h"

#include <libpq-fe.h>

namespace {

class SessionTest : public testsupport::DatabaseTest
{
protected:
    host::SessionSettings Settings()
    {
        host::SessionSettings settings;
        settings.connection.emplace_back(QStringLiteral("dbname"), QString::fromStdString(database().name()));
        return settings;
    }

    // Rows as "name=value" in the order a plug-in reads them.
    std::vector<std::string> SessionRows(PGconn* c)
    {
        // Without ORDER BY the server promises no order, and the tests below index the rows by
        // position. A NULL name or value would turn the whole concatenation NULL, which PQgetvalue
        // returns as an empty string.
        PGresult* r = PQexec(c, "SELECT name || '=' || c_value FROM vorta.vorta_session ORDER BY n_value");
        std::vector<std::string> rows;
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. After a failed
        // query PQntuples is 0, so the caller gets an empty vector and the result is still freed.
        EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
        for (int i = 0; i < PQntuples(r); ++i)
            rows.emplace_back(PQgetvalue(r, i, 0));
        PQclear(r);
        return rows;
    }
};

TEST_F(SessionTest, LeavesTheConnectionParametersAsBdeRowsInOrder)
{
    host::Session session(Settings());
    session.WriteSessionRows(QStringLiteral("3"), QStringLiteral("2"));
    const std::vector<std::string> rows = SessionRows(session.Handle());
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], "*BDE*SERVER NAME=" + session.ServerName().toStdString());
    EXPECT_EQ(rows[1], "*BDE*USER NAME=" + std::string(PQuser(session.Handle())));
    // Only the prefix is compared, so the password's value, which may be empty, is left open.
    EXPECT_EQ(rows[2].rfind("*BDE*PASSWORD=", 0), 0u);
    EXPECT_EQ(rows[3], "*BDE*LANGUAGE=3");
    EXPECT_EQ(rows[4], "*BDE*DEFAULT COMPANY=2");
}

TEST_F(SessionTest, TheRowsStayInTheOpenTransactionAndAreNeverCommitted)
{
    host::Session session(Settings());
    session.WriteSessionRows(QStringLiteral("1"), QStringLiteral("1"));
    // INTRANS is an open transaction in good order; a failed statement inside it would show as
    // INERROR.
    EXPECT_EQ(PQtransactionStatus(session.Handle()), PQTRANS_INTRANS);
    // The table behind the session view, seen from another session.
    EXPECT_EQ(scalar(conn(), "SELECT count(*) FROM vorta.vorta_session_rows"), "0");
    EXPECT_EQ(SessionRows(session.Handle()).size(), 5u);
}

TEST_F(SessionTest, WritingAgainReplacesTheRows)
{
    host::Session session(Settings());
    session.WriteSessionRows(QStringLiteral("1"), QStringLiteral("1"));
    session.WriteSessionRows(QStringLiteral("1"), QStringLiteral("2"));
    const std::vector<std::string> rows = SessionRows(session.Handle());
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[4], "*BDE*DEFAULT COMPANY=2");
}

TEST_F(SessionTest, TheServerNameIsWhatLibpqConnectsWith)
{
    host::Session session(Settings());
    // The name is passed whole as a libpq connection string, so it has to carry enough to reach
    // the same database by itself.
    PGconn* other = PQconnectdb(session.ServerName().toUtf8().constData());
    EXPECT_EQ(PQstatus(other), CONNECTION_OK) << PQerrorMessage(other);
    EXPECT_EQ(std::string(PQdb(other)), database().name());
    PQfinish(other);
    EXPECT_FALSE(session.ServerName().contains(QStringLiteral("user")));
    EXPECT_FALSE(session.ServerName().contains(QStringLiteral("password")));
}

TEST_F(SessionTest, AFailedStatementUndoesOnlyItself)
{
    host::Session session(Settings());
    session.WriteSessionRows(QStringLiteral("1"), QStringLiteral("1"));
    // After an error PostgreSQL refuses further statements until something is rolled back. INTRANS
    // and five readable rows therefore show that the failure was undone only as far as a point
    // after WriteSessionRows.
    EXPECT_THROW(session.CompanyLogo(QStringLiteral("não é número")), host::HostError);
    EXPECT_EQ(PQtransactionStatus(session.Handle()), PQTRANS_INTRANS);
    EXPECT_EQ(SessionRows(session.Handle()).size(), 5u);
}

TEST_F(SessionTest, ListsTheCompaniesAndTheirLogos)
{
    // Company 2 is inserted first, so code 1 at index 0 shows that the list does not follow
    // insertion order. The bytea holds the bytes 89 50 4E 47, which the C++ literal below writes
    // as 0x89 followed by PNG.
    exec(conn(),
        "INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social, logotipo) VALUES "
        "(2, 'Filial', '\\x89504e47'::bytea), (1, 'Matriz', NULL)");
    host::Session session(Settings());
    const auto companies = session.Companies();
    ASSERT_EQ(companies.size(), 2u);
    EXPECT_EQ(companies[0].code, QStringLiteral("1"));
    EXPECT_EQ(companies[1].name, QStringLiteral("Filial"));
    EXPECT_EQ(session.CompanyLogo(QStringLiteral("2")), QByteArray("\x89PNG"));
    // A company with a NULL logo and a company that does not exist both give an empty array, not
    // an exception.
    EXPECT_TRUE(session.CompanyLogo(QStringLiteral("1")).isEmpty());
    EXPECT_TRUE(session.CompanyLogo(QStringLiteral("9")).isEmpty());
}

TEST_F(SessionTest, PackageStateIsPreparedBeforeTheTransactionSoItSurvivesARollback)
{
    host::Session session(Settings());
    // Neither result is checked here; the last line shows both that 4 was set and that the
    // ROLLBACK did not take it away.
    PQclear(PQexec(session.Handle(), "SELECT pkg_vorta.set_empresa(4)"));
    PQclear(PQexec(session.Handle(), "ROLLBACK"));
    EXPECT_EQ(scalar(session.Handle(), "SELECT pkg_vorta.get_empresa()"), "4");
}

TEST_F(SessionTest, AConnectionThatFailsIsAHostErrorWithLibpqsText)
{
    host::SessionSettings settings;
    settings.connection.emplace_back(QStringLiteral("dbname"), QStringLiteral("velmoro_nao_existe"));
    try {
        host::Session session(settings);
        FAIL() << "connected";
    } catch (const host::HostError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("velmoro_nao_existe"))) << e.what();
    }
}

} // namespace

TEST_F(SessionTest, TheStatusTextNamesUserCompanyAndDatabaseAndNoConnectionString)
{
    host::Session session(Settings());
    const QString text = host::Session::StatusText(
        session.UserName(), QStringLiteral("(1) Frigorífico Modelo"), session.DatabaseName());
    EXPECT_EQ(session.DatabaseName().toStdString(), database().name());
    EXPECT_TRUE(text.contains(session.UserName().toUpper())) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("(1) Frigorífico Modelo"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString(database().name()))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("dbname="))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("host="))) << text.toStdString();
}
