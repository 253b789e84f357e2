/*
 * Drives the compact certificate and guide layouts on one prepared window and reads the printed
 * pages back cell by cell. A test opens the report rows, fills the edits, memo and flags of the
 * window, runs a layout through Roda and then compares cells, whole pages or the batch stamps in
 * the database. The window keeps its state between runs, so a test that prints twice reopens the
 * job on RDprint1 first and resets whatever the second run must not inherit. Two refusal tests go
 * through the exported entry points instead, because there the outcome is read from Resultado.
 */
#include "CertificadoFixture.h"
#include "TextosSemProdutos.h"

#include "printing/U_ImpressaoCompacta.h"

#include "data/Param.h"
#include "data/Query.h"
#include "rdprint/RDprint.h"
#include "vcl/CheckBox.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Edit.h"
#include "vcl/Memo.h"
#include "vcl/RadioGroup.h"

#include <gtest/gtest.h>

using namespace kalder2::printing;
using certtest::CertificadoTest;
using certtest::Linha;

namespace {

using TRotina = void (*)(TCertificadoInspecao**);

// Calls the layout routine itself, not its exported entry, so an exception raised by the layout
// reaches the test instead of being turned into a Resultado.
void Roda(host::TF_CertificadoInspecao& janela, TRotina rotina)
{
    // The routine takes a pointer to a base-class pointer. The address of a pointer to the host
    // window would not convert to that, so the upcast goes into a local variable whose address
    // stays valid during the call.
    TCertificadoInspecao* variavel = &janela;
    rotina(&variavel);
}

// Cells of a member's footer with the text each must start with.
struct CelulaEsperada
{
    // Line and column count from 1, while the page index passed to Celula and Pagina counts from
    // 0.
    int Linha;
    int Coluna;
    // UTF-8 text. Its decoded length decides how many cells are compared, so blanks inside or
    // before the text are part of the expectation.
    const char* Texto;
};

// One layout routine with the place of its first product line and the footer cells that tell it
// from the others.
struct MembroCaso
{
    const char* Nome;
    TRotina Rotina;
    int ModeloAlternativo;
    int PrimeiraLinha;
    int ColunaDescricao;
    std::vector<CelulaEsperada> Rodape;
};

// GoogleTest finds this overload through the parameter's namespace, so it must stay beside the
// type; a failing case then shows its name instead of raw bytes.
void PrintTo(const MembroCaso& c, std::ostream* os)
{
    *os << c.Nome;
}

class MembroTest : public CertificadoTest, public ::testing::WithParamInterface<MembroCaso>
{
};

// One product row; the footer's sources are markers, the edits are empty,
// two copies and a seal time are given.
TEST_P(MembroTest, TheBodyAndTheFooterStandWhereTheMemberPutsThem)
{
    const MembroCaso& caso = GetParam();
    // Weight 1234.5 and quantity 3 come back as "1.234,500" and "3,000": point for thousands,
    // comma for decimals and three decimal places.
    Relatorio({{QStringLiteral("PRODUTO"), 1234.5, 3}});
    Janela().ModeloAlternativo = caso.ModeloAlternativo;
    // The copy count is printed with two digits, so the footers that show it expect "02".
    Janela().edVias->SetText(QStringLiteral("2"));
    Janela().AdrockDateTimeEdit3->SetTime(rtl::EncodeTime(8, 30, 0, 0));
    Roda(Janela(), caso.Rotina);
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(Celula(0, caso.PrimeiraLinha, caso.ColunaDescricao, 7), QStringLiteral("PRODUTO"));
    for (const CelulaEsperada& c : caso.Rodape) {
        const QString esperado = QString::fromUtf8(c.Texto);
        // Takes exactly as many cells as the expected text has characters, so whatever follows it
        // on the line is not checked.
        EXPECT_EQ(Celula(0, c.Linha, c.Coluna, int(esperado.size())), esperado)
            << "line " << c.Linha << " column " << c.Coluna << "\n"
            << Pagina(0).toStdString();
    }
}

// Numbers are right-aligned in their fields: the weight takes 15 cells, six blanks before
// "1.234,500", and the quantity takes 9. The day, month and year come from the fixture's clock,
// 2026-03-15.
const std::vector<CelulaEsperada> kRustelCertificado{{25, 22, "<NOTAS>"}, {25, 76, "      1.234,500"},
    {25, 96, "    3,000"}, {27, 89, "<REMETENTE>"}, {28, 89, "<CONSIGNATARIO>"}, {29, 89, "<EMBARCADOR>"},
    {30, 89, "<DESTINO>"}, {31, 33, "08:30:00"}, {31, 89, "<LACRE>"}, {35, 75, "15"}, {35, 103, "Marco"},
    {35, 121, "26"}};

// The fixture's product is inedible, so these are the positions of the inedible form; a layout may
// move its body and footer for edible products. The name of each case becomes part of the test
// name and must therefore be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Membros, MembroTest,
    ::testing::Values(MembroCaso{"RustelCertificadoInedible", impressao_certificado_sanitario_rustel, 0, 12,
                          4, kRustelCertificado},
        MembroCaso{"RustelGuia", ImpressaoGuiaTransitoRustel, 0, 15, 5,
            {{26, 20, "<NOTAS>"}, {26, 77, "      1.234,500"}, {28, 34, "<PONTO_EMBARQUE>"},
                {28, 90, "<REMETENTE>"}, {29, 34, "<MARCA>"}, {29, 90, "<CONSIGNATARIO>"},
                {30, 34, "<ORIGEM>"}, {30, 90, "<EMBARCADOR>"}, {31, 34, "RODOVIARIO - <PLACA>"},
                {31, 90, "<DESTINO>"}, {32, 90, "<LACRE>"}, {34, 70, "02"}, {36, 95, "15"}, {36, 131, "26"}}},
        MembroCaso{"TobrelCertificado", impressao_certificado_sanitario_tobrelbeef, 0, 14, 5,
            {{24, 20, "<NOTAS>"}, {24, 78, "      1.234,500"}, {24, 95, "    3,000"},
                {26, 25, "<PONTO_EMBARQUE>"}, {27, 94, "<CONSIGNATARIO>"}, {29, 92, "<DESTINO>"},
                {30, 29, "08:30:00"}, {31, 61, "02"}, {33, 95, "15"}, {33, 134, "26"}}},
        MembroCaso{"TobrelGuia", impressao_guia_transito_tobrelbeef, 0, 15, 8,
            {{25, 25, "<NOTAS>"}, {28, 97, "<CONSIGNATARIO>"}, {29, 95, "<EMBARCADOR>"},
                {30, 30, "RODOVIARIO"}, {30, 55, "<EMBARCADOR>"}, {30, 90, "<DESTINO>"}, {33, 78, "02"},
                {35, 50, "               <CIDADE>,"}, {35, 134, "26"}}},
        MembroCaso{"TobrelGuiaAlternativa", impressao_guia_transito_tobrelbeef, 1, 16, 8,
            {{29, 32, "<NOTAS>"}, {33, 103, "<CONSIGNATARIO>"}, {37, 28, "RODOVIARIO - <PLACA>"},
                {41, 75, "02"}, {49, 92, "15"}, {49, 134, "26"}}},
        MembroCaso{"QuiranaCertificado", impressao_certificado_sanitario_quirana_alimentos, 0, 12, 7,
            {{24, 25, "<NOTAS>"}, {24, 120, "0 GRAUS"}, {27, 89, "<CONSIGNATARIO>"}, {29, 84, "<DESTINO>"},
                {31, 64, "02"}, {34, 87, "15"}, {34, 132, "26"}}},
        MembroCaso{"QuiranaGuia", impressao_guia_transito_quirana_alimentos, 0, 12, 13,
            {{24, 33, "<NOTAS>"}, {26, 34, "<MARCA>"}, {26, 104, "<CONSIGNATARIO>"},
                {28, 36, "RODOVIARIO - <PLACA>"}, {30, 87, "02"}, {33, 38, "               <CIDADE>,"},
                {33, 132, "26"}}}),
    [](const ::testing::TestParamInfo<MembroCaso>& info) { return std::string(info.param.Nome); });

