#pragma once

#include "OrdersFixture.h"

#include "vcl/Guard.h"

#include <initializer_list>
#include <string>

namespace kalder2 {
class TF_AdicionaPedidoRomaneio;
}
namespace vcl {
class TDBGrid;
}

namespace loadliststest {

using testsupport::Clica;

// The order fixture's company and registers, plus what load lists read:
// commission types (1 "S", 2 "R"), a Marchant representative 2 selling to
// itself as client 1002, products weighing 2 kg a unit, and a user who may
// not change orders (so a new list is made without the question). Orders of
// Tipo::Aprovado are candidates; each weighs 30 kg and is worth 350.
class RomaneioTest : public orderstest::OrdersTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The window over the order list searched for March 2024, shown modeless.
    kalder2::TF_AdicionaPedidoRomaneio& Janela(bool carregamento = false);
    // An approved order of the Marchant representative to itself.
    void PedidoMarchant(int sequencial);
    // The user may change orders: adding asks whether to make a new list.
    void PodeAlterarPedidos();
    // The next add answers No to a new list and chooses this one in the picker.
    void EscolheNoSeletor(double romaneio);
    // Selects these orders in a grid (and makes the first one current).
    void Seleciona(vcl::TDBGrid* grid, std::initializer_list<int> pedidos);
    // "order:position" of the orders on a list, by order key.
    std::string Posicoes(const std::string& romaneio);
    // The list the orders went to ("" when none).
    std::string RomaneioDe(int pedido);

    // A check box ticked or unticked by the user.
    template <class C> static void Marca(C* caixa)
    {
        vcl::Dispatch(caixa, [caixa] { caixa->SetChecked(!caixa->Checked()); });
    }

    kalder2::TF_AdicionaPedidoRomaneio* janela_ = nullptr;
};

} // namespace loadliststest
