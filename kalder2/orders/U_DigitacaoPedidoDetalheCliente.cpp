// The order detail's client, representative, region and sales-team fields.
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "orders/U_DigitacaoPedido.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"

#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "forms/Recusa.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"
#include "vcl/CheckBox.h"
#include "vcl/CxGridDBColumn.h"
#include "vcl/Label.h"
#include "vcl/DBEdit.h"
#include "vcl/Keys.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

namespace kalder2 {

namespace {

// Drives the header of an order from the client and representative edits. A search button puts the
// chosen code into the order, and the edit's exit handler checks it against the database and fills
// in the names. An accepted client then brings a chain of defaults in a fixed order: region,
// category, price table, payment condition, charge type. The steps share the order's fields, the
// _OK flags that say which parts are settled, and the old and new client codes, which must be
// captured before they are compared.
constexpr int kF3 = 114;
constexpr int kEscape = 27;

// The not-deleted relations of a client with a representative.
const QString kRelacaoAtiva
    = QStringLiteral("   AND CR.DATA_EXCLUSAO IS NULL\n   AND CR.USUARIO_EXCLUSAO IS NULL\n");

// Has no ORDER BY, so callers can append further AND conditions on the aliases C, CR and E.
// DISTINCT is needed because the join gives one row per relation: a client with three
// representatives would otherwise be listed three times.
const QString kClientesBase = QStringLiteral(
    R"(SELECT DISTINCT E.CODIGO_ENTIDADE "Código", E.FANTASIA "Fantasia", E.NOME "Razão Social",
       E.CPF_CNPJ "CNPJ"
  FROM VORTA_FIN.CLIENTE C, VORTA_FIN.CLIENTE_REPRESENTANTE CR, VORTA_VEN.V_ENTIDADE E
 WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE
   AND C.ID_ENTIDADE = E.ID_ENTIDADE
)");

// An integer from a text as a lookup binds it: a non-numeric value counts as 0.
qint64 Inteiro(const QString& texto)
{
    // Blank text also gives 0, and the cast drops a fraction toward zero, so the lookup binds a
    // whole number.
    return qint64(rtl::StrToFloatDef(texto.trimmed(), 0));
}

} // namespace

// Keeps the client code as it was before the user types. DBEdit4Exit and PadroesDoCliente compare
// it with the new code to decide whether region, freight and credit data must be renewed.
void TF_DigitacaoPedidoDetalhe::DBEdit4Enter(vcl::TObject*)
{
    vcodClienteAntigo = Numero(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"));
}

void TF_DigitacaoPedidoDetalhe::DBEdit4KeyDown(vcl::TObject*, int& Key, vcl::TShiftState)
{
    // The shortcut respects the button's state: where a rule has disabled the search, F3 does
    // nothing. Escape steps back to the representative's edit, or to the panel when that edit
    // can't take the focus.
    if (Key == kF3 && B_Cliente->Enabled())
        B_Cliente->Click();
    else if (Key == kEscape) {
        if (DBEdit1->CanFocus())
            DBEdit1->SetFocus();
        else
            Foca(Panel_AgenteCliente);
    }
}

void TF_DigitacaoPedidoDetalhe::DBEdit1KeyDown(vcl::TObject*, int& Key, vcl::TShiftState)
{
    if (Key == kF3 && b_representante->Enabled())
        b_representante->Click();
}

void TF_DigitacaoPedidoDetalhe::dbEquipeVendaKeyDown(vcl::TObject*, int& Key, vcl::TShiftState)
{
    if (Key == kF3 && b_EquipeVenda->Enabled())
        b_EquipeVenda->Click();
}

// Rewrites list 2 with the sales regions of one representative. The client search and the client
// check read it back through CLAUSULA_IN with CHAVE = 2, so this must run before those queries
// open, and list 2 can't hold anything else meanwhile.
void TF_DigitacaoPedidoDetalhe::GravaRegioesRepresentante(double representante)
{
    // Empties the list first; otherwise the regions of the previously used representative would
    // stay in it and widen the next query.
    LimpaClausulaIn(this, 2);
    auto regioes = kalder2::Consulta(
        this, QStringLiteral(R"(SELECT sequencial_regiao_venda FROM VORTA_FIN.REGIAO_REPRESENTANTE
 WHERE codigo_representante = :representante)"));
    regioes->ParamByName(QStringLiteral("representante"))->SetAsFloat(representante);
    regioes->Open();
    // A representative with no regions gets a single 0 in the list. The loop below then has no
    // rows to add, so the IN condition compares the client's region with 0 alone.
    if (regioes->IsEmpty())
        InsereClausulaIn(this, 2, rtl::Variant(0.0));
    for (regioes->First(); !regioes->Eof(); regioes->Next())
        InsereClausulaIn(this, 2, rtl::Variant(regioes->Fields(0)->AsFloat()));
}

// Builds the client list from the filter mode and the representative. Outside mode "R", a
// representative limits the list to his undeleted relations. In mode "R" he limits it further to
// the order's region or, when the order has none, to his own regions. Without a representative the
// base list is used as it stands.
void TF_DigitacaoPedidoDetalhe::B_ClienteClick(vcl::TObject*)
{
    Foca(DBEdit4);
    const bool temRepresentante = !Nulo(QStringLiteral("CODIGO_REPRESENTANTE"));
    const double regiao = Numero(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"));
    QString sql = kClientesBase;
    QList<QPair<QString, rtl::Variant>> valores;
    const rtl::Variant representante = rtl::Variant(Inteiro(Texto(QStringLiteral("CODIGO_REPRESENTANTE"))));
    bool porRegiao = false;
    if (vFiltro_digitacao_pedido != QStringLiteral("R") || !temRepresentante) {
        if (vFiltro_digitacao_pedido != QStringLiteral("R") && temRepresentante) {
            sql += QStringLiteral("   AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE\n") + kRelacaoAtiva;
            valores << qMakePair(QStringLiteral("REPRESENTANTE"), representante);
        }
    } else if (regiao != 0) {
        // Remembers that a region condition was applied, because this decides at the end of the
        // method which follow-up the chosen client gets.
        porRegiao = true;
        sql += QStringLiteral("   AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE\n") + kRelacaoAtiva
            + QStringLiteral("   AND C.SEQUENCIAL_REGIAO_VENDA = :REGIAO\n");
        valores << qMakePair(QStringLiteral("REPRESENTANTE"), representante)
                << qMakePair(QStringLiteral("REGIAO"), rtl::Variant(regiao));
    } else {
        porRegiao = true;
        // Must come before the search opens, since the SQL text added below reads the rows written
        // here.
        GravaRegioesRepresentante(representante.AsDouble());
        sql += QStringLiteral("   AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE\n") + kRelacaoAtiva
            + QStringLiteral(
                R"(   AND C.SEQUENCIAL_REGIAO_VENDA IN (SELECT NUMERO FROM VORTA.CLAUSULA_IN WHERE CHAVE = 2)
)");
        // The values are collected next to the SQL that names them, so a parameter is passed just
        // in the branches whose text contains it.
        valores << qMakePair(QStringLiteral("REPRESENTANTE"), representante);
    }
    sql += QStringLiteral(" ORDER BY 2");
    const rtl::Variant escolha = Pesquisa(sql, 1, 2, 3, valores);
    // Closing the search without a choice leaves the client already in the order untouched.
    if (escolha.IsNull() || escolha.IsEmpty())
        return;
    Define(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"), escolha);
    // A client picked under a region condition goes through the full exit check at once. Otherwise
    // the region and representative are resolved from the client.
    if (porRegiao)
        DBEdit4Exit(DBEdit4);
    else
        ResolveRegiaoRepresentanteCliente();
}

// Accepts or refuses the client. An empty edit clears the client's data and ends there. With a
// representative present, a changed client must have an undeleted relation with him before
// PadroesDoCliente loads its data. Discounts, freight and credit are refreshed afterwards, even
// when nothing was altered.
void TF_DigitacaoPedidoDetalhe::DBEdit4Exit(vcl::TObject*)
{
    if (DBEdit4->Text().trimmed().isEmpty()) {
        // The fields are cleared just in edit or insert state; merely tabbing through an empty
        // edit of an order being viewed writes nothing.
        if (EditandoOuInserindo()) {
            Define(QStringLiteral("CODIGO_CLIENTE"), rtl::Variant::Null());
            Define(QStringLiteral("NOME_CLIENTE"), rtl::Variant::Null());
            v_UF_Cliente.clear();
        }
        return;
    }
    const bool representante = !DBEdit1->Text().trimmed().isEmpty();
    if (!representante && Alterou())
        ResolveRegiaoRepresentanteCliente();
    // Must be set before PadroesDoCliente runs, because that method compares it with
    // vcodClienteAntigo to see whether the client changed.
    vcodClienteNovo = Numero(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"));
    if (representante && Alterou()) {
        // The client must be one of the representative's.
        const QString base
            = QStringLiteral(R"( SELECT /*PRG#270*/ CR.* FROM VORTA_FIN.CLIENTE_REPRESENTANTE CR,
        VORTA_FIN.CLIENTE C, VORTA_VEN.ENTIDADE E
  WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE
    AND C.ID_ENTIDADE = E.ID_ENTIDADE
    AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE
    AND E.CODIGO_ENTIDADE = :ENTIDADE_CLIENTE
)") + kRelacaoAtiva;
        const double regiao = Numero(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"));
        std::unique_ptr<data::TQuery> relacao;
        // Picks how strictly the region counts. Outside mode "R" the relation alone is enough. An
        // unchanged client must still lie in the order's region. A changed one may lie in any
        // region of the representative: with the order in region 3 and a new client in region 4,
        // the check passes if he covers 4, and PadroesDoCliente then moves the order to region 4.
        if (vFiltro_digitacao_pedido != QStringLiteral("R"))
            relacao = kalder2::Consulta(this, base);
        else if (regiao != 0 && vcodClienteAntigo == vcodClienteNovo) {
            relacao = kalder2::Consulta(
                this, base + QStringLiteral("    AND C.SEQUENCIAL_REGIAO_VENDA = :REGIAO\n"));
            relacao->ParamByName(QStringLiteral("REGIAO"))->SetAsFloat(regiao);
        } else {
            // The list is rebuilt right before the query that reads it, as an earlier search may
            // have filled it for another representative.
            GravaRegioesRepresentante(Numero(QStringLiteral("CODIGO_REPRESENTANTE")));
            relacao = kalder2::Consulta(this,
                base
                    + QStringLiteral(
                        R"(    AND C.SEQUENCIAL_REGIAO_VENDA IN (SELECT NUMERO FROM VORTA.CLAUSULA_IN WHERE CHAVE = 2) )"));
        }
        // The client is matched by its entity code, the one typed in the edit, and not by
        // CODIGO_CLIENTE, which is not loaded until the client is accepted.
        forms::Vincula(*relacao,
            {{"REPRESENTANTE", Numero(QStringLiteral("CODIGO_REPRESENTANTE"))},
                {"ENTIDADE_CLIENTE", vcodClienteNovo}});
        relacao->Open();
        if (relacao->IsEmpty()) {
            // Outside mode "R" the typed code stays in the field for correction and just the focus
            // returns, since no region was part of the check.
            if (vFiltro_digitacao_pedido != QStringLiteral("R")) {
                forms::Recusa(this, QStringLiteral("Este Cliente não é deste Representante!"), vcl::mtWarning,
                    [this] { Foca(DBEdit4); });
            }
            forms::Recusa(this,
                QStringLiteral("Este Cliente não é deste Representante ou o Cliente não pertence a Região de "
                               "Venda informada!"),
                vcl::mtWarning, [this] {
                    // In mode "R" the refused code is also removed from the order, so a client
                    // outside the permitted regions does not remain in the field.
                    Define(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"), rtl::Variant::Null());
                    Foca(DBEdit4);
                });
        }
        if (!sair)
            PadroesDoCliente();
        RotinaQuantidadeMix();
    }
    Visualiza_Descontos();
    // Data tied to the previous client is out of date once the code differs: the flag for the
    // credit limit update is reset before AtualizaCreditoCliente is called below, and the freight
    // mode is loaded again.
    if (vcodClienteAntigo != vcodClienteNovo) {
        vExecutouAtualizacaoLimiteCredCliente = false;
        CarregaModalidadeFrete();
    }
    if (!Nulo(QStringLiteral("CODIGO_ENTIDADE_CLIENTE")))
        AtualizaCreditoCliente();
    // The activity test works on the entity's id, so it is first looked up from the client code. A
    // client without an entity is tested as id 0.
    if (Cliente_OK) {
        const rtl::Variant entidade
            = BuscaValor(this, QStringLiteral("vorta_fin.cliente"), QStringLiteral("id_entidade"),
                QStringLiteral("codigo_cliente"), QString(), Valor(QStringLiteral("CODIGO_CLIENTE")));
        if (EntidadeAtiva(this, entidade.IsNull() ? 0 : entidade.AsDouble()) != 1) {
            forms::Recusa(this,
                QStringLiteral(
                    "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
                    "Entidades! "),
                vcl::mtError);
        }
    }
}

// Copies the client's own sales region into the order, both number and name, and returns the
// number. CODIGO_CLIENTE must already be set, which is why PadroesDoCliente fills it before
// calling this.
rtl::Variant TF_DigitacaoPedidoDetalhe::DefineRegiaoDoCliente()
{
    const rtl::Variant regiao
        = BuscaValor(this, QStringLiteral("VORTA_FIN.CLIENTE"), QStringLiteral("SEQUENCIAL_REGIAO_VENDA"),
            QStringLiteral("CODIGO_CLIENTE"), QString(), Valor(QStringLiteral("CODIGO_CLIENTE")));
    if (regiao.IsNull())
        forms::Recusa(this,
            QStringLiteral(" Este cliente não tem uma região de venda cadastrada.\n"
                           " Cadastre uma região para o cliente ou informe uma região \n"
                           " na tela de seleção de pedidos."),
            vcl::mtInformation);
    // Number and name come from the same value, so the name shown can't belong to a different
    // region than the number stored.
    Define(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), regiao);
    Define(QStringLiteral("REGIAO_VENDA"),
        BuscaValor(this, QStringLiteral("VORTA_FIN.REGIAO_VENDA"), QStringLiteral("NOME"),
            QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), QString(), regiao));
    return regiao;
}

// Once the client exit accepts a client: its data and the defaults it brings.
void TF_DigitacaoPedidoDetalhe::PadroesDoCliente()
{
    // Drops the charge type of the former client, so that EspecieDoCliente and
    // PadraoEspecieCobranca start from an empty field and their defaults are not held back by an
    // old value.
    Define(QStringLiteral("ID_ESPECIE_COBRANCA"), rtl::Variant::Null());
    // Both queries are closed before new parameters are bound; an open dataset would go on showing
    // the rows of the previous client.
    for (data::TQuery* q : {Q_Entidade, Q_Cliente})
        q->Close();
    Q_Entidade->ParamByName(QStringLiteral("CODIGO_ENTIDADE"))
        ->SetValue(Valor(QStringLiteral("CODIGO_ENTIDADE_CLIENTE")));
    Q_Entidade->Open();
    forms::Vincula(*Q_Cliente,
        {{"CODIGO_ENTIDADE", Valor(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"))},
            {"CODIGO_EMPRESA", Valor(QStringLiteral("CODIGO_EMPRESA"))}});
    Q_Cliente->Open();
    // Translates the entity code the user typed into the client code. The region, price table,
    // condition and charge type lookups that follow are all keyed by this client code, so it must
    // be in the order before them.
    Define(
        QStringLiteral("CODIGO_CLIENTE"), Q_Cliente->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    Define(QStringLiteral("NOME_CLIENTE"), Q_Cliente->FieldByName(QStringLiteral("NOME"))->Value());
    v_UF_Cliente = Q_Cliente->FieldByName(QStringLiteral("UF"))->AsString();
    // Set on every accepted client and in both directions, so changing from a client with UF "EX"
    // to another one hides the tab again.
    Tab_Exp->SetTabVisible(v_UF_Cliente == QStringLiteral("EX"));
    if (!Q_Cliente->IsEmpty()) {
        ExibeLimitesCreditoRede();
        // The caption tells how the limit is to be read: "D" labels it per day, and any other
        // value labels it per order.
        Label20->SetCaption(
            Q_Cliente->FieldByName(QStringLiteral("TIPO_LIMITE_PEDIDO"))->AsString() == QStringLiteral("D")
                ? QStringLiteral("Limite p/ Dia")
                : QStringLiteral("Limite p/ Pedido"));
    }
    Visualiza_Descontos();
    Cliente_OK = true;

    AbreLocalEntrega(0, 0);
    // The option buttons follow the order's delivery location: no location number selects the main
    // address, an existing one selects the other address. The labels are updated after that
    // choice.
    if (Nulo(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")))
        check_enderecoprincipal->SetChecked(true);
    else
        check_outro->SetChecked(true);
    AtualizaRotulosLocalEntrega();

    // The client's region replaces the order's when the order has none or when the client changed.
    // Accepting the same client again in an order for region 3 keeps 3, even if the client is
    // registered in region 4.
    const bool mudouCliente = vcodClienteAntigo != vcodClienteNovo;
    if (Numero(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")) == 0 || mudouCliente)
        DefineRegiaoDoCliente();

    // This order matters. The payment conditions are filtered by the price table, and the charge
    // types by the payment condition, while the charge type search also takes the category from
    // DBEdit3. Moving a step up would make it query with an empty value or with the previous
    // client's.
    PadraoCategoria();
    PadraoTabelaPreco();
    PadraoCondicaoPagamento();
    EspecieDoCliente();
    PadraoEspecieCobranca();

    VerificaCepCliente();

    // Depends on the charge type's kind, so it has to wait until the two charge type steps above
    // are done.
    pnlSituacaoPagamento->SetVisible(Texto(QStringLiteral("TIPO_ESPECIE_COBRANCA")) == QStringLiteral("CT"));
    AjustaPainelSituacaoCliente();
    // Comes last because it reads the _OK flags set by the steps above to find the first part
    // still open.
    CompletaCabecalhoCliente();
}

// Proposes the order's category from those linked to the representative, to the client or to both.
// Nothing happens when sair is set, or when a category is present and nothing was altered; the
// price table, condition and charge type defaults use the same guard.
void TF_DigitacaoPedidoDetalhe::PadraoCategoria()
{
    if (!(Nulo(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")) || Alterou()) || sair)
        return;
    // The constant column TIPO marks where a row comes from, 'R' here and 'C' in the client's
    // list, and exists so the sort can put one source before the other.
    const QString representante = QStringLiteral(
        R"(SELECT CP.SEQUENCIAL_CATEGORIA_PEDIDO "Código", CP.DESCRICAO "Descrição", CPR."DEFAULT" "Padrão",
       CP.CATEGORIA_DEFAULT, 'R' TIPO
  FROM VORTA_VEN.CATEGORIA_PEDIDO CP, VORTA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CPR
 WHERE CPR.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO
   AND CPR.CODIGO_REPRESENTANTE = :REPRESENTANTE
)");
    const QString cliente = QStringLiteral(
        R"(SELECT CP.SEQUENCIAL_CATEGORIA_PEDIDO "Código", CP.DESCRICAO "Descrição", CPC."DEFAULT" "Padrão",
       CP.CATEGORIA_DEFAULT, 'C' TIPO
  FROM VORTA_VEN.CATEGORIA_PEDIDO CP, VORTA_VEN.CATEGORIA_PEDIDO_CLIENTE CPC
 WHERE CPC.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO
   AND CPC.CODIGO_CLIENTE = :CLIENTE
)");
    QString lista;
    // 0 uses the representative's categories and 1 the client's. Any other value joins both lists,
    // and the values 2 and 3 then differ just in which source is sorted first.
    switch (vFiltroCategoriaVenda) {
    case 0:
        lista = representante;
        break;
    case 1:
        lista = cliente;
        break;
    default:
        lista = representante + QStringLiteral(" UNION ALL\n") + cliente;
        break;
    }
    // Since just the first row is examined later, the sort sets the precedence. For 2, descending
    // TIPO puts 'R' before 'C'; for 3, ascending TIPO puts the client's rows first. Within a
    // source, the row marked as default leads.
    const QString ordem = vFiltroCategoriaVenda == 2
        ? QStringLiteral(" ORDER BY TIPO DESC, \"Padrão\" DESC, CATEGORIA_DEFAULT DESC")
        : vFiltroCategoriaVenda == 3
        ? QStringLiteral(" ORDER BY TIPO, \"Padrão\" DESC, CATEGORIA_DEFAULT DESC")
        : QStringLiteral(" ORDER BY \"Padrão\" DESC, CATEGORIA_DEFAULT DESC");
    // Numbers the distinct category codes and repeats the highest number on every row, which gives
    // a count that ignores duplicates. Codes 5, 5 and 8 rank 1, 1 and 2, so CATEGORIA_PEDIDO is 2.
    // A category found in both lists counts once, so it can still be the single candidate.
    auto q = kalder2::Consulta(this,
        QStringLiteral(
            R"(SELECT L.*, MAX(L.R) OVER () CATEGORIA_PEDIDO FROM (SELECT C.*, DENSE_RANK() OVER (ORDER BY C."Código") R FROM ()")
            + lista + QStringLiteral(") C) L") + ordem);
    // Each parameter is bound only when the list that names it is part of the SQL: filter 0 has no
    // :CLIENTE and filter 1 has no :REPRESENTANTE.
    if (vFiltroCategoriaVenda != 1)
        q->ParamByName(QStringLiteral("REPRESENTANTE"))
            ->SetAsFloat(Numero(QStringLiteral("CODIGO_REPRESENTANTE")));
    if (vFiltroCategoriaVenda != 0)
        q->ParamByName(QStringLiteral("CLIENTE"))->SetAsFloat(Numero(QStringLiteral("CODIGO_CLIENTE")));
    q->Open();
    // A category is proposed when it is the single one available or its row is marked as default.
    // Orders being edited keep the category they already have; it is filled in just for new orders
    // or an empty field.
    if (!q->IsEmpty()
        && (q->FieldByName(QStringLiteral("CATEGORIA_PEDIDO"))->AsFloat() == 1
            || q->FieldByName(QStringLiteral("Padrão"))->AsFloat() == 1)
        && (Inserindo() || Nulo(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")))) {
        Define(
            QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), q->FieldByName(QStringLiteral("Código"))->Value());
        Define(QStringLiteral("DESCRICAO_CATEGORIA"), q->FieldByName(QStringLiteral("Descrição"))->Value());
        // Runs the category edit's own exit handler, so a proposed category goes through the same
        // steps as a typed one.
        DBEdit3Exit(DBEdit3);
    }
    // Read from the field rather than from the query, so the flag is also right when the list gave
    // no proposal and the order already had a category.
    Categoria_OK = Numero(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")) != 0;
}

// Derives the quantity settings from the price table's fields in the order, so these must be
// written first. Type "P" with variation "1" turns on the product mix flag, and type "I" with "1"
// the per-item flag; at most one of the two is true. With any other variation both are off.
void TF_DigitacaoPedidoDetalhe::RecalculaFlagsTabela()
{
    const bool variacao = Texto(QStringLiteral("VARIACAO_UNIDADE_VENDIDA")) == QStringLiteral("1");
    F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto
        = Texto(QStringLiteral("TIPO_QTDE_NEGOCIADA")) == QStringLiteral("P") && variacao;
    F_DigitacaoPedido->vQtdeNegociadaPorItem
        = Texto(QStringLiteral("TIPO_QTDE_NEGOCIADA")) == QStringLiteral("I") && variacao;
    // The columns use a wider test than the flags: a variation of 2 shows them while both flags
    // above stay false.
    const bool colunas = Numero(QStringLiteral("VARIACAO_UNIDADE_VENDIDA")) > 0;
    cxGridItensDBTVUNIDADES_VENDIDAS->SetVisible(colunas);
    cxGridItensDBTVPRECO_MINIMO->SetVisible(colunas);
}

// Looks for a price table first among the client's and then among the representative's. A client
// with sections stops the method at once, leaving Secao_OK as it was, since the section is still
// to be settled.
void TF_DigitacaoPedidoDetalhe::PadraoTabelaPreco()
{
    if (!Q_Cliente->Active() || Q_Cliente->FieldByName(QStringLiteral("TEM_SECAO"))->AsFloat() != 0)
        return;
    Secao_OK = true;
    if (!(Nulo(QStringLiteral("SEQUENCIAL_TABELA_PRECO")) || Alterou()) || sair)
        return;
    // With the value "1", tables are restricted to the company of the order screen. The same flag
    // guards the SQL condition and the binding of its parameter, and the two must stay paired in
    // both queries.
    const bool descentralizada = rtl::VarToStr(ParametroVenda(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA")))
        == QStringLiteral("1");
    const QString empresa
        = descentralizada ? QStringLiteral("   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA\n") : QString();
    // The flags are recalculated last because RecalculaFlagsTabela reads the quantity type and
    // variation that were just written to the order.
    auto preencher = [this](data::TQuery& q) {
        Define(QStringLiteral("SEQUENCIAL_TABELA_PRECO"),
            q.FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->Value());
        Define(QStringLiteral("NUMERO_TABELA"), q.FieldByName(QStringLiteral("NUMERO_TABELA"))->Value());
        Define(QStringLiteral("DESCRICAO_TABELA_PRECO"), q.FieldByName(QStringLiteral("DESCRICAO"))->Value());
        Define(QStringLiteral("TIPO_QTDE_NEGOCIADA"),
            q.FieldByName(QStringLiteral("TIPO_QTDE_NEGOCIADA"))->Value());
        Define(QStringLiteral("VARIACAO_UNIDADE_VENDIDA"),
            q.FieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA"))->Value());
        TabelaPreco_OK = true;
        RecalculaFlagsTabela();
    };
    const rtl::Variant codigoEmpresa
        = F_DigitacaoPedido->Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    // COUNT(1) OVER () puts the number of rows found on every row, so one read gives both the
    // table and whether there are others. The sort brings the client's default table to the first
    // row, with an empty PADRAO counting as 0.
    auto cliente
        = kalder2::Consulta(this,
            QStringLiteral(R"(SELECT /*PRG#270*/ T.SEQUENCIAL_TABELA_PRECO, T.Numero_Tabela, T.Descricao,
       T.TIPO_QTDE_NEGOCIADA, T.VARIACAO_UNIDADE_VENDIDA, COUNT(1) OVER () QTDE_TABELA
  FROM VORTA_FIN.CLIENTE_TABELA_PRECO C, VORTA_VEN.TABELA_PRECO T
 WHERE C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
   AND C.CODIGO_CLIENTE = :CLIENTE
   AND T.CANCELADO <> 1
)") + empresa + QStringLiteral(" ORDER BY NVL(C.PADRAO,0) DESC"));
    cliente->ParamByName(QStringLiteral("CLIENTE"))->SetValue(Valor(QStringLiteral("CODIGO_CLIENTE")));
    if (descentralizada)
        cliente->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(codigoEmpresa);
    cliente->Open();
    // The first row is taken even if there are several, but the edit and button stay open for
    // another choice then. A single table, QTDE_TABELA = 1, is filled in and the search is
    // disabled.
    if (!cliente->IsEmpty()) {
        preencher(*cliente);
        const bool varias = cliente->FieldByName(QStringLiteral("QTDE_TABELA"))->AsFloat() > 1;
        Cor(DBEdit5, varias);
        B_TabelaPreco->SetEnabled(varias);
    } else {
        Cor(DBEdit5, true);
        B_TabelaPreco->SetEnabled(true);
    }
    // The representative's tables serve just as a fallback: any table number in the order at this
    // point ends the method.
    if (!Nulo(QStringLiteral("SEQUENCIAL_TABELA_PRECO")))
        return;
    auto rep = kalder2::Consulta(
        this, QStringLiteral(R"(SELECT /*PRG#270*/ T.SEQUENCIAL_TABELA_PRECO, T.Numero_Tabela, T.Descricao,
       T.TIPO_QTDE_NEGOCIADA, T.VARIACAO_UNIDADE_VENDIDA, COUNT(1) over() qtde_tabela
  FROM VORTA_VEN.TABELA_PRECO T, VORTA_VEN.TABELA_PRECO_REPRESENTANTE TP
 WHERE TP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
   AND TP.CODIGO_REPRESENTANTE = :REPRESENTANTE
   AND T.CANCELADO <> 1
)") + empresa);
    rep->ParamByName(QStringLiteral("REPRESENTANTE"))
        ->SetValue(Valor(QStringLiteral("CODIGO_REPRESENTANTE")));
    if (descentralizada)
        rep->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(codigoEmpresa);
    rep->Open();
    // Unlike the client's list, this one has no default row, so a table is taken just when it is
    // the only one. With two or more nothing is filled in, and the button stays enabled as the
    // client branch left it.
    if (rep->IsEmpty()) {
        Cor(DBEdit5, true);
        B_TabelaPreco->SetEnabled(true);
    } else if (rep->FieldByName(QStringLiteral("qtde_tabela"))->AsFloat() == 1) {
        preencher(*rep);
        Cor(DBEdit5, false);
        B_TabelaPreco->SetEnabled(false);
    }
}

// Proposes a payment condition allowed by the client's situation and by the price table, so the
// table must be settled first. How the table links to its conditions depends on TIPO_PRECO: 'CA'
// through the table's own list, 'CO' through its item prices, while 'UN' accepts any condition
// that passes the other tests.
void TF_DigitacaoPedidoDetalhe::PadraoCondicaoPagamento()
{
    if (!(Nulo(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO")) || Alterou()) || sair)
        return;
    // Only what the condition's own check authorises: the order's company and instalments.
    const QString base = QStringLiteral(
        R"(SELECT /*PRG#270*/ P.CODIGO_CONDICAO_PAGAMENTO, P.DESCRICAO
  FROM VORTA_FIN.CLIENTE C, VORTA_FIN.CONDICAO_SITUACAO S, VORTA_VEN.CONDICAO_PAGAMENTO P
 WHERE C.SEQUENCIAL_SITUACAO_CLIENTE = S.SEQUENCIAL_SITUACAO_CLIENTE
   AND S.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO
   AND C.CODIGO_CLIENTE = :CLIENTE
   AND (S.CODIGO_EMPRESA IS NULL OR S.CODIGO_EMPRESA = :CODIGO_EMPRESA)
   AND EXISTS (SELECT 1 FROM VORTA_VEN.PARCELA_CONDICAO PC
                WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO)
   AND (EXISTS (SELECT 1 FROM VORTA_VEN.TABELA_PRECO_CONDICAO TC, VORTA_VEN.TABELA_PRECO T
                 WHERE TC.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
                   AND T.SEQUENCIAL_TABELA_PRECO = :NUMERO_TABELA
                   AND T.TIPO_PRECO = 'CA'
                   AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO)
        OR EXISTS (SELECT 1 FROM VORTA_VEN.ITEM_PRECO IP, VORTA_VEN.TABELA_PRECO T
                    WHERE IP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
                      AND T.SEQUENCIAL_TABELA_PRECO = :NUMERO_TABELA
                      AND T.TIPO_PRECO = 'CO'
                      AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO)
        OR EXISTS (SELECT 1 FROM VORTA_VEN.TABELA_PRECO T
                    WHERE T.SEQUENCIAL_TABELA_PRECO = :NUMERO_TABELA AND T.TIPO_PRECO = 'UN'))
)");
    // Runs the same authorised list with an optional extra condition, so the full list and the one
    // for main conditions can't drift apart in their rules or bindings.
    auto abre = [&](const QString& extra) {
        auto q
            = kalder2::Consulta(this, base + extra + QStringLiteral(" ORDER BY P.CODIGO_CONDICAO_PAGAMENTO"));
        forms::Vincula(*q,
            {{"CLIENTE", Valor(QStringLiteral("CODIGO_CLIENTE"))},
                {"NUMERO_TABELA", Valor(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))},
                {"CODIGO_EMPRESA", Valor(QStringLiteral("CODIGO_EMPRESA"))}});
        q->Open();
        return q;
    };
    auto preencher = [this](data::TQuery& q) {
        Define(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"),
            q.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->Value());
        Define(QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO"),
            q.FieldByName(QStringLiteral("DESCRICAO"))->Value());
        // The list returns the condition's code, while the charge type queries bind its sequence
        // number. It is looked up here so that both identify the same condition.
        Define(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
            BuscaValor(this, QStringLiteral("VORTA_VEN.CONDICAO_PAGAMENTO"),
                QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"),
                QString(), q.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->Value()));
    };
    auto todas = abre(QString());
    // With a single permitted condition there is nothing to choose: it is filled in, the search is
    // disabled and the part counts as settled.
    if (todas->RecordCount() == 1) {
        preencher(*todas);
        Cor(DBEdit6, false);
        B_CondicaoPagamento->SetEnabled(false);
        CondicaoPagamento_OK = true;
        return;
    }
    // With several permitted conditions, or none, a main one is merely suggested: the first by
    // code if more than one is marked. The search stays enabled so the user can pick another.
    auto principal = abre(QStringLiteral("   AND S.PRINCIPAL = 1\n"));
    if (!principal->IsEmpty())
        preencher(*principal);
    Cor(DBEdit6, true);
    B_CondicaoPagamento->SetEnabled(true);
}

// Copies the charge type on the query's current row into the order. The caller must make sure
// there is a row and that it is the wanted one.
void TF_DigitacaoPedidoDetalhe::DefineEspecie(data::TQuery& especie)
{
    Define(QStringLiteral("ID_ESPECIE_COBRANCA"),
        especie.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->Value());
    Define(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"),
        especie.FieldByName(QStringLiteral("DESCRICAO"))->Value());
    // The kind is optional in the query: FindField gives null for a missing column, where
    // FieldByName would raise an error. The order's kind is then left as it is.
    if (data::TField* tipo = especie.FindField(QStringLiteral("TIPO")))
        Define(QStringLiteral("TIPO_ESPECIE_COBRANCA"), tipo->Value());
    // The minimum instalment is shown just when the type enforces it, with two decimals and
    // thousands separators; otherwise the text says there is none.
    const bool valida
        = especie.FieldByName(QStringLiteral("VALIDA_MINIMO_PARCELAS"))->AsString() == QStringLiteral("1");
    Define(QStringLiteral("DESCR_VALOR_MIN_PARCELA"),
        valida ? rtl::FormatFloat(
            QStringLiteral(",0.00"), especie.FieldByName(QStringLiteral("VALOR_MINIMO_PARCELA"))->AsFloat())
               : QStringLiteral("Não há"));
}

// Fixes the charge type when one source gives a definite answer. The client's own relation comes
// first, then the search switched on by a sales parameter, then the representative's relation. If
// none is definite, PadraoEspecieCobranca, which runs next, looks further.
void TF_DigitacaoPedidoDetalhe::EspecieDoCliente()
{
    if (!EditandoOuInserindo())
        return;
    auto cliente = kalder2::Consulta(
        this, QStringLiteral(R"(SELECT ID_ESPECIE_COBRANCA FROM VORTA_FIN.ESPECIE_COBRANCA_CLIENTE
WHERE CODIGO_CLIENTE = :CLIENTE)"));
    cliente->ParamByName(QStringLiteral("CLIENTE"))->SetAsFloat(NumeroDe(DBEdit4));
    cliente->Open();
    // Sets the type as if it had been typed, lets the edit's exit handler complete it, and then
    // locks both edit and search. The id has to be in the order before the handler is called.
    auto unica = [this](const rtl::Variant& id) {
        DBEdit11->SetText(rtl::VarToStr(id));
        Define(QStringLiteral("ID_ESPECIE_COBRANCA"), id);
        DBEdit11Exit(DBEdit11);
        DBEdit11->SetReadOnly(true);
        B_EspeciePagamento->SetEnabled(false);
    };
    const int linhas = cliente->RecordCount();
    if (linhas == 1) {
        unica(cliente->Fields(0)->Value());
        return;
    }
    // Several types for the client are not decided here: the parameter and the representative are
    // skipped, and the choice is left to the default marks in PadraoEspecieCobranca.
    if (linhas > 1)
        return;
    // The search is on when the parameter has a value other than "0"; a null parameter counts as
    // off. PadraoEspecieCobranca tests the opposite to decide whether the user may change the
    // type.
    if (rtl::VarToStr(ParametroVenda(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA"))) != QStringLiteral("0")
        && !ParametroVenda(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA")).IsNull()) {
        const double id = buscaEspecieCobrancaPadrao(Numero(QStringLiteral("CODIGO_EMPRESA")),
            Numero(QStringLiteral("CODIGO_CLIENTE")), NumeroOuZero(DBEdit3),
            Numero(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")));
        Define(QStringLiteral("ID_ESPECIE_COBRANCA"), id);
        auto especie = kalder2::Consulta(
            this, QStringLiteral(R"(SELECT ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, VALIDA_MINIMO_PARCELAS,
       VALOR_MINIMO_PARCELA FROM VORTA_FIN.ESPECIE_COBRANCA
 WHERE ID_ESPECIE_COBRANCA = :ID)"));
        especie->ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
        especie->Open();
        // Description, kind and minimum are completed just if the id found exists, but the edit
        // and search are locked either way.
        if (!especie->IsEmpty())
            DefineEspecie(*especie);
        DBEdit11->SetReadOnly(true);
        B_EspeciePagamento->SetEnabled(false);
        return;
    }
    auto rep = kalder2::Consulta(
        this, QStringLiteral(R"(SELECT ID_ESPECIE_COBRANCA FROM VORTA_FIN.ESPECIE_COBRANCA_REPRES
WHERE CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)"));
    NumeroDe(DBEdit1); // the edit shows the entity; the relation is by the code
    rep->ParamByName(QStringLiteral("CODIGO_REPRESENTANTE"))
        ->SetAsFloat(Numero(QStringLiteral("CODIGO_REPRESENTANTE")));
    rep->Open();
    if (rep->RecordCount() == 1)
        unica(rep->Fields(0)->Value());
}

// Chooses among the client's charge types that are permitted for the payment condition. A single
// one is fixed, a single default is suggested, and without any default the representative's only
// type is used. If EspecieDoCliente already set a type, this runs just when Alterou() is true.
void TF_DigitacaoPedidoDetalhe::PadraoEspecieCobranca()
{
    if (!(Nulo(QStringLiteral("ID_ESPECIE_COBRANCA")) || Alterou()) || sair)
        return;
    especie_pagamento_cliente_padrao = 0;
    // ESPECIE_COBRANCA is the number of distinct types and TOTAL_PADRAO the sum of their default
    // marks, both repeated on every row. Types 3 and 7 with 7 as default give 2 and 1, and the
    // sort puts 7 on the first row.
    auto q = kalder2::Consulta(this,
        QStringLiteral(
            R"(SELECT /*PRG#270*/ MAX(R) OVER() ESPECIE_COBRANCA, ID_ESPECIE_COBRANCA, DESCRICAO, PADRAO, TIPO,
       VALIDA_MINIMO_PARCELAS, VALOR_MINIMO_PARCELA, SUM(NVL(PADRAO,0)) OVER() TOTAL_PADRAO
  FROM (SELECT E.ID_ESPECIE_COBRANCA, E.DESCRICAO, EC.PADRAO, E.TIPO, E.VALIDA_MINIMO_PARCELAS,
               E.VALOR_MINIMO_PARCELA, DENSE_RANK() OVER (ORDER BY E.ID_ESPECIE_COBRANCA) R
          FROM VORTA_FIN.ESPECIE_COBRANCA E, VORTA_FIN.ESPECIE_COBRANCA_CLIENTE EC
         WHERE EC.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA
           AND VORTA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(E.ID_ESPECIE_COBRANCA,
               :SEQUENCIAL_CONDICAO_PAGAMENTO) = 1
           AND EC.CODIGO_CLIENTE = :CLIENTE) ESPECIES
 ORDER BY NVL(PADRAO,0) DESC)"));
    forms::Vincula(*q,
        {{"SEQUENCIAL_CONDICAO_PAGAMENTO", Valor(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))},
            {"CLIENTE", Valor(QStringLiteral("CODIGO_CLIENTE"))}});
    q->Open();
    especie_pagamento_cliente
        = q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("ESPECIE_COBRANCA"))->AsInteger();
    especie_pagamento_cliente_padrao
        = q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("TOTAL_PADRAO"))->AsInteger();
    if (especie_pagamento_cliente == 1) {
        DefineEspecie(*q);
        Cor(DBEdit11, false);
        B_EspeciePagamento->SetEnabled(false);
        EspeciePagamento_OK = true;
        return;
    }
    // With exactly one default mark, the sort guarantees that it is on the current first row. A
    // sum of 2 would leave the choice ambiguous, so nothing is filled in.
    if (especie_pagamento_cliente_padrao == 1)
        DefineEspecie(*q);
    const bool livre
        = rtl::VarToStr(ParametroVenda(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA"))) == QStringLiteral("0")
        || ParametroVenda(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA")).IsNull();
    Cor(DBEdit11, livre);
    B_EspeciePagamento->SetEnabled(livre);
    // This fallback needs several permitted types and no default among them. A client with no
    // permitted type at all, a count of 0, doesn't reach it.
    if (especie_pagamento_cliente > 1 && especie_pagamento_cliente_padrao == 0) {
        auto rep = kalder2::Consulta(this,
            QStringLiteral(R"(SELECT E.ID_ESPECIE_COBRANCA, E.DESCRICAO, TIPO , E.VALIDA_MINIMO_PARCELAS,
       E.VALOR_MINIMO_PARCELA
  FROM VORTA_FIN.ESPECIE_COBRANCA E, VORTA_FIN.ESPECIE_COBRANCA_REPRES ECR
 WHERE ECR.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA
   AND ECR.CODIGO_REPRESENTANTE = :REPRESENTANTE)"));
        rep->ParamByName(QStringLiteral("REPRESENTANTE"))
            ->SetValue(Valor(QStringLiteral("CODIGO_REPRESENTANTE")));
        rep->Open();
        if (rep->RecordCount() == 1)
            DefineEspecie(*rep);
    }
}

// Checks that the addresses of the client's entity and of the client itself lead to a city with an
// IBGE code. The tests go from postcode to city to IBGE code, because each message makes sense
// only once the earlier data exists.
void TF_DigitacaoPedidoDetalhe::VerificaCepCliente()
{
    if (Nulo(QStringLiteral("CODIGO_CLIENTE")))
        return;
    struct TVerificacao
    {
        QString sql;
        QString semCep;
        QString semCidade;
        QString chave;
    };
    const TVerificacao verificacoes[] = {
        {QStringLiteral(R"(SELECT E.CEP, CI.ID_CIDADE, CI.DESCRICAO, CI.CODIGO_MUNICIPIO_IBGE
  FROM VORTA_VEN.ENTIDADE E
  JOIN VORTA_FIN.CLIENTE CL ON E.ID_ENTIDADE = CL.ID_ENTIDADE
  LEFT JOIN VORTA_FIN.CEP CE ON E.CEP = CE.CEP
  LEFT JOIN VORTA_FIN.CIDADE CI ON CE.CODIGO_CIDADE = CI.ID_CIDADE
 WHERE E.CODIGO_ENTIDADE = :CODIGO_CLIENTE)"),
            QStringLiteral("Verifique o cadastro de entidade!\nCEP da entidade do cliente não informado!"),
            QStringLiteral("Verifique o cadastro de CEP!\nCidade não informada para o CEP da entidade do "
                           "cliente!\nCEP: "),
            QStringLiteral("CODIGO_CLIENTE")},
        {QStringLiteral(R"(SELECT CL.CEP, CI.ID_CIDADE, CI.DESCRICAO, CI.CODIGO_MUNICIPIO_IBGE
  FROM VORTA_FIN.CLIENTE CL
  LEFT JOIN VORTA_FIN.CEP CE ON CL.CEP = CE.CEP
  LEFT JOIN VORTA_FIN.CIDADE CI ON CE.CODIGO_CIDADE = CI.ID_CIDADE
 WHERE CL.CODIGO_CLIENTE = :CODIGO_CLIENTE)"),
            QStringLiteral(
                "Verifique o detalhe do cliente no cadastro de entidade!\nCEP do cliente não informado!"),
            QStringLiteral(
                "Verifique o cadastro de CEP!\nCidade não informada para o CEP do cliente!\nCEP: "),
            QStringLiteral("CODIGO_CLIENTE")},
    };
    // The city tables are joined with LEFT JOIN, so a gap in them still returns a row with null
    // columns for the tests below. An empty result therefore means the address record itself was
    // not found, and that check is skipped.
    for (const TVerificacao& v : verificacoes) {
        auto q = kalder2::Consulta(this, v.sql);
        q->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(Valor(v.chave));
        q->Open();
        if (q->IsEmpty())
            continue;
        q->Last();
        const QString cep = q->FieldByName(QStringLiteral("CEP"))->AsString();
        if (cep.trimmed().isEmpty()) {
            forms::Recusa(this, v.semCep, vcl::mtWarning);
        }
        // Null in two cases: the postcode is not registered, or it is registered without a
        // matching city. The message adds the postcode so the user can find the record.
        if (q->FieldByName(QStringLiteral("ID_CIDADE"))->IsNull()) {
            forms::Recusa(this, v.semCidade + cep, vcl::mtWarning);
        }
        if (q->FieldByName(QStringLiteral("CODIGO_MUNICIPIO_IBGE"))->IsNull()) {
            forms::Recusa(this,
                QStringLiteral(
                    "Verifique o cadastro de cidade!\nCódigo do município no IBGE não informado!\nCidade: ")
                    + q->FieldByName(QStringLiteral("ID_CIDADE"))->AsString() + QStringLiteral(" - ")
                    + q->FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                vcl::mtWarning);
        }
    }
}

// Moves a new order on after the client is accepted: the focus goes to where the first unsettled
// part is to be handled, or the add button is pressed when every flag in the chain is set. It does
// nothing while editing or while the representative is not accepted.
void TF_DigitacaoPedidoDetalhe::CompletaCabecalhoCliente()
{
    if (!Inserindo() || !Agente_OK)
        return;
    // The order of the pairs is the order in which the parts are settled. The control is mostly
    // that of the preceding step, not of the missing part: without a price table the focus goes to
    // DBEdit3, the category.
    const std::pair<bool, vcl::TWinControl*> cadeia[]
        = {{Cliente_OK, DBEdit1}, {Secao_OK, DBEdit4}, {Categoria_OK, DBEdit9}, {TabelaPreco_OK, DBEdit3},
            {CondicaoPagamento_OK, DBEdit5}, {EspeciePagamento_OK, DBEdit6}, {NotaDevolucao_Ok, DBEdit11},
            {DataEntrega_OK, DBNotaDevolucao}, {QuantidadePrevista_OK, edtQuantidadePrevista}};
    for (const auto& [ok, foco] : cadeia)
        if (!ok) {
            Foca(foco);
            return;
        }
    B_Adiciona->Click();
}

// --- representative

void TF_DigitacaoPedidoDetalhe::b_representanteClick(vcl::TObject*)
{
    Foca(DBEdit1);
    QString sql;
    QList<QPair<QString, rtl::Variant>> valores;
    // Read before the search because it is needed twice: to limit the list to the client's
    // representatives and, after the choice, to decide whether the client must be checked again.
    const bool clienteEscolhido = !Nulo(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"));
    // Outside mode "R", access goes through sales teams: the list holds representatives who share
    // a team with the database user. DISTINCT removes the repeats that several common teams would
    // cause.
    if (vFiltro_digitacao_pedido != QStringLiteral("R")) {
        sql = QStringLiteral(
            R"(SELECT DISTINCT e.codigo_entidade "Código", r.nome_fantasia "Nome Fantasia", r.razao_social "Razão Social"
  FROM vorta_ven.v_entidade e, vorta_fin.representante r, vorta_ven.equipe_venda_membro eqp_membro,
       vorta_ven.equipe_venda_usuario eqp_usuario, vorta_ven.equipe_venda eqp
 WHERE r.id_entidade = e.id_entidade
   AND eqp_membro.codigo_representante = r.codigo_representante
   AND eqp_membro.id_equipe_venda = eqp.id_equipe_venda
   AND eqp_usuario.id_equipe_venda = eqp.id_equipe_venda
   AND eqp_usuario.username = USER
)");
        const QString equipe = Texto(QStringLiteral("CODIGO_EQUIPE_VENDA")).trimmed();
        // Both an empty team and "0" mean that no team was chosen, so representatives from any
        // team of the user are listed.
        if (!equipe.isEmpty() && equipe != QStringLiteral("0")) {
            sql += QStringLiteral("   AND eqp.codigo_equipe_venda = :EQUIPE\n");
            valores << qMakePair(QStringLiteral("EQUIPE"), rtl::Variant(equipe));
        }
    } else {
        sql = QStringLiteral(R"(SELECT DISTINCT E.CODIGO_ENTIDADE "Código", E.FANTASIA "Nome Fantasia"
  FROM VORTA_FIN.REPRESENTANTE R, VORTA_VEN.V_ENTIDADE E, VORTA_FIN.REGIAO_REPRESENTANTE RR,
       VORTA_FIN.REGIAO_USUARIO RU, VORTA_FIN.REGIAO_VENDA RV
 WHERE R.ID_ENTIDADE = E.ID_ENTIDADE
   AND RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE
   AND RU.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA
   AND RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA
)");
        // Users without the right to view all orders see just representatives from regions
        // assigned to them. With the right, the join to the region users stays but is not tied to
        // the current user.
        if (F_DigitacaoPedido->Q_VerificaPermissao->FieldByName(QStringLiteral("VISUALIZAR_PEDIDOS"))
                ->AsFloat()
            == 0)
            sql += QStringLiteral("   AND RU.USUARIO = USER\n");
        if (Numero(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")) != 0) {
            sql += QStringLiteral("   AND RV.SEQUENCIAL_REGIAO_VENDA = :REGIAO\n");
            valores << qMakePair(QStringLiteral("REGIAO"), Valor(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")));
        }
        // With a client already chosen, just representatives with an undeleted relation to it are
        // offered, so the choice can pass the later client check.
        if (clienteEscolhido) {
            sql += QStringLiteral(R"(   AND R.CODIGO_REPRESENTANTE IN (SELECT CR.CODIGO_REPRESENTANTE
         FROM VORTA_FIN.CLIENTE_REPRESENTANTE CR, VORTA_VEN.ENTIDADE EC, VORTA_FIN.CLIENTE C
        WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND C.ID_ENTIDADE = EC.ID_ENTIDADE
          AND EC.CODIGO_ENTIDADE = :CLIENTE
          AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL)
)");
            valores << qMakePair(QStringLiteral("CLIENTE"), Valor(QStringLiteral("CODIGO_ENTIDADE_CLIENTE")));
        }
    }
    sql += QStringLiteral(" ORDER BY 2");
    const rtl::Variant escolha = Pesquisa(sql, 1, 2, 3, valores);
    if (escolha.IsNull() || escolha.IsEmpty())
        return;
    Define(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"), escolha);
    // The representative's exit must run first, since it sets the CODIGO_REPRESENTANTE that the
    // client check below binds. In mode "R" with no client chosen before, there is nothing to
    // check again.
    DBEdit1Exit(DBEdit1);
    if (vFiltro_digitacao_pedido != QStringLiteral("R") || clienteEscolhido)
        DBEdit4Exit(DBEdit4);
}

// Checks a changed representative against the user's access, by region in mode "R" and by team in
// mode "E"; other modes skip the check. It then fills in his code, name and order form, suggests a
// team, and sets Agente_OK.
void TF_DigitacaoPedidoDetalhe::DBEdit1Exit(vcl::TObject*)
{
    const double entidade = Numero(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"));
    const bool verifica = entidade != 0 && Alterou() && !sair;
    const double regiao = Numero(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"));
    const double visualizar
        = F_DigitacaoPedido->Q_VerificaPermissao->FieldByName(QStringLiteral("VISUALIZAR_PEDIDOS"))
              ->AsFloat();
    const QString equipe = Texto(QStringLiteral("CODIGO_EQUIPE_VENDA")).trimmed();
    if (verifica && vFiltro_digitacao_pedido == QStringLiteral("R")) {
        QString sql = QStringLiteral(R"( SELECT /*PRG#270*/ R.CODIGO_REPRESENTANTE
   FROM VORTA_FIN.REPRESENTANTE R, VORTA_VEN.ENTIDADE E, VORTA_FIN.REGIAO_REPRESENTANTE RR,
        VORTA_FIN.REGIAO_USUARIO RU
  WHERE E.CODIGO_ENTIDADE = RR.CODIGO_ENTIDADE
    AND RR.SEQUENCIAL_REGIAO_VENDA = RU.SEQUENCIAL_REGIAO_VENDA
    AND R.ID_ENTIDADE = E.ID_ENTIDADE
    AND E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE_REPRESENTANTE
)");
        // The two conditions are independent: viewing rights lift the tie to the user, and an
        // order without a region accepts any region the representative has. The message below is
        // chosen from the same two values.
        if (visualizar == 0)
            sql += QStringLiteral("    AND RU.USUARIO = USER\n");
        if (regiao != 0)
            sql += QStringLiteral("    AND RU.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA\n");
        auto q = kalder2::Consulta(this, sql);
        q->ParamByName(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"))->SetAsFloat(entidade);
        if (regiao != 0)
            q->ParamByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->SetAsFloat(regiao);
        q->Open();
        if (q->IsEmpty()) {
            QString texto;
            if (regiao != 0 && visualizar != 0)
                texto = QStringLiteral("Este representante não está relacionado com a região de venda ou \n"
                                       "não há permissões na região de venda para o usuário ! ");
            else if (regiao != 0)
                texto = QStringLiteral(
                    "Este representante não está relacionado com pelo a região de venda ou \n"
                    "não há permissões nas região de venda para o usuário ! ");
            else
                texto = QStringLiteral(
                    "Este representante não está relacionado com pelo menos uma região de venda ou \n"
                    "não há permissões nas regiões de venda para o usuário ! ");
            // The focus returns to the edit just when the order has a region, hence the region
            // value captured by the callback.
            forms::Recusa(this, texto, vcl::mtWarning, [this, regiao] {
                if (regiao != 0)
                    Foca(DBEdit1);
            });
        }
    } else if (verifica && vFiltro_digitacao_pedido == QStringLiteral("E")) {
        QString sql
            = QStringLiteral(R"(SELECT /*PRG#270*/ r.codigo_representante, r.razao_social, r.nome_fantasia
  FROM vorta_ven.entidade e, vorta_fin.representante r, vorta_ven.equipe_venda_membro eqp_membro,
       vorta_ven.equipe_venda_usuario eqp_usuario, vorta_ven.equipe_venda eqp
 WHERE r.id_entidade = e.id_entidade
   AND eqp_membro.codigo_representante = r.codigo_representante
   AND eqp_membro.id_equipe_venda = eqp.id_equipe_venda
   AND eqp_usuario.id_equipe_venda = eqp.id_equipe_venda
   AND eqp_usuario.username = USER
   AND e.codigo_entidade = :codigo_entidade_representante
)");
        // The condition and its parameter are added under the same flag, so the query never names
        // a team that isn't bound.
        const bool comEquipe = !equipe.isEmpty() && equipe != QStringLiteral("0");
        if (comEquipe)
            sql += QStringLiteral("   AND eqp.codigo_equipe_venda = :codigo_equipe_venda\n");
        auto q = kalder2::Consulta(this, sql);
        q->ParamByName(QStringLiteral("codigo_entidade_representante"))->SetAsFloat(entidade);
        if (comEquipe)
            q->ParamByName(QStringLiteral("codigo_equipe_venda"))->SetAsString(equipe);
        q->Open();
        if (q->IsEmpty()) {
            forms::Recusa(this,
                QStringLiteral("Este representante não existe ou não está relacionado\n"
                               "com a Equipe de Venda informada !"),
                vcl::mtWarning, [this] {
                    if (!vRepresentanteDigitando)
                        Foca(DBEdit1);
                });
        }
    }
    if (entidade != 0) {
        // Q_Entidade is also used by PadroesDoCliente for the client's entity. It has to be
        // reopened for the representative here, before the id is read and Agente_OK is derived
        // from it.
        Q_Entidade->Close();
        Q_Entidade->ParamByName(QStringLiteral("CODIGO_ENTIDADE"))->SetAsFloat(entidade);
        Q_Entidade->Open();
        // The typed entity code leads to the entity's id, and the id to the representative's code
        // and name. An unknown entity gives a null id, which is then passed to the lookups below.
        const rtl::Variant id = Q_Entidade->IsEmpty() ? rtl::Variant::Null() : Q_Entidade->Fields(0)->Value();
        Define(QStringLiteral("CODIGO_REPRESENTANTE"),
            BuscaValor(this, QStringLiteral("VORTA_FIN.REPRESENTANTE"),
                QStringLiteral("CODIGO_REPRESENTANTE"), QStringLiteral("ID_ENTIDADE"), QString(), id));
        Define(QStringLiteral("NOME_FANTASIA_REPRESENTANTE"),
            BuscaValor(this, QStringLiteral("VORTA_VEN.ENTIDADE"), QStringLiteral("FANTASIA"),
                QStringLiteral("ID_ENTIDADE"), QString(), id));
        Define(QStringLiteral("FORMA_PEDIDO"),
            BuscaValor(this, QStringLiteral("VORTA_FIN.REPRESENTANTE"), QStringLiteral("VENDA_PADRAO"),
                QStringLiteral("ID_ENTIDADE"), QString(), id));
        // A team is suggested just in mode "E" and when none was entered, so the user's own choice
        // is kept. It needs CODIGO_REPRESENTANTE, which was set above; the team's exit handler
        // then adds its description and id.
        if (Nulo(QStringLiteral("CODIGO_EQUIPE_VENDA")) && vFiltro_digitacao_pedido == QStringLiteral("E")) {
            Define(QStringLiteral("CODIGO_EQUIPE_VENDA"),
                BuscaEquipeVendaUsuario(Numero(QStringLiteral("CODIGO_REPRESENTANTE"))));
            dbEquipeVendaExit(dbEquipeVenda);
        }
    } else
        for (const char* c : {"CODIGO_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE", "FORMA_PEDIDO"})
            Define(QLatin1String(c), rtl::Variant::Null());
    Visualiza_Descontos();
    Agente_OK = Q_Entidade->Active() && !Q_Entidade->IsEmpty();
    if (Agente_OK && EntidadeAtiva(this, Q_Entidade->Fields(0)->AsFloat()) != 1) {
        forms::Recusa(this,
            QStringLiteral(
                "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
            vcl::mtError);
    }
}

// --- sales team

void TF_DigitacaoPedidoDetalhe::b_EquipeVendaClick(vcl::TObject*)
{
    Foca(dbEquipeVenda);
    // Lists just the teams the database user belongs to, the same rule that dbEquipeVendaExit
    // applies to a typed code.
    const rtl::Variant escolha = Pesquisa(
        QStringLiteral(R"(SELECT DISTINCT EQP.CODIGO_EQUIPE_VENDA "Código", EQP.DESCRICAO "Descrição"
  FROM VORTA_VEN.EQUIPE_VENDA EQP, VORTA_VEN.EQUIPE_VENDA_USUARIO EQP_U
 WHERE EQP_U.ID_EQUIPE_VENDA = EQP.ID_EQUIPE_VENDA
   AND EQP_U.USERNAME = USER
 ORDER BY 2)"),
        1, 2, 1);
    if (escolha.IsNull() || escolha.IsEmpty())
        return;
    Define(QStringLiteral("CODIGO_EQUIPE_VENDA"), escolha);
    dbEquipeVendaExit(dbEquipeVenda);
}

// Completes a typed or chosen team with its description and internal id. An empty code or an
// unaltered order is left alone, so existing values are not rewritten when the user merely passes
// through the field.
void TF_DigitacaoPedidoDetalhe::dbEquipeVendaExit(vcl::TObject*)
{
    if (Nulo(QStringLiteral("CODIGO_EQUIPE_VENDA")) || !Alterou())
        return;
    auto q = kalder2::Consulta(this, QStringLiteral(R"(SELECT EQP.ID_EQUIPE_VENDA, EQP.DESCRICAO
  FROM VORTA_VEN.EQUIPE_VENDA EQP, VORTA_VEN.EQUIPE_VENDA_USUARIO EQP_U
 WHERE EQP_U.ID_EQUIPE_VENDA = EQP.ID_EQUIPE_VENDA
   AND EQP_U.USERNAME = USER
   AND EQP.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA)"));
    q->ParamByName(QStringLiteral("CODIGO_EQUIPE_VENDA"))
        ->SetAsString(Texto(QStringLiteral("CODIGO_EQUIPE_VENDA")).trimmed());
    q->Open();
    // A team that doesn't exist or isn't one of the user's clears both description and id, so the
    // data of the former team can't remain beside the new code.
    Define(QStringLiteral("DESCRICAO_EQUIPE_VENDA"),
        q->IsEmpty() ? rtl::Variant::Null() : q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    Define(QStringLiteral("ID_EQUIPE_VENDA"),
        q->IsEmpty() ? rtl::Variant::Null() : q->FieldByName(QStringLiteral("ID_EQUIPE_VENDA"))->Value());
}

// Returns the team shared by the representative and the database user when there is exactly one,
// and an empty string otherwise. A representative of 0 lifts his condition, because DECODE then
// compares the column with itself, and the user's teams alone count.
QString TF_DigitacaoPedidoDetalhe::BuscaEquipeVendaUsuario(double CodigoRepresentante)
{
    auto q = kalder2::Consulta(this, QStringLiteral(R"(select codigo_equipe_venda, max(r) over() qtde
  from (select eqp.codigo_equipe_venda, dense_rank() over (order by eqp.codigo_equipe_venda) r
          from vorta_ven.equipe_venda_membro eqp_membro, vorta_ven.equipe_venda_usuario eqp_usuario,
               vorta_ven.equipe_venda eqp
         where eqp_membro.id_equipe_venda = eqp.id_equipe_venda
           and eqp_usuario.id_equipe_venda = eqp.id_equipe_venda
           and eqp_membro.codigo_representante = decode(:codigo_representante, 0, eqp_membro.codigo_representante, :codigo_representante)
           and eqp_usuario.username = USER) equipes)"));
    q->ParamByName(QStringLiteral("codigo_representante"))->SetAsFloat(CodigoRepresentante);
    q->Open();
    // The query numbers the distinct team codes and repeats the highest number as qtde. Rows 10
    // and 10 give 1 and return "10"; rows 10 and 20 give 2 and return nothing, as the choice would
    // be arbitrary.
    if (q->IsEmpty() || q->FieldByName(QStringLiteral("qtde"))->AsFloat() != 1)
        return QString();
    return q->FieldByName(QStringLiteral("codigo_equipe_venda"))->AsString();
}

// Tells whether the SEFAZ query applies to a category. It is on by default: no category, coded 0,
// answers true, and so does a category whose setting is null. A category number that doesn't exist
// answers false.
bool TF_DigitacaoPedidoDetalhe::ativaConsultaSEFAZ(double categoriaPedido)
{
    if (categoriaPedido == 0)
        return true;
    auto q = kalder2::Consulta(this, QStringLiteral(R"(SELECT 1
  FROM VORTA_VEN.CATEGORIA_PEDIDO C
 WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA_PEDIDO
   AND NVL(C.CONSULTA_SIT_CLIENTE_SEFAZ, 1) = 1)"));
    q->ParamByName(QStringLiteral("CATEGORIA_PEDIDO"))->SetAsFloat(categoriaPedido);
    q->Open();
    return !q->IsEmpty();
}

void TF_DigitacaoPedidoDetalhe::InsereOcorrenciaCliente(
    const QString& Historico, double CodigoCliente, const QString& Usuario)
{
    // The number comes from the sequence and both dates from the database clock. An empty user
    // name is stored as the session's user, since Oracle treats an empty string as null. The
    // method doesn't commit; that is left to the caller.
    auto q = kalder2::Consulta(this, QStringLiteral(R"(INSERT INTO VORTA_FIN.OCORRENCIA_CLIENTE (
  SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO,
  DATA_CRIACAO, USUARIO)
VALUES (VORTA_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :CODIGO_CLIENTE, SYSDATE, 'O', 0, :HISTORICO,
  SYSDATE, NVL(:USUARIO, USER)))"));
    forms::Vincula(*q, {{"CODIGO_CLIENTE", CodigoCliente}, {"HISTORICO", Historico}, {"USUARIO", Usuario}});
    q->ExecSQL();
}

// The buyer's order number is text; it is bound as text. The update runs on
// the host's session inside the order's transaction, so leaving the order
// without saving undoes it with the rest.
void TF_DigitacaoPedidoDetalhe::DBEdit12Exit(vcl::TObject*)
{
    // The number is written straight to the order just when there is an origin order, the field
    // isn't empty and PedidoOrigemSemNotaAutorizada() agrees. Clearing the field therefore doesn't
    // erase a number already stored.
    if (Nulo(QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM")) || Nulo(QStringLiteral("PEDIDO_CLIENTE"))
        || !PedidoOrigemSemNotaAutorizada())
        return;
    auto q = kalder2::Consulta(this, QStringLiteral(R"(update vorta_ven.pedido
   set PEDIDO_CLIENTE = :PEDIDO_CLIENTE
 where sequencial_pedido = :sequencial_pedido )"));
    forms::Vincula(*q,
        {{"PEDIDO_CLIENTE", Texto(QStringLiteral("PEDIDO_CLIENTE"))},
            {"sequencial_pedido", Numero(QStringLiteral("SEQUENCIAL_PEDIDO"))}});
    q->ExecSQL();
    // Records that the session now holds a direct write that is not part of the edited fields. It
    // must be set after the update has succeeded.
    escreveuNaSessao_ = true;
}

} // namespace kalder2
