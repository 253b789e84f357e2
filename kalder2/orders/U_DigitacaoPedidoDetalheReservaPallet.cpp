/*
 * Supplies the pallet version of the reservation window and shares out the item's open quantity
 * among the ticked pallets. The configuration groups the available lots into pallets with a
 * quantity for each. Reserva then takes ticked pallets from Q_Selecao until the item is covered,
 * running the insert once per pallet. It reads the item's quantity and the total already reserved
 * from the item window and the order detail, so both must be on the right item.
 */
#include "orders/U_DigitacaoPedidoDetalheReservaPallet.h"

#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "common/U_VORTA.h"

#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "forms/Consultas.h"

namespace kalder2 {

namespace {

// QUANTIDADE depends on how the product is moved: three lots of 10, 10 and 5 give 25 when
// FORMA_MOVIMENTACAO is 'L' and 3 otherwise, one per lot. The dates are the earliest on the
// pallet.
const TSelecaoReserva::TConfiguracao& Configuracao()
{
    static const TSelecaoReserva::TConfiguracao c{
        "F_DigitacaoPedidoDetalheReservaPallet",
        "Detalhe - Seleção de Pallet",
        "&Pesquisar Pallet",
        QStringLiteral(R"(SELECT /*PRG# 271*/ TMP.* FROM (
SELECT 0 SELECIONADO, L.ID_PALLET, P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO,
       C.ID_CAMARA, C.DESCRICAO CAMARA_DESCRICAO, E.ID_ENDERECO_ALMOXARIFADO,
       E.DESCRICAO ENDERECO_DESCRICAO,
       MIN(NVL(L.DATA_IMPRESSA, NVL(L.DATA_ETIQUETA, L.DATA_PRODUCAO))) DATA_PRODUCAO,
       MIN(L.DATA_VALIDADE) DATA_VALIDADE,
       SUM(DECODE(P.FORMA_MOVIMENTACAO, 'L', L.QUANTIDADE, 1)) QUANTIDADE
)") + TSelecaoReserva::LotesDisponiveis()
            + QStringLiteral(R"( GROUP BY L.ID_PALLET, P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO,
          C.ID_CAMARA, C.DESCRICAO, E.ID_ENDERECO_ALMOXARIFADO, E.DESCRICAO
 ORDER BY L.ID_PALLET) TMP)"),
        " WHERE TMP.ID_PALLET LIKE ",
        "ID_PALLET",
        {{"SELECIONADO", "", true}, {"ID_PALLET", "Pallet", false}, {"CAMARA_DESCRICAO", "Câmara", false},
            {"ENDERECO_DESCRICAO", "Endereço", false}, {"DATA_PRODUCAO", "Menor Data Produção", false},
            {"DATA_VALIDADE", "Menor Data Validade", false}, {"QUANTIDADE", "Disponível", true}},
        {"DATA_PRODUCAO", "ENDERECO_DESCRICAO"},
        "Deseja incluir os Pallet's selecionados na reserva?",
        "Outra estação reservou um dos pallets selecionados. Nenhum pallet foi reservado: pesquise e "
        "selecione novamente.",
    };
    return c;
}

// Brings quantities to whole units through Currency, so that the running balance in Reserva is
// integer arithmetic.
int Inteiro(double valor)
{
    return ArredondaInteiro(rtl::Currency::FromDouble(valor));
}

} // namespace

TF_DigitacaoPedidoDetalheReservaPallet::TF_DigitacaoPedidoDetalheReservaPallet(
    TF_DigitacaoPedidoDetalheProduto* owner)
    : TSelecaoReserva(owner, Configuracao())
{
    Created();
}

TF_DigitacaoPedidoDetalheReservaPallet::~TF_DigitacaoPedidoDetalheReservaPallet() = default;

QString TF_DigitacaoPedidoDetalheReservaPallet::SqlInsercao() const
{
    return QStringLiteral(
        R"(insert into vorta_ven.item_reserva_pallet (sequencial_item_pedido,id_pallet,data_reserva, usuario_reserva, quantidade_reservada) values  (:sequencial_item_pedido,:id_pallet,sysdate,user,:quantidade_reservada) )");
}

void TF_DigitacaoPedidoDetalheReservaPallet::Reserva(data::TQuery& insercao)
{
    data::TQuery* reserva = F_DigitacaoPedidoDetalheProduto->Q_Reserva;
    data::TField* total = reserva->Active() ? reserva->FindField(QStringLiteral("TOTAL_RESERVA")) : nullptr;
    // A closed reservation query or a null total counts as nothing reserved. If the item is
    // already covered the balance is zero or less and the loop does not start.
    int restante = Inteiro(F_DigitacaoPedidoDetalheProduto->F_DigitacaoPedidoDetalhe->Q_Item_Pedido
                               ->FieldByName(QStringLiteral("QUANTIDADE"))
                               ->AsFloat())
        - Inteiro(total && !total->IsNull() ? total->AsFloat() : 0);
    // The query's order, not the grid's sort.
    Q_Selecao->First();
    while (!Q_Selecao->Eof() && restante > 0) {
        if (Q_Selecao->FieldByName(QStringLiteral("Selecionado"))->AsInteger() == 1) {
            const double quantidade = Q_Selecao->FieldByName(QStringLiteral("quantidade"))->AsFloat();
            // With 100 ordered and 20 reserved, 80 remain: ticked pallets of 50, 40 and 30 reserve
            // 50, then 30 of the 40, and the third is not reached.
            forms::Vincula(insercao,
                {{"id_pallet", Q_Selecao->FieldByName(QStringLiteral("id_pallet"))->AsFloat()},
                    {"quantidade_reservada", quantidade <= restante ? quantidade : restante}});
            insercao.ExecSQL();
            // The pallet's whole quantity is taken off even when only part was reserved; the
            // balance then drops below zero, which ends the loop.
            restante -= Inteiro(quantidade);
        }
        Q_Selecao->Next();
    }
}

} // namespace kalder2
