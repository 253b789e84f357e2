// The Galdeco certificate (a page run per invoice, the observation block
// kept at the foot of each invoice's page, the issue date or the server's)
// and guide (the grid's orders, refused without a selection, the observation
// area read from a copy of the memo).
#include "CertificadoFixture.h"
#include "support/QtPrinters.h"

#include "printing/U_ImpressaoGaldeco.h"

#include "data/Param.h"
#include "data/Query.h"
#include "rdprint/RDprint.h"
#include "rtl/Exceptions.h"
#include "vcl/CheckBox.h"
#include "vcl/DBGrid.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Edit.h"
#include "vcl/Guard.h"
#include "vcl/Memo.h"

#include <gtest/gtest.h>

using namespace kalder2::printing;
using certtest::CertificadoTest;

namespace {

// Prints on RDprint2 in the narrow form. The certificate takes its rows from the orders under key
// 0, the guide from the rows selected in the grid, so the helpers below change the database or the
// selection, and they must run before Imprime.
class GaldecoTest : public CertificadoTest
{
protected:
    void SetUp() override
    {
        CertificadoTest::SetUp();
        AbreRDprint2();
        Janela().edVias->SetText(QStringLiteral("2"));
        Janela().edSerie->SetText(QStringLiteral("1"));
        Janela().edGrau1->SetText(QStringLiteral("-18"));
        Janela().AdrockDateTimeEdit3->SetTime(rtl::EncodeTime(8, 30, 0, 0));
        // Deliberately not the 15th of the fixture's clock, so a printed day reveals which date
        // was used.
        Janela().edit_data_emissao->SetDate(rtl::EncodeDate(2026, 3, 12));
    }
    const rdprint::TRDprint& R2() { return *Janela().RDprint2; }
    // The first invoice (9001) gets products 2 .. Quantidade, so it holds Quantidade rows.
    void Produtos(int Quantidade)
    {
        exec(conn(),
            QStringLiteral(R"SQL(
            UPDATE vorta_ven.item_saida_produto SET peso = 10 WHERE id_item_saida_produto = 1;
            INSERT INTO vorta_ven.produto (sequencial_produto, codigo_produto, descricao_faturamento, especie_volume, sif)
                 SELECT g, 500 + g, 'PRODUTO ' || lpad(g::text, 2, '0'), 'CAIXAS', 100 FROM generate_series(2, %1) g;
            INSERT INTO vorta_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade, peso)
                 SELECT g, 1, g, g, 10 * g FROM generate_series(2, %1) g;
        )SQL")
                .arg(Quantidade)
                .toStdString());
    }
    // A second order on the load list, invoice 9002 of another client with two products.
    void SegundaNota()
    {
        exec(conn(), R"SQL(
            INSERT INTO vorta_fin.cliente (codigo_cliente, razao_social, cidade, uf) VALUES (6, 'Mercado Norte', 'Sinop', 'MT');
            INSERT INTO vorta_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio)
                 VALUES (2, 1002, 1, 6, 7);
            INSERT INTO vorta_mat.nota_saida (sequencial_nota_saida, nota_saida, codigo_empresa, codigo_cliente,
                                              sequencial_romaneio, sequencial_pedido, situacao, data_emissao)
                 VALUES (2, 9002, 1, 6, 7, 2, 'G', timestamp '2026-03-14 00:00:00');
            INSERT INTO vorta_ven.produto (sequencial_produto, codigo_produto, descricao_faturamento, especie_volume)
                 SELECT g, 500 + g, 'OUTRO ' || g, 'CAIXAS' FROM generate_series(20, 21) g;
            INSERT INTO vorta_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade, peso)
                 SELECT g, 2, g, 1, 100 FROM generate_series(20, 21) g;
            INSERT INTO vorta.clausula_in (chave, numero) VALUES (0, 2);
        )SQL");
    }
    // The grid shows the rows of Q_Pedidos, so the query must be open before rows can be selected.
    // Every order of load list 7 is taken.
    void SelecionaPedidos()
    {
        Janela().Q_Pedidos->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsInteger(7);
        Janela().Q_Pedidos->Open();
        for (int i = 0; i < Janela().Q_Pedidos->RecordCount(); ++i)
            Janela().DBGrid2->SelectRow(i, true);
    }
};

