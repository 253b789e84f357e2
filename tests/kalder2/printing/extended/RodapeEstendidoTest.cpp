/*
 * Checks where each certificate and guide layout prints its footer, one table row per layout and
 * product kind. The test fills the window with known values, runs the layout's routine for a
 * single product, then reads the page back cell by cell. Expected texts and expected positions are
 * two lists joined only by their index, so their order must stay the same. Because a cell is
 * compared at its exact column and width, a shift of one column fails the test.
 */
#include "EstendidaFixture.h"

#include "printing/extended/U_ImpressaoEstendida.h"

#include "rtl/DateTime.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Edit.h"

#include <gtest/gtest.h>

#include <array>

using namespace kalder2::printing;
using certtest::EstendidaTest;

namespace {

// Where one print of a single row puts each footer item, as printed (the
// column shift included); a line of 0 is a cell another item covers.
struct RodapeCaso
{
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores, as googletest requires.
    const char* Nome;
    // Takes the address of a pointer to the window, the same signature as the routines the host
    // looks up by name.
    void (*Rotina)(TCertificadoInspecao**);
    // Selects the edible or the inedible footer of the same routine. The difference can be small:
    // the second pair in the table differs only in the city's column, 64 against 62.
    bool Comestivel;
    int PrimeiraLinha;
    // Rises with a layout's left margin: the cases with 12 here instead of 8 also have their notes
    // at column 34 instead of 30.
    int ColunaDescricao;
    const char* Transporte;
    // Two cases expect a fixed name here instead of the window's sender. That name has 24
    // characters, so from column 106 it runs to column 129, where <REMETENTE> would end at 116.
    const char* Remetente;
    // Either four digits or two: the same date gives "2026" in some layouts and "26" in others.
    const char* Ano;
    // Line and column of each item, in the order of textos in the test. A list that is too short
    // still compiles: the missing pairs become {0, 0} and are skipped without a failure, so count
    // to 20 when adding a case.
    std::array<std::pair<int, int>, 20> Posicoes;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// RodapeCaso. Without it a failure would show the struct as raw bytes.
void PrintTo(const RodapeCaso& c, std::ostream* os)
{
    *os << c.Nome;
}

// Adds only the parameter interface, since EstendidaTest already brings the googletest base class;
// TestWithParam would bring a second one.
class RodapeTest : public EstendidaTest, public ::testing::WithParamInterface<RodapeCaso>
{
};

TEST_P(RodapeTest, EveryFooterItemStandsAtItsMembersLineAndColumn)
{
    const RodapeCaso& caso = GetParam();
    Comestivel(caso.Comestivel);
    // A single row keeps the footer on the first page and makes the totals equal to the row:
    // weight 1234.5 and quantity 3.
    Relatorio({{QStringLiteral("PRODUTO"), 1234.5, 3}});
    // The values must be in place before Roda, which prints from them. Each is chosen to show its
    // formatting: "2" copies must come out as "02" and "5" degrees as "5 GRAUS".
    Janela().edVias->SetText(QStringLiteral("2"));
    Janela().edGrau1->SetText(QStringLiteral("5"));
    Janela().AdrockDateTimeEdit3->SetTime(rtl::EncodeTime(8, 30, 0, 0));
    Janela().edit_data_emissao->SetDate(rtl::EncodeDate(2026, 3, 15));
    Roda(caso.Rotina);
    // Stops here on a wrong page count, as the cells below are all read from page 0.
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(Celula(0, caso.PrimeiraLinha, caso.ColunaDescricao, 7), QStringLiteral("PRODUTO"));
    // The padding is part of the expected text. The weight is 15 characters with six leading
    // blanks, so at column 80 its digits start at 86. The city has 14 blanks before its 16 letters
    // and signs, so at column 64 it starts at 78 and ends at 93, clear of the day at 101. The
    // month is expected without its cedilla.
    const QString textos[20]
        = {QStringLiteral("<NOTAS>"), QStringLiteral("A1"), QStringLiteral("      1.234,500"),
            QStringLiteral("      3,00"), QStringLiteral("5 GRAUS"), QStringLiteral("<PONTO_EMBARQUE>"),
            QString::fromUtf8(caso.Remetente), QStringLiteral("<MARCA>"), QStringLiteral("<CONSIGNATARIO>"),
            QStringLiteral("<ORIGEM>"), QStringLiteral("<EMBARCADOR>"), QString::fromUtf8(caso.Transporte),
            QStringLiteral("<DESTINO>"), QStringLiteral("08:30:00"), QStringLiteral("<LACRE>"),
            QStringLiteral("02"), QString(14, QLatin1Char(' ')) + QStringLiteral("Campo Verde - MT"),
            QStringLiteral("15"), QStringLiteral("Marco"), QString::fromUtf8(caso.Ano)};
    // The bound must match both textos and Posicoes. EXPECT lets the loop go on, so one run
    // reports every misplaced item of a layout.
    for (int i = 0; i < 20; ++i) {
        const auto [linha, coluna] = caso.Posicoes[size_t(i)];
        if (linha == 0)
            continue;
        // The width is the expected text's own length, so whatever follows the item on the line is
        // not compared.
        EXPECT_EQ(Celula(0, linha, coluna, int(textos[i].size())), textos[i])
            << "item " << i << " at line " << linha << " column " << coluna << "\n"
            << Pagina(0).toStdString();
    }
}

// Layouts differ in which plate text they print, and the one-letter difference tells them apart.
// The shorter one has 12 characters: from column 36 it ends at 47, which leaves room for the seal
// time at column 49 in the two cases that print both on one line.
const char* const kPlacas = "ROD: <PLACAS>";
const char* const kPlaca = "ROD: <PLACA>";
const char* const kRemetente = "<REMETENTE>";

// Notes, series, weight, quantity, temperature; boarding point, sender,
// brand, consignee, origin, shipper; transport, destination, seal time,
// seal number, copies; city, day, month, year.
INSTANTIATE_TEST_SUITE_P(Membros, RodapeTest,
    ::testing::Values(RodapeCaso{"VenzorComestivel", impressao_certificado_sanitario_venzor, true, 16, 8,
                          kPlacas, kRemetente, "2026",
                          {{{35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122}, {37, 37}, {37, 106}, {39, 37},
                              {39, 106}, {41, 49}, {41, 106}, {43, 36}, {43, 106}, {45, 49}, {45, 106},
                              {47, 99}, {50, 64}, {50, 101}, {50, 115}, {50, 150}}}},
        RodapeCaso{"VenzorInedivel", impressao_certificado_sanitario_venzor, false, 19, 8, kPlacas,
            kRemetente, "2026",
            {{{34, 30}, {34, 60}, {34, 78}, {34, 100}, {34, 120}, {36, 37}, {36, 106}, {38, 37}, {38, 106},
                {40, 49}, {40, 106}, {42, 36}, {42, 106}, {45, 49}, {45, 106}, {47, 95}, {49, 62}, {49, 101},
                {49, 115}, {49, 150}}}},
        RodapeCaso{"VandrelComestivel", impressao_certificado_sanitario_venzor_vandrel, true, 17, 8, kPlaca,
            kRemetente, "2026",
            {{{29, 30}, {29, 60}, {29, 85}, {29, 106}, {29, 132}, {33, 37}, {33, 106}, {35, 37}, {35, 106},
                {37, 40}, {37, 106}, {39, 34}, {39, 106}, {41, 49}, {41, 106}, {43, 85}, {47, 64}, {47, 101},
                {47, 117}, {47, 150}}}},
        RodapeCaso{"VandrelInedivel", impressao_certificado_sanitario_venzor_vandrel, false, 17, 8, kPlaca,
            kRemetente, "2026",
            {{{29, 30}, {29, 60}, {29, 85}, {29, 106}, {29, 132}, {33, 37}, {33, 106}, {35, 37}, {35, 106},
                {37, 40}, {37, 106}, {39, 34}, {39, 106}, {41, 49}, {41, 106}, {43, 85}, {47, 62}, {47, 101},
                {47, 117}, {47, 150}}}},
        // The last footer: edible moves the destination and the seal number, inedible the consignee.
        RodapeCaso{"TolmiraComestivel", impressao_certificado_sanitario_venzor_tolmira, true, 20, 8, kPlacas,
            kRemetente, "26",
            {{{38, 30}, {38, 60}, {38, 77}, {38, 100}, {38, 132}, {40, 37}, {40, 110}, {42, 37}, {42, 112},
                {44, 40}, {44, 112}, {46, 34}, {46, 115}, {48, 49}, {48, 115}, {50, 90}, {53, 64}, {53, 101},
                {53, 117}, {53, 150}}}},
        RodapeCaso{"TolmiraInedivel", impressao_certificado_sanitario_venzor_tolmira, false, 20, 8, kPlacas,
            kRemetente, "26",
            {{{38, 30}, {38, 60}, {38, 77}, {38, 100}, {38, 130}, {40, 37}, {40, 110}, {42, 37}, {42, 115},
                {44, 40}, {44, 112}, {46, 34}, {46, 112}, {48, 49}, {48, 112}, {50, 90}, {53, 62}, {53, 101},
                {53, 117}, {53, 150}}}},
        RodapeCaso{"BrenzalInedivel", ImpressaoCertificadoSanitarioVenzorBrenzal, false, 16, 8, kPlacas,
            kRemetente, "2026",
            {{{35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122}, {37, 37}, {37, 106}, {39, 37}, {39, 106},
                {41, 49}, {41, 106}, {43, 36}, {43, 106}, {45, 49}, {45, 106}, {47, 99}, {50, 64}, {50, 101},
                {50, 115}, {50, 150}}}},
        RodapeCaso{"QuelvinComestivel", impressao_certificado_sanitario_quelvin, true, 18, 12, kPlacas,
            kRemetente, "2026",
            {{{35, 34}, {35, 64}, {35, 84}, {35, 107}, {35, 126}, {37, 41}, {37, 110}, {39, 41}, {39, 110},
                {41, 53}, {41, 110}, {43, 40}, {43, 110}, {45, 53}, {45, 110}, {47, 103}, {49, 57}, {49, 96},
                {49, 112}, {49, 146}}}},
        RodapeCaso{"QuelvinInedivel", impressao_certificado_sanitario_quelvin, false, 18, 12, kPlacas,
            kRemetente, "2026",
            {{{34, 34}, {34, 64}, {34, 82}, {34, 104}, {34, 124}, {36, 41}, {36, 110}, {38, 41}, {38, 110},
                {40, 53}, {40, 110}, {42, 40}, {42, 110}, {45, 53}, {45, 110}, {47, 99}, {49, 66}, {49, 105},
                {49, 119}, {49, 154}}}},
        RodapeCaso{"FosteraComestivel", impressao_certificado_sanitario_fostera, true, 20, 8, kPlaca,
            "FRIGORIFICO FOSTERA LTDA", "2026",
            {{{37, 30}, {37, 60}, {37, 80}, {37, 103}, {37, 122}, {40, 37}, {40, 106}, {41, 37}, {41, 110},
                {43, 49}, {43, 110}, {44, 36}, {44, 106}, {44, 49}, {45, 106}, {47, 88}, {53, 64}, {53, 101},
                {53, 115}, {53, 150}}}},
        // The sender's literal covers the temperature on line 39.
        RodapeCaso{"FosteraInedivel", impressao_certificado_sanitario_fostera, false, 24, 8, kPlaca,
            "FRIGORIFICO FOSTERA LTDA", "2026",
            {{{36, 30}, {36, 60}, {36, 78}, {36, 100}, {0, 0}, {39, 37}, {39, 106}, {41, 37}, {41, 106},
                {43, 49}, {43, 106}, {45, 36}, {45, 106}, {45, 49}, {47, 110}, {50, 88}, {53, 52}, {53, 86},
                {53, 105}, {53, 140}}}},
        RodapeCaso{"GuiaVenzorComestivel", impressao_guia_transito_venzor, true, 17, 8, kPlacas, kRemetente,
            "2026",
            {{{36, 30}, {36, 60}, {36, 80}, {36, 103}, {36, 122}, {38, 37}, {38, 107}, {40, 37}, {40, 107},
                {42, 49}, {42, 107}, {44, 37}, {44, 107}, {47, 49}, {47, 107}, {49, 104}, {51, 64}, {51, 101},
                {51, 115}, {51, 150}}}},
        RodapeCaso{"GuiaVenzorInedivel", impressao_guia_transito_venzor, false, 17, 8, kPlacas, kRemetente,
            "2026",
            {{{35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122}, {37, 37}, {37, 107}, {39, 37}, {39, 107},
                {42, 49}, {42, 107}, {44, 36}, {44, 107}, {46, 49}, {46, 107}, {48, 104}, {50, 64}, {50, 101},
                {50, 115}, {50, 150}}}},
        RodapeCaso{"GuiaVandrelComestivel", impressao_guia_transito_venzor_vandrel, true, 17, 8, kPlaca,
            kRemetente, "2026",
            {{{29, 30}, {29, 60}, {29, 85}, {29, 106}, {29, 132}, {33, 37}, {33, 107}, {35, 37}, {35, 107},
                {37, 40}, {37, 107}, {39, 34}, {39, 107}, {41, 49}, {41, 107}, {43, 85}, {47, 64}, {47, 101},
                {47, 117}, {47, 150}}}},
        RodapeCaso{"GuiaVandrelInedivel", impressao_guia_transito_venzor_vandrel, false, 17, 8, kPlaca,
            kRemetente, "2026",
            {{{29, 30}, {29, 60}, {29, 85}, {29, 106}, {29, 132}, {33, 37}, {33, 107}, {35, 37}, {35, 107},
                {37, 40}, {37, 107}, {39, 37}, {39, 107}, {41, 49}, {41, 107}, {43, 85}, {47, 64}, {47, 101},
                {47, 117}, {47, 150}}}},
        RodapeCaso{"GuiaBrenzal", ImpressaoGuiaTransitoVenzorBrenzal, false, 16, 8, kPlacas, kRemetente,
            "2026",
            {{{35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122}, {37, 37}, {37, 106}, {39, 37}, {39, 106},
                {41, 49}, {41, 106}, {43, 36}, {43, 106}, {45, 49}, {45, 106}, {47, 99}, {50, 64}, {50, 101},
                {50, 115}, {50, 150}}}},
        RodapeCaso{"GuiaLumbrea", impressao_guia_transito_lumbrea, false, 17, 1, kPlacas, kRemetente, "2026",
            {{{33, 18}, {33, 41}, {33, 68}, {33, 86}, {33, 115}, {36, 22}, {36, 83}, {38, 22}, {38, 83},
                {40, 32}, {40, 83}, {42, 25}, {42, 83}, {44, 42}, {44, 83}, {46, 81}, {49, 33}, {49, 73},
                {49, 83}, {49, 123}}}}),
    [](const ::testing::TestParamInfo<RodapeCaso>& info) { return std::string(info.param.Nome); });

} // namespace
