/*
 * Prints the stand-alone guide and certificate and checks where the items, the observation and the
 * page breaks fall. Prepara stores the items, fills the window and opens its queries; Guia or
 * Certificado then hands that same window to the print routine, and the pages are read back from
 * its RDprint1. Pages count from 0, and the columns given to mid() count from 0 as well.
 */
#include "CertificadoFixture.h"

#include "printing/U_ImpressaoAvulsa.h"

#include "data/Query.h"
#include "rdprint/RDprint.h"
#include "vcl/Edit.h"
#include "vcl/Memo.h"

#include <gtest/gtest.h>

using namespace kalder2::printing;
using certtest::CertificadoTest;

namespace {

// The stand-alone window with Itens items typed (weights 1 to Itens) and the form's texts as markers.
class AvulsoTest : public CertificadoTest
{
protected:
    // Meant for one call per test: it appends an "order by" to the query's SQL and inserts its
    // rows again each time. The rows must be stored before the query is reopened, or it would not
    // show them.
    void Prepara(int Itens, const QString& Observacao)
    {
        // Item i weighs i, so a printed weight tells which item stands on a line and a total tells
        // which items were added up.
        for (int i = 1; i <= Itens; ++i)
            exec(conn(),
                "INSERT INTO vorta_ven.temp_certificado_avulsa (sequencial_produto, peso, volume, natureza) "
                "VALUES (1, "
                    + std::to_string(i) + ", 2, 'CAIXAS')");
        host::TF_CertificadoInspecaoAvulsa& j = Avulsa();
        for (int n = 2; n <= 15; ++n)
            j.Componente<vcl::TEdit>(QStringLiteral("Edit%1").arg(n)).SetText(QStringLiteral("<E%1>").arg(n));
        j.Memo1->SetText(Observacao);
        j.Q_Certificado_Avulsa->Close();
        // Sorting by weight fixes the print order as 1, 2, 3 and so on, which the line checks
        // depend on.
        j.Q_Certificado_Avulsa->SQL().Add(QStringLiteral(" order by t.peso"));
        j.Q_Certificado_Avulsa->Open();
        j.Q_Empresa->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(1);
        j.Q_Empresa->Open();
    }
    void Guia()
    {
        // The routine wants the address of a pointer to the window, so the pointer needs a
        // variable of its own.
        TCertificadoInspecaoAvulsa* v = &Avulsa();
        impressao_guia_transito_avulso_galdeco(&v);
    }
    void Certificado()
    {
        TCertificadoInspecaoAvulsa* v = &Avulsa();
        impressao_certificado_sanitario_avulso_galdeco(&v);
    }
    const std::vector<rdprint::TPagina>& Paginas() { return Avulsa().RDprint1->Paginas(); }
    QString Texto(int p) { return Paginas().at(p).Texto(44); }
    QString Linha(int p, int l) { return Paginas().at(p).TextoLinha(l); }
};

TEST_F(AvulsoTest, AGuideWithThreeItemsClosesThemAndFillsTheAreaWithTheObservation)
{
    Prepara(3, QStringLiteral("carne resfriada  "));
    Guia();
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_EQ(Linha(0, 15).mid(4), QString(74, QLatin1Char('*')));
    // "OBS:" and the trimmed text take 19 characters, and 107 fillers complete the line of 126.
    EXPECT_EQ(Linha(0, 16).mid(4), QStringLiteral("OBS:carne resfriada") + QString(107, QLatin1Char('X')));
    for (int l = 17; l <= 25; ++l)
        EXPECT_EQ(Linha(0, l).mid(4), QString(126, QLatin1Char('X'))) << l;
    EXPECT_EQ(Linha(0, 26), QString());
    // The total of the weights 1, 2 and 3.
    EXPECT_EQ(Linha(0, 27).mid(75, 15), QStringLiteral("          6,000"));
    // The two trailing blanks are left out in print but must still be in the memo.
    EXPECT_EQ(Avulsa().Memo1->Text(), QStringLiteral("carne resfriada  "));
    Dourada(QStringLiteral("avulso-guia"), Texto(0));
}

TEST_F(AvulsoTest, SixteenItemsOnAGuideBreakAfterTheFifteenthWithTheSecondPagesOwnTotals)
{
    Prepara(16, QString());
    Guia();
    ASSERT_EQ(Paginas().size(), 2u);
    EXPECT_EQ(Linha(0, 26).mid(75, 15), QStringLiteral("         15,000"));
    EXPECT_EQ(Linha(1, 12).mid(75, 15), QStringLiteral("         16,000"));
    EXPECT_EQ(Linha(1, 27).mid(75, 15), QStringLiteral("         16,000"));
}

TEST_F(AvulsoTest, AnObservationBelowFourteenItemsOfAGuideGoesOnOnANewPage)
{
    Prepara(14, QStringLiteral("nada se perde"));
    Guia();
    ASSERT_EQ(Paginas().size(), 2u);
    EXPECT_EQ(Linha(0, 26).mid(4), QString(74, QLatin1Char('*')));
    EXPECT_TRUE(Linha(1, 12).mid(4).startsWith(QStringLiteral("OBS:nada se perde")));
    // The second page holds observation text and no items, hence a total of zero.
    EXPECT_EQ(Linha(1, 27).mid(75, 15), QStringLiteral("          0,000"));
}

TEST_F(AvulsoTest, ACertificateOfTwoItemsPrintsALongObservationInPiecesOf126)
{
    const QString obs = QString(300, QLatin1Char('a'));
    Prepara(2, obs);
    Certificado();
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_EQ(Linha(0, 13).mid(8), QString(73, QLatin1Char('*')));
    EXPECT_EQ(Linha(0, 14).mid(8), QString(126, QLatin1Char('a')));
    // 300 characters make pieces of 126, 126 and 48; the last is filled up with 78 marks.
    EXPECT_EQ(Linha(0, 16).mid(8), QString(48, QLatin1Char('a')) + QString(78, QLatin1Char('X')));
    EXPECT_EQ(Linha(0, 22).mid(8), QString(126, QLatin1Char('X')));
    Dourada(QStringLiteral("avulso-certificado"), Texto(0));
}

TEST_F(AvulsoTest, TwelveItemsOnACertificateContinueAndTheObservationStartsTheNextPage)
{
    Prepara(12, QStringLiteral("fim"));
    Certificado();
    ASSERT_EQ(Paginas().size(), 2u);
    EXPECT_EQ(Linha(0, 22).mid(123), QStringLiteral("CONTINUA..."));
    EXPECT_TRUE(Linha(1, 11).mid(8).startsWith(QStringLiteral("fimXXX")));
}

TEST_F(AvulsoTest, TheLastCharacterOfAnObservationIsPrintedEvenWhenThePageIsFull)
{
    Prepara(10, QString(126, QLatin1Char('b')) + QLatin1Char('c'));
    Certificado();
    ASSERT_EQ(Paginas().size(), 2u) << Texto(0).toStdString();
    EXPECT_EQ(Linha(0, 22).mid(8), QString(126, QLatin1Char('b')));
    EXPECT_EQ(Linha(0, 20).mid(123), QStringLiteral("CONTINUA..."));
    EXPECT_EQ(Linha(1, 11).mid(8), QStringLiteral("c") + QString(125, QLatin1Char('X')));
    Dourada(QStringLiteral("avulso-certificado-127-p2"), Texto(1));
}

} // namespace
