/*
 * Supplies the box version of the reservation window: the texts, query and columns handed to
 * TSelecaoReserva, plus the insert statement and the loop that runs it. The user ticks rows of
 * Q_Selecao, and Reserva executes the insert once for each ticked row. The item's number is not
 * bound here, so it must already be set on the query that Reserva receives.
 */
#include "orders/U_DigitacaoPedidoDetalheReservaCaixa.h"

#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"

namespace kalder2 {

namespace {

// Built on the first call and kept for the whole run, so the reference given to the base class
// stays valid. The query is wrapped as T with its ORDER BY inside, which leaves room for the
// search's WHERE after it.
const TSelecaoReserva::TConfiguracao& Configuracao()
{
    static const TSelecaoReserva::TConfiguracao c{
        "F_DigitacaoPedidoDetalheReservaCaixa",
        "Detalhe - Seleção de Caixas",
        "&Pesquisar Caixa",
        QStringLiteral(R"(SELECT /*PRG# 271*/ T.* FROM (
SELECT 0 SELECIONADO, L.ID_LOTE_ENTRADA, L.NUMERO_CAIXA, P.SEQUENCIAL_PRODUTO,
       P.CODIGO_PRODUTO, P.DESCRICAO,
       NVL(L.DATA_IMPRESSA, NVL(L.DATA_ETIQUETA, L.DATA_PRODUCAO)) DATA_PRODUCAO,
       L.DATA_VALIDADE, C.CODIGO_CAMARA, C.ID_CAMARA, C.DESCRICAO CAMARA_DESCRICAO,
       E.DESCRICAO ENDERECO_DESCRICAO, L.ID_PALLET, E.ID_ENDERECO_ALMOXARIFADO
)") + TSelecaoReserva::LotesDisponiveis()
            + QStringLiteral(" ORDER BY L.ID_LOTE_ENTRADA) T"),
        " WHERE T.NUMERO_CAIXA LIKE ",
        "ID_LOTE_ENTRADA",
        {{"SELECIONADO", "", true}, {"NUMERO_CAIXA", "Caixa", false}, {"ID_PALLET", "Pallet", false},
            {"CAMARA_DESCRICAO", "Câmara", false}, {"ENDERECO_DESCRICAO", "Endereço", false},
            {"DATA_PRODUCAO", "Data Produção", false}, {"DATA_VALIDADE", " Data Validade", false}},
        {"DATA_PRODUCAO", "ENDERECO_DESCRICAO"},
        "Deseja incluir as Caixas selecionados na reserva?",
        "Outra estação reservou uma das caixas selecionadas. Nenhuma caixa foi reservada: pesquise e "
        "selecione novamente.",
    };
    return c;
}

} // namespace

TF_DigitacaoPedidoDetalheReservaCaixa::TF_DigitacaoPedidoDetalheReservaCaixa(
    TF_DigitacaoPedidoDetalheProduto* owner)
    : TSelecaoReserva(owner, Configuracao())
{
    // Called from this constructor because virtual calls made during the base constructor would
    // not reach this class's overrides.
    Created();
}

TF_DigitacaoPedidoDetalheReservaCaixa::~TF_DigitacaoPedidoDetalheReservaCaixa() = default;

QString TF_DigitacaoPedidoDetalheReservaCaixa::SqlInsercao() const
{
    return QStringLiteral(
        R"(insert into vorta_ven.item_reserva_caixa (sequencial_item_pedido,id_lote_Entrada,data_reserva, usuario_reserva) values  (:sequencial_item_pedido,:id_lote_Entrada,sysdate,user) )");
}

void TF_DigitacaoPedidoDetalheReservaCaixa::Reserva(data::TQuery& insercao)
{
    // The user may have left the cursor on any row, so the scan starts again from the first.
    Q_Selecao->First();
    while (!Q_Selecao->Eof()) {
        if (Q_Selecao->FieldByName(QStringLiteral("Selecionado"))->AsInteger() == 1) {
            insercao.ParamByName(QStringLiteral("id_lote_Entrada"))
                ->SetAsFloat(Q_Selecao->FieldByName(QStringLiteral("id_lote_Entrada"))->AsFloat());
            insercao.ExecSQL();
        }
        Q_Selecao->Next();
    }
}

} // namespace kalder2
