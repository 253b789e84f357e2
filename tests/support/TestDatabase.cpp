/*
 * Gives each database test a PostgreSQL database of its own, cloned from a template and dropped
 * afterwards. SetUp creates the clone and opens the main connection; openConnection adds others,
 * and TearDown closes them all before the clone goes. Connection and setup errors throw, while a
 * failing statement in exec or scalar is recorded as a test failure and the test goes on.
 */
#include "support/TestDatabase.h"

#include <atomic>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <unistd.h>

namespace testsupport {

namespace {

std::string templateName()
{
    const char* name = std::getenv("VELMORO_TEMPLATE_DB");
    return name && *name ? name : "velmoro_template";
}

std::string quoteIdent(const std::string& ident)
{
    std::string quoted = "\"";
    for (char c : ident) {
        // A quote inside the name is doubled, so a"b becomes "a""b" and stays one identifier.
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

PGconn* connectTo(const std::string& conninfo)
{
    PGconn* c = PQconnectdb(conninfo.c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        // The message lives in the connection, so it is copied before PQfinish frees it.
        std::string message = PQerrorMessage(c);
        PQfinish(c);
        throw std::runtime_error("cannot connect to the test server (run the tests through "
                                 "scripts/test): "
            + message);
    }
    return c;
}

void run(PGconn* c, const std::string& sql)
{
    PGresult* r = PQexec(c, sql.c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    std::string message = ok ? "" : PQresultErrorMessage(r);
    PQclear(r);
    if (!ok)
        throw std::runtime_error(sql + ": " + message);
}

std::string uniqueName()
{
    static std::atomic<int> counter{0};
    std::random_device rd;
    // The process id separates parallel test programs and the counter the databases within one;
    // the random part makes a clash with a leftover of an earlier process with the same id
    // unlikely.
    return "t_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + "_"
        + std::to_string(rd() % 1000000);
}

} // namespace

TestDatabase::TestDatabase()
    : name_(uniqueName())
{
    PGconn* admin = connectTo("dbname=postgres");
    try {
        run(admin, "CREATE DATABASE " + quoteIdent(name_) + " TEMPLATE " + quoteIdent(templateName()));
    } catch (...) {
        PQfinish(admin);
        throw;
    }
    PQfinish(admin);
    // Database-level settings are not copied with a template.
    PGconn* c = connectTo(connectionString());
    try {
        run(c, "SELECT compat.apply_database_settings()");
    } catch (...) {
        PQfinish(c);
        throw;
    }
    PQfinish(c);
}

TestDatabase::~TestDatabase()
{
    // connectTo would throw here, and an exception leaving a destructor ends the program, so a
    // server out of reach is passed over.
    PGconn* admin = PQconnectdb("dbname=postgres");
    if (PQstatus(admin) == CONNECTION_OK)
        PQclear(PQexec(admin, ("DROP DATABASE IF EXISTS " + quoteIdent(name_) + " WITH (FORCE)").c_str()));
    PQfinish(admin);
}

std::string TestDatabase::connectionString() const
{
    return "dbname=" + name_;
}

PGconn* TestDatabase::connect() const
{
    return connectTo(connectionString());
}

void DatabaseTest::SetUp()
{
    db_ = std::make_unique<TestDatabase>();
    conn_ = db_->connect();
}

void DatabaseTest::TearDown()
{
    for (PGconn* c : extra_)
        PQfinish(c);
    extra_.clear();
    if (conn_)
        PQfinish(conn_);
    conn_ = nullptr;
    db_.reset();
}

PGconn* DatabaseTest::openConnection()
{
    PGconn* c = db_->connect();
    extra_.push_back(c);
    return c;
}

void DatabaseTest::exec(PGconn* c, const std::string& sql)
{
    PGresult* r = PQexec(c, sql.c_str());
    const auto status = PQresultStatus(r);
    EXPECT_TRUE(status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        << sql << ": " << PQresultErrorMessage(r);
    PQclear(r);
}

std::string DatabaseTest::scalar(PGconn* c, const std::string& sql)
{
    PGresult* r = PQexec(c, sql.c_str());
    // Stays empty for an error, no row and NULL alike; only the error also fails the test.
    std::string value;
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        ADD_FAILURE() << sql << ": " << PQresultErrorMessage(r);
    } else if (PQntuples(r) > 0 && !PQgetisnull(r, 0, 0)) {
        value = PQgetvalue(r, 0, 0);
    }
    PQclear(r);
    return value;
}

} // namespace testsupport
