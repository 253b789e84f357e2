// Benchmarks of the data layer against plain libpq on the same server.
// Needs a server through libpq's environment and the template database
// (VELMORO_TEMPLATE_DB, default velmoro_template); it makes a database of
// its own from the template and drops it at the end.

#include "data/Database.h"
#include "data/OracleTranslator.h"
#include "data/PgValue.h"
#include "data/Query.h"
#include "data/UpdateSQL.h"
#include "rtl/Exceptions.h"

#include "BenchDatabase.h"

#include <QCoreApplication>

#include <malloc.h>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Filled by createDatabase before anything else needs it, then read by every later connection and
// by dropDatabase. It goes into CREATE and DROP DATABASE unquoted, so it has to stay a plain
// lower-case identifier.
std::string databaseName;

// Builds the tables that both sides share: bench_rows for reading, bench_upd for updates, bench_tx
// and bench_acc for the concurrent sessions. The first connection goes to postgres because the new
// database has to exist before the second one can open it.
void createDatabase()
{
    // An unset variable and an empty one both fall back to the default template.
    const char* t = std::getenv("VELMORO_TEMPLATE_DB");
    const std::string templ = t && *t ? t : "velmoro_template";
    // The process id keeps runs on the same server apart: process 4711 works in bench_data_4711.
    databaseName = "bench_data_" + std::to_string(getpid());
    PGconn* admin = benchsupport::Connect("postgres");
    benchsupport::Run(admin, "CREATE DATABASE " + databaseName + " TEMPLATE " + templ);
    PQfinish(admin);
    PGconn* c = benchsupport::Connect(databaseName);
    benchsupport::Run(c, "SELECT compat.apply_database_settings()");
    // Row g = 1 holds n1 1.25, n2 1/7, i1 1, t1 "text 1", t2 "name 1" and n3 1/3. The divisions by
    // 7 and 3 give numerics with long fractions, so number parsing has real work to do.
    benchsupport::Run(c,
        "CREATE TABLE public.bench_rows AS SELECT g id, g * 1.25 n1, (g % 97)::numeric / 7 n2, g % 1000 i1, "
        "'text ' || g t1, ('name ' || (g % 500))::varchar(40) t2, timestamp '2024-01-01' + g * interval '1 "
        "minute' d1, "
        "timestamp '2020-02-29 12:00:00' d2, md5(g::text) t3, g::numeric / 3 n3 FROM generate_series(1, "
        "100000) g");
    // The primary key makes each update by id an index lookup. Both update benchmarks roll back,
    // so v is 0 again whenever an iteration starts.
    benchsupport::Run(c, "CREATE TABLE public.bench_upd (id numeric PRIMARY KEY, v numeric)");
    benchsupport::Run(c, "INSERT INTO public.bench_upd SELECT g, 0 FROM generate_series(1, 10000) g");
    // NOT NULL on v is what the deliberately failing inserts run into; without it they would
    // succeed and leave rows behind.
    benchsupport::Run(
        c, "CREATE TABLE public.bench_tx (id numeric PRIMARY KEY, s integer, v integer NOT NULL)");
    benchsupport::Run(c, "CREATE TABLE public.bench_acc (id integer PRIMARY KEY, v integer)");
    // Ids 0 to 999: the eight sessions use 0 to 799, a hundred each, and the idle writer takes
    // 999.
    benchsupport::Run(c, "INSERT INTO public.bench_acc SELECT g, 0 FROM generate_series(0, 999) g");
    // No automatic analyze: it would take transaction ids of its own.
    benchsupport::Run(c, "ALTER TABLE public.bench_tx SET (autovacuum_enabled = off)");
    benchsupport::Run(c, "ALTER TABLE public.bench_acc SET (autovacuum_enabled = off)");
    // VACUUM cannot run inside a transaction block, so each table gets a call of its own. It also
    // has to come after the inserts, to give the planner statistics for the filled tables.
    benchsupport::Run(c, "VACUUM ANALYZE public.bench_acc");
    benchsupport::Run(c, "VACUUM ANALYZE public.bench_rows");
    benchsupport::Run(c, "VACUUM ANALYZE public.bench_upd");
    PQfinish(c);
}

