/*
 * Pins where the extended layouts print each text, how they break pages and which batches they
 * stamp. A test usually sets the products edible or not, fills the report with numbered rows, runs
 * one layout on the fixture's open job and reads cells by page, line and column. Pages count from
 * 0, lines and columns from 1. Expected positions are written out as numbers, and selected pages
 * are compared in full with golden files. A test that runs a second layout calls Abrir again
 * first, so that page 0 belongs to the new run.
 */
#include "EstendidaFixture.h"
#include "../TextosSemProdutos.h"
#include "support/CaseName.h"

#include "printing/extended/U_ImpressaoEstendida.h"

#include "rdprint/RDprint.h"
#include "rtl/DateTime.h"
#include "vcl/CheckBox.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Edit.h"
#include "vcl/Memo.h"
#include "vcl/RadioGroup.h"

#include <gtest/gtest.h>

using namespace kalder2::printing;
using certtest::EstendidaTest;
using certtest::LinhaEstendida;

namespace {

// One full strike-out line as most layouts here print it, 120 characters from column 8 to 127.
const QString kRiscado = QString(120, QLatin1Char('x'));

TEST_F(EstendidaTest, VenzorCertificateWithTwoEdibleRowsStrikesOutTheFreeLines)
{
    Comestivel(true);
    Relatorio(Linhas(2));
    Roda(impressao_certificado_sanitario_venzor);
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(Celula(0, 16, 8, 10), QStringLiteral("PRODUTO 01"));
    EXPECT_EQ(Celula(0, 17, 80, 15), QStringLiteral("      2.001,000"));
    for (int linha = 18; linha <= 33; ++linha)
        EXPECT_EQ(Celula(0, linha, 8, 121), kRiscado) << "line " << linha;
    EXPECT_TRUE(TextoLinha(0, 34).isEmpty());
    // The sum of both rows: 1000,5 + 2001 = 3001,5, printed with three decimals.
    EXPECT_EQ(Celula(0, 35, 80, 15), QStringLiteral("      3.001,500"));
    EXPECT_EQ(Celula(0, 50, 150, 4), QStringLiteral("2026"));
    Dourada(QStringLiteral("venzor-certificado-2"), Pagina(0));
}

TEST_F(EstendidaTest, FortyRowsPutTheObservationOnTheFirstAndTheLastPage)
{
    Comestivel(true);
    std::vector<LinhaEstendida> linhas = Linhas(40, QStringLiteral("OBSERVACAO DO PRIMEIRO PEDIDO"));
    // The last row gets a text of its own, which shows that the closing reads the last row's
    // observation and not the first one's.
    linhas.back().Observacao = QStringLiteral("OBSERVACAO DO ULTIMO PEDIDO");
    Relatorio(linhas);
    Roda(impressao_certificado_sanitario_venzor);
    ASSERT_EQ(Paginas(), 3);
    EXPECT_EQ(Celula(0, 32, 8, 10), QStringLiteral("PRODUTO 17"));
    EXPECT_EQ(Celula(0, 33, 8, 29), QStringLiteral("OBSERVACAO DO PRIMEIRO PEDIDO"));
    EXPECT_EQ(Celula(1, 16, 8, 10), QStringLiteral("PRODUTO 18"));
    EXPECT_EQ(Celula(1, 33, 8, 10), QStringLiteral("PRODUTO 35"));
    EXPECT_EQ(Celula(2, 20, 8, 10), QStringLiteral("PRODUTO 40"));
    EXPECT_EQ(Celula(2, 32, 8, 120), kRiscado);
    EXPECT_EQ(Celula(2, 33, 8, 27), QStringLiteral("OBSERVACAO DO ULTIMO PEDIDO"));
    // Each footer sums its own page: rows 1-17, 18-35, 36-40.
    EXPECT_EQ(Celula(0, 35, 103, 10), QStringLiteral("    153,00"));
    EXPECT_EQ(Celula(1, 35, 103, 10), QStringLiteral("    477,00"));
    EXPECT_EQ(Celula(2, 35, 103, 10), QStringLiteral("    190,00"));
    Dourada(QStringLiteral("venzor-certificado-40-p1"), Pagina(0));
    Dourada(QStringLiteral("venzor-certificado-40-p2"), Pagina(1));
    Dourada(QStringLiteral("venzor-certificado-40-p3"), Pagina(2));
}

struct ObservacaoCaso
{
    const char* Nome;
    int Tamanho;
    // Lines at the foot of the body that the text takes away from the strike-out.
    int Reservadas;
};

// GoogleTest finds this overload by the argument's type and uses it in messages. Without it the
// struct would be dumped as raw bytes, pointer included.
void PrintTo(const ObservacaoCaso& c, std::ostream* os)
{
    *os << c.Nome;
}

class ObservacaoTest : public EstendidaTest, public ::testing::WithParamInterface<ObservacaoCaso>
{
};

// Two edible rows on lines 16 and 17; the body ends on line 33.
TEST_P(ObservacaoTest, TheTextReservesOneLineForEach120CharactersUpToEight)
{
    const ObservacaoCaso& caso = GetParam();
    Comestivel(true);
    QString texto;
    // The alphabet repeats through the text, so a lost, doubled or swapped character shows in the
    // comparison. A text of one repeated letter would hide it.
    for (int i = 0; i < caso.Tamanho; ++i)
        texto += QChar(u'a' + i % 26);
    Relatorio(Linhas(2, texto));
    Roda(impressao_certificado_sanitario_venzor);
    ASSERT_EQ(Paginas(), 1);
    const int ultimoRiscado = 33 - caso.Reservadas;
    EXPECT_EQ(Celula(0, ultimoRiscado, 8, 121), kRiscado);
    if (caso.Reservadas == 0)
        return;
    // The text starts with 'a', so an x in this column would mean that the strike-out ran into the
    // reserved lines.
    EXPECT_TRUE(Celula(0, ultimoRiscado + 1, 8, 1) != QStringLiteral("x"));
    QString impresso;
    // The lines are joined again without their seven margin columns, so the result can be compared
    // with the typed text whatever the number of lines.
    for (int linha = ultimoRiscado + 1; linha <= 33; ++linha)
        impresso += TextoLinha(0, linha).mid(7);
    EXPECT_EQ(impresso, texto.left(960)) << "what does not fit in eight lines is cut";
    if (caso.Tamanho == 130)
        Dourada(QStringLiteral("venzor-certificado-observacao-130"), Pagina(0));
}

// The sizes sit on both sides of a line's end: 120 still fits one line and 121 needs two. 960
// fills exactly eight lines, and 1500 would need thirteen but gets eight.
INSTANTIATE_TEST_SUITE_P(Tamanhos, ObservacaoTest,
    ::testing::Values(ObservacaoCaso{"Nenhuma", 0, 0}, ObservacaoCaso{"UmCaractere", 1, 1},
        ObservacaoCaso{"UmaLinhaInteira", 120, 1}, ObservacaoCaso{"UmCaractereAMais", 121, 2},
        ObservacaoCaso{"CentoETrinta", 130, 2}, ObservacaoCaso{"OitoLinhas", 960, 8},
        ObservacaoCaso{"AlemDeOitoLinhas", 1500, 8}),
    [](const ::testing::TestParamInfo<ObservacaoCaso>& info) { return std::string(info.param.Nome); });

TEST_F(EstendidaTest, TheMemoAndTheOrdersObservationAreJoinedAndTrimmedAndLineBreaksBecomeBlanks)
{
    Comestivel(true);
    Janela().Memo1->SetText(QStringLiteral("  CARGA\nINSPECIONADA  "));
    Relatorio(Linhas(2, QStringLiteral("PEDIDO 1")));
    Roda(impressao_certificado_sanitario_venzor);
    // Both texts are cleaned before printing: the memo's outer blanks go, its line break becomes
    // one blank, and a single blank separates it from the order's observation.
    EXPECT_EQ(TextoLinha(0, 33).mid(7), QStringLiteral("CARGA INSPECIONADA PEDIDO 1"));
    // The cleaning works on a copy; what the user typed stays in the memo for the next print.
    EXPECT_EQ(Janela().Memo1->Text(), QStringLiteral("  CARGA\nINSPECIONADA  "));
}

TEST_F(EstendidaTest, SixteenRowsAndATwoLineObservationFillOnePage)
{
    Comestivel(true);
    Relatorio(Linhas(16, QString(200, QLatin1Char('o'))));
    Roda(impressao_certificado_sanitario_venzor);
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(Celula(0, 31, 8, 10), QStringLiteral("PRODUTO 16"));
    EXPECT_EQ(Celula(0, 32, 8, 120), QString(120, QLatin1Char('o')));
    EXPECT_EQ(TextoLinha(0, 33).mid(7), QString(80, QLatin1Char('o')));
    EXPECT_FALSE(Pagina(0).contains(QStringLiteral("xxx")));
}

// Inputs on which the closing would print page after page: an observation
// only on the last row (no line was reserved), on a full last page.
struct FechamentoCaso
{
    const char* Nome;
    int Linhas;
    // When true the first row has an observation as well, which reserves a line on the first page.
    bool ObservacaoNaPrimeira;
    int Paginas;
};

void PrintTo(const FechamentoCaso& c, std::ostream* os)
{
    *os << c.Nome;
}

class FechamentoTest : public EstendidaTest, public ::testing::WithParamInterface<FechamentoCaso>
{
};

TEST_P(FechamentoTest, TheClosingEndsWithTheObservationAtTheBottomOfTheLastPage)
{
    const FechamentoCaso& caso = GetParam();
    Comestivel(true);
    std::vector<LinhaEstendida> linhas
        = Linhas(caso.Linhas, caso.ObservacaoNaPrimeira ? QStringLiteral("PRIMEIRA") : QString());
    // Set after the rows are built, so it replaces the text that Linhas gave the last row.
    linhas.back().Observacao = QStringLiteral("ULTIMA");
    Relatorio(linhas);
    Roda(impressao_certificado_sanitario_venzor);
    ASSERT_EQ(Paginas(), caso.Paginas);
    const int ultima = caso.Paginas - 1;
    EXPECT_EQ(TextoLinha(ultima, 33).mid(7), QStringLiteral("ULTIMA"));
    EXPECT_EQ(Celula(ultima, 32, 8, 120), kRiscado);
    EXPECT_EQ(Celula(ultima, 50, 150, 4), QStringLiteral("2026")) << "the last page has its footer";
}

// Without a reserved line a page holds 18 rows, so 19 rows need two pages. 36 rows fill two pages
// exactly and 35 do the same when the first keeps a line free (17 + 18). In both cases the
// observation moves to a third page that has no rows.
INSTANTIATE_TEST_SUITE_P(Entradas, FechamentoTest,
    ::testing::Values(FechamentoCaso{"SoNaUltimaDeDuas", 2, false, 1},
        FechamentoCaso{"SoNaUltimaDeDezenove", 19, false, 2},
        FechamentoCaso{"SoNaUltimaComAPaginaCheia", 36, false, 3},
        FechamentoCaso{"NasDuasComAPaginaCheia", 35, true, 3}),
    [](const ::testing::TestParamInfo<FechamentoCaso>& info) { return std::string(info.param.Nome); });

// The three rows cover order 1 with product 1, order 1 with product 2 and order 2 with product 1,
// which lead to batches 111, 121 and 211. Batch 112 shares order and product with 111 and differs
// only in its SIF; 131 belongs to product 3, which no row names.
TEST_F(EstendidaTest, CertificatesStampTheBatchesOfEveryRowsOrderAndProduct)
{
    std::vector<LinhaEstendida> linhas = Linhas(3);
    linhas[1].Produto = 2;
    linhas[2].Pedido = 2;
    Relatorio(linhas);
    Roda(impressao_certificado_sanitario_venzor);
    EXPECT_EQ(Lote(111), "C/42");
    EXPECT_EQ(Lote(121), "C/42");
    EXPECT_EQ(Lote(211), "C/42");
    EXPECT_EQ(Lote(112), "-/-") << "a batch of another SIF keeps its stamp";
    EXPECT_EQ(Lote(131), "-/-") << "a product not printed keeps its stamp";
}

struct GuiaCarimboCaso
{
    const char* Nome;
    void (*Rotina)(TCertificadoInspecao**);
    // Index in the window's document choice: 0 stamps G, while 1 and 2 stamp C.
    int Documento;
    const char* Esperado;
};

void PrintTo(const GuiaCarimboCaso& c, std::ostream* os)
{
    *os << c.Nome;
}

class GuiaCarimboTest : public EstendidaTest, public ::testing::WithParamInterface<GuiaCarimboCaso>
{
};

// The rows are the same as in the certificate test, so the difference in stamps comes from the
// routine alone. Here the batches of the second and third rows stay free although both rows are
// printed.
TEST_P(GuiaCarimboTest, GuidesStampOnlyTheFirstRowsBatchesWithTheChosenDocument)
{
    std::vector<LinhaEstendida> linhas = Linhas(3);
    linhas[1].Produto = 2;
    linhas[2].Pedido = 2;
    Relatorio(linhas);
    Janela().AdrockRadioGroup1->SetItemIndex(GetParam().Documento);
    Roda(GetParam().Rotina);
    EXPECT_EQ(Lote(111), GetParam().Esperado);
    EXPECT_EQ(Lote(121), "-/-");
    EXPECT_EQ(Lote(211), "-/-");
    EXPECT_TRUE(Pagina(0).contains(QStringLiteral("PRODUTO 03"))) << "every row is printed";
}

// The first two cases run the same routine with another choice, so the stamped type follows the
// radio group and not the routine: a guide can be stamped as a certificate.
INSTANTIATE_TEST_SUITE_P(Guias, GuiaCarimboTest,
    ::testing::Values(GuiaCarimboCaso{"VenzorGuia", impressao_guia_transito_venzor, 0, "G/42"},
        GuiaCarimboCaso{"VenzorGuiaComoCertificado", impressao_guia_transito_venzor, 1, "C/42"},
        GuiaCarimboCaso{"Vandrel", impressao_guia_transito_venzor_vandrel, 0, "G/42"},
        GuiaCarimboCaso{"Brenzal", ImpressaoGuiaTransitoVenzorBrenzal, 2, "C/42"},
        GuiaCarimboCaso{"Lumbrea", impressao_guia_transito_lumbrea, 0, "G/42"}),
    [](const ::testing::TestParamInfo<GuiaCarimboCaso>& info) { return std::string(info.param.Nome); });

TEST_F(EstendidaTest, AnOrderWithoutProductsRefusesBeforeAnythingIsPrintedOrStamped)
{
    std::vector<LinhaEstendida> linhas = Linhas(1);
    // Order 99 is in no table, so the report has a row to print while the order itself has no
    // products. The layout has to look beyond the report to notice it.
    linhas[0].Pedido = 99;
    Relatorio(linhas);
    Ui().ExpectMessage(certtest::kSemProdutosPedidos);
    EXPECT_THROW(Roda(impressao_certificado_sanitario_venzor), rtl::EAbort);
    // SetUp already opened the job, so there is a first page to look at, and it has to be blank.
    EXPECT_EQ(Janela().RDprint1->Paginas().front().UltimaLinha(), 0);
    EXPECT_EQ(Lote(111), "-/-");
}

struct MembroVazio
{
    const char* name;
    void (*Rotina)(TCertificadoInspecao**);
};

class RelatorioVazioTest : public EstendidaTest, public testing::WithParamInterface<MembroVazio>
{
};

// The job and the batches are in the same state as after an unknown order, and the message is the
// same one, although here the report has no row at all.
TEST_P(RelatorioVazioTest, AnEmptyReportRefusesLikeAnOrderWithoutProducts)
{
    Relatorio({});
    Ui().ExpectMessage(certtest::kSemProdutosPedidos);
    EXPECT_THROW(Roda(GetParam().Rotina), rtl::EAbort);
    EXPECT_EQ(Janela().RDprint1->Paginas().front().UltimaLinha(), 0);
    EXPECT_EQ(Lote(111), "-/-");
}

// One row for each routine called with an empty report. The names become part of the test names,
// so they have to be unique and made of letters, digits and underscores.
const MembroVazio MembrosVazios[] = {
    {"venzor_certificado", impressao_certificado_sanitario_venzor},
    {"vandrel_certificado", impressao_certificado_sanitario_venzor_vandrel},
    {"tolmira_certificado", impressao_certificado_sanitario_venzor_tolmira},
    {"brenzal_certificado", ImpressaoCertificadoSanitarioVenzorBrenzal},
    {"quelvin_certificado", impressao_certificado_sanitario_quelvin},
    {"fostera_certificado", impressao_certificado_sanitario_fostera},
    {"venzor_guia", impressao_guia_transito_venzor},
    {"vandrel_guia", impressao_guia_transito_venzor_vandrel},
    {"brenzal_guia", ImpressaoGuiaTransitoVenzorBrenzal},
    {"lumbrea_guia", impressao_guia_transito_lumbrea},
};

INSTANTIATE_TEST_SUITE_P(
    Membros, RelatorioVazioTest, testing::ValuesIn(MembrosVazios), testsupport::CaseName());

TEST_F(EstendidaTest, EdibleAndInedibleProductsChooseTheEdibleGeometry)
{
    exec(conn(), "UPDATE vorta_ven.produto SET comestivel = 1 WHERE sequencial_produto = 2");
    Relatorio(Linhas(1));
    Roda(impressao_certificado_sanitario_venzor);
    EXPECT_EQ(Celula(0, 16, 8, 10), QStringLiteral("PRODUTO 01"));
}

// Three runs on one window: inedible with company 6, edible with a typed shipper, and edible again
// with the parameter set to 1.
TEST_F(EstendidaTest, QuelvinShipsInedibleProductsOfCompanySixUnderItsPlantsName)
{
    std::vector<LinhaEstendida> linhas = Linhas(2);
    // Only the first report row says company 6; the tables hold company 1 alone. The printed name
    // therefore depends on the report's first row.
    linhas[0].Empresa = 6;
    Relatorio(linhas);
    Janela().AdrockDateTimeEdit3->SetTime(rtl::EncodeTime(8, 30, 0, 0));
    Roda(impressao_certificado_sanitario_quelvin);
    EXPECT_EQ(Celula(0, 18, 12, 10), QStringLiteral("PRODUTO 01")) << "S = 4";
    EXPECT_EQ(Celula(0, 40, 110, 34), QStringLiteral("IND. COM. ALIM. NOVA TREVANTO LTDA"));
    Dourada(QStringLiteral("quelvin-certificado-inedivel-6"), Pagina(0));

    // A new job, so that page 0 is the next run's page. The window keeps its settings, and the
    // typed shipper below stays in force for the third run as well.
    Janela().RDprint1->Abrir();
    Comestivel(true);
    Janela().edit_embarcador->SetText(QStringLiteral("EMBARCADOR DIGITADO"));
    Roda(impressao_certificado_sanitario_quelvin);
    EXPECT_EQ(Celula(0, 41, 110, 19), QStringLiteral("EMBARCADOR DIGITADO"));
    // IMPRIME_DADOS_CERTIFICADO 0: today, not the first row's issue date.
    EXPECT_EQ(Celula(0, 49, 96, 2), QStringLiteral("15"));
    EXPECT_EQ(Celula(0, 49, 112, 5), QStringLiteral("Marco"));
    EXPECT_EQ(Celula(0, 49, 146, 4), QStringLiteral("2026"));

    Janela().RDprint1->Abrir();
    // The parameter is the only change from the run before, and the day goes from the clock's 15
    // to the report's 10.
    ImprimeDados(1);
    Roda(impressao_certificado_sanitario_quelvin);
    EXPECT_EQ(Celula(0, 49, 96, 2), QStringLiteral("10")) << "the first row's issue date";
}

TEST_F(EstendidaTest, TolmiraCutsTheConsigneeAndMarksAMissingSealTime)
{
    std::vector<LinhaEstendida> linhas = Linhas(2);
    linhas[0].Consignatario = QString(50, QLatin1Char('C'));
    Relatorio(linhas);
    Roda(impressao_certificado_sanitario_venzor_tolmira);
    // No seal time is set in this test, so the layout fills the six columns with X.
    EXPECT_EQ(Celula(0, 48, 49, 6), QStringLiteral("XXXXXX"));
    // The last inedible footer moves the consignee three columns right.
    EXPECT_EQ(TextoLinha(0, 42).mid(114), QString(36, QLatin1Char('C')));
    // Three characters are read and two expected, so the line has to end after the year.
    EXPECT_EQ(Celula(0, 53, 150, 3), QStringLiteral("26")) << "a two-digit year";
    Dourada(QStringLiteral("tolmira-certificado"), Pagina(0));

    Janela().RDprint1->Abrir();
    Janela().edit_consignatario->SetText(QString(40, QLatin1Char('D')));
    Roda(impressao_certificado_sanitario_venzor_tolmira);
    // mid(111) starts at column 112: the shift applies to the report's consignee only, while the
    // cut to 36 characters applies to both.
    EXPECT_EQ(TextoLinha(0, 42).mid(111), QString(36, QLatin1Char('D'))) << "the typed text stays at 112";
}

// Seventeen rows give one break footer and one last footer in the same print. Each moves just one
// of the two texts from column 112 to 115, so the pages are mirror images and must not be aligned
// with each other.
TEST_F(EstendidaTest, TolmirasRowBreakFooterMovesTheSealNumberAndItsLastFooterTheConsignee)
{
    Relatorio(Linhas(17));
    Roda(impressao_certificado_sanitario_venzor_tolmira);
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Celula(0, 48, 115, 7), QStringLiteral("<LACRE>"));
    EXPECT_EQ(Celula(0, 42, 112, 15), QStringLiteral("<CONSIGNATARIO>"));
    EXPECT_EQ(Celula(1, 48, 112, 7), QStringLiteral("<LACRE>"));
    EXPECT_EQ(Celula(1, 42, 115, 15), QStringLiteral("<CONSIGNATARIO>"));
}

