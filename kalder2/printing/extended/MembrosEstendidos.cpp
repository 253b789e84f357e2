// The members of the extended family: a row each, with the quirks they name.
#include "printing/extended/U_ImpressaoEstendida.h"

namespace kalder2::printing {

namespace {

using D = TDataRodape;
using Emissao = TEmissaoPadrao;

// Tolmira's footers move some texts three columns to the right.
int MoveTolmira(const TExecucaoEstendida& e, TItemRodape Item, bool Digitado, int Coluna)
{
    // Three moments reach this function: a break between rows, a break inside the observation, and
    // the final footer.
    const bool final = e.Momento == TMomentoRodape::Final;
    // For edible products the shift belongs to the final footer. The seal number moves from 112 to
    // 115 in every case, the destination only when its text did not come from the edit.
    if (e.Comestivel) {
        if (final && (Item == TItemRodape::NumeroLacre || (Item == TItemRodape::Destino && !Digitado)))
            return 115;
        // Break footers of edible products keep the columns of the table.
        return Coluna;
    }
    // For inedible products the final footer moves the consignee instead, from 112 to 115.
    // "DIVERSOS" counts as not typed, so it moves too.
    if (final && Item == TItemRodape::Consignatario && !Digitado)
        return 115;
    // The seal number of inedible products moves at a break between rows, but not at a break
    // inside the observation nor in the final footer.
    if (e.Momento == TMomentoRodape::QuebraLinha && Item == TItemRodape::NumeroLacre)
        return 115;
    return Coluna;
}

// Quelvin's inedible products are shipped under the name of two companies' plants.
void EmbarcadorQuelvin(TExecucaoEstendida& e)
{
    // Edible products keep the shipper taken from the window or the report.
    if (e.Comestivel)
        return;
    // Runs after the header values are read, so for company codes 2 and 6 the name replaces even a
    // shipper typed in edit_embarcador. Other codes keep what was read.
    if (e.CodigoEmpresa == 2)
        e.Embarcador = QStringLiteral("FRIGORIFICO DOLMARE S/A");
    else if (e.CodigoEmpresa == 6)
        e.Embarcador = QStringLiteral("IND. COM. ALIM. NOVA TREVANTO LTDA");
}

// Applies to edible and inedible products alike and replaces the sender read just before, typed or
// not.
void RemetenteFostera(TExecucaoEstendida& e)
{
    e.Remetente = QStringLiteral("FRIGORIFICO FOSTERA LTDA");
}

// Page set-ups for the two rows that point to them. Rows without one leave the printer's page size
// and font as the host set them.
const rdprint::TGeometria kFostera{57, 155, rdprint::Oito, rdprint::S20cpp};
const rdprint::TGeometria kLumbrea{48, 136, rdprint::Oito, rdprint::S17cpp};

// Footer cells: notes, series, weight, quantity, temperature; boarding point,
// sender, brand, consignee, origin, shipper; transport, destination, seal
// time, seal number, copies; city, day, month, year.
const TGeometriaEstendida kVenzorComestivel{16, 18, 8, 80, 103, 122,
    {{35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122}, {37, 37}, {37, 106}, {39, 37}, {39, 106}, {41, 49},
        {41, 106}, {43, 36}, {43, 106}, {45, 49}, {45, 106}, {47, 99}, {50, 64}, {50, 101}, {50, 115},
        {50, 150}}};
const TGeometriaEstendida kVenzorInedivel{19, 14, 8, 78, 100, 119,
    {{34, 30}, {34, 60}, {34, 78}, {34, 100}, {34, 120}, {36, 37}, {36, 106}, {38, 37}, {38, 106}, {40, 49},
        {40, 106}, {42, 36}, {42, 106}, {45, 49}, {45, 106}, {47, 95}, {49, 62}, {49, 101}, {49, 115},
        {49, 150}}};

TGeometriaEstendida Vandrel(int ColunaCidade)
{
    return {17, 12, 8, 85, 106, 130,
        {{29, 30}, {29, 60}, {29, 85}, {29, 106}, {29, 132}, {33, 37}, {33, 106}, {35, 37}, {35, 106},
            {37, 40}, {37, 106}, {39, 34}, {39, 106}, {41, 49}, {41, 106}, {43, 85}, {47, ColunaCidade},
            {47, 101}, {47, 117}, {47, 150}}};
}

// Two columns vary with edibility: temperature (132 or 130) and city (64 or 62). The body runs
// from 20 to 35 and the totals stand at 38.
TGeometriaEstendida Tolmira(int ColunaTemperatura, int ColunaCidade)
{
    return {20, 16, 8, 77, 100, 130,
        {{38, 30}, {38, 60}, {38, 77}, {38, 100}, {38, ColunaTemperatura}, {40, 37}, {40, 110}, {42, 37},
            {42, 112}, {44, 40}, {44, 112}, {46, 34}, {46, 112}, {48, 49}, {48, 112}, {50, 90},
            {53, ColunaCidade}, {53, 101}, {53, 117}, {53, 150}}};
}

// The Venzor guides: the same columns at the lines of each geometry; the
// year moves to 148 in the last edible footer.
struct TLinhasGuia
{
    // Each value is one footer line, shared by the cells that stand side by side on it.
    int Totais, Embarque, Marca, Origem, Transporte, Lacre, Vias, Cidade;
};

struct TColunasGuia
{
    // Remetente is also the column of the consignee, shipper, destination and seal number.
    // Temperatura is kept apart from ColNatureza because Vandrel sets them differently, 132 and
    // 130.
    int Remetente, Origem, Transporte, Vias, Mes, ColPeso, ColQuantidade, ColNatureza, Temperatura;
};

// Builds a guide's geometry from its first body line P, its body line count N, and the two sets of
// numbers. The cells have to follow the footer's order, as they are matched by position. The 148
// takes effect when the print-data flag is 1, while 0 turns the year's move off.
TGeometriaEstendida Guia(int P, int N, const TLinhasGuia& l, const TColunasGuia& c, bool Comestivel)
{
    const int r = c.Remetente;
    return {P, N, 8, c.ColPeso, c.ColQuantidade, c.ColNatureza,
        {{l.Totais, 30}, {l.Totais, 60}, {l.Totais, c.ColPeso}, {l.Totais, c.ColQuantidade},
            {l.Totais, c.Temperatura}, {l.Embarque, 37}, {l.Embarque, r}, {l.Marca, 37}, {l.Marca, r},
            {l.Origem, c.Origem}, {l.Origem, r}, {l.Transporte, c.Transporte}, {l.Transporte, r},
            {l.Lacre, 49}, {l.Lacre, r}, {l.Vias, c.Vias}, {l.Cidade, 64}, {l.Cidade, 101}, {l.Cidade, c.Mes},
            {l.Cidade, 150}},
        D::Emissao, Comestivel ? 148 : 0};
}

const TColunasGuia kColunasVenzor{107, 49, 36, 104, 115, 80, 103, 122, 122};
const TColunasGuia kColunasVandrel{107, 40, 37, 85, 117, 85, 106, 130, 132};
const TColunasGuia kColunasBrenzal{106, 49, 36, 99, 115, 80, 103, 122, 122};

// Works on a copy, so the table handed in keeps its own column. It serves the guides whose edible
// form differs from the inedible one in the transport column.
TGeometriaEstendida ComTransporte(TGeometriaEstendida g, int Coluna)
{
    g.Rodape.Transporte.Coluna = Coluna;
    return g;
}

// Lumbrea's columns are stored before its shift of -7.
const TGeometriaEstendida kLumbrea17{17, 14, 8, 75, 93, 115,
    {{33, 25}, {33, 48}, {33, 75}, {33, 93}, {33, 122}, {36, 29}, {36, 90}, {38, 29}, {38, 90}, {40, 39},
        {40, 90}, {42, 32}, {42, 90}, {44, 49}, {44, 90}, {46, 88}, {49, 40}, {49, 80}, {49, 90}, {49, 130}}};

const TGeometriaEstendida kGuiaVenzorComestivel
    = ComTransporte(Guia(17, 18, {36, 38, 40, 42, 44, 47, 49, 51}, kColunasVenzor, true), 37);
const TGeometriaEstendida kGuiaVenzorInedivel
    = Guia(17, 17, {35, 37, 39, 42, 44, 46, 48, 50}, kColunasVenzor, false);
const TLinhasGuia kLinhasVandrel{29, 33, 35, 37, 39, 41, 43, 47};
const TLinhasGuia kLinhasBrenzal{35, 37, 39, 41, 43, 45, 47, 50};

// Values are matched to fields by position, so a new field in the middle of the struct shifts
// every row, and fields left out at the end take their defaults. The rows copy the geometries
// above, which are initialised from top to bottom, so the table has to stay below them. Lumbrea's
// shift of -7 brings body column 8 to 1.
const TMembroEstendido Membros[] = {
    {"impressao_certificado_sanitario_venzor", false, nullptr, "/*PRG# 6111*/", nullptr, 0, 120,
        Emissao::PrimeiraLinha, "PLACAS", false, kVenzorComestivel, kVenzorInedivel},
    {"impressao_certificado_sanitario_venzor_vandrel", false, nullptr, "/*PRG# 6111*/", nullptr, 0, 120,
        Emissao::Hoje, "PLACA_VEICULO", false, Vandrel(64), Vandrel(62)},
    {"impressao_certificado_sanitario_venzor_tolmira", false, nullptr, "/*PRG# 6111*/", nullptr, 0, 120,
        Emissao::Hoje, "PLACAS", false, Tolmira(132, 64), Tolmira(130, 62), nullptr, false, 36, true, true,
        false, nullptr, MoveTolmira},
    {"ImpressaoCertificadoSanitarioVenzorBrenzal", false, nullptr, nullptr, "/*PRG# 8274*/", 0, 120,
        Emissao::Hoje, "PLACAS", false, kVenzorComestivel, kVenzorComestivel},
    {"impressao_certificado_sanitario_quelvin", false, nullptr, "/*PRG# 8159*/", nullptr, 4, 120,
        Emissao::PrimeiraLinha, "PLACAS", true,
        {18, 16, 8, 80, 103, 122,
            {{35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122}, {37, 37}, {37, 106}, {39, 37}, {39, 106},
                {41, 49}, {41, 106}, {43, 36}, {43, 106}, {45, 49}, {45, 106}, {47, 99}, {49, 53}, {49, 92},
                {49, 108}, {49, 142}},
            D::ImprimeDados},
        {18, 14, 8, 78, 100, 119, kVenzorInedivel.Rodape, D::ImprimeDados}, nullptr, false, 0, false, false,
        false, EmbarcadorQuelvin},
    {"impressao_certificado_sanitario_fostera", false, nullptr, "/*PRG# 8165*/", nullptr, 0, 120,
        Emissao::PrimeiraLinha, "PLACA_VEICULO", true,
        {20, 16, 8, 80, 103, 122,
            {{37, 30}, {37, 60}, {37, 80}, {37, 103}, {37, 122}, {40, 37}, {40, 106}, {41, 37}, {41, 110},
                {43, 49}, {43, 110}, {44, 36}, {44, 106}, {44, 49}, {45, 106}, {47, 88}, {53, 64}, {53, 101},
                {53, 115}, {53, 150}},
            D::ImprimeDadosNasQuebras},
        {24, 11, 8, 78, 100, 119,
            {{36, 30}, {36, 60}, {36, 78}, {36, 100}, {39, 120}, {39, 37}, {39, 106}, {41, 37}, {41, 106},
                {43, 49}, {43, 106}, {45, 36}, {45, 106}, {45, 49}, {47, 110}, {50, 88}, {53, 52}, {53, 86},
                {53, 105}, {53, 140}}},
        &kFostera, false, 0, false, false, true, RemetenteFostera},
    {"impressao_guia_transito_venzor", true, nullptr, nullptr, nullptr, 0, 120, Emissao::Hoje, "PLACAS",
        false, kGuiaVenzorComestivel, kGuiaVenzorInedivel},
    {"impressao_guia_transito_venzor_vandrel", true, nullptr, nullptr, nullptr, 0, 120, Emissao::Hoje,
        "PLACA_VEICULO", false, ComTransporte(Guia(17, 12, kLinhasVandrel, kColunasVandrel, true), 34),
        Guia(17, 12, kLinhasVandrel, kColunasVandrel, false)},
    {"ImpressaoGuiaTransitoVenzorBrenzal", true, "/*PRG# 8273*/", nullptr, "/*PRG# 8273*/", 0, 120,
        Emissao::Hoje, "PLACAS", false, Guia(16, 18, kLinhasBrenzal, kColunasBrenzal, true),
        Guia(16, 18, kLinhasBrenzal, kColunasBrenzal, false)},
    {"impressao_guia_transito_lumbrea", true, nullptr, nullptr, nullptr, -7, 131, Emissao::PrimeiraLinha,
        "PLACAS", false, kLumbrea17, kLumbrea17, &kLumbrea, true},
};

// The found row is dereferenced at once, so the name passed must equal a row's name exactly. A new
// member therefore needs both its row in Membros and a function passing the same text.
void Imprime(TCertificadoInspecao** Janela, const char* Rotina)
{
    ImprimeEstendido(**Janela, *MembroEstendido(QLatin1String(Rotina)));
}

} // namespace

// The first row with an equal name wins, case included, so names must be unique in the table. The
// pointer leads into a static table and stays valid while the program runs; an unknown name gives
// null.
const TMembroEstendido* MembroEstendido(const QString& Rotina)
{
    for (const TMembroEstendido& m : Membros) {
        if (Rotina == QLatin1String(m.Rotina))
            return &m;
    }
    return nullptr;
}

void impressao_certificado_sanitario_venzor(TCertificadoInspecao** Janela)
{
    Imprime(Janela, "impressao_certificado_sanitario_venzor");
}

void impressao_certificado_sanitario_venzor_vandrel(TCertificadoInspecao** Janela)
{
    Imprime(Janela, "impressao_certificado_sanitario_venzor_vandrel");
}

void impressao_certificado_sanitario_venzor_tolmira(TCertificadoInspecao** Janela)
{
    Imprime(Janela, "impressao_certificado_sanitario_venzor_tolmira");
}

// The text keeps the mixed case of its row, because the lookup distinguishes case.
void ImpressaoCertificadoSanitarioVenzorBrenzal(TCertificadoInspecao** Janela)
{
    Imprime(Janela, "ImpressaoCertificadoSanitarioVenzorBrenzal");
}

void impressao_certificado_sanitario_quelvin(TCertificadoInspecao** Janela)
{
    Imprime(Janela, "impressao_certificado_sanitario_quelvin");
}

void impressao_certificado_sanitario_fostera(TCertificadoInspecao** Janela)
{
    Imprime(Janela, "impressao_certificado_sanitario_fostera");
}

void impressao_guia_transito_venzor(TCertificadoInspecao** Janela)
{
    Imprime(Janela, "impressao_guia_transito_venzor");
}

void impressao_guia_transito_venzor_vandrel(TCertificadoInspecao** Janela)
{
    Imprime(Janela, "impressao_guia_transito_venzor_vandrel");
}

void ImpressaoGuiaTransitoVenzorBrenzal(TCertificadoInspecao** Janela)
{
    Imprime(Janela, "ImpressaoGuiaTransitoVenzorBrenzal");
}

// This row alone sets a column shift and has its printer configured before the edibility query.
void impressao_guia_transito_lumbrea(TCertificadoInspecao** Janela)
{
    Imprime(Janela, "impressao_guia_transito_lumbrea");
}

} // namespace kalder2::printing