TEST_F(GaldecoTest, CertificateOfThreeRowsClosesWithAsterisksAboveItsFooter)
{
    Produtos(3);
    Imprime(impressao_certificado_sanitario_galdeco);
    ASSERT_EQ(Paginas2(), 1);
    EXPECT_EQ(Celula2(0, 11, 9, 22), QStringLiteral("CARNE BOVINA CONGELADA"));
    EXPECT_EQ(Celula2(0, 13, 9, 10), QStringLiteral("PRODUTO 03"));
    EXPECT_EQ(Celula2(0, 14, 9, 126), QString(126, QLatin1Char('*')));
    EXPECT_EQ(Celula2(0, 24, 22, 4), QStringLiteral("9001"));
    EXPECT_EQ(Celula2(0, 24, 76, 15), QStringLiteral("         60,000"));
    EXPECT_EQ(Celula2(0, 26, 86, 23), QStringLiteral("Frigorífico Rustel Ltda"));
    EXPECT_EQ(Celula2(0, 27, 86, 15), QStringLiteral("Açougue Central"));
    EXPECT_EQ(Celula2(0, 34, 76, 2), QStringLiteral("12")) << "the issue date typed";
    EXPECT_FALSE(Pagina2(0).contains(QStringLiteral("CONTINUA...")));
    Dourada(QStringLiteral("galdeco-certificado-3"), Pagina2(0));
}

TEST_F(GaldecoTest, TheObservationBlockTakesTheLastLinesOfTheInvoicesPage)
{
    Produtos(5);
    const QString memo = Alfabeto(200);
    Janela().Memo1->SetText(memo);
    Imprime(impressao_certificado_sanitario_galdeco);
    ASSERT_EQ(Paginas2(), 1);
    EXPECT_EQ(Celula2(0, 15, 9, 10), QStringLiteral("PRODUTO 05"));
    EXPECT_EQ(Celula2(0, 16, 9, 126), QString(126, QLatin1Char('*')));
    // "Obs:" takes 4 of the 126 cells, so 122 letters fit on the first line. The other 78 go to
    // the second, and 48 X complete it.
    EXPECT_EQ(Celula2(0, 17, 9, 126), QStringLiteral("Obs:") + memo.left(122));
    EXPECT_EQ(Celula2(0, 18, 9, 126), memo.mid(122) + QString(48, QLatin1Char('X')));
    for (int linha = 19; linha <= 22; ++linha)
        EXPECT_EQ(Celula2(0, linha, 9, 127), QString(126, QLatin1Char('X'))) << linha;
    EXPECT_EQ(Celula2(0, 23, 9, 10).trimmed(), QString());
    EXPECT_EQ(Janela().Memo1->Text(), memo) << "the user's memo is never written";
}

// Two lines are needed for 200 letters and one for the asterisks, so a page of twelve body lines
// keeps only nine for products. Rows 10 to 12 move to a second page, which repeats the observation
// below its own asterisks.
TEST_F(GaldecoTest, AFullInvoiceReservesTheBlockOnEveryPage)
{
    Produtos(12);
    const QString memo = Alfabeto(200);
    Janela().Memo1->SetText(memo);
    Imprime(impressao_certificado_sanitario_galdeco);
    ASSERT_EQ(Paginas2(), 2);
    EXPECT_EQ(Celula2(0, 19, 9, 10), QStringLiteral("PRODUTO 09"));
    EXPECT_EQ(Celula2(0, 20, 9, 3), QStringLiteral("***"));
    EXPECT_EQ(Celula2(0, 22, 9, 126), memo.mid(122) + QString(48, QLatin1Char('X')));
    EXPECT_EQ(Celula2(0, 23, 124, 11), QStringLiteral("CONTINUA..."));
    // 10 x (1 + 2 + ... + 9) = 450; the second page starts from zero and gives 100 + 110 + 120 =
    // 330.
    EXPECT_EQ(Celula2(0, 24, 76, 15), QStringLiteral("        450,000")) << "the totals of rows 1 to 9";
    EXPECT_EQ(Celula2(1, 11, 9, 10), QStringLiteral("PRODUTO 10"));
    EXPECT_EQ(Celula2(1, 14, 9, 3), QStringLiteral("***"));
    EXPECT_EQ(Celula2(1, 22, 9, 3), QStringLiteral("XXX"));
    EXPECT_EQ(Celula2(1, 24, 76, 15), QStringLiteral("        330,000"));
    Dourada(QStringLiteral("galdeco-certificado-12-observacao-p1"), Pagina2(0));
    Dourada(QStringLiteral("galdeco-certificado-12-observacao-p2"), Pagina2(1));
}

