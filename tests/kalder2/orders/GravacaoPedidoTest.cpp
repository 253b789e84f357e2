/*
 * Exercises the saving, closing and reopening of an order from its detail window, with the rules
 * that can refuse each of them. A test puts order 5 into a given state by SQL, opens the detail,
 * announces the dialogs it expects, presses the button, and then reads the stored order as another
 * session sees it. Most rules are tables of cases run by a single parameterized body, in which an
 * empty message means that the action goes through. Further suites cover the payment link made
 * before a close, the release confirmed by a second user, and saves that meet another station's
 * change or lock. Expected messages must be announced before the click, and a window that stays
 * open has to be left explicitly.
 */
#include "OrdersFixture.h"

#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "services/U_Login_Confirmacao.h"
#include "orders/U_MotivoSintegra.h"

#include "support/CaseName.h"
#include "support/fakes/FakeCardApi.h"

#include "data/Field.h"
#include "data/Query.h"
#include "vcl/BitBtn.h"
#include "vcl/DBEdit.h"
#include "vcl/Edit.h"
#include "vcl/Guard.h"
#include "vcl/Label.h"
#include "vcl/Memo.h"
#include "vcl/SpeedButton.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

using kalder2::TF_DigitacaoPedido;
using kalder2::TF_DigitacaoPedidoDetalhe;
using orderstest::Tipo;

namespace {

using orderstest::Clica;

// Asked on leaving the window with unsaved changes; the answer given in a test decides whether
// they are stored or undone.
const QString kDadosAlterados = QStringLiteral("Dados alterados. Deseja gravar o registro?");
// Asked during a save, so a test that saves an open order without a load list has to answer it.
const QString kFecharPedido = QStringLiteral("Fechar o pedido?");

// Order 5 (two items: 10 x 20.00 and 5 x 30.00), open, approved, on no load
// list, for a user who may reopen orders.
class GravacaoPedido : public orderstest::OrdersTest
{
protected:
    using Acao = std::function<void(TF_DigitacaoPedidoDetalhe&, data::TQuery&)>;

    // The right to reopen is given to every employee row, so it holds whoever the test is signed
    // in as. Cases about a missing right take it away again in their own preparation, which runs
    // later.
    void SetUp() override
    {
        OrdersTest::SetUp();
        Pedido(5, Tipo::Incompleto);
        exec(conn(), "UPDATE vorta_rh.funcionario SET permite_reabrir_pedido = 1");
    }

    // Hands the steps both the detail window and the main table of the list form, where the fields
    // of the order are. Only leftover steps are checked here; collected errors are left to the
    // tests, since several of them expect one.
    void Abre(int sequencial, const Acao& acao)
    {
        NoDetalhe(sequencial, [&](TF_DigitacaoPedidoDetalhe& d) { acao(d, *Lista().MainTable); });
        EXPECT_EQ(driver().PendingSteps(), 0);
    }

