#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "common/U_VORTA.h"
#include "data/DataSource.h"
#include "data/Param.h"
#include "data/Query.h"
#include "framework/Componentes.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/DBDateEdit.h"
#include "vcl/DBEdit.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <QVBoxLayout>

namespace kalder2 {

namespace {

template <class T> T* Cria(rtl::TComponent* owner, const char* nome)
{
    auto* c = new T(owner);
    c->SetName(QLatin1String(nome));
    return c;
}

} // namespace

TF_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe(rtl::TComponent* owner)
    : TF_DetailGrid5(owner)
{
    PageControl1 = Cria<vcl::TPageControl>(this, "PageControl1");
    Tab_Exp = Cria<vcl::TTabSheet>(this, "Tab_Exp");
    Panel_AgenteCliente = Cria<vcl::TPanel>(this, "Panel_AgenteCliente");
    DBEdit1 = Cria<vcl::TDBEdit>(this, "DBEdit1");
    DBEdit3 = Cria<vcl::TDBEdit>(this, "DBEdit3");
    DBEdit5 = Cria<vcl::TDBEdit>(this, "DBEdit5");
    DBEdit11 = Cria<vcl::TDBEdit>(this, "DBEdit11");
    DBEdit14 = Cria<vcl::TDBEdit>(this, "DBEdit14");
    dbEquipeVenda = Cria<vcl::TDBEdit>(this, "dbEquipeVenda");
    DBNotaDevolucao = Cria<vcl::TDBEdit>(this, "DBNotaDevolucao");
    B_TabelaPreco = NovoBotao(this, QStringLiteral("B_TabelaPreco"), QStringLiteral("..."), QString());
    CheckBox1 = Cria<vcl::TCheckBox>(this, "CheckBox1");
    CheckBox1->SetCaption(QStringLiteral("Data Entrega"));
    AdrockDBDateTimeEdit1 = Cria<vcl::TDBDateEdit>(this, "AdrockDBDateTimeEdit1");
    pnlNumeroReservado = Cria<vcl::TPanel>(this, "pnlNumeroReservado");
    pnlNotaDevolucao = Cria<vcl::TPanel>(this, "pnlNotaDevolucao");
    tabRemessaContaOrdemPanelSituacaoSEFAZ
        = Cria<vcl::TPanel>(this, "tabRemessaContaOrdemPanelSituacaoSEFAZ");
    txtSituacaoConsultaSefaz = Cria<vcl::TLabel>(this, "txtSituacaoConsultaSefaz");
    btnHabilitaPedido = Cria<vcl::TButton>(this, "btnHabilitaPedido");
    Q_LocalEntrega = Cria<data::TQuery>(this, "Q_LocalEntrega");
    DBLookupComboBox2 = Cria<vcl::TDBLookupComboBox>(this, "DBLookupComboBox2");

    SetCaption(QStringLiteral("Digitação Pedido Venda"));
    Q_LocalEntrega->SetDatabaseName(QStringLiteral("Data_Base"));
    PageControl1->SetParent(this);
    Tab_Exp->SetPageControl(PageControl1);
    Panel_AgenteCliente->SetParent(this);
    for (vcl::TDBEdit* e : {DBEdit1, DBEdit3, DBEdit5, DBEdit11, dbEquipeVenda})
        e->SetParent(Panel_AgenteCliente);
    DBEdit14->SetParent(Tab_Exp);
    for (vcl::TPanel* p : {pnlNumeroReservado, pnlNotaDevolucao, tabRemessaContaOrdemPanelSituacaoSEFAZ}) {
        p->SetParent(this);
        p->SetVisible(false);
    }
    DBNotaDevolucao->SetParent(pnlNotaDevolucao);
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{B_TabelaPreco, CheckBox1,
             AdrockDBDateTimeEdit1, txtSituacaoConsultaSefaz, btnHabilitaPedido, DBLookupComboBox2})
        c->SetParent(this);
    auto* lay = new QVBoxLayout(Panel_AgenteCliente);
    for (vcl::TDBEdit* e : {DBEdit1, DBEdit3, DBEdit5, DBEdit11, dbEquipeVenda})
        lay->addWidget(e);
    Created();
}

bool TF_DigitacaoPedidoDetalhe::ativaConsultaSEFAZ(double categoria)
{
    const rtl::Variant v = BuscaValor(this, QStringLiteral("VORTA_VEN.CATEGORIA_PEDIDO"),
        QStringLiteral("CONSULTA_SIT_CLIENTE_SEFAZ"), QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
        QString(), categoria);
    return !v.IsNull() && v.AsDouble() == 1;
}

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteCredito(double, bool)
{
    return false;
}

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimitePedido(double)
{
    return false;
}

} // namespace kalder2
