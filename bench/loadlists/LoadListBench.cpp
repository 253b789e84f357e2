// Adding every candidate order to a new load list with ">>" in the load-list
// window (the client check, the positions, the list's reload, weight and
// labels included), for 50, 500 and 5,000 orders of the 5,550 in the
// database: the time, the statements sent, and the raw libpq writes of the
// same assignments measured in the same run.
//
// Needs a server through libpq's environment and the template database
// (VELMORO_TEMPLATE_DB, default velmoro_template). The database
// (bench_romaneios) is made again at every run.
#include "loadlists/U_Adiciona_Pedido_Romaneio.h"
#include "orders/U_DigitacaoPedido.h"

#include "data/Database.h"
#include "data/Query.h"
#include "rtl/DateTime.h"
#include "vcl/Application.h"
#include "vcl/ComboBox.h"
#include "vcl/DataModule.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Edit.h"
#include "vcl/ScriptedUiDriver.h"
#include "vcl/SpeedButton.h"

#include "BenchDatabase.h"
#include "OrderListSession.h"

#include <QApplication>
#include <QFile>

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

const char* const kDatabase = "bench_romaneios";
// An odd count, so the median is a run that really happened: the third of five.
constexpr int kRepeticoes = 5;

// Runs the generator's whole text on a fresh clone of the template; its path is fixed when the
// program is built. VACUUM is sent separately because it cannot share a transaction with other
// statements.
void prepareDatabase()
{
    QFile f(QStringLiteral(LOADLISTS_BENCH_GENERATOR));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the generator");
    PGconn* c = benchsupport::CloneTemplate(kDatabase);
    benchsupport::Scalar(c, f.readAll().toStdString());
    benchsupport::Scalar(c, "VACUUM ANALYZE");
    PQfinish(c);
}

// The statements of a libpq trace: each Bind of a named statement, and each
// of the unnamed ones and simple queries, except the layer's own savepoints,
// settings and cursor moves.
int contaComandos(const std::string& trace)
{
    // The opening quote is part of the search, so a keyword matches only at the start of a quoted
    // text. "ROLLBACK TO" is skipped this way, while a plain ROLLBACK still counts.
    auto infraestrutura = [](const std::string& linha) {
        for (const char* t : {"SAVEPOINT", "RELEASE", "ROLLBACK TO", "SET LOCAL", "FETCH ", "CLOSE "})
            if (linha.find(std::string("\"") + t) != std::string::npos)
                return true;
        return false;
    };
    int n = 0;
    // A Bind carries no SQL, so this remembers whether the last unnamed Parse was one of the
    // layer's own statements.
    bool ultimaInfra = false;
    size_t inicio = 0;
    while (inicio < trace.size()) {
        size_t fim = trace.find('\n', inicio);
        if (fim == std::string::npos)
            fim = trace.size();
        const std::string linha = trace.substr(inicio, fim - inicio);
        inicio = fim + 1;
        // Keeps only messages sent by the client. The test needs the F at the start of the line,
        // so the trace has to be written without timestamps.
        if (linha.rfind("F\t", 0) != 0)
            continue;
        // A Parse is never counted itself. An unnamed SAVEPOINT with its Bind adds 0, an unnamed
        // SELECT with its Bind adds 1, and a named statement bound three times adds 3.
        if (linha.find("\tParse\t \"\" ") != std::string::npos)
            ultimaInfra = infraestrutura(linha);
        else if (linha.find("\tQuery\t") != std::string::npos)
            n += infraestrutura(linha) ? 0 : 1;
        else if (linha.find("\tBind\t") != std::string::npos)
            n += linha.find("\tBind\t \"\" \"\"") != std::string::npos && ultimaInfra ? 0 : 1;
    }
    return n;
}

// Takes the element at size / 2 after sorting: the third of five, or the upper of the two middle
// ones for an even count. No samples give 0.
double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Takes every order off its list before deleting the lists, so that no order refers to a deleted
// one. The COMMIT ends a transaction the connection may already be in and makes the clean state
// last.
void desfaz(PGconn* conn)
{
    benchsupport::Run(conn,
        "UPDATE vorta_ven.pedido SET sequencial_romaneio = NULL, ordem_carregamento = NULL, "
        "usuario_inclusao_romaneio = NULL, data_inclusao_romaneio = NULL");
    benchsupport::Run(conn, "DELETE FROM vorta_ven.romaneio");
    benchsupport::Run(conn, "COMMIT");
}

