// Every window of the sales plug-in fits the clerks' screen of 1366 x 768
// with its title bar: each is opened on the owner the plug-in gives it and
// shown; its frame stays within the screen's available area, and its height
// leaves room for a title bar of the style's height.
#include "OrdersFixture.h"

#include "bridge/U_Erro.h"
#include "bridge/U_ProcessarContabilizacaoInconsistencia.h"
#include "framework/C_FiltroGlobal2.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/U_Preview.h"
#include "framework/U_RelatorioExportar.h"
#include "loadlists/U_Adiciona_Pedido_Romaneio.h"
#include "loadlists/U_Adiciona_Pedido_Romaneio_Carregamento.h"
#include "loadlists/U_DigitacaoPedidoSelecionaRomaneio.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoCancelamento.h"
#include "orders/U_DigitacaoPedidoConsultaSaldo.h"
#include "orders/U_DigitacaoPedidoCorteProduto.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"
#include "orders/U_DigitacaoPedidoDetalheProdutoExportacao.h"
#include "orders/U_DigitacaoPedidoDetalhesRedeLojas.h"
#include "orders/U_DigitacaoPedidoListaCortesProdutos.h"
#include "orders/U_DigitacaoPedidoMover.h"
#include "orders/U_DigitacaoPedidoParametroRelatorio.h"
#include "orders/U_HistoricoTransacaoPagamento.h"
#include "orders/U_MotivoSintegra.h"
#include "orders/U_Solicita_Alteracao_Limite_Credito.h"
#include "pricerelease/U_LiberacaoPreco.h"
#include "pricerelease/U_LiberacaoPrecoDetalhe.h"
#include "services/U_CEP.h"
#include "services/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "services/U_SEFAZ.h"

#include "support/CaseName.h"

#include "data/Field.h"
#include "data/Query.h"
#include "vcl/DBEdit.h"
#include "vcl/Form.h"
#include "vcl/Guard.h"
#include "vcl/ScriptedUiDriver.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include <functional>

namespace {

using namespace kalder2;

// Declared ahead because the two types need each other: a case's function takes the fixture by
// reference, and the fixture takes the case as its parameter type.
class JanelasNaTela;

// One row of the window table. The row carries the whole way of opening its window, since some
// need only an owner while others exist only inside a modal window or after a search.
struct CasoJanela
{
    const char* name;
    // Opens the window and checks it with Verifica (a modal one from inside).
    std::function<void(JanelasNaTela&)> Abre;
};

class JanelasNaTela : public orderstest::OrdersTest, public ::testing::WithParamInterface<CasoJanela>
{
public:
    // These short public names exist for the table's lambdas and the templates below, which stand
    // outside the class and cannot reach the protected members of the base.
    TF_DigitacaoPedido& L() { return Lista(); }
    vcl::TApplication& A() { return app(); }
    vcl::ScriptedUiDriver& D() { return driver(); }
    using OrdersTest::Pesquisa;
    void Executa(const std::string& sql) { exec(conn(), sql); }

