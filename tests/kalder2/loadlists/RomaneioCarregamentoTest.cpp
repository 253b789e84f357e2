/*
 * Tests the loading variant of the window that puts orders on a load list, checking both what is
 * stored and what the window shows. A test stores its orders, opens the window through
 * JanelaCarregamento, selects rows in DBGrid1 (candidates) or DBGrid2 (the open list) and clicks a
 * button. Results are read back with Posicoes, RomaneioDe and scalar, and PendingSteps at 0 tells
 * that the expected dialogs did appear. Order matters: orders are stored before the window opens,
 * and dialogs are queued before the click that raises them.
 */
#include "RomaneioFixture.h"

#include "loadlists/U_Adiciona_Pedido_Romaneio_Carregamento.h"
#include "loadlists/U_DigitacaoPedidoSelecionaRomaneio.h"

#include "common/NumEdit.h"
#include "data/Field.h"
#include "data/Query.h"
#include "vcl/CheckBox.h"
#include "vcl/DBGrid.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

using kalder2::TF_AdicionaPedidoRomaneio;

namespace loadliststest {
namespace {

const QString kUmMarchant
    = QStringLiteral(" É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant ! ");

class CarregamentoTest : public RomaneioTest
{
protected:
    TF_AdicionaPedidoRomaneio& JanelaCarregamento() { return Janela(true); }

