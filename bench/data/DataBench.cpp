// Benchmarks of the data layer against plain libpq on the same server.
// Needs a server through libpq's environment and the template database
// (VELMORO_TEMPLATE_DB, default velmoro_template); it makes a database of
// its own from the template and drops it at the end.

#include "data/Database.h"
#include "data/OracleTranslator.h"
#include "data/PgValue.h"
#include "data/Query.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>

namespace {

std::string databaseName;
std::map<std::string, double> secondsPerIteration;

void run(PGconn* c, const std::string& sql)
{
    PGresult* r = PQexec(c, sql.c_str());
    const ExecStatusType s = PQresultStatus(r);
    std::string message = PQresultErrorMessage(r);
    PQclear(r);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
        throw std::runtime_error(sql + ": " + message);
}

PGconn* connect(const std::string& dbname)
{
    PGconn* c = PQconnectdb(("dbname=" + dbname).c_str());
    if (PQstatus(c) != CONNECTION_OK)
        throw std::runtime_error(std::string("cannot connect: ") + PQerrorMessage(c));
    return c;
}

void createDatabase()
{
    const char* t = std::getenv("VELMORO_TEMPLATE_DB");
    const std::string templ = t && *t ? t : "velmoro_template";
    databaseName = "bench_data_" + std::to_string(getpid());
    PGconn* admin = connect("postgres");
    run(admin, "CREATE DATABASE " + databaseName + " TEMPLATE " + templ);
    PQfinish(admin);
    PGconn* c = connect(databaseName);
    run(c, "SELECT compat.apply_database_settings()");
    run(c,
        "CREATE TABLE public.bench_rows AS SELECT g id, g * 1.25 n1, (g % 97)::numeric / 7 n2, g % 1000 i1, "
        "'text ' || g t1, ('name ' || (g % 500))::varchar(40) t2, timestamp '2024-01-01' + g * interval '1 "
        "minute' d1, "
        "timestamp '2020-02-29 12:00:00' d2, md5(g::text) t3, g::numeric / 3 n3 FROM generate_series(1, "
        "100000) g");
    run(c, "CREATE TABLE public.bench_upd (id numeric PRIMARY KEY, v numeric)");
    run(c, "INSERT INTO public.bench_upd SELECT g, 0 FROM generate_series(1, 10000) g");
    run(c, "VACUUM ANALYZE public.bench_rows");
    run(c, "VACUUM ANALYZE public.bench_upd");
    PQfinish(c);
}

void dropDatabase()
{
    PGconn* admin = connect("postgres");
    run(admin, "DROP DATABASE IF EXISTS " + databaseName + " WITH (FORCE)");
    PQfinish(admin);
}

// Times each iteration itself; the summary compares the fastest iterations,
// which a busy machine disturbs least.
class Timer
{
public:
    explicit Timer(benchmark::State& state)
        : state_(state)
    { }
    template <typename F> void measure(F&& body)
    {
        const auto start = std::chrono::steady_clock::now();
        body();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state_.SetIterationTime(s);
        if (best_ < 0 || s < best_)
            best_ = s;
    }
    void record(const std::string& name) const
    {
        if (best_ < 0)
            return;
        auto it = secondsPerIteration.find(name);
        if (it == secondsPerIteration.end() || best_ < it->second)
            secondsPerIteration[name] = best_;
    }

private:
    benchmark::State& state_;
    double best_ = -1;
};

const char* const wideQuery = "select id, n1, n2, i1, t1, t2, d1, d2, t3, n3 from public.bench_rows";

void BM_OpenRaw(benchmark::State& state)
{
    PGconn* c = connect(databaseName);
    Timer timer(state);
    double sum = 0;
    qsizetype chars = 0;
    for (auto _ : state) {
        timer.measure([&] {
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
            PQclear(r);
        });
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(chars);
    timer.record("open_raw");
    PQfinish(c);
}

void BM_OpenQuery(benchmark::State& state)
{
    PGconn* c = connect(databaseName);
    data::TDatabase database;
    database.SetHandle(c);
    data::TQuery q;
    q.SetDatabase(&database);
    q.SQL().SetText(wideQuery);
    Timer timer(state);
    double sum = 0;
    qsizetype chars = 0;
    for (auto _ : state) {
        timer.measure([&] {
            q.Open();
            data::TField* f[10];
            for (int i = 0; i < 10; ++i)
                f[i] = q.Fields(i);
            for (q.First(); !q.Eof(); q.Next()) {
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
    timer.record("open_query");
    database.SetHandle(nullptr);
    PQfinish(c);
}

const int updates = 10000;

void BM_UpdateRaw(benchmark::State& state)
{
    PGconn* c = connect(databaseName);
    Timer timer(state);
    for (auto _ : state) {
        run(c, "BEGIN");
        timer.measure([&] {
            for (int i = 1; i <= updates; ++i) {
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
        run(c, "ROLLBACK");
    }
    timer.record("update_raw");
    PQfinish(c);
}

void BM_UpdateQuery(benchmark::State& state)
{
    PGconn* c = connect(databaseName);
    data::TDatabase database;
    database.SetHandle(c);
    data::TQuery q;
    q.SetDatabase(&database);
    q.SQL().SetText("UPDATE PUBLIC.BENCH_UPD SET V = :V WHERE ID = :ID");
    Timer timer(state);
    for (auto _ : state) {
        timer.measure([&] {
            for (int i = 1; i <= updates; ++i) {
                q.ParamByName("V")->SetAsFloat(i * 0.5);
                q.ParamByName("ID")->SetAsInteger(i);
                q.ExecSQL();
            }
        });
        database.Rollback();
    }
    timer.record("update_query");
    database.SetHandle(nullptr);
    PQfinish(c);
}

const QString statement = QStringLiteral(
    "SELECT /*PRG# 0263*/ P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, NVL(VORTA.PKG_VORTA.GET_NO_UPDATE,0) "
    "NO_UPDATE,\n"
    "       DECODE(P.SITUACAO, 'A', 'Aberto', 'F', 'Fechado', 'Outro') SITUACAO, SYSDATE \"Data\"\n"
    "  FROM VORTA_VEN.PEDIDO P\n"
    " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "   AND P.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL\n"
    " ORDER BY \"NUMERO_PEDIDO\"");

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
        secondsPerIteration["translate_cached"] = s / double(n);
}

} // namespace

// Each kind twice, interleaved, so that neither profits from going second.
BENCHMARK(BM_OpenRaw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenQuery)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenRaw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenQuery)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_UpdateRaw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UpdateQuery)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UpdateRaw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UpdateQuery)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TranslateCached)->Unit(benchmark::kNanosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        createDatabase();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    dropDatabase();

    auto ratio = [](const char* a, const char* b) {
        return secondsPerIteration.count(a) && secondsPerIteration.count(b)
            ? secondsPerIteration[a] / secondsPerIteration[b]
            : 0.0;
    };
    std::printf("\nopen 100000 x 10 and read every field: TQuery / raw libpq = %.2f (limit 1.50)\n",
        ratio("open_query", "open_raw"));
    std::printf("10000 ExecSQL updates with savepoints / raw PQexecParams = %.2f (limit 1.30)\n",
        ratio("update_query", "update_raw"));
    std::printf("translation of a cached statement: %.0f ns (limit 1000 ns)\n",
        secondsPerIteration["translate_cached"] * 1e9);
    return 0;
}