    // The item window of a new order, as the client's species opens it
    // (its first item), run by `acao`; left with Sair, the order kept.
    void NoItem(const std::function<void(TF_DigitacaoPedidoDetalheProduto&)>& acao)
    {
        // Runs before anything here calls L(), so a list not yet opened is created with the
        // changed parameter in place of the fixture's 'R'. The second row ties client 1001 to
        // price table 10, both written by the fixture.
        Executa("UPDATE vorta_ven.parametros SET filtro_digitacao_pedido = 'X';"
                "INSERT INTO vorta_fin.cliente_tabela_preco VALUES (1001, 10, 1);");
        // The modal windows are scripted from the outside in: this handler is registered now but
        // runs only during the click on B_Novo at the end, while the detail is open.
        D().ExpectModal(QStringLiteral("TF_DigitacaoPedidoDetalhe"), [&](vcl::TForm& f) {
            auto& d = dynamic_cast<TF_DigitacaoPedidoDetalhe&>(f);
            data::TQuery& m = *L().MainTable;
            // The representative (entity 901, code 1) and the client (1001) are the ones the
            // fixture registers, so the new order refers to rows that exist.
            m.FieldByName(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"))->SetAsInteger(901);
            m.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->SetAsInteger(1);
            m.FieldByName(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"))->SetAsInteger(1001);
            // Registered before the exit event below, because that event is what opens the item
            // window; the handler has to be waiting by then.
            D().ExpectModal(QStringLiteral("TF_DigitacaoPedidoDetalheProduto"), [&](vcl::TForm& j) {
                acao(dynamic_cast<TF_DigitacaoPedidoDetalheProduto&>(j));
                auto* sair = dynamic_cast<vcl::TSpeedButton*>(j.FindComponent(QStringLiteral("B_Sair")));
                vcl::Dispatch(sair, [sair] { sair->Click(); });
            });
            // The exit handler is called directly, so the script needs no real focus change to get
            // from the detail to the item window.
            vcl::Dispatch(&d, [&] { d.DBEdit4Exit(d.DBEdit4); });
            // No item was saved, so leaving the detail asks about the empty order. The expected
            // text names order 1, as the fixture writes no orders of its own: a caller that adds
            // some first would have to change it.
            D().ExpectMessage(
                QStringLiteral("O pedido 1 não tem itens e ficaria como Incompleto. Deseja excluí-lo?"),
                vcl::mrNo);
            orderstest::Clica(d.B_Sair);
        });
        orderstest::Clica(L().B_Novo);
    }

    // Checks the window as it stands, so it must already be shown. The checks are EXPECTs: a frame
    // that is too large still gets its height and width reported in the same run.
    void Verifica(vcl::TForm& w)
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // With a style whose title bar is 24 pixels, titulo is 28 and the height check below adds
        // 4 more, so on a screen 768 high a window may be at most 736 high. The width check leaves
        // 8 pixels, for at most 1358 of 1366.
        const int titulo = w.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &w) + 4;
        const QRect moldura = w.frameGeometry();
        EXPECT_TRUE(area.contains(moldura))
            << w.ClassName().toStdString() << " frame " << moldura.x() << "," << moldura.y() << " "
            << moldura.width() << "x" << moldura.height();
        // Not redundant with the frame check: where the platform draws no window frames,
        // frameGeometry equals the bare window, and only this sum accounts for the title bar.
        EXPECT_LE(w.height() + titulo + 4, area.height()) << w.ClassName().toStdString() << " height";
        EXPECT_LE(w.width() + 8, area.width()) << w.ClassName().toStdString() << " width";
        ++verificadas_;
    }

    // Shows the window (made on its owner) modeless and checks it.
    template <class T> void Mostra(T* w)
    {
        // Takes the window over and deletes it on return, while its owner is still alive. Callers
        // therefore pass a fresh `new` and must not use the pointer afterwards.
        std::unique_ptr<T> libera(w);
        w->Show();
        Verifica(*w);
        w->Hide();
    }

    // Counts the calls to Verifica. Many windows are checked inside a modal handler, and a handler
    // that did not run would otherwise let the test pass with nothing checked.
    int verificadas_ = 0;
};

TEST_P(JanelasNaTela, TheFrameFitsTheScreenWithItsTitleBar)
{
    // An ASSERT, because on a screen of another size the results below would say nothing about the
    // clerks' screen.
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1366, 768))
        << "the tests run on a screen of 1366 x 768";
    GetParam().Abre(*this);
    EXPECT_GT(verificadas_, 0) << "the window was not shown";
}

// For windows owned by the application. The `new` sits inside the lambda because the table is
// built during static initialization, before a fixture or its application exists; the window is
// made only when its case runs.
template <class T> CasoJanela NaAplicacao(const char* nome)
{
    return {nome, [](JanelasNaTela& t) { t.Mostra(new T(&t.A())); }};
}

// Opened from the detail of a new order, which it needs.
template <class T> CasoJanela NoDetalhe(const char* nome)
{
    // The inner window is shown and deleted before the detail, its owner, is closed. The question
    // about saving is scripted just ahead of Close, which raises it, and the answer No drops the
    // new order.
    return {nome, [](JanelasNaTela& t) {
                t.D().ExpectModal(QStringLiteral("TF_DigitacaoPedidoDetalhe"), [&](vcl::TForm& f) {
                    t.Mostra(new T(&f));
                    t.D().ExpectMessage(
                        QStringLiteral("Dados alterados. Deseja gravar o registro?"), vcl::mrNo);
                    f.Close();
                });
                orderstest::Clica(t.L().B_Novo);
            }};
}

// For windows owned by the order list. L() creates and shows the list on its first call, so these
// cases need no preparation.
template <class T> CasoJanela NaLista(const char* nome)
{
    return {nome, [](JanelasNaTela& t) { t.Mostra(new T(&t.L())); }};
}

