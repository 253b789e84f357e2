#pragma once

#include <optional>

namespace kalder2 {

// The money checks of an order, over the order's and the client's figures
// as the order detail reads them: no window, no database. The detail shows
// the messages and moves the focus.

// What the credit and limit checks read.
struct TFigurasCredito
{
    // A card order (charging species of type "CT") is not held to the limits.
    bool Cartao = false;
    // The order's VALOR_TOTAL, and an item's value on its way into the order.
    double ValorPedido = 0;
    double ValorPendente = 0;
    // The client's credit: VALOR_DISPONIVEL and BLOQUEIO_LIMITE_CLIENTE = 1.
    double Disponivel = 0;
    bool ClienteBloqueiaPorLimite = false;
    // The category's BLOQUEIO_POR_LIMITE = 1.
    bool CategoriaBloqueiaPorLimite = false;
    // VALOR_LIMITE_PEDIDO of the client and of its head office.
    double LimitePedido = 0;
    double LimitePedidoRede = 0;
    // The client's other orders of the order's day.
    double PedidosDoDia = 0;
};

// The pending value passes the available credit, where category and client
// both block by limit (to the cent).
bool UltrapassaCredito(const TFigurasCredito& f);
// The limit one order may reach: the client's own, else its head office's;
// 0 when none (a negative limit of the client's own lifts it).
double LimitePorPedido(const TFigurasCredito& f);
// The order with the pending value passes the per-order limit.
bool UltrapassaLimitePedido(const TFigurasCredito& f);
// The order with the pending value passes what the per-order limit leaves
// after the day's other orders.
bool UltrapassaLimiteDia(const TFigurasCredito& f);

// What the minimum-value check of a charging species reads.
struct TFigurasPedidoMinimo
{
    // PEDIDO_MINIMO of the representative's species (0 when none).
    double Minimo = 0;
    // VALOR_TOTAL_GERAL_PEDIDO of the items.
    double Total = 0;
    // Items marked shipped with nothing shipped yet.
    int ItensExpedidosSemQuantidade = 0;
    // The check runs for a save or a close of the order.
    bool GravandoOuFechando = false;
};

// The order is below its species' minimum value where that counts.
bool AbaixoDoMinimo(const TFigurasPedidoMinimo& f);

// What the minimum-price check of an item reads: its typed unit price and
// the prices the price table gives it.
struct TPrecosItem
{
    double Unitario = 0;
    // An item of a FIFO campaign keeps the campaign's floor instead.
    bool Campanha = false;
    // The discount agreement is added on top of the price
    // (CONDICAO_DESCONTO_ACRESCER = 1).
    bool AcordoAcrescido = false;
    // The table is priced from a base table (TABELA_PRECO_BASE not 0).
    bool TabelaBase = false;
    double Liberado = 0;
    double Acordo = 0;
    double Base = 0;
    double Promocao = 0;
    double Tabela = 0;
    double Minimo = 0;
};

// The floor the unit price falls below, rounded as the refusal shows it;
// none when the price reaches every floor that applies.
std::optional<double> PisoNaoAlcancado(const TPrecosItem& p);

} // namespace kalder2