struct Medida
{
    // Median over the runs.
    double ms = 0;
    // Statements of the last run, not a median.
    int comandos = 0;
};

// ">>" over the candidates of one region, kRepeticoes times on a clean list.
Medida mede(kalder2::TF_DigitacaoPedido& lista, PGconn* conn, int regiao, int esperados, std::string& falha)
{
    std::vector<double> ms;
    int comandos = 0;
    // Picks the search field by its position in the combo, so this number depends on the order of
    // the entries there. The text below is the region to search for.
    lista.ComboCampo->SetItemIndex(6);
    lista.Word_Search->SetText(QString::number(regiao));
    // Stops at the first failure. A failure text that is already set on entry skips all runs, so
    // in main the first error survives the later calls and is the one reported.
    for (int i = 0; i < kRepeticoes && falha.empty(); ++i) {
        desfaz(conn);
        auto janela = std::make_unique<kalder2::TF_AdicionaPedidoRomaneio>(&lista, lista.FiltroRomaneio());
        janela->vFiltro_digitacao_pedido = QStringLiteral("R");
        janela->Show();
        // With a different number of candidates the time would describe another amount of work, so
        // the run is given up before anything is traced.
        if (janela->Q_Pedidos->RecordCount() != esperados) {
            falha = "unexpected candidates: " + std::to_string(janela->Q_Pedidos->RecordCount());
            break;
        }
        char* buffer = nullptr;
        size_t tamanho = 0;
        // The trace goes to memory. The buffer and its size are final only after fclose, and the
        // buffer must be freed here. PQuntrace comes before fclose so that libpq never writes to a
        // closed stream.
        FILE* trace = open_memstream(&buffer, &tamanho);
        PQtrace(conn, trace);
        PQsetTraceFlags(conn, PQTRACE_SUPPRESS_TIMESTAMPS);
        // Only the click is timed; creating and showing the window happen before, checking the
        // result after.
        const auto start = std::chrono::steady_clock::now();
        janela->b_Adiciona_TodosClick(janela->b_Adiciona_Todos);
        ms.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1000);
        PQuntrace(conn);
        std::fclose(trace);
        comandos = contaComandos(std::string(buffer, tamanho));
        if (std::getenv("LOADLISTS_BENCH_TRACE") && i == 0)
            std::fprintf(stderr, "--- region %d\n%s", regiao, std::string(buffer, tamanho).c_str());
        std::free(buffer);
        // Counts the orders on any list. desfaz emptied them all, so the number must equal the
        // candidates of this region.
        const std::string naLista = benchsupport::Scalar(
            conn, "SELECT count(*) FROM vorta_ven.pedido WHERE sequencial_romaneio IS NOT NULL");
        if (naLista != std::to_string(esperados))
            falha = "orders on the list: " + naLista;
        // Freed without the close question.
        janela.reset();
        // Ends the transaction that the check or the window may have left open on the shared
        // connection.
        benchsupport::Run(conn, "COMMIT");
    }
    return {mediana(ms), comandos};
}

// The raw operation: the same assignments, one libpq update each, committed.
double crua(PGconn* conn, int regiao)
{
    std::vector<double> ms;
    for (int i = 0; i < kRepeticoes; ++i) {
        desfaz(conn);
        // Id 1 is free because desfaz has just deleted every list.
        const std::string romaneio = "1";
        benchsupport::Run(conn, "INSERT INTO vorta_ven.romaneio (sequencial_romaneio) VALUES (1)");
        benchsupport::Run(conn, "COMMIT");
        // Reading the order ids belongs to the raw cost; creating the list does not.
        const auto start = std::chrono::steady_clock::now();
        PGresult* r = PQexec(conn,
            ("SELECT sequencial_pedido FROM vorta_ven.pedido WHERE sequencial_regiao_venda = "
                + std::to_string(regiao) + " ORDER BY sequencial_pedido")
                .c_str());
        std::vector<std::string> pedidos;
        for (int row = 0; row < PQntuples(r); ++row)
            pedidos.emplace_back(PQgetvalue(r, row, 0));
        PQclear(r);
        // Incremented before use, so the orders get positions 1, 2, 3 and so on by ascending id.
        int ordem = 0;
        for (const std::string& p : pedidos)
            benchsupport::Run(conn,
                "UPDATE vorta_ven.pedido SET sequencial_romaneio = " + romaneio + ", ordem_carregamento = "
                    + std::to_string(++ordem) + " WHERE sequencial_pedido = " + p);
        benchsupport::Run(conn, "COMMIT");
        ms.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1000);
    }
    // Leaves no order on a list for whatever runs next.
    desfaz(conn);
    return mediana(ms);
}

} // namespace