// Used on the normal path and after an exception. IF EXISTS covers a failure before the database
// was made, and FORCE ends sessions still connected to it. The connection goes to postgres because
// a session cannot drop the database it is in.
void dropDatabase()
{
    PGconn* admin = benchsupport::Connect("postgres");
    benchsupport::Run(admin, "DROP DATABASE IF EXISTS " + databaseName + " WITH (FORCE)");
    PQfinish(admin);
}

// Times each iteration itself; the summary compares medians of all the
// iterations of a kind, raw and layer taking turns, so that a busy machine
// disturbs both alike.
std::map<std::string, std::vector<double>> samples;

// Sorts its own copy, so the caller's samples keep their order. An even count averages the two
// middle values: 4, 1, 3, 2 gives 2.5. No samples give 0, which the callers that divide by a
// median test for.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Hands one measured duration both to the benchmark library and to samples. Timers with the same
// name append to the same list, so four registrations of three iterations leave 12 samples. The
// benchmark must be registered with UseManualTime, or the library ignores the time set here.
class Timer
{
public:
    Timer(benchmark::State& state, std::string name)
        : state_(state)
        , name_(std::move(name))
    { }
    // Only what the body does is timed; work before or after the call stays out. A body that
    // throws records nothing.
    template <typename F> void measure(F&& body)
    {
        const auto start = std::chrono::steady_clock::now();
        body();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state_.SetIterationTime(s);
        samples[name_].push_back(s);
    }

private:
    benchmark::State& state_;
    std::string name_;
};

// Both open benchmarks address these columns by position: 0 to 3 and 9 are numbers, 4, 5 and 8
// text, 6 and 7 timestamps. A change to this list has to be carried into both loops.
const char* const wideQuery = "select id, n1, n2, i1, t1, t2, d1, d2, t3, n3 from public.bench_rows";

// The baseline for opening and reading: libpq fetches the whole result, then every field of every
// row is converted to a number, a string or a date, as the layer's callers would need it.
void BM_OpenRaw(benchmark::State& state)
{
    PGconn* c = benchsupport::Connect(databaseName);
    Timer timer(state, "open_raw");
    double sum = 0;
    qsizetype chars = 0;
    for (auto _ : state) {
        timer.measure([&] {
            // The last argument, 0, asks for text results, which is why each value is parsed from
            // characters below.
            PGresult* r = PQexecParams(c, wideQuery, 0, nullptr, nullptr, nullptr, nullptr, 0);
            const int rows = PQntuples(r);
            for (int i = 0; i < rows; ++i) {
                for (int col : {0, 1, 2, 3, 9})
                    sum += data::PgValue::ParseDouble(PQgetvalue(r, i, col), PQgetlength(r, i, col));
                for (int col : {4, 5, 8})
                    chars += QString::fromUtf8(PQgetvalue(r, i, col), PQgetlength(r, i, col)).size();
                for (int col : {6, 7})
                    sum += data::PgValue::ParseDateTime(PQgetvalue(r, i, col), PQgetlength(r, i, col)).Value;
            }
            // Freeing the result is inside the measure, as q.Close() is on the layer's side.
            PQclear(r);
        });
    }
    // Makes the totals count as used, so the compiler cannot drop the conversions that produced
    // them.
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(chars);
    PQfinish(c);
}