// The clock stands at the 15th and the report's issue date is the 10th, so the day alone tells
// which source a footer used.
TEST_F(EstendidaTest, FosterasEdibleBreakFootersShowTodayAndItsLastFooterTheIssueDate)
{
    Comestivel(true);
    Relatorio(Linhas(17));
    Roda(impressao_certificado_sanitario_fostera);
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Celula(0, 53, 101, 2), QStringLiteral("15"));
    EXPECT_EQ(Celula(1, 53, 101, 2), QStringLiteral("10"));
}

TEST_F(EstendidaTest, TheVenzorGuideRunsOverThreePagesAndMovesTheLastYear)
{
    Comestivel(true);
    ImprimeDados(1);
    Janela().Memo1->SetText(QStringLiteral("GUIA COM OBSERVACAO"));
    Relatorio(Linhas(40));
    Roda(impressao_guia_transito_venzor);
    ASSERT_EQ(Paginas(), 3);
    EXPECT_EQ(Celula(0, 33, 8, 10), QStringLiteral("PRODUTO 17"));
    EXPECT_EQ(Celula(0, 34, 8, 19), QStringLiteral("GUIA COM OBSERVACAO"));
    EXPECT_EQ(Celula(1, 34, 8, 10), QStringLiteral("PRODUTO 35"));
    EXPECT_EQ(Celula(2, 21, 8, 10), QStringLiteral("PRODUTO 40"));
    EXPECT_EQ(Celula(2, 33, 8, 120), kRiscado);
    EXPECT_EQ(Celula(0, 51, 150, 4), QStringLiteral("2026"));
    EXPECT_EQ(Celula(1, 51, 150, 4), QStringLiteral("2026"));
    // The last page prints the year at column 148, two to the left of the break footers.
    EXPECT_EQ(Celula(2, 51, 148, 4), QStringLiteral("2026"));
    // The parameter is 1 here, yet the report's 10th is not used: this guide takes today when no
    // issue date was typed.
    EXPECT_EQ(Celula(0, 51, 101, 2), QStringLiteral("15")) << "no issue date typed: today";
    Dourada(QStringLiteral("venzor-guia-40-p1"), Pagina(0));
    Dourada(QStringLiteral("venzor-guia-40-p2"), Pagina(1));
    Dourada(QStringLiteral("venzor-guia-40-p3"), Pagina(2));
}

