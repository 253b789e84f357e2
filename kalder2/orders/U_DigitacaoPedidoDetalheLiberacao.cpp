// The order detail's price release of the current item.
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "pricerelease/U_LiberacaoPreco.h"
#include "pricerelease/U_LiberacaoPrecoDetalhe.h"

#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "forms/Consultas.h"
#include "rtl/SysUtils.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/SpeedButton.h"

namespace kalder2 {

namespace {

// Empties the hand-over and reloads the items however the release ended.
class TFimLiberacao
{
public:
    // A null editor is accepted: the destructor then skips the clearing but still calls the
    // reload. The callback is copied into the object, so the caller may pass a temporary lambda.
    TFimLiberacao(TF_LiberacaoPrecoDetalhe* editor, const std::function<void()>& reabre)
        : editor_(editor)
        , reabre_(reabre)
    { }
    ~TFimLiberacao()
    {
        // The pointer is tested here because the editor may have been destroyed while the release
        // was open.
        if (editor_)
            editor_->vLiberacaoTelaPedido.clear();
        // A destructor is noexcept by default, so a std::exception leaving it would end the
        // program. This also matters when the object is destroyed while another exception is
        // already unwinding.
        try {
            reabre_();
        } catch (const std::exception& e) {
            // Leaving the handler: the items stay as they were shown.
            qWarning("Liberação de preço: itens não recarregados: %s", e.what());
        }
    }
    // A copy would clear the hand-over and reload the items a second time.
    TFimLiberacao(const TFimLiberacao&) = delete;
    TFimLiberacao& operator=(const TFimLiberacao&) = delete;

private:
    // QPointer turns null by itself when the object it watches is deleted, which a raw pointer
    // would not do.
    QPointer<TF_LiberacaoPrecoDetalhe> editor_;
    std::function<void()> reabre_;
};

} // namespace

// Finds the releases that fit the current item, either tied to it or not yet tied to any item.
// Ascending order in Oracle puts nulls last, so the item's own release comes first and is the one
// the click handler reads. NVL on both sides makes a null minimum weight equal to 0. The text is
// built once and the returned reference stays valid.
const QString& TF_DigitacaoPedidoDetalhe::SqlLiberacaoPrecoPedido()
{
    static const QString sql
        = QStringLiteral(R"(SELECT /*PRG#270*/ L.ID_LIBERACAO_PRECO, L.SEQUENCIAL_ITEM_PEDIDO
  FROM VORTA_VEN.LIBERACAO_PRECO L
 WHERE L.CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE
   AND L.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO
   AND L.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO
   AND L.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND L.DATA_VENCIMENTO = :DATA_EMISSAO
   AND NVL(L.PESO_MINIMO_LIBERACAO, 0) = NVL(:QUANTIDADE_PREVISTA, 0)
   AND (L.SEQUENCIAL_ITEM_PEDIDO IS NULL OR L.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO)
 ORDER BY L.SEQUENCIAL_ITEM_PEDIDO)");
    return sql;
}

// Opens the release editor for the current item, altering the release found by the query or
// starting a new one filled from the order and the item.
void TF_DigitacaoPedidoDetalhe::btnLiberarPrecoVendaClick(vcl::TObject*)
{
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty())
        return;
    // This check and the ones around it return before the guard object exists, so a refusal here
    // neither touches the hand-over nor reloads the items.
    if (Numero(QStringLiteral("RESTANTE_MIX_PRODUTO")) > 0) {
        Erro(QStringLiteral(
            "Não é permitido lançar Liberação de Preço enquanto a quantidade restante for maior que zero"));
        return;
    }
    TF_LiberacaoPreco* lista = F_LiberacaoPreco.data();
    if (!lista || !lista->F_LiberacaoPrecoDetalhe)
        return;
    TF_LiberacaoPrecoDetalhe* editor = lista->F_LiberacaoPrecoDetalhe.data();
    auto item = [this](const char* nome) { return Q_Item_Pedido->FieldByName(QLatin1String(nome)); };
    const rtl::Variant sequencialPedido = Valor(QStringLiteral("Sequencial_pedido"));
    // From here on every way out, including an exception, clears the hand-over and reopens the
    // items. The order's key is captured by value, so the reload uses the order that was current
    // at the click.
    const TFimLiberacao fim(editor, [this, sequencialPedido] {
        Q_Item_Pedido->Close();
        Q_Item_Pedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(sequencialPedido);
        Q_Item_Pedido->Open();
    });

