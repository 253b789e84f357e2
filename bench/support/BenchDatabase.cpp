#include "BenchDatabase.h"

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
        const std::string m = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error(sql.substr(0, 80) + ": " + m);
    }
    std::string v = PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    return v;
}

} // namespace benchsupport
