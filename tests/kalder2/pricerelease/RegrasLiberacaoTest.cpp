/*
 * Checks the arithmetic and the wording behind the release of a reduced price, driven by tables of
 * named cases. AvaliaFaixas takes the old price, the released price and the bands; its result
 * gives the outcome and the rounded reduction, and goes on to TextoForaDasFaixas when the release
 * is refused. ValorTabelaAcordo is plain arithmetic on its arguments. LePrecoTabela reads from the
 * fixture's database instead, so a case's own SQL has to run before the price is read.
 */
#include "LiberacaoFixture.h"

#include "pricerelease/RegrasLiberacao.h"
#include "pricerelease/U_LiberacaoPreco.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

using kalder2::AvaliaFaixas;
using kalder2::TFaixaLiberacao;
using kalder2::TResultadoFaixa;

namespace {

// The band test of a released price: the reduction, the bands in the
// order of their minimum, the outcome and the refusal's text.
struct CasoFaixa
{
    const char* name;
    double anterior;
    double liberado;
    QList<TFaixaLiberacao> faixas;
    TResultadoFaixa resultado;
    const char* recusa; // the text of a refusal outside every band
};

const TFaixaLiberacao kPercentual0a5{0, 5, QStringLiteral("P")};
// Starts at 5.01 because the percentage is rounded to two decimals before it is compared: no
// rounded value can fall between this band and the one that ends at 5.
const TFaixaLiberacao kPercentual501a10{5.01, 10, QStringLiteral("P")};
// A "V" band measures the reduction in money, here from 0.50 to 1.00, where a "P" band measures it
// in percent of the old price.
const TFaixaLiberacao kValor050a1{0.5, 1, QStringLiteral("V")};

// From 10 to 9.4 the reduction is 6 percent or 0.60 in money, so it misses the 0 to 5 percent band
// but fits the value band; one fitting band is enough. From 10 to 9.95 it is 0.5 percent and to
// 9.5 it is 5 percent, which puts both ends of a band inside it.
const CasoFaixa kFaixas[] = {
    {"EqualPriceNeedsNoBand", 10, 10, {}, TResultadoFaixa::SemReducao, ""},
    {"HigherPriceNeedsNoBand", 10, 12, {kPercentual0a5}, TResultadoFaixa::SemReducao, ""},
    {"AReductionWithoutBands", 10, 9.9, {}, TResultadoFaixa::SemFaixa, ""},
    {"TheValueBandCoversSixtyCents", 10, 9.4, {kPercentual0a5, kValor050a1}, TResultadoFaixa::DentroDaFaixa,
        ""},
    {"SixPercentOutsideAPercentageBand", 10, 9.4, {kPercentual0a5}, TResultadoFaixa::ForaDasFaixas,
        "Usuário não tem permissão de liberação de preço de 6%"},
    {"ExactlyTheMinimumIsInside", 10, 9.95, {TFaixaLiberacao{0.5, 5, QStringLiteral("P")}},
        TResultadoFaixa::DentroDaFaixa, ""},
    {"ExactlyTheMaximumIsInside", 10, 9.5, {kPercentual0a5}, TResultadoFaixa::DentroDaFaixa, ""},
    {"SevenAndAHalfPercentInTheSecondBand", 10, 9.25, {kPercentual0a5, kPercentual501a10},
        TResultadoFaixa::DentroDaFaixa, ""},
    {"TwelvePercentOutsideBothBands", 10, 8.8, {kPercentual0a5, kPercentual501a10},
        TResultadoFaixa::ForaDasFaixas, "Usuário não tem permissão de liberação de preço de 12%"},
    // A value band visited last names the reduction in money, not the released price.
    {"AValueBandLastNamesTheReduction", 10, 8.5, {kPercentual0a5, kValor050a1},
        TResultadoFaixa::ForaDasFaixas, "Usuário não tem permissão de liberação de preço de R$ 1,5000"},
    {"AFractionalPercentage", 10, 9.25, {kPercentual0a5}, TResultadoFaixa::ForaDasFaixas,
        "Usuário não tem permissão de liberação de preço de 7,5%"},
};

class BandRule : public testing::TestWithParam<CasoFaixa>
{
};

TEST_P(BandRule, DecidesTheReleaseAndWordsTheRefusal)
{
    const CasoFaixa& c = GetParam();
    const auto a = AvaliaFaixas(c.anterior, c.liberado, c.faixas);
    EXPECT_EQ(a.Resultado, c.resultado);
    // The other outcomes have no refusal, and their cases leave the text empty, so the wording is
    // compared for this outcome alone.
    if (c.resultado == TResultadoFaixa::ForaDasFaixas)
        EXPECT_EQ(kalder2::TextoForaDasFaixas(a), QString::fromUtf8(c.recusa));
}

INSTANTIATE_TEST_SUITE_P(Bands, BandRule, testing::ValuesIn(kFaixas), testsupport::CaseName());

TEST(BandRuleValues, ThePercentageAndTheValueAreRoundedToTwoDecimals)
{
    const auto a = AvaliaFaixas(10, 9.4, {kPercentual0a5});
    EXPECT_DOUBLE_EQ(a.Percentual, 6.0);
    EXPECT_DOUBLE_EQ(a.Valor, 0.6);
    // One third off gives 33.333..., which must come back as 33.33.
    const auto b = AvaliaFaixas(3, 2, {kPercentual0a5});
    EXPECT_DOUBLE_EQ(b.Percentual, 33.33);
}

// The agreement's table value: the fixed discount taken off only when it is added.
struct CasoValorTabela
{
    const char* name;
    int acrescido;
    double preco;
    double desconto;
    double valor;
};

// 12.3456 less 10 percent is 11.11104, rounded to 11.11, while a price without the added discount
// keeps its four decimals. 0.25 less 50 percent is 0.125, a tie that binary doubles hold exactly:
// rounding to even gives 0.12 where rounding up would give 0.13.
const CasoValorTabela kValores[] = {
    {"AddedDiscountTakenOff", 1, 12.3456, 10, 11.11},
    {"NotAddedKeepsThePrice", 0, 12.3456, 10, 12.3456},
    {"HalvesRoundToEven", 1, 0.25, 50, 0.12},
};

class TableValue : public testing::TestWithParam<CasoValorTabela>
{
};

TEST_P(TableValue, FollowsTheAgreement)
{
    const CasoValorTabela& c = GetParam();
    EXPECT_DOUBLE_EQ(kalder2::ValorTabelaAcordo(c.acrescido, c.preco, c.desconto), c.valor);
}

INSTANTIATE_TEST_SUITE_P(Agreement, TableValue, testing::ValuesIn(kValores), testsupport::CaseName());

// --- the table-price statement on the database

struct CasoPreco
{
    const char* name;
    const char* preparo; // SQL run first
    int tabela;
    int produto;
    double condicao;
    double unidade;
    bool encontra;
    double preco;
};

const CasoPreco kPrecos[] = {
    {"QuantityBandTwoWithSurcharge", "", 20, 1, 1, 300, true, 17.85},
    {"QuantityBandOne", "", 20, 1, 1, 50, true, 18.16},
    {"AboveTheLastLimitTheLastBandApplies", "", 20, 1, 1, 600, true, 17.85},
    {"WithoutQuantityVariationTheUndiscountedPrice",
        "UPDATE vorta_ven.tabela_preco SET variacao_unidade_vendida = 0 WHERE sequencial_tabela_preco = 20",
        20, 1, 1, 300, true, 20.40},
    {"PrecisionZeroRoundsTheSurchargeAway",
        "UPDATE vorta_ven.tabela_preco_condicao SET precisao = 0 WHERE sequencial_tabela_preco = 20", 20, 1,
        1, 300, true, 17.50},
    {"ADiscountLimitIsTakenOff",
        "UPDATE vorta_ven.tabela_preco_condicao SET acrescimo = 0, limite_desconto = 10 WHERE "
        "sequencial_tabela_preco "
        "= 20",
        20, 1, 1, 300, true, 15.75},
    {"AConditionTheTableDoesNotListAddsNothing", "", 20, 1, 2, 300, true, 17.50},
    {"UnTableWithoutCondition", "", 10, 1, 0, 0, true, 10.00},
    {"AProductTheTableDoesNotPrice", "", 10, 2, 0, 0, false, 0},
};

// Takes WithParamInterface rather than TestWithParam because the database fixture already brings
// the testing::Test base, and a second one would make it ambiguous.
class TablePrice : public liberacaotest::LiberacaoTest, public testing::WithParamInterface<CasoPreco>
{
};

TEST_P(TablePrice, ComesFromTheViewTheQuantityBandAndTheCondition)
{
    const CasoPreco& c = GetParam();
    // An empty string means that the fixture's rows are used as they stand. The update must come
    // before LePrecoTabela, which reads the changed rows.
    if (*c.preparo)
        exec(conn(), c.preparo);
    kalder2::TPrecoTabela preco;
    const bool achou = kalder2::LePrecoTabela(&Lista(), c.tabela, c.produto, c.condicao, c.unidade, preco);
    // The found flag is settled first, since a case without a price has nothing to compare in
    // preco.
    ASSERT_EQ(achou, c.encontra);
    if (achou)
        EXPECT_NEAR(preco.Preco, c.preco, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Statement, TablePrice, testing::ValuesIn(kPrecos), testsupport::CaseName());

} // namespace
