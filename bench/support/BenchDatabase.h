#pragma once

#include <libpq-fe.h>

#include <string>

// The raw libpq side every benchmark shares: its connection and the
// statements it runs around the measured ones.
namespace benchsupport {

// Connects to a database of the local cluster; throws with the server's reason.
PGconn* Connect(const std::string& dbname);
// Runs one statement and gives the first value of its first row (empty when
// none); throws with the statement's beginning and the server's message.
std::string Scalar(PGconn* c, const std::string& sql);
// Drops the benchmark's database, clones it from the test template
// (VELMORO_TEMPLATE_DB, else "velmoro_template") and connects to it with the
// database's settings and the host's search path, ready for a generator.
PGconn* CloneTemplate(const std::string& dbname);
// Reads what is left of a pipeline up to its sync point and leaves pipeline
// mode, once the statements' own results have been read.
void EndPipeline(PGconn* c);
// Runs one statement for its effect.
inline void Run(PGconn* c, const std::string& sql)
{
    Scalar(c, sql);
}

} // namespace benchsupport