TEST_F(GaldecoTest, AnObservationLongerThanThePageNeverReachesTheFooter)
{
    Produtos(2);
    Janela().Memo1->SetText(Alfabeto(1700));
    Imprime(impressao_certificado_sanitario_galdeco);
    ASSERT_EQ(Paginas2(), 1);
    EXPECT_EQ(Celula2(0, 13, 9, 3), QStringLiteral("***"));
    EXPECT_EQ(Celula2(0, 22, 9, 3), Alfabeto(1700).mid(122 + 126 * 7, 3));
    EXPECT_EQ(Celula2(0, 23, 1, 136).trimmed(), QString());
    EXPECT_EQ(Celula2(0, 24, 22, 4), QStringLiteral("9001"));
    EXPECT_EQ(Celula2(0, 24, 9, 10).trimmed(), QString()) << "the footer's line holds no observation";
}

// A change of invoice ends the page with that invoice's footer and totals even when body lines are
// free. It is not a continuation, so no "CONTINUA..." may appear.
TEST_F(GaldecoTest, EachInvoiceStartsAPageAfterTheFooterOfTheLast)
{
    Produtos(2);
    SegundaNota();
    Imprime(impressao_certificado_sanitario_galdeco);
    ASSERT_EQ(Paginas2(), 2);
    EXPECT_EQ(Celula2(0, 13, 9, 126).trimmed(), QString()) << "the asterisks close the last invoice only";
    EXPECT_EQ(Celula2(1, 13, 9, 126), QString(126, QLatin1Char('*')));
    EXPECT_EQ(Celula2(0, 24, 22, 5), QStringLiteral("9001 "));
    // 10 + 20 for the first invoice and 2 x 100 for the second: the totals are reset between them.
    EXPECT_EQ(Celula2(0, 24, 76, 15), QStringLiteral("         30,000"));
    EXPECT_FALSE(Pagina2(0).contains(QStringLiteral("CONTINUA...")));
    EXPECT_EQ(Celula2(1, 11, 9, 7), QStringLiteral("OUTRO 2"));
    EXPECT_EQ(Celula2(1, 24, 22, 4), QStringLiteral("9002"));
    EXPECT_EQ(Celula2(1, 24, 76, 15), QStringLiteral("        200,000"));
    EXPECT_EQ(Celula2(1, 27, 86, 15), QStringLiteral("Açougue Central")) << "fixed before the first line";
}

// The server's clock is moved away from both the typed date and the application's clock, so the
// 20th of May can come from nowhere else. A date of 0 means that none was given.
TEST_F(GaldecoTest, WithoutAnIssueDateTheServersDateIsPrinted)
{
    exec(conn(), "SELECT compat.set_server_clock(timestamp '2026-05-20 09:00:00')");
    Janela().edit_data_emissao->SetDate(0);
    Imprime(impressao_certificado_sanitario_galdeco);
    EXPECT_EQ(Celula2(0, 34, 76, 2), QStringLiteral("20"));
    EXPECT_EQ(Celula2(0, 34, 86, 4), QStringLiteral("Maio"));
    EXPECT_EQ(Celula2(0, 34, 126, 2), QStringLiteral("26"));
}

