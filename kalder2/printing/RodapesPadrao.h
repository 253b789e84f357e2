#pragma once

#include "rtl/DateTime.h"

#include <QString>

namespace rdprint {
class TRDprint;
}

namespace kalder2::printing {

// The two footers that the stand-alone, Norvado, Norvado-norte and Galdeco
// documents print at the same cells of their forms. The layout chooses each
// text; an empty text leaves its cell blank.
struct TTextosRodape
{
    QString Notas, Serie, Temperatura;
    double Peso = 0;
    double Quantidade = 0;
    QString Embarque, Remetente, Consignatario, Origem, Embarcador;
    QString Transporte, Destino, HoraLacre, NumeroLacre, Vias, Cidade;
    rtl::TDateTime Data = 0;
    int ColunaDestino = 84; // the guide's destination column
    int ColunaQuantidade = 97; // the certificate's quantity total column
};

// Lines 24 to 34: totals, sender to seal number, copies and the date ("YY").
void ImprimeRodapeCertificadoPadrao(rdprint::TRDprint& RDprint, const TTextosRodape& Textos);
// Lines 27 to 39: totals, boarding point to seal number, copies, city and the date ("YYYY").
void ImprimeRodapeGuiaPadrao(rdprint::TRDprint& RDprint, const TTextosRodape& Textos);

} // namespace kalder2::printing
