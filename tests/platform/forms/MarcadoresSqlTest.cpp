/*
 * Rewrites SQL held as a list of lines, with two comment markers showing where the search
 * condition and the sort belong. Each test builds a statement, applies one or more replacements
 * and compares the whole list, so a stray or missing line is caught as well as a wrong one. The
 * lookup functions work on a wrapped statement that has both markers from the start. The list sort
 * must also cope with statements that have none, only one or both, and its two modes differ in
 * when they add the WHERE marker.
 */
#include "support/QtPrinters.h"

#include "forms/MarcadoresSql.h"

#include <gtest/gtest.h>

using forms::TMarcaWhere;

namespace {

rtl::TStringList Linhas(std::initializer_list<QString> linhas)
{
    return rtl::TStringList(linhas);
}

QStringList Texto(const rtl::TStringList& linhas)
{
    return linhas.Lines();
}

// The markers are compared as exact text, so spacing and case matter. The condition goes between
// this one and the next, and the sort goes after the second.
const QString W = QStringLiteral("/* Clausula WHERE */");
const QString O = QStringLiteral("/* Clausula ORDER BY */");

TEST(MarcadoresSql, AColumnNameIsQuotedWithItsQuotesDoubled)
{
    EXPECT_EQ(forms::NomeEntreAspas(QStringLiteral("NOME")), QStringLiteral("\"NOME\""));
    // An inner quote is written twice: A"B becomes "A""B", which SQL reads as one name holding one
    // quote.
    EXPECT_EQ(forms::NomeEntreAspas(QStringLiteral("A\"B")), QStringLiteral("\"A\"\"B\""));
    EXPECT_EQ(forms::NomeEntreAspas(QStringLiteral("X\" OR 1=1 --")), QStringLiteral("\"X\"\" OR 1=1 --\""));
}

TEST(MarcadoresSql, TheLookupWrapsTheCallersStatementAndOrdersByTheTrimmedField)
{
    // The blanks around the field name are dropped before it is quoted; kept inside the quotes,
    // they would name a different column.
    EXPECT_EQ(Texto(forms::SqlPesquisa(
                  QStringLiteral("select codigo, nome from cliente"), QStringLiteral("  NOME "))),
        QStringList({"SELECT * FROM (", "select codigo, nome from cliente", ")", W, O, "ORDER BY \"NOME\""}));
    // A field of blanks only gives no ORDER BY line, but both markers are still written so that a
    // later search or sort finds its place.
    EXPECT_EQ(Texto(forms::SqlPesquisa(QStringLiteral("select 1 from dual"), QStringLiteral("   "))),
        QStringList({"SELECT * FROM (", "select 1 from dual", ")", W, O}));
}

TEST(MarcadoresSql, EachSearchReplacesThePreviousCondition)
{
    rtl::TStringList linhas
        = forms::SqlPesquisa(QStringLiteral("select * from cliente"), QStringLiteral("NOME"));
    forms::TrocaCondicaoPesquisa(linhas, QStringLiteral("WHERE Upper(\"NOME\") LIKE :PESQUISA"));
    // The second condition takes the place of the first instead of being added below it, leaving a
    // single line between the markers.
    forms::TrocaCondicaoPesquisa(linhas, QStringLiteral("WHERE \"CODIGO\" = :PESQUISA"));
    EXPECT_EQ(Texto(linhas),
        QStringList({"SELECT * FROM (", "select * from cliente", ")", W, "WHERE \"CODIGO\" = :PESQUISA", O,
            "ORDER BY \"NOME\""}));
}

TEST(MarcadoresSql, TheLookupSortKeepsTheSearchAndReplacesTheOrder)
{
    rtl::TStringList linhas
        = forms::SqlPesquisa(QStringLiteral("select * from cliente"), QStringLiteral("NOME"));
    forms::TrocaCondicaoPesquisa(linhas, QStringLiteral("WHERE \"CODIGO\" > :PESQUISA"));
    // Sorting twice shows that the previous order is removed; the condition above the second
    // marker must survive both calls.
    forms::TrocaOrdemPesquisa(linhas, QStringLiteral("CIDADE"));
    forms::TrocaOrdemPesquisa(linhas, QStringLiteral("CODIGO"));
    EXPECT_EQ(Texto(linhas),
        QStringList({"SELECT * FROM (", "select * from cliente", ")", W, "WHERE \"CODIGO\" > :PESQUISA", O,
            "ORDER BY \"CODIGO\""}));
}

// The title sort of the list base and of the edit base, on the same statements.
struct CasoOrdem
{
    // Also used as the name of the generated test, so it must be unique and hold only letters,
    // digits and underscores.
    const char* Nome;
    QStringList Antes;
    // Chooses when the WHERE marker is added: if it is absent itself, or if there is no ORDER BY
    // marker.
    forms::TMarcaWhere Marca;
    // Follows the quoted column name directly, so it carries its own leading space, as in " DESC".
    QString Sufixo;
    QStringList Depois;
};

void PrintTo(const CasoOrdem& c, std::ostream* os)
{
    *os << c.Nome;
}

class OrdemLista : public ::testing::TestWithParam<CasoOrdem>
{
};

TEST_P(OrdemLista, RewritesTheSortPart)
{
    const CasoOrdem& c = GetParam();
    rtl::TStringList linhas;
    for (const QString& l : c.Antes)
        linhas.Add(l);
    forms::TrocaOrdemLista(linhas, QStringLiteral("NOME"), c.Sufixo, c.Marca);
    EXPECT_EQ(Texto(linhas), c.Depois);
}

// The two modes part on a statement that has only the WHERE marker. QuandoAusente finds it and
// adds just the ORDER BY marker, giving one of each; SemOrderBy looks only for the ORDER BY
// marker, finds none and adds both, so the WHERE marker appears twice. A marker inside the first
// line does not count as the sort's, so both are appended below it.
INSTANTIATE_TEST_SUITE_P(MarcadoresSql, OrdemLista,
    ::testing::Values(
        CasoOrdem{"FirstSortAppendsBothMarkers", {"select * from t"}, forms::TMarcaWhere::QuandoAusente, {},
            {"select * from t", W, O, "ORDER BY \"NOME\""}},
        CasoOrdem{"LaterSortReplacesOnlyTheOrder", {"select * from t", W, O, "ORDER BY \"CODIGO\""},
            forms::TMarcaWhere::QuandoAusente, {}, {"select * from t", W, O, "ORDER BY \"NOME\""}},
        CasoOrdem{"AFilterBetweenTheMarkersStays",
            {"select * from t", W, "WHERE ", "  \"A\" = :FILTRO_1_1", O}, forms::TMarcaWhere::QuandoAusente,
            QStringLiteral(" DESC"),
            {"select * from t", W, "WHERE ", "  \"A\" = :FILTRO_1_1", O, "ORDER BY \"NOME\" DESC"}},
        CasoOrdem{"AMarkerOnTheFirstLineIsNotTheSorts", {O + " select * from t"},
            forms::TMarcaWhere::QuandoAusente, {}, {O + " select * from t", W, O, "ORDER BY \"NOME\""}},
        CasoOrdem{"AWhereMarkerWithoutOrderMarkerIsKept", {"select * from t", W},
            forms::TMarcaWhere::QuandoAusente, QStringLiteral(" ASC"),
            {"select * from t", W, O, "ORDER BY \"NOME\" ASC"}},
        CasoOrdem{"TheEditBaseAddsTheWhereMarkerWithoutAnOrderMarker", {"select * from t", W},
            forms::TMarcaWhere::SemOrderBy, {}, {"select * from t", W, W, O, "ORDER BY \"NOME\""}},
        CasoOrdem{"TheEditBaseReplacesAnExistingOrder", {"select * from t", W, O, "ORDER BY \"X\""},
            forms::TMarcaWhere::SemOrderBy, {}, {"select * from t", W, O, "ORDER BY \"NOME\""}}),
    [](const ::testing::TestParamInfo<CasoOrdem>& info) { return std::string(info.param.Nome); });

TEST(MarcadoresSql, TheLastLineHoldingATextIsFound)
{
    const rtl::TStringList linhas = Linhas({"a " + W, "b", W + " c", "d"});
    EXPECT_EQ(forms::UltimaLinhaCom(linhas, W), 2);
    EXPECT_EQ(forms::UltimaLinhaCom(linhas, O), -1);
}

} // namespace
