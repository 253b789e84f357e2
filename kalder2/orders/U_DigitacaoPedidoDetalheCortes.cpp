// The order detail's cut buttons: the cut dialog on the current item and
// the list of the client's cuts, each shown modally and freed on every way
// out; the items, the weight and the credit panel are read again after them.
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "orders/U_DigitacaoPedidoCorteProduto.h"
#include "orders/U_DigitacaoPedidoListaCortesProdutos.h"

#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "vcl/SpeedButton.h"

#include <QScopeGuard>

#include <memory>

namespace kalder2 {

void TF_DigitacaoPedidoDetalhe::LigaCortes()
{
    btnCortarProdutoPedido->OnClick = [this](vcl::TObject* s) { btnCortarProdutoPedidoClick(s); };
    btnListaCortesProdutos->OnClick = [this](vcl::TObject* s) { btnListaCortesProdutosClick(s); };
}

void TF_DigitacaoPedidoDetalhe::ReabreAposCorte()
{
    const rtl::Variant pedido = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    for (data::TQuery* q : {Q_Item_Pedido, Q_Peso}) {
        q->Close();
        q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(pedido);
        q->Open();
    }
    AtualizaCreditoCliente();
}

void TF_DigitacaoPedidoDetalhe::btnCortarProdutoPedidoClick(vcl::TObject*)
{
    if (!btnCortarProdutoPedido->Enabled() || !Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty())
        return;
    data::TField* item = Q_Item_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"));
    if (!ValidaItemExpedicaoCorte(
            Q_Item_Pedido->FieldByName(QStringLiteral("NOME"))->AsString(), QString(), item->AsFloat()))
        return;
    const auto reabre = qScopeGuard([this] { ReabreAposCorte(); });
    auto janela = std::make_unique<TF_DigitacaoPedidoCorteProduto>(this);
    janela->ShowModal();
}

void TF_DigitacaoPedidoDetalhe::btnListaCortesProdutosClick(vcl::TObject*)
{
    if (!btnListaCortesProdutos->Enabled())
        return;
    const auto reabre = qScopeGuard([this] { ReabreAposCorte(); });
    auto janela = std::make_unique<TF_DigitacaoPedidoListaCortesProdutos>(this);
    janela->ShowModal();
}

} // namespace kalder2
