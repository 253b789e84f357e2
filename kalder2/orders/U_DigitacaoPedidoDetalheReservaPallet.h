#pragma once

#include "orders/SelecaoReserva.h"

namespace kalder2 {

// The pallets of the item's product that can be reserved; the ticked pallets
// are reserved in the query's order until the item's quantity is covered,
// the last one in part.
class TF_DigitacaoPedidoDetalheReservaPallet : public TSelecaoReserva
{
public:
    explicit TF_DigitacaoPedidoDetalheReservaPallet(TF_DigitacaoPedidoDetalheProduto* owner);
    ~TF_DigitacaoPedidoDetalheReservaPallet() override;

    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedidoDetalheReservaPallet"); }

protected:
    void Reserva(data::TQuery& insercao) override;
    QString SqlInsercao() const override;
    bool FechaAposErro() const override { return true; }
};

} // namespace kalder2
