// The Norvado-norte certificate (the grid's orders, a certificate per
// invoice, refused without a selection) and guide (eight wrapped lines
// from a copy of the memo).
#include "CertificadoFixture.h"

#include "printing/U_ImpressaoNorvado.h"

#include "data/Param.h"
#include "data/Query.h"
#include "rdprint/RDprint.h"
#include "rtl/Exceptions.h"
#include "vcl/DBGrid.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Edit.h"
#include "vcl/Memo.h"

#include <gtest/gtest.h>

using namespace kalder2::printing;
using certtest::CertificadoTest;

namespace {

class NorvadoNorteTest : public CertificadoTest
{
protected:
    // The tests run the layouts directly, so the setup opens RDprint2 and the company query and
    // fills in the number of copies and the departure time, 08:30.
    void SetUp() override
    {
        CertificadoTest::SetUp();
        exec(conn(), "UPDATE vorta.config_vorta SET calculo_faturamento = 'METODO_A'");
        Janela().RDprint2->SetGeometria({50, 136, rdprint::Seis, rdprint::S10cpp});
        Janela().RDprint2->Abrir();
        Janela().Q_Empresa->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(1);
        Janela().Q_Empresa->Open();
        Janela().edVias->SetText(QStringLiteral("2"));
        Janela().AdrockDateTimeEdit3->SetTime(rtl::EncodeTime(8, 30, 0, 0));
    }
    // The layouts take the address of a window pointer, so a local variable is needed to have
    // something to point at.
    void Roda(void (*rotina)(TCertificadoInspecao**))
    {
        TCertificadoInspecao* variavel = &Janela();
        rotina(&variavel);
    }
    const rdprint::TRDprint& R2() { return *Janela().RDprint2; }
    QString Celula2(int p, int l, int c, int n) { return R2().Paginas().at(p).TextoLinha(l).mid(c - 1, n); }
    // A second order of another client on the load list, invoice 9002 with three products.
    void SegundoPedido()
    {
        // generate_series(2, 4) gives products 2, 3 and 4 with codes 502 to 504, quantities 2 to 4
        // and weights 20, 30 and 40.
        exec(conn(), R"SQL(
            INSERT INTO vorta_fin.cliente (codigo_cliente, razao_social, cidade, uf) VALUES (6, 'Mercado Norte', 'Sinop', 'MT');
            INSERT INTO vorta_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio)
                 VALUES (2, 1002, 1, 6, 7);
            INSERT INTO vorta_mat.nota_saida (sequencial_nota_saida, nota_saida, codigo_empresa, codigo_cliente,
                                              sequencial_romaneio, sequencial_pedido, situacao, data_emissao)
                 VALUES (2, 9002, 1, 6, 7, 2, 'G', timestamp '2026-03-14 00:00:00');
            INSERT INTO vorta_ven.produto (sequencial_produto, codigo_produto, descricao_faturamento, especie_volume)
                 SELECT g, 500 + g, 'PRODUTO ' || g, 'CAIXAS' FROM generate_series(2, 4) g;
            INSERT INTO vorta_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade, peso)
                 SELECT g, 2, g, g, 10 * g FROM generate_series(2, 4) g;
        )SQL");
        // Opened only after the inserts, so that the grid has both orders to select.
        Janela().Q_Pedidos->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsInteger(7);
        Janela().Q_Pedidos->Open();
        Janela().DBGrid2->SelectRow(0, true);
        Janela().DBGrid2->SelectRow(1, true);
    }
};