// The user empties the issue date in the host's window: the layout's own
// rule, the server's date, is printed instead of the date the field held.
TEST_F(GaldecoTest, AnIssueDateTheUserEmptiedLeavesTheServersDate)
{
    // The server's date must differ from the one SetUp typed, otherwise the prints with and
    // without an issue date would look alike.
    exec(conn(), "SELECT compat.set_server_clock(timestamp '2026-05-20 09:00:00')");
    vcl::TCheckBox* data = Janela().chkDataEmissao;
    // SetUp gave the field a date, so the box has to be ticked here; otherwise unticking it would
    // change nothing and the test would prove nothing.
    ASSERT_TRUE(data->Checked());
    vcl::Dispatch(data, [data] { data->SetChecked(false); });
    // Unticking leaves 0 in the field, the same value the previous test sets directly, and this is
    // what the layout takes as no date.
    EXPECT_EQ(Janela().edit_data_emissao->Date(), 0);
    Imprime(impressao_certificado_sanitario_galdeco);
    EXPECT_EQ(Celula2(0, 34, 76, 2), QStringLiteral("20"));
    EXPECT_EQ(Celula2(0, 34, 86, 4), QStringLiteral("Maio"));
    EXPECT_EQ(Celula2(0, 34, 126, 2), QStringLiteral("26"));
}

// One company name and the sender and shipper it must lead to.
struct CasoSolberra
{
    const char* Nome;
    // Read as Latin-1 and placed between quotes in the SQL text, so it has to be plain ASCII
    // without an apostrophe.
    const char* Razao; // the company's name, as the report's REMETENTE
    // Whether a company with code 3 exists; its name becomes the sender when the rule applies.
    bool EmpresaTres;
    const char* Remetente;
    const char* Embarcador;
};

class SolberraTest : public GaldecoTest, public testing::WithParamInterface<CasoSolberra>
{
};

// For the exact upper-case name the sender is taken from company 3 and the shipper is a fixed
// text. Other names, even the same one in another case, are printed in both places as they stand.
TEST_P(SolberraTest, SenderAndShipperFollowTheRule)
{
    const CasoSolberra& c = GetParam();
    exec(conn(),
        QStringLiteral("UPDATE vorta_fis.empresa SET razao_social = '%1' WHERE codigo_empresa = 1")
            .arg(QLatin1String(c.Razao))
            .toStdString());
    if (c.EmpresaTres)
        exec(conn(),
            "INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (3, 'Empresa Tres')");
    Imprime(impressao_certificado_sanitario_galdeco);
    // Thirty cells are read and trimmed, so a sender that could not be found compares as an empty
    // text.
    EXPECT_EQ(Celula2(0, 26, 86, 30).trimmed(), QString::fromUtf8(c.Remetente));
    EXPECT_EQ(Celula2(0, 28, 86, 30).trimmed(), QString::fromUtf8(c.Embarcador));
}

// The second case removes company 3: the sender stays blank while the fixed shipper is still
// printed. The third shows that the comparison depends on upper and lower case.
INSTANTIATE_TEST_SUITE_P(Casos, SolberraTest,
    testing::Values(CasoSolberra{"solberra", "SOLBERRA", true, "Empresa Tres", "FRIGORIFICO NORVADO LTDA"},
        CasoSolberra{"sem_empresa_tres", "SOLBERRA", false, "", "FRIGORIFICO NORVADO LTDA"},
        CasoSolberra{"outra_grafia", "Solberra", true, "Solberra", "Solberra"}),
    [](const testing::TestParamInfo<CasoSolberra>& i) { return std::string(i.param.Nome); });

// The orders are loaded but none is selected. The refusal must come before the guide replaces the
// orders under key 0 and before it prints a line.
TEST_F(GaldecoTest, GuideWithNothingSelectedIsRefused)
{
    Janela().Q_Pedidos->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsInteger(7);
    Janela().Q_Pedidos->Open();
    Ui().ExpectMessage(QStringLiteral("Não há produtos para imprimir!"));
    // Imprime calls the routine directly, so the abort that follows the message arrives here as an
    // exception.
    EXPECT_THROW(Imprime(impressao_guia_transito_galdecobeef), rtl::EAbort);
    EXPECT_EQ(scalar("SELECT count(*) FROM vorta.clausula_in WHERE chave = 0"), "1") << "key 0 is untouched";
    EXPECT_TRUE(R2().Paginas().empty() || R2().Paginas().front().UltimaLinha() == 0);
}