TEST_F(CertificadoTest, ExactlyOneFullPageHasNoContinuationAndNoFiller)
{
    Relatorio(Linhas(12));
    // An observation would need a body line of its own and push the output past the page.
    Janela().Memo1->SetText(QString());
    Roda(Janela(), impressao_certificado_sanitario_rustel);
    ASSERT_EQ(Paginas(), 1);
    EXPECT_FALSE(Pagina(0).contains(QStringLiteral("CONTINUA...")));
    EXPECT_FALSE(Pagina(0).contains(QStringLiteral("****")));
    Dourada(QStringLiteral("rustel-certificado-12"), Pagina(0));
}

// Row 13 is the first that finds no body line on page one. The totals start again with the new
// page, so its footer counts that row alone.
TEST_F(CertificadoTest, OneRowMoreContinuesOnANewPageWithThatPagesOwnTotals)
{
    Relatorio(Linhas(13));
    Roda(Janela(), impressao_certificado_sanitario_rustel);
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Celula(0, 25, 124, 11), QStringLiteral("CONTINUA..."));
    EXPECT_EQ(Celula(1, 12, 4, 10), QStringLiteral("PRODUTO 13"));
    // Row n of Linhas weighs n times 1000.5 and has quantity n: 13 x 1000.5 = 13006.5.
    EXPECT_EQ(Celula(1, 25, 76, 15), QStringLiteral("     13.006,500"));
    EXPECT_EQ(Celula(1, 25, 96, 9), QStringLiteral("   13,000"));
    EXPECT_EQ(Janela().TotalPesoAcumulado, 13006.5) << "the window keeps the last page's totals";
    Dourada(QStringLiteral("rustel-certificado-13-p1"), Pagina(0));
    Dourada(QStringLiteral("rustel-certificado-13-p2"), Pagina(1));
}

