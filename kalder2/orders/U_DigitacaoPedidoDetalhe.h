#pragma once

#include "framework/C_DetailGrid5.h"

namespace data {
class TQuery;
}
namespace vcl {
class TButton;
class TCheckBox;
class TDBDateEdit;
class TDBEdit;
class TDBLookupComboBox;
class TLabel;
class TPageControl;
class TPanel;
class TSpeedButton;
class TTabSheet;
} // namespace vcl

namespace kalder2 {

// The order detail window: it edits the order list's current row in place
// through the record protocol. This first form carries the header controls
// and state that the list's header rules read and steer; the tabs, items
// and the detail's own rules come with the window itself.
class TF_DigitacaoPedidoDetalhe : public TF_DetailGrid5
{
public:
    explicit TF_DigitacaoPedidoDetalhe(rtl::TComponent* owner);

    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedidoDetalhe"); }

    vcl::TPageControl* PageControl1;
    vcl::TTabSheet* Tab_Exp;
    vcl::TPanel* Panel_AgenteCliente;
    vcl::TDBEdit* DBEdit1; // representative
    vcl::TDBEdit* DBEdit3; // category
    vcl::TDBEdit* DBEdit5; // price table number
    vcl::TDBEdit* DBEdit11; // charging species
    vcl::TDBEdit* DBEdit14; // export port
    vcl::TDBEdit* dbEquipeVenda;
    vcl::TDBEdit* DBNotaDevolucao;
    vcl::TSpeedButton* B_TabelaPreco;
    vcl::TCheckBox* CheckBox1; // "Data Entrega"
    vcl::TDBDateEdit* AdrockDBDateTimeEdit1;
    vcl::TPanel* pnlNumeroReservado;
    vcl::TPanel* pnlNotaDevolucao;
    vcl::TPanel* tabRemessaContaOrdemPanelSituacaoSEFAZ;
    vcl::TLabel* txtSituacaoConsultaSefaz;
    vcl::TButton* btnHabilitaPedido;
    data::TQuery* Q_LocalEntrega;
    vcl::TDBLookupComboBox* DBLookupComboBox2;

    int realiza_consulta = 0;
    // Discount ceilings of the representative (0 = none).
    double promocional_ate = 0;
    double especial_ate = 0;
    double financeiro_ate = 0;
    // Not 0: the client has charging species of its own.
    int especie_pagamento_cliente = 0;
    bool modifica_item = false;
    bool Categoria_OK = true;

    // Whether the category asks for the taxpayer-registry check of its clients.
    virtual bool ativaConsultaSEFAZ(double categoria);
    // Whether the value about to be added breaks the client's limit.
    virtual bool UltrapassouLimiteCredito(double valorPendente, bool atualizaItem);
    virtual bool UltrapassouLimitePedido(double valorPendente);
};

} // namespace kalder2