TEST_F(EstendidaTest, TheVandrelGuidePutsItsFooterRightUnderTwelveRows)
{
    Relatorio(Linhas(13));
    Roda(impressao_guia_transito_venzor_vandrel);
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Celula(0, 28, 8, 10), QStringLiteral("PRODUTO 12"));
    EXPECT_EQ(Celula(1, 17, 8, 10), QStringLiteral("PRODUTO 13"));
    EXPECT_EQ(Celula(1, 28, 8, 120), kRiscado);
    EXPECT_EQ(Celula(1, 39, 37, 12), QStringLiteral("ROD: <PLACA>"));
}

TEST_F(EstendidaTest, LumbreaSetsUpItsPageShiftsLeftAndPrintsTheDateOnLine49)
{
    Janela().Memo1->SetText(QString(132, QLatin1Char('m')));
    Relatorio(Linhas(2));
    Roda(impressao_guia_transito_lumbrea);
    const rdprint::TRDprint& impressora = *Janela().RDprint1;
    EXPECT_EQ(impressora.TamanhoQteLinhas(), 48);
    EXPECT_EQ(impressora.TamanhoQteColunas(), 136);
    EXPECT_EQ(impressora.TamanhoQteLPP(), rdprint::Oito);
    EXPECT_EQ(impressora.FonteTamanhoPadrao(), rdprint::S17cpp);
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(Celula(0, 17, 1, 10), QStringLiteral("PRODUTO 01"));
    EXPECT_EQ(TextoLinha(0, 28), QString(131, QLatin1Char('x')));
    EXPECT_EQ(TextoLinha(0, 29), QString(131, QLatin1Char('m')));
    EXPECT_EQ(TextoLinha(0, 30), QStringLiteral("m"));
    EXPECT_EQ(Celula(0, 49, 73, 2), QStringLiteral("10")) << "the first row's issue date";
    EXPECT_EQ(Celula(0, 49, 123, 4), QStringLiteral("2026"));
    Dourada(QStringLiteral("lumbrea-guia"), Pagina(0));
}