// Covers both sides of the cutting width: 132 characters must not produce an empty second piece,
// and 133 must carry exactly one character over.
TEST_F(CertificadoTest, AnObservationOfWidthCharactersIsOnePieceAndOneMoreMakesASecond)
{
    // "OBS: " and the memo make exactly 132 characters, the Rustel certificate's width.
    const QString memo = QString(127, QLatin1Char('m'));
    Relatorio(Linhas(2));
    Janela().Memo1->SetText(memo);
    Roda(Janela(), impressao_certificado_sanitario_rustel);
    EXPECT_EQ(Celula(0, 14, 4, 132), QStringLiteral("OBS: ") + memo);
    EXPECT_EQ(Celula(0, 15, 4, 132), QString(132, QLatin1Char('*'))) << "the filler follows";
    EXPECT_EQ(Janela().Memo1->Text(), memo) << "the memo stays as the user typed it";

    // A new job, so that page 0 below is the second print and not the first.
    Janela().RDprint1->Abrir();
    Janela().Memo1->SetText(memo + QLatin1Char('z'));
    // The first run leaves its state on the window; clearing the flag lets the second run start as
    // a fresh print does.
    Janela().DiversosVerificado = false;
    Relatorio(Linhas(2));
    Roda(Janela(), impressao_certificado_sanitario_rustel);
    // 5 + 128 = 133 characters: the first piece takes 132, and the "z" left over is padded with
    // 131 asterisks to the full width.
    EXPECT_EQ(Celula(0, 15, 4, 132), QStringLiteral("z") + QString(131, QLatin1Char('*')));
    Dourada(QStringLiteral("rustel-certificado-observacao"), Pagina(0));
}