// The same query and the same fields read through TQuery. The connection is opened here and lent
// to the database object, so this function also has to close it.
void BM_OpenQuery(benchmark::State& state)
{
    PGconn* c = benchsupport::Connect(databaseName);
    data::TDatabase database;
    database.SetHandle(c);
    data::TQuery q;
    q.SetDatabase(&database);
    q.SQL().SetText(wideQuery);
    Timer timer(state, "open_query");
    double sum = 0;
    qsizetype chars = 0;
    for (auto _ : state) {
        timer.measure([&] {
            q.Open();
            // The field pointers are looked up once per Open and reused for all rows. The lookup
            // is repeated in each iteration because the query is closed in between.
            data::TField* f[10];
            for (int i = 0; i < 10; ++i)
                f[i] = q.Fields(i);
            for (q.First(); !q.Eof(); q.Next()) {
                // i1 is read as an integer here and parsed as a double on the raw side; its values
                // run from 0 to 999, so both add the same amount.
                sum += f[0]->AsFloat() + f[1]->AsFloat() + f[2]->AsFloat() + f[3]->AsInteger()
                    + f[9]->AsFloat();
                chars += f[4]->AsString().size() + f[5]->AsString().size() + f[8]->AsString().size();
                sum += f[6]->AsDateTime().Value + f[7]->AsDateTime().Value;
            }
            q.Close();
        });
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(chars);
    // Detached before PQfinish, so that the database object, which is destroyed later, does not
    // hold a closed connection.
    database.SetHandle(nullptr);
    PQfinish(c);
}

// Equals the number of rows in bench_upd, so ids 1 to 10000 each hit exactly one row.
const int updates = 10000;

// One round trip per update, all in one transaction. BEGIN and ROLLBACK stand outside the measure,
// and the rollback gives the next iteration unchanged values.
void BM_UpdateRaw(benchmark::State& state)
{
    PGconn* c = benchsupport::Connect(databaseName);
    Timer timer(state, "update_raw");
    for (auto _ : state) {
        benchsupport::Run(c, "BEGIN");
        timer.measure([&] {
            for (int i = 1; i <= updates; ++i) {
                // Parameters travel as text: i = 1 sends "0.500000" and "1". The strings must
                // outlive the call, since values holds only their pointers.
                const std::string v = std::to_string(i * 0.5);
                const std::string id = std::to_string(i);
                const char* values[] = {v.c_str(), id.c_str()};
                PGresult* r = PQexecParams(c, "update public.bench_upd set v = $1 where id = $2", 2, nullptr,
                    values, nullptr, nullptr, 0);
                if (PQresultStatus(r) != PGRES_COMMAND_OK)
                    throw std::runtime_error(PQresultErrorMessage(r));
                PQclear(r);
            }
        });
        benchsupport::Run(c, "ROLLBACK");
    }
    PQfinish(c);
}

// The same updates through one TQuery whose text is set once and whose parameters change for each
// row. No BEGIN is sent here: the transaction is left to the layer and ended by Rollback after the
// clock has stopped.
void BM_UpdateQuery(benchmark::State& state)
{
    PGconn* c = benchsupport::Connect(databaseName);
    data::TDatabase database;
    database.SetHandle(c);
    data::TQuery q;
    q.SetDatabase(&database);
    q.SQL().SetText("UPDATE PUBLIC.BENCH_UPD SET V = :V WHERE ID = :ID");
    Timer timer(state, "update_query");
    for (auto _ : state) {
        timer.measure([&] {
            for (int i = 1; i <= updates; ++i) {
                // The parameters are looked up by name for every row, so that lookup is part of
                // the measured cost.
                q.ParamByName("V")->SetAsFloat(i * 0.5);
                q.ParamByName("ID")->SetAsInteger(i);
                q.ExecSQL();
            }
        });
        database.Rollback();
    }
    database.SetHandle(nullptr);
    PQfinish(c);
}

// Oracle text with NVL, DECODE, SYSDATE, a comment, quoted names and named parameters. It is only
// translated, never sent to the server.
const QString statement = QStringLiteral(
    "SELECT /*PRG# 0263*/ P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, NVL(VORTA.PKG_VORTA.GET_NO_UPDATE,0) "
    "NO_UPDATE,\n"
    "       DECODE(P.SITUACAO, 'A', 'Aberto', 'F', 'Fechado', 'Outro') SITUACAO, SYSDATE \"Data\"\n"
    "  FROM VORTA_VEN.PEDIDO P\n"
    " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "   AND P.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL\n"
    " ORDER BY \"NUMERO_PEDIDO\"");

// The first call is made before the clock starts, so the loop times repeated translations of a
// text already seen. One call is too short to time by itself, so each run stores an average: 0.5 s
// over 1,000,000 calls is 500 ns. The library may run this function several times with growing
// counts, and each run adds one sample.
void BM_TranslateCached(benchmark::State& state)
{
    data::Translate(statement);
    const auto start = std::chrono::steady_clock::now();
    qint64 n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(data::Translate(statement));
        ++n;
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (n > 0)
        samples["translate_cached"].push_back(s / double(n));
}

// Eight workstations of short transactions: an insert and an update, and
// every tenth transaction a statement that fails, then the commit. The raw
// side does the same with plain BEGIN / COMMIT (its failing statement runs
// on its own, as a failure would end its transaction). Each session writes
// rows of its own, so the sessions never wait for each other's locks.
const int sessionCount = 8;
// Eight sessions make 2,400 commits per phase, the divisor of xidsPerCommit. A session's ids are
// consecutive within a block of 1,000,000, so this number has to stay below that.
const int transactionsPerSession = 300;
// First id of the next block in bench_tx. The sessions' rows stay committed between phases, so
// each phase takes a fresh block of 100,000,000 to keep the primary key free of duplicates. In the
// first phase session 0 starts at 1 and session 7 at 7,000,001; the next block starts at
// 100,000,001.
std::atomic<long long> nextRowBase{1};

// Open only while main runs the rounds. It is used from the main thread alone, as a libpq
// connection must not be shared by threads at the same time.
PGconn* adminConnection = nullptr;

// Asking for the id assigns one to the asking transaction, so every call uses up an id itself;
// together subtracts it.
long long currentXid()
{
    PGresult* r = PQexec(adminConnection, "select pg_current_xact_id()::text");
    const long long x = std::atoll(PQgetvalue(r, 0, 0));
    PQclear(r);
    return x;
}

struct Phase
{
    // From the release of the sessions to the end of the slowest one.
    double seconds = 0;
    // Ids used during the phase divided by its commits; 1.0 means that nothing but the commits'
    // own transactions took an id.
    double xidsPerCommit = 0;
};

// Runs body(k, base) on the sessions at once (each prepares itself first); the wall time of all.
template <typename Prepare> Phase together(Prepare prepare)
{
    // Two flags form a starting gate: each thread connects and prepares, counts itself in ready,
    // then spins until go is set. The setup therefore stays out of both the time and the id count.
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    // Each thread writes only its own slot, and the slots are read after the joins, so no lock is
    // needed.
    std::vector<double> ends(sessionCount);
    // The sessions end after the count: ending one drops its temporary
    // objects, which takes a transaction id that belongs to no commit.
    std::vector<std::function<void(long long)>> bodies(sessionCount);
    std::vector<std::thread> threads;
    const long long base = nextRowBase.fetch_add(100000000);
    for (int k = 0; k < sessionCount; ++k) {
        threads.emplace_back([&, k] {
            try {
                bodies[size_t(k)] = prepare(k);
                ++ready;
                while (!go)
                    std::this_thread::yield();
                // Session k works from base + k * 1,000,000, which keeps the inserted ids of the
                // sessions apart.
                bodies[size_t(k)](base + k * 1000000LL);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "session %d: %s\n", k, e.what());
                // Ends the whole process, because a session that failed before counting itself
                // ready would leave the main thread waiting forever.
                std::abort();
            }
            ends[size_t(k)]
                = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        });
    }
    while (ready < sessionCount)
        std::this_thread::yield();
    // Read after all sessions are ready, so ids used by their setup are not counted, and before
    // the start time, so this query is not timed.
    const long long xidBefore = currentXid();
    const double start
        = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    go = true;
    for (std::thread& t : threads)
        t.join();
    Phase p;
    p.seconds = *std::max_element(ends.begin(), ends.end()) - start;
    // With 1000 as the first reading, 2,400 commits take 1001 to 3400 and the second reading
    // itself takes 3401: (3401 - 1000 - 1) / 2400 = 1.0.
    p.xidsPerCommit = double(currentXid() - xidBefore - 1) / double(sessionCount * transactionsPerSession);
    return p;
}

