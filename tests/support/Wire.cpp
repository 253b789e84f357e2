/*
 * Counts what a piece of work sends to PostgreSQL by letting libpq trace into memory and then
 * reading the trace line by line.
 */
#include "support/Wire.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace testsupport {

Wire WireOf(PGconn* conn, const std::function<void()>& work)
{
    char* buffer = nullptr;
    size_t size = 0;
    FILE* trace = open_memstream(&buffer, &size);
    PQtrace(conn, trace);
    PQsetTraceFlags(conn, PQTRACE_SUPPRESS_TIMESTAMPS);
    try {
        work();
    } catch (...) {
        PQuntrace(conn);
        std::fclose(trace);
        std::free(buffer);
        throw;
    }
    PQuntrace(conn);
    // Closing the stream flushes it and settles buffer and size, so both are read only afterwards.
    std::fclose(trace);
    const std::string text(buffer, size);
    std::free(buffer);
    Wire wire;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        if (line.rfind("F\t", 0) == 0) {
            // Parse, Bind, Execute and Sync give one statement and one round trip; a Query adds
            // one to all three counts.
            const bool query = line.find("\tQuery\t") != std::string::npos;
            if (query || line.find("\tParse\t") != std::string::npos)
                ++wire.Statements;
            if (query)
                ++wire.PlainQueries;
            if (query || line.find("\tSync") != std::string::npos)
                ++wire.RoundTrips;
        }
        start = end + 1;
    }
    return wire;
}

} // namespace testsupport
