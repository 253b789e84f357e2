// The compact members with fixed-line footers and with the window's footer
// routines: golden pages of each member's main road and of the edges that
// move a page break, and the user's memo left as it was.
#include "CertificadoFixture.h"

#include "printing/U_ImpressaoCompactaRodapes.h"

#include "data/Param.h"
#include "data/Query.h"
#include "rdprint/RDprint.h"
#include "vcl/CheckBox.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Edit.h"
#include "vcl/Memo.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kalder2::printing;
using certtest::CertificadoTest;
using certtest::Linha;

namespace {

using TRotina = void (*)(TCertificadoInspecao**);

// A free function, because the parameterized tests and the plain CertificadoTest ones both need
// it; it supplies the pointer to a pointer that the routines take.
void Roda(host::TF_CertificadoInspecao& janela, TRotina rotina)
{
    TCertificadoInspecao* variavel = &janela;
    rotina(&variavel);
}

// The company and parameter queries that the host opens before a print.
void AbreConsultas(host::TF_CertificadoInspecao& janela)
{
    // Each query gets its company before Open, because the value is used when the query runs.
    janela.Q_Empresa->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(1);
    janela.Q_Empresa->Open();
    janela.Q_Verifica_Imprime_Dados->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(1);
    janela.Q_Verifica_Imprime_Dados->Open();
}

// The line feed makes this two memo lines, so a case that uses it also shows how a routine treats
// a break typed by the user.
const char* const kMemoDuasLinhas = "carne resfriada\nmanter a 0 graus";

// One row of the table below: a routine, its input and the number of pages it must give. The
// members are filled by position, so a new one belongs at the end with a default, or the existing
// cases would shift.
struct PaginaCaso
{
    const char* Nome; // also the golden pages' stem: <Nome>-p<page>
    TRotina Rotina;
    int Produtos;
    const char* Memo;
    const char* Metodo = "METODO_A";
    int ImprimeDados = 0;
    int SomaFrete = 0;
    // Rows that differ from the plain numbered products.
    std::function<void(std::vector<Linha>&)> Ajusta = nullptr;
    int PaginasEsperadas = 1;
};

// GoogleTest finds this by argument lookup and shows the case's name in a failure instead of the
// bytes of the struct.
void PrintTo(const PaginaCaso& c, std::ostream* os)
{
    *os << c.Nome;
}

class PaginaRodapeTest : public CertificadoTest, public ::testing::WithParamInterface<PaginaCaso>
{
};

// The billing method and the print flags are stored before the queries open and the routine runs,
// so both work with the values of the case.
TEST_P(PaginaRodapeTest, PagesMatchTheGoldenTextAndTheMemoStays)
{
    const PaginaCaso& c = GetParam();
    exec(conn(), std::string("UPDATE vorta.config_vorta SET calculo_faturamento = '") + c.Metodo + "'");
    exec(conn(),
        "UPDATE vorta_ven.parametros SET imprime_dados_certificado = " + std::to_string(c.ImprimeDados)
            + ", soma_frete_nota = " + std::to_string(c.SomaFrete));
    std::vector<Linha> linhas = Linhas(c.Produtos);
    // Rows are adjusted before Relatorio receives them; a change made later would only touch this
    // local vector.
    if (c.Ajusta)
        c.Ajusta(linhas);
    Relatorio(linhas);
    AbreConsultas(Janela());
    Janela().edVias->SetText(QStringLiteral("2"));
    Janela().AdrockDateTimeEdit3->SetTime(rtl::EncodeTime(8, 30, 0, 0));
    const QString memo = QString::fromUtf8(c.Memo);
    Janela().Memo1->SetText(memo);

    Roda(Janela(), c.Rotina);

    EXPECT_EQ(Janela().Memo1->Text(), memo) << "the user's memo is never written";
    // The page count is checked first and stops the test, so a moved page break shows as a wrong
    // count and not as a series of golden differences.
    ASSERT_EQ(Paginas(), c.PaginasEsperadas);
    for (int p = 0; p < Paginas(); ++p)
        Dourada(QStringLiteral("%1-p%2").arg(QLatin1String(c.Nome)).arg(p + 1), Pagina(p));
}

// The index needs at least two products in the case.
void ValidadeNoSegundo(std::vector<Linha>& l)
{
    l[1].Validade = QStringLiteral("PROD 01/03/2026 VAL 01/03/2027");
}

// The vector must not be empty. On the last product the extra line decides whether it still fits
// on the page.
void ValidadeNoUltimo(std::vector<Linha>& l)
{
    l.back().Validade = QStringLiteral("PROD 01/03/2026 VAL 01/03/2027");
}

// The same text goes on each row, so it does not matter which row a routine takes the observation
// from.
void ObservacaoPedido(std::vector<Linha>& l)
{
    for (Linha& linha : l)
        linha.Observacao = QStringLiteral("PEDIDO COM CARGA PALETIZADA");
}

// The two muravi-guia cases call the same routine with imprime_dados_certificado at 1;
// soma_frete_nota is 0 in one and 1 in the other, and the products are 10 and 3. Cases that stop
// early take METODO_A, zero flags, no adjustment and one page from the defaults.
INSTANTIATE_TEST_SUITE_P(Membros, PaginaRodapeTest,
    ::testing::Values(PaginaCaso{"derrano-certificado", impressao_certificado_sanitario_derrano, 3,
                          "carne resfriada", "METODO_A", 0, 0, ValidadeNoSegundo},
        // 21 lines used, the last product needs two: it goes to the next page whole.
        PaginaCaso{"derrano-certificado-validade-quebra", impressao_certificado_sanitario_derrano, 22, "",
            "METODO_A", 0, 0, ValidadeNoUltimo, 2},
        PaginaCaso{"derrano-guia-22", impressao_guia_transito_derrano, 22, "", "METODO_A", 0, 0, nullptr, 2},
        PaginaCaso{"ilvetta-cravelia-metodo-c", impressao_guia_transito_ilvetta_cravelia, 2, kMemoDuasLinhas,
            "METODO_C", 0, 0, ObservacaoPedido},
        PaginaCaso{"ilvetta-cravelia-12", impressao_guia_transito_ilvetta_cravelia, 12, ""},
        PaginaCaso{"muravi-certificado-10", impressao_certificado_sanitario_muravi, 10, ""},
        PaginaCaso{"muravi-certificado-metodo-c", impressao_certificado_sanitario_muravi, 3,
            "observação do certificado", "METODO_C"},
        PaginaCaso{"muravi-guia-resumido", impressao_guia_transito_muravi, 10, kMemoDuasLinhas, "METODO_C", 1,
            0, nullptr, 2},
        PaginaCaso{
            "muravi-guia-completo", impressao_guia_transito_muravi, 3, kMemoDuasLinhas, "METODO_C", 1, 1},
        PaginaCaso{"ilvetta-guia-12", ImpressaoGuiaTransitoIlvetta, 12, ""},
        PaginaCaso{"brenzal-guia-14", impressao_guia_transito_brenzal, 14, kMemoDuasLinhas, "METODO_A", 0, 0,
            ObservacaoPedido, 2}),
    [](const ::testing::TestParamInfo<PaginaCaso>& info) {
        // Test names may hold only letters, digits and underscores, so the hyphens are replaced
        // here. The golden stem is taken from Nome itself and keeps them.
        std::string nome = info.param.Nome;
        for (char& ch : nome)
            if (ch == '-')
                ch = '_';
        return nome;
    });

TEST_F(CertificadoTest, DerranoValidityLineFollowsTheTickAndTheText)
{
    std::vector<Linha> linhas = Linhas(2);
    linhas[0].Validade = QStringLiteral("  VAL 01/03/2027  ");
    Relatorio(linhas);
    Roda(Janela(), impressao_certificado_sanitario_derrano);
    EXPECT_EQ(Celula(0, 16, 7, 150), QStringLiteral("VAL 01/03/2027") + QString(136, QLatin1Char('*')));
    EXPECT_EQ(Celula(0, 17, 7, 10), QStringLiteral("PRODUTO 02"));

    // Opening the printer again makes page 0 the page of the second run.
    Janela().RDprint1->Abrir();
    Janela().CheckBox1->SetChecked(false);
    Relatorio(linhas);
    Roda(Janela(), impressao_certificado_sanitario_derrano);
    EXPECT_EQ(Celula(0, 16, 7, 10), QStringLiteral("PRODUTO 02")) << "unticked: one line a product";
}

TEST_F(CertificadoTest, DerranoGuideObservationReachesLine36OnTheSamePage)
{
    // 20 products leave two body lines: the observation takes them both.
    Relatorio(Linhas(20));
    Janela().Memo1->SetText(QString(200, QLatin1Char('o')));
    Roda(Janela(), impressao_guia_transito_derrano);
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(Celula(0, 36, 7, 5), QStringLiteral("ooooo"));
    EXPECT_FALSE(Pagina(0).contains(QStringLiteral("CONTINUA...")));
}

// METODO_C prints the numbers after the label from column 28, separated by two blanks. METODO_A
// prints each with a comma before it from column 47. The inserted batch adds 300 to the list in
// both.
TEST_F(CertificadoTest, IlvettaCraveliaListsTheSifNumbersByBillingMethod)
{
    exec(conn(),
        "INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, id_item_pedido_lote, codigo_sif) "
        "VALUES (3, 1, '300')");
    Relatorio(Linhas(1));
    exec(conn(), "UPDATE vorta.config_vorta SET calculo_faturamento = 'METODO_C'");
    Roda(Janela(), impressao_guia_transito_ilvetta_cravelia);
    EXPECT_EQ(Celula(0, 28, 28, 19), QStringLiteral("S.I.F 100  200  300"));

    Janela().RDprint1->Abrir();
    // The method is changed between two runs on the same window, so the routine must read it again
    // for each print and not keep the first answer.
    exec(conn(), "UPDATE vorta.config_vorta SET calculo_faturamento = 'METODO_A'");
    Relatorio(Linhas(1));
    Roda(Janela(), impressao_guia_transito_ilvetta_cravelia);
    EXPECT_EQ(Celula(0, 28, 47, 14), QStringLiteral(",100 ,200 ,300"));
}

// The limits differ from the Norvado certificate's: 253 characters give two pieces here and three
// there. Code shared between the two layouts would have to keep both results.
TEST_F(CertificadoTest, MuraviCertificateCutsTheMemoIntoPiecesOf126)
{
    const struct
    {
        int Tamanho;
        int Pecas;
    } casos[] = {{1, 0}, {126, 1}, {127, 2}, {253, 2}, {254, 3}};
    exec(conn(), "UPDATE vorta.config_vorta SET calculo_faturamento = 'METODO_A'");
    // Both queries stay open for the whole loop; only the printer, the report and the memo are
    // renewed for each length.
    AbreConsultas(Janela());
    for (const auto& c : casos) {
        Janela().RDprint1->Abrir();
        Relatorio(Linhas(1));
        Janela().Memo1->SetText(QString(c.Tamanho, QLatin1Char('m')));
        Roda(Janela(), impressao_certificado_sanitario_muravi);
        int pecas = 0;
        for (int linha = 14; linha <= 16; ++linha)
            pecas += Celula(0, linha, 15, 1) == QStringLiteral("m") ? 1 : 0;
        EXPECT_EQ(pecas, c.Pecas) << c.Tamanho << " characters";
    }
}

TEST_F(CertificadoTest, BrenzalGuideNeverPrintsIntoItsFooter)
{
    Relatorio(Linhas(40));
    Roda(Janela(), impressao_guia_transito_brenzal);
    ASSERT_EQ(Paginas(), 4);
    for (int p = 0; p < Paginas(); ++p) {
        for (int linha = 27; linha <= 45; ++linha)
            EXPECT_FALSE(Celula(p, linha, 1, 200).contains(QStringLiteral("PRODUTO")))
                << "page " << p + 1 << " line " << linha;
    }
    EXPECT_EQ(Celula(3, 18, 7, 10), QStringLiteral("PRODUTO 40"));
}

// Printing also writes to the batches, not only to the page. Batch 1 must carry the mark and batch
// 2 must read as empty, so a stamp applied to the whole order would fail.
TEST_F(CertificadoTest, TheFooterLayoutsStampTheBatchesOfTheCompanysSif)
{
    AbreConsultas(Janela());
    Relatorio(Linhas(1));
    Roda(Janela(), impressao_certificado_sanitario_muravi);
    EXPECT_EQ(Lote(1), "C/42");
    EXPECT_EQ(Lote(2), "-/-");
}

} // namespace
