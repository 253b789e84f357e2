#pragma once

#include "framework/C_Form5.h"

namespace data {
class TDataSource;
class TQuery;
} // namespace data
namespace vcl {
class TDBLookupComboBox;
class TLabel;
class TSpeedButton;
} // namespace vcl

namespace kalder2 {

// The reason of an order's cancellation. Confirming first undoes the order's
// card payment at the card operator, then cancels the order in one block.
class TF_DigitacaoPedidoCancelamento : public TF_Single_Form5
{
public:
    explicit TF_DigitacaoPedidoCancelamento(rtl::TComponent* owner);
    ~TF_DigitacaoPedidoCancelamento() override;

    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedidoCancelamento"); }

    vcl::TSpeedButton* btnConfirmar;
    vcl::TLabel* Label1;
    vcl::TDBLookupComboBox* cmbMotivo;
    data::TQuery* Q_Motivo;
    data::TDataSource* DS_Motivo;
    data::TQuery* Q_Pedido;

    // SEQUENCIAL_PEDIDO of the order, set by the opener before showing.
    double pedido = 0;

    void FormShow(vcl::TObject* Sender);
    void btnConfirmarClick(vcl::TObject* Sender);

private:
    // Whether the cancellation may go on after the card step; a failed call
    // of the operator raises with the call's name.
    bool CancelaLinkCartao(const QString& idPedido);
};

} // namespace kalder2