    // Takes a column or a whole SQL expression and returns its committed value as text, with "-"
    // for NULL. One NULL part makes a whole concatenation NULL, so an expression such as "situacao
    // || fechado" gives "-" if either is missing.
    std::string pedido(const std::string& coluna, int sequencial = 5)
    {
        return visto("SELECT coalesce((" + coluna
            + ")::text, '-') FROM vorta_ven.pedido WHERE sequencial_pedido = " + std::to_string(sequencial));
    }
    // Counts the child orders through their reference to order 5, as committed.
    std::string filhos()
    {
        return visto("SELECT count(*) FROM vorta_ven.pedido WHERE sequencial_pedido_origem = 5");
    }
    std::string erros() const { return erros_.join(QStringLiteral("; ")).toStdString(); }

public:
    // Public so that the free function Distribui can run its SQL through a fixture passed to it.
    void Executa(PGconn* c, const std::string& sql) { exec(c, sql); }
};

TEST_F(GravacaoPedido, CloseStoresTheOrderClosedWithNothingToRevalidate)
{
    // The flag is set beforehand so that the 0 checked after the close proves that the close reset
    // it.
    exec(conn(), "UPDATE vorta_ven.pedido SET revalidar_pedido = 1 WHERE sequencial_pedido = 5");
    Abre(5, [&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m) {
        ASSERT_EQ(d.B_FecharPedido->Caption(), QStringLiteral("&Fechar"));
        // The order may be changed before the close and no longer afterwards, without reopening
        // the window: the button's caption, the field in memory and the answer of alterarPedido
        // must all have followed.
        EXPECT_TRUE(d.alterarPedido());
        Clica(d.B_FecharPedido);
        EXPECT_EQ(erros(), "");
        EXPECT_EQ(pedido("fechado || '/' || revalidar_pedido"), "1/0");
        EXPECT_EQ(d.B_FecharPedido->Caption(), QStringLiteral("&Reabrir"));
        EXPECT_EQ(m.FieldByName(QStringLiteral("FECHADO"))->AsInteger(), 1);
        EXPECT_FALSE(d.alterarPedido());
    });
}

TEST_F(GravacaoPedido, CloseWithoutItemsReloadsThemAndRefuses)
{
    // Removes the items behind the window's back, before it opens. The close must then refuse with
    // a warning and leave both the order and the caption as they were.
    exec(conn(), "DELETE FROM vorta_ven.item_pedido WHERE sequencial_pedido = 5");
    Abre(5, [&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        Espera(QStringLiteral("Atenção! É Necessário informar os itens do pedido."), vcl::mtWarning);
        Clica(d.B_FecharPedido);
        EXPECT_EQ(pedido("fechado"), "0");
        EXPECT_EQ(d.B_FecharPedido->Caption(), QStringLiteral("&Fechar"));
        Clica(d.B_Sair);
    });
}

TEST_F(GravacaoPedido, AValidationTextFromTheServerKeepsTheOrderOpen)
{
    // A row in this table is the text the server's validation answers for order 5. It arrives as
    // an error and not as a message box, so nothing is announced to the driver.
    exec(conn(), "INSERT INTO pkg_pedido.resposta_validar_pedido VALUES (5, 'Cliente com título em atraso')");
    Abre(5, [&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        Clica(d.B_FecharPedido);
        // Fatal, because the next line reads the first element and the list must not be empty.
        ASSERT_EQ(erros_.size(), 1);
        EXPECT_TRUE(erros_[0].contains(QStringLiteral("Cliente com título em atraso"))) << erros();
        EXPECT_EQ(pedido("fechado"), "0");
        EXPECT_EQ(d.B_FecharPedido->Caption(), QStringLiteral("&Fechar"));
        EXPECT_TRUE(d.Visible());
        Clica(d.B_Sair);
    });
}

// A NUL typed into the buyer's order number would cut the text on its way
// to the server: the save is refused whole and the stored order keeps its own.
TEST_F(GravacaoPedido, ATextHoldingANulIsRefusedAndNothingIsStored)
{
    exec(conn(), "UPDATE vorta_ven.pedido SET pedido_cliente = 'OC-1' WHERE sequencial_pedido = 5");
    Abre(5, [&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m) {
        // The null character is added as a QChar, which QString keeps as an ordinary character:
        // the text is 5 + 1 + 6 = 12 characters long and does not end after "antes".
        const QString texto = QStringLiteral("antes") + QChar(u'\0') + QStringLiteral("depois");
        // The field of the edit DBEdit12, as the edit writes it when the focus leaves.
        m.Edit();
        m.FieldByName(QStringLiteral("PEDIDO_CLIENTE"))->SetAsString(texto);
        d.DBEdit12->SetText(texto);
        Clica(d.B_Grava);
        // Comparing the whole list also shows that the refusal is reported once and not again by a
        // later step of the save.
        EXPECT_EQ(erros_,
            QStringList{
                QStringLiteral("O texto informado contém um caractere nulo (\\0) e não pode ser gravado.")});
        erros_.clear();
        EXPECT_EQ(pedido("pedido_cliente"), "OC-1");
        EXPECT_TRUE(d.Visible());
        driver().ExpectMessage(testsupport::Message(kDadosAlterados, vcl::mrNo));
        Clica(d.B_Sair);
    });
    // Repeated after the window is left with the answer no, since leaving could also have stored
    // the rejected text.
    EXPECT_EQ(pedido("pedido_cliente"), "OC-1");
}

// The planned quantity of an order negotiated as a mix: the items must
// reach it, and a close stores their total rounded half to even.
struct CasoMix
{
    const char* name;
    const char* quantidades; // of items 501 and 502
    double prevista;
    const char* mensagem; // empty: closes
    const char* previstaFinal;
};

// The totals of the first two cases lie halfway between whole numbers: 1.5 + 1 = 2.5 is stored as
// 2, and 2.5 + 1 = 3.5 as 4. A planned 3 against items of 3 closes, while 3.5 against 3 is refused
// and stays as it was.
const CasoMix kCasosMix[] = {
    {"HalfRoundsDownToEven", "1.5, 1", 2, "", "2.000"},
    {"HalfRoundsUpToEven", "2.5, 1", 3, "", "4.000"},
    {"EqualToTheItemsCloses", "2, 1", 3, "", "3.000"},
    {"AboveTheItemsRefuses", "2, 1", 3.5,
        "Atenção! O Total de itens do Pedido não atingiu a quantidade Prevista! Ajuste a Quantidade Prevista "
        "para "
        "realizar o Fechamento do Pedido!",
        "3.500"},
};

class MixCasos : public GravacaoPedido, public ::testing::WithParamInterface<CasoMix>
{
};

TEST_P(MixCasos, ThePlannedQuantityDecidesTheClose)
{
    const CasoMix& caso = GetParam();
    // SQL arrays count from 1, so subtracting 500 from the item number gives element 1 to item 501
    // and element 2 to item 502.
    exec(conn(),
        std::string("UPDATE vorta_ven.item_pedido SET quantidade = (ARRAY[") + caso.quantidades
            + "]::numeric[])[sequencial_item_pedido - 500] WHERE sequencial_pedido = 5;"
              "UPDATE vorta_ven.pedido SET quantidade_prevista = "
            + std::to_string(caso.prevista) + " WHERE sequencial_pedido = 5");
    Abre(5, [&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        // Switched on before the click, so that the close treats the order as a mix and compares
        // the planned quantity with the items.
        Lista().vExibirQtdeNegociadaMixProduto = true;
        // True when the text has at least one character; an empty message marks the cases that
        // close.
        const bool recusa = *caso.mensagem;
        if (recusa)
            Espera(QString::fromUtf8(caso.mensagem), vcl::mtError);
        Clica(d.B_FecharPedido);
        EXPECT_EQ(erros(), "");
        EXPECT_EQ(pedido("fechado"), recusa ? "0" : "1");
        // A refused close leaves the window open, so it has to be left here. No question follows,
        // as nothing was changed.
        if (recusa)
            Clica(d.B_Sair);
    });
    EXPECT_EQ(pedido("quantidade_prevista"), caso.previstaFinal);
}

INSTANTIATE_TEST_SUITE_P(Casos, MixCasos, ::testing::ValuesIn(kCasosMix), testsupport::CaseName());

// "&Grava": the question on an order without a load list, the automatic
// close of one that has a load list.
struct CasoGrava
{
    const char* name;
    bool romaneio;
    // With 0 no answer is prepared, so this case relies on the question not being asked.
    int resposta; // to "Fechar o pedido?"; 0: not asked
    const char* fechado;
};

// The answer no still saves: the order stays open but its note is stored. On a load list the save
// also closes the order, with no question.
const CasoGrava kCasosGrava[] = {
    {"NoLoadListAnsweredNoSavesOpen", false, vcl::mrNo, "0"},
    {"NoLoadListAnsweredYesCloses", false, vcl::mrYes, "1"},
    {"OnALoadListClosesWithoutAsking", true, 0, "1"},
};

class GravaCasos : public GravacaoPedido, public ::testing::WithParamInterface<CasoGrava>
{
};

TEST_P(GravaCasos, SaveClosesOnlyWhenTheUserOrTheLoadListSays)
{
    const CasoGrava& caso = GetParam();
    if (caso.romaneio)
        exec(conn(),
            "INSERT INTO vorta_ven.romaneio (sequencial_romaneio) VALUES (50);"
            "UPDATE vorta_ven.pedido SET sequencial_romaneio = 50 WHERE sequencial_pedido = 5");
    Abre(5, [&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m) {
        // A marker value that must be found in the database in each case, showing that the save
        // took place whether or not the order was closed.
        m.FieldByName(QStringLiteral("OBS_CONT"))->SetAsString(QStringLiteral("gravado"));
        if (caso.resposta)
            driver().ExpectMessage(testsupport::Message(kFecharPedido, caso.resposta));
        Clica(d.B_Grava);
        EXPECT_EQ(erros(), "");
    });
    EXPECT_EQ(pedido("fechado"), caso.fechado);
    EXPECT_EQ(pedido("obs_cont"), "gravado");
}

INSTANTIATE_TEST_SUITE_P(Casos, GravaCasos, ::testing::ValuesIn(kCasosGrava), testsupport::CaseName());

// Closing a distributed order: 501 (10) and 502 (5) spread over stores 2001
// and 2002; the server generates the child orders of an approved order and
// cancels the main order when its items went out whole.
struct CasoDistribuicao
{
    const char* name;
    const char* situacao;
    // The three figures are pasted into an SQL array, so "6, 4, 5" sends 6 and 4 of item 501 and 5
    // of item 502. The second store gets nothing of item 502.
    const char* quantidades; // 501 store 1, 501 store 2, 502 store 1
    const char* mensagem; // empty: none
    vcl::TMsgDlgType icone;
    const char* filhos;
    const char* situacaoFinal;
};

// 6 + 4 = 10 and 5 of 5 use up the order, so the main order ends as 'C'. 3 + 2 = 5 of 10 and 1 of
// 5 leave a rest, so it stays 'A'. Two stores give two child orders in both cases. An order in
// situation 'E' gets none yet and shows a warning instead.
const CasoDistribuicao kCasosDistribuicao[] = {
    {"WholeQuantityCancelsTheMainOrder", "A", "6, 4, 5",
        "Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será cancelado.",
        vcl::mtInformation, "2", "C"},
    {"PartOfTheQuantityKeepsTheMainOrder", "A", "3, 2, 1", "", vcl::mtInformation, "2", "A"},
    {"PendingOrderWaitsForTheApproval", "E", "6, 4, 5",
        "Atenção! Para gerar a Distribuição o pedido precisa primeiro ser Aprovado, sendo que no momento da "
        "aprovação a distribuição será gerada automativamente!",
        vcl::mtWarning, "0", "E"},
};

// Marks order 5 as distributed and writes one row for each item. The list of quantities is built
// as an array in both halves of the UNION, since each half picks its own elements: q[1] and q[2]
// for item 501, q[3] for item 502.
void Distribui(GravacaoPedido& t, PGconn* c, const std::string& situacao, const std::string& quantidades)
{
    t.Executa(c,
        "UPDATE vorta_ven.pedido SET distribuicao_rede = 1, situacao = '" + situacao
            + "' WHERE sequencial_pedido = 5;"
              "INSERT INTO vorta_ven.pedido_distribuicao_rede (id_pedido_distribuicao_rede, "
              "sequencial_item_pedido, "
              "codigo_cliente_1, codigo_cliente_2, quantidade_1, quantidade_2) "
              "SELECT 1, 501, 2001, 2002, q[1], q[2] FROM (SELECT ARRAY["
            + quantidades
            + "]::numeric[] q) a "
              "UNION ALL SELECT 2, 502, 2001, 2002, q[3], NULL FROM (SELECT ARRAY["
            + quantidades + "]::numeric[] q) b");
}

class DistribuicaoCasos : public GravacaoPedido, public ::testing::WithParamInterface<CasoDistribuicao>
{
};

TEST_P(DistribuicaoCasos, CloseGeneratesTheChildOrdersAndSaysWhatBecameOfTheMainOrder)
{
    const CasoDistribuicao& caso = GetParam();
    Distribui(*this, conn(), caso.situacao, caso.quantidades);
    Abre(5, [&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        if (*caso.mensagem)
            Espera(QString::fromUtf8(caso.mensagem), caso.icone);
        Clica(d.B_FecharPedido);
        EXPECT_EQ(erros(), "");
    });
    // Closed in all three cases: waiting for the approval holds back the child orders, not the
    // close itself.
    EXPECT_EQ(pedido("fechado"), "1");
    EXPECT_EQ(filhos(), caso.filhos);
    EXPECT_EQ(pedido("situacao"), caso.situacaoFinal);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DistribuicaoCasos, ::testing::ValuesIn(kCasosDistribuicao), testsupport::CaseName());

// Goes through close, reopen and close again in three separate openings of the window, so each
// step starts from what the one before stored.
TEST_F(GravacaoPedido, ReopeningUndoesTheDistributionAndTheNextCloseGeneratesItOnce)
{
    Distribui(*this, conn(), "A", "6, 4, 5");
    Abre(5, [&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        Espera(QStringLiteral(
                   "Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será cancelado."),
            vcl::mtInformation);
        Clica(d.B_FecharPedido);
    });
    ASSERT_EQ(filhos(), "2");
    // "C1" is situation 'C' followed by the closed flag 1. The test stops here if the first close
    // did not cancel the order, since the steps below would then have nothing to undo.
    ASSERT_EQ(pedido("situacao || fechado"), "C1");
    Abre(5, [&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        ASSERT_EQ(d.B_FecharPedido->Caption(), QStringLiteral("&Reabrir"));
        Clica(d.B_FecharPedido);
        EXPECT_EQ(erros(), "");
        // Already committed while the window is still open: the child orders are gone, and the
        // order is back to 'A', open and without a cancellation date.
        EXPECT_EQ(filhos(), "0");
        EXPECT_EQ(pedido("situacao || fechado || coalesce(data_cancelamento::text, '-')"), "A0-");
        EXPECT_EQ(d.B_FecharPedido->Caption(), QStringLiteral("&Fechar"));
        // The save writes the header: the cancellation date stays empty.
        driver().ExpectMessage(testsupport::Message(kDadosAlterados, vcl::mrYes));
        Clica(d.B_Sair);
    });
    EXPECT_EQ(pedido("situacao || coalesce(data_cancelamento::text, '-')"), "A-");
    Abre(5, [&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        Espera(QStringLiteral(
                   "Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será cancelado."),
            vcl::mtInformation);
        Clica(d.B_FecharPedido);
    });
    EXPECT_EQ(erros(), "");
    // Two and not four: the children of the first close were removed by the reopen, so the second
    // close does not add to them.
    EXPECT_EQ(filhos(), "2");
}

// The reopen's checks in their order: the first that fails is the only message.
struct CasoReabre
{
    const char* name;
    // SQL that runs after the order has been marked as closed.
    const char* preparo;
    const char* mensagem; // empty: the order reopens
    vcl::TMsgDlgType icone;
};

// The case that fails three checks at once, child on a load list, child moved and user without the
// right, must show only the load list message. It also leaves the distribution flag alone, so the
// child is found by its reference to the main order. In the move message the company of origin
// comes from codigo_empresa_movido and the destination from codigo_empresa. A load list refuses
// only once it has a seal number; a plate alone does not. A card payment refuses only when the
// order has a card state.
const CasoReabre kCasosReabre[] = {
    {"ChildOnALoadList",
        "UPDATE vorta_ven.pedido SET distribuicao_rede = 1 WHERE sequencial_pedido = 5;"
        "INSERT INTO vorta_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, "
        "sequencial_pedido_origem, "
        "sequencial_romaneio) VALUES (6, 66, 1, 5, 77)",
        "Atenção! Este pedido possui Distribuição de Rede e o pedido filho \"66\" está adicionado ao "
        "romaneio 77. "
        "Remova o pedido filho da carga para que seja possível reabrir o pedido principal.",
        vcl::mtWarning},
    {"ChildMovedToAnotherCompany",
        "UPDATE vorta_ven.pedido SET distribuicao_rede = 1 WHERE sequencial_pedido = 5;"
        "INSERT INTO vorta_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, "
        "sequencial_pedido_origem, "
        "codigo_empresa_movido) VALUES (6, 66, 3, 5, 1)",
        "Atenção! Este pedido possui Distribuição de Rede e o pedido filho \"66\" foi movido da Empresa 1 "
        "para a "
        "empresa 3. Desfaça a movimentação inicial para que seja possível reabri-lo.",
        vcl::mtWarning},
    {"LoadListBeforeMoveBeforePermission",
        "UPDATE vorta_rh.funcionario SET permite_reabrir_pedido = 0;"
        "INSERT INTO vorta_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, "
        "sequencial_pedido_origem, "
        "codigo_empresa_movido, sequencial_romaneio) VALUES (6, 66, 3, 5, 1, 77)",
        "Atenção! Este pedido possui Distribuição de Rede e o pedido filho \"66\" está adicionado ao "
        "romaneio 77. "
        "Remova o pedido filho da carga para que seja possível reabrir o pedido principal.",
        vcl::mtWarning},
    {"UserWithoutTheRight", "UPDATE vorta_rh.funcionario SET permite_reabrir_pedido = 0",
        "Atenção! Usuário sem permissão para Reabrir pedido. Verifique!", vcl::mtWarning},
    {"CardOrderWithACardState",
        "UPDATE vorta_fin.especie_cobranca SET tipo = 'CT';"
        "UPDATE vorta_ven.pedido SET cartao_situacao = 'P' WHERE sequencial_pedido = 5",
        "Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por "
        "meio de "
        "Cartão de Crédito, porque já foi enviado Requisição de Pré-Autorização para a Operadora do Cartão!",
        vcl::mtError},
    {"SealedLoadList",
        "INSERT INTO vorta_ven.romaneio (sequencial_romaneio, placa_veiculo, numero_lacre) VALUES (90, "
        "'ABC1234', "
        "'L-1');"
        "UPDATE vorta_ven.pedido SET sequencial_romaneio = 90 WHERE sequencial_pedido = 5",
        "Operação não permitida! O Pedido 5 já teve seu romaneio encerrado ao receber o lacre.",
        vcl::mtError},
    {"LoadListWithAPlateOnly",
        "INSERT INTO vorta_ven.romaneio (sequencial_romaneio, placa_veiculo) VALUES (90, 'ABC1234');"
        "UPDATE vorta_ven.pedido SET sequencial_romaneio = 90 WHERE sequencial_pedido = 5",
        "", vcl::mtError},
    {"CardOrderWithoutACardState", "UPDATE vorta_fin.especie_cobranca SET tipo = 'CT'", "", vcl::mtError},
};

class ReabreCasos : public GravacaoPedido, public ::testing::WithParamInterface<CasoReabre>
{
};

TEST_P(ReabreCasos, TheFirstFailingCheckRefusesTheReopen)
{
    const CasoReabre& caso = GetParam();
    // Closed before the window opens, because the button offers "&Reabrir" only on a closed order.
    exec(conn(), "UPDATE vorta_ven.pedido SET fechado = 1 WHERE sequencial_pedido = 5");
    exec(conn(), caso.preparo);
    const bool reabre = !*caso.mensagem;
    Abre(5, [&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        ASSERT_EQ(d.B_FecharPedido->Caption(), QStringLiteral("&Reabrir"));
        if (!reabre)
            Espera(QString::fromUtf8(caso.mensagem), caso.icone);
        // Calls the handler directly, so the checks inside it are tested whether or not the button
        // is enabled in that state.
        vcl::Dispatch(d.B_FecharPedido, [&d] { d.B_FecharPedidoClick(d.B_FecharPedido); });
        EXPECT_EQ(erros(), "");
        // Read before the window is left: a successful reopen has already committed the open
        // state, while a refusal leaves the order closed.
        EXPECT_EQ(pedido("fechado"), reabre ? "0" : "1");
        EXPECT_EQ(
            d.B_FecharPedido->Caption(), reabre ? QStringLiteral("&Fechar") : QStringLiteral("&Reabrir"));
        // A reopen leaves something unsaved, so leaving asks; after a refusal there is nothing to
        // save and no question may be expected.
        if (reabre)
            driver().ExpectMessage(testsupport::Message(kDadosAlterados, vcl::mrNo));
        Clica(d.B_Sair);
    });
}

INSTANTIATE_TEST_SUITE_P(Casos, ReabreCasos, ::testing::ValuesIn(kCasosReabre), testsupport::CaseName());

// The reopen's revalidation waits in the order's transaction: saving
// commits it, leaving without saving undoes it.
struct CasoRevalida
{
    const char* name;
    vcl::TModalResult resposta;
    const char* revalidar;
};

const CasoRevalida kCasosRevalida[] = {
    {"SavedOnLeaving", vcl::mrYes, "1"},
    {"LeftWithoutSaving", vcl::mrNo, "0"},
};

class RevalidaCasos : public GravacaoPedido, public ::testing::WithParamInterface<CasoRevalida>
{
};

TEST_P(RevalidaCasos, TheRevalidationOfAReopenGoesWithTheOrdersSave)
{
    exec(conn(), "UPDATE vorta_ven.pedido SET fechado = 1, revalidar_pedido = 0 WHERE sequencial_pedido = 5");
    Abre(5, [&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        Clica(d.B_FecharPedido);
        EXPECT_EQ(erros(), "");
        // The two parts of a reopen are stored at different moments. Another session already sees
        // the order open but not the request to revalidate, which the window's own session sees as
        // 1 in the next check.
        EXPECT_EQ(pedido("fechado || '/' || revalidar_pedido"), "0/0");
        EXPECT_EQ(
            scalar(conn(), "SELECT revalidar_pedido FROM vorta_ven.pedido WHERE sequencial_pedido = 5"), "1");
        EXPECT_TRUE(d.alterarPedido());
        driver().ExpectMessage(testsupport::Message(kDadosAlterados, GetParam().resposta));
        Clica(d.B_Sair);
    });
    // Read from both sides again: after a yes both sessions see 1, after a no both see 0. The
    // order remains open either way, since that part was committed by the reopen.
    EXPECT_EQ(pedido("fechado || '/' || revalidar_pedido"), std::string("0/") + GetParam().revalidar);
    EXPECT_EQ(scalar(conn(), "SELECT revalidar_pedido FROM vorta_ven.pedido WHERE sequencial_pedido = 5"),
        GetParam().revalidar);
}

INSTANTIATE_TEST_SUITE_P(Casos, RevalidaCasos, ::testing::ValuesIn(kCasosRevalida), testsupport::CaseName());

// Whether the item windows may still change the order.
struct CasoAlterar
{
    const char* name;
    const char* preparo;
    bool altera;
};

// "SELECT 1" changes nothing and stands for the plain open order. The child case creates order 4
// first, so that the reference it then writes points to an existing order. The cancelled case is
// closed as well.
const CasoAlterar kCasosAlterar[] = {
    {"AnOpenOrder", "SELECT 1", true},
    {"AClosedOrder", "UPDATE vorta_ven.pedido SET fechado = 1 WHERE sequencial_pedido = 5", false},
    {"AChildOrder",
        "INSERT INTO vorta_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa) VALUES (4, 4, 1);"
        "UPDATE vorta_ven.pedido SET sequencial_pedido_origem = 4 WHERE sequencial_pedido = 5",
        false},
    {"ACancelledOrderWithoutChildOrders",
        "UPDATE vorta_ven.pedido SET situacao = 'C', fechado = 1 WHERE sequencial_pedido = 5", false},
};

class AlterarCasos : public GravacaoPedido, public ::testing::WithParamInterface<CasoAlterar>
{
};

// The answer is asked right after opening, with no change made, so leaving brings no question.
TEST_P(AlterarCasos, OnlyAnOpenMainOrderMayBeChanged)
{
    exec(conn(), GetParam().preparo);
    Abre(5, [&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        EXPECT_EQ(d.alterarPedido(), GetParam().altera);
        Clica(d.B_Sair);
    });
}

INSTANTIATE_TEST_SUITE_P(Casos, AlterarCasos, ::testing::ValuesIn(kCasosAlterar), testsupport::CaseName());

// --- the card payment link before the close

struct CasoCartao
{
    const char* name;
    const char* preparo;
    // The helper pedidosAoCartao supplies the methods alone, separated by spaces, so "DELETE POST"
    // means a removal followed by a new link.
    const char* pedidos; // the requests to the link routes, in order ("POST", "DELETE /lnk-0 POST"...)
    const char* fechado;
    const char* erro; // part of the error shown; empty: none
    // A link asked before and never recorded, which the operator holds under
    // this reference for the order's amount; empty: none.
    const char* referencia = "";
    // The default values let the cases without an earlier request leave out this field and the
    // reference.
    const char* aviso = ""; // the information shown; empty: none
};

// The order is worth 10 x 20 + 5 x 30 = 350. A live link recorded for 350 is kept and nothing is
// sent; one for 300 is deleted and replaced. A refused validation sends nothing, so the validation
// comes before the link. With a wrong password no token is issued, no link request follows and the
// order stays open. A link asked for earlier is looked up by its reference and recorded, without
// making a second one.
const CasoCartao kCasosCartao[] = {
    {"NewLinkAfterTheValidation", "", "POST", "1", ""},
    {"RefusedValidationSendsNothing", "INSERT INTO pkg_pedido.resposta_validar_pedido VALUES (5, 'Recusado')",
        "", "0", "Recusado"},
    {"LiveLinkOfTheSameAmountIsKept",
        "UPDATE vorta_ven.pedido SET id_link = 'lnk-0', cartao_situacao = 'P' WHERE sequencial_pedido = 5;"
        "INSERT INTO vorta_ven.historico_transacao_cartao (id_historico_transacao_cartao, sequencial_pedido, "
        "operacao, valor, status) VALUES (nextval('vorta_ven.sq_historico_transacao_cartao'), 5, 'A', 350, "
        "1)",
        "", "1", ""},
    {"LiveLinkOfAnotherAmountIsReplaced",
        "UPDATE vorta_ven.pedido SET id_link = 'lnk-0', cartao_situacao = 'P' WHERE sequencial_pedido = 5;"
        "INSERT INTO vorta_ven.historico_transacao_cartao (id_historico_transacao_cartao, sequencial_pedido, "
        "operacao, valor, status) VALUES (nextval('vorta_ven.sq_historico_transacao_cartao'), 5, 'A', 300, "
        "1)",
        "DELETE POST", "1", ""},
    {"SpeciesWithoutTheIntegrationClosesWithoutLink",
        "UPDATE vorta_fin.especie_cobranca SET tipo_integracao_api = 0", "", "1", ""},
    {"OperatorFailureKeepsTheOrderOpen", "UPDATE vorta_mat.integracao_api SET senha = 'outra'", "", "0",
        "Erro ao comunicar com a Cielo \rFalha ao gerar novo token."},
    {"LinkAskedBeforeIsRecordedAndTold",
        "INSERT INTO vorta_ven.pedido_link_solicitacao (id_solicitacao, sequencial_pedido, referencia, "
        "valor, "
        "data_solicitacao, situacao) VALUES (1, 5, 'ref-antes', 350, localtimestamp, 'S')",
        "GET", "1", "", "ref-antes",
        "O link de pagamento pedido antes à Cielo para este pedido, cuja resposta não chegou a ser "
        "registrada, "
        "foi localizado na Cielo e registrado no pedido. Nenhum link novo foi gerado."},
};

class LinkCartaoCasos : public GravacaoPedido, public ::testing::WithParamInterface<CasoCartao>
{
protected:
    // Points the card integration at the fake server, whose address is known only at run time. The
    // slash added here joins it to the resource paths, which have none in front. The credentials
    // stored must equal those given to the fake, since the operator failure case works by changing
    // one of them.
    void SetUp() override
    {
        GravacaoPedido::SetUp();
        api_.setClientCredentials(QStringLiteral("client-id"), QStringLiteral("client-secret"));
        // The fake has to know this link, as the replacement case deletes it.
        api_.addLink(QStringLiteral("lnk-0"));
        exec(conn(),
            "INSERT INTO vorta_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) VALUES (1, "
            "'API', '"
                + QString(api_.baseUrl() + QLatin1Char('/')).toStdString()
                + "', 'client-id', 'client-secret');"
                  "INSERT INTO vorta_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
                  "nome_recurso, "
                  "stored_procedure) VALUES (1, 1, 'Token', 'api/v1/token'), "
                  "(2, 1, 'CriarLinkPagamento', 'api/v1/products'), (3, 1, 'ExcluirLinkPagamento', "
                  "'api/v1/products'), (4, 1, 'ConsultarLinkPagamentoReferencia', "
                  "'api/v1/products/reference');"
                  "UPDATE vorta_fin.especie_cobranca SET tipo = 'CT', tipo_integracao_api = 1, "
                  "id_integracao_api = 1;"
                  "UPDATE vorta_ven.pedido SET valor_pre_autorizacao = 350 WHERE sequencial_pedido = 5;"
                  "INSERT INTO vorta_mat.produto (codigo_produto, descricao, tipo_unidade, peso_liquido) "
                  "VALUES (5001, 'Picanha', 'P', 1)");
    }

