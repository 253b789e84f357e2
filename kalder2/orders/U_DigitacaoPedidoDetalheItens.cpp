// The order's items: the item query's events, which hold every rule that
// decides whether an item may be stored, and the refreshes after a post or a
// delete. The item detail window only edits the row; while it is not open
// its working values count as zero.
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "orders/SituacaoPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "common/RegistroEmUso.h"
#include "common/Consultas.h"
#include "common/U_VORTA.h"
#include "data/UpdateSQL.h"
#include "forms/Consultas.h"
#include "forms/ProtocoloRegistro.h"
#include "rtl/Exceptions.h"

#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "forms/Recusa.h"
#include "rtl/Math.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridCustomDraw.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/CxHintStyleController.h"
#include "vcl/DBEdit.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"

namespace kalder2 {

namespace {

// Raises no separate signal for null: a null field and an empty text are read the same way here,
// so callers that must tell them apart ask the field itself.
QString TextoCampo(data::TDataSet* d, const char* nome)
{
    return d->FieldByName(QLatin1String(nome))->AsString();
}

// Null counts as 0, so the tests below need no separate null check: an empty quantity fails a "<=
// 0" test just as a typed 0 does. Where null and zero mean different things, the caller must ask
// IsNull first.
double NumeroCampo(data::TDataSet* d, const char* nome)
{
    data::TField* f = d->FieldByName(QLatin1String(nome));
    return f->IsNull() ? 0.0 : f->AsFloat();
}

// Detaches a button's click handler while its action runs: a second click
// is ignored, and the handler comes back also after an error.
class CliqueUnico
{
public:
    // The handler is moved out of the button and kept here for the length of the action. The
    // button must outlive this object, because the destructor writes to it.
    explicit CliqueUnico(vcl::TSpeedButton* botao)
        : botao_(botao)
        , handler_(std::move(botao->OnClick))
    {
        // A moved-from handler is not guaranteed to be empty, so it is cleared explicitly;
        // otherwise a second click could still reach it.
        botao_->OnClick = nullptr;
    }
    ~CliqueUnico() { botao_->OnClick = std::move(handler_); }
    // Copying is forbidden because two copies would both try to put the handler back, and the
    // second would overwrite it with an emptied one.
    CliqueUnico(const CliqueUnico&) = delete;
    CliqueUnico& operator=(const CliqueUnico&) = delete;

private:
    // Not owned. It is declared before the handler, which matches the order of the constructor's
    // initialisers.
    vcl::TSpeedButton* botao_;
    vcl::TNotifyEvent handler_;
};

} // namespace

// --- the item buttons

void TF_DigitacaoPedidoDetalhe::ExecutaAcaoItem(vcl::TSpeedButton* botao, const std::function<void()>& acao)
{
    // Declared first, so it is destroyed last: the click handler returns only after the window is
    // gone and the item list has been read again.
    CliqueUnico clique(botao);
    F_DigitacaoPedidoDetalheProduto = new TF_DigitacaoPedidoDetalheProduto(this);
    // The shared ending of both paths. It reads the weights again, destroys the window and reopens
    // the items for the order on screen, so the list shows what the database holds and not what
    // the window left behind.
    auto fim = [this] {
        Q_Peso->Close();
        Q_Peso->Open();
        // The global pointer is the sign that the window is open: the post steps test it before
        // they read the window. It must therefore be null as soon as the window is deleted and
        // before the items are opened again.
        delete F_DigitacaoPedidoDetalheProduto.data();
        F_DigitacaoPedidoDetalheProduto = nullptr;
        Q_Item_Pedido->Close();
        Q_Item_Pedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
            ->SetValue(Valor(QStringLiteral("SEQUENCIAL_PEDIDO")));
        Q_Item_Pedido->Open();
    };
    try {
        // A disabled button skips the action, but the window is still created and destroyed and
        // the lists are still read again.
        if (botao->Enabled())
            acao();
    } catch (...) {
        // The clean-up runs before the error goes on to the caller, so a refused or failed post
        // does not leave the window open. The rethrow keeps the original exception.
        fim();
        throw;
    }
    fim();
}

// The order is stored before its items change, then edited on.
void TF_DigitacaoPedidoDetalhe::GravaPedidoAntesDoItem(bool alterando)
{
    // An order that is only being viewed needs no save, and modifica_item then keeps its earlier
    // value.
    if (!EditandoOuInserindo())
        return;
    // Q_Item_PedidoAfterPost reads this flag to decide whether the quantity the item had in the
    // window is added back to the available stock.
    modifica_item = alterando;
    // Adding an item always saves the order. Changing one saves it only if alterarPedido agrees;
    // otherwise the order's pending edits are dropped. Both ways end in edit state, because the
    // item events still write the order's total.
    if (!alterando || alterarPedido())
        Grava();
    else
        MainTable->Cancel();
    MainTable->Edit();
}

void TF_DigitacaoPedidoDetalhe::B_AdicionaClick(vcl::TObject*)
{
    // This compares text, so it catches an empty box or a plain 0 before the window is built. The
    // number itself is tested in Q_Item_PedidoBeforeInsert, which refuses zero and below however
    // it was typed.
    if (F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto) {
        const QString prevista = edtQuantidadePrevista->Text().trimmed();
        if (prevista.isEmpty() || prevista == QStringLiteral("0")) {
            Informacao(QStringLiteral("Por favor Informe a Quantidade Prevista, não pode ser 0"));
            return;
        }
    }
    Visualiza_Descontos();
    // The order is saved first, so the new item has a stored order to belong to. Changes still
    // cached in the item query are then dropped, so that only the new row is pending when it is
    // applied.
    ExecutaAcaoItem(B_Adiciona, [this] {
        GravaPedidoAntesDoItem(false);
        Q_Item_Pedido->CancelUpdates();
        F_DigitacaoPedidoDetalheProduto->NovoRegistro(Q_Item_Pedido);
    });
    // With items, the client and representative stay as they are.
    const bool comItens = !Q_Item_Pedido->IsEmpty();
    // These lines come after ExecutaAcaoItem on purpose: it has reopened the list, so IsEmpty
    // tells whether the add really stored an item or was given up.
    Cor(DBEdit1, !comItens);
    Cor(DBEdit4, !comItens);
    B_Cliente->SetEnabled(!comItens);
    if (comItens) {
        b_representante->SetEnabled(false);
        realiza_consulta = 0;
    } else {
        // Without items the representative can be chosen again, except where the filter is "E" and
        // a representative is typing. Types "S" and "G" lift that exception: with "E", a
        // representative typing and type "S", the button is enabled.
        b_representante->SetEnabled(
            !(vFiltro_digitacao_pedido == QStringLiteral("E") && vRepresentanteDigitando)
            || vTipoRepresentante == QStringLiteral("S") || vTipoRepresentante == QStringLiteral("G"));
    }
}

// Changing and deleting need an item; without one nothing happens.
bool TF_DigitacaoPedidoDetalhe::TemItem()
{
    // The answer is also left in realiza_consulta, 1 for an empty list and 0 otherwise, so calling
    // this is not free of side effects.
    realiza_consulta = Q_Item_Pedido->IsEmpty() ? 1 : 0;
    return realiza_consulta == 0;
}

void TF_DigitacaoPedidoDetalhe::B_AlteraClick(vcl::TObject*)
{
    if (!TemItem())
        return;
    // The order is dealt with before AlteraRegistro puts the item in edit, so a failed save of the
    // order stops the change before the window edits the row.
    ExecutaAcaoItem(B_Altera, [this] {
        GravaPedidoAntesDoItem(true);
        F_DigitacaoPedidoDetalheProduto->AlteraRegistro(Q_Item_Pedido);
    });
}

void TF_DigitacaoPedidoDetalhe::B_ExcluiClick(vcl::TObject*)
{
    if (!TemItem())
        return;
    ExecutaAcaoItem(B_Exclui, [this] {
        // The pending order is stored before the delete and put back in edit, because
        // Q_Item_PedidoBeforeDelete lowers the order's total, which needs an editable record.
        if (EditandoOuInserindo()) {
            Grava();
            MainTable->Edit();
        }
        F_DigitacaoPedidoDetalheProduto->ExcluiRegistro(Q_Item_Pedido, true, 0);
    });
}

// The statement behind the item list. Most columns are worked out and not stored:
// TIPO_UNIDADE_MEDIDA turns U and P into UN and KG, and CompletaItem turns them back before the
// write. EXPEDIDO is the number of expedition batches, while the stored flag comes as
// EXPEDIDO_ITEM; the two must not be confused. V_INDICE_DOLAR is filled by
// Q_Item_PedidoBeforeOpen, the order's key by whoever opens the query.
const QString& TF_DigitacaoPedidoDetalhe::SqlItemPedido()
{
    // Built once and returned by reference. The NVL around ROTULO matters in both totals: a null
    // label compared with CANCELADO gives neither true nor false, and the item would drop out of
    // the sum. QUANTIDADE_ITEM estimates pieces for weight items: 50 kg at an average of 12 gives
    // 4.17, rounded to 4, while 5 kg at 12 is below one piece and counts as 1.
    static const QString sql = QStringLiteral(R"(SELECT /*PRG#270*/ V.*,
       SUM(CASE WHEN NVL(V.ROTULO, ' ') <> 'CANCELADO' THEN V.VALOR_TOTAL ELSE 0 END) OVER () VALOR_TOTAL_GERAL_PEDIDO,
       SUM(CASE WHEN NVL(V.ROTULO, ' ') <> 'CANCELADO' THEN V.QUANTIDADE_ITEM_FATOR ELSE 0 END) OVER () TOTAL_QUANTIDADE_ITEM,
       ROW_NUMBER() OVER (ORDER BY V.SEQUENCIAL_ITEM_PEDIDO) - 1 NUM_LINHA
  FROM (SELECT IT.SEQUENCIAL_ITEM_PEDIDO, IT.SEQUENCIAL_PEDIDO, IT.SEQUENCIAL_PRODUTO,
               P.CODIGO_PRODUTO, P.DESCRICAO NOME, P.SEQUENCIAL_LINHA, P.QUANTIDADE_EMBALAGEM,
               ROUND(IT.QUANTIDADE, 3) QUANTIDADE, ROUND(IT.QUANTIDADE_ORIGINAL, 3) QUANTIDADE_ORIGINAL,
               IT.VALOR_UNITARIO, IT.VALOR_UNITARIO_TABELA, IT.VALOR_UNITARIO_MINIMO,
               IT.ACRESCIMO_FINANCEIRO, IT.DESCONTO, IT.PRECO_CUSTO, IT.PESO_MINIMO_EXPEDICAO,
               IT.PESO_MINIMO_NEGOCIADO, IT.COMISSAO, IT.MODO_EMBARQUE, IT.ROTULO, IT.DATA_VALIDADE,
               IT.PERMITE_CARREGAR_PRODUCAO_DIA, NVL(IT.DESATIVAR_CONTRATO, 0) DESATIVAR_CONTRATO,
               IT.PESO_MEDIO_ESTOQUE, IT.QUANTIDADE_EXPEDIDO, IT.QUANTIDADE_PESO, IT.QUANTIDADE_PESO_BRUTO,
               NVL(IT.QUANTIDADE_CORTE, 0) QUANTIDADE_CORTE, IT.OBSERVACAO,
               IT.UNIDADE_MEDIDA_FATURAMENTO, IT.CODIGO_ITEM_PEDIDO_CLIENTE, IT.CODIGO_PRODUTO_CLIENTE,
               IT.QUANTIDADE_AUXILIAR, NVL(IT.TRAVA_QTDE_ITEM_REFATURADO, 0) TRAVA_QTDE_ITEM_REFATURADO,
               NVL(IT.EXPEDIDO, 0) EXPEDIDO_ITEM,
               (SELECT COUNT(*) FROM VORTA_VEN.ITEM_PEDIDO_LOTE L
                 WHERE L.SEQUENCIAL_ITEM_PEDIDO = IT.SEQUENCIAL_ITEM_PEDIDO) EXPEDIDO,
               DECODE(IT.TIPO_UNIDADE_MEDIDA, 'U', 'UN', 'P', 'KG', IT.TIPO_UNIDADE_MEDIDA) TIPO_UNIDADE_MEDIDA,
               DECODE(IT.TIPO_UNIDADE_MEDIDA, 'U', 'UNIDADE', 'QUILOS') DESC_UNIDADE,
               NVL(P.UNIDADE_PESO, P.UNIDADE) CODIGO_UNIDADE_MEDIDA,
               VORTA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(IT.EXPEDIDO, IT.TIPO_UNIDADE_MEDIDA,
                   IT.QUANTIDADE_PESO, IT.VALOR_UNITARIO, IT.QUANTIDADE_EXPEDIDO, IT.QUANTIDADE,
                   IT.PESO_MEDIO_ESTOQUE, P.UNIDADE_PESO, P.UNIDADE, P.PESO_LIQUIDO, CFG.CODIGO_PAIS_EMPRESA,
                   :V_INDICE_DOLAR, CFG.MOEDA_ESTRANGEIRA1, 2) VALOR_TOTAL,
               CASE WHEN IT.EXPEDIDO = 1 AND IT.QUANTIDADE_PESO > 0 THEN IT.QUANTIDADE_PESO
                    WHEN IT.TIPO_UNIDADE_MEDIDA = 'U'
                    THEN IT.QUANTIDADE * NVL(IT.PESO_MEDIO_ESTOQUE, NVL(P.PESO_LIQUIDO, 0))
                    ELSE NVL(IT.QUANTIDADE, 0) END PESO_ITEM,
               CASE WHEN IT.EXPEDIDO = 1 THEN NVL(NULLIF(IT.QUANTIDADE_EXPEDIDO, 0), IT.QUANTIDADE)
                    WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(IT.QUANTIDADE, 1)
                    WHEN NVL(IT.PESO_MEDIO_ESTOQUE, NVL(P.PESO_LIQUIDO, 0)) > 0
                     AND IT.QUANTIDADE / NVL(IT.PESO_MEDIO_ESTOQUE, P.PESO_LIQUIDO) >= 1
                    THEN ROUND(IT.QUANTIDADE / NVL(IT.PESO_MEDIO_ESTOQUE, P.PESO_LIQUIDO))
                    ELSE 1 END QUANTIDADE_ITEM,
               VORTA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(NVL(IT.SEQUENCIAL_TABELA_PRECO, PE.SEQUENCIAL_TABELA_PRECO),
                   IT.SEQUENCIAL_PRODUTO, IT.QUANTIDADE) QUANTIDADE_ITEM_FATOR,
               CAST(NULL AS NUMBER) PRECO_MINIMO, CAST(NULL AS NUMBER) LIMITE_CREDITO_CLIENTE,
               NVL(IT.PESO_MEDIO_ESTOQUE, P.PESO_LIQUIDO) PESO_MEDIO,
               NVL(IT.ID_CAMPANHA_FIFO, 0) ID_CAMPANHA_FIFO, CF.DESCRICAO DESCRICAO_CAMPANHA,
               IT.SEQUENCIAL_TABELA_PRECO, TP.NUMERO_TABELA, TP.DESCRICAO DESCRICAO_TABELA,
               IT.ID_ORDEM_VENDA, OV.DESCRICAO DESC_ORDEM_VENDA, IT.ID_DESTINO_ABATE,
               DA.DESCRICAO DESCRICAO_DESTINO_ABATE, P.TIPO_CLASSIFICACAO,
               IT.SEQUENCIAL_PRODUTO_FATURAMENTO, PF.CODIGO_PRODUTO CODIGO_PRODUTO_FATURAMENTO,
               PF.DESCRICAO NOME_PRODUTO_FATURAMENTO, UF.DESCRICAO DESC_UNIDADE_MEDIDA_FAT,
               IT.QUANTIDADE_FATURAMENTO, IT.VALOR_UNITARIO_FATURAMENTO,
               IT.QUANTIDADE_FATURAMENTO * IT.VALOR_UNITARIO_FATURAMENTO VALOR_TOTAL_FATURAMENTO,
               IT.NUMERO_DRAWNBACK
          FROM VORTA_VEN.ITEM_PEDIDO IT
          JOIN VORTA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO
          JOIN VORTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO
          LEFT JOIN VORTA_VEN.TABELA_PRECO TP
            ON TP.SEQUENCIAL_TABELA_PRECO = NVL(IT.SEQUENCIAL_TABELA_PRECO, PE.SEQUENCIAL_TABELA_PRECO)
          LEFT JOIN VORTA_VEN.CAMPANHA_FIFO CF ON CF.ID_CAMPANHA_FIFO = IT.ID_CAMPANHA_FIFO
          LEFT JOIN VORTA_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = IT.ID_ORDEM_VENDA
          LEFT JOIN VORTA_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = IT.ID_DESTINO_ABATE
          LEFT JOIN VORTA_VEN.PRODUTO PF ON PF.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO_FATURAMENTO
          LEFT JOIN VORTA_MAT.UNIDADE_MEDIDA UF ON UF.CODIGO_UNIDADE_MEDIDA = IT.UNIDADE_MEDIDA_FATURAMENTO
         CROSS JOIN VORTA.CONFIG_VORTA CFG
         WHERE IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
           AND IT.SEQUENCIAL_ITEM_PEDIDO > 0) V
 ORDER BY V.SEQUENCIAL_ITEM_PEDIDO)");
    return sql;
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeOpen(data::TDataSet*)
{
    // A missing or unreadable country setting becomes 0 and takes the other branch.
    if (rtl::StrToFloatDef(
            rtl::VarToStr(BuscaValorConfiguracao(this, QStringLiteral("CODIGO_PAIS_EMPRESA"))), 0)
        == 5860)
        Q_Item_Pedido->ParamByName(QStringLiteral("V_INDICE_DOLAR"))->SetAsFloat(vIndiceMoedaTabela);
    else {
        // Outside that country the index is cleared as well as sent as null, so
        // Q_Item_PedidoAfterOpen cannot pick the foreign-currency format from an index left by an
        // earlier order.
        vIndiceMoedaTabela = 0;
        Q_Item_Pedido->ParamByName(QStringLiteral("V_INDICE_DOLAR"))->SetValue(rtl::Variant::Null());
    }
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterOpen(data::TDataSet* DataSet)
{
    struct Formato
    {
        const char* campo;
        const char* formato;
    };
    // Display masks only: they change what the grid shows, not the value that is stored or
    // calculated with.
    static const Formato formatos[] = {{"DESCONTO", "#,###,###,##0.00"}, {"VALOR_UNITARIO", "###,##0.0000"},
        {"VALOR_UNITARIO_FATURAMENTO", "###,##0.0000"}, {"PRECO_CUSTO", "###,##0.00"},
        {"PESO_MINIMO_EXPEDICAO", "###,##0.00"}, {"VALOR_TOTAL_FATURAMENTO", "###,##0.00"},
        {"QUANTIDADE_FATURAMENTO", "###,###0.000"}, {"QUANTIDADE_AUXILIAR", "###,###0.000"},
        {"QUANTIDADE_EXPEDIDO", "###,###0.000"}, {"PESO_ITEM", "###,###0.000"},
        {"QUANTIDADE_ITEM", "###,##0.#"},
        // Read as their footers: the original quantity and the number of items.
        {"QUANTIDADE_ORIGINAL", "###,##0.000"}, {"QUANTIDADE_ITEM_FATOR", ",##0"}};
    // FindField gives null for a column the query does not have, and that entry is skipped, so the
    // list may name more columns than the query returns.
    for (const Formato& f : formatos)
        if (data::TField* campo = DataSet->FindField(QLatin1String(f.campo)))
            campo->SetDisplayFormat(QLatin1String(f.formato));
    // A table in the foreign currency shows its totals with three decimals.
    const bool moeda = v_codigo_pais_empresa == 5860 && vIndiceMoedaTabela != 0
        && rtl::StrToFloatDef(
               rtl::VarToStr(BuscaValorConfiguracao(this, QStringLiteral("MOEDA_ESTRANGEIRA1"))), 0)
            == vIndiceMoedaTabela;
    DataSet->FieldByName(QStringLiteral("VALOR_TOTAL"))
        ->SetDisplayFormat(moeda ? QStringLiteral("###,###0.000") : QStringLiteral("#,###,###,##0.00"));
    DataSet->FieldByName(QStringLiteral("VALOR_TOTAL_GERAL_PEDIDO"))
        ->SetDisplayFormat(moeda ? QStringLiteral("###,##0.000") : QStringLiteral("###,##0.00"));
    // Needs the open list, because it walks the grid's records to look up each price.
    AtualizaPrecoMinimoGrid();
}

// The minimum price of every item at its own quantity: shown in the grid,
// never written into the item.
void TF_DigitacaoPedidoDetalhe::AtualizaPrecoMinimoGrid()
{
    // A closed order needs no price comparison, so the lookups are saved and the map stays as it
    // was.
    if (Numero(QStringLiteral("FECHADO")) > 0)
        return;
    if (Numero(QStringLiteral("VARIACAO_UNIDADE_VENDIDA")) > 0)
        pnlMensagemGrid->SetVisible(false);
    // Emptied before the test for an open query, so an inactive list leaves no prices behind. The
    // map is keyed by the item's key and read by the cell drawing, which would otherwise have to
    // query prices on every repaint.
    precoMinimoGrid_.clear();
    if (!Q_Item_Pedido->Active())
        return;
    const bool mix = F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto;
    const vcl::TcxGridDBDataController* dados = cxGridItensDBTV->DataController();
    // Reads from the grid's records and not from the query's current row, so the loop does not
    // move the cursor and fire Q_Item_PedidoAfterScroll for each item.
    auto valor = [this, dados](int registro, const char* campo) {
        const rtl::Variant v = dados->FieldValue(registro, Q_Item_Pedido->FindField(QLatin1String(campo)));
        return v.IsNull() ? 0.0 : v.AsDouble();
    };
    for (int registro = 0; registro < dados->RecordCount(); ++registro) {
        // With a negotiated product mix, all items are priced at the quantity of the whole order:
        // 100 planned and 120 already entered gives 120, while 100 planned and 30 entered gives
        // 100. Otherwise each item is priced at its own factor quantity.
        const double q = mix ? std::max(Numero(QStringLiteral("QUANTIDADE_PREVISTA")),
                             valor(registro, "TOTAL_QUANTIDADE_ITEM"))
                             : valor(registro, "QUANTIDADE_ITEM_FATOR");
        // A null table reads as 0 and means the item follows the order's table, which is how
        // DefineTabelaDoItem stores it.
        const double tabela = valor(registro, "SEQUENCIAL_TABELA_PRECO");
        data::TQuery& ppl = ConsultaTabelaPreco(
            tabela != 0 ? tabela : Numero(QStringLiteral("SEQUENCIAL_TABELA_PRECO")),
            valor(registro, "SEQUENCIAL_PRODUTO"),
            NumeroCampo(F_DigitacaoPedido->Q_Empresa, "CODIGO_EMPRESA"),
            Numero(QStringLiteral("CODIGO_CLIENTE")), Numero(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")),
            Campo(QStringLiteral("DATA_EMISSAO"))->AsDateTime().Value, valor(registro, "SEQUENCIAL_LINHA"),
            Numero(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")), Numero(QStringLiteral("CODIGO_REPRESENTANTE")),
            Numero(QStringLiteral("ID_ESPECIE_COBRANCA")), Numero(QStringLiteral("ID_SECAO_COMERCIAL")), 0, q,
            valor(registro, "SEQUENCIAL_ITEM_PEDIDO"), valor(registro, "ID_CAMPANHA_FIFO"));
        // The price is copied out at once, before the next turn of the loop asks for another
        // item's price.
        precoMinimoGrid_.insert(valor(registro, "SEQUENCIAL_ITEM_PEDIDO"), NumeroCampo(&ppl, "PRECO_MINIMO"));
    }
}

void TF_DigitacaoPedidoDetalhe::cxGridItensDBTVCustomDrawCell(
    vcl::TcxCanvas& canvas, const vcl::TcxGridCellViewInfo& info)
{
    const vcl::TcxGridDBDataController* dados = cxGridItensDBTV->DataController();
    const int registro = info.GridRecord.RecordIndex();
    auto valor = [this, dados, registro](const char* campo) {
        return dados->FieldValue(registro, Q_Item_Pedido->FindField(QLatin1String(campo)));
    };
    // Colours are set from weakest to strongest, each later rule overwriting the earlier: black,
    // then red for a cancelled item or green for an emptied one with a cut, then white for the
    // selection, and last red for a price below the minimum.
    canvas.Font.Color = vcl::clBlack;
    const bool cancelado = rtl::VarToStr(valor("ROTULO")) == QStringLiteral("CANCELADO");
    if (cancelado)
        canvas.Font.Color = vcl::clRed;
    else if (valor("QUANTIDADE").IsNull() || valor("QUANTIDADE").AsDouble() == 0) {
        // Green marks an item whose quantity is gone because it was cut. An item with quantity
        // zero and no cut stays black.
        const rtl::Variant corte = valor("QUANTIDADE_CORTE");
        if (!corte.IsNull() && corte.AsDouble() > 0)
            canvas.Font.Color = vcl::clGreen;
    }
    if (info.Selected) {
        canvas.Font.Color = vcl::clWhite;
        canvas.Brush.Color = vcl::TColor(6956042);
    }
    // Below the minimum: a price the user may release.
    const bool editando = Q_Item_Pedido->State() == data::dsInsert || Q_Item_Pedido->State() == data::dsEdit;
    // Skipped during an insert or edit, when the price in the row may still be changing. The
    // minimum comes from the map, so a minimum of 10.50 and a price of 10.20 turns the text red
    // even on the selected row, and the message panel appears.
    if (vPERMITE_LIBERAR_PRECO_VENDA && !editando) {
        const rtl::Variant chave = valor("SEQUENCIAL_ITEM_PEDIDO");
        const auto it = precoMinimoGrid_.constFind(chave.IsNull() ? 0.0 : chave.AsDouble());
        const rtl::Variant unitario = valor("VALOR_UNITARIO");
        // An item not in the map, or one without a price, is not marked: no minimum is known to
        // compare with.
        if (it != precoMinimoGrid_.constEnd() && !unitario.IsNull() && unitario.AsDouble() < it.value()) {
            canvas.Font.Color = vcl::clRed;
            pnlMensagemGrid->SetVisible(true);
        }
    }
}

void TF_DigitacaoPedidoDetalhe::cxGridItensDBTVMouseMove(int X, int Y)
{
    const vcl::TcxGridHitTest hit = cxGridItensDBTV->GetHitTest(X, Y);
    // Anywhere but on a data cell of the one column with a hint counts as leaving it, which hides
    // the hint and forgets the row.
    if (!hit.IsDataCell || hit.Item != cxGridItensDBTVUNIDADES_VENDIDAS) {
        cxGridItensDBTVMouseLeave();
        return;
    }
    // The mouse moves many times within one cell; the remembered record keeps the hint from being
    // shown again each time.
    if (hit.GridRecord.RecordIndex() == registroHint_)
        return;
    registroHint_ = hit.GridRecord.RecordIndex();
    const QPoint tela = cxGridItensDBTV->ClientToScreen(X, Y);
    cxHintStyleController1->ShowHint(tela.x(), tela.y(), QString(),
        QStringLiteral("Base de calculo para variação de preços por unidade vendida"));
}

void TF_DigitacaoPedidoDetalhe::cxGridItensDBTVMouseLeave()
{
    // Back to -1, which stands for no row, so that returning to the same row shows the hint again.
    registroHint_ = -1;
    cxHintStyleController1->HideHint();
}

void TF_DigitacaoPedidoDetalhe::Q_PesoAfterOpen(data::TDataSet* DataSet)
{
    DataSet->FieldByName(QStringLiteral("PESO_BRUTO"))->SetDisplayFormat(QStringLiteral("#,###,###,##0.000"));
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeInsert(data::TDataSet*)
{
    // Both refusals happen before the row exists, so Q_Item_PedidoAfterInsert does not run and no
    // sequence number is used up.
    if (Texto(QStringLiteral("SITUACAO_SINTEGRA")) == QStringLiteral("B")) {
        forms::Recusa(this,
            QStringLiteral("Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz"),
            vcl::mtError);
    }
    if (F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto
        && Numero(QStringLiteral("QUANTIDADE_PREVISTA")) <= 0) {
        forms::Recusa(this,
            QStringLiteral(
                "Operação não permitida, foi utilizado Tabela de Preço que possui Quantidade "
                "Negociada por Pedido (Mix de Produtos) e não foi informado a Quantidade Prevista!"),
            vcl::mtError);
    }
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterInsert(data::TDataSet* DataSet)
{
    auto define = [DataSet](const char* nome, const rtl::Variant& valor) {
        DataSet->FieldByName(QLatin1String(nome))->SetValue(valor);
    };
    // The key is drawn from the sequence as soon as the row is created, so the later checks can
    // already exclude this item by key. Numbers of abandoned items are not given back.
    define("SEQUENCIAL_ITEM_PEDIDO", ProximoSequencial(this, QStringLiteral("vorta_ven.SQ_ITEM_PEDIDO")));
    define("SEQUENCIAL_PEDIDO", Valor(QStringLiteral("SEQUENCIAL_PEDIDO")));
    // The stored code U, not the UN the list shows. The steps before the post accept both forms.
    define("TIPO_UNIDADE_MEDIDA", QStringLiteral("U"));
    define("DESCONTO", 0);
    define("PRECO_CUSTO", 0);
    define("DESATIVAR_CONTRATO", 0);
    // Starts as B when shipping is handled manually in the simplified process or the return-note
    // panel is showing, and as L otherwise. DefineExpedicao and CompletaItem decide by this code.
    define("MODO_EMBARQUE",
        F_DigitacaoPedido->ProcessoSimplificadoExpedicaoManual || pnlNotaDevolucao->Visible()
            ? QStringLiteral("B")
            : QStringLiteral("L"));
    define("PERMITE_CARREGAR_PRODUCAO_DIA",
        rtl::VarToStr(BuscaValorConfiguracao(this, QStringLiteral("CALCULO_FATURAMENTO")))
                == QStringLiteral("METODO_J")
            ? 1
            : 0);
    // Read again so that the new item starts with current credit figures.
    Q_Credito_Cliente->Close();
    Q_Credito_Cliente->Open();
}

// Refuses the post: the message, then a silent abort.
void TF_DigitacaoPedidoDetalhe::RecusaItem(const QString& texto, vcl::TMsgDlgType tipo)
{
    // Moving the focus is handed over as an action because forms::Recusa does not return here
    // normally: statements after a call to RecusaItem are not reached.
    forms::Recusa(this, texto, tipo, [this] { FocaItemAposMensagem(); });
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforePost(data::TDataSet* DataSet)
{
    // The checks run in this order; each refuses with its message (and
    // aborts the post) or fills in what the item's save derives.
    static constexpr TPassoGravacaoItem passos[] = {
        &TF_DigitacaoPedidoDetalhe::DefineTabelaDoItem,
        &TF_DigitacaoPedidoDetalhe::ConfereModoEmbarque,
        &TF_DigitacaoPedidoDetalhe::ConfereQuantidadeELinha,
        &TF_DigitacaoPedidoDetalhe::DefineProdutoEPeso,
        &TF_DigitacaoPedidoDetalhe::CalculaQuantidadeFator,
        &TF_DigitacaoPedidoDetalhe::DefineValorTabela,
        &TF_DigitacaoPedidoDetalhe::ConfereLimitesCliente,
        &TF_DigitacaoPedidoDetalhe::ConfereProdutoNaTabela,
        &TF_DigitacaoPedidoDetalhe::DefineExpedicao,
        &TF_DigitacaoPedidoDetalhe::DefineValorUnitario,
        &TF_DigitacaoPedidoDetalhe::DefineFaturamento,
        &TF_DigitacaoPedidoDetalhe::ConfereJanelaItem,
        &TF_DigitacaoPedidoDetalhe::ConfereAgrupamento,
        &TF_DigitacaoPedidoDetalhe::ConfereSituacaoEItensNota,
        &TF_DigitacaoPedidoDetalhe::CompletaItem,
    };
    // A fresh record for each post, so nothing worked out for one item reaches the next. A refusal
    // leaves the loop by exception, and the steps after it do not run.
    TGravacaoItem g;
    for (TPassoGravacaoItem passo : passos)
        (this->*passo)(DataSet, g);
}

// The item's table (stored only when it differs from the order's), the item window's figures, the totals and
// the item limit.
void TF_DigitacaoPedidoDetalhe::DefineTabelaDoItem(data::TDataSet* DataSet, TGravacaoItem& g)
{
    // Taken once here and used by the later steps to tell a new item from a changed one.
    g.novo = DataSet->State() == data::dsInsert;
    data::TField* tabelaItem = DataSet->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"));
    // An item stores only a table that differs from the order's.
    g.tabela = Numero(QStringLiteral("SEQUENCIAL_TABELA_PRECO"));
    // With the order on table 12, an item on 12 is cleared to null and still priced with 12, and
    // so follows the order if its table changes. An item on 15 keeps it, and only then is the
    // table validated. Either way g.tabela holds the table that applies.
    if (!tabelaItem->IsNull()) {
        g.tabela = tabelaItem->AsFloat();
        if (g.tabela == Numero(QStringLiteral("SEQUENCIAL_TABELA_PRECO")))
            tabelaItem->Clear();
        else
            validaTabelaPrecoItem();
    }
    // Null when the post does not come from the item window. The figures are copied to members
    // because later steps use them: the averages for units and weight, the opening quantity for
    // the expedition flag.
    g.janela = F_DigitacaoPedidoDetalheProduto;
    if (g.janela) {
        ItemMediaQuantidade = g.janela->MediaQuantidade;
        ItemMediaPeso = g.janela->MediaPeso;
        ItemPesoMedio = g.janela->xPeso;
        ItemQuantidadeAberta = g.janela->Quantidade;
    }
    data::TField* total = DataSet->FieldByName(QStringLiteral("VALOR_TOTAL"));
    // For a new row there is no old total, so it counts as 0. The pair gives the item's effect on
    // the credit limit in ConfereLimitesCliente.
    g.totalNovo = total->IsNull() ? 0.0 : total->AsFloat();
    g.totalAntigo = total->OldValue().IsNull() ? 0.0 : total->OldValue().AsDouble();
    // A changed total makes the last update of the client's credit out of date, so the flag is
    // lowered.
    if (g.novo || g.totalNovo != g.totalAntigo)
        vExecutouAtualizacaoLimiteCredCliente = false;
    // A limit of 0 turns the check off, and changes to existing items are not counted. With a
    // limit of 10 and 10 items present, the next new one is refused.
    if (limite_itens_pedido > 0 && g.novo
        && QuantidadeItensPedido(Numero(QStringLiteral("SEQUENCIAL_PEDIDO"))) >= limite_itens_pedido)
        RecusaItem(QStringLiteral("Quantidade de itens maior que a quantidade permitida."), vcl::mtWarning);
    // Only an unset value is filled, so a product remembered earlier, for instance by a delete, is
    // kept.
    if (old_sequencial_produto == 0)
        old_sequencial_produto = NumeroCampo(DataSet, "SEQUENCIAL_PRODUTO");
}

// The shipping mode of an item with expedition batches stays.
void TF_DigitacaoPedidoDetalhe::ConfereModoEmbarque(data::TDataSet* DataSet, TGravacaoItem& g)
{
    data::TField* modo = DataSet->FieldByName(QStringLiteral("MODO_EMBARQUE"));
    // The database is asked only when an existing item really changes its mode; a new item cannot
    // have batches yet.
    if (!g.novo && rtl::VarToStr(modo->OldValue()) != modo->AsString()) {
        auto lotes
            = kalder2::Consulta(this, QStringLiteral(R"(SELECT /*PRG#270*/ 1 FROM VORTA_VEN.ITEM_PEDIDO_LOTE
 WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO)"));
        lotes->ParamByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))
            ->SetAsFloat(NumeroCampo(DataSet, "SEQUENCIAL_ITEM_PEDIDO"));
        lotes->Open();
        if (!lotes->IsEmpty()) {
            // The focus is set by hand here because this refusal is an ordinary exception carrying
            // its own message, not a call to RecusaItem.
            FocaItemAposMensagem();
            throw rtl::Exception(
                QStringLiteral("Existe Expedição efetuada para este item!\n"
                               "Faça o estorno para poder alterar a \"Forma de Expedição\"!"));
        }
    }
}

// A quantity above zero, and a product of a line the agent may sell.
void TF_DigitacaoPedidoDetalhe::ConfereQuantidadeELinha(data::TDataSet* DataSet, TGravacaoItem& g)
{
    g.quantidade = NumeroCampo(DataSet, "QUANTIDADE");
    // An empty quantity was read as 0 and is refused too; the message then shows the field's own
    // text, which is blank.
    if (g.quantidade <= 0)
        RecusaItem(QStringLiteral("Valor inválido para o campo quantidade.\nValor informado: ")
                + TextoCampo(DataSet, "QUANTIDADE"),
            vcl::mtWarning);
    // The product's line must be among those registered for the order's representative. One row is
    // enough, so only emptiness is tested.
    auto linha = kalder2::Consulta(this,
        QStringLiteral(R"(select /*PRG#270*/ l.* from vorta_ven.produto p, vorta_ven.linha_representante l
 where p.sequencial_linha = l.sequencial_linha
   and l.codigo_representante = :codigo_representante
   and p.codigo_produto = :codigo_produto)"));
    forms::Vincula(*linha,
        {{"codigo_representante", Valor(QStringLiteral("CODIGO_REPRESENTANTE"))},
            {"codigo_produto", NumeroCampo(DataSet, "CODIGO_PRODUTO")}});
    linha->Open();
    if (linha->IsEmpty())
        RecusaItem(QStringLiteral("Este produto pertence a uma linha que não está liberada para o agente.\n"
                                  "Verifique as preferências do cadastro do agente."),
            vcl::mtWarning);
}

// Units and weight as the item window derived them (total weight).
void TF_DigitacaoPedidoDetalhe::DefineProdutoEPeso(data::TDataSet* DataSet, TGravacaoItem& g)
{
    g.unidade = TextoCampo(DataSet, "TIPO_UNIDADE_MEDIDA");
    // Both spellings occur: U from the defaults of a new item and UN from the list query.
    const bool porUnidade = g.unidade == QStringLiteral("U") || g.unidade == QStringLiteral("UN");
    // The typed quantity fills one side and the window's average the other. Ten units give 10
    // units and the window's weight; 50 kg give the window's unit count and a weight of 50.
    // CompletaItem writes both to the row.
    g.unidades = porUnidade ? g.quantidade : ItemMediaQuantidade;
    g.peso = porUnidade ? ItemMediaPeso : g.quantidade;
    auto produto = kalder2::Consulta(
        this, QStringLiteral(R"(SELECT /*PRG#270*/ P.SEQUENCIAL_PRODUTO, P.PESO_LIQUIDO, M.TIPO_MATERIAL
  FROM VORTA_VEN.PRODUTO P
  LEFT JOIN VORTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL
 WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO)"));
    produto->ParamByName(QStringLiteral("CODIGO_PRODUTO"))
        ->SetAsFloat(NumeroCampo(DataSet, "CODIGO_PRODUTO"));
    produto->Open();
    // The key is taken from the product code, so it follows a code changed in the window. The
    // factor, price and table checks below all read this key.
    DataSet->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))
        ->SetValue(produto->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value());
    // A material of type S is exempt from the weight rule; any other product needs a net weight
    // above zero.
    if (NumeroCampo(produto.get(), "PESO_LIQUIDO") <= 0
        && TextoCampo(produto.get(), "TIPO_MATERIAL") != QStringLiteral("S"))
        RecusaItem(QStringLiteral("Produto sem Peso Líquido Cadastrado!"), vcl::mtWarning);
}

// The quantity the price function reads.
void TF_DigitacaoPedidoDetalhe::CalculaQuantidadeFator(data::TDataSet* DataSet, TGravacaoItem& g)
{
    // The factor loaded with the item stands unless a branch below replaces it, so an existing
    // item whose quantity did not change costs no query.
    g.q = NumeroCampo(DataSet, "QUANTIDADE_ITEM_FATOR");
    data::TField* campoQuantidade = DataSet->FieldByName(QStringLiteral("QUANTIDADE"));
    if (F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto) {
        // The planned quantity of the order gives the price level: 30 of an item with 100 planned
        // is priced as 100, and 130 with 100 planned as 130.
        g.q = std::max(g.quantidade, Numero(QStringLiteral("QUANTIDADE_PREVISTA")));
    } else if (g.novo || rtl::VarToStr(campoQuantidade->OldValue()) != campoQuantidade->AsString()) {
        const bool pesado = g.unidade == QStringLiteral("KG") || g.unidade == QStringLiteral("P");
        // An item sold by weight is converted from the window's average and not from its
        // kilograms. Without the window that average is taken as 0.
        const double base = pesado ? (g.janela ? g.janela->vMedia : 0.0) : g.quantidade;
        auto fator = kalder2::Consulta(this,
            QStringLiteral(
                R"(select /*PRG#270*/ vorta_ven.pkg_item_preco.calcula_fator(:tabela, :produto, :quantidade) quantidade_fator from dual)"));
        forms::Vincula(*fator,
            {{"tabela", g.tabela}, {"produto", NumeroCampo(DataSet, "SEQUENCIAL_PRODUTO")},
                {"quantidade", base}});
        fator->Open();
        g.q = NumeroCampo(fator.get(), "quantidade_fator");
    }
}

// The price rules, and the table price the commission reads.
void TF_DigitacaoPedidoDetalhe::DefineValorTabela(data::TDataSet* DataSet, TGravacaoItem& g)
{
    // The price rules.
    RegrasPrecoItem(g.tabela, g.q);
    // The table price the commission reads.
    auto tipoComissao = kalder2::Consulta(
        this, QStringLiteral(R"(SELECT /*PRG#270*/ T.COMPOSICAO FROM VORTA_FIN.REPRESENTANTE R
  JOIN VORTA_VEN.TIPO_COMISSAO T ON T.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO
 WHERE R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)"));
    tipoComissao->ParamByName(QStringLiteral("CODIGO_REPRESENTANTE"))
        ->SetValue(Valor(QStringLiteral("CODIGO_REPRESENTANTE")));
    tipoComissao->Open();
    // Only a commission type composed as O writes the table price; for others, or a representative
    // without a type, the field keeps its value.
    if (!tipoComissao->IsEmpty() && TextoCampo(tipoComissao.get(), "COMPOSICAO") == QStringLiteral("O")) {
        // The setting chooses the source: T asks the database function, anything else takes the
        // minimum table price of the price query.
        if (rtl::VarToStr(BuscaValorConfiguracao(this, QStringLiteral("valor_unitario_tabela_preco")))
            != QStringLiteral("T")) {
            DataSet->FieldByName(QStringLiteral("VALOR_UNITARIO_TABELA"))
                ->SetAsFloat(NumeroCampo(Q_PPL_TABELA_PRECO, "PRECO_MINIMO_TABELA"));
        } else {
            auto valor = kalder2::Consulta(this,
                QStringLiteral(
                    R"(SELECT /*PRG#270*/ VORTA_VEN.PKG_TABELA_PRECO.valor_unitario_tabela(:SEQUENCIAL_TABELA_PRECO,
       :SEQUENCIAL_PRODUTO, :SEQUENCIAL_LINHA, :SEQUENCIAL_CONDICAO_PAGAMENTO, :CODIGO_CLIENTE,
       :SEQUENCIAL_REGIAO_VENDA) valor_tabela FROM DUAL)"));
            forms::Vincula(*valor,
                {{"SEQUENCIAL_TABELA_PRECO", g.tabela},
                    {"SEQUENCIAL_PRODUTO", NumeroCampo(DataSet, "SEQUENCIAL_PRODUTO")},
                    {"SEQUENCIAL_LINHA", sequencial_linha}});
            // These parameters carry the same names as the order's fields, so the name serves for
            // both sides. Renaming one in the statement breaks the match.
            for (const char* c :
                {"SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_CLIENTE", "SEQUENCIAL_REGIAO_VENDA"})
                valor->ParamByName(QLatin1String(c))->SetValue(Valor(QLatin1String(c)));
            valor->Open();
            DataSet->FieldByName(QStringLiteral("VALOR_UNITARIO_TABELA"))
                ->SetAsFloat(NumeroCampo(valor.get(), "valor_tabela"));
        }
    }
}

// The client's limits, over what the item adds: the pending value, at 2
// decimals, half to even.
void TF_DigitacaoPedidoDetalhe::ConfereLimitesCliente(data::TDataSet*, TGravacaoItem& g)
{
    // An item raised from 200.00 to 250.00 gives 50.00, and one lowered to 180.00 gives -20.00. A
    // new item counts in full.
    g.pendente = rtl::RoundTo(g.novo ? g.totalNovo : g.totalNovo - g.totalAntigo, -2);
    // A lower or unchanged total cannot break a limit, so it is not checked. A new item is checked
    // even at zero. The credit query is closed first so that the check does not work with figures
    // already loaded.
    if (g.novo || g.pendente > 0) {
        Q_Credito_Cliente->Close();
        ValidaLimitesCliente(g.pendente, [this] { FocaItemAposMensagem(); });
    }
}

// A product of the item's table.
void TF_DigitacaoPedidoDetalhe::ConfereProdutoNaTabela(data::TDataSet* DataSet, TGravacaoItem& g)
{
    auto preco = kalder2::Consulta(this, QStringLiteral(R"( select /*PRG#270*/ * from vorta_ven.item_preco
  where sequencial_produto = :sequencial_produto
    and sequencial_tabela_preco = :sequencial_tabela_preco)"));
    // Uses the table that applies to the item, which is the order's when the item stores none of
    // its own.
    forms::Vincula(*preco,
        {{"sequencial_produto", NumeroCampo(DataSet, "SEQUENCIAL_PRODUTO")},
            {"sequencial_tabela_preco", g.tabela}});
    preco->Open();
    if (preco->IsEmpty())
        RecusaItem(QStringLiteral("Este produto não pertence à esta tabela! "), vcl::mtWarning);
}

// The stored expedition state.
void TF_DigitacaoPedidoDetalhe::DefineExpedicao(data::TDataSet* DataSet, TGravacaoItem& g)
{
    auto expedicao = kalder2::Consulta(
        this, QStringLiteral(R"(SELECT /*PRG#270*/ IT.EXPEDIDO, IT.QUANTIDADE_EXPEDIDO, IT.QUANTIDADE_PESO,
       (SELECT COUNT(*) FROM VORTA_VEN.ITEM_PEDIDO_LOTE L
         WHERE L.SEQUENCIAL_ITEM_PEDIDO = IT.SEQUENCIAL_ITEM_PEDIDO) TEM_ITEM_LOTE
  FROM VORTA_VEN.ITEM_PEDIDO IT WHERE IT.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO)"));
    expedicao->ParamByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))
        ->SetAsFloat(NumeroCampo(DataSet, "SEQUENCIAL_ITEM_PEDIDO"));
    expedicao->Open();
    // Only batches make the stored expedition values count. Without them the shipped quantity,
    // shipped weight and flag are all reset to 0.
    const bool lotes = !expedicao->IsEmpty() && NumeroCampo(expedicao.get(), "TEM_ITEM_LOTE") > 0;
    DataSet->FieldByName(QStringLiteral("QUANTIDADE_EXPEDIDO"))
        ->SetValue(
            lotes ? expedicao->FieldByName(QStringLiteral("QUANTIDADE_EXPEDIDO"))->Value() : rtl::Variant(0));
    DataSet->FieldByName(QStringLiteral("QUANTIDADE_PESO"))
        ->SetValue(
            lotes ? expedicao->FieldByName(QStringLiteral("QUANTIDADE_PESO"))->Value() : rtl::Variant(0));
    DataSet->FieldByName(QStringLiteral("EXPEDIDO_ITEM"))
        ->SetValue(lotes ? expedicao->FieldByName(QStringLiteral("EXPEDIDO"))->Value() : rtl::Variant(0));
    // A quantity raised above the one the window opened with reopens the expedition: opened at 10
    // and saved at 12, the flag goes back to 0 even with batches present.
    if (g.quantidade != ItemQuantidadeAberta && g.quantidade > ItemQuantidadeAberta)
        DataSet->FieldByName(QStringLiteral("EXPEDIDO_ITEM"))->SetAsInteger(0);
    // Runs last, so the shipping mode has the final word. B sets the flag to 1 even after the
    // reset above; L clears it only when nothing was shipped, by quantity or by weight. The
    // simplified process leaves the flag alone.
    if (!F_DigitacaoPedido->ProcessoSimplificadoExpedicaoManual) {
        const QString modo = TextoCampo(DataSet, "MODO_EMBARQUE");
        if (modo == QStringLiteral("B"))
            DataSet->FieldByName(QStringLiteral("EXPEDIDO_ITEM"))->SetAsInteger(1);
        else if (modo == QStringLiteral("L") && NumeroCampo(DataSet, "QUANTIDADE_EXPEDIDO") == 0
            && NumeroCampo(DataSet, "QUANTIDADE_PESO") == 0)
            DataSet->FieldByName(QStringLiteral("EXPEDIDO_ITEM"))->SetAsInteger(0);
    }
}

// A campaign's price is the least, or the unit price truncated to 4 decimals by the database.
void TF_DigitacaoPedidoDetalhe::DefineValorUnitario(data::TDataSet* DataSet, TGravacaoItem&)
{
    // A campaign item below the campaign price is lifted to it: 9.80 against 10.00 becomes 10.00.
    // A campaign item already at or above it goes through the truncation like the rest.
    if (NumeroCampo(DataSet, "ID_CAMPANHA_FIFO") > 0 && NumeroCampo(DataSet, "VALOR_UNITARIO") < vPrecoFifo)
        DataSet->FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetAsFloat(vPrecoFifo);
    else {
        // Truncated, not rounded: 12.34567 becomes 12.3456.
        auto valor
            = kalder2::Consulta(this, QStringLiteral("select /*PRG#270*/ trunc(:valor,4) valor from dual"));
        valor->ParamByName(QStringLiteral("valor"))
            ->SetValue(DataSet->FieldByName(QStringLiteral("VALOR_UNITARIO"))->Value());
        valor->Open();
        DataSet->FieldByName(QStringLiteral("VALOR_UNITARIO"))
            ->SetValue(valor->FieldByName(QStringLiteral("valor"))->Value());
    }
    // Tested after the truncation, because a price such as 0.00004 only becomes zero there.
    if (NumeroCampo(DataSet, "VALOR_UNITARIO") == 0)
        RecusaItem(QStringLiteral("O item está com o valor unitário zerado. Verifique!"), vcl::mtError);
}

// The invoicing product, its unit's conversion and the criterion's own unit.
void TF_DigitacaoPedidoDetalhe::DefineFaturamento(data::TDataSet* DataSet, TGravacaoItem& g)
{
    // The invoicing product's key.
    const QString produtoFaturamento = TextoCampo(DataSet, "CODIGO_PRODUTO_FATURAMENTO").trimmed();
    // The key is derived from the typed code on every save; clearing the code clears the key as
    // well, so no old invoicing product stays behind.
    DataSet->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO_FATURAMENTO"))
        ->SetValue(produtoFaturamento.isEmpty()
                ? rtl::Variant::Null()
                : BuscaValor(this, QStringLiteral("vorta_ven.produto"), QStringLiteral("sequencial_produto"),
                    QStringLiteral("codigo_produto"), QString(), rtl::Variant(produtoFaturamento)));
    // An invoicing unit needs a conversion for the invoicing product's material.
    const QString unidadeFaturamento = TextoCampo(DataSet, "UNIDADE_MEDIDA_FATURAMENTO").trimmed();
    if (!unidadeFaturamento.isEmpty()) {
        auto conversao = kalder2::Consulta(this, QStringLiteral(R"( SELECT /*PRG #271 */ U.DESCRICAO
   FROM VORTA_MAT.UNIDADE_MEDIDA U, VORTA_MAT.CONVERSAO_UNIDADE C, VORTA_VEN.PRODUTO P
  WHERE C.UNIDADE_MEDIDA_CONVERSAO = U.CODIGO_UNIDADE_MEDIDA
    AND C.CODIGO_MATERIAL = P.CODIGO_MATERIAL
    AND C.UNIDADE_MEDIDA_CONVERSAO = :UNIDADE
    AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO)"));
        // Without an invoicing product, the item's own product supplies the material whose
        // conversions are searched.
        forms::Vincula(*conversao,
            {{"UNIDADE", unidadeFaturamento},
                {"CODIGO_PRODUTO",
                    produtoFaturamento.isEmpty() ? TextoCampo(DataSet, "CODIGO_PRODUTO").trimmed()
                                                 : produtoFaturamento}});
        conversao->Open();
        if (conversao->IsEmpty())
            RecusaItem(
                QStringLiteral("Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida "
                               "nas conversões de unidade do cadastro de produto."),
                vcl::mtWarning);
    }
    // The invoicing criterion's unit differs from the item's.
    if (g.janela && g.janela->vVisualizaCriterioFat == 1 && unidadeFaturamento == g.janela->vUnidadeMedida) {
        forms::Recusa(this,
            QStringLiteral(
                "A unidade de medida do critério de faturamento tem que ser diferente da unidade de "
                "medida informada no folder geral opção \"Tipo de Medida\"."),
            vcl::mtError, [&g] {
                // Focusing a control that cannot take it is avoided, so the refusal still goes
                // through when the field is hidden or disabled.
                if (g.janela->DBEdit6->CanFocus())
                    g.janela->DBEdit6->SetFocus();
            });
    }
}

// The item window's own checks.
void TF_DigitacaoPedidoDetalhe::ConfereJanelaItem(data::TDataSet* DataSet, TGravacaoItem& g)
{
    if (g.janela) {
        g.janela->VerificaExpedicao();
        // The permission is asked only for a change to an existing item, and with the commission
        // the row now holds. A refusal here aborts without a message from this method.
        if (!g.novo && !g.janela->ValidaPermissaoUsuario(NumeroCampo(DataSet, "COMISSAO")))
            rtl::Abort();
    }
}

// An order the order grouping made or grouped keeps its items.
void TF_DigitacaoPedidoDetalhe::ConfereAgrupamento(data::TDataSet* DataSet, TGravacaoItem& g)
{
    if (!g.novo) {
        // Compares the row as loaded with the row as it will be saved. The earlier steps have
        // already derived the product keys and truncated the price, so their effects are included.
        auto mudou = [DataSet](const char* campo) {
            const data::TField* f = DataSet->FieldByName(QLatin1String(campo));
            return rtl::VarToStr(f->OldValue()) != f->AsString();
        };
        const bool faturamento = g.janela && g.janela->vVisualizaCriterioFat == 1;
        // A new unit price alone counts only while the invoicing criterion is in use; all the
        // other fields count in any case. The setting is tested last, so it is read only when
        // something relevant has changed.
        if ((mudou("SEQUENCIAL_PRODUTO_FATURAMENTO") || mudou("UNIDADE_MEDIDA_FATURAMENTO")
                || mudou("QUANTIDADE_FATURAMENTO") || mudou("VALOR_UNITARIO_FATURAMENTO")
                || mudou("SEQUENCIAL_PRODUTO") || mudou("QUANTIDADE")
                || (mudou("VALOR_UNITARIO") && faturamento))
            && rtl::VarToStr(BuscaValorConfiguracao(this, QStringLiteral("utiliza_pedido_plataforma")))
                == QLatin1String("1")) {
            // An order marked 1 is one that may have been grouped into others; any other order may
            // itself be the product of a grouping. Each case asks its own table and gets its own
            // message.
            if (Numero(QStringLiteral("PEDIDO_PLATAFORMA")) == 1) {
                auto agrupado
                    = kalder2::Consulta(this, SqlPedidoPlataformaAgrupado(QStringLiteral("/*PRG #270*/")));
                agrupado->ParamByName(QStringLiteral("PEDIDO"))
                    ->SetValue(Valor(QStringLiteral("SEQUENCIAL_PEDIDO")));
                agrupado->Open();
                if (!agrupado->IsEmpty())
                    RecusaItem(
                        QStringLiteral("Alteração não permitida! O Pedido já foi agrupado pelo programa de "
                                       "Agrupamento de Pedidos!"),
                        vcl::mtError);
            } else {
                auto gerado = kalder2::Consulta(
                    this, QStringLiteral(R"(SELECT /*PRG #270*/ 1 FROM VORTA_VEN.DISTRIBUICAO_PEDIDO D
 WHERE D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)"));
                gerado->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
                    ->SetValue(Valor(QStringLiteral("SEQUENCIAL_PEDIDO")));
                gerado->Open();
                if (!gerado->IsEmpty())
                    RecusaItem(
                        QStringLiteral("Alteração não permitida! Este Pedido foi gerado pelo Agrupamento de "
                                       "Pedidos. É necessário Desfazer o Agrupamento para efetuar a "
                                       "alteração!"),
                        vcl::mtError);
            }
        }
    }
}

// An order not yet invoiced, and the items one invoice can carry.
void TF_DigitacaoPedidoDetalhe::ConfereSituacaoEItensNota(data::TDataSet* DataSet, TGravacaoItem&)
{
    // Read from the database and not from the order on screen, so an invoicing done at another
    // station since the order was opened is noticed.
    auto situacao = kalder2::Consulta(this, QStringLiteral(R"(SELECT P.SITUACAO FROM VORTA_VEN.PEDIDO P
 WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)"));
    situacao->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        ->SetValue(Valor(QStringLiteral("SEQUENCIAL_PEDIDO")));
    situacao->Open();
    if (!situacao->IsEmpty() && TextoCampo(situacao.get(), "SITUACAO") == QStringLiteral("F"))
        RecusaItem(QStringLiteral("Alteração não permitida! O Pedido já foi faturado!"), vcl::mtError);
    // The items one invoice can carry, for companies of country 5860.
    if (v_codigo_pais_empresa == 5860 && v_total_itens_nota > 0) {
        // Counts the other items and adds one for this one, so a new and a changed item are
        // treated alike. Three others make 4, which a limit of 3 refuses and a limit of 4 allows.
        auto itens = kalder2::Consulta(this, QStringLiteral(R"( select count(1) + 1 quantidade_itens
   from vorta_ven.item_pedido
  where sequencial_pedido = :sequencial_pedido
    and sequencial_item_pedido <> :sequencial_item_pedido)"));
        forms::Vincula(*itens,
            {{"sequencial_pedido", Valor(QStringLiteral("SEQUENCIAL_PEDIDO"))},
                {"sequencial_item_pedido", NumeroCampo(DataSet, "SEQUENCIAL_ITEM_PEDIDO")}});
        itens->Open();
        if (NumeroCampo(itens.get(), "quantidade_itens") > v_total_itens_nota)
            RecusaItem(QStringLiteral("Este pedido excedeu o total de ") + rtl::FloatToStr(v_total_itens_nota)
                    + QStringLiteral(" itens! Por favor, gere um novo pedido! "),
                vcl::mtError);
    }
}

// Once every check has passed: a refused item adds nothing.
void TF_DigitacaoPedidoDetalhe::CompletaItem(data::TDataSet* DataSet, TGravacaoItem& g)
{
    Define(QStringLiteral("VALOR_TOTAL"), Numero(QStringLiteral("VALOR_TOTAL")) + g.pendente);
    // Empty values the table stores as zero.
    for (const char* campo : {"ACRESCIMO_FINANCEIRO", "DESATIVAR_CONTRATO"})
        if (DataSet->FieldByName(QLatin1String(campo))->IsNull())
            DataSet->FieldByName(QLatin1String(campo))->SetAsInteger(0);
    // The client's purchase-order data.
    auto obrigatorio = [this, &g](const QString& texto, vcl::TWinControl* controle) {
        forms::Recusa(this, texto, vcl::mtWarning, [&] {
            if (g.janela && controle->CanFocus())
                controle->SetFocus();
        });
    };
    // Both fields are required together, and a line number of zero or below counts as missing, as
    // does a product code of spaces only.
    if (vExigeInfPedidoCompraXML == 1) {
        if (NumeroCampo(DataSet, "CODIGO_ITEM_PEDIDO_CLIENTE") <= 0)
            obrigatorio(
                QStringLiteral("ATENÇÃO! É obrigatório informar o Item Pedido Cliente. Por favor verifique!"),
                g.janela ? g.janela->edtItemPedidoCliente : nullptr);
        if (TextoCampo(DataSet, "CODIGO_PRODUTO_CLIENTE").trimmed().isEmpty())
            obrigatorio(QStringLiteral(
                            "ATENÇÃO! É obrigatório informar o Código Produto Cliente. Por favor verifique!"),
                g.janela ? g.janela->edtCodigoProdutoCliente : nullptr);
    }
    // The auxiliary quantity of a manually shipped item.
    if (vExigeInfQtdeAuxiliar == 1 && TextoCampo(DataSet, "MODO_EMBARQUE") == QStringLiteral("B")
        && NumeroCampo(DataSet, "QUANTIDADE_AUXILIAR") <= 0)
        obrigatorio(
            QStringLiteral("ATENÇÃO! É obrigatório informar a Quantidade Auxiliar. Por favor verifique!"),
            g.janela ? g.janela->DBEdit10 : nullptr);
    // Only weight items take the window's average weight; for unit items the field keeps its
    // value.
    if (g.unidade == QStringLiteral("P") || g.unidade == QStringLiteral("KG"))
        DataSet->FieldByName(QStringLiteral("PESO_MEDIO_ESTOQUE"))->SetAsFloat(ItemPesoMedio);
    DataSet->FieldByName(QStringLiteral("QUANTIDADE_ITEM"))->SetAsFloat(g.unidades);
    DataSet->FieldByName(QStringLiteral("PESO_ITEM"))->SetAsFloat(g.peso);
    // The list shows KG and UN, but the stored codes are P and U. Q_Item_PedidoAfterPost relies on
    // this when it compares the unit with U.
    if (g.unidade == QStringLiteral("KG"))
        DataSet->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->SetAsString(QStringLiteral("P"));
    else if (g.unidade == QStringLiteral("UN"))
        DataSet->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->SetAsString(QStringLiteral("U"));
}

// The item's change is written at once, so the rows on the session follow
// the list; the commit belongs to the save.
void TF_DigitacaoPedidoDetalhe::AplicaItens()
{
    // Called after both a post and a delete; with no pending change it leaves without touching the
    // database.
    if (!Q_Item_Pedido->UpdatesPending())
        return;
    try {
        NoPedido([this] { Q_Item_Pedido->ApplyUpdates(); });
    } catch (const rtl::EDatabaseError& e) {
        // If the order was closed or the item changed elsewhere, this call refuses with its own
        // message and does not come back. For any other database error it returns, and the
        // original error is rethrown.
        RecusaItemConcorrente(dynamic_cast<const data::EUpdateConflict*>(&e) != nullptr);
        throw;
    }
    // Reached only after a successful write: it clears the list of pending changes, so the same
    // change is not applied again by the next save. It does not commit the transaction.
    Q_Item_Pedido->CommitUpdates();
}

// The item's write found nothing to write on: another station closed the
// order or changed the item. The items are read again and the user told.
void TF_DigitacaoPedidoDetalhe::RecusaItemConcorrente(bool itemAlterado)
{
    // Asked from the database, since the order on screen may still look open.
    const bool fechado = PedidoFechadoNoBanco(Numero(QStringLiteral("SEQUENCIAL_PEDIDO")));
    if (!fechado && !itemAlterado)
        return;
    // The rejected change is dropped before the list is closed and reopened, so the user sees the
    // stored items and the change is not tried again.
    Q_Item_Pedido->CancelUpdates();
    Q_Item_Pedido->Close();
    Q_Item_Pedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        ->SetValue(Valor(QStringLiteral("SEQUENCIAL_PEDIDO")));
    Q_Item_Pedido->Open();
    // A closed order takes precedence: if the item was changed as well, the message speaks of the
    // closing.
    forms::Recusa(this,
        fechado ? TextoPedidoFechadoPorOutro(Texto(QStringLiteral("NUMERO_PEDIDO")))
                : forms::TextoRegistroAlterado(),
        vcl::mtWarning);
}

bool TF_DigitacaoPedidoDetalhe::PedidoFechadoNoBanco(double pedido)
{
    auto q = kalder2::Consulta(this, QStringLiteral(R"(SELECT NVL(FECHADO, 0) FECHADO FROM VORTA_VEN.PEDIDO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
    q->Open();
    // An order that is not found counts as not closed.
    return !q->IsEmpty() && q->Fields(0)->AsInteger() == 1;
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterPost(data::TDataSet*)
{
    // Must come first: the weights and the credit below are read from the database and need the
    // row already written.
    AplicaItens();
    Q_Peso->Close();
    Q_Peso->Open();
    // Lowered before the credit is refreshed, so that an earlier update is not taken as still
    // valid.
    vExecutouAtualizacaoLimiteCredCliente = false;
    HabilitaCondicaoPagamento();
    AtualizaCreditoCliente();
    // A shortfall of stock only announces that the rest goes to the cuts.
    TF_DigitacaoPedidoDetalheProduto* janela = F_DigitacaoPedidoDetalheProduto;
    // The notice needs the window for its stock query, the automatic cut switched on and an item
    // shipped in mode L. Everything here happens after the write, so it never stops the item.
    if (janela && NumeroCampo(F_DigitacaoPedido->Q_Parametros, "corte_automatico_pedido") == 1
        && TextoCampo(Q_Item_Pedido, "MODO_EMBARQUE") == QStringLiteral("L")) {
        data::TQuery* estoque = janela->Q_Estoque_venda;
        const bool porUnidade = TextoCampo(Q_Item_Pedido, "TIPO_UNIDADE_MEDIDA") == QStringLiteral("U");
        // A stock query that is closed or empty counts as nothing available. Unit items are
        // compared with the available boxes, weight items with the available weight.
        double disponivel = estoque->Active() && !estoque->IsEmpty()
            ? NumeroCampo(estoque, porUnidade ? "DISPONIVEL_CAIXA" : "DISPONIVEL_PESO")
            : 0.0;
        // On a change the window's quantity is added back. With 5 available and 10 held, 15 can be
        // reached: 12 passes quietly and 16 brings the notice.
        if (modifica_item)
            disponivel += janela->Quantidade;
        if (NumeroCampo(Q_Item_Pedido, "QUANTIDADE") > disponivel)
            Informacao(QStringLiteral("Estoque disponível insuficiente, a quantidade remanescente será "
                                      "incluída no corte de pedidos!"));
    }
    if (Numero(QStringLiteral("DISTRIBUICAO_REDE")) == 1)
        GravaLinhaDistribuicaoRede(NumeroCampo(Q_Item_Pedido, "SEQUENCIAL_ITEM_PEDIDO"));
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeDelete(data::TDataSet* DataSet)
{
    old_sequencial_produto = NumeroCampo(DataSet, "SEQUENCIAL_PRODUTO");
    // Taken off before the save below, so the stored order already has the lower total. The row's
    // value must be read now, while the item still exists.
    Define(QStringLiteral("VALOR_TOTAL"),
        Numero(QStringLiteral("VALOR_TOTAL")) - NumeroCampo(DataSet, "VALOR_TOTAL"));
    if (EditandoOuInserindo()) {
        Grava();
        MainTable->Edit();
    }
    const double item = NumeroCampo(DataSet, "SEQUENCIAL_ITEM_PEDIDO");
    // Rows that hang on the item are removed before the item itself, so none is left pointing at a
    // key that no longer exists. The item's own delete is written later, in
    // Q_Item_PedidoAfterDelete.
    auto exportacao = kalder2::Consulta(this, QStringLiteral(R"(delete from vorta_ven.item_pedido_exportacao
 where sequencial_item_pedido = :sequencial_item_pedido)"));
    exportacao->ParamByName(QStringLiteral("sequencial_item_pedido"))->SetAsFloat(item);
    exportacao->ExecSQL();
    auto rede = kalder2::Consulta(this, QStringLiteral(R"(DELETE VORTA_VEN.PEDIDO_DISTRIBUICAO_REDE
 WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO)"));
    rede->ParamByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->SetAsFloat(item);
    rede->ExecSQL();
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterDelete(data::TDataSet*)
{
    // Writes the delete before the credit and the payment condition are refreshed, which would
    // otherwise still count the removed item.
    AplicaItens();
    HabilitaCondicaoPagamento();
    vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaCreditoCliente();
}

bool TF_DigitacaoPedidoDetalhe::ValidaItemExpedicaoCorte(
    const QString&, const QString&, double SequencialItem)
{
    // The left join keeps an item without batches in the result, and counting the batch column
    // gives 0 for it; counting rows would give 1.
    auto q = kalder2::Consulta(
        this, QStringLiteral(R"(SELECT ip.expedido, p.codigo_produto || ' - ' || p.descricao PRODUTO,
       COUNT(l.sequencial_item_pedido) LOTES
  FROM VORTA_VEN.ITEM_PEDIDO ip
  JOIN VORTA_VEN.PRODUTO p ON p.sequencial_produto = ip.sequencial_produto
  LEFT JOIN VORTA_VEN.ITEM_PEDIDO_LOTE l ON l.sequencial_item_pedido = ip.sequencial_item_pedido
 WHERE ip.sequencial_item_pedido = :SEQUENCIAL_ITEM_PEDIDO
 GROUP BY ip.expedido, p.codigo_produto, p.descricao)"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->SetAsFloat(SequencialItem);
    q->Open();
    // An item not found is allowed as well. The first two parameters are not used in the decision.
    if (q->IsEmpty() || NumeroCampo(q.get(), "LOTES") == 0)
        return true;
    Informacao(QStringLiteral("ATENÇÃO: O produto ") + TextoCampo(q.get(), "PRODUTO")
        + QStringLiteral(" encontra-se em expedição! Não será possível realizar o corte de produtos."));
    return false;
}

// The item buttons, the cut buttons and the grid on every move in the item
// list; the first rule that matches decides.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterScroll(data::TDataSet*)
{
    // What the grid holds follows the order; the grid itself stays browsable,
    // so that a closed order's items can still be looked at.
    auto grade = [this](bool habilita) { HabilitaControles(cxGridItens, habilita); };
    auto cortes = [this](bool habilita) {
        btnListaCortesProdutos->SetEnabled(habilita);
        btnCortarProdutoPedido->SetEnabled(habilita);
    };
    const bool fechado = Numero(QStringLiteral("FECHADO")) == 1;
    // A closed order, or one that came from another order, can no longer gain, lose or cut items.
    // The change button stays enabled, and this rule ends the method.
    if (fechado || !Nulo(QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM"))) {
        B_Adiciona->SetEnabled(false);
        B_Exclui->SetEnabled(false);
        B_Altera->SetEnabled(true);
        cortes(false);
        grade(false);
        return;
    }
    // With this method the buttons stay exactly as they were, whatever the item.
    if (rtl::VarToStr(BuscaValorConfiguracao(this, QStringLiteral("CALCULO_FATURAMENTO")))
        == QLatin1String("METODO_C"))
        return;
    // EXPEDIDO is the number of batches here, so one batch is enough. An empty or closed list
    // counts as having none.
    const bool comLotes = Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty()
        && Q_Item_Pedido->FieldByName(QStringLiteral("EXPEDIDO"))->AsFloat() > 0;
    // The choice for the current item. Without batches the whole button panel and the grid are
    // enabled; with them the item can be changed but not deleted or cut. The add button is not
    // touched in that case, so the caller must set it if it matters.
    auto item = [&] {
        if (!comLotes) {
            HabilitaControles(pnlBotoesItens, true);
            grade(true);
            return;
        }
        B_Altera->SetEnabled(true);
        B_Exclui->SetEnabled(false);
        cortes(false);
    };
    const bool refaturado = Numero(QStringLiteral("PEDIDO_REFATURADO")) == 1;
    // The billing form selects the test: other than R, the order's own condition decides; with R,
    // the seal number and the shipping mode do.
    if (rtl::VarToStr(BuscaValorConfiguracao(this, QStringLiteral("forma_faturamento")))
        != QLatin1String("R")) {
        // An invoiced or re-invoiced order is locked for adding, deleting and cutting. The change
        // button is left as it was.
        if (Texto(QStringLiteral("CONDICAO_PEDIDO")) == QLatin1String("FATURADO") || refaturado) {
            B_Adiciona->SetEnabled(false);
            B_Exclui->SetEnabled(false);
            cortes(false);
            grade(false);
        } else {
            item();
        }
    } else if (Nulo(QStringLiteral("NUMERO_LACRE"))
        || (Numero(QStringLiteral("MODO_EMBARQUE")) > 0
            && Texto(QStringLiteral("SITUACAO_PED")) != QLatin1String("Faturado") && !refaturado)) {
        // Set before the item's rule, which leaves this button alone when there are batches;
        // adding further items stays possible then.
        B_Adiciona->SetEnabled(true);
        item();
        if (comLotes)
            grade(false);
    } else {
        // With R, a seal present and no exception applying, only the change and cut buttons are
        // set; the others keep the state of the previous row.
        B_Altera->SetEnabled(true);
        cortes(true);
    }
    // Not reached by the two early returns above, so in those cases the button keeps its state.
    if (F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto)
        btnCalcular->SetEnabled(Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty());
}

} // namespace kalder2
