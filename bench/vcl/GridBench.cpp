// Benchmarks of the grid pack over a 30-column table shaped like the order
// list, against plain libpq on the same server and in the same run.
// Needs a server through libpq's environment and the template database
// (VELMORO_TEMPLATE_DB, default velmoro_template); it makes a database of its
// own from the template and drops it at the end. Runs on Qt's offscreen
// platform unless QT_QPA_PLATFORM says otherwise.

#include "vcl/Application.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBBandedTableView.h"
#include "vcl/CxGridSite.h"
#include "vcl/CxGridTree.h"
#include "vcl/CxGridViewModel.h"
#include "vcl/CxStyle.h"
#include "vcl/Form.h"

#include "data/DataSource.h"
#include "data/Database.h"
#include "data/PgValue.h"
#include "data/Query.h"

#include "BenchDatabase.h"

#include <QApplication>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>

namespace {

// Set by createDatabase; the benchmarks and dropDatabase read it from here.
std::string databaseName;
std::map<std::string, double> best; // seconds per iteration, the fastest
// Keyed like the times: "raw/5000" for a bare result, "grid/5000" for an open window.
std::map<std::string, double> bytes; // memory held

// The columns: name, SQL that makes the value from g, and how a reader takes it.
enum class Kind { Number, Text, Date };
// Make goes into the CREATE TABLE, Name into the SELECTs and the grid's field names, and Read
// tells readAll how to parse the value.
struct Column
{
    const char* Name;
    const char* Make;
    Kind Read;
};
// The order matters: readAll matches result columns to these entries by position, and the first 13
// go to the grid's first band. Values depend only on g, so each run has the same data: g = 7 gives
// numero_pedido 100002 (integer division), uf 'MG', situacao 'F' and a null observacao.
const Column columns[] = {
    {"id", "g", Kind::Number},
    {"numero_pedido", "100000 + g / 3", Kind::Number},
    {"data_emissao", "timestamp '2024-03-01' + (g % 31) * interval '1 day'", Kind::Date},
    {"data_entrega", "timestamp '2024-03-05' + (g % 35) * interval '1 day'", Kind::Date},
    {"codigo_cliente", "g % 2000", Kind::Number},
    {"nome_cliente", "('Cliente ' || (g % 2000) || ' Comércio de Carnes Ltda')::varchar(60)", Kind::Text},
    {"cidade", "('Cidade ' || (g % 300))::varchar(40)", Kind::Text},
    {"uf", "(array['SP','MG','RS','PR','SC','GO'])[1 + g % 6]::varchar(2)", Kind::Text},
    {"codigo_vendedor", "g % 40", Kind::Number},
    {"nome_vendedor", "('Vendedor ' || (g % 40))::varchar(40)", Kind::Text},
    {"situacao", "(array['A','F','C'])[1 + g % 3]::varchar(1)", Kind::Text},
    {"tipo_pedido", "(array['VD','BN','TR'])[1 + g % 3]::varchar(2)", Kind::Text},
    {"condicao_pagamento", "('28/35/42 dias ' || (g % 5))::varchar(20)", Kind::Text},
    {"codigo_produto", "1000 + g % 450", Kind::Number},
    {"descricao_produto", "('Corte bovino resfriado ' || (g % 450))::varchar(60)", Kind::Text},
    {"unidade", "(array['KG','CX','UN'])[1 + g % 3]::varchar(3)", Kind::Text},
    {"quantidade", "((g % 97) * 1.5)::numeric(12,3)", Kind::Number},
    {"peso_bruto", "((g % 89) * 10.25)::numeric(12,3)", Kind::Number},
    {"peso_liquido", "((g % 89) * 9.75)::numeric(12,3)", Kind::Number},
    {"preco_unitario", "(10 + (g % 53) * 0.37)::numeric(12,4)", Kind::Number},
    {"valor_desconto", "((g % 7) * 1.1)::numeric(12,2)", Kind::Number},
    {"valor_total", "((g % 97) * 1.5 * (10 + (g % 53) * 0.37))::numeric(14,2)", Kind::Number},
    {"numero_carga", "g / 40", Kind::Number},
    {"placa", "('ABC' || (1000 + g % 900))::varchar(8)", Kind::Text},
    {"transportadora", "('Transportes ' || (g % 25))::varchar(40)", Kind::Text},
    {"observacao", "case when g % 4 = 0 then 'Entregar pela manhã' end::varchar(80)", Kind::Text},
    {"usuario", "('USUARIO' || (g % 12))::varchar(20)", Kind::Text},
    {"data_alteracao", "timestamp '2024-03-01 08:00' + g * interval '37 seconds'", Kind::Date},
    {"lote", "('L' || (g % 777))::varchar(12)", Kind::Text},
    {"prioridade", "g % 5", Kind::Number},
};
const int columnCount = int(sizeof(columns) / sizeof(columns[0]));

std::string selectList()
{
    // Names the columns one by one instead of using *, so that the result keeps the order of the
    // array, on which readAll depends.
    std::string list;
    for (const Column& c : columns)
        list += (list.empty() ? "" : ", ") + std::string(c.Name);
    return list;
}

// The same SELECT for libpq ($1) and for the query (:N).
std::string rawSelect()
{
    // The ids run from 1 without gaps, so the bound on id is also the number of rows: 5000 returns
    // exactly 5000.
    return "select " + selectList() + " from public.bench_orders where id <= $1 order by id";
}
QString querySelect()
{
    return QString::fromStdString(
        "select " + selectList() + " from public.bench_orders where id <= :N order by id");
}

// Clones the template from a connection to "postgres", then fills the clone through a connection
// of its own. It must run before the benchmarks, which only read the table.
void createDatabase()
{
    const char* t = std::getenv("VELMORO_TEMPLATE_DB");
    const std::string templ = t && *t ? t : "velmoro_template";
    databaseName = "bench_grid_" + std::to_string(getpid());
    PGconn* admin = benchsupport::Connect("postgres");
    benchsupport::Run(admin, "CREATE DATABASE " + databaseName + " TEMPLATE " + templ);
    PQfinish(admin);
    PGconn* c = benchsupport::Connect(databaseName);
    benchsupport::Run(c, "SELECT compat.apply_database_settings()");
    std::string make;
    for (const Column& col : columns)
        make += (make.empty() ? "" : ", ") + std::string(col.Make) + " " + col.Name;
    // 50000 rows is the largest size the benchmarks ask for. A larger Arg needs a larger series
    // here, or BM_FirstScreen's row count check throws.
    benchsupport::Run(
        c, "CREATE TABLE public.bench_orders AS SELECT " + make + " FROM generate_series(1, 50000) g");
    // The key lets the server read rows in id order from an index, so a cursor can give the first
    // 500 without sorting the table.
    benchsupport::Run(c, "ALTER TABLE public.bench_orders ADD PRIMARY KEY (id)");
    // Done before the timing, so that the planner has its statistics. VACUUM cannot run inside a
    // transaction block, hence a statement of its own.
    benchsupport::Run(c, "VACUUM ANALYZE public.bench_orders");
    PQfinish(c);
}

void dropDatabase()
{
    PGconn* admin = benchsupport::Connect("postgres");
    // Also called after a failure: IF EXISTS covers a database that was never made, and FORCE ends
    // sessions still connected to it.
    benchsupport::Run(admin, "DROP DATABASE IF EXISTS " + databaseName + " WITH (FORCE)");
    PQfinish(admin);
}

size_t heapInUse()
{
    // Adds the blocks glibc maps separately to those in its arenas; without hblkhd the large
    // allocations would be missed.
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Reads every value of a result as the dataset would (numbers, texts, dates).
double readAll(const PGresult* r)
{
    // The sum has no meaning of its own. It makes each parsed value count, so that the compiler
    // cannot drop the parsing.
    double sum = 0;
    const int rows = PQntuples(r);
    for (int i = 0; i < rows; ++i) {
        for (int col = 0; col < columnCount; ++col) {
            // Nulls have nothing to parse; observacao is null in three rows out of four.
            if (PQgetisnull(r, i, col))
                continue;
            const char* v = PQgetvalue(r, i, col);
            const int n = PQgetlength(r, i, col);
            switch (columns[col].Read) {
            case Kind::Number:
                sum += data::PgValue::ParseDouble(v, n);
                break;
            case Kind::Text:
                // Builds the QString, so that the raw side also pays for decoding UTF-8.
                sum += QString::fromUtf8(v, n).size();
                break;
            case Kind::Date:
                sum += data::PgValue::ParseDateTime(v, n).Value;
                break;
            }
        }
    }
    return sum;
}

std::string key(const char* what, int rows)
{
    // "raw_all" and 5000 give "raw_all/5000". main rebuilds the same keys to read the figures, so
    // both sides must use the same words.
    return std::string(what) + "/" + std::to_string(rows);
}

// Keeps the lowest time seen: 12, 9 and 11 ms leave 9. Benchmarks registered twice add to the same
// key, so the minimum covers both rounds.
void record(const std::string& name, double seconds)
{
    auto it = best.find(name);
    if (it == best.end() || seconds < it->second)
        best[name] = seconds;
}

template <typename F> double timed(F&& body)
{
    // The steady clock is not moved by changes to the system time. What the body throws passes
    // through, and no time is then returned.
    const auto start = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// --- raw libpq

PGresult* rawExec(PGconn* c, const char* sql, int rows)
{
    // Held in a variable because the parameter array points into it until the call returns.
    const std::string n = std::to_string(rows);
    const char* values[] = {n.c_str()};
    // With no types given, the server infers the parameter's from the comparison with id. The
    // final 0 asks for text values, which is what readAll parses.
    PGresult* r = PQexecParams(c, sql, 1, nullptr, values, nullptr, nullptr, 0);
    // COMMAND_OK is accepted as well because the DECLARE of a cursor also comes through here. A
    // good result belongs to the caller, who clears it.
    if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK)
        throw std::runtime_error(PQresultErrorMessage(r));
    return r;
}

// Times the query, the reading of its values and the freeing of the result together. Memory is
// measured apart, after the loop.
void BM_RawAll(benchmark::State& state)
{
    const int rows = int(state.range(0));
    PGconn* c = benchsupport::Connect(databaseName);
    const std::string sql = rawSelect();
    double sum = 0;
    for (auto _ : state) {
        const double s = timed([&] {
            PGresult* r = rawExec(c, sql.c_str(), rows);
            sum += readAll(r);
            PQclear(r);
        });
        state.SetIterationTime(s);
        record(key("raw_all", rows), s);
    }
    const size_t before = heapInUse();
    PGresult* r = rawExec(c, sql.c_str(), rows);
    // Taken while the result is still held, as the figure the grid's memory is compared with.
    bytes[key("raw", rows)] = double(heapInUse() - before);
    PQclear(r);
    benchmark::DoNotOptimize(sum);
    PQfinish(c);
}

void BM_RawFirst500(benchmark::State& state)
{
    const int rows = int(state.range(0));
    PGconn* c = benchsupport::Connect(databaseName);
    // The cursor lets the server stop after the rows fetched, instead of sending the whole result.
    const std::string declare = "declare bench_c no scroll cursor for " + rawSelect();
    double sum = 0;
    for (auto _ : state) {
        const double s = timed([&] {
            // A cursor declared without HOLD exists only inside a transaction, so the BEGIN is
            // part of the cost and is timed.
            benchsupport::Run(c, "BEGIN");
            PQclear(rawExec(c, declare.c_str(), rows));
            PGresult* r = PQexec(c, "FETCH FORWARD 500 FROM bench_c");
            sum += readAll(r);
            PQclear(r);
        });
        // Closing the cursor and the transaction is left out of the time, but it has to happen
        // before the next iteration declares the same name.
        benchsupport::Run(c, "CLOSE bench_c");
        benchsupport::Run(c, "COMMIT");
        state.SetIterationTime(s);
        record(key("raw_first500", rows), s);
    }
    benchmark::DoNotOptimize(sum);
    PQfinish(c);
}

// --- the grid

// A window with the banded view of the orders: two bands, two footer
// summaries, rows coloured by their state.
class OrderWindow
{
public:
    // Builds and paints the window with the query still closed, so that a caller can time Open and
    // the painting of the data without the cost of creating the window. The connection remains the
    // caller's.
    OrderWindow(vcl::TApplication& app, PGconn* conn, int rows)
    {
        database = new data::TDatabase(&app);
        database->SetDatabaseName(QStringLiteral("Data_Base"));
        database->SetHandle(conn);
        form = new vcl::TForm(&app);
        form->resize(1280, 800);
        // Given the form as parent, the layout installs itself there and is owned by it.
        new QVBoxLayout(form);
        query = new data::TQuery(form);
        query->SetDatabase(database);
        query->SQL().SetText(querySelect());
        query->ParamByName(QStringLiteral("N"))->SetAsInteger(rows);
        auto* source = new data::TDataSource(form);
        source->SetDataSet(query);
        grid = new vcl::TcxGrid(form);
        grid->SetParent(form);
        view = grid->CreateView<vcl::TcxGridDBBandedTableView>();
        view->DataController()->SetDataSource(source);
        view->OptionsView.Footer = true;
        vcl::TcxGridBand* pedido = view->Bands()->Add();
        pedido->SetCaption(QStringLiteral("Pedido"));
        vcl::TcxGridBand* item = view->Bands()->Add();
        item->SetCaption(QStringLiteral("Item"));
        for (int i = 0; i < columnCount; ++i) {
            vcl::TcxGridDBBandedColumn* column = view->CreateColumn();
            column->SetFieldName(QString::fromLatin1(columns[i].Name));
            column->SetCaption(QString::fromLatin1(columns[i].Name));
            column->SetWidth(90);
            // Positions start again in the second band: entry 12 is place 12 of the first band,
            // entry 13 is place 0 of the second and entry 29 its place 16.
            column->SetPosition(i < 13 ? 0 : 1, i < 13 ? i : i - 13);
        }
        vcl::TcxDataSummary& summary = view->DataController()->Summary();
        // Inside this class Column means the method below, not the struct. The order of the two
        // items counts: BM_FirstScreen reads the row count as footer value 1.
        summary.AddFooterItem(Column("valor_total"), vcl::skSum, QStringLiteral(",0.00"));
        summary.AddFooterItem(Column("numero_pedido"), vcl::skCount, QStringLiteral(",0"));
        cancelled = new vcl::TcxStyle(form);
        cancelled->TextColor = vcl::RGB(200, 0, 0);
        // Looked up once and captured, so that the handler does not search for the column by name
        // at each call.
        const int state = Column("situacao")->Index();
        view->Styles.OnGetContentStyle
            = [this, state](vcl::TcxGridTableView*, const vcl::TcxGridRecord& record, vcl::TcxGridColumn*,
                  vcl::TcxStyle*& style) {
                  // True where g % 3 is 2, so about a third of the rows take the red style; for
                  // the others the style is left as it came.
                  if (record.Values(state).AsString() == QLatin1String("C"))
                      style = cancelled;
              };
        grid->Levels()->Add()->SetGridView(view);
        form->Created();
        form->Show();
        Paint();
    }
    // Closes the query while its connection is still there, then deletes the form and takes the
    // handle from the database before deleting it. The database is owned by the application, which
    // outlives these windows, so without the delete one would stay behind for each window.
    ~OrderWindow()
    {
        query->Close();
        delete form;
        database->SetHandle(nullptr);
        delete database;
    }

    vcl::TcxGridColumn* Column(const char* name) const
    {
        return view->GetColumnByFieldName(QString::fromLatin1(name));
    }
    // Paints the whole window, as its first showing does.
    void Paint() { form->grab(); }
    void FetchRest()
    {
        // The rest of the rows arrive while events are processed, so the loop has to keep running
        // them. The paint afterwards draws the final totals.
        while (query->Fetching())
            QApplication::processEvents();
        Paint();
    }

    data::TDatabase* database = nullptr;
    vcl::TForm* form = nullptr;
    data::TQuery* query = nullptr;
    vcl::TcxGrid* grid = nullptr;
    vcl::TcxGridDBBandedTableView* view = nullptr;
    vcl::TcxStyle* cancelled = nullptr;
};

// Points to main's local object and is set before the benchmarks run; the windows are created
// under it.
vcl::TApplication* application = nullptr;

// Makes a new window for each iteration, so that Open starts from an empty grid each time, and
// times it up to the first paint.
void BM_FirstScreen(benchmark::State& state)
{
    const int rows = int(state.range(0));
    PGconn* c = benchsupport::Connect(databaseName);
    for (auto _ : state) {
        OrderWindow w(*application, c, rows);
        // Taken after the window is built, so that its own memory is not counted as the data's.
        const size_t before = heapInUse();
        const double s = timed([&] {
            w.query->Open();
            w.Paint();
        });
        state.SetIterationTime(s);
        record(key("first_screen", rows), s);
        // What the window holds once every row is in and the totals shown.
        w.FetchRest();
        const double held = double(heapInUse() - before);
        // Keeps the smallest figure of the iterations. The count test comes first because
        // operator[] would create a missing entry as 0, which nothing could go below.
        if (!bytes.count(key("grid", rows)) || held < bytes[key("grid", rows)])
            bytes[key("grid", rows)] = held;
        // Checks that the fetch really completed: with 50000 asked for, the footer must count
        // 50000, or the memory figure would describe a partial grid.
        if (w.view->DataController()->Summary().FooterSummaryValues(1).AsInteger() != rows)
            throw std::runtime_error("the footer counts the wrong rows");
    }
    PQfinish(c);
}

// The first paint of an open grid alone.
void BM_Paint(benchmark::State& state)
{
    const int rows = int(state.range(0));
    PGconn* c = benchsupport::Connect(databaseName);
    for (auto _ : state) {
        OrderWindow w(*application, c, rows);
        // Opened outside the clock. The paint alone is added to the raw 500-row time in main, to
        // form the baseline for the first screen.
        w.query->Open();
        const double s = timed([&] { w.Paint(); });
        state.SetIterationTime(s);
        record(key("paint", rows), s);
    }
    PQfinish(c);
}

// A header click, a column filter and cursor moves on the whole result.
void BM_Actions(benchmark::State& state)
{
    // One window serves all iterations with its rows already loaded, so the fetching is not
    // measured. The sort order carries over from one iteration to the next.
    const int rows = int(state.range(0));
    PGconn* c = benchsupport::Connect(databaseName);
    OrderWindow w(*application, c, rows);
    w.query->Open();
    w.FetchRest();
    vcl::TcxGridColumn* cliente = w.Column("nome_cliente");
    vcl::TcxGridColumn* total = w.Column("valor_total");
    vcl::TcxGridColumn* situacao = w.Column("situacao");
    vcl::TcxGridTableController* controller = w.view->Controller();
    for (auto _ : state) {
        double all = 0;
        // Each action is timed with the paint that follows, so that work put off until drawing is
        // counted too.
        const double sortText = timed([&] {
            w.view->ClickHeader(cliente);
            w.Paint();
        });
        record(key("sort_text", rows), sortText);
        const double sortNumber = timed([&] {
            w.view->ClickHeader(total);
            w.Paint();
        });
        record(key("sort_number", rows), sortNumber);
        const double filter = timed([&] {
            w.view->FilterColumn(situacao, QStringLiteral("F"));
            w.Paint();
        });
        record(key("filter", rows), filter);
        // Removed outside the clock, so that the cursor moves and the next iteration's sorts work
        // on the whole result again.
        w.view->ClearColumnFilter(situacao);
        w.Paint();
        controller->GoToFirst();
        // Handles events still pending from the jump to the first row, which would otherwise fall
        // into the first timed move.
        QApplication::processEvents();
        double moves = 0;
        vcl::cxgrid::CxGridTree* tree = w.grid->Site()->Tree();
        // Takes only the top and height from the index's rectangle and stretches it over the
        // viewport, since a focus change affects the whole row.
        auto rowRect = [&](int record) {
            const QRect r = tree->visualRect(w.grid->Site()->Model()->IndexOfRecord(record, 0));
            return QRect(0, r.top(), tree->viewport()->width(), r.height());
        };
        for (int i = 0; i < 20; ++i) {
            const double move = timed([&] {
                const int from = w.view->DataController()->FocusedRecordIndex();
                controller->GoToNext();
                // What the move leaves to draw: the rows that lose and gain the focus.
                const int to = w.view->DataController()->FocusedRecordIndex();
                // The union covers both rows: with rows 20 pixels high at 0 and 20, it is 40
                // pixels high.
                tree->viewport()->grab(rowRect(from) | rowRect(to));
            });
            // Keeps the slowest of the 20 moves, so that one slow step is not hidden by quick
            // ones. Over the iterations, record then keeps the lowest of these maxima.
            moves = std::max(moves, move);
        }
        record(key("cursor_move", rows), moves);
        // Only the slowest move is added, so the reported time is less than that of the whole
        // sequence.
        all = sortText + sortNumber + filter + moves;
        state.SetIterationTime(all);
    }
    PQfinish(c);
}

} // namespace

// Each kind interleaved with its raw counterpart, so that neither profits from going second.
BENCHMARK(BM_RawFirst500)
    ->Arg(5000)
    ->Arg(50000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
// The Arg values are the row counts that the benchmarks read through state.range(0).
BENCHMARK(BM_FirstScreen)
    ->Arg(5000)
    ->Arg(50000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_Paint)->Arg(5000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RawAll)->Arg(5000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Actions)->Arg(5000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
// A second round at 50000 rows. It records under the same keys, so the summary takes the better of
// the two rounds.
BENCHMARK(BM_RawFirst500)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstScreen)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Paint)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed, which is when Qt loads its platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    vcl::TApplication app;
    application = &app;
    benchmark::Initialize(&argc, argv);
    // Exceptions from the benchmarks arrive here as well, such as the one for a wrong row count;
    // the database is dropped before leaving with 1.
    try {
        createDatabase();
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        dropDatabase();
        return 1;
    }
    benchmark::Shutdown();
    // The database can go before the summary, which needs only the figures already in the two
    // maps.
    dropDatabase();

