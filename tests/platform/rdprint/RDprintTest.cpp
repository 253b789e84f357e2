/*
 * Exercises a print job in memory: text is written to page cells by line and column, both counted
 * from 1, and the characters, fonts and page texts are read back. The fixture opens a job before
 * each test, which writing requires. One table-driven test covers which positions are accepted;
 * the rest cover overwriting, default fonts, accents, page changes and what remains after Fechar.
 */
#include "rdprint/RDprint.h"

#include <gtest/gtest.h>

using namespace rdprint;

namespace {

// A job open on the wide form's defaults: 44 lines of 136 columns.
class RDprintTest : public ::testing::Test
{
protected:
    void SetUp() override { impressora.Abrir(); }

    TRDprint impressora{nullptr};
};

// Aceita decides three expectations at once: the result of ImpF, whether OnErro runs, and whether
// the cell holds the "X".
struct Posicao
{
    const char* Nome;
    int Linha;
    int Coluna;
    bool Aceita;
};

// Derives from the fixture so that only the position test takes parameters, and the TEST_F tests
// still run once.
class RDprintPosicaoTest : public RDprintTest, public ::testing::WithParamInterface<Posicao>
{
};

TEST_P(RDprintPosicaoTest, RefusesCellsOutsideThePageButKeepsLinesPastItsLength)
{
    const Posicao p = GetParam();
    int erros = 0;
    impressora.OnErro = [&](int, int, const QString&) { ++erros; };
    EXPECT_EQ(impressora.ImpF(p.Linha, p.Coluna, QStringLiteral("X"), comp17), p.Aceita);
    EXPECT_EQ(erros, p.Aceita ? 0 : 1);
    EXPECT_EQ(impressora.Paginas().front().Celula(p.Linha, p.Coluna).Caractere,
        p.Aceita ? QLatin1Char('X') : QLatin1Char(' '));
}

INSTANTIATE_TEST_SUITE_P(Posicoes, RDprintPosicaoTest,
    ::testing::Values(Posicao{"FirstCell", 1, 1, true}, Posicao{"LastColumn", 44, 136, true},
        Posicao{"LineZero", 0, 5, false}, Posicao{"ColumnZero", 5, 0, false},
        Posicao{"NegativeLine", -1, 5, false}, Posicao{"ColumnPastTheWidth", 5, 137, false},
        Posicao{"LinePastThePageIsKept", 53, 5, true}, Posicao{"Line1000", 1000, 5, false},
        Posicao{"Column1000", 5, 1000, false}),
    [](const ::testing::TestParamInfo<Posicao>& info) { return std::string(info.param.Nome); });

TEST_F(RDprintTest, ALaterWriteReplacesTheCellsItCoversAndKeepsTheRest)
{
    impressora.ImpF(3, 10, QStringLiteral("ABCDEF"), comp17);
    impressora.ImpF(3, 12, QStringLiteral("xy"), normal | negrito);
    // Nine blanks stand for columns 1 to 9. "AB" stays in 10 and 11, "xy" covers 12 and 13, and
    // "EF" keeps 14 and 15 with its own font.
    EXPECT_EQ(impressora.Paginas().front().TextoLinha(3), QStringLiteral("         ABxyEF"));
    EXPECT_EQ(impressora.Paginas().front().Celula(3, 12).Fonte, normal | negrito);
    EXPECT_EQ(impressora.Paginas().front().Celula(3, 14).Fonte, TFonte(comp17));
}

TEST_F(RDprintTest, AFontSetWithoutASizeGetsTheDefaultSize)
{
    impressora.ImpF(1, 1, QStringLiteral("a"), negrito);
    impressora.Imp(1, 2, QStringLiteral("b"));
    EXPECT_EQ(impressora.Paginas().front().Celula(1, 1).Fonte, negrito | comp17);
    EXPECT_EQ(impressora.Paginas().front().Celula(1, 2).Fonte, TFonte(comp17));
}

TEST_F(RDprintTest, WithoutAccentsTheCellsHoldThePlainLetters)
{
    impressora.Imp(1, 1, QStringLiteral("Não há trânsito"));
    impressora.Acentuacao = Transliterate;
    impressora.Imp(2, 1, QStringLiteral("Março"));
    EXPECT_EQ(impressora.Paginas().front().TextoLinha(1), QStringLiteral("Nao ha transito"));
    EXPECT_EQ(impressora.Paginas().front().TextoLinha(2), QStringLiteral("Março"));
}

TEST_F(RDprintTest, NovapaginaStartsTheNextPageAndRunsTheNewPageEvent)
{
    int eventos = 0;
    impressora.OnNewPage = [&](rtl::TObject* s) {
        EXPECT_EQ(s, &impressora);
        // The page has to advance before the event runs, so that what a handler prints lands on
        // the new page.
        EXPECT_EQ(impressora.PaginaAtual(), 2) << "the event runs on the new page";
        ++eventos;
    };
    impressora.Imp(1, 1, QStringLiteral("um"));
    EXPECT_EQ(impressora.Novapagina(), 2);
    impressora.Imp(1, 1, QStringLiteral("dois"));
    EXPECT_EQ(eventos, 1);
    const QStringList textos = impressora.TextoPaginas();
    ASSERT_EQ(textos.size(), 2);
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("um\n")));
    // Line breaks only separate the lines, so 44 lines give 43, with none at the end.
    EXPECT_EQ(textos[1].count(QLatin1Char('\n')), 43) << "a page as text has the page's 44 lines";
}

TEST_F(RDprintTest, TheGeometrySetWhileTheJobIsOpenStaysAfterIt)
{
    impressora.SetTamanhoQteLinhas(57);
    impressora.SetTamanhoQteColunas(155);
    impressora.SetTamanhoQteLPP(Oito);
    impressora.SetFonteTamanhoPadrao(S20cpp);
    // Column 150 lies outside the default 136, so this succeeds only if the new width applies to
    // the job already open.
    EXPECT_TRUE(impressora.Imp(1, 150, QStringLiteral("x")));
    impressora.Fechar();
    EXPECT_EQ(impressora.Geometria(), (TGeometria{57, 155, Oito, S20cpp}));
    EXPECT_FALSE(impressora.Imp(1, 1, QStringLiteral("x"))) << "nothing is written without an open job";
    EXPECT_EQ(impressora.Paginas().size(), 1u) << "the pages stay for the outputs";
}

} // namespace
