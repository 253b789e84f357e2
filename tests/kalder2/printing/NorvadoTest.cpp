// The Norvado certificate and guide on the window's RDprint2: golden pages
// of the main road and the page-filling edges, the "SOLBERRA" sender, and
// the memo left as it was.
#include "CertificadoFixture.h"

#include "printing/U_ImpressaoNorvado.h"

#include "data/Query.h"
#include "rdprint/RDprint.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Edit.h"
#include "vcl/Memo.h"

#include <gtest/gtest.h>

using namespace kalder2::printing;
using certtest::CertificadoTest;

namespace {

using TRotina = void (*)(TCertificadoInspecao**);

// The fixture prepares the window and the database, while the helpers here read RDprint2, the
// printer these routines write to. Tests that add products, a memo or a sender do so before Roda,
// because the pages are read straight after it.
class NorvadoTest : public CertificadoTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first, since the lines below need its connection and window.
        CertificadoTest::SetUp();
        exec(conn(), "UPDATE vorta.config_vorta SET calculo_faturamento = 'METODO_A'");
        // The host gives the narrow form the width of these layouts.
        Janela().RDprint2->SetGeometria({53, 155, rdprint::Seis, rdprint::S10cpp});
        // The printer is opened after the geometry is set, and again by any test that prints
        // twice, so that page 0 belongs to the run under test.
        Janela().RDprint2->Abrir();
        Janela().edVias->SetText(QStringLiteral("2"));
        Janela().AdrockDateTimeEdit3->SetTime(rtl::EncodeTime(8, 30, 0, 0));
    }

    // The routines take a pointer to a pointer, so the window's address needs a local variable of
    // its own to point at.
    void Roda(TRotina rotina)
    {
        TCertificadoInspecao* variavel = &Janela();
        rotina(&variavel);
    }
    int Paginas2() const { return int(janela2().RDprint2->Paginas().size()); }
    QString Pagina2(int i) const { return janela2().RDprint2->Paginas().at(i).Texto(53); }
    // Columns count from 1 as on the printed form, hence c - 1 for mid, while the line number goes
    // through unchanged. A cell past the end of the text comes back shorter than n and fails the
    // comparison.
    QString Celula2(int p, int l, int c, int n) const
    {
        return janela2().RDprint2->Paginas().at(p).TextoLinha(l).mid(c - 1, n);
    }
    // Pages count from 0 in the code and from 1 in the golden names, so the first page is
    // <nome>-p1.
    void Douradas(const QString& nome)
    {
        for (int p = 0; p < Paginas2(); ++p)
            Dourada(QStringLiteral("%1-p%2").arg(nome).arg(p + 1), Pagina2(p));
    }
    // Products 2..n on the invoice of the fixture's order, one row each in the guide.
    void MaisProdutos(int Total)
    {
        // Product g and its item share the number g, which also gives the quantity and a weight of
        // 100 * g. A Total of 3 adds products 2 and 3 with weights 200 and 300; a Total of 1 makes
        // an empty series and adds nothing.
        exec(conn(),
            "INSERT INTO vorta_ven.produto (sequencial_produto, codigo_produto, descricao_faturamento, "
            "especie_volume) SELECT g, 500 + g, 'PRODUTO ' || lpad(g::text, 2, '0'), 'CAIXAS' "
            "FROM generate_series(2, "
                + std::to_string(Total)
                + ") g;"
                  "INSERT INTO vorta_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, "
                  "sequencial_produto, quantidade, peso) SELECT g, 1, g, g, 100 * g FROM generate_series(2, "
                + std::to_string(Total) + ") g");
    }

private:
    // Janela() is not const, so the cast lets the const readers above use it; they only read pages
    // through it.
    const host::TF_CertificadoInspecao& janela2() const { return const_cast<NorvadoTest*>(this)->Janela(); }
};

// Twelve products fit on one page without a memo, as the next test shows, so the memo alone causes
// the second page here.
TEST_F(NorvadoTest, CertificateWithTwelveProductsAndAMemoPutsTheObservationOnASecondPage)
{
    Relatorio(Linhas(12));
    const QString memo = QStringLiteral("Carga inspecionada na origem");
    Janela().Memo1->SetText(memo);
    Roda(impressao_certificado_sanitario_norvado);
    ASSERT_EQ(Paginas2(), 2);
    EXPECT_EQ(Celula2(0, 22, 124, 11), QStringLiteral("CONTINUA..."));
    EXPECT_EQ(Celula2(1, 11, 9, 28), memo);
    EXPECT_EQ(Celula2(1, 24, 76, 15), QStringLiteral("          0,000")) << "the last page has no products";
    // The routine may rearrange the text for printing but must hand the edit back unchanged.
    EXPECT_EQ(Janela().Memo1->Text(), memo);
    Douradas(QStringLiteral("norvado-certificado-12-memo"));
}

TEST_F(NorvadoTest, CertificateWithTwelveProductsAndNoMemoIsOnePage)
{
    Relatorio(Linhas(12));
    Roda(impressao_certificado_sanitario_norvado);
    ASSERT_EQ(Paginas2(), 1);
    // A full body leaves no room for the closing asterisks, so a run of four would mean the filler
    // overwrote a product or moved.
    EXPECT_FALSE(Pagina2(0).contains(QStringLiteral("****")));
    Douradas(QStringLiteral("norvado-certificado-12"));
}

