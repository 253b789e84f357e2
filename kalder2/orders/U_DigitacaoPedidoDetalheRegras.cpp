// Members of the order detail that the item, price, limit, save and network
// distribution rules own. Each does here only what the opening, state and
// header fields of the window need of it; those rules fill them in.
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "orders/U_DigitacaoPedido.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"

#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "forms/Consultas.h"
#include "forms/Recusa.h"
#include "rtl/SysUtils.h"
#include "vcl/DBEdit.h"
#include "vcl/GroupBox.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

namespace kalder2 {

// Reloads the order's category and lets it decide which tabs show, clearing the fields of a tab
// that goes away so that no hidden value is saved with the order. The export tab is settled first
// and in full, because the shipment part returns early when its tab is hidden.
void TF_DigitacaoPedidoDetalhe::AtualizaAbasCategoria()
{
    Q_Categoria->Close();
    Q_Categoria->ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))
        ->SetValue(Valor(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")));
    Q_Categoria->Open();
    // Writes only while the order is being edited or inserted and only over a value that is not
    // null already, so browsing an order does not change it.
    auto limpa = [this](const QString& campo) {
        if (EditandoOuInserindo() && !Nulo(campo))
            Define(campo, rtl::Variant::Null());
    };
    // Either condition is enough to show the export tab: a category whose SUB_OPERACAO is EXP
    // shows it for a customer of any state, and another category shows it only for state EX. An
    // order without a category hides it.
    if (Q_Categoria->IsEmpty()
        || (Q_Categoria->FieldByName(QStringLiteral("SUB_OPERACAO"))->AsString() != QStringLiteral("EXP")
            && vUf_Cliente != QStringLiteral("EX"))) {
        Tab_Exp->SetTabVisible(false);
        limpa(QStringLiteral("SEQUENCIAL_PORTO"));
    } else
        Tab_Exp->SetTabVisible(true);
    if (Q_Categoria->IsEmpty()
        || Q_Categoria->FieldByName(QStringLiteral("GERAR_NOTA_REMESSA"))->AsFloat() != 1) {
        tabRemessaContaOrdem->SetTabVisible(false);
        tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(false);
        limpa(QStringLiteral("CODIGO_CLIENTE_REMESSA"));
        data::TQuery* obs = F_DigitacaoPedido->Q_Observacoes;
        data::TField* remessa
            = obs->Active() ? obs->FindField(QStringLiteral("OBSERVACAO_NOTA_REMESSA")) : nullptr;
        // A blank note is left alone, so the list's query does not enter edit mode for nothing.
        // The cleared value stays in its edit buffer until GravaObservacoesPedido posts it.
        if (remessa && !remessa->AsString().trimmed().isEmpty()) {
            if (obs->State() != data::dsEdit)
                obs->Edit();
            remessa->Clear();
        }
        return;
    }
    tabRemessaContaOrdem->SetTabVisible(true);
    // Any matching history row shows the panel. While no shipment customer is chosen the parameter
    // is null, the comparison matches nothing and the panel stays hidden.
    auto bloqueio
        = kalder2::Consulta(this, QStringLiteral(R"(select * from vorta_fin.historico_bloqueio_cliente t
 where t.codigo_cliente = :CLIENTE
   and t.tipo_motivo = 7)"));
    bloqueio->ParamByName(QStringLiteral("CLIENTE"))
        ->SetValue(Valor(QStringLiteral("CODIGO_CLIENTE_REMESSA")));
    bloqueio->Open();
    tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(!bloqueio->IsEmpty());
}

void TF_DigitacaoPedidoDetalhe::validaTabelaPrecoItem()
{
    // The item window holds the rule; without one there is no item to check and the call does
    // nothing.
    if (F_DigitacaoPedidoDetalheProduto)
        F_DigitacaoPedidoDetalheProduto->validaTabelaPrecoItem(this);
}

void TF_DigitacaoPedidoDetalhe::FocaItemAposMensagem()
{
    // The window can exist without being on screen, and focus is passed on only when it is
    // visible.
    if (F_DigitacaoPedidoDetalheProduto && F_DigitacaoPedidoDetalheProduto->Visible())
        F_DigitacaoPedidoDetalheProduto->FocaEditAposMensagem();
}

// Messages of the item grid: set by the item rules.
void TF_DigitacaoPedidoDetalhe::MensagemGradeItens()
{ }

// The commit hook of a save: the list's observations are written with the order.
void TF_DigitacaoPedidoDetalhe::GravaObservacoesPedido(bool Excluindo)
{
    if (Excluindo)
        return;
    // What the window wrote on the session is committed with the order.
    escreveuNaSessao_ = false;
    data::TQuery* obs = F_DigitacaoPedido->Q_Observacoes;
    if (!obs->Active())
        return;
    // The record in the edit buffer has to be posted first: UpdatesPending and ApplyUpdates work
    // on posted records, so an open edit would miss the save.
    if (obs->State() == data::dsEdit || obs->State() == data::dsInsert)
        obs->Post();
    if (obs->UpdatesPending())
        obs->ApplyUpdates();
}

// The mixed-quantity group of price tables negotiated per order.
void TF_DigitacaoPedidoDetalhe::RotinaQuantidadeMix()
{
    gbQtdeNegociadaMixProduto->SetVisible(F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto);
    // With the group hidden the quantity cannot be asked for, so the flag is true; with it visible
    // the flag is true only once QUANTIDADE_PREVISTA is filled.
    QuantidadePrevista_OK
        = !F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto || !Nulo(QStringLiteral("QUANTIDADE_PREVISTA"));
}

// Header panels follow their contents through the layouts.
void TF_DigitacaoPedidoDetalhe::AjustaPaineisCabecalho()
{ }

// Refreshes the customer data when the entity has changed, then settles the region and looks for
// the customer's representatives in it. The representative is filled in only when exactly one
// exists; with several, the choice is left to the user.
void TF_DigitacaoPedidoDetalhe::ResolveRegiaoRepresentanteCliente()
{
    // An empty entity, an unchanged order or a window on its way out skips the reload, but the
    // region and representative steps below still run.
    if (!Nulo(QStringLiteral("CODIGO_ENTIDADE_CLIENTE")) && Alterou() && !sair) {
        Q_Entidade->Close();
        Q_Entidade->ParamByName(QStringLiteral("CODIGO_ENTIDADE"))
            ->SetValue(Valor(QStringLiteral("CODIGO_ENTIDADE_CLIENTE")));
        Q_Entidade->Open();
        Q_Cliente->Close();
        forms::Vincula(*Q_Cliente,
            {{"CODIGO_ENTIDADE", Valor(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"))},
                {"CODIGO_EMPRESA", Valor(QStringLiteral("CODIGO_EMPRESA"))}});
        Q_Cliente->Open();
        Define(QStringLiteral("CODIGO_CLIENTE"),
            Q_Cliente->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
        Define(QStringLiteral("NOME_CLIENTE"), Q_Cliente->FieldByName(QStringLiteral("NOME"))->Value());
        v_UF_Cliente = Q_Cliente->FieldByName(QStringLiteral("UF"))->AsString();
    }
    const rtl::Variant regiao = DefineRegiaoDoCliente();
    // DISTINCT runs before the count, so QTDE_AGENTE counts representatives and not join rows: one
    // representative reached through three users of the region gives a single row with 1, and two
    // representatives give two rows with 2 in each. The first row is therefore enough to read the
    // total.
    auto rep = kalder2::Consulta(
        this, QStringLiteral(R"(SELECT /*PRG#270*/ V.CODIGO_ENTIDADE, V.ENTIDADE_REPRESENTANTE,
       COUNT(V.CODIGO_ENTIDADE) over(PARTITION BY V.CODIGO_ENTIDADE) qtde_agente
  FROM (SELECT DISTINCT E.CODIGO_ENTIDADE, ER.CODIGO_ENTIDADE ENTIDADE_REPRESENTANTE
          FROM VORTA_VEN.ENTIDADE E, VORTA_FIN.CLIENTE C, VORTA_FIN.CLIENTE_REPRESENTANTE CR,
               VORTA_VEN.ENTIDADE ER, VORTA_FIN.REPRESENTANTE R, VORTA_FIN.REGIAO_REPRESENTANTE RR,
               VORTA_FIN.REGIAO_USUARIO RU, VORTA_FIN.REGIAO_VENDA RV
         WHERE E.ID_ENTIDADE = C.ID_ENTIDADE
           AND C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE
           AND R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE
           AND R.ID_ENTIDADE = ER.ID_ENTIDADE
           AND R.CODIGO_REPRESENTANTE = RR.CODIGO_REPRESENTANTE
           AND RR.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA
           AND RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA
           AND RV.SEQUENCIAL_REGIAO_VENDA  = :regiao_venda
           AND E.CODIGO_ENTIDADE           = :codigo_entidade
           AND CR.DATA_EXCLUSAO IS NULL
           AND CR.USUARIO_EXCLUSAO IS NULL) V)"));
    forms::Vincula(*rep,
        {{"regiao_venda", regiao}, {"codigo_entidade", Valor(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"))}});
    rep->Open();
    if (rep->IsEmpty()) {
        forms::Recusa(this, QStringLiteral("Não existe Representante relacionado com este cliente!"),
            vcl::mtWarning, [this] {
                if (DBEdit4->CanFocus())
                    Foca(DBEdit4);
                else
                    Foca(Panel_AgenteCliente);
            });
    }
    if (DBEdit1->Text().trimmed().isEmpty()
        || rep->FieldByName(QStringLiteral("QTDE_AGENTE"))->AsFloat() != 1)
        return;
    Define(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"),
        rep->FieldByName(QStringLiteral("ENTIDADE_REPRESENTANTE"))->Value());
    // Setting a field from code does not make the user leave the edit, so both exit handlers are
    // called by hand, after the representative has been written.
    DBEdit1Exit(DBEdit1);
    DBEdit4Exit(DBEdit4);
}

// Answers false when the order has no origin order, since there is nothing to wait for. Otherwise
// it is true until a note of the origin order has an electronic document of type 1 in situation
// 'A'; one such note is enough.
bool TF_DigitacaoPedidoDetalhe::PedidoOrigemSemNotaAutorizada()
{
    if (Nulo(QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM")))
        return false;
    auto q = kalder2::Consulta(
        this, QStringLiteral(R"(SELECT 1 FROM vorta_mat.nota_saida n, vorta_nfe.nota_fiscal f
 WHERE n.sequencial_nota_saida = f.sequencial_nota
   AND f.tipo_documento = 1
   AND f.situacao = 'A'
   AND n.sequencial_pedido = :sequencial_pedido)"));
    q->ParamByName(QStringLiteral("sequencial_pedido"))
        ->SetValue(Valor(QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM")));
    q->Open();
    return q->IsEmpty();
}

} // namespace kalder2