TEST_F(EstendidaTest, FosteraSetsUpItsPageAndHoldsElevenInedibleRows)
{
    Relatorio(Linhas(12));
    Roda(impressao_certificado_sanitario_fostera);
    EXPECT_EQ(Janela().RDprint1->TamanhoQteLinhas(), 57);
    EXPECT_EQ(Janela().RDprint1->FonteTamanhoPadrao(), rdprint::S20cpp);
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Celula(0, 34, 8, 10), QStringLiteral("PRODUTO 11"));
    EXPECT_EQ(Celula(1, 24, 8, 10), QStringLiteral("PRODUTO 12"));
    EXPECT_EQ(Celula(0, 39, 106, 24), QStringLiteral("FRIGORIFICO FOSTERA LTDA"));
}

TEST_F(EstendidaTest, BrenzalPrintsInedibleProductsOnItsEdiblePage)
{
    Relatorio(Linhas(3));
    Roda(ImpressaoCertificadoSanitarioVenzorBrenzal);
    // The page is copied before Abrir starts a new job; the two texts are then compared whole, so
    // the switch to edible may not change a single character.
    const QString inedivel = Pagina(0);
    Janela().RDprint1->Abrir();
    Comestivel(true);
    Roda(ImpressaoCertificadoSanitarioVenzorBrenzal);
    EXPECT_EQ(Pagina(0).toStdString(), inedivel.toStdString());
    EXPECT_EQ(Celula(0, 16, 8, 10), QStringLiteral("PRODUTO 01"));
}

