/*
 * Checks the static tables that describe the sales parameters: the row columns, the description
 * columns and the starting values. No database is used; the tests walk the lists and compare them
 * with each other and with the lookup functions. The fixed totals make an added or removed entry
 * show up, so they change together with the tables.
 */
#include "parametros/ParametrosVendaColunas.h"
#include "parametros/ParametrosVendaPadroes.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

using kalder::ColunaDescricao;
using kalder::ColunaParametro;
using kalder::EdicaoColuna;

TEST(ColunasParametros, EachRowAndDescriptionColumnIsListedOnceAndNeverInBothLists)
{
    // The row names are gathered first, because the second loop also checks the description names
    // against them. Duplicates are reported by name before the totals are compared.
    QSet<QString> linha;
    for (const ColunaParametro& c : kalder::ColunasParametros()) {
        EXPECT_FALSE(linha.contains(QLatin1String(c.nome))) << c.nome;
        linha.insert(QLatin1String(c.nome));
    }
    EXPECT_EQ(linha.size(), 536);
    QSet<QString> descricao;
    for (const ColunaDescricao& d : kalder::ColunasDescricao()) {
        EXPECT_FALSE(descricao.contains(QLatin1String(d.nome))) << d.nome;
        EXPECT_FALSE(linha.contains(QLatin1String(d.nome))) << d.nome;
        descricao.insert(QLatin1String(d.nome));
    }
    // The list query describes the Ravex API in a column of its own.
    EXPECT_EQ(descricao.size(), 194);
    // The observation of a blocked return and Kalder_2's own columns are not the editor's.
    for (const char* fora : {"OBSERVACAO", "UTILIZA_ORDEM_CARREGAMENTO", "IMPRIME_DADOS_CERTIFICADO",
             "UTILIZA_ORDEM_ENTREGA", "SQ_PEDIDO"})
        EXPECT_EQ(kalder::BuscaColunaParametro(QLatin1String(fora)), nullptr) << fora;
}

TEST(ColunasParametros, ADescriptionColumnPointsAtARowColumnAndAResolvedColumnAtADescription)
{
    // A description with a wrong source column would otherwise go unnoticed, since the link
    // between them is only a name.
    for (const ColunaDescricao& d : kalder::ColunasDescricao())
        EXPECT_NE(kalder::BuscaColunaParametro(QLatin1String(d.colunaParametro)), nullptr) << d.nome;
    for (const ColunaParametro& c : kalder::ColunasParametros()) {
        // Comparing the two booleans checks both directions: a resolved column must take its code
        // from a description column, and a column edited in another way must not.
        const bool resolvida = c.edicao == EdicaoColuna::Resolvida;
        EXPECT_EQ(resolvida, kalder::EhColunaDescricao(QLatin1String(c.colunaCodigo))) << c.nome;
    }
    // The search ignores case, as the table is asked here in lower case. The null check is an
    // ASSERT because the next line dereferences the result.
    const ColunaParametro* situacao
        = kalder::BuscaColunaParametro(QStringLiteral("situacao_cliente_auto_bloqueio"));
    ASSERT_NE(situacao, nullptr);
    EXPECT_STREQ(situacao->colunaCodigo, "CODIGO_SITUACAO");
    EXPECT_EQ(
        kalder::BuscaColunaParametro(QStringLiteral("ID_CANAL_VENDAS"))->edicao, EdicaoColuna::PeloCodigo);
    EXPECT_EQ(kalder::BuscaColunaParametro(QStringLiteral("ALMOXARIFADO_PRODUTO_10"))->edicao,
        EdicaoColuna::NaoEditada);
    EXPECT_EQ(kalder::BuscaColunaParametro(QStringLiteral("CONSULTAR_SEFAZ_PEDIDO"))->edicao,
        EdicaoColuna::NaoEditada);
}

TEST(ColunasParametros, TheColumnsBoundTwiceNameBothPlaces)
{
    struct Dois
    {
        const char* coluna;
        const char* aba;
        const char* outraAba;
        const char* outraSubAba;
    };
    // The third column has both its places on the same tab, so only the sub-tab tells the second
    // place apart.
    for (const Dois& d : {Dois{"VALIDAR_TIPO_FRETE_ROMANEIO", "Pedido", "Faturamento", "Frete"},
             Dois{"UTILIZA_DATA_PRODUCAO_RECEPCAO", "Expedição", "Recepção de Produtos", "Geral"},
             Dois{"ID_API_RAVEX", "Integração", "Integração", "Sistema Monitoramento"}}) {
        const ColunaParametro* c = kalder::BuscaColunaParametro(QLatin1String(d.coluna));
        // A missing column ends the test here, before its fields are read through a null pointer.
        ASSERT_NE(c, nullptr) << d.coluna;
        EXPECT_STREQ(c->aba, d.aba);
        EXPECT_STREQ(c->outraAba, d.outraAba);
        EXPECT_STREQ(c->outraSubAba, d.outraSubAba);
    }
}

TEST(PadroesParametrosVenda, EveryStartingValueIsOfAColumnOfTheListQueryAndSetOnce)
{
    QSet<QString> vistas;
    for (const kalder::ValorPadrao& v : kalder::PadroesParametrosVenda()) {
        const QString nome = QLatin1String(v.coluna);
        // A starting value may belong to either list, but a name found in neither could not be
        // assigned to a field of the list query.
        EXPECT_TRUE(kalder::BuscaColunaParametro(nome) || kalder::EhColunaDescricao(nome)) << v.coluna;
        // Two entries for one column would make the starting value depend on their order. The
        // total is 207 + 77 + 1 + 1 = 286.
        EXPECT_FALSE(vistas.contains(nome)) << v.coluna;
        vistas.insert(nome);
    }
    // 207 zeros, 77 other values, the duplicate alert and the price-release indicator.
    EXPECT_EQ(vistas.size(), 286);
}

} // namespace
