#pragma once

#include "framework/C_Form5.h"

namespace vcl {
class TDBText;
class TLabel;
class TMemo;
class TMenuItem;
class TSpeedButton;
} // namespace vcl

namespace kalder2 {

class TF_DigitacaoPedidoDetalhe;
class TNumEdit;

// Cuts a quantity off the order detail's current item: the item keeps what
// was cut, when, by whom and why, so that the cut can be taken back later
// into an order of the same client or discarded.
class TF_DigitacaoPedidoCorteProduto : public TF_Single_Form5
{
public:
    // `owner` is the order detail whose current item is cut.
    explicit TF_DigitacaoPedidoCorteProduto(rtl::TComponent* owner);
    ~TF_DigitacaoPedidoCorteProduto() override;

    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedidoCorteProduto"); }

    TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe = nullptr;

    vcl::TSpeedButton* btnCortarProduto;
    vcl::TMenuItem* CortarProduto1;
    vcl::TDBText* dbtCodigoProduto;
    vcl::TDBText* dbtNomeProduto;
    vcl::TDBText* dbtQuantidade;
    vcl::TDBText* dbtValorUnitario;
    vcl::TDBText* dbtQuantidadeOriginal;
    vcl::TDBText* dbtQuantidadeCortada;
    TNumEdit* nedtQtdeCortar;
    vcl::TMemo* mmJustificativa;

    void FormShow(vcl::TObject* Sender);
    void FormKeyUp(vcl::TObject* Sender, int& Key, vcl::TShiftState Shift);
    void btnCortarProdutoClick(vcl::TObject* Sender);

private:
    bool PorPeso() const;
};

} // namespace kalder2