TEST_F(GaldecoTest, GuidePrintsFivePiecesOfTheMemoBelowItsProducts)
{
    Produtos(3);
    SelecionaPedidos();
    const QString memo = QStringLiteral("Carga lacrada na saida");
    Janela().Memo1->SetText(memo);
    Imprime(impressao_guia_transito_galdecobeef);
    ASSERT_EQ(Paginas2(), 1);
    EXPECT_EQ(Celula2(0, 14, 5, 10), QStringLiteral("PRODUTO 03"));
    EXPECT_EQ(Celula2(0, 15, 5, 74), QString(74, QLatin1Char('*')));
    EXPECT_EQ(Celula2(0, 16, 5, 4), QStringLiteral("OBS:"));
    // "OBS:" fills columns 5 to 8 and the text starts in column 9. Behind the 22 characters of the
    // memo the line is filled with alternating blanks and X.
    EXPECT_EQ(Celula2(0, 16, 9, 24), QStringLiteral("Carga lacrada na saida X"));
    EXPECT_EQ(Celula2(0, 20, 9, 3), QStringLiteral("X X")) << "the fifth piece";
    EXPECT_EQ(Celula2(0, 21, 1, 136).trimmed(), QString()) << "further memo lines only move down";
    EXPECT_EQ(Celula2(0, 27, 18, 4), QStringLiteral("9001"));
    EXPECT_EQ(Celula2(0, 31, 28, 15), QStringLiteral("CARIMBO OFICIAL"));
    EXPECT_EQ(Celula2(0, 32, 35, 9), QStringLiteral("S.I.F 100")) << "no origin: the product's SIF";
    // The issue date typed in SetUp is the 12th, so the guide does not use that field.
    EXPECT_EQ(Celula2(0, 39, 98, 2), QStringLiteral("15")) << "today's date";
    EXPECT_EQ(Janela().Memo1->Text(), memo) << "the user's memo is never written";
    Dourada(QStringLiteral("galdeco-guia-3-memo"), Pagina2(0));
}

TEST_F(GaldecoTest, GuideWithAFullPageBreaksBeforeItsObservation)
{
    Produtos(15);
    SelecionaPedidos();
    Janela().Memo1->SetText(QStringLiteral("manter congelado"));
    Imprime(impressao_guia_transito_galdecobeef);
    ASSERT_EQ(Paginas2(), 2);
    EXPECT_EQ(Celula2(0, 26, 5, 10), QStringLiteral("PRODUTO 15"));
    // 10 x (1 + 2 + ... + 15) = 1200. The second page holds no product, hence its total of zero.
    EXPECT_EQ(Celula2(0, 27, 76, 15), QStringLiteral("      1.200,000"));
    EXPECT_EQ(Celula2(1, 12, 5, 4), QStringLiteral("OBS:")) << "no asterisks on the new page";
    EXPECT_EQ(Celula2(1, 12, 9, 16), QStringLiteral("manter congelado"));
    EXPECT_EQ(Celula2(1, 27, 76, 15), QStringLiteral("          0,000"));
    EXPECT_EQ(Celula2(1, 31, 28, 15), QStringLiteral("CARIMBO OFICIAL"));
}

// Without memo text the five observation lines are left out altogether, not printed as filler.
TEST_F(GaldecoTest, GuideWithAnEmptyMemoClosesWithAsterisksOnly)
{
    Produtos(2);
    SelecionaPedidos();
    // With an origin on the company the stamp shows it in place of the product's SIF number.
    exec(conn(), "UPDATE vorta_fis.empresa SET estabelecimento_origem = 'EST 77'");
    Imprime(impressao_guia_transito_galdecobeef);
    ASSERT_EQ(Paginas2(), 1);
    EXPECT_EQ(Celula2(0, 14, 5, 74), QString(74, QLatin1Char('*')));
    EXPECT_FALSE(Pagina2(0).contains(QStringLiteral("OBS:")));
    EXPECT_EQ(Celula2(0, 32, 35, 6), QStringLiteral("EST 77"));
}

} // namespace
