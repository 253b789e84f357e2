#pragma once

#include "orders/SelecaoReserva.h"

namespace kalder2 {

// The boxes of the item's product that can be reserved; every ticked box is
// reserved for the item, however many the item asks for.
class TF_DigitacaoPedidoDetalheReservaCaixa : public TSelecaoReserva
{
public:
    explicit TF_DigitacaoPedidoDetalheReservaCaixa(TF_DigitacaoPedidoDetalheProduto* owner);
    ~TF_DigitacaoPedidoDetalheReservaCaixa() override;

    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedidoDetalheReservaCaixa"); }

protected:
    void Reserva(data::TQuery& insercao) override;
    QString SqlInsercao() const override;
    bool FechaAposErro() const override { return false; }
};

} // namespace kalder2
