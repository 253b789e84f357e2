#pragma once

#include "framework/C_DetailGrid5.h"

namespace vcl {
class TDBDateEdit;
class TDBEdit;
class TLabel;
class TPanel;
} // namespace vcl

namespace kalder2 {

class TF_DigitacaoPedidoDetalheProduto;

// One expedition criterion of an item, edited on the item window's
// Q_CriterioExpedicao: a date window or a batch number, and a quantity. The
// kind is the item window's radio buttons; the rules that store the row are
// the criterion query's own, in the item window.
class TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao : public TF_DetailGrid5
{
public:
    explicit TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(TF_DigitacaoPedidoDetalheProduto* owner);
    ~TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao() override;

    QString ClassName() const override
    {
        return QStringLiteral("TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao");
    }

    TF_DigitacaoPedidoDetalheProduto* F_DigitacaoPedidoDetalheProduto;

    vcl::TPanel* pnlData;
    vcl::TLabel* Label13;
    vcl::TDBDateEdit* AdrockDBDateTimeEdit1;
    vcl::TDBDateEdit* AdrockDBDateTimeEdit2;
    vcl::TPanel* pnlNumeroLote;
    vcl::TLabel* Label2;
    vcl::TDBEdit* DBEdit1;
    vcl::TPanel* Panel1;
    vcl::TLabel* Label14;
    vcl::TDBEdit* DBEdit4;

    void FormShow(vcl::TObject* Sender);
    void B_GravaClick(vcl::TObject* Sender);
};

} // namespace kalder2