    // Lists the methods of the requests to the link routes in the order they arrived. Token
    // requests have another path and are left out, so they do not disturb the expected lists. The
    // lookup by reference starts with the same path and is counted.
    std::string pedidosAoCartao()
    {
        QStringList metodos;
        for (const auto& r : api_.requests())
            if (r.path.startsWith(api_.paths().products))
                metodos << r.method;
        return metodos.join(QLatin1Char(' ')).toStdString();
    }

    // A new fake for each test, so its list of requests starts empty.
    testsupport::FakeCardApi api_;
};

TEST_P(LinkCartaoCasos, AnOrderHoldsOneLiveLinkMadeOnlyForAValidOrder)
{
    const CasoCartao& caso = GetParam();
    if (*caso.preparo)
        exec(conn(), caso.preparo);
    // Places a link at the operator that the order does not know about. The price is in
    // hundredths, so 35000 matches the 350 of the stored request.
    if (*caso.referencia)
        api_.addLink(QStringLiteral("lnk-p"),
            QJsonObject{{QStringLiteral("reference"), QString::fromUtf8(caso.referencia)},
                {QStringLiteral("price"), 35000}});
    Abre(5, [&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        if (*caso.aviso)
            Espera(QString::fromUtf8(caso.aviso), vcl::mtInformation);
        Clica(d.B_FecharPedido);
        // An error leaves the window open and it must be left by hand; a close that succeeds must
        // have collected no error.
        if (*caso.erro) {
            ASSERT_EQ(erros_.size(), 1);
            EXPECT_TRUE(erros_[0].contains(QString::fromUtf8(caso.erro))) << erros();
            Clica(d.B_Sair);
        } else
            EXPECT_EQ(erros(), "");
    });
    EXPECT_EQ(pedidosAoCartao(), caso.pedidos);
    EXPECT_EQ(pedido("fechado"), caso.fechado);
    // After a new link was made, the order must hold an id other than "lnk-0". A missing id would
    // make the expression NULL and read as "-", so this also proves that an id was stored.
    if (std::string(caso.pedidos).find("POST") != std::string::npos) {
        EXPECT_EQ(pedido("cartao_situacao || ' ' || (id_link <> 'lnk-0')"), "P true");
    }
    if (*caso.referencia)
        EXPECT_EQ(pedido("cartao_situacao || ' ' || id_link"), "P lnk-p");
}

INSTANTIATE_TEST_SUITE_P(Casos, LinkCartaoCasos, ::testing::ValuesIn(kCasosCartao), testsupport::CaseName());

// --- the manual release of the registry check

struct CasoSituacao
{
    const char* name;
    const char* situacao;
};

// None of these is 'N', the situation from which the release tests below start.
const CasoSituacao kCasosSituacao[] = {{"Blocked", "B"}, {"Enabled", "H"}, {"EnabledByAUser", "F"}};

class HabilitaSituacao : public GravacaoPedido, public ::testing::WithParamInterface<CasoSituacao>
{
};

TEST_P(HabilitaSituacao, AnOrderNotAwaitingTheReleaseOnlyShowsItsSituation)
{
    exec(
        conn(), std::string("UPDATE vorta_ven.pedido SET situacao_sintegra = '") + GetParam().situacao + "'");
    Abre(5, [&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        // Announced inside the window because the message ends with the situation's caption, which
        // is known only once the detail has loaded.
        Espera(QStringLiteral("Não é possivel Habilitar o pedido por que o pedido esta com a situação: ")
                + d.txtSituacaoConsultaSefaz->Caption(),
            vcl::mtWarning);
        // Calls the handler directly, so the message is tested even if the button is disabled in
        // these situations.
        vcl::Dispatch(d.btnHabilitaPedido, [&d] { d.btnHabilitaPedidoClick(d.btnHabilitaPedido); });
        EXPECT_EQ(erros(), "");
        Clica(d.B_Sair);
    });
    EXPECT_EQ(pedido("situacao_sintegra"), GetParam().situacao);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, HabilitaSituacao, ::testing::ValuesIn(kCasosSituacao), testsupport::CaseName());

// The signed-in user starts the release; the user who confirms it must hold
// the right, and the occurrence is theirs.
class HabilitaLogin : public GravacaoPedido
{
protected:
    // Creates two database users, one with the right to release and one without. PostgreSQL roles
    // belong to the whole server and not to one database, so the database name goes into theirs to
    // keep them apart from those of other test databases.
    void SetUp() override
    {
        GravacaoPedido::SetUp();
        admin_ = openConnection();
        for (const char* sufixo : {"_lib", "_nao"})
            exec(admin_, "CREATE ROLE " + database().name() + sufixo + " LOGIN PASSWORD 'Libera 1'");
        // The right is given to the existing employees first and the two confirming users are
        // added afterwards; the other way round, the update would also give it to "_nao". The
        // signed-in user therefore has the right, and a refusal can only come from the user who
        // confirms.
        exec(conn(),
            "UPDATE vorta_rh.funcionario SET libera_pedido_sem_sintegra = 1;"
            "UPDATE vorta_ven.pedido SET situacao_sintegra = 'N' WHERE sequencial_pedido = 5;"
            "INSERT INTO vorta_rh.funcionario (codigo_funcionario, username, libera_pedido_sem_sintegra) "
            "VALUES "
            "(2, upper('"
                + database().name() + "_lib'), 1), (3, upper('" + database().name() + "_nao'), 0)");
    }
    // Roles would outlive the test database, so they are dropped here, before the base fixture is
    // taken down. IF EXISTS covers a setup that stopped before both were created.
    void TearDown() override
    {
        for (const char* sufixo : {"_lib", "_nao"})
            exec(admin_, "DROP ROLE IF EXISTS " + database().name() + sufixo);
        GravacaoPedido::TearDown();
    }

