// The order list's search for one company and one month on 1,000,000
// orders, the way the window builds and opens it, against raw libpq doing
// the same work: the same translated list statement with the same values
// and planner settings, fetching every row, then the window's item
// statement for the listed orders (bound as one array) read through a
// cursor as far as the window reads it. Window and raw runs alternate; the
// goals take medians.
// The statement's own server time (planning and execution, as EXPLAIN
// ANALYZE reports them) is compared with the statement on the stand-ins and
// indexes it ran on before (rebuilt in a savepoint that is rolled back),
// and the two result sets are compared row by row.
//
// Needs a server through libpq's environment and the template database
// (VELMORO_TEMPLATE_DB, default velmoro_template). The generated database
// (bench_orders) is kept for the next run while the template's indexes and
// functions stay the same; drop it to generate it again.

#include "orders/U_DigitacaoPedido.h"

#include "data/OracleTranslator.h"
#include "data/Param.h"
#include "data/PgValue.h"
#include "data/PlannerHints.h"
#include "data/Query.h"
#include "rtl/DateTime.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridTableView.h"

#include "BenchDatabase.h"
#include "OrderListSession.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>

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
constexpr int kRodadas = 9;
constexpr int kExplains = 5;

using Relogio = std::chrono::steady_clock;

double ms(Relogio::time_point desde)
{
    return std::chrono::duration<double, std::milli>(Relogio::now() - desde).count();
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// What the template's indexes and server functions are: the generated
// database is made again when they change.
const char* const kDefinicoes
    = "SELECT md5(coalesce((SELECT string_agg(indexdef, ';' ORDER BY indexname) FROM pg_indexes "
      "WHERE schemaname LIKE 'vorta%'), '') || coalesce((SELECT string_agg(p.proname || p.prosrc, ';' "
      "ORDER BY p.oid) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
      "WHERE n.nspname LIKE 'pkg%'), ''))";

// The generated database, made from the template the first time.
void prepareDatabase()
{
    const char* t = std::getenv("VELMORO_TEMPLATE_DB");
    const std::string templ = t && *t ? t : "velmoro_template";
    PGconn* modelo = benchsupport::Connect(templ);
    const std::string definicoes = benchsupport::Scalar(modelo, kDefinicoes);
    PQfinish(modelo);
    PGconn* admin = benchsupport::Connect("postgres");
    const bool exists = !benchsupport::Scalar(
        admin, std::string("SELECT 1 FROM pg_database WHERE datname = '") + kDatabase + "'")
                             .empty();
    if (exists) {
        PGconn* c = benchsupport::Connect(kDatabase);
        const bool done
            = !benchsupport::Scalar(c,
                  "SELECT 1 FROM pg_tables WHERE tablename = 'bench_gerado' AND EXISTS (SELECT 1 FROM "
                  "information_schema.columns WHERE table_name = 'bench_gerado' AND column_name = "
                  "'definicoes')")
                   .empty()
            && benchsupport::Scalar(c, "SELECT definicoes FROM public.bench_gerado") == definicoes;
        PQfinish(c);
        if (done) {
            PQfinish(admin);
            return;
        }
        benchsupport::Scalar(admin, std::string("DROP DATABASE ") + kDatabase + " WITH (FORCE)");
    }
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
    benchsupport::Scalar(c, "ALTER TABLE public.bench_gerado ADD COLUMN definicoes text");
    benchsupport::Scalar(c, "UPDATE public.bench_gerado SET definicoes = '" + definicoes + "'");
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

// The statement the window ran, translated, with its values as the window
// bound them and the planner settings its text carries.
struct Comando
{
    std::string sql;
    std::vector<std::string> valores;
    std::vector<Oid> tipos;
    std::vector<const char*> ponteiros;
    std::vector<char> nulos;
    std::vector<data::PlannerSetting> ajustes;
};

// The orders of the list as one bound array, in place of the window's key list.
const char* const kChaves = "CHAVES_PEDIDOS";
const QString kFiltroItens
    = QStringLiteral(" AND IT.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VORTA.CLAUSULA_IN WHERE CHAVE = 2) ");

Comando comandoDe(data::TQuery& q, const QString& texto)
{
    auto t = data::OracleTranslator::Cached(texto);
    Comando c;
    c.sql = t->NumberedUtf8.toStdString();
    for (const QString& nome : t->ParamNames) {
        if (nome == QLatin1String(kChaves)) {
            c.valores.emplace_back();
            c.tipos.push_back(1231); // numeric[]
            c.nulos.push_back(false);
            continue;
        }
        data::TParam* p = q.ParamByName(nome);
        const data::PgParam pg = data::PgValue::ToParam(p->Value());
        c.valores.push_back(pg.Value.toStdString());
        c.tipos.push_back(pg.Type);
        c.nulos.push_back(pg.IsNull);
    }
    for (size_t i = 0; i < c.valores.size(); ++i)
        c.ponteiros.push_back(c.nulos[i] ? nullptr : c.valores[i].c_str());
    c.ajustes = data::PlannerSettingsOf(t->Text);
    return c;
}

Comando comandoDa(kalder2::TF_DigitacaoPedido& lista)
{
    return comandoDe(*lista.MainTable, lista.MainTable->SQL().Text());
}

// The window's item statement for the listed orders, which a raw client
// binds as one array rather than writing them to the key list.
Comando itensDa(kalder2::TF_DigitacaoPedido& lista)
{
    QString texto = lista.Q_ItemPedido->SQL().Text();
    if (!texto.contains(kFiltroItens))
        throw std::runtime_error("the item statement has no filter of the listed orders");
    texto.replace(kFiltroItens,
        QStringLiteral(" AND IT.SEQUENCIAL_PEDIDO = ANY (:") + QLatin1String(kChaves) + QStringLiteral(") "));
    return comandoDe(*lista.Q_ItemPedido, texto);
}

// Binds the orders of a list's result (its SEQUENCIAL_PEDIDO column) to the item statement.
void vinculaChaves(Comando& itens, PGresult* listaCrua)
{
    const int coluna = PQfnumber(listaCrua, "sequencial_pedido");
    std::string chaves = "{";
    for (int row = 0; row < PQntuples(listaCrua); ++row) {
        if (row > 0)
            chaves += ',';
        chaves += PQgetvalue(listaCrua, row, coluna);
    }
    chaves += '}';
    for (size_t i = 0; i < itens.tipos.size(); ++i) {
        if (itens.tipos[i] == 1231) {
            itens.valores[i] = chaves;
            itens.ponteiros[i] = itens.valores[i].c_str();
        }
    }
}

// The item statement's first `linhas` rows through a cursor, as the window
// reads them: declared, fetched and closed in one round trip.
PGresult* primeirosItens(PGconn* conn, const Comando& c, int linhas)
{
    if (PQenterPipelineMode(conn) != 1)
        throw std::runtime_error("no pipeline mode");
    const std::string declara = "DECLARE bench_itens NO SCROLL CURSOR FOR " + c.sql;
    const std::string busca = "FETCH FORWARD " + std::to_string(linhas) + " FROM bench_itens";
    PQsendQueryParams(conn, declara.c_str(), int(c.valores.size()), c.tipos.data(), c.ponteiros.data(),
        nullptr, nullptr, 0);
    PQsendQueryParams(conn, busca.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    PQsendQueryParams(conn, "CLOSE bench_itens", 0, nullptr, nullptr, nullptr, nullptr, 0);
    PQpipelineSync(conn);
    PGresult* lidos = nullptr;
    std::string erro;
    for (int k = 0; k < 3; ++k) {
        while (PGresult* r = PQgetResult(conn)) {
            if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK && erro.empty())
                erro = PQresultErrorMessage(r);
            if (k == 1 && !lidos)
                lidos = r;
            else
                PQclear(r);
        }
    }
    benchsupport::EndPipeline(conn);
    if (!erro.empty()) {
        PQclear(lidos);
        throw std::runtime_error(erro);
    }
    return lidos;
}

// Every value of a result read once, as a dataset reads them.
qsizetype leTudo(PGresult* r)
{
    qsizetype chars = 0;
    for (int row = 0; row < PQntuples(r); ++row)
        for (int k = 0; k < PQnfields(r); ++k)
            chars += PQgetlength(r, row, k);
    return chars;
}

PGresult* executa(PGconn* conn, const Comando& c, const std::string& prefixo = {})
{
    PGresult* r = PQexecParams(conn, (prefixo + c.sql).c_str(), int(c.valores.size()), c.tipos.data(),
        c.ponteiros.data(), nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        const std::string m = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error(m);
    }
    return r;
}

// The statement's settings for the rest of the connection's transaction.
void ajusta(PGconn* conn, const Comando& c)
{
    for (const auto& [nome, valor] : c.ajustes)
        benchsupport::Run(conn, "SET LOCAL " + nome.toStdString() + " = " + valor.toStdString());
}

// Every row as text, in a fixed order (rows equal in NUMERO_PEDIDO may come
// in either order).
std::vector<std::string> linhas(PGresult* r)
{
    std::vector<std::string> out;
    for (int i = 0; i < PQntuples(r); ++i) {
        std::string linha;
        for (int k = 0; k < PQnfields(r); ++k) {
            linha += PQgetisnull(r, i, k) ? std::string("\\N") : std::string(PQgetvalue(r, i, k));
            linha += '\x1f';
        }
        out.push_back(std::move(linha));
    }
    std::sort(out.begin(), out.end());
    return out;
}

struct Tempos
{
    std::vector<double> planejamento;
    std::vector<double> execucao;
    void mede(PGconn* conn, const Comando& c)
    {
        PGresult* r = executa(conn, c, "EXPLAIN (ANALYZE) ");
        for (int i = 0; i < PQntuples(r); ++i) {
            const std::string linha = PQgetvalue(r, i, 0);
            double v = 0;
            if (std::sscanf(linha.c_str(), "Planning Time: %lf", &v) == 1)
                planejamento.push_back(v);
            else if (std::sscanf(linha.c_str(), "Execution Time: %lf", &v) == 1)
                execucao.push_back(v);
        }
        PQclear(r);
    }
    double total() const { return mediana(planejamento) + mediana(execucao); }
};

// The stand-ins, index and settings the statement ran on before: the
// factor function that reads its table on every call, the item index on
// the order alone, the server's default planner settings and JIT.
const char* const kAntes[] = {
    "DROP INDEX vorta_ven.item_pedido_pedido",
    "CREATE INDEX item_pedido_pedido ON vorta_ven.item_pedido (sequencial_pedido)",
    "CREATE OR REPLACE FUNCTION pkg_item_preco.calcula_fator(p_sequencial_produto numeric, p_quantidade "
    "numeric) "
    "RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT coalesce(p_quantidade, 0) * coalesce((SELECT fator "
    "FROM "
    "pkg_item_preco.fator WHERE sequencial_produto = p_sequencial_produto), 1) $$",
    "SET LOCAL jit = on",
};

// Runs `mede` on the statement as it ran before, in a savepoint of the
// connection's transaction that is rolled back afterwards.
template <class F> void comoAntes(PGconn* conn, F mede)
{
    benchsupport::Run(conn, "SAVEPOINT bench_antes");
    try {
        for (const char* sql : kAntes)
            benchsupport::Run(conn, sql);
        mede();
    } catch (...) {
        benchsupport::Run(conn, "ROLLBACK TO SAVEPOINT bench_antes");
        throw;
    }
    benchsupport::Run(conn, "ROLLBACK TO SAVEPOINT bench_antes");
}

template <class F> void comoAgora(PGconn* conn, const Comando& c, F mede)
{
    benchsupport::Run(conn, "SAVEPOINT bench_agora");
    ajusta(conn, c);
    mede();
    benchsupport::Run(conn, "ROLLBACK TO SAVEPOINT bench_agora");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    vcl::UseOwnEventLoop();
    QApplication qapp(argc, argv);
    try {
        prepareDatabase();
        Janela janela;
        janela.Pesquisa();
        if (!janela.falha.empty())
            throw std::runtime_error(janela.falha);
        const Comando c = comandoDa(*janela.lista);
        PGconn* conn = janela.conn;

        std::string topo;
        int seqScans = 0;
        comoAgora(conn, c, [&] {
            PGresult* r = executa(conn, c, "EXPLAIN ");
            topo = PQgetvalue(r, 0, 0);
            for (int i = 0; i < PQntuples(r); ++i) {
                if (std::string(PQgetvalue(r, i, 0)).find("Seq Scan on pedido") != std::string::npos)
                    ++seqScans;
            }
            PQclear(r);
        });
        // ORDERS_BENCH_EXPLAIN=1 prints the statement, its values and its analysed plans.
        if (std::getenv("ORDERS_BENCH_EXPLAIN")) {
            std::fprintf(stderr, "%s\n", c.sql.c_str());
            for (size_t i = 0; i < c.valores.size(); ++i)
                std::fprintf(stderr, "$%zu = %s\n", i + 1, c.nulos[i] ? "NULL" : c.valores[i].c_str());
            auto plano = [&](const char* nome) {
                PGresult* a = executa(conn, c, "EXPLAIN (ANALYZE, BUFFERS) ");
                std::fprintf(stderr, "--- %s\n", nome);
                for (int i = 0; i < PQntuples(a); ++i)
                    std::fprintf(stderr, "%s\n", PQgetvalue(a, i, 0));
                PQclear(a);
            };
            comoAntes(conn, [&] { plano("before"); });
            comoAgora(conn, c, [&] { plano("now"); });
        }

        // The statement's own time and its rows, before and now, twice in turn.
        Tempos antes, agora;
        std::vector<std::string> linhasAntes, linhasAgora;
        for (int volta = 0; volta < 2; ++volta) {
            comoAntes(conn, [&] {
                for (int i = 0; i < kExplains; ++i)
                    antes.mede(conn, c);
                PGresult* r = executa(conn, c);
                linhasAntes = linhas(r);
                PQclear(r);
            });
            comoAgora(conn, c, [&] {
                for (int i = 0; i < kExplains; ++i)
                    agora.mede(conn, c);
                PGresult* r = executa(conn, c);
                linhasAgora = linhas(r);
                PQclear(r);
            });
        }
        const bool iguais = linhasAntes == linhasAgora;

        // The search in the window and the raw statement, in turn. Raw libpq
        // runs on a connection of its own with the statement's settings.
        PGconn* crua = benchsupport::Connect(kDatabase);
        benchsupport::Run(crua, "BEGIN");
        ajusta(crua, c);
        std::vector<double> tCrua, tBusca, tTela;
        int linhasCrua = 0;
        int linhasJanela = 0;
        int itensJanela = 0;
        qsizetype lidos = 0; // what was read and painted, so that nothing is left out

        // The same work as the window's: the list, then the items of the
        // listed orders, as many as the window read with its search; and
        // apart, every item read at once.
        Comando itens = itensDa(*janela.lista);
        const int itensDaBusca = janela.lista->Q_ItemPedido->RecordCount();
        int itensCrua = 0;
        std::vector<double> tTodos;
        for (int i = 0; i < kRodadas; ++i) {
            auto inicio = Relogio::now();
            PGresult* r = executa(crua, c);
            qsizetype chars = leTudo(r);
            linhasCrua = PQntuples(r);
            vinculaChaves(itens, r);
            PQclear(r);
            PGresult* ri = primeirosItens(crua, itens, itensDaBusca);
            chars += leTudo(ri);
            itensCrua = PQntuples(ri);
            PQclear(ri);
            tCrua.push_back(ms(inicio));
            lidos += chars;
            inicio = Relogio::now();
            PGresult* todos = executa(crua, itens);
            lidos += leTudo(todos);
            PQclear(todos);
            tTodos.push_back(ms(inicio));

            inicio = Relogio::now();
            janela.Pesquisa();
            tBusca.push_back(ms(inicio));
            // The first screen: the search, the events it left and the grid painted.
            QCoreApplication::processEvents();
            const QPixmap pintura = janela.lista->grd_Pedido->grab();
            tTela.push_back(ms(inicio));
            lidos += pintura.width() > 0 ? 0 : 1;
            linhasJanela = janela.lista->MainTable->RecordCount();
            if (!janela.falha.empty())
                throw std::runtime_error(janela.falha);
        }
        PQfinish(crua);
        // Read to the end after the last run only: a search shows the first of them.
        janela.lista->Q_ItemPedido->Last();
        itensJanela = janela.lista->Q_ItemPedido->RecordCount();

        const double tempoCrua = mediana(tCrua);
        const double busca = mediana(tBusca);
        const double tela = mediana(tTela);
        std::printf(
            "\nsearch of company %d, %s to %s: %d orders and the first %d of their %d items (raw libpq %d "
            "and %d in two round trips; the item statement run plainly %.1f ms), medians of %d interleaved "
            "runs\n",
            kEmpresa, qPrintable(rtl::DateToStr(kInicio)), qPrintable(rtl::DateToStr(kFim)), linhasJanela,
            itensDaBusca, itensJanela, linhasCrua, itensCrua, mediana(tTodos), kRodadas);
        std::printf("plan: %s (%lld characters read)\n", topo.c_str(), static_cast<long long>(lidos));
        std::printf("statement settings:");
        for (const auto& [nome, valor] : c.ajustes)
            std::printf(" %s = %s", nome.constData(), valor.constData());
        std::printf("\n");
        const double ratio = tempoCrua > 0 ? busca / tempoCrua : 0;
        std::printf("goal search_vs_libpq: %.2f x (limit 1.30; window %.1f ms, raw libpq %.1f ms) %s\n",
            ratio, busca, tempoCrua, ratio <= 1.30 ? "ok" : "over");
        const double ratioTela = tempoCrua > 0 ? tela / tempoCrua : 0;
        std::printf("goal first_screen: %.2f x raw libpq's whole statement (limit 1.50; %.1f ms) %s\n",
            ratioTela, tela, ratioTela <= 1.50 ? "ok" : "over");
        const double ratioComando = antes.total() > 0 ? agora.total() / antes.total() : 0;
        std::printf("goal statement_vs_before: %.2f x (limit 0.80; planning %.1f + execution %.1f ms, before "
                    "%.1f + %.1f ms; %zu rows, result sets %s) %s\n",
            ratioComando, mediana(agora.planejamento), mediana(agora.execucao), mediana(antes.planejamento),
            mediana(antes.execucao), linhasAgora.size(), iguais ? "identical" : "DIFFERENT",
            ratioComando <= 0.80 && iguais ? "ok" : "over");
        std::printf("goal period_search_without_seq_scan_of_pedido: %d seq scans (limit 0) %s\n", seqScans,
            seqScans == 0 ? "ok" : "over");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