    // Gives 0 for a benchmark that was not run, without adding an entry for it.
    auto ms = [](const std::string& name) { return best.count(name) ? best[name] * 1000 : 0.0; };
    auto line
        = [](const char* name, double measured, const char* unit, double limit, const std::string& versus) {
              // A value equal to the limit is still "ok", and "over" does not change the exit
              // code.
              std::printf("goal %s: %.2f %s (limit %.2f %s) %s%s\n", name, measured, unit, limit, unit,
                  measured <= limit ? "ok" : "over", versus.c_str());
          };
    std::printf("\n");
    for (int rows : {5000, 50000}) {
        const double baseline = ms(key("raw_first500", rows)) + ms(key("paint", rows));
        std::printf(
            "%d rows: first screen %.2f ms, raw libpq first 500 rows %.2f ms + paint %.2f ms; "
            "raw libpq whole result %.2f ms; sort by text %.2f ms, by number %.2f ms; filter %.2f ms; "
            "cursor move %.2f ms; memory %.1f MB, raw result %.1f MB\n",
            rows, ms(key("first_screen", rows)), ms(key("raw_first500", rows)), ms(key("paint", rows)),
            ms(key("raw_all", rows)), ms(key("sort_text", rows)), ms(key("sort_number", rows)),
            ms(key("filter", rows)), ms(key("cursor_move", rows)), bytes[key("grid", rows)] / 1e6,
            bytes[key("raw", rows)] / 1e6);
        (void)baseline;
    }
    const int rows = 50000;
    const double screen = ms(key("first_screen", rows));
    // The least a first screen could cost: 20 ms for the raw rows and 30 ms for painting make 50,
    // and a first screen of 60 ms is then 1.20x, within the 1.5 limit.
    const double baseline = ms(key("raw_first500", rows)) + ms(key("paint", rows));
    char versus[160];
    // The buffer is reused for the later goals, so each text has to be printed by line before the
    // next one is written.
    std::snprintf(versus, sizeof versus, ", %.2fx raw libpq's first 500 rows + paint",
        baseline > 0 ? screen / baseline : 0);
    line("first_screen_50000", screen, "ms", 100, versus);
    line("first_screen_50000_vs_raw", baseline > 0 ? screen / baseline : 0, "x", 1.5,
        ", against raw libpq's first 500 rows + paint");
    std::snprintf(versus, sizeof versus, ", %.2fx raw libpq's whole result",
        ms(key("sort_text", rows)) / ms(key("raw_all", rows)));
    line("sort_50000", ms(key("sort_text", rows)), "ms", 100, versus);
    std::snprintf(versus, sizeof versus, ", %.3fx raw libpq's whole result",
        ms(key("cursor_move", rows)) / ms(key("raw_all", rows)));
    line("cursor_move_50000", ms(key("cursor_move", rows)), "ms", 16, versus);
    // The grid's memory as a multiple of the bare result's: 52 MB against 40 MB is 1.30, just
    // within the limit. Without a raw figure it is 0.
    const double memory
        = bytes[key("raw", rows)] > 0 ? bytes[key("grid", rows)] / bytes[key("raw", rows)] : 0;
    line("memory_50000", memory, "x", 1.3, ", against raw libpq's whole result");
    return 0;
}