TEST_F(EstendidaTest, ABreakFooterShowsTheNextRowsTextsAndTransferWinsEvenWhenEmpty)
{
    Comestivel(true);
    // Nineteen rows are one more than a page holds, which makes page 0 end with a break footer.
    Relatorio(Linhas(19));
    Janela().ImprimeDiversos = true;
    Janela().DiversosVerificado = true;
    Roda(impressao_certificado_sanitario_venzor);
    EXPECT_EQ(Celula(0, 39, 106, 8), QStringLiteral("DIVERSOS"));
    EXPECT_EQ(Celula(0, 43, 106, 8), QStringLiteral("DIVERSOS"));

    Janela().RDprint1->Abrir();
    // ImprimeDiversos is still true in this run, yet DIVERSOS gives way to the typed consignee.
    // The T_ markers occur nowhere in the report, so they show that the transfer texts replaced
    // its values. An empty transfer text does not fall back on the report's own.
    Janela().CheckBox2->SetChecked(true);
    Janela().edtMarca->SetText(QString());
    Janela().edit_consignatario->SetText(QStringLiteral("CONSIGNATARIO DIGITADO"));
    Roda(impressao_certificado_sanitario_venzor);
    EXPECT_EQ(Celula(0, 37, 37, 12), QStringLiteral("<T_EMBARQUE>"));
    EXPECT_EQ(Celula(0, 37, 106, 13), QStringLiteral("<T_REMETENTE>"));
    EXPECT_TRUE(Celula(0, 39, 37, 10).trimmed().isEmpty()) << "an empty transfer edit prints nothing";
    EXPECT_EQ(Celula(0, 39, 106, 22), QStringLiteral("CONSIGNATARIO DIGITADO"));
    EXPECT_EQ(Celula(0, 41, 49, 10), QStringLiteral("<T_ORIGEM>"));
    EXPECT_EQ(Celula(0, 41, 106, 14), QStringLiteral("<T_EMBARCADOR>"));
}

