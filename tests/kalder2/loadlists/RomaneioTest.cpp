#include "RomaneioFixture.h"

#include "loadlists/U_Adiciona_Pedido_Romaneio.h"

#include "data/Query.h"
#include "vcl/DBGrid.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

using kalder2::TF_AdicionaPedidoRomaneio;

namespace loadliststest {
namespace {

TEST_F(RomaneioTest, AddsSelectedOrdersToANewListInOrder)
{
    for (int p : {11, 12, 13})
        Pedido(p, orderstest::Tipo::Aprovado);
    TF_AdicionaPedidoRomaneio& j = Janela();
    ASSERT_EQ(j.Q_Pedidos->RecordCount(), 3);
    Seleciona(j.DBGrid1, {11, 13});
    Clica(j.b_Adiciona);
    EXPECT_EQ(erros_, QStringList());
    const std::string romaneio = RomaneioDe(11);
    ASSERT_FALSE(romaneio.empty());
    EXPECT_EQ(Posicoes(romaneio), "11:1,13:2");
    EXPECT_EQ(j.Q_Pedidos->RecordCount(), 1);
    EXPECT_EQ(j.Label4->Caption(), QStringLiteral("2"));
    EXPECT_EQ(j.Label5->Caption(), QStringLiteral("60,000 KG"));
    EXPECT_EQ(
        j.GroupBox2->Caption(), QStringLiteral(" Romaneio Número - ") + QString::fromStdString(romaneio));
    EXPECT_FALSE(j.B_Sair->Enabled());
    EXPECT_TRUE(j.b_enviar->Enabled());
    EXPECT_EQ(driver().PendingSteps(), 0);
}

} // namespace
} // namespace loadliststest