TEST_F(NorvadoNorteTest, CertificatePrintsOnePagePerInvoiceOfTheSelectedOrders)
{
    SegundoPedido();
    const QString memo = QStringLiteral("Carga inspecionada");
    Janela().Memo1->SetText(memo);
    Roda(impressao_certificado_sanitario_norvadonorte);
    // Two pages are required here because the cells below read both.
    ASSERT_EQ(R2().Paginas().size(), 2u);
    EXPECT_EQ(Celula2(0, 24, 22, 4), QStringLiteral("9001"));
    EXPECT_EQ(Celula2(0, 27, 86, 15), QStringLiteral("Açougue Central"));
    // The second page is a new certificate for the next invoice and not a continuation of the
    // first.
    EXPECT_FALSE(R2().Paginas().at(0).Texto(50).contains(QStringLiteral("CONTINUA...")));
    EXPECT_EQ(Celula2(1, 11, 9, 9), QStringLiteral("PRODUTO 2"));
    EXPECT_EQ(Celula2(1, 24, 22, 4), QStringLiteral("9002"));
    EXPECT_EQ(Celula2(1, 27, 86, 13), QStringLiteral("Mercado Norte"));
    // One row per selected order. The key held one row before, as the refusal test shows, so the
    // selection replaces the old contents instead of adding to them.
    EXPECT_EQ(scalar("SELECT count(*) FROM vorta.clausula_in WHERE chave = 0"), "2");
    EXPECT_EQ(Janela().Memo1->Text(), memo);
    // The cells above pin single values; the golden texts hold the whole layout of both pages.
    for (int p = 0; p < 2; ++p)
        Dourada(QStringLiteral("norvado-norte-certificado-p%1").arg(p + 1), R2().Paginas().at(p).Texto(50));
}

TEST_F(NorvadoNorteTest, CertificateWithNothingSelectedIsRefused)
{
    Janela().Q_Pedidos->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsInteger(7);
    Janela().Q_Pedidos->Open();
    // The message is queued first, since the layout shows it before it aborts.
    Ui().ExpectMessage(QStringLiteral("Não há produtos para imprimir!"));
    EXPECT_THROW(Roda(impressao_certificado_sanitario_norvadonorte), rtl::EAbort);
    // The refusal comes before the selection is written, so the row that was there is still the
    // only one.
    EXPECT_EQ(scalar("SELECT count(*) FROM vorta.clausula_in WHERE chave = 0"), "1") << "key 0 is untouched";
    // Either no page was started or the first one has no printed line.
    EXPECT_TRUE(R2().Paginas().empty() || R2().Paginas().front().UltimaLinha() == 0);
}

TEST_F(NorvadoNorteTest, GuideFillsEightObservationLinesFromACopyOfTheMemo)
{
    Relatorio(Linhas(2));
    const QString memo = QStringLiteral("produto mantido congelado");
    Janela().Memo1->SetText(memo);
    Roda(impressao_guia_transito_norvadonorte);
    ASSERT_EQ(R2().Paginas().size(), 1u);
    EXPECT_EQ(Celula2(0, 13, 9, 74), QString(74, QLatin1Char('*')));
    EXPECT_TRUE(Celula2(0, 14, 10, 7) == QStringLiteral("produto"));
    // The memo fills only the start of the block; lines left over are marked with an X, down to
    // the eighth.
    EXPECT_EQ(Celula2(0, 21, 10, 1), QStringLiteral("X")) << "the eighth line";
    EXPECT_EQ(Celula2(0, 22, 9, 5).trimmed(), QString()) << "no ninth";
    EXPECT_EQ(Janela().Memo1->Text(), memo) << "the user's memo is never written";
    Dourada(QStringLiteral("norvado-norte-guia"), R2().Paginas().at(0).Texto(50));
}

TEST_F(NorvadoNorteTest, GuideBreaksThePageInsideTheObservation)
{
    // Eight product lines push the observation far enough down that it no longer fits on the first
    // page.
    Relatorio(Linhas(8));
    Roda(impressao_guia_transito_norvadonorte);
    ASSERT_EQ(R2().Paginas().size(), 2u);
    EXPECT_EQ(Celula2(0, 19, 9, 3), QStringLiteral("***"));
    // The total stays on the first page, right-aligned in 15 columns: five spaces and ten
    // characters.
    EXPECT_EQ(Celula2(0, 24, 76, 15), QStringLiteral("     36.018,000"));
    EXPECT_EQ(Celula2(1, 11, 10, 1), QStringLiteral("X"));
    EXPECT_EQ(Celula2(1, 15, 10, 1), QStringLiteral("X")) << "8 lines: 3 on page 1, 5 on page 2";
    EXPECT_EQ(Celula2(1, 16, 10, 1).trimmed(), QString());
}

} // namespace
