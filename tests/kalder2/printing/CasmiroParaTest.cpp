// The Casmiro-para certificate and guide: the Casmiro skeleton with 14 body
// lines, the certificate's three observation pieces and its footer from line
// 30, the guide's memo lines and the footer's page-break variants.
#include "CertificadoFixture.h"
#include "support/QtPrinters.h"

#include "printing/U_ImpressaoCasmiro.h"

#include "data/Param.h"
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

// Adds to the common fixture what these layouts read besides the report: the opened second
// printer, the order and company queries, and the typed copies, temperature and time.
class CasmiroParaTest : public CertificadoTest
{
protected:
    void SetUp() override
    {
        // Must come first: it creates the window and stores shipment 7 and company 1, which the
        // queries below ask for.
        CertificadoTest::SetUp();
        AbreRDprint2();
        Janela().Q_Pedidos->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsInteger(7);
        Janela().Q_Pedidos->Open();
        Janela().Q_Empresa->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(1);
        Janela().Q_Empresa->Open();
        Janela().edVias->SetText(QStringLiteral("2"));
        Janela().edGrau1->SetText(QStringLiteral("-18"));
        Janela().AdrockDateTimeEdit3->SetTime(rtl::EncodeTime(8, 30, 0, 0));
    }
    const rdprint::TRDprint& R2() { return *Janela().RDprint2; }
};

TEST_F(CasmiroParaTest, FourteenRowsFillThePageAndTheFooterFollowsOnIt)
{
    Relatorio(Linhas(14));
    Imprime(impressao_certificado_sanitario_casmiro_para);
    ASSERT_EQ(Paginas2(), 1);
    EXPECT_EQ(Celula2(0, 15, 4, 10), QStringLiteral("PRODUTO 01"));
    EXPECT_EQ(Celula2(0, 28, 4, 10), QStringLiteral("PRODUTO 14"));
    EXPECT_EQ(Celula2(0, 29, 4, 16), QStringLiteral("Temp.: -18 GRAUS")) << "no separator on a full page";
    EXPECT_EQ(Celula2(0, 30, 66, 15), QStringLiteral("    105.052,500"));
    EXPECT_EQ(Celula2(0, 32, 88, 17), QStringLiteral("100 - <REMETENTE>"));
    EXPECT_EQ(Celula2(0, 34, 36, 8), QStringLiteral("<ORIGEM>"));
    EXPECT_EQ(Celula2(0, 40, 125, 4), QStringLiteral("2026"));
    EXPECT_EQ(R2().FonteTamanhoPadrao(), rdprint::S17cpp);
    Dourada(QStringLiteral("casmiro-para-certificado-14"), Pagina2(0));
}

// The first page totals its own 14 rows. The sum starts again after the break, so the second page
// shows just the fifteenth row, 15 times 1000.5.
TEST_F(CasmiroParaTest, FifteenRowsBreakWithTheTotalsAndContinua)
{
    Relatorio(Linhas(15));
    Imprime(impressao_certificado_sanitario_casmiro_para);
    ASSERT_EQ(Paginas2(), 2);
    EXPECT_EQ(Celula2(0, 28, 122, 11), QStringLiteral("CONTINUA..."));
    EXPECT_EQ(Celula2(0, 30, 66, 15), QStringLiteral("    105.052,500")) << "a break's footer has its totals";
    EXPECT_EQ(Celula2(1, 15, 4, 10), QStringLiteral("PRODUTO 15"));
    EXPECT_EQ(Celula2(1, 16, 4, 73), QString(73, QLatin1Char('*')));
    EXPECT_EQ(Celula2(1, 30, 66, 15), QStringLiteral("     15.007,500"));
}

struct CasoPecas
{
    const char* Nome;
    int Tamanho;
    int Pecas; // lines of observation
    // True when a temperature line without the "Temp.:" label is expected ahead of the labelled
    // one, as happens in the cases with a third piece.
    bool TemperaturaSemRotulo;
};

class PecasParaTest : public CasmiroParaTest, public testing::WithParamInterface<CasoPecas>
{
};

// The text is cut every 126 characters: 200 gives 126 and 74, 253 gives 126, 126 and 1. Of 400
// characters the first 378 are printed and the last 22 are not. A single character gives no
// observation line at all.
TEST_P(PecasParaTest, TheObservationPrintsThreePiecesAtMost)
{
    const CasoPecas& c = GetParam();
    Relatorio(Linhas(1));
    const QString memo = Alfabeto(c.Tamanho);
    Janela().Memo1->SetText(memo);
    Imprime(impressao_certificado_sanitario_casmiro_para);
    ASSERT_EQ(Paginas2(), 1);
    int linha = 17;
    for (int k = 0; k < c.Pecas; ++k, ++linha)
        EXPECT_EQ(Celula2(0, linha, 4, 126), memo.mid(126 * k, 126)) << "piece " << k + 1;
    if (c.TemperaturaSemRotulo) {
        EXPECT_EQ(Celula2(0, linha, 4, 9), QStringLiteral("-18 GRAUS"));
        ++linha;
    }
    EXPECT_EQ(Celula2(0, linha, 4, 16), QStringLiteral("Temp.: -18 GRAUS"));
    // The routine must hand the memo back with its full text, including what was not printed.
    EXPECT_EQ(Janela().Memo1->Text(), memo);
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Casos, PecasParaTest,
    testing::Values(CasoPecas{"um_caractere", 1, 0, false}, CasoPecas{"duas_pecas", 200, 2, false},
        CasoPecas{"exatos_253", 253, 3, true}, CasoPecas{"alem_de_378", 400, 3, true}),
    [](const testing::TestParamInfo<CasoPecas>& i) { return std::string(i.param.Nome); });