TEST_F(NorvadoTest, CertificatePrintsUpToThreeMemoPieces)
{
    // With pieces of 126 characters, 252 gives exactly two and 253 starts a third. A length of 400
    // would need four, since 3 * 126 is 378, and the fourth is dropped. A single character counts
    // as no memo.
    const struct
    {
        int Tamanho;
        int Pecas;
    } casos[] = {{1, 0}, {252, 2}, {253, 3}, {400, 3}};
    for (const auto& c : casos) {
        Janela().RDprint2->Abrir();
        Relatorio(Linhas(1));
        Janela().Memo1->SetText(QString(c.Tamanho, QLatin1Char('m')));
        Roda(impressao_certificado_sanitario_norvado);
        int pecas = 0;
        // Four lines are searched although three pieces are the limit, so a fourth piece on the
        // next line would be counted and fail the case.
        for (int linha = 13; linha <= 16; ++linha)
            pecas += Celula2(0, linha, 9, 1) == QStringLiteral("m") ? 1 : 0;
        EXPECT_EQ(pecas, c.Pecas) << c.Tamanho << " characters";
    }
}

TEST_F(NorvadoTest, SolberraShipsAsTheNorvadoPlantAndOnlyInCapitals)
{
    exec(conn(),
        "INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (3, 'Frigorífico Norvado SA')");
    data::TQuery* q = Janela().Q_Relatorio;
    q->Close();
    // One literal row replaces the report, with a different letter for each party, so a cell shows
    // which column it came from. The query is closed before its text changes and opened again
    // before the print.
    q->SQL().SetText(QStringLiteral(
        "SELECT 'P' DESCRICAO, 1 PESO, 1 QUANTIDADE, 'CX' NATUREZA_VOLUME, 'C' CONSIGNATARIO, 'D' DESTINO, "
        "'SOLBERRA' REMETENTE, 'E' EMBARCADOR, 'N' NOTAS, 'M' MEIO_TRANSPORTE, 'L' NUMERO_LACRE FROM DUAL"));
    q->Open();
    Roda(impressao_certificado_sanitario_norvado);
    // The sender's cell takes the registered name inserted above, and the shipper's cell takes a
    // fixed name in place of 'E'.
    EXPECT_EQ(Celula2(0, 26, 86, 22), QStringLiteral("Frigorífico Norvado SA"));
    EXPECT_EQ(Celula2(0, 28, 86, 24), QStringLiteral("FRIGORIFICO NORVADO LTDA"));

    Janela().RDprint2->Abrir();
    q->Close();
    // The quotes are part of the search text, so only the sender's literal changes. In mixed case
    // both cells must show the report's own values again.
    q->SQL().SetText(q->SQL().Text().replace(QStringLiteral("'SOLBERRA'"), QStringLiteral("'Solberra'")));
    q->Open();
    Roda(impressao_certificado_sanitario_norvado);
    EXPECT_EQ(Celula2(0, 26, 86, 8), QStringLiteral("Solberra"));
    EXPECT_EQ(Celula2(0, 28, 86, 1), QStringLiteral("E"));
}

TEST_F(NorvadoTest, GuideWithThreeProductsAndALongObservationFillsTheBody)
{
    MaisProdutos(3);
    const QString memo = QString(200, QLatin1Char('o'));
    Janela().Memo1->SetText(memo);
    Roda(impressao_guia_transito_norvado);
    ASSERT_EQ(Paginas2(), 1);
    EXPECT_EQ(Celula2(0, 15, 5, 126), QString(126, QLatin1Char('*')));
    EXPECT_EQ(Celula2(0, 16, 5, 6), QStringLiteral("Obs:oo"));
    EXPECT_EQ(Celula2(0, 17, 5, 126), QString(78, QLatin1Char('o')) + QString(48, QLatin1Char('X')));
    // The X filling goes on below the observation, so the blank part of the body cannot be written
    // on later.
    EXPECT_EQ(Celula2(0, 26, 5, 126), QString(126, QLatin1Char('X')));
    EXPECT_EQ(Janela().Memo1->Text(), memo);
    Douradas(QStringLiteral("norvado-guia-3-observacao"));
}

TEST_F(NorvadoTest, GuideRepeatsTheObservationBlockAtTheFootOfEveryFullPage)
{
    MaisProdutos(16);
    Janela().Memo1->SetText(QString(200, QLatin1Char('o')));
    Roda(impressao_guia_transito_norvado);
    ASSERT_EQ(Paginas2(), 2);
    EXPECT_EQ(Celula2(0, 24, 5, 3), QStringLiteral("***"));
    EXPECT_EQ(Celula2(0, 27, 76, 15), QStringLiteral("      7.700,000")) << "products 1 to 12";
    EXPECT_EQ(Celula2(1, 12, 5, 10), QStringLiteral("PRODUTO 13"));
    Douradas(QStringLiteral("norvado-guia-16"));
}

// Without a memo there is one line of asterisks after the last product and nothing below it,
// unlike the X filling that follows an observation.
TEST_F(NorvadoTest, GuideWithThreeProductsAndNoMemoClosesWithAsterisks)
{
    MaisProdutos(3);
    Janela().edVias->SetText(QStringLiteral("0"));
    Roda(impressao_guia_transito_norvado);
    EXPECT_EQ(Celula2(0, 15, 5, 74), QString(74, QLatin1Char('*')));
    EXPECT_EQ(Celula2(0, 16, 1, 50).trimmed(), QString());
    EXPECT_EQ(Celula2(0, 37, 74, 2).trimmed(), QString()) << "no copies for 0";
    EXPECT_EQ(Celula2(0, 32, 35, 9), QStringLiteral("S.I.F 100")) << "the origin falls back to the SIF";
}

} // namespace