// Regions 1, 2 and 3 hold 50, 500 and 5,000 candidates. The exit code is 1 when a run fails or
// throws; a missed limit only prints "over".
int main(int argc, char** argv)
{
    // Has to be set before QApplication is created, since Qt picks its platform plugin then;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    vcl::UseOwnEventLoop();
    QApplication qapp(argc, argv);
    try {
        prepareDatabase();
        std::string falha;
        Medida cinquenta, quinhentos, cincoMil;
        double cruaCinquenta = 0, cruaQuinhentos = 0, cruaCincoMil = 0;
        {
            // The session lives only in this block, so its failure text is copied out at the end.
            // The window runs and the raw runs share its connection.
            benchsupport::OrderListSession s(kDatabase,
                {"SELECT compat.set_server_clock('2024-03-15 10:00:00')", "SELECT pkg_vorta.set_empresa(1)",
                    "COMMIT"},
                rtl::EncodeDate(2024, 3, 15), rtl::EncodeDate(2024, 3, 15));
            s.Pesquisa();
            cinquenta = mede(*s.lista, s.conn, 1, 50, s.falha);
            quinhentos = mede(*s.lista, s.conn, 2, 500, s.falha);
            cincoMil = mede(*s.lista, s.conn, 3, 5000, s.falha);
            cruaCinquenta = crua(s.conn, 1);
            cruaQuinhentos = crua(s.conn, 2);
            cruaCincoMil = crua(s.conn, 3);
            falha = s.falha;
        }
        if (!falha.empty()) {
            std::fprintf(stderr, "adding failed: %s\n", falha.c_str());
            return 1;
        }
        // Ten times the orders should cost about ten times as much: 40 ms and 400 ms give 10.00,
        // so the limit of 12 leaves room for a little more than linear growth.
        const double ratio = cinquenta.ms > 0 ? quinhentos.ms / cinquenta.ms : 0;
        const double ratioCincoMil = quinhentos.ms > 0 ? cincoMil.ms / quinhentos.ms : 0;
        std::printf(
            "adding all candidates, medians of %d runs: 50 orders %.1f ms (%d statements), 500 orders "
            "%.1f ms (%d statements), 5,000 orders %.1f ms (%d statements)\n",
            kRepeticoes, cinquenta.ms, cinquenta.comandos, quinhentos.ms, quinhentos.comandos, cincoMil.ms,
            cincoMil.comandos);
        std::printf(
            "goal loadlist_add_all_500: %.1f ms (limit 300 ms, raw libpq updates %.1f ms, %.1f x) %s\n",
            quinhentos.ms, cruaQuinhentos, cruaQuinhentos > 0 ? quinhentos.ms / cruaQuinhentos : 0,
            quinhentos.ms < 300 ? "ok" : "over");
        // No limit applies to this line, so its "ok" is fixed text.
        std::printf("goal loadlist_add_all_50: %.1f ms (raw libpq updates %.1f ms, %.1f x) ok\n",
            cinquenta.ms, cruaCinquenta, cruaCinquenta > 0 ? cinquenta.ms / cruaCinquenta : 0);
        std::printf("goal loadlist_500_vs_50: %.2f x (limit 12.00) %s\n", ratio, ratio <= 12 ? "ok" : "over");
        std::printf("goal loadlist_5000_vs_500: %.2f x (limit 11.00, raw libpq updates %.1f ms) %s\n",
            ratioCincoMil, cruaCincoMil, ratioCincoMil <= 11 ? "ok" : "over");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
