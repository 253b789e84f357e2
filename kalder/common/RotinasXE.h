#pragma once

#include <QString>

namespace kalder {

// The number a text shows, read with the workstation's own separators
// (the thousands separator left out); Padrao when it is no number. Never raises.
double TextoParaNumero(const QString& Texto, double Padrao);

// "HH:MM" as a fraction of a day: characters 1-2 the hours, 4-5 the minutes
// (the one between is not read); 0 when either part is no number.
double HoraParaFracaoDia(const QString& Hora);

} // namespace kalder
