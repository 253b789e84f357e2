#pragma once

#include "loadlists/U_Adiciona_Pedido_Romaneio.h"

namespace kalder2 {

// The load-list window of a company that keeps a loading order: every
// position is written with the order's assignment, a Marchant order travels
// alone, the list's cost object must match each order's, candidates need not
// be closed nor picked on the order list, and the window stays open while its
// list holds orders.
class TF_AdicionaPedidoRomaneioCarregamento : public TF_AdicionaPedidoRomaneio
{
public:
    TF_AdicionaPedidoRomaneioCarregamento(rtl::TComponent* owner, const TFiltroListaPedidos& filtro);
    ~TF_AdicionaPedidoRomaneioCarregamento() override;

    QString ClassName() const override { return QStringLiteral("TF_AdicionaPedidoRomaneioCarregamento"); }

    // The send button under the name this window gives it.
    vcl::TSpeedButton* b_Enviar;
};

} // namespace kalder2