TEST_F(CasmiroParaTest, ABreakJustBeforeTheThirdPieceNamesTheCompanyAsShipper)
{
    Relatorio(Linhas(11));
    Janela().Memo1->SetText(Alfabeto(400));
    Imprime(impressao_certificado_sanitario_casmiro_para);
    ASSERT_EQ(Paginas2(), 2);
    EXPECT_EQ(Celula2(0, 26, 4, 3), QStringLiteral("***"));
    EXPECT_EQ(Celula2(0, 28, 4, 3), Alfabeto(400).mid(126, 3));
    EXPECT_EQ(Celula2(0, 25, 122, 11), QStringLiteral("CONTINUA...")) << "at the last product line";
    // The footer at this break takes the shipper's name from the company table, while the last
    // footer takes it from the report's REMETENTE. Reading the name by SQL keeps the check in step
    // with the row stored by the fixture.
    EXPECT_EQ(Celula2(0, 34, 88, 30).trimmed(),
        QStringLiteral("100 - ")
            + QString::fromStdString(
                scalar("SELECT razao_social FROM vorta_fis.empresa WHERE codigo_empresa = 1")));
    EXPECT_EQ(Celula2(1, 15, 4, 3), Alfabeto(400).mid(252, 3));
    EXPECT_EQ(Celula2(1, 16, 4, 9), QStringLiteral("-18 GRAUS"));
    EXPECT_EQ(Celula2(1, 17, 4, 6), QStringLiteral("Temp.:"));
    EXPECT_EQ(Celula2(1, 34, 88, 20).trimmed(), QStringLiteral("100 - <REMETENTE>")) << "the last footer";
}

// Memo text starts in column 11 and is 72 wide, so it ends in column 82. Justifying pushes the
// nine letters of "congelado" to columns 74 to 82, and the leading blanks are dropped. The 80
// letters of the second memo line split into 72 and 8.
TEST_F(CasmiroParaTest, GuidePrintsTheMemoLinesAndKeepsTheMemo)
{
    std::vector<Linha> linhas = Linhas(3);
    for (Linha& l : linhas)
        l.Observacao = QStringLiteral("CARGA LACRADA");
    Relatorio(linhas);
    const QString memo = QStringLiteral("  manter congelado\n") + QString(80, QLatin1Char('x'));
    Janela().Memo1->SetText(memo);
    Imprime(impressao_guia_transito_casmiro_para);
    ASSERT_EQ(Paginas2(), 1);
    EXPECT_EQ(Celula2(0, 18, 4, 74), QString(74, QLatin1Char('*')));
    EXPECT_EQ(Celula2(0, 19, 4, 4), QStringLiteral("OBS:"));
    EXPECT_EQ(Celula2(0, 19, 11, 6), QStringLiteral("manter"));
    EXPECT_EQ(Celula2(0, 19, 74, 9), QStringLiteral("congelado")) << "justified to 72";
    EXPECT_EQ(Celula2(0, 20, 11, 72), QString(72, QLatin1Char('x')));
    EXPECT_EQ(Celula2(0, 20, 83, 20).trimmed(), QString()) << "a memo line is wrapped at 72";
    EXPECT_EQ(Celula2(0, 21, 11, 8), QString(8, QLatin1Char('x'))) << "and its rest follows on the next line";
    EXPECT_EQ(Celula2(0, 30, 23, 7), QStringLiteral("<NOTAS>"));
    EXPECT_EQ(Celula2(0, 30, 108, 16), QStringLiteral("Temp.: -18 GRAUS"));
    EXPECT_EQ(Celula2(0, 32, 88, 17), QStringLiteral("100 - <REMETENTE>"));
    EXPECT_EQ(Celula2(0, 34, 90, 18), QStringLiteral("100 - <EMBARCADOR>"));
    EXPECT_EQ(Celula2(0, 36, 88, 19), QStringLiteral("<LACRE> / S.I.F 100"));
    EXPECT_EQ(Janela().Memo1->Text(), memo) << "the memo is the user's after the run, untrimmed";
    Dourada(QStringLiteral("casmiro-para-guia"), Pagina2(0));
}

TEST_F(CasmiroParaTest, AGuideBreakAmongTheObservationLinesMovesTheInvoiceColumns)
{
    Relatorio(Linhas(12));
    QStringList memo;
    for (int i = 1; i <= 4; ++i)
        memo << QStringLiteral("linha %1").arg(i);
    Janela().Memo1->SetText(memo.join(QLatin1Char('\n')));
    Imprime(impressao_guia_transito_casmiro_para);
    ASSERT_EQ(Paginas2(), 2);
    EXPECT_EQ(Celula2(0, 27, 4, 3), QStringLiteral("***"));
    EXPECT_EQ(Celula2(0, 28, 11, 5), QStringLiteral("linha"));
    EXPECT_EQ(Celula2(0, 30, 27, 7), QStringLiteral("<NOTAS>")) << "a break among the observation lines";
    EXPECT_EQ(Celula2(1, 15, 4, 4), QStringLiteral("OBS:"));
    EXPECT_EQ(Celula2(1, 15, 82, 1), QStringLiteral("2"));
    EXPECT_EQ(Celula2(1, 30, 23, 7), QStringLiteral("<NOTAS>"));
    EXPECT_FALSE(Pagina2(0).contains(QStringLiteral("CONTINUA...")));
}

} // namespace