    // Closed first so that the Open below runs with the newly bound values.
    Q_LiberacaoPreco->Close();
    const char* const doPedido[]
        = {"CODIGO_CLIENTE", "CODIGO_REPRESENTANTE", "SEQUENCIAL_TABELA_PRECO", "CODIGO_EMPRESA"};
    for (const char* nome : doPedido)
        Q_LiberacaoPreco->ParamByName(QLatin1String(nome))->SetAsFloat(Numero(QLatin1String(nome)));
    forms::Vincula(*Q_LiberacaoPreco,
        {{"SEQUENCIAL_PRODUTO", item("SEQUENCIAL_PRODUTO")->AsFloat()},
            {"DATA_EMISSAO", Valor(QStringLiteral("DATA_EMISSAO"))},
            {"QUANTIDADE_PREVISTA", Numero(QStringLiteral("QUANTIDADE_PREVISTA"))},
            {"SEQUENCIAL_ITEM_PEDIDO", item("SEQUENCIAL_ITEM_PEDIDO")->AsFloat()}});
    Q_LiberacaoPreco->Open();

    // The list must stand on the order's company, or it would show and
    // write the releases of another one.
    const double empresa = Numero(QStringLiteral("CODIGO_EMPRESA"));
    // The selection is read back after being set: if the two differ, the company was not accepted
    // and nothing is handed over.
    lista->DBLookupComboBox1->SetKeyValue(rtl::Variant(empresa));
    if (lista->EmpresaSelecionada() != empresa) {
        Erro(QStringLiteral("A empresa do pedido não está disponível para a Liberação de Preço. Verifique!"));
        return;
    }
    // The hand-over holds exactly one entry, and the reference taken below is valid only while the
    // vector is not resized or cleared.
    editor->vLiberacaoTelaPedido.assign(1, TLiberacaoTelaPedido());
    lista->B_LocalizaClick(lista->B_Localiza);
    TLiberacaoTelaPedido& e = editor->vLiberacaoTelaPedido.front();
    if (!Q_LiberacaoPreco->IsEmpty()) {
        const rtl::Variant id = Q_LiberacaoPreco->FieldByName(QStringLiteral("ID_LIBERACAO_PRECO"))->Value();
        // The release found by the query must also be the list's current row, because the
        // alteration starts from there.
        if (!lista->MainTable->Locate(QStringLiteral("ID_LIBERACAO_PRECO"), id)) {
            Erro(QStringLiteral("A Liberação de Preço deste item não foi encontrada na empresa do pedido. "
                                "Verifique!"));
            return;
        }
        // For an existing release only the item's unit price is filled in; the other fields keep
        // their initial values.
        e.PRECO_LIBERADO = item("VALOR_UNITARIO")->AsFloat();
        // The same handler serves both cases, and the button passed as sender tells alteration
        // from inclusion.
        lista->B_NovoClick(lista->B_Altera);
        return;
    }
    e.CODIGO_CLIENTE = Numero(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"));
    e.CODIGO_EMPRESA = empresa;
    e.CODIGO_REPRESENTANTE = Numero(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"));
    e.SEQUENCIAL_TABELA_PRECO = Numero(QStringLiteral("SEQUENCIAL_TABELA_PRECO"));
    e.NUMERO_TABELA = Texto(QStringLiteral("NUMERO_TABELA"));
    e.CODIGO_PRODUTO = item("CODIGO_PRODUTO")->AsFloat();
    e.PRECO_ANTERIOR = 0;
    e.PRECO_LIBERADO = item("VALOR_UNITARIO")->AsFloat();
    e.DATA = Campo(QStringLiteral("DATA_EMISSAO"))->AsDateTime();
    const QString tipoQuantidade = Texto(QStringLiteral("TIPO_QTDE_NEGOCIADA"));
    // With "P" the minimum weight is the order's planned quantity, with "I" the item's own
    // quantity, otherwise 0. For a planned 500 and an item quantity of 20, that gives 500, 20 or
    // 0.
    e.PESO_MINIMO_LIBERACAO = tipoQuantidade == QStringLiteral("P")
        ? Numero(QStringLiteral("QUANTIDADE_PREVISTA"))
        : tipoQuantidade == QStringLiteral("I") ? item("QUANTIDADE_ITEM_FATOR")->AsFloat()
                                                : 0;
    e.SEQUENCIAL_CONDICAO_PAGAMENTO = Numero(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"));
    e.CODIGO_CONDICAO_PAGAMENTO = Texto(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"));
    e.SEQUENCIAL_ITEM_PEDIDO = item("SEQUENCIAL_ITEM_PEDIDO")->AsFloat();
    // The entry must be complete before this call, since the guard empties it as soon as the
    // handler returns.
    lista->B_NovoClick(lista->B_Novo);
}

} // namespace kalder2
