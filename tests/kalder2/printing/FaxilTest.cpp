// The Faxil certificate: its own geometry, golden pages of the page breaks
// and the observation pieces, and the issue date from the billing date.
#include "CertificadoFixture.h"

#include "printing/U_ImpressaoFaxil.h"

#include "data/Param.h"
#include "data/Query.h"
#include "rdprint/RDprint.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Edit.h"
#include "vcl/Memo.h"

#include <gtest/gtest.h>

using namespace kalder2::printing;
using certtest::CertificadoTest;

namespace {

// Prepares what the Faxil layout reads besides the report rows: the open company and order
// queries, a copy count and a seal time. Tests that need one of these absent override it after
// SetUp.
class FaxilTest : public CertificadoTest
{
protected:
    void SetUp() override
    {
        // The base creates the window and its database, so it has to run before anything touches
        // Janela().
        CertificadoTest::SetUp();
        Janela().Q_Empresa->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(1);
        Janela().Q_Empresa->Open();
        // Load list 7 holds the fixture's order, whose own observation the layout appends to the
        // memo.
        Janela().Q_Pedidos->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsInteger(7);
        Janela().Q_Pedidos->Open();
        Janela().edVias->SetText(QStringLiteral("3"));
        Janela().AdrockDateTimeEdit3->SetTime(rtl::EncodeTime(8, 30, 0, 0));
    }
    void Roda()
    {
        TCertificadoInspecao* variavel = &Janela();
        impressao_certificado_sanitario_faxil(&variavel);
    }
    // Compares each printed page with a golden file of its own, numbered from 1: page 0 of
    // "faxil-11" is "faxil-11-p1".
    void Douradas(const QString& nome)
    {
        for (int p = 0; p < Paginas(); ++p)
            Dourada(QStringLiteral("%1-p%2").arg(nome).arg(p + 1), Pagina(p));
    }
};

TEST_F(FaxilTest, ElevenProductsBreakAfterTheTenthAndTheGeometryStays)
{
    // The 20th differs from the clock's 15th, which shows that the printed day comes from this
    // table.
    exec(conn(),
        "INSERT INTO pkg_nota_saida.data_faturamento_empresa (codigo_empresa, data) "
        "VALUES (1, timestamp '2026-03-20 00:00:00')");
    Relatorio(Linhas(11));
    Roda();
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Celula(0, 22, 4, 11), QStringLiteral("CONTINUA..."));
    EXPECT_EQ(Celula(1, 12, 4, 10), QStringLiteral("PRODUTO 11"));
    EXPECT_EQ(Celula(1, 13, 3, 90), QString(90, QLatin1Char('*')));
    EXPECT_EQ(Celula(1, 34, 66, 2), QStringLiteral("20")) << "the company's billing date";
    // The fixture opened the job with 155 columns and 53 lines; the layout sets its own size and
    // must still have it after the page break.
    EXPECT_EQ(Janela().RDprint1->TamanhoQteColunas(), 94);
    EXPECT_EQ(Janela().RDprint1->TamanhoQteLinhas(), 44);
    Douradas(QStringLiteral("faxil-11"));
}

// Ten rows reach the last body line, so no asterisk line is added and no page is opened for it.
TEST_F(FaxilTest, TenProductsWithoutObservationAreOnePage)
{
    Relatorio(Linhas(10));
    Roda();
    ASSERT_EQ(Paginas(), 1);
    EXPECT_FALSE(Pagina(0).contains(QStringLiteral("***")));
}

TEST_F(FaxilTest, AnObservationThatFindsThePageFullGoesOnWithItsPieces)
{
    // A billing date of its own: the golden pages must not follow the calendar.
    exec(conn(),
        "INSERT INTO pkg_nota_saida.data_faturamento_empresa (codigo_empresa, data) "
        "VALUES (1, timestamp '2026-12-16 00:00:00')");
    Relatorio(Linhas(9));
    // The letter changes after 86 characters, the width of a piece, so a cut one position off
    // would mix both letters in a cell run.
    const QString memo = QString(86, QLatin1Char('a')) + QString(14, QLatin1Char('b'));
    Janela().Memo1->SetText(memo);
    Roda();
    ASSERT_EQ(Paginas(), 2);
    // "CONTINUA..." goes to the line after the last product, over the asterisks.
    EXPECT_EQ(Celula(0, 21, 3, 90), QStringLiteral("*CONTINUA...") + QString(78, QLatin1Char('*')));
    EXPECT_EQ(Celula(1, 12, 4, 86), QString(86, QLatin1Char('a')));
    EXPECT_EQ(Celula(1, 13, 4, 14), QString(14, QLatin1Char('b')));
    EXPECT_EQ(Janela().Memo1->Text(), memo);
    Douradas(QStringLiteral("faxil-9-observacao"));
}

TEST_F(FaxilTest, ObservationPiecesStopAtThreeAndTheOrdersObservationFollowsTheMemo)
{
    exec(conn(), "UPDATE vorta_ven.pedido SET observacao_certificado = 'PEDIDO'");
    // SetUp opened the query before the update, so it has to be reopened to see the new
    // observation.
    Janela().Q_Pedidos->Close();
    Janela().Q_Pedidos->Open();
    Relatorio(Linhas(1));
    Janela().Memo1->SetText(QString(300, QLatin1Char('m')));
    Roda();
    EXPECT_EQ(Celula(0, 14, 4, 86), QString(86, QLatin1Char('m')));
    EXPECT_EQ(Celula(0, 16, 4, 86), QString(86, QLatin1Char('m')));
    EXPECT_EQ(Celula(0, 17, 1, 90).trimmed(), QString()) << "text past 258 characters is dropped";

    Janela().RDprint1->Abrir();
    Relatorio(Linhas(1));
    Janela().Memo1->SetText(QStringLiteral("memo"));
    Roda();
    // Memo and order observation are joined with one blank: 4 + 1 + 6 = 11 characters.
    EXPECT_EQ(Celula(0, 14, 4, 11), QStringLiteral("memo PEDIDO"));
}

// Three sources of the issue date in order: the typed date, the billing date, and today when the
// billing date cannot be read.
TEST_F(FaxilTest, AFailingBillingDateGivesTodayAndTheTypedDateWins)
{
    exec(conn(), "DROP FUNCTION pkg_nota_saida.data_faturamento(numeric)");
    Relatorio(Linhas(1));
    // A time of 0 and a copy count of 0 count as not given, so their cells stay blank instead of
    // showing "00:00:00" or "00".
    Janela().AdrockDateTimeEdit3->SetTime(0);
    Janela().edVias->SetText(QStringLiteral("0"));
    Roda();
    EXPECT_EQ(Celula(0, 34, 66, 2), QStringLiteral("15"));
    EXPECT_EQ(Celula(0, 30, 24, 8).trimmed(), QString()) << "no seal time";
    EXPECT_EQ(Celula(0, 32, 55, 2).trimmed(), QString()) << "no copies";
    Douradas(QStringLiteral("faxil-data-hoje"));

    Janela().RDprint1->Abrir();
    // The function is still dropped, so the 3rd can only come from this field.
    Janela().edit_data_emissao->SetDate(rtl::EncodeDate(2026, 2, 3));
    Relatorio(Linhas(1));
    Roda();
    EXPECT_EQ(Celula(0, 34, 66, 2), QStringLiteral("03"));
}

} // namespace
