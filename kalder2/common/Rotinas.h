#pragma once

#include "rtl/DateTime.h"

#include <QChar>
#include <QString>

#include <cstdint>

namespace kalder2 {

// The parts of a date-time, as DecompoeDataHora gives them.
struct TDataHora
{
    std::uint16_t Ano = 0;
    std::uint16_t Mes = 0;
    std::uint16_t Dia = 0;
    std::uint16_t Hora = 0;
    std::uint16_t Minuto = 0;
    std::uint16_t Segundo = 0;
    std::uint16_t Milissegundo = 0;
};

// Text, number and date routines; pure functions without database access.

// Only the digits "0" to "9", in order.
QString SomenteNumeros(const QString& Texto);
// Blanks for Tamanho minus the length of Texto as given, then Texto trimmed of blanks;
// never cuts a longer text.
QString AlinhaDireita(const QString& Texto, int Tamanho);
// Blanks here are the space character only; tabs stay.
QString RemoveEspacos(const QString& Texto);
QString RemoveEspacosEsquerda(const QString& Texto);
QString RemoveEspacosDireita(const QString& Texto);
// Empty for a quantity of 0 or less.
QString RepeteCaractere(QChar Caractere, int Quantidade);
QString RepeteTexto(const QString& Texto, int Quantidade);
// "Janeiro" .. "Dezembro"; empty text outside 1..12.
QString NomeMes(std::uint8_t Mes);
TDataHora DecompoeDataHora(rtl::TDateTime Data);
// Fills a line to Tamanho by widening the gaps between words from left to right.
QString JustificaTexto(const QString& Texto, int Tamanho);
// Rounds to Casas decimals, ties to the even digit (0.125 gives 0.12).
double ArredondaDecimais(double Valor, std::uint8_t Casas);
// The first day of the month of Data, at midnight.
rtl::TDateTime PrimeiroDiaMes(rtl::TDateTime Data);

} // namespace kalder2
