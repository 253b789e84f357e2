// The members of the compact family: a row each, with the quirks they name.
#include "printing/U_ImpressaoCompacta.h"

#include "printing/LeituraJanela.h"
#include "printing/U_CertificadoInspecao.h"

#include "data/Query.h"

namespace kalder2::printing {

namespace {

using C = TCapturaCompacta;
using Cidade = TCidadeCompacta;

// The Tobrel guide of the usual form prints "RODOVIARIO" and the captured
// shipper as its transport, and the report's shipper as the shipper.
void TransporteTobrel(TExecucaoCompacta& e)
{
    e.Imp(30, 30, QStringLiteral("RODOVIARIO"));
    e.Imp(30, 55, e.Embarcador);
    e.Imp(29, 95,
        Transferencia(
            e.Janela, QStringLiteral("edtEmbarcador"), Coluna(e.Relatorio, QStringLiteral("EMBARCADOR"))));
}

// The Quirana guide prints the typed brand and the report's at two columns.
void MarcaQuirana(TExecucaoCompacta& e)
{
    if (Marcado(e.Janela, QStringLiteral("CheckBox2")))
        e.Imp(26, 30, Texto(e.Janela, QStringLiteral("edtMarca")));
    else
        e.Imp(26, 34, Coluna(e.Relatorio, QStringLiteral("MARCA")));
}

// Footer cells: notes, series, weight, quantity, temperature; boarding point,
// sender, brand, consignee, origin, shipper; transport, destination, seal
// time, seal number, copies; city, day, month, year.
const TMembroCompacto RustelCertificadoComestivel{"impressao_certificado_sanitario_rustel", "/*PRG#8641*/",
    15, 10, 4, 72, 92, 109, 9, {25, 124}, false, 132, 4, C::PrimeiraLinha, 0, false, true, Cidade::Empresa,
    30, false,
    {{25, 22}, {25, 55}, {25, 72}, {25, 92}, {25, 109}, {27, 33}, {27, 89}, {28, 33}, {28, 89}, {29, 33},
        {29, 89}, {30, 33}, {30, 89}, {31, 33}, {31, 89}, {33, 71}, {35, 62}, {35, 94}, {35, 107},
        {35, 130}}};

// A row is found by its first field, which must match the name an entry point passes, character
// for character. The values are positional, so one added or dropped in the middle shifts those
// after it into other fields. The suffix /ModeloAlternativo gives a second form of one routine its
// own row. The first row's last pointer leads to RustelCertificadoComestivel, which also has
// positions for the boarding point, brand, origin, transport, copies and city that this row leaves
// as {}.
const TMembroCompacto Membros[] = {
    {"impressao_certificado_sanitario_rustel", "/*PRG#8641*/", 12, 12, 4, 76, 96, 113, 9, {25, 124}, false,
        132, 4, C::PrimeiraLinha, 0, false, true, Cidade::Empresa, 30, false,
        {{25, 22}, {25, 55}, {25, 76}, {25, 96}, {25, 113}, {}, {27, 89}, {}, {28, 89}, {}, {29, 89}, {},
            {30, 89}, {31, 33}, {31, 89}, {}, {}, {35, 75}, {35, 103}, {35, 121}},
        nullptr, nullptr, nullptr, &RustelCertificadoComestivel},
    {"ImpressaoGuiaTransitoRustel", "/*PRG#8637*/", 15, 10, 5, 77, 97, 114, 9, {26, 125}, false, 132, 5,
        C::PrimeiraLinha, 0, false, true, Cidade::Relatorio, 24, true,
        {{26, 20}, {26, 53}, {26, 77}, {26, 97}, {26, 114}, {28, 34}, {28, 90}, {29, 34}, {29, 90}, {30, 34},
            {30, 90}, {31, 34}, {31, 90}, {32, 34}, {32, 90}, {34, 70}, {}, {36, 95}, {36, 108}, {36, 131}}},
    {"impressao_certificado_sanitario_tobrelbeef", "/*PRG#8936*/", 14, 10, 5, 78, 95, 111, 9, {25, 125}, true,
        132, 5, C::Digitada, 0, true, false, Cidade::Relatorio, 24, true,
        {{24, 20}, {24, 54}, {24, 78}, {24, 95}, {24, 111}, {26, 25}, {26, 93}, {27, 24}, {27, 94}, {28, 28},
            {28, 93}, {29, 25}, {29, 92}, {30, 29}, {30, 93}, {31, 61}, {}, {33, 95}, {33, 105}, {33, 134}}},
    {"impressao_guia_transito_tobrelbeef", nullptr, 15, 9, 8, 70, 90, 110, 9, {26, 125}, false, 128, 8,
        C::Digitada, 0, true, false, Cidade::Relatorio, 24, true,
        {{25, 25}, {25, 57}, {25, 70}, {25, 90}, {25, 110}, {27, 32}, {27, 92}, {28, 30}, {28, 97}, {29, 37},
            {}, {}, {30, 90}, {31, 39}, {31, 92}, {33, 78}, {35, 50}, {35, 95}, {35, 108}, {35, 134}},
        nullptr, TransporteTobrel},
    {"impressao_guia_transito_tobrelbeef/ModeloAlternativo", nullptr, 16, 12, 8, 70, 90, 114, 9, {30, 125},
        false, 128, 8, C::Digitada, 0, true, false, Cidade::Relatorio, 24, true,
        {{29, 32}, {29, 63}, {29, 70}, {29, 90}, {29, 114}, {31, 27}, {31, 98}, {33, 26}, {33, 103}, {35, 35},
            {35, 102}, {37, 28}, {37, 97}, {39, 36}, {39, 100}, {41, 75}, {49, 50}, {49, 92}, {49, 103},
            {49, 134}}},
    {"impressao_certificado_sanitario_quirana_alimentos", "/*PRG#8992*/", 12, 11, 7, 75, 95, 120, 9,
        {25, 125}, true, 130, 7, C::Digitada, 34, true, false, Cidade::Relatorio, 24, true,
        {{24, 25}, {24, 55}, {24, 75}, {24, 95}, {24, 120}, {26, 25}, {26, 87}, {27, 23}, {27, 89}, {28, 32},
            {28, 88}, {29, 25}, {29, 84}, {30, 32}, {30, 87}, {31, 64}, {}, {34, 87}, {34, 95}, {34, 132}}},
    {"impressao_guia_transito_quirana_alimentos", nullptr, 12, 12, 13, 75, 95, 119, 9, {24, 125}, false, 125,
        13, C::Digitada, 34, true, false, Cidade::Relatorio, 24, true,
        {{24, 33}, {24, 64}, {24, 75}, {24, 95}, {24, 119}, {25, 36}, {25, 100}, {}, {26, 104}, {27, 44},
            {27, 102}, {28, 36}, {28, 97}, {29, 45}, {29, 101}, {30, 87}, {33, 38}, {33, 84}, {33, 95},
            {33, 132}},
        nullptr, MarcaQuirana},
};

// Needs a window behind both pointers and a Rotina present in Membros: the lookup result is
// dereferenced directly, so a new entry point needs its row in the table first.
void Imprime(TCertificadoInspecao** Janela, const char* Rotina)
{
    ImprimeCompacto(**Janela, *MembroCompacto(QLatin1String(Rotina)));
}

} // namespace

// Returns a pointer into the static table, valid for the whole run and not owned by the caller, or
// null for an unknown name.
const TMembroCompacto* MembroCompacto(const QString& Rotina)
{
    // The comparison is exact, case included, and the first match wins.
    // RustelCertificadoComestivel bears the same name as the first row but is outside the array,
    // so this search never returns it; it is reached through that row's pointer.
    for (const TMembroCompacto& m : Membros) {
        if (Rotina == QLatin1String(m.Rotina))
            return &m;
    }
    return nullptr;
}

void impressao_certificado_sanitario_rustel(TCertificadoInspecao** Janela)
{
    Imprime(Janela, "impressao_certificado_sanitario_rustel");
}

void ImpressaoGuiaTransitoRustel(TCertificadoInspecao** Janela)
{
    Imprime(Janela, "ImpressaoGuiaTransitoRustel");
}

void impressao_certificado_sanitario_tobrelbeef(TCertificadoInspecao** Janela)
{
    Imprime(Janela, "impressao_certificado_sanitario_tobrelbeef");
}

void impressao_guia_transito_tobrelbeef(TCertificadoInspecao** Janela)
{
    Imprime(Janela,
        (*Janela)->ModeloAlternativo != 0 ? "impressao_guia_transito_tobrelbeef/ModeloAlternativo"
                                          : "impressao_guia_transito_tobrelbeef");
}

void impressao_certificado_sanitario_quirana_alimentos(TCertificadoInspecao** Janela)
{
    Imprime(Janela, "impressao_certificado_sanitario_quirana_alimentos");
}

// Unlike the certificate above, this row has a city position, and its brand comes from
// MarcaQuirana.
void impressao_guia_transito_quirana_alimentos(TCertificadoInspecao** Janela)
{
    Imprime(Janela, "impressao_guia_transito_quirana_alimentos");
}

} // namespace kalder2::printing
