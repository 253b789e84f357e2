// Posting an item of an open order through the order detail's item query,
// as the item window's save does it (before-post checks, the write, the
// after-post refreshes, the commit): the 10th item of an order and the 200th,
// by time and by the statements each post sends to the server.
//
// Needs a server through libpq's environment and the template database
// (VELMORO_TEMPLATE_DB, default velmoro_template). The database (bench_itens)
// is made again at every run.

#include "forms/ProtocoloRegistro.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "data/Database.h"
#include "data/Field.h"
#include "data/Query.h"
#include "rtl/DateTime.h"
#include "vcl/Application.h"
#include "vcl/ComboBox.h"
#include "vcl/DataModule.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Form.h"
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

const char* const kDatabase = "bench_itens";
// The median of fifteen posts is the eighth smallest.
constexpr int kRepeticoes = 15;

// Loads the generated orders into a fresh clone, then vacuums in a separate call, which VACUUM
// needs because it cannot run inside a transaction block.
void prepareDatabase()
{
    QFile f(QStringLiteral(ITEMS_BENCH_GENERATOR));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the generator");
    PGconn* c = benchsupport::CloneTemplate(kDatabase);
    benchsupport::Scalar(c, f.readAll().toStdString());
    benchsupport::Scalar(c, "VACUUM ANALYZE");
    PQfinish(c);
}

// The frontend messages that start a statement in a libpq trace.
int contaComandos(const std::string& trace)
{
    // A statement counts once, at its Query or its Parse. Running an already prepared statement
    // again sends only a Bind and adds nothing.
    int n = 0;
    size_t inicio = 0;
    while (inicio < trace.size()) {
        size_t fim = trace.find('\n', inicio);
        if (fim == std::string::npos)
            fim = trace.size();
        const std::string linha = trace.substr(inicio, fim - inicio);
        // F at the start marks a message from the client; it stands there only when the trace is
        // written without timestamps.
        if (linha.rfind("F\t", 0) == 0
            && (linha.find("\tQuery\t") != std::string::npos || linha.find("\tParse\t") != std::string::npos))
            ++n;
        inicio = fim + 1;
    }
    return n;
}

// ms and contagens get one entry per post; comandos is the median of contagens, filled in when
// mede finishes.
struct Medida
{
    std::vector<double> ms;
    std::vector<int> contagens;
    int comandos = 0;
    double mediana() const
    {
        // Sorts a copy, so ms keeps the order in which the posts were made.
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
};

// Opens the order in the detail and posts kRepeticoes new items one after
// the other, each removed again (outside the measure) so the order keeps its count.
Medida mede(kalder2::TF_DigitacaoPedido& lista, vcl::ScriptedUiDriver& driver, PGconn* conn, int pedido,
    std::string& falha)
{
    Medida medida;
    // The edit button opens the order of the current row, so the cursor has to be on it first. A
    // miss returns an empty result, which main treats as a failure.
    if (!lista.MainTable->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), rtl::Variant(pedido))) {
        falha = "order not listed";
        return medida;
    }
    // Registered before the click further down, because that click blocks while the detail form is
    // open and this code runs inside it. The captured references stay valid, since the click
    // returns before mede does.
    driver.ExpectModal(QStringLiteral("TF_DigitacaoPedidoDetalhe"), [&](vcl::TForm& f) {
        auto& d = dynamic_cast<kalder2::TF_DigitacaoPedidoDetalhe&>(f);
        data::TQuery& itens = *d.Q_Item_Pedido;
        try {
            for (int i = 0; i < kRepeticoes; ++i) {
                // Filling in the new item is not timed. The total fits the other fields: 10 units
                // at 20 make 200.
                itens.Insert();
                itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->SetAsInteger(5001);
                itens.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->SetAsString(QStringLiteral("P"));
                itens.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(10);
                itens.FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetAsFloat(20);
                itens.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetAsFloat(200);
                // Read before the post, while the new item is still the current row; the DELETE
                // below needs it.
                const std::string item
                    = itens.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->AsString().toStdString();
                char* buffer = nullptr;
                size_t tamanho = 0;
                // libpq writes its trace to memory. The buffer is complete only after fclose,
                // which comes after PQuntrace so that libpq has stopped writing, and it is freed
                // here.
                FILE* trace = open_memstream(&buffer, &tamanho);
                PQtrace(conn, trace);
                PQsetTraceFlags(conn, PQTRACE_SUPPRESS_TIMESTAMPS);
                const auto start = std::chrono::steady_clock::now();
                // The only call inside the measure.
                forms::GravaRegistro(itens, {});
                const double s
                    = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                PQuntrace(conn);
                std::fclose(trace);
                medida.contagens.push_back(contaComandos(std::string(buffer, tamanho)));
                if (std::getenv("ITEMS_BENCH_TRACE") && i == 0)
                    std::fprintf(stderr, "--- order %d\n%s", pedido, std::string(buffer, tamanho).c_str());
                std::free(buffer);
                medida.ms.push_back(s * 1000);
                // Deleted directly on the server, past the item query, so that every post meets
                // the same number of items. Closing and opening the query afterwards makes it
                // forget the deleted row.
                benchsupport::Scalar(
                    conn, "DELETE FROM vorta_ven.item_pedido WHERE sequencial_item_pedido = " + item);
                benchsupport::Scalar(conn, "COMMIT");
                itens.Close();
                itens.Open();
            }
        } catch (const std::exception& e) {
            // Caught inside the handler so that the form is still closed below and the modal loop
            // can end. Posts finished before the error keep their samples.
            falha = e.what();
        }
        // The order's total changed in the row: leave it unsaved.
        driver.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), vcl::mrNo);
        // The answer is registered first, because Close is what raises the question.
        f.Close();
    });
    lista.B_AlteraClick(lista.B_Altera);
    // The median keeps a single post with extra statements from deciding the count.
    std::vector<int> c = medida.contagens;
    std::sort(c.begin(), c.end());
    medida.comandos = c.empty() ? 0 : c[c.size() / 2];
    return medida;
}

