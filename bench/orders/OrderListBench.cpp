// The order list's search for one company and one month on 1,000,000
// orders, the way the window builds and opens it, against raw libpq running
// the same translated statement with the same values.
//
// Needs a server through libpq's environment and the template database
// (VELMORO_TEMPLATE_DB, default velmoro_template). The generated database
// (bench_orders) is kept for the next run; drop it to generate it again.

#include "orders/U_DigitacaoPedido.h"

#include "data/Database.h"
#include "data/OracleTranslator.h"
#include "data/Param.h"
#include "data/PgValue.h"
#include "data/Query.h"
#include "rtl/DateTime.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"
#include "vcl/ComboBox.h"
#include "vcl/DataModule.h"
#include "vcl/DateTimePicker.h"
#include "vcl/ScriptedUiDriver.h"
#include "vcl/SpeedButton.h"

#include "BenchDatabase.h"
#include "OrderListSession.h"

#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const char* const kDatabase = "bench_orders";
// One company and one month of the generated four years.
constexpr int kEmpresa = 3;
const rtl::TDateTime kInicio = rtl::EncodeDate(2023, 5, 1);
const rtl::TDateTime kFim = rtl::EncodeDate(2023, 5, 31);

double bestWindow = -1;
double bestRaw = -1;
int rowsWindow = 0;
int rowsRaw = 0;

void keepBest(double& best, double s)
{
    if (best < 0 || s < best)
        best = s;
}

// The generated database, made from the template the first time.
void prepareDatabase()
{
    PGconn* admin = benchsupport::Connect("postgres");
    const bool exists = !benchsupport::Scalar(
        admin, std::string("SELECT 1 FROM pg_database WHERE datname = '") + kDatabase + "'")
                             .empty();
    if (exists) {
        PGconn* c = benchsupport::Connect(kDatabase);
        const bool done
            = !benchsupport::Scalar(c, "SELECT 1 FROM pg_tables WHERE tablename = 'bench_gerado'").empty();
        PQfinish(c);
        if (done) {
            PQfinish(admin);
            return;
        }
        benchsupport::Scalar(admin, std::string("DROP DATABASE ") + kDatabase);
    }
    const char* t = std::getenv("VELMORO_TEMPLATE_DB");
    const std::string templ = t && *t ? t : "velmoro_template";
    std::fprintf(stderr, "generating 1,000,000 orders into %s ...\n", kDatabase);
    benchsupport::Scalar(admin, std::string("CREATE DATABASE ") + kDatabase + " TEMPLATE " + templ);
    PQfinish(admin);
    QFile f(QStringLiteral(ORDERS_BENCH_GENERATOR));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the generator");
    PGconn* c = benchsupport::Connect(kDatabase);
    benchsupport::Scalar(c, "SELECT compat.apply_database_settings()");
    benchsupport::Scalar(c, "SET search_path = \"$user\", public, oracle, compat, pg_catalog");
    benchsupport::Scalar(c, f.readAll().toStdString());
    benchsupport::Scalar(c, "VACUUM ANALYZE");
    PQfinish(c);
}

// The window over the generated database, as the host opens it: the list of company kEmpresa on the measured
// period, in an open transaction.
struct Janela : benchsupport::OrderListSession
{
    Janela()
        : OrderListSession(kDatabase,
            {"BEGIN", "SELECT pkg_vorta.set_empresa(" + std::to_string(kEmpresa) + ")"}, kInicio, kFim)
    { }
};

// The statement the window ran, translated, with its values as the window bound them.
struct Comando
{
    std::string sql;
    std::vector<std::string> valores;
    std::vector<Oid> tipos;
    std::vector<const char*> ponteiros;
    std::vector<char> nulos;
};

Comando comandoDa(kalder2::TF_DigitacaoPedido& lista)
{
    auto t = data::OracleTranslator::Cached(lista.MainTable->SQL().Text());
    Comando c;
    c.sql = t->NumberedUtf8.toStdString();
    for (const QString& nome : t->ParamNames) {
        data::TParam* p = lista.MainTable->ParamByName(nome);
        const data::PgParam pg = data::PgValue::ToParam(p->Value());
        c.valores.push_back(pg.Value.toStdString());
        c.tipos.push_back(pg.Type);
        c.nulos.push_back(pg.IsNull);
    }
    for (size_t i = 0; i < c.valores.size(); ++i)
        c.ponteiros.push_back(c.nulos[i] ? nullptr : c.valores[i].c_str());
    return c;
}