    // Prepares the answer to the login dialog and has to be called before the release button is
    // pressed. The suffix is captured by value because the step runs after this method has
    // returned.
    void Confirma(const std::string& sufixo)
    {
        driver().ExpectModal(QStringLiteral("TF_Login_Confirmacao"), [sufixo, this](vcl::TForm& form) {
            auto& login = static_cast<kalder2::TF_Login_Confirmacao&>(form);
            login.Usuario->SetText(QString::fromStdString(database().name() + sufixo));
            login.Senha->SetText(QStringLiteral("Libera 1"));
            login.B_OK->Click();
            form.CheckModalResult();
        });
    }

    PGconn* admin_ = nullptr;
};

// The login itself succeeds, as the password is right; the refusal comes afterwards from the
// missing right. The situation stays 'N', no occurrence is written, and the button stays enabled
// so that another user can confirm.
TEST_F(HabilitaLogin, AConfirmingUserWithoutTheRightIsRefused)
{
    Abre(5, [&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        Confirma("_nao");
        Espera(QStringLiteral("Usuário sem permissão para Habilitar o Pedido"), vcl::mtWarning);
        Clica(d.btnHabilitaPedido);
        EXPECT_EQ(erros(), "");
        EXPECT_TRUE(d.btnHabilitaPedido->Enabled());
        Clica(d.B_Sair);
    });
    EXPECT_EQ(pedido("situacao_sintegra"), "N");
    EXPECT_EQ(visto("SELECT count(*) FROM vorta_fin.ocorrencia_cliente"), "0");
}

TEST_F(HabilitaLogin, TheReleaseIsRecordedAsTheConfirmingUsers)
{
    Abre(5, [&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        Confirma("_lib");
        // The second dialog of the release, announced after the login because it opens only once
        // the confirming user has been accepted. Leaving it through B_Sair hands back the text as
        // the reason.
        driver().ExpectModal(QStringLiteral("TF_MotivoSintegra"), [](vcl::TForm& form) {
            auto& motivo = static_cast<kalder2::TF_MotivoSintegra&>(form);
            motivo.Memo1->SetText(QStringLiteral("Cadastro em atualização na Sefaz"));
            motivo.B_Sair->Click();
            form.CheckModalResult();
        });
        Clica(d.btnHabilitaPedido);
        EXPECT_EQ(erros(), "");
        EXPECT_EQ(d.txtSituacaoConsultaSefaz->Caption(), QStringLiteral("HABILITADO PELO USUÁRIO"));
        EXPECT_FALSE(d.btnHabilitaPedido->Enabled());
        Clica(d.B_Sair);
    });
    EXPECT_EQ(pedido("situacao_sintegra"), "F");
    // The occurrence carries the upper-case name of the user who confirmed, not of the one signed
    // in to the window, followed by the reason typed.
    EXPECT_EQ(visto("SELECT usuario || ': ' || historico FROM vorta_fin.ocorrencia_cliente"),
        QString::fromStdString(database().name() + "_lib").toUpper().toStdString()
            + ": Cadastro em atualização na Sefaz");
}

} // namespace

