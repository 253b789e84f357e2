#pragma once

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// A database of its own for one test, cloned from the template that the test
// command loads from db/, and dropped when the object goes.
class TestDatabase
{
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const std::string& name() const { return name_; }
    // libpq settings for this database; host, port, user and password come
    // from the environment that the test command sets.
    std::string connectionString() const;
    // A new connection that the caller closes with PQfinish; throws on failure.
    PGconn* connect() const;

private:
    std::string name_;
};

// Base of the database tests: a fresh database and one open connection.
class DatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    TestDatabase& database() { return *db_; }
    PGconn* conn() { return conn_; }
    // Another session on the same database, closed at tear-down.
    PGconn* openConnection();

    // Runs a statement and fails the test when it fails.
    void exec(PGconn* c, const std::string& sql);
    // First column of the first row as text ("" for NULL); fails the test on error.
    std::string scalar(PGconn* c, const std::string& sql);
    std::string scalar(const std::string& sql) { return scalar(conn_, sql); }

private:
    std::unique_ptr<TestDatabase> db_;
    PGconn* conn_ = nullptr;
    std::vector<PGconn*> extra_;
};

} // namespace testsupport
