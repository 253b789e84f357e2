#pragma once

#include <libpq-fe.h>

#include <functional>

namespace testsupport {

// What `work` sends on `conn`, from libpq's trace: the statements (simple
// queries and parses) and the round trips it waits for (simple queries and
// pipeline syncs).
struct Wire
{
    int Statements = 0;
    int RoundTrips = 0;
    int PlainQueries = 0; // statements sent whole, as one Query message
};

Wire WireOf(PGconn* conn, const std::function<void()>& work);

} // namespace testsupport
