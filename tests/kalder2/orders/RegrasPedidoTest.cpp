/*
 * Checks the credit, order limit, minimum value and minimum price rules on plain figures, with no
 * database or window. Each rule has a table of named cases, and a parameterized test passes the
 * figures of each row to the rule's function and compares the answer. Rows set only the figures
 * that matter to them and leave the rest at their defaults, so a changed default in those
 * structures can change what a row tests.
 */
#include "orders/RegrasPedido.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <optional>

using kalder2::TFigurasCredito;
using kalder2::TFigurasPedidoMinimo;
using kalder2::TPrecosItem;

namespace {

// A client that blocks by limit, in a category that blocks by limit.
TFigurasCredito Bloqueante(double disponivel, double pendente)
{
    // ValorPedido stays unset: the credit rule compares what is pending with what is available,
    // and a row that wants an order value has to spell out all its figures.
    return {.ValorPendente = pendente,
        .Disponivel = disponivel,
        .ClienteBloqueiaPorLimite = true,
        .CategoriaBloqueiaPorLimite = true};
}

// A row of the credit table; `ultrapassa` is true when the order must be refused.
struct CasoCredito
{
    const char* name;
    TFigurasCredito figuras;
    bool ultrapassa;
};

// The rows around 1000 fix the boundary: equal passes, 1000.01 is refused, and 1000.004 passes
// because the excess is under half a cent. The last three rows repeat a clear excess, 2000 against
// 1000, and change one condition each, so each exemption is shown to be enough alone.
const CasoCredito kCreditos[] = {
    {"PendingWithinTheAvailableCredit", Bloqueante(1000, 999.99), false},
    {"PendingEqualToTheAvailableCredit", Bloqueante(1000, 1000), false},
    {"PendingOneCentAboveTheCredit", Bloqueante(1000, 1000.01), true},
    // Below a cent the figures are equal.
    {"PendingAboveByLessThanHalfACent", Bloqueante(1000, 1000.004), false},
    {"NoCreditLeftAndAnythingPending", Bloqueante(-50, 0.01), true},
    {"TheOrderValueItselfIsNotCounted",
        {.ValorPedido = 5000,
            .ValorPendente = 10,
            .Disponivel = 100,
            .ClienteBloqueiaPorLimite = true,
            .CategoriaBloqueiaPorLimite = true},
        false},
    {"ACategoryThatDoesNotBlock",
        {.ValorPendente = 2000,
            .Disponivel = 1000,
            .ClienteBloqueiaPorLimite = true,
            .CategoriaBloqueiaPorLimite = false},
        false},
    {"AClientThatDoesNotBlock",
        {.ValorPendente = 2000,
            .Disponivel = 1000,
            .ClienteBloqueiaPorLimite = false,
            .CategoriaBloqueiaPorLimite = true},
        false},
    {"ACardOrderIsNotHeldToTheCredit",
        {.Cartao = true,
            .ValorPendente = 2000,
            .Disponivel = 1000,
            .ClienteBloqueiaPorLimite = true,
            .CategoriaBloqueiaPorLimite = true},
        false},
};

class CreditRule : public testing::TestWithParam<CasoCredito>
{
};

TEST_P(CreditRule, RefusesWhatPassesTheAvailableCredit)
{
    EXPECT_EQ(kalder2::UltrapassaCredito(GetParam().figuras), GetParam().ultrapassa);
}

INSTANTIATE_TEST_SUITE_P(Credit, CreditRule, testing::ValuesIn(kCreditos), testsupport::CaseName());

// One set of figures with three answers: the limit that applies, whether this order passes it, and
// whether the day's orders together pass it. A `limite` of 0 stands for no limit, not for a limit
// of nothing.
struct CasoLimite
{
    const char* name;
    TFigurasCredito figuras;
    double limite; // the limit one order may reach
    bool ultrapassaPedido;
    bool ultrapassaDia;
};

// The client's own limit is taken first; at zero the head office's is used, while a negative one
// removes both, so -1 against 10 gives 0. For the day the other orders are added: 600 + 500 = 1100
// passes 1000 although 600 alone does not, and 500 + 500 = 1000 still fits. Pending value counts
// with the order: 900 + 100.01 is one cent too much.
const CasoLimite kLimites[] = {
    {"NoLimitAtAll", {.ValorPedido = 1e9}, 0, false, false},
    {"TheClientsOwnLimitHolds", {.ValorPedido = 900, .ValorPendente = 100, .LimitePedido = 1000}, 1000, false,
        false},
    {"TheClientsOwnLimitPassedByTheItem", {.ValorPedido = 900, .ValorPendente = 100.01, .LimitePedido = 1000},
        1000, true, true},
    {"TheOwnLimitBeforeTheHeadOffices", {.ValorPedido = 1500, .LimitePedido = 1000, .LimitePedidoRede = 5000},
        1000, true, true},
    {"TheHeadOfficesLimitWhenTheClientHasNone", {.ValorPedido = 1500, .LimitePedidoRede = 2000}, 2000, false,
        false},
    {"ANegativeOwnLimitLiftsTheHeadOfficesToo",
        {.ValorPedido = 1e6, .LimitePedido = -1, .LimitePedidoRede = 10}, 0, false, false},
    {"ANegativeHeadOfficeLimitIsNone", {.ValorPedido = 1e6, .LimitePedidoRede = -5}, 0, false, false},
    {"TheDaysOtherOrdersTakeTheirShare", {.ValorPedido = 600, .LimitePedido = 1000, .PedidosDoDia = 500},
        1000, false, true},
    {"TheDaysOrdersLeaveExactlyEnough", {.ValorPedido = 500, .LimitePedido = 1000, .PedidosDoDia = 500}, 1000,
        false, false},
    // The card exemption belongs to the per-order limit; the day's limit reads no species.
    {"ACardOrderPassesThePerOrderLimit", {.Cartao = true, .ValorPedido = 2000, .LimitePedido = 1000}, 1000,
        false, true},
};

class LimitRule : public testing::TestWithParam<CasoLimite>
{
};

// The three functions are checked on the same row, so a wrong choice of limit shows up beside the
// comparisons that depend on it.
TEST_P(LimitRule, TakesTheLimitThatAppliesAndComparesToTheCent)
{
    const CasoLimite& c = GetParam();
    EXPECT_DOUBLE_EQ(kalder2::LimitePorPedido(c.figuras), c.limite);
    EXPECT_EQ(kalder2::UltrapassaLimitePedido(c.figuras), c.ultrapassaPedido);
    EXPECT_EQ(kalder2::UltrapassaLimiteDia(c.figuras), c.ultrapassaDia);
}

INSTANTIATE_TEST_SUITE_P(Limits, LimitRule, testing::ValuesIn(kLimites), testsupport::CaseName());

// A row of the minimum value table; `abaixo` is true when the save or close must be refused.
struct CasoMinimo
{
    const char* name;
    TFigurasPedidoMinimo figuras;
    bool abaixo;
};

// Only a total strictly under the minimum is refused: 499.99 against 500 is, 500 is not. The last
// three rows each lift the rule in their own way: a minimum of zero, an operation that neither
// saves nor closes, and a shipped item whose quantity is not known yet, which would make the total
// of 100 premature.
const CasoMinimo kMinimos[] = {
    {"BelowTheMinimumOnSaving", {.Minimo = 500, .Total = 499.99, .GravandoOuFechando = true}, true},
    {"ExactlyTheMinimum", {.Minimo = 500, .Total = 500, .GravandoOuFechando = true}, false},
    {"AboveTheMinimum", {.Minimo = 500, .Total = 800, .GravandoOuFechando = true}, false},
    {"NoMinimumForTheSpecies", {.Minimo = 0, .Total = 0, .GravandoOuFechando = true}, false},
    {"OnlyASaveOrACloseIsHeldToIt", {.Minimo = 500, .Total = 100, .GravandoOuFechando = false}, false},
    {"AShippedItemAwaitingItsQuantity",
        {.Minimo = 500, .Total = 100, .ItensExpedidosSemQuantidade = 1, .GravandoOuFechando = true}, false},
};

class MinimumValueRule : public testing::TestWithParam<CasoMinimo>
{
};

TEST_P(MinimumValueRule, HoldsASaveToTheSpeciesMinimum)
{
    EXPECT_EQ(kalder2::AbaixoDoMinimo(GetParam().figuras), GetParam().abaixo);
}

INSTANTIATE_TEST_SUITE_P(
    MinimumValue, MinimumValueRule, testing::ValuesIn(kMinimos), testsupport::CaseName());

// `piso` is the floor the price failed to reach, and an empty value means the price is accepted.
// The amount itself is compared, so a refusal for the wrong floor also fails.
struct CasoPiso
{
    const char* name;
    TPrecosItem precos;
    std::optional<double> piso;
};

const CasoPiso kPisos[] = {
    {"AtTheTablesMinimum", {.Unitario = 10, .Minimo = 10}, std::nullopt},
    {"BelowTheTablesMinimum", {.Unitario = 9.99, .Minimo = 10}, 10},
    {"TheMinimumIsRoundedToFourDecimals", {.Unitario = 9.99, .Minimo = 10.00004}, 10},
    {"ACampaignItemKeepsTheCampaignsFloor", {.Unitario = 1, .Campanha = true, .Minimo = 10}, std::nullopt},
    {"TheAgreementFloorWithoutRelease",
        {.Unitario = 7.5, .AcordoAcrescido = true, .Liberado = 0, .Acordo = 8, .Minimo = 1}, 8},
    {"TheReleasedPriceReplacesTheAgreement",
        {.Unitario = 7.5, .AcordoAcrescido = true, .Liberado = 7, .Acordo = 8}, std::nullopt},
    {"BelowTheReleasedPriceWithAnAgreement",
        {.Unitario = 6.5, .AcordoAcrescido = true, .Liberado = 7, .Acordo = 8}, 7},
    // The typed price is truncated to four decimals before the comparison.
    {"TheAgreementComparesTheTruncatedPrice", {.Unitario = 7.99999, .AcordoAcrescido = true, .Acordo = 8}, 8},
    {"ABaseTableNotUnderItsBase", {.Unitario = 10, .TabelaBase = true, .Base = 10, .Tabela = 12},
        std::nullopt},
    {"UnderTheBaseTheTablePriceCounts", {.Unitario = 9, .TabelaBase = true, .Base = 10, .Tabela = 9.5}, 9.5},
    {"UnderTheBaseThePromotionFirst",
        {.Unitario = 9, .TabelaBase = true, .Base = 10, .Promocao = 9.2, .Tabela = 9.5}, 9.2},
    {"UnderTheBaseAtThePromotionTheTablePriceCounts",
        {.Unitario = 9.2, .TabelaBase = true, .Base = 10, .Promocao = 9.2, .Tabela = 9.5}, 9.5},
    {"UnderTheBaseAtTheTablePrice", {.Unitario = 9.5, .TabelaBase = true, .Base = 10, .Tabela = 9.5},
        std::nullopt},
    {"UnderTheBaseTheReleasedPriceReplacesTheTable",
        {.Unitario = 9, .TabelaBase = true, .Liberado = 8.5, .Base = 10, .Tabela = 9.5}, std::nullopt},
    {"UnderTheBaseBelowTheReleasedPrice",
        {.Unitario = 8, .TabelaBase = true, .Liberado = 8.5, .Base = 10, .Tabela = 9.5}, 8.5},
};

class MinimumPriceRule : public testing::TestWithParam<CasoPiso>
{
};

TEST_P(MinimumPriceRule, NamesTheFloorTheUnitPriceFallsBelow)
{
    const CasoPiso& c = GetParam();
    const std::optional<double> piso = kalder2::PisoNaoAlcancado(c.precos);
    // An ASSERT, so that the comparison below runs only when both sides agree on having a floor;
    // otherwise it could read an empty optional.
    ASSERT_EQ(piso.has_value(), c.piso.has_value());
    if (piso)
        EXPECT_DOUBLE_EQ(*piso, *c.piso);
}

INSTANTIATE_TEST_SUITE_P(MinimumPrice, MinimumPriceRule, testing::ValuesIn(kPisos), testsupport::CaseName());

} // namespace
