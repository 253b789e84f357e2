// The Oltiva guide: its geometry on RDprint2, the second page, the order's
// observation among the memo lines for the run only, and the flags cleared.
#include "CertificadoFixture.h"

#include "printing/U_ImpressaoOltiva.h"

#include "data/Query.h"
#include "rdprint/RDprint.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Edit.h"
#include "vcl/Memo.h"

#include <gtest/gtest.h>

using namespace kalder2::printing;
using certtest::CertificadoTest;
using certtest::Linha;

namespace {

// The helpers work on RDprint2, with columns counted from 1. The routine changes that printer's
// geometry itself, so page text is read with the 68 lines it sets and not with the 50 given in
// SetUp.
class OltivaTest : public CertificadoTest
{
protected:
    void SetUp() override
    {
        CertificadoTest::SetUp();
        // The lines, line pitch and font differ from what the routine must leave, so the checks
        // after the run prove that it set them. The 136 columns are the host's and must survive.
        Janela().RDprint2->SetGeometria({50, 136, rdprint::Seis, rdprint::S10cpp});
        Janela().RDprint2->Abrir();
        Janela().edVias->SetText(QStringLiteral("2"));
        Janela().AdrockDateTimeEdit3->SetTime(rtl::EncodeTime(8, 30, 0, 0));
        // The guide takes its date from this row of company 1; the first test finds its day, 18,
        // on page 2.
        exec(conn(),
            "INSERT INTO pkg_nota_saida.data_faturamento_empresa (codigo_empresa, data) "
            "VALUES (1, timestamp '2026-03-18 00:00:00')");
    }
    // The routine expects the address of a window pointer, so a local variable holds it for the
    // call.
    void Roda()
    {
        TCertificadoInspecao* variavel = &Janela();
        impressao_guia_transito_oltiva(&variavel);
    }
    const rdprint::TRDprint& R2() { return *Janela().RDprint2; }
    QString Celula2(int p, int l, int c, int n) { return R2().Paginas().at(p).TextoLinha(l).mid(c - 1, n); }
};

TEST_F(OltivaTest, TwentyRowsGoOnTwoPagesAndTheMemoIsTheUsersAfterwards)
{
    std::vector<Linha> linhas = Linhas(20);
    for (Linha& l : linhas)
        l.Observacao = QStringLiteral("CARGA PALETIZADA");
    Relatorio(linhas);
    // The leading blanks and the line break are there to catch a restore that trims or joins the
    // user's text.
    const QString memo = QStringLiteral("  manter refrigerado\nentre 0 e 4 graus");
    Janela().Memo1->SetText(memo);
    // With the decision marked as already taken, the guide must use it and print DIVERSOS. Both
    // flags must be false afterwards, or the next print would inherit this answer.
    Janela().ImprimeDiversos = true;
    Janela().DiversosVerificado = true;
    Roda();
    ASSERT_EQ(R2().Paginas().size(), 2u);
    EXPECT_EQ(Celula2(0, 39, 73, 15), QStringLiteral("    190.095,000")) << "page 1: products 1 to 19";
    EXPECT_EQ(Celula2(0, 44, 88, 8), QStringLiteral("DIVERSOS"));
    EXPECT_EQ(Celula2(1, 19, 4, 10), QStringLiteral("PRODUTO 20"));
    EXPECT_EQ(Celula2(1, 20, 2, 78), QString(78, QLatin1Char('*')));
    EXPECT_EQ(Celula2(1, 21, 4, 4), QStringLiteral("OBS:"));
    // The memo's second line with the order's observation, widened to 74 characters.
    const QString segunda = Celula2(1, 22, 9, 74);
    EXPECT_TRUE(segunda.startsWith(QStringLiteral("entre")) && segunda.endsWith(QStringLiteral("PALETIZADA")))
        << segunda.toStdString();
    EXPECT_EQ(Celula2(1, 54, 97, 2), QStringLiteral("18")) << "the company's billing date";
    EXPECT_EQ(Janela().Memo1->Text(), memo) << "the memo is the user's after the run";
    EXPECT_FALSE(Janela().ImprimeDiversos);
    EXPECT_FALSE(Janela().DiversosVerificado);
    EXPECT_EQ(R2().TamanhoQteLinhas(), 68);
    EXPECT_EQ(R2().TamanhoQteLPP(), rdprint::Oito);
    EXPECT_EQ(R2().FonteTamanhoPadrao(), rdprint::S17cpp);
    EXPECT_EQ(R2().TamanhoQteColunas(), 136) << "the column count stays the host's";
    for (int p = 0; p < 2; ++p)
        Dourada(QStringLiteral("oltiva-20-p%1").arg(p + 1), R2().Paginas().at(p).Texto(68));
}

// Nineteen rows are the most that page 1 takes, so this is the edge just before the break tested
// above. With no observation there is no line of asterisks to push a second page.
TEST_F(OltivaTest, NineteenRowsWithoutObservationAreOnePageWithoutAsterisks)
{
    Relatorio(Linhas(19));
    Janela().edit_consignatario->SetText(QStringLiteral("   "));
    Roda();
    ASSERT_EQ(R2().Paginas().size(), 1u);
    EXPECT_FALSE(R2().Paginas().at(0).Texto(68).contains(QStringLiteral("****")));
    EXPECT_EQ(Celula2(0, 44, 88, 15), QStringLiteral("<CONSIGNATARIO>")) << "blanks count as empty";
}

// The order's observation joins the memo during the run, so the user's text has to come back even
// when the routine leaves by an exception. The row has an observation but no volume count, which
// makes the run fail.
TEST_F(OltivaTest, AnErrorLeavesTheMemoAsTheUserTypedIt)
{
    data::TQuery* q = Janela().Q_Relatorio;
    q->Close();
    q->SQL().SetText(
        QStringLiteral("SELECT 'P' DESCRICAO, 1 PESO, 'C' CONSIGNATARIO, 'R' REMETENTE, 'E' EMBARCADOR, "
                       "'obs' OBSERVACAO_CERTIFICADO, 1 CODIGO_EMPRESA FROM DUAL"));
    q->Open();
    Janela().Memo1->SetText(QStringLiteral("memo"));
    EXPECT_ANY_THROW(Roda()) << "the report lacks NUMERO_VOLUMES";
    EXPECT_EQ(Janela().Memo1->Text(), QStringLiteral("memo"));
}

} // namespace
