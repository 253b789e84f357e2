/*
 * Calls the window's shared printing routines one at a time, without a whole certificate around
 * them. The first group sets the window's consignee, destination and document count and checks the
 * DIVERSOS decision. The second passes plain strings to the functions that break or pad
 * observation text and needs no window. The footer tests load a one-row report, open the queries,
 * set the window's state and then read single cells of RDprint1. The printed result depends on the
 * billing method in the database and on fields left in the window, so both are set before each
 * call.
 */
#include "CertificadoFixture.h"

#include "printing/Observacao.h"
#include "printing/U_CertificadoInspecao.h"

#include "data/Param.h"
#include "data/Query.h"
#include "rdprint/RDprint.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"

#include <gtest/gtest.h>

using namespace kalder2::printing;
using certtest::CertificadoTest;

namespace {

// The first consignee and destination are compared with those of the report's row, so "A" and "B"
// differ from it and "<DESTINO>" does not.
struct DiversosCaso
{
    const char* Nome;
    const char* Configuracao; // nullptr: no configuration row
    QString PrimeiroConsignatario;
    QString PrimeiroDestino;
    int Documentos;
    // True stands for a later call in the same print, when the decision has been taken.
    bool JaVerificado;
    bool Esperado;
};

void PrintTo(const DiversosCaso& c, std::ostream* os)
{
    *os << c.Nome;
}

class DiversosTest : public CertificadoTest, public ::testing::WithParamInterface<DiversosCaso>
{
};

TEST_P(DiversosTest, DecidesOncePerPrintWhetherDiversosReplacesConsigneeAndDestination)
{
    const DiversosCaso& c = GetParam();
    // A null Configuracao removes the configuration row, which is a different state from a row
    // with another method.
    if (c.Configuracao)
        exec(conn(),
            std::string("UPDATE vorta.config_vorta SET calculo_faturamento = '") + c.Configuracao + "'");
    else
        exec(conn(), "DELETE FROM vorta.config_vorta");
    Relatorio(Linhas(1));
    Janela().PrimeiroConsignatario = c.PrimeiroConsignatario;
    Janela().PrimeiroDestino = c.PrimeiroDestino;
    // The last row's values equal the report's own. Under METODO_C they are the ones compared, so
    // that case finds no difference although the first values differ.
    Janela().UltimoConsignatario = QStringLiteral("<CONSIGNATARIO>");
    Janela().UltimoDestino = QStringLiteral("<DESTINO>");
    Janela().QuantidadeDocumentos = c.Documentos;
    Janela().DiversosVerificado = c.JaVerificado;
    // Starting from false means that a true result can only come from the routine. In the case
    // already decided it stays false with both values different, which shows that the comparison
    // was skipped.
    Janela().ImprimeDiversos = false;
    VerificaDiversos(Janela());
    EXPECT_EQ(Janela().ImprimeDiversos, c.Esperado);
    EXPECT_TRUE(Janela().DiversosVerificado);
    // This holds in the already decided case too, so the current consignee must be filled before
    // or apart from the early exit.
    EXPECT_EQ(Janela().ConsignatarioAtual, QStringLiteral("<CONSIGNATARIO>"));
}

// DIVERSOS needs more than one document and a difference in both consignee and destination. Each
// false case changes one condition of BothDiffer, so a failure points to the condition that broke.
INSTANTIATE_TEST_SUITE_P(Casos, DiversosTest,
    ::testing::Values(DiversosCaso{"BothDiffer", "METODO_A", "A", "B", 2, false, true},
        DiversosCaso{"OneDocument", "METODO_A", "A", "B", 1, false, false},
        DiversosCaso{"OnlyTheConsigneeDiffers", "METODO_A", "A", "<DESTINO>", 2, false, false},
        DiversosCaso{"AlreadyDecided", "METODO_A", "A", "B", 2, true, false},
        DiversosCaso{"MetodoCComparesTheLastRows", "METODO_C", "A", "B", 2, false, false},
        DiversosCaso{"NoConfigurationIsNotMetodoC", nullptr, "A", "B", 2, false, true}),
    [](const ::testing::TestParamInfo<DiversosCaso>& info) { return std::string(info.param.Nome); });

// Carriage return and line feed become one blank each, so four characters stay four and positions
// counted in the text remain valid.
TEST(RemoveQuebraLinhaTest, LineBreaksBecomeBlanksAndTheLengthStays)
{
    EXPECT_EQ(RemoveQuebraLinha(QStringLiteral("a\r\nb")), QStringLiteral("a  b"));
}

TEST(ObservacaoTest, TheFixedPiecesTakeTwice82CharactersAndDropTheRest)
{
    // Of the 200 characters, 82 and 82 fill the two pieces and the last 36 are lost. Text made
    // only of blanks counts as empty.
    const TLinhasObservacao l = DuasLinhasObservacao(
        QString(82, QLatin1Char('a')) + QString(82, QLatin1Char('b')) + QString(36, QLatin1Char('c')));
    EXPECT_EQ(l.Primeira, QString(82, QLatin1Char('a')));
    EXPECT_EQ(l.Segunda, QString(82, QLatin1Char('b')));
    EXPECT_TRUE(DuasLinhasObservacao(QStringLiteral("   ")).Primeira.isEmpty());
    // The last piece is filled up to the width: "abcde" in threes gives "abc" and "de*". An empty
    // text gives no pieces, not a line of asterisks.
    EXPECT_EQ(PecasComAsteriscos(QStringLiteral("abcde"), 3),
        (QStringList{QStringLiteral("abc"), QStringLiteral("de*")}));
    EXPECT_TRUE(PecasComAsteriscos(QString(), 3).isEmpty());
    // The pair of carriage return and line feed is one break here, and a break at the very end
    // adds no empty line.
    EXPECT_EQ(LinhasMemo(QStringLiteral("um\r\ndois\n")),
        (QStringList{QStringLiteral("um"), QStringLiteral("dois")}));
}

// The window footers print where their tables say, moved by DeslocamentoColuna.
struct RodapeCaso
{
    const char* Nome;
    void (*Rodape)(TCertificadoInspecao&);
    const char* Configuracao;
    int Deslocamento;
    // Each entry is line, column and text, with the column as it stands without the offset.
    std::vector<std::tuple<int, int, const char*>> Celulas;
};

void PrintTo(const RodapeCaso& c, std::ostream* os)
{
    *os << c.Nome;
}

class RodapeJanelaTest : public CertificadoTest, public ::testing::WithParamInterface<RodapeCaso>
{
};

// Each footer is called alone on a fresh window, so its cells do not depend on a certificate body
// or on a page break.
TEST_P(RodapeJanelaTest, EachFooterCellStandsAtItsLineAndColumn)
{
    const RodapeCaso& c = GetParam();
    exec(conn(), std::string("UPDATE vorta.config_vorta SET calculo_faturamento = '") + c.Configuracao + "'");
    // The third batch brings the SIF list to three numbers, enough to show the distance between
    // them.
    exec(conn(),
        "INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, id_item_pedido_lote, codigo_sif) "
        "VALUES (3, 1, '300')");
    Relatorio(Linhas(1));
    Janela().Q_Empresa->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(1);
    Janela().Q_Empresa->Open();
    Janela().Q_Verifica_Imprime_Dados->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(1);
    Janela().Q_Verifica_Imprime_Dados->Open();
    Janela().PrimeiroConsignatario = QStringLiteral("<PRIMEIRO>");
    Janela().DeslocamentoColuna = c.Deslocamento;
    c.Rodape(Janela());
    // A footer may move the offset while it prints but must restore it, or whatever prints next
    // would be shifted.
    EXPECT_EQ(Janela().DeslocamentoColuna, c.Deslocamento) << "the offset is back";
    for (const auto& [linha, coluna, texto] : c.Celulas) {
        const QString esperado = QString::fromUtf8(texto);
        // The width is counted after decoding from UTF-8, so an accented letter counts as one
        // column. An offset of 3 moves the text expected at column 25 to column 28.
        EXPECT_EQ(Celula(0, linha, coluna + c.Deslocamento, int(esperado.size())), esperado)
            << "line " << linha << " column " << coluna << "\n"
            << Pagina(0).toStdString();
    }
}

// The SIF numbers stand five columns apart, at 52, 57 and 62 in the first case. Blanks in front of
// an expected text are checked as well: they prove that nothing was printed in those cells.
INSTANTIATE_TEST_SUITE_P(Rodapes, RodapeJanelaTest,
    ::testing::Values(
        RodapeCaso{"IlvettaThreeSifs", ImprimeRodapeGuiaIlvetta, "METODO_A", 0,
            {{23, 25, "<NOTAS>"}, {26, 39, "<ORIGEM>"}, {26, 52, ",100"}, {26, 57, ",200"}, {26, 62, ",300"},
                {25, 98, "<PRIMEIRO>"}, {33, 45, "                <CIDADE>"}, {34, 125, "2026"}}},
        RodapeCaso{"IlvettaMovedByTheOffset", ImprimeRodapeGuiaIlvetta, "METODO_A", 3,
            {{23, 25, "<NOTAS>"}, {26, 52, ",100"}}},
        RodapeCaso{"MuraviGuiaMetodoC", ImprimeRodapeGuiaMuravi, "METODO_C", 0,
            {{23, 49, "0"}, {28, 52, "S.I.F."}, {28, 58, " 100"}, {28, 63, " 200"}, {34, 130, "2026"}}},
        RodapeCaso{"Resumido", ImprimeRodapeGuiaResumido, "METODO_A", 0,
            {{22, 25, "<NOTAS>"}, {26, 31, "MURAVI"}, {31, 96, "<LACRE> / S.I.F 100"}, {36, 134, "26"}}},
        RodapeCaso{"Brenzal", ImprimeRodapeGuiaBrenzal, "METODO_A", 0,
            {{27, 26, "<NOTAS>"}, {30, 40, "<MARCA>"}, {33, 105, "<LACRE> / S.I.F 100"}, {40, 143, "26"}}},
        RodapeCaso{"CertificadoMuravi", ImprimeRodapeCertificadoMuravi, "METODO_A", 0,
            {{23, 30, "<NOTAS>"}, {27, 33, "<MARCA>"}, {28, 52, " 100"}, {34, 55, "Campo Verde - MT"},
                {34, 94, "10"}, {34, 106, "Marco"}, {34, 135, "2026"}}}),
    [](const ::testing::TestParamInfo<RodapeCaso>& info) { return std::string(info.param.Nome); });

// No billing method is set here, so the one the fixture leaves applies. The row weighs 1 while the
// running total is 1.234,5, so the printed figure can only come from the window's accumulated
// fields.
TEST_F(CertificadoTest, TheMetodoCFootersPrintTheRunningTotalsAndTheObservationLines)
{
    Relatorio({{QStringLiteral("P"), 1, 1, QStringLiteral("CAIXAS"), QString(100, QLatin1Char('o'))}});
    Janela().TotalPesoAcumulado = 1234.5;
    Janela().TotalQuantidadeAcumulada = 7;
    ImprimeRodapeGuiaIlvetta(Janela());
    // The footer copies the running total into the page total, which is the value then printed,
    // right-aligned in 15 columns.
    EXPECT_EQ(Janela().TotalPesoPagina, 1234.5);
    EXPECT_EQ(Celula(0, 23, 71, 15), QStringLiteral("      1.234,500"));
    // The observation of 100 characters is cut at 82, and the other 18 go on the line below.
    EXPECT_EQ(Celula(0, 30, 15, 82), QString(82, QLatin1Char('o')));
    EXPECT_EQ(Celula(0, 31, 15, 18), QString(18, QLatin1Char('o')));
    // The list starts on the label's last cell: the later text covers it, as on the form.
    EXPECT_EQ(Celula(0, 26, 45, 9), QStringLiteral("S.I.F 100"));
}

} // namespace