TEST_F(EstendidaTest, ACellThePageRefusesIsAnErrorNotAMissingText)
{
    Relatorio(Linhas(1));
    // Narrowed after the job was opened: 136 columns hold the rows but not the year, which the
    // footer puts at column 150.
    Janela().RDprint1->SetTamanhoQteColunas(136);
    try {
        Roda(impressao_certificado_sanitario_venzor);
        // FAIL does not throw but records the failure and returns, so the handler below sees only
        // what the layout raised. Without this line a silently dropped text would pass.
        FAIL() << "the year at column 150 does not fit";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O texto \"2026\" não cabe na página (linha 49, coluna 150)."));
    }
}

// The length is divided by the width and rounded up, then held at eight: 132 characters at width
// 131 need two lines, 1048 are exactly eight times 131, and 5000 at 120 would need 42 but get
// eight. An empty text reserves nothing.
TEST_F(EstendidaTest, ObservationReservationCountsLinesOfTheMembersWidth)
{
    EXPECT_EQ(LinhasReservadas(0, 120), 0);
    EXPECT_EQ(LinhasReservadas(1, 120), 1);
    EXPECT_EQ(LinhasReservadas(131, 131), 1);
    EXPECT_EQ(LinhasReservadas(132, 131), 2);
    EXPECT_EQ(LinhasReservadas(1048, 131), 8);
    EXPECT_EQ(LinhasReservadas(5000, 120), 8);
}

} // namespace
