/*
 * Wraps libpq so that a failed connection or statement becomes an exception: CloneTemplate builds
 * on Connect and Scalar to hand over a fresh database on an open connection, which the caller must
 * finish.
 */
#include "BenchDatabase.h"

#include <cstdlib>
#include <stdexcept>

namespace benchsupport {

PGconn* Connect(const std::string& dbname)
{
    PGconn* c = PQconnectdb(("dbname=" + dbname).c_str());
    if (PQstatus(c) != CONNECTION_OK)
        throw std::runtime_error(std::string("cannot connect: ") + PQerrorMessage(c));
    return c;
}

std::string Scalar(PGconn* c, const std::string& sql)
{
    PGresult* r = PQexec(c, sql.c_str());
    if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK) {
        // Copied before PQclear, which frees the message along with the result.
        const std::string m = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error(sql.substr(0, 80) + ": " + m);
    }
    std::string v = PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    return v;
}

PGconn* CloneTemplate(const std::string& dbname)
{
    // A session cannot drop the database it is connected to, so this one connects elsewhere.
    PGconn* admin = Connect("postgres");
    Scalar(admin, "DROP DATABASE IF EXISTS " + dbname + " WITH (FORCE)");
    const char* t = std::getenv("VELMORO_TEMPLATE_DB");
    const std::string templ = t && *t ? t : "velmoro_template";
    Scalar(admin, "CREATE DATABASE " + dbname + " TEMPLATE " + templ);
    PQfinish(admin);
    PGconn* c = Connect(dbname);
    Scalar(c, "SELECT compat.apply_database_settings()");
    Scalar(c, "SET search_path = \"$user\", public, oracle, compat, pg_catalog");
    return c;
}

void EndPipeline(PGconn* c)
{
    while (PGresult* r = PQgetResult(c)) {
        const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
        // Cleared before the sync test, so that the sync result is freed too.
        PQclear(r);
        if (sync)
            break;
    }
    PQexitPipelineMode(c);
}

} // namespace benchsupport