// The raw operation: the item's row written and committed through libpq.
double insercaoCrua(PGconn* conn)
{
    // The baseline: insert and commit are timed, the delete and its commit are not.
    std::vector<double> ms;
    for (int i = 0; i < kRepeticoes; ++i) {
        const auto start = std::chrono::steady_clock::now();
        // The fixed id 800000 is used in every round, so the row has to be gone again before the
        // next insert.
        benchsupport::Scalar(conn,
            "INSERT INTO vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, "
            "sequencial_produto, "
            "codigo_produto, quantidade, valor_unitario, tipo_unidade_medida, modo_embarque, expedido) "
            "VALUES (800000, 2, 1, 5001, 10, 20, 'P', 'L', 0)");
        benchsupport::Scalar(conn, "COMMIT");
        ms.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1000);
        benchsupport::Scalar(conn, "DELETE FROM vorta_ven.item_pedido WHERE sequencial_item_pedido = 800000");
        benchsupport::Scalar(conn, "COMMIT");
    }
    std::sort(ms.begin(), ms.end());
    // Needs at least one repetition, since an empty list has no middle element.
    return ms[ms.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // Qt reads this when QApplication is created, so it has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    vcl::UseOwnEventLoop();
    QApplication qapp(argc, argv);
    try {
        prepareDatabase();
        std::string falha;
        Medida decimo, ducentesimo;
        double crua = 0;
        {
            benchsupport::OrderListSession s(kDatabase,
                {"SELECT compat.set_server_clock('2024-03-15 10:00:00')", "SELECT pkg_vorta.set_empresa(1)",
                    "COMMIT"},
                rtl::EncodeDate(2024, 3, 15), rtl::EncodeDate(2024, 3, 15));
            s.Pesquisa();
            // Order 1 supplies the post of a 10th item and order 2 that of a 200th, both over the
            // session's one connection.
            decimo = mede(*s.lista, *s.driver, s.conn, 1, s.falha);
            ducentesimo = mede(*s.lista, *s.driver, s.conn, 2, s.falha);
            crua = insercaoCrua(s.conn);
            falha = s.falha;
        }
        // Empty samples are checked as well, so a run that measured nothing is not reported as 0
        // ms.
        if (!falha.empty() || decimo.ms.empty() || ducentesimo.ms.empty()) {
            std::fprintf(stderr, "the posts failed: %s\n", falha.c_str());
            return 1;
        }
        const double a = decimo.mediana();
        const double b = ducentesimo.mediana();
        // 8 ms for the 10th item and 10 ms for the 200th give 1.25, inside the limit of 1.50.
        const double ratio = a > 0 ? b / a : 0;
        std::printf("posting an item, medians of %d posts: 10th %.2f ms (%d statements), 200th %.2f ms (%d "
                    "statements)\n",
            kRepeticoes, a, decimo.comandos, b, ducentesimo.comandos);
        std::printf(
            "goal item_200_vs_item_10: %.2f x (limit 1.50) %s\n", ratio, ratio <= 1.5 ? "ok" : "over");
        // A post costs the same whatever the order already holds.
        std::printf("goal item_200_statements_vs_item_10: %d statements (limit = %d) %s\n",
            ducentesimo.comandos, decimo.comandos, ducentesimo.comandos == decimo.comandos ? "ok" : "over");
        // Half of the 202 statements a post sent when every read took four statements in savepoints.
        constexpr int kComandosLimite = 101;
        // The larger of the two counts is tested, so both orders have to stay within the limit.
        const int comandos = std::max(decimo.comandos, ducentesimo.comandos);
        std::printf("goal item_post_statements: %d statements (limit %d) %s\n", comandos, kComandosLimite,
            comandos <= kComandosLimite ? "ok" : "over");
        // The limit applies to the time alone; the raw insert and the factor are printed for
        // comparison.
        std::printf("goal item_10_post: %.2f ms (limit 50 ms, raw libpq insert %.2f ms, %.1f x) %s\n", a,
            crua, crua > 0 ? a / crua : 0, a < 50 ? "ok" : "over");
        std::printf("goal item_200_post: %.2f ms (limit 50 ms, raw libpq insert %.2f ms, %.1f x) %s\n", b,
            crua, crua > 0 ? b / crua : 0, b < 50 ? "ok" : "over");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