PGresult* executa(PGconn* conn, const Comando& c, const std::string& prefixo = {})
{
    return PQexecParams(conn, (prefixo + c.sql).c_str(), int(c.valores.size()), c.tipos.data(),
        c.ponteiros.data(), nullptr, nullptr, 0);
}

Janela* janela = nullptr;

void BM_PesquisaJanela(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        janela->Pesquisa();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        keepBest(bestWindow, s);
    }
    rowsWindow = janela->lista->MainTable->RecordCount();
}

void BM_PesquisaLibpq(benchmark::State& state)
{
    const Comando c = comandoDa(*janela->lista);
    PGconn* conn = benchsupport::Connect(kDatabase);
    benchsupport::Scalar(conn, "BEGIN");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        PGresult* r = executa(conn, c);
        if (PQresultStatus(r) != PGRES_TUPLES_OK)
            throw std::runtime_error(PQresultErrorMessage(r));
        // Every value read once, as a dataset reads them.
        qsizetype chars = 0;
        for (int i = 0; i < PQntuples(r); ++i)
            for (int k = 0; k < PQnfields(r); ++k)
                chars += PQgetlength(r, i, k);
        benchmark::DoNotOptimize(chars);
        rowsRaw = PQntuples(r);
        PQclear(r);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        keepBest(bestRaw, s);
    }
    PQfinish(conn);
}

} // namespace

// Each kind twice, interleaved, so that neither profits from going second.
BENCHMARK(BM_PesquisaLibpq)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PesquisaJanela)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PesquisaLibpq)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PesquisaJanela)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::string topo;
    int seqScans = 0;
    try {
        prepareDatabase();
        janela = new Janela;
        janela->Pesquisa();
        const Comando c = comandoDa(*janela->lista);
        PGresult* r = executa(janela->conn, c, "EXPLAIN ");
        if (PQresultStatus(r) != PGRES_TUPLES_OK)
            throw std::runtime_error(PQresultErrorMessage(r));
        topo = PQgetvalue(r, 0, 0);
        for (int i = 0; i < PQntuples(r); ++i) {
            const std::string linha = PQgetvalue(r, i, 0);
            if (linha.find("Seq Scan on pedido") != std::string::npos)
                ++seqScans;
        }
        PQclear(r);
        // ORDERS_BENCH_EXPLAIN=1 prints the statement, its values and its analysed plan.
        if (std::getenv("ORDERS_BENCH_EXPLAIN")) {
            std::fprintf(stderr, "%s\n", c.sql.c_str());
            for (size_t i = 0; i < c.valores.size(); ++i)
                std::fprintf(stderr, "$%zu = %s\n", i + 1, c.nulos[i] ? "NULL" : c.valores[i].c_str());
            PGresult* a = executa(janela->conn, c, "EXPLAIN (ANALYZE, BUFFERS) ");
            for (int i = 0; i < PQntuples(a); ++i)
                std::fprintf(stderr, "%s\n", PQgetvalue(a, i, 0));
            PQclear(a);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete janela;

    const double ratio = bestRaw > 0 ? bestWindow / bestRaw : 0;
    std::printf("\nsearch of company %d, %s to %s: %d rows (raw libpq %d rows)\n", kEmpresa,
        qPrintable(rtl::DateToStr(kInicio)), qPrintable(rtl::DateToStr(kFim)), rowsWindow, rowsRaw);
    std::printf("plan: %s\n", topo.c_str());
    std::printf("goal search_vs_libpq: %.2f x (limit 1.30) %s\n", ratio, ratio <= 1.30 ? "ok" : "over");
    std::printf("goal first_screen: %.1f ms (limit 150 ms, raw libpq %.1f ms) %s\n", bestWindow * 1000,
        bestRaw * 1000, bestWindow * 1000 < 150 ? "ok" : "over");
    std::printf("goal period_search_without_seq_scan_of_pedido: %d seq scans (limit 0) %s\n", seqScans,
        seqScans == 0 ? "ok" : "over");
    return 0;
}
