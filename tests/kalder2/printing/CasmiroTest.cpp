// The Casmiro certificate and guide: the "Temp.:" line, the break that the
// observation forces, the pieces of the observation and the memo kept.
#include "CertificadoFixture.h"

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

// The certificate's pages are read from RDprint1 through the inherited helpers, the guide's from
// RDprint2 through the Celula2 below, which hides the inherited one.
class CasmiroTest : public CertificadoTest
{
protected:
    void SetUp() override
    {
        // Creates the window and the rows of shipment 7, so the lines below depend on it.
        CertificadoTest::SetUp();
        exec(conn(), "UPDATE vorta.config_vorta SET calculo_faturamento = 'METODO_A'");
        // The geometry is set before the printer is opened, in the same order as in the common
        // fixture.
        Janela().RDprint2->SetGeometria({50, 136, rdprint::Seis, rdprint::S10cpp});
        Janela().RDprint2->Abrir();
        Janela().Q_Pedidos->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsInteger(7);
        Janela().Q_Pedidos->Open();
        Janela().edVias->SetText(QStringLiteral("2"));
        Janela().edGrau1->SetText(QStringLiteral("-18"));
        Janela().AdrockDateTimeEdit3->SetTime(rtl::EncodeTime(8, 30, 0, 0));
    }
    // Takes the routine as a parameter so that certificate and guide run alike; each receives the
    // address of a local pointer to the window.
    void Roda(void (*rotina)(TCertificadoInspecao**))
    {
        TCertificadoInspecao* variavel = &Janela();
        rotina(&variavel);
    }
    QString Celula2(int p, int l, int c, int n)
    {
        // Column c counts from 1 and mid() from 0. A page that was not printed makes at() throw,
        // which fails the test.
        return Janela().RDprint2->Paginas().at(p).TextoLinha(l).mid(c - 1, n);
    }
};

TEST_F(CasmiroTest, TenRowsWithoutObservationPutTheTemperatureOnTheFootersLine)
{
    Relatorio(Linhas(10));
    Roda(impressao_certificado_sanitario_casmiro);
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(Celula(0, 25, 6, 15), QStringLiteral("Temp.: -18 GRAU"));
    EXPECT_EQ(Celula(0, 25, 68, 15), QStringLiteral("     55.027,500")) << "the last footer's totals";
    // SetUp gave this printer S10cpp, so S17cpp can only come from the run, even though the
    // certificate's pages are on RDprint1.
    EXPECT_EQ(Janela().RDprint2->FonteTamanhoPadrao(), rdprint::S17cpp);
    Dourada(QStringLiteral("casmiro-certificado-10"), Pagina(0));
}

TEST_F(CasmiroTest, TenRowsAndAMemoBreakBeforeTheObservation)
{
    Relatorio(Linhas(10));
    const QString memo = QStringLiteral("produto sob inspeção");
    Janela().Memo1->SetText(memo);
    Roda(impressao_certificado_sanitario_casmiro);
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Celula(0, 24, 124, 11), QStringLiteral("CONTINUA..."));
    EXPECT_EQ(Celula(0, 25, 68, 15).trimmed(), QString()) << "a page-break footer has no totals";
    // The print drops the accents of the memo's "inspeção", while the memo itself must keep them.
    EXPECT_EQ(Celula(1, 15, 6, 20), QStringLiteral("produto sob inspecao"));
    EXPECT_EQ(Celula(1, 16, 6, 15), QStringLiteral("Temp.: -18 GRAU"));
    EXPECT_EQ(Janela().Memo1->Text(), memo);
    Dourada(QStringLiteral("casmiro-certificado-10-memo-p1"), Pagina(0));
    Dourada(QStringLiteral("casmiro-certificado-10-memo-p2"), Pagina(1));
}

TEST_F(CasmiroTest, ALongObservationIsCutIntoPiecesWithNoCharacterRepeated)
{
    exec(conn(), "UPDATE vorta_ven.pedido SET observacao_certificado = 'pedido'");
    // SetUp has already opened the query, so it is reopened to pick up the updated observation.
    Janela().Q_Pedidos->Close();
    Janela().Q_Pedidos->Open();
    Relatorio(Linhas(1));
    Janela().Memo1->SetText(
        QString(126, QLatin1Char('a')) + QString(126, QLatin1Char('b')) + QStringLiteral("cc"));
    Roda(impressao_certificado_sanitario_casmiro);
    EXPECT_EQ(Celula(0, 17, 6, 126), QString(126, QLatin1Char('a')));
    EXPECT_EQ(Celula(0, 18, 6, 126), QString(126, QLatin1Char('b')));
    // The memo's 254 characters leave "cc" for the third piece, and the order's own observation
    // follows it after a blank.
    EXPECT_EQ(Celula(0, 19, 6, 10), QStringLiteral("cc pedido"));
    EXPECT_EQ(Celula(0, 20, 6, 7), QStringLiteral("Temp.: "));
}

TEST_F(CasmiroTest, GuideCarriesTheTemperatureInItsFooterAndKeepsTheMemo)
{
    std::vector<Linha> linhas = Linhas(3);
    for (Linha& l : linhas)
        l.Observacao = QStringLiteral("CARGA LACRADA");
    Relatorio(linhas);
    const QString memo = QStringLiteral("manter congelado\n") + QString(80, QLatin1Char('x'));
    Janela().Memo1->SetText(memo);
    Roda(impressao_guia_transito_casmiro);
    ASSERT_EQ(Janela().RDprint2->Paginas().size(), 1u);
    EXPECT_EQ(Celula2(0, 18, 6, 74), QString(74, QLatin1Char('*')));
    EXPECT_EQ(Celula2(0, 19, 6, 4), QStringLiteral("OBS:"));
    EXPECT_EQ(Celula2(0, 20, 13, 72), QString(72, QLatin1Char('x')));
    // Text from column 13 with a width of 72 ends in column 84, so column 85 is the first that
    // must stay empty.
    EXPECT_EQ(Celula2(0, 20, 85, 20).trimmed(), QString()) << "a memo line is wrapped at 72";
    EXPECT_EQ(Celula2(0, 21, 13, 8), QString(8, QLatin1Char('x'))) << "and its rest follows on the next line";
    EXPECT_EQ(Celula2(0, 25, 110, 17), QStringLiteral("Temp.: -18 GRAUS"));
    EXPECT_EQ(Celula2(0, 27, 90, 17), QStringLiteral("100 - <REMETENTE>"));
    EXPECT_EQ(Janela().Memo1->Text(), memo) << "the memo is the user's after the run";
    Dourada(QStringLiteral("casmiro-guia"), Janela().RDprint2->Paginas().at(0).Texto(50));
}

} // namespace