// Sends a statement that returns no rows, with every parameter as text. Any status but
// PGRES_COMMAND_OK counts as a failure, so a SELECT would throw too; mayFail swallows the error.
void execParams(PGconn* c, const char* sql, std::initializer_list<std::string> values, bool mayFail = false)
{
    std::vector<const char*> v;
    for (const std::string& s : values)
        v.push_back(s.c_str());
    PGresult* r = PQexecParams(c, sql, int(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    // Copied before PQclear, because the message belongs to the result.
    const std::string message = PQresultErrorMessage(r);
    PQclear(r);
    if (!ok && !mayFail)
        throw std::runtime_error(message);
}

// The baseline load. The lambda connects and returns the body to run once the gate opens.
Phase rawSessions()
{
    return together([](int k) {
        // A shared pointer, because std::function needs a callable that can be copied. The
        // returned body holds it, so the connection closes only when together lets go of the
        // bodies, after the last id reading.
        auto c = std::shared_ptr<PGconn>(benchsupport::Connect(databaseName), PQfinish);
        return [c, k](long long base) {
            for (int i = 0; i < transactionsPerSession; ++i) {
                benchsupport::Run(c.get(), "BEGIN");
                execParams(c.get(), "insert into public.bench_tx (id, s, v) values ($1, $2, $3)",
                    {std::to_string(base + i), std::to_string(k), std::to_string(i)});
                // Session 3 at i = 250 updates id 350. A session goes through its hundred rows
                // three times per phase.
                execParams(c.get(), "update public.bench_acc set v = v + 1 where id = $1",
                    {std::to_string(k * 100 + i % 100)});
                benchsupport::Run(c.get(), "COMMIT");
                if (i % 10 == 9)
                    execParams(c.get(), "insert into public.bench_tx (id, s, v) values ($1, $2, null)",
                        {std::to_string(base + i), std::to_string(k)}, true);
            }
        };
    });
}

// The same load through the layer. Every session has its own connection, database object and
// queries, so the threads share none of them.
Phase layerSessions()
{
    return together([](int k) {
        // The member order matters: destruction runs backwards, so the queries go before the
        // database they are bound to, and the connection goes last.
        struct Session
        {
            std::shared_ptr<PGconn> conn;
            data::TDatabase database;
            data::TQuery insert, update, failing;
        };
        auto s = std::make_shared<Session>();
        s->conn = std::shared_ptr<PGconn>(benchsupport::Connect(databaseName), PQfinish);
        s->database.SetHandle(s->conn.get());
        for (data::TQuery* q : {&s->insert, &s->update, &s->failing})
            q->SetDatabase(&s->database);
        s->insert.SQL().SetText("INSERT INTO PUBLIC.BENCH_TX (ID, S, V) VALUES (:ID, :S, :V)");
        s->update.SQL().SetText("UPDATE PUBLIC.BENCH_ACC SET V = V + 1 WHERE ID = :ID");
        s->failing.SQL().SetText("INSERT INTO PUBLIC.BENCH_TX (ID, S, V) VALUES (:ID, :S, NULL)");
        // Makes the layer run a first statement before the gate, so what it does on first use is
        // not timed.
        s->database.Execute("SELECT 1 FROM DUAL");
        return [s, k](long long base) {
            for (int i = 0; i < transactionsPerSession; ++i) {
                // The ids reach the order of a billion over a run, far below 2^53, so a double
                // still holds them exactly.
                s->insert.ParamByName("ID")->SetAsFloat(double(base + i));
                s->insert.ParamByName("S")->SetAsInteger(k);
                s->insert.ParamByName("V")->SetAsInteger(i);
                s->insert.ExecSQL();
                s->update.ParamByName("ID")->SetAsInteger(k * 100 + i % 100);
                s->update.ExecSQL();
                if (i % 10 == 9) {
                    s->failing.ParamByName("ID")->SetAsFloat(double(base + i));
                    s->failing.ParamByName("S")->SetAsInteger(k);
                    // Only a database error is expected here. Any other exception reaches the
                    // thread's handler and ends the process.
                    try {
                        s->failing.ExecSQL();
                    } catch (const rtl::EDatabaseError&) {
                        // Undone alone; the transaction goes on.
                    }
                }
                s->database.Commit();
            }
            // Runs in the session's own thread and inside its time, and before the connection
            // closes with the Session.
            s->database.SetHandle(nullptr);
        };
    });
}

// A ninth workstation that saved a 200-row list and has not committed yet.
struct IdleWriter
{
    PGconn* conn = nullptr;
    data::TDatabase database;
    data::TQuery list;
    data::TUpdateSQL update;

    // Leaves its transaction open with one updated account and 200 inserted rows, which stay
    // uncommitted until the destructor rolls them back.
    IdleWriter()
    {
        conn = benchsupport::Connect(databaseName);
        database.SetHandle(conn);
        // Id 999 lies outside the sessions' 0 to 799, so they never wait for this row's lock.
        database.Execute("UPDATE PUBLIC.BENCH_ACC SET V = V WHERE ID = 999");
        list.SetDatabase(&database);
        // Every id is positive, so this opens an empty list that is there only to be appended to.
        list.SQL().SetText("SELECT ID, S, V FROM PUBLIC.BENCH_TX WHERE ID < 0");
        update.InsertSQL().SetText("INSERT INTO PUBLIC.BENCH_TX (ID, S, V) VALUES (:ID, :S, :V)");
        list.SetCachedUpdates(true);
        list.SetUpdateObject(&update);
        list.Open();
        // Takes a block of its own from the shared counter, so its ids cannot meet those of the
        // sessions started afterwards.
        const long long base = nextRowBase.fetch_add(100000000);
        for (int i = 0; i < 200; ++i) {
            list.Append();
            list.FieldByName("ID")->SetAsFloat(double(base + i));
            list.FieldByName("S")->SetAsInteger(99);
            list.FieldByName("V")->SetAsInteger(i);
            list.Post();
        }
        // With cached updates on, the posts above stay in the list; this call sends them as
        // inserts through the update object. No commit follows, which is the state to be measured.
        list.ApplyUpdates();
    }
    // Ends the transaction before the connection is detached and closed.
    ~IdleWriter()
    {
        list.Close();
        database.Rollback();
        database.SetHandle(nullptr);
        PQfinish(conn);
    }
};

Phase layerSessionsBesideIdleWriter()
{
    // A local object, so the writer's transaction is open before the sessions start and is rolled
    // back only after their figures are complete.
    IdleWriter idle;
    return layerSessions();
}

// A ninth workstation in a transaction that holds its id and wrote
// nothing: what the writer costs the others beyond its rows (the rows
// they may not clean up while it is open).
Phase layerSessionsBesideIdleTransaction()
{
    PGconn* idle = benchsupport::Connect(databaseName);
    benchsupport::Run(idle, "BEGIN");
    // BEGIN alone gives a transaction no id; asking for it assigns one.
    benchsupport::Run(idle, "SELECT txid_current()");
    Phase p = layerSessions();
    benchsupport::Run(idle, "ROLLBACK");
    PQfinish(idle);
    return p;
}

} // namespace

// Raw and layer take turns, four times each.
BENCHMARK(BM_OpenRaw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenQuery)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenRaw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenQuery)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenRaw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenQuery)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenRaw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenQuery)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
// The updates take turns three times with two iterations each, which leaves six samples a side.
BENCHMARK(BM_UpdateRaw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_UpdateQuery)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_UpdateRaw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_UpdateQuery)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_UpdateRaw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_UpdateQuery)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
// Neither manual time nor a fixed count: the function keeps its own clock, and the library chooses
// how many iterations to run.
BENCHMARK(BM_TranslateCached)->Unit(benchmark::kNanosecond);