TEST_F(CertificadoTest, AnObservationThatDoesNotFitGoesOnOnTheNextPage)
{
    Relatorio(Linhas(11));
    Janela().Memo1->SetText(QString(300, QLatin1Char('o')));
    Roda(Janela(), impressao_certificado_sanitario_rustel);
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Celula(0, 23, 4, 6), QStringLiteral("OBS: o"));
    EXPECT_EQ(Celula(0, 25, 124, 11), QStringLiteral("CONTINUA..."));
    EXPECT_EQ(Celula(1, 12, 4, 132), QString(132, QLatin1Char('o')));
    // "OBS: " and 300 letters make 305 characters. Two full pieces take 264, so 41 letters remain
    // and 91 asterisks fill the line.
    EXPECT_EQ(Celula(1, 13, 4, 132), QString(41, QLatin1Char('o')) + QString(91, QLatin1Char('*')));
    EXPECT_FALSE(Pagina(1).contains(QStringLiteral("PRODUTO"))) << "no body line on the observation's page";
}

TEST_F(CertificadoTest, EdibleProductsMoveTheBodyAndPrintTheFullFooter)
{
    exec(conn(), "UPDATE vorta_ven.produto SET comestivel = 1");
    // A second, inedible product: both kinds come back, the edible one counts.
    exec(conn(),
        "INSERT INTO vorta_ven.produto (sequencial_produto, comestivel) VALUES (2, 0);"
        "INSERT INTO vorta_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, "
        "sequencial_produto, quantidade) VALUES (2, 1, 2, 1)");
    Relatorio(Linhas(1));
    // The edible footer prints the company's city and state, so the company query must be open on
    // company 1 before the layout runs.
    Janela().Q_Empresa->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(1);
    Janela().Q_Empresa->Open();
    Janela().edVias->SetText(QStringLiteral("3"));
    Roda(Janela(), impressao_certificado_sanitario_rustel);
    EXPECT_EQ(Celula(0, 15, 4, 10), QStringLiteral("PRODUTO 01"));
    EXPECT_EQ(Celula(0, 15, 72, 15), QStringLiteral("      1.000,500"));
    EXPECT_EQ(Celula(0, 27, 33, 16), QStringLiteral("<PONTO_EMBARQUE>"));
    EXPECT_EQ(Celula(0, 33, 71, 2), QStringLiteral("03"));
    // The place is right-aligned in 30 cells: 13 blanks and the 17 characters of "Campo Verde -
    // MT,".
    EXPECT_EQ(Celula(0, 35, 62, 30), QStringLiteral("             Campo Verde - MT,"));
}

// Checks the precedence in two steps: with empty edits the flag replaces the captured consignee
// and destination, and with filled edits the typed text replaces the flag's word.
TEST_F(CertificadoTest, TypedTextsWinOverDiversosAndDiversosOverTheCapture)
{
    Relatorio(Linhas(1));
    // Both flags are set by hand and stay set for the second print, so there the typed text has to
    // win against an active flag.
    Janela().ImprimeDiversos = true;
    Janela().DiversosVerificado = true;
    Roda(Janela(), impressao_certificado_sanitario_tobrelbeef);
    EXPECT_EQ(Celula(0, 27, 94, 8), QStringLiteral("DIVERSOS"));
    EXPECT_EQ(Celula(0, 29, 92, 8), QStringLiteral("DIVERSOS"));

    Janela().RDprint1->Abrir();
    Janela().edit_consignatario->SetText(QString(40, QLatin1Char('C')));
    Janela().edit_destino->SetText(QStringLiteral("Destino digitado"));
    Roda(Janela(), impressao_certificado_sanitario_quirana_alimentos);
    EXPECT_EQ(Pagina(0).split(QLatin1Char('\n')).at(26).mid(88), QString(34, QLatin1Char('C')))
        << "the Quirana consignee keeps 34 characters";
    EXPECT_EQ(Celula(0, 29, 84, 16), QStringLiteral("Destino digitado"));
}

// A choice in the document radio group and the stamp it must leave on the batch.
struct CarimboCaso
{
    const char* Nome;
    int Documento;
    // Type letter and document number as Lote joins them; "-" stands for a null column.
    const char* Esperado;
};

