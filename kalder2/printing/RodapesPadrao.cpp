/*
 * Places ready-made texts at the fixed cells of two form footers. Each function converts only the
 * weight, quantity and date and sends every value to a line and column of its own form; it starts
 * no page and keeps no state. The certificate footer does not read Embarque, Cidade or
 * ColunaDestino, and the guide footer does not read ColunaQuantidade, so a caller may leave those
 * unset.
 */
#include "printing/RodapesPadrao.h"

#include "printing/LeituraJanela.h"

#include "rdprint/RDprint.h"

namespace kalder2::printing {

using rdprint::comp17;
using rdprint::normal;

void ImprimeRodapeCertificadoPadrao(rdprint::TRDprint& r, const TTextosRodape& t)
{
    r.ImpF(24, 22, t.Notas, comp17);
    r.ImpF(24, 52, t.Serie, comp17);
    r.ImpF(24, 76, Peso(t.Peso), comp17);
    // Only the start column varies between the layouts; the width stays 10.
    r.ImpF(24, t.ColunaQuantidade, Quantidade(t.Quantidade, 10), comp17);
    r.ImpF(24, 116, t.Temperatura, comp17);
    r.ImpF(26, 86, t.Remetente, comp17);
    r.ImpF(27, 86, t.Consignatario, comp17);
    r.ImpF(28, 36, t.Origem, comp17);
    r.ImpF(28, 86, t.Embarcador, comp17);
    r.ImpF(29, 29, t.Transporte, comp17);
    r.ImpF(29, 86, t.Destino, comp17);
    r.ImpF(30, 30, t.HoraLacre, comp17);
    r.ImpF(30, 86, t.NumeroLacre, comp17);
    r.ImpF(31, 61, t.Vias, comp17);
    r.ImpF(34, 76, Dia(t.Data), normal);
    r.ImpF(34, 86, Mes(t.Data), normal);
    r.ImpF(34, 126, Ano(t.Data, false), normal);
}

void ImprimeRodapeGuiaPadrao(rdprint::TRDprint& r, const TTextosRodape& t)
{
    r.ImpF(27, 18, t.Notas, comp17);
    r.ImpF(27, 58, t.Serie, comp17);
    r.ImpF(27, 76, Peso(t.Peso), comp17);
    r.ImpF(27, 96, Quantidade(t.Quantidade), comp17);
    r.ImpF(27, 122, t.Temperatura, comp17);
    r.ImpF(29, 28, t.Embarque, comp17);
    r.ImpF(29, 84, t.Remetente, comp17);
    // Part of the form itself, so it prints whatever the struct holds.
    r.ImpF(31, 28, QStringLiteral("CARIMBO OFICIAL"), comp17);
    r.ImpF(31, 84, t.Consignatario, comp17);
    r.ImpF(32, 35, t.Origem, comp17);
    r.ImpF(32, 86, t.Embarcador, comp17);
    r.ImpF(34, 33, t.Transporte, comp17);
    r.ImpF(34, t.ColunaDestino, t.Destino, comp17);
    r.ImpF(35, 35, t.HoraLacre, comp17);
    r.ImpF(35, 84, t.NumeroLacre, comp17);
    r.ImpF(37, 74, t.Vias, comp17);
    r.ImpF(39, 72, t.Cidade, comp17);
    r.ImpF(39, 98, Dia(t.Data), normal);
    r.ImpF(39, 110, Mes(t.Data), normal);
    r.ImpF(39, 128, Ano(t.Data, true), normal);
}

} // namespace kalder2::printing