// A new window needs one row here: a template when its constructor takes just the owner, or a
// lambda of its own when it needs other data or a deeper owner.
const CasoJanela kJanelas[] = {
    {"ListaDePedidos", [](JanelasNaTela& t) { t.Verifica(t.L()); }},
    {"DetalheDoPedido",
        [](JanelasNaTela& t) {
            t.D().ExpectModal(QStringLiteral("TF_DigitacaoPedidoDetalhe"), [&](vcl::TForm& f) {
                t.Verifica(f);
                t.D().ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), vcl::mrNo);
                f.Close();
            });
            orderstest::Clica(t.L().B_Novo);
        }},
    {"ItemDoPedido", [](JanelasNaTela& t) { t.NoItem([&](vcl::TForm& j) { t.Verifica(j); }); }},
    {"CriterioExpedicao",
        [](JanelasNaTela& t) {
            // Mostra deletes the window inside the action, so it is gone before NoItem clicks
            // B_Sair on the item window that owns it.
            t.NoItem([&](TF_DigitacaoPedidoDetalheProduto& j) {
                t.Mostra(new TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(&j));
            });
        }},
    {"ExportacaoDoItem",
        [](JanelasNaTela& t) {
            t.NoItem([&](TF_DigitacaoPedidoDetalheProduto& j) {
                t.Mostra(new TF_DigitacaoPedidoDetalheProdutoExportacao(&j));
            });
        }},
    NaLista<TF_DigitacaoPedidoCancelamento>("Cancelamento"),
    NaLista<TF_DigitacaoPedidoConsultaSaldo>("ConsultaSaldo"),
    NoDetalhe<TF_DigitacaoPedidoCorteProduto>("CorteProduto"),
    NaLista<TF_DigitacaoPedidoDetalhesRedeLojas>("RedesLojas"),
    NoDetalhe<TF_DigitacaoPedidoListaCortesProdutos>("ListaCortesProdutos"),
    NaLista<TF_DigitacaoPedidoMover>("MoverPedido"),
    NaLista<TF_DigitacaoPedidoParametroRelatorio>("ImpressaoPedidos"),
    NaLista<TF_DigitacaoPedidoSelecionaRomaneio>("SelecionaRomaneio"),
    NaLista<TF_HistoricoTransacaoPagamento>("HistoricoPagamento"),
    NaLista<TF_MotivoSintegra>("MotivoSintegra"),
    NaAplicacao<TF_Solicita_Alteracao_Limite_Credito>("LimiteCredito"),
    NaAplicacao<TF_LiberacaoPreco>("LiberacaoPreco"),
    {"LiberacaoPrecoDetalhe",
        [](JanelasNaTela& t) {
            // Held in this scope so that the owner outlives the detail: Mostra deletes the detail
            // first, then the list goes at the end of the lambda.
            std::unique_ptr<TF_LiberacaoPreco> lista(new TF_LiberacaoPreco(&t.A()));
            t.Mostra(new TF_LiberacaoPrecoDetalhe(lista.get()));
        }},
    NaAplicacao<TF_CEP>("Cep"),
    NaAplicacao<TF_SEFAZ>("Sefaz"),
    NaAplicacao<TF_ExpedicaoNovoConsultaClienteSefaz>("ConsultaClienteSefaz"),
    NaAplicacao<TF_Preview>("Visualizacao"),
    NaAplicacao<TF_FiltroGlobal2>("Filtro"),
    NaAplicacao<TF_PesquisaGlobal>("Pesquisa"),
    NaAplicacao<TF_RelatorioExportar>("RelatorioExportar"),
    NaAplicacao<TF_Erro>("Erro"),
    NaAplicacao<TF_ProcessarContabilizacaoInconsistencia>("Contabilizacao"),
    {"Romaneio",
        [](JanelasNaTela& t) {
            // The search comes first because the window is built from the list's filter; its March
            // period takes in the fixture's server date of 2024-03-15.
            t.Pesquisa("2024-03-01", "2024-03-31");
            t.Mostra(new TF_AdicionaPedidoRomaneio(&t.A(), t.L().FiltroRomaneio()));
        }},
    {"RomaneioCarregamento",
        [](JanelasNaTela& t) {
            t.Pesquisa("2024-03-01", "2024-03-31");
            t.Mostra(new TF_AdicionaPedidoRomaneioCarregamento(&t.A(), t.L().FiltroRomaneio()));
        }},
};

INSTANTIATE_TEST_SUITE_P(Kalder2, JanelasNaTela, ::testing::ValuesIn(kJanelas), testsupport::CaseName());

} // namespace
