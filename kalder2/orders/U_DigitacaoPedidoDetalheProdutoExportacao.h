#pragma once

#include "framework/C_DetailGrid5.h"

namespace vcl {
class TDBEdit;
class TDBText;
class TSpeedButton;
} // namespace vcl

namespace kalder2 {

class TF_DigitacaoPedidoDetalheProduto;

// One export line of an item, edited on the item window's
// Q_ItemPedidoExportacao: the entry note whose goods the item exports, its
// export registration number and the quantity. Created with the item window
// and reused for each of its lines.
class TF_DigitacaoPedidoDetalheProdutoExportacao : public TF_DetailGrid5
{
public:
    explicit TF_DigitacaoPedidoDetalheProdutoExportacao(TF_DigitacaoPedidoDetalheProduto* owner);
    ~TF_DigitacaoPedidoDetalheProdutoExportacao() override;

    QString ClassName() const override
    {
        return QStringLiteral("TF_DigitacaoPedidoDetalheProdutoExportacao");
    }

    TF_DigitacaoPedidoDetalheProduto* F_DigitacaoPedidoDetalheProduto;

    vcl::TDBEdit* DBEditnota;
    vcl::TSpeedButton* btnNE;
    vcl::TDBText* DBTextnfe;
    vcl::TDBText* DBTextSerie;
    vcl::TDBText* DBTextDataEntrada;
    vcl::TDBText* DBTextForn;
    vcl::TDBEdit* DBEditRE;
    vcl::TDBEdit* DBEditqtd;

    void btnNEClick(vcl::TObject* Sender);
    void DBEditnotaExit(vcl::TObject* Sender);
    void DBEditnotaKeyDown(vcl::TObject* Sender, int& Key, vcl::TShiftState Shift);
};

} // namespace kalder2
