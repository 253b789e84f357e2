/*
 * Decides, from the figures passed in and nothing else, whether an order passes its credit,
 * per-order or daily limit, falls short of its minimum value, or has an item priced under its
 * floor. The limit checks compare to the cent, the price check to four decimals.
 */
#include "orders/RegrasPedido.h"

#include "common/U_VORTA.h"
#include "rtl/Math.h"

#include <cmath>

namespace kalder2 {

namespace {

double R4(double x)
{
    return ArredondaCasas(x, 4);
}

// Truncated to 4 decimals, after rounding away the binary noise.
double T4(double x)
{
    return std::trunc(ArredondaCasas(x, 8) * 1e4) / 1e4;
}

bool Passa(double diferenca)
{
    // An excess of 0.004 rounds to 0.00 and does not count; 0.01 does.
    return rtl::RoundTo(diferenca, -2) > 0;
}

} // namespace

bool UltrapassaCredito(const TFigurasCredito& f)
{
    return !f.Cartao && f.CategoriaBloqueiaPorLimite && f.ClienteBloqueiaPorLimite
        && Passa(f.ValorPendente - f.Disponivel);
}

double LimitePorPedido(const TFigurasCredito& f)
{
    if (f.LimitePedido > 0)
        return f.LimitePedido;
    if (f.LimitePedido < 0)
        return 0;
    return f.LimitePedidoRede > 0 ? f.LimitePedidoRede : 0.0;
}

bool UltrapassaLimitePedido(const TFigurasCredito& f)
{
    const double limite = LimitePorPedido(f);
    return !f.Cartao && limite > 0 && Passa(f.ValorPedido + f.ValorPendente - limite);
}

bool UltrapassaLimiteDia(const TFigurasCredito& f)
{
    const double limite = LimitePorPedido(f);
    // With a limit of 1000 and 300 already ordered that day, 700 remains: an order of 500 plus a
    // pending 250 passes it.
    return limite > 0 && Passa(f.ValorPedido + f.ValorPendente - (limite - f.PedidosDoDia));
}

bool AbaixoDoMinimo(const TFigurasPedidoMinimo& f)
{
    return f.Minimo > f.Total && f.ItensExpedidosSemQuantidade == 0 && f.GravandoOuFechando;
}

std::optional<double> PisoNaoAlcancado(const TPrecosItem& p)
{
    if (p.Campanha)
        return std::nullopt;
    const double unitario = R4(p.Unitario);
    // A price of 1.23456 is 1.2346 in unitario and 1.2345 in truncado; the branches below differ
    // in which one they compare.
    const double truncado = R4(T4(p.Unitario));
    auto abaixo = [](double piso, double preco) { return piso > preco ? std::optional(piso) : std::nullopt; };
    if (p.AcordoAcrescido)
        return abaixo(p.Liberado <= 0 ? R4(p.Acordo) : R4(p.Liberado), truncado);
    if (!p.TabelaBase)
        return abaixo(R4(p.Minimo), unitario);
    // Reaching the base price ends the check, so the released, promotional and table prices matter
    // only below it.
    if (R4(p.Base) <= truncado)
        return std::nullopt;
    if (p.Liberado > 0)
        return abaixo(R4(T4(p.Liberado)), truncado);
    if (p.Promocao > 0 && R4(p.Promocao) > unitario)
        return R4(p.Promocao);
    return abaixo(R4(p.Tabela), truncado);
}

} // namespace kalder2