    // A pending list 900 of the session's user holding orders 11..14 at positions 1..4.
    void RomaneioComQuatro()
    {
        for (int p : {11, 12, 13, 14})
            Pedido(p, orderstest::Tipo::Aprovado);
        // Key minus 10 gives the position, 11 to 1 up to 14 to 4, so the highest position of list
        // 900 is known to be 4.
        exec(conn(), R"SQL(
            INSERT INTO vorta_ven.romaneio (sequencial_romaneio, codigo_empresa, data, sequencial_regiao_venda,
                usuario_visto, expedido) VALUES (900, 1, '2024-03-14', 1, compat.session_user_upper(), 0);
            UPDATE vorta_ven.pedido SET sequencial_romaneio = 900, ordem_carregamento = sequencial_pedido - 10
             WHERE sequencial_pedido BETWEEN 11 AND 14;
        )SQL");
    }
};

TEST_F(CarregamentoTest, CandidatesNeedNotBeClosedButNeverCancelled)
{
    Pedido(11, orderstest::Tipo::Aprovado);
    Pedido(12, orderstest::Tipo::Incompleto);
    Pedido(13, orderstest::Tipo::Reprovado);
    Pedido(14, orderstest::Tipo::Pendente);
    // The one order of the five that must be missing from the candidates below; 12 to 14 show that
    // approval is not required.
    Pedido(15, orderstest::Tipo::Cancelado);
    TF_AdicionaPedidoRomaneio& j = JanelaCarregamento();
    QStringList candidatos;
    for (j.Q_Pedidos->First(); !j.Q_Pedidos->Eof(); j.Q_Pedidos->Next())
        candidatos << j.Q_Pedidos->FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString();
    EXPECT_EQ(candidatos, QStringList({"11", "12", "13", "14"}));
    EXPECT_EQ(j.Name(), QStringLiteral("F_AdicionaPedidoRomaneioCarregamento"));
    EXPECT_FALSE(j.chkMeusPedidos->Visible());
}

TEST_F(CarregamentoTest, AMarchantOrderIsAddedOnlyAlone)
{
    Pedido(11, orderstest::Tipo::Aprovado);
    PedidoMarchant(21);
    TF_AdicionaPedidoRomaneio& j = JanelaCarregamento();
    // A mixed selection is refused whole here, with an error and no list made. The plain window
    // instead leaves the Marchant order out with a notice and adds the rest.
    Seleciona(j.DBGrid1, {11, 21});
    Espera(kUmMarchant, vcl::mtError);
    Clica(j.b_Adiciona);
    EXPECT_EQ(scalar("SELECT count(*) FROM vorta_ven.romaneio"), "0");
    // ">>" sets the Marchant order apart as ">" does.
    Espera(kUmMarchant, vcl::mtError);
    Clica(j.b_Adiciona_Todos);
    EXPECT_EQ(scalar("SELECT count(*) FROM vorta_ven.romaneio"), "0");
    // By itself the same order is accepted and opens a new list at position 1.
    Seleciona(j.DBGrid1, {21});
    Clica(j.b_Adiciona);
    EXPECT_EQ(Posicoes(RomaneioDe(21)), "21:1");
    EXPECT_EQ(driver().PendingSteps(), 0);
}

// Positions follow the list's highest one by one, written with each
// assignment: never shared, never repeated.
TEST_F(CarregamentoTest, PositionsContinueAfterTheHighestOfAChosenList)
{
    RomaneioComQuatro();
    for (int p : {15, 16, 17})
        Pedido(p, orderstest::Tipo::Aprovado);
    TF_AdicionaPedidoRomaneio& j = JanelaCarregamento();
    // Needed for the first click alone: list 900 then stays open, and the second click continues
    // on it without asking again.
    EscolheNoSeletor(900);
    Seleciona(j.DBGrid1, {15, 16});
    Clica(j.b_Adiciona);
    EXPECT_EQ(Posicoes("900"), "11:1,12:2,13:3,14:4,15:5,16:6");
    // Order 17 is the one candidate left; the highest position is now 6, so it takes 7.
    Clica(j.b_Adiciona_Todos);
    EXPECT_EQ(Posicoes("900"), "11:1,12:2,13:3,14:4,15:5,16:6,17:7");
    // Seven orders of 30 kg each: the total covers the four already on the list, not just the
    // three added here.
    EXPECT_EQ(j.Label5->Caption(), QStringLiteral("210,000 KG"));
    EXPECT_EQ(driver().PendingSteps(), 0);
}

TEST_F(CarregamentoTest, ANewListNumbersItsOrdersFromOne)
{
    for (int p : {11, 12, 13})
        Pedido(p, orderstest::Tipo::Aprovado);
    TF_AdicionaPedidoRomaneio& j = JanelaCarregamento();
    Seleciona(j.DBGrid1, {11, 12, 13});
    Clica(j.b_Adiciona);
    EXPECT_EQ(Posicoes(RomaneioDe(11)), "11:1,12:2,13:3");
    EXPECT_EQ(j.Label4->Caption(), QStringLiteral("3"));
}

TEST_F(CarregamentoTest, AnOrderOfAnotherCostObjectIsRefused)
{
    Pedido(11, orderstest::Tipo::Aprovado);
    Pedido(12, orderstest::Tipo::Aprovado);
    Pedido(13, orderstest::Tipo::Aprovado);
    // Puts order 12 in a category with cost object 7, while 11 and 13 keep theirs without one. The
    // list begun with 11 therefore has no cost object, and 12 does not match it.
    exec(conn(), R"SQL(
        INSERT INTO vorta_ven.categoria_pedido (sequencial_categoria_pedido, ativa, descricao, codigo_objeto_custo,
            consulta_sit_cliente_sefaz) VALUES (2, 1, 'Exportação', 7, 0);
        UPDATE vorta_ven.pedido SET sequencial_categoria_pedido = 2 WHERE sequencial_pedido = 12;
    )SQL");
    TF_AdicionaPedidoRomaneio& j = JanelaCarregamento();
    Seleciona(j.DBGrid1, {11});
    Clica(j.b_Adiciona);
    const std::string romaneio = RomaneioDe(11);
    // One order of another cost object refuses the whole call.
    Seleciona(j.DBGrid1, {12, 13});
    Espera(QStringLiteral("A categoria do pedido (12) não possui o mesmo objeto de custo do romaneio!"),
        vcl::mtError);
    Clica(j.b_Adiciona);
    // Order 13 would have fitted, but it shared the click with 12 and stays off too.
    EXPECT_EQ(Posicoes(romaneio), "11:1");
    EXPECT_EQ(scalar("SELECT count(*) FROM vorta.clausula_in_rows WHERE chave = 0"), "0");
    // Orders without a cost object fit a list without one.
    Seleciona(j.DBGrid1, {13});
    Clica(j.b_Adiciona);
    EXPECT_EQ(Posicoes(romaneio), "11:1,13:2");
    EXPECT_EQ(driver().PendingSteps(), 0);
}

TEST_F(CarregamentoTest, RemoveAllKeepsOrdersWithBatchesAndTheWindowClosesOnlyWhenTheListIsEmpty)
{
    for (int p : {11, 12})
        Pedido(p, orderstest::Tipo::Aprovado);
    // Gives a batch to item 1201, which belongs to order 12; order 11 has none.
    exec(conn(), "INSERT INTO vorta_ven.item_pedido_lote VALUES (1, 1201)");
    TF_AdicionaPedidoRomaneio& j = JanelaCarregamento();
    Seleciona(j.DBGrid1, {11, 12});
    Clica(j.b_Adiciona);
    const std::string romaneio = RomaneioDe(11);
    // Each order's own batches decide.
    Seleciona(j.DBGrid2, {12});
    // The button follows the current row, which Seleciona moves to the first order it is given.
    // The plain window differs: there a batch on one order blocks removal for the whole list.
    EXPECT_FALSE(j.b_Remove->Enabled());
    Seleciona(j.DBGrid2, {11});
    EXPECT_TRUE(j.b_Remove->Enabled());
    // The window stays open while its list holds orders, and does not ask whether to send the list
    // as the plain window does.
    j.Close();
    EXPECT_TRUE(j.Visible());

    Clica(j.b_Remove_Todos);
    // Order 12 stays because of its batch and keeps position 2, so the gap left by 11 is not
    // closed. The window lets go of the list all the same, and can then be closed.
    EXPECT_EQ(Posicoes(romaneio), "12:2");
    EXPECT_FALSE(j.Q_Pedido_Romaneio->Active());
    EXPECT_EQ(j.GroupBox2->Caption(), QStringLiteral("Romaneio"));
    j.Close();
    EXPECT_FALSE(j.Visible());
}

TEST_F(CarregamentoTest, AListWithLoadingItemsOutlivesItsLastOrder)
{
    Pedido(11, orderstest::Tipo::Aprovado);
    TF_AdicionaPedidoRomaneio& j = JanelaCarregamento();
    Seleciona(j.DBGrid1, {11});
    Clica(j.b_Adiciona);
    const std::string romaneio = RomaneioDe(11);
    // A loading item that points to the list. Without it, removing the last order would delete a
    // list made by this same user.
    exec(conn(), "INSERT INTO vorta_ven.item_romaneio VALUES (1, " + romaneio + ")");
    Seleciona(j.DBGrid2, {11});
    Clica(j.b_Remove);
    EXPECT_EQ(scalar("SELECT count(*) FROM vorta_ven.romaneio"), "1");
}

TEST_F(CarregamentoTest, ItemsSoldByWeightCountTheirQuantity)
{
    Pedido(11, orderstest::Tipo::Aprovado);
    // Item 1101 now counts its quantity of 10 as 10 kg instead of 10 units of 2 kg, which brings
    // the order from 30 kg down to 20.
    exec(conn(),
        "UPDATE vorta_ven.item_pedido SET tipo_unidade_medida = 'P' WHERE sequencial_item_pedido = 1101");
    TF_AdicionaPedidoRomaneio& j = JanelaCarregamento();
    Seleciona(j.DBGrid1, {11});
    Clica(j.b_Adiciona);
    // 10 kg sold by weight, 5 units of 2 kg.
    EXPECT_EQ(j.Label5->Caption(), QStringLiteral("20,000 KG"));
}

} // namespace
} // namespace loadliststest