namespace {

// One line per goal: the measured value, the limit, ok or over.
void goal(const char* name, double measured, const char* unit, bool atLeast, double limit)
{
    const bool ok = atLeast ? measured >= limit : measured <= limit;
    std::printf("goal %s: %.2f %s (limit %s %.2f) %s\n", name, measured, unit, atLeast ? ">=" : "<=", limit,
        ok ? "ok" : "over");
}

} // namespace

// Runs the single-connection benchmarks first, then three rounds of concurrent sessions, drops the
// database and prints the results from memory. A missed goal shows only in the text; the exit code
// is 1 only after an exception.
int main(int argc, char** argv)
{
    // Freed memory stays with the process, so that neither side pays for
    // the other's page faults.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::vector<Phase> raw, layer, besideIdle, besideTransaction;
    std::vector<double> loads; // the machine's load average as each round began
    try {
        createDatabase();
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        adminConnection = benchsupport::Connect(databaseName);
        // Raw, layer and layer beside the idle writer take turns.
        for (int round = 0; round < 3; ++round) {
            double load = 0;
            // -1 marks a round for which the system gave no load average.
            loads.push_back(getloadavg(&load, 1) == 1 ? load : -1);
            raw.push_back(rawSessions());
            layer.push_back(layerSessions());
            besideIdle.push_back(layerSessionsBesideIdleWriter());
            besideTransaction.push_back(layerSessionsBesideIdleTransaction());
        }
        PQfinish(adminConnection);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        dropDatabase();
        return 1;
    }
    dropDatabase();

    // Medians of 240 ms over 200 ms give 1.2. A name without samples has a median of 0, and a zero
    // divisor gives 0 instead of a division by zero.
    auto ratio = [](const char* a, const char* b) {
        const double below = median(samples[b]);
        return below > 0 ? median(samples[a]) / below : 0.0;
    };
    // The member pointer lets one function take the median of either figure; with three rounds it
    // is the middle one.
    auto med = [](const std::vector<Phase>& phases, double Phase::*member) {
        std::vector<double> v;
        for (const Phase& p : phases)
            v.push_back(p.*member);
        return median(v);
    };
    const double rawSeconds = med(raw, &Phase::seconds);
    const double layerSeconds = med(layer, &Phase::seconds);
    const double idleSeconds = med(besideIdle, &Phase::seconds);
    const double rawXids = med(raw, &Phase::xidsPerCommit);
    const double layerXids = med(layer, &Phase::xidsPerCommit);
    std::printf(
        "\n8 sessions x %d transactions: raw %.3f s, layer %.3f s, layer beside an idle writer %.3f s\n",
        transactionsPerSession, rawSeconds, layerSeconds, idleSeconds);
    std::printf("transaction ids per commit: raw %.4f, layer %.4f\n", rawXids, layerXids);
    // Whether a slower run beside the writer is the writer or the machine:
    // each round's figures side by side, and beside a transaction that only
    // holds its id.
    for (size_t round = 0; round < layer.size(); ++round)
        std::printf("round %zu (load %.1f): raw %.3f s, layer alone %.3f s, beside the idle writer %.3f s "
                    "(%.2f), beside an "
                    "idle transaction %.3f s (%.2f)\n",
            round + 1, loads[round], raw[round].seconds, layer[round].seconds, besideIdle[round].seconds,
            layer[round].seconds / besideIdle[round].seconds, besideTransaction[round].seconds,
            layer[round].seconds / besideTransaction[round].seconds);
    const double transactionSeconds = med(besideTransaction, &Phase::seconds);
    std::printf(
        "8 sessions beside an idle transaction holding only its id: %.3f s, %.2f of their rate alone\n",
        transactionSeconds, transactionSeconds > 0 ? layerSeconds / transactionSeconds : 0);
    goal("open_100000x10_read_every_field", ratio("open_query", "open_raw"), "x raw libpq", false, 1.2);
    goal("10000_updates_with_savepoints", ratio("update_query", "update_raw"), "x raw libpq", false, 1.2);
    goal("translate_cached_statement", median(samples["translate_cached"]) * 1e9, "ns", false, 1000);
    // Both sides run the same number of transactions, so the inverted times give the rate: raw 1.8
    // s against layer 2.0 s is 0.90, which just meets the limit.
    goal(
        "8_sessions_throughput", layerSeconds > 0 ? rawSeconds / layerSeconds : 0, "of raw libpq", true, 0.9);
    goal("8_sessions_beside_idle_200_row_writer", idleSeconds > 0 ? layerSeconds / idleSeconds : 0,
        "of their rate alone", true, 0.9);
    goal("transaction_ids_per_commit", rawXids > 0 ? layerXids / rawXids : 0, "x raw libpq", false, 2.0);
    return 0;
}