void PrintTo(const CarimboCaso& c, std::ostream* os)
{
    *os << c.Nome;
}

class CarimboTest : public CertificadoTest, public ::testing::WithParamInterface<CarimboCaso>
{
};

// The layout writes to the database as well as to the page. Both batches belong to the order's
// item, so only the SIF number separates the one that is stamped from the one that is left alone.
TEST_P(CarimboTest, OnlyTheBatchesOfTheCompanysSifGetTheChosenDocument)
{
    Relatorio(Linhas(1));
    Janela().AdrockRadioGroup1->SetItemIndex(GetParam().Documento);
    Roda(Janela(), impressao_certificado_sanitario_rustel);
    EXPECT_EQ(Lote(1), GetParam().Esperado);
    EXPECT_EQ(Lote(2), "-/-") << "the batch of another SIF keeps its stamp";
}

// Index 0 stamps the letter G; both certificate choices, 1 and 2, stamp C.
INSTANTIATE_TEST_SUITE_P(Documentos, CarimboTest,
    ::testing::Values(CarimboCaso{"GuiaDeTransito", 0, "G/42"},
        CarimboCaso{"CertificadoSanitario", 1, "C/42"}, CarimboCaso{"CertificadoAdicional", 2, "C/42"}),
    [](const ::testing::TestParamInfo<CarimboCaso>& info) { return std::string(info.param.Nome); });

// The report still has a row, but key 0 no longer names an order, so the refusal comes from the
// product lookup and not from an empty report. It has to happen before the first line is printed
// and before the batches are stamped.
TEST_F(CertificadoTest, WithoutProductsTheLayoutRefusesAndPrintsAndStampsNothing)
{
    exec(conn(), "DELETE FROM vorta.clausula_in WHERE chave = 0");
    Relatorio(Linhas(1));
    Ui().ExpectMessage(certtest::kSemProdutosPedidos);
    TCertificadoInspecao* variavel = &Janela();
    // The exported entry catches the abort and reports it in Resultado, which a direct call
    // through Roda would not show.
    auto exportacao
        = reinterpret_cast<TExportacaoCertificado>(Exportacao("ex_impressao_certificado_sanitario_rustel"));
    exportacao(&variavel);
    EXPECT_EQ(Janela().Resultado, TResultadoImpressao::Abortado);
    // The job was already opened by the fixture, so its first page exists; a last line of 0 means
    // nothing was written on it.
    EXPECT_EQ(Janela().RDprint1->Paginas().front().UltimaLinha(), 0);
    EXPECT_EQ(Lote(1), "-/-");
}

// The reverse of the test above: key 0 still names the order, and the empty row set alone must
// cause the refusal.
TEST_F(CertificadoTest, AMemberWithoutEdibilityCheckRefusesAnEmptyReport)
{
    Relatorio({});
    Ui().ExpectMessage(certtest::kSemProdutosPedidos);
    TCertificadoInspecao* variavel = &Janela();
    reinterpret_cast<TExportacaoCertificado>(Exportacao("ex_impressao_guia_transito_quirana_alimentos"))(
        &variavel);
    EXPECT_EQ(Janela().Resultado, TResultadoImpressao::Abortado);
    EXPECT_EQ(Janela().RDprint1->Paginas().front().UltimaLinha(), 0);
}

// Components are looked up by name and type at the moment of use, so both a missing name and a
// name of the wrong type must raise an exception rather than yield a null pointer.
TEST_F(CertificadoTest, AMissingComponentIsAnErrorThatNamesIt)
{
    Relatorio(Linhas(1));
    delete Janela().Q_SIF;
    try {
        Janela().Componente<data::TQuery>(QStringLiteral("Q_SIF"));
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(),
            QStringLiteral("A janela \"F_CertificadoInspecao\" não tem o componente \"Q_SIF\"."));
    }
    // This component exists but is an edit, not a query.
    EXPECT_THROW(Janela().Componente<data::TQuery>(QStringLiteral("edSerie")), rtl::Exception);
}

} // namespace