namespace {

// Two stations on order 5: station B changes the stored row after this
// window read it, then this window saves OBS_CONT.
struct CasoConcorrencia
{
    const char* name;
    const char* outraEstacao;
    bool recusado;
    const char* pedidoCliente; // stored afterwards
    const char* observacao; // stored afterwards, and shown after a refusal
};

// A change to another column survives, so both 'PC-B' and 'A' are stored. A change to the same
// column refuses the save and keeps 'B'. A close by the other station refuses it too, although the
// note itself was not touched, and the note stays empty.
const CasoConcorrencia kCasosConcorrencia[] = {
    {"AnotherColumnChangedMeanwhileIsKept",
        "UPDATE vorta_ven.pedido SET pedido_cliente = 'PC-B' WHERE sequencial_pedido = 5", false, "PC-B",
        "A"},
    {"TheSameColumnChangedMeanwhileIsRefusedAndReloaded",
        "UPDATE vorta_ven.pedido SET obs_cont = 'B' WHERE sequencial_pedido = 5", true, "-", "B"},
    {"AnOrderClosedMeanwhileIsRefused", "UPDATE vorta_ven.pedido SET fechado = 1 WHERE sequencial_pedido = 5",
        true, "-", "-"},
};

class ConcorrenciaCasos : public GravacaoPedido, public ::testing::WithParamInterface<CasoConcorrencia>
{
};

TEST_P(ConcorrenciaCasos, ASaveWritesOnlyWhatChangedAndOnlyOverWhatItRead)
{
    const CasoConcorrencia& caso = GetParam();
    PGconn* b = openConnection();
    const std::string fechadoAntes = pedido("fechado");
    Abre(5, [&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m) {
        // Runs after the window has read the order, so the window now holds an outdated row. With
        // no transaction open on this connection, the change is committed at once.
        exec(b, caso.outraEstacao);
        const std::string fechado = pedido("fechado");
        m.FieldByName(QStringLiteral("OBS_CONT"))->SetAsString(QStringLiteral("A"));
        // A refusal comes with the first of the save's writes, before the question.
        if (!caso.recusado)
            driver().ExpectMessage(testsupport::Message(kFecharPedido, vcl::mrNo));
        Clica(d.B_Grava);
        // An accepted save needs nothing more here; the stored values are checked after the window
        // is done.
        if (!caso.recusado) {
            EXPECT_EQ(erros(), "");
            return;
        }
        EXPECT_EQ(erros(), "Registro alterado por outro usuário. Os dados foram recarregados.");
        // The window shows the stored row, ready for the next change.
        EXPECT_EQ(m.FieldByName(QStringLiteral("OBS_CONT"))->IsNull()
                ? std::string("-")
                : m.FieldByName(QStringLiteral("OBS_CONT"))->AsString().toStdString(),
            caso.observacao);
        // Compared with the value read after station B's change, so in the third case the window
        // must now show the order as closed.
        EXPECT_EQ(std::to_string(m.FieldByName(QStringLiteral("FECHADO"))->AsInteger()), fechado);
        EXPECT_TRUE(d.Visible());
        DeixaDetalhe(d);
    });
    EXPECT_EQ(pedido("pedido_cliente"), caso.pedidoCliente);
    EXPECT_EQ(pedido("obs_cont"), caso.observacao);
    // Confirms the starting point: the order was open before station B acted, so a closed state
    // can only come from that station.
    EXPECT_EQ(fechadoAntes, "0");
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ConcorrenciaCasos, ::testing::ValuesIn(kCasosConcorrencia), testsupport::CaseName());

// Station A reopened order 5: its update of REVALIDAR_PEDIDO waits
// uncommitted in its transaction. This window's save waits a bounded time
// and says who holds the order.
TEST_F(GravacaoPedido, ASaveWaitingForAnotherStationEndsNamingTheOrderAndItsUser)
{
    // This connection leaves its transaction open on purpose; the row stays locked until the
    // COMMIT at the end of the test.
    PGconn* a = openConnection();
    exec(a, "BEGIN");
    exec(a, "UPDATE vorta_ven.pedido SET revalidar_pedido = 1 WHERE sequencial_pedido = 5");
    // Asked on station A's own connection, since session_user is the user of the session that runs
    // the query.
    const std::string usuarioA = scalar(a, "SELECT upper(session_user)");
    // A short limit, so the save gives up quickly; station A commits only after the window is
    // closed, so waiting longer would not help.
    Base().SetLockTimeoutMs(300);
    Abre(5, [&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m) {
        m.FieldByName(QStringLiteral("OBS_CONT"))->SetAsString(QStringLiteral("B"));
        Clica(d.B_Grava);
        EXPECT_EQ(erros(), "O pedido 5 está sendo alterado por " + usuarioA + ". Tente novamente.");
        // The change stays in the window for the next try.
        EXPECT_TRUE(d.Visible());
        EXPECT_EQ(m.FieldByName(QStringLiteral("OBS_CONT"))->AsString(), QStringLiteral("B"));
        driver().ExpectMessage(testsupport::Message(kDadosAlterados, vcl::mrNo));
        Clica(d.B_Sair);
    });
    // The save never reached the row: the note is still empty, while station A's flag is stored
    // once it commits.
    exec(a, "COMMIT");
    EXPECT_EQ(pedido("obs_cont"), "-");
    EXPECT_EQ(pedido("revalidar_pedido"), "1");
}

// The same with order 5 also locked by a foreign-key check of a third
// session: the row carries a multixact, and the message still names the
// station that writes it.
TEST_F(GravacaoPedido, ASaveWaitingForARowLockedByAStationAndAForeignKeyCheckNamesTheStation)
{
    PGconn* chave = openConnection();
    exec(chave, "BEGIN");
    // This is the lock a foreign-key check takes. It does not conflict with an update that leaves
    // the key alone, so station A can still write the row and two transactions hold it together.
    exec(chave, "SELECT 1 FROM vorta_ven.pedido WHERE sequencial_pedido = 5 FOR KEY SHARE");
    PGconn* a = openConnection();
    exec(a, "BEGIN");
    exec(a, "UPDATE vorta_ven.pedido SET revalidar_pedido = 1 WHERE sequencial_pedido = 5");
    // Seen by a third session: the row as it was, its xmax the multixact.
    ASSERT_EQ(scalar(conn(),
                  "SELECT count(*) FROM pg_get_multixact_members((SELECT xmax FROM vorta_ven.pedido "
                  "WHERE sequencial_pedido = 5))"),
        "2");
    const std::string usuarioA = scalar(a, "SELECT upper(session_user)");
    Base().SetLockTimeoutMs(300);
    Abre(5, [&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m) {
        m.FieldByName(QStringLiteral("OBS_CONT"))->SetAsString(QStringLiteral("B"));
        Clica(d.B_Grava);
        EXPECT_EQ(erros(), "O pedido 5 está sendo alterado por " + usuarioA + ". Tente novamente.");
        driver().ExpectMessage(testsupport::Message(kDadosAlterados, vcl::mrNo));
        Clica(d.B_Sair);
    });
    // Both transactions are ended only after the window has been left, so both locks were in place
    // during the whole save.
    exec(a, "COMMIT");
    exec(chave, "COMMIT");
    EXPECT_EQ(pedido("obs_cont"), "-");
}

} // namespace
