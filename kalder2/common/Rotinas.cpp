/*
 * Offers small text, date and rounding routines that touch no database and keep nothing between
 * calls apart from the constant list of month names. The trimming and repeating functions are the
 * base on which AlinhaDireita is built.
 */
#include "common/Rotinas.h"

#include <array>
#include <cfenv>
#include <cmath>

namespace kalder2 {

namespace {

constexpr QChar Blank = u' ';

const std::array<QString, 12>& MonthNames()
{
    static const std::array<QString, 12> names = {
        QStringLiteral("Janeiro"),
        QStringLiteral("Fevereiro"),
        QStringLiteral("Março"),
        QStringLiteral("Abril"),
        QStringLiteral("Maio"),
        QStringLiteral("Junho"),
        QStringLiteral("Julho"),
        QStringLiteral("Agosto"),
        QStringLiteral("Setembro"),
        QStringLiteral("Outubro"),
        QStringLiteral("Novembro"),
        QStringLiteral("Dezembro"),
    };
    return names;
}

} // namespace

QString SomenteNumeros(const QString& Texto)
{
    QString result;
    result.reserve(Texto.size());
    for (QChar c : Texto) {
        if (c >= u'0' && c <= u'9')
            result.append(c);
    }
    return result;
}

QString RemoveEspacosDireita(const QString& Texto)
{
    qsizetype end = Texto.size();
    while (end > 0 && Texto.at(end - 1) == Blank)
        --end;
    return Texto.left(end);
}

QString RemoveEspacosEsquerda(const QString& Texto)
{
    qsizetype start = 0;
    while (start < Texto.size() && Texto.at(start) == Blank)
        ++start;
    return Texto.mid(start);
}

QString RemoveEspacos(const QString& Texto)
{
    return RemoveEspacosEsquerda(RemoveEspacosDireita(Texto));
}

QString RepeteCaractere(QChar Caractere, int Quantidade)
{
    // A negative quantity is normal here: AlinhaDireita passes one when the text is longer than
    // the field.
    if (Quantidade <= 0)
        return {};
    return QString(Quantidade, Caractere);
}

QString RepeteTexto(const QString& Texto, int Quantidade)
{
    if (Quantidade <= 0)
        return {};
    return Texto.repeated(Quantidade);
}

// "ab " in a field of 5 gets two blanks and then "ab", which makes 4 characters, since the
// trailing blank was counted before it was trimmed.
QString AlinhaDireita(const QString& Texto, int Tamanho)
{
    // The padding is counted on the text as given, before it is trimmed.
    return RepeteCaractere(Blank, Tamanho - int(Texto.size())) + RemoveEspacos(Texto);
}

QString NomeMes(std::uint8_t Mes)
{
    if (Mes < 1 || Mes > 12)
        return {};
    return MonthNames()[Mes - 1];
}

TDataHora DecompoeDataHora(rtl::TDateTime Data)
{
    const rtl::TDecodedDate d = rtl::DecodeDate(Data);
    const rtl::TDecodedTime t = rtl::DecodeTime(Data);
    TDataHora r;
    r.Ano = std::uint16_t(d.Year);
    r.Mes = std::uint16_t(d.Month);
    r.Dia = std::uint16_t(d.Day);
    r.Hora = std::uint16_t(t.Hour);
    r.Minuto = std::uint16_t(t.Minute);
    r.Segundo = std::uint16_t(t.Second);
    r.Milissegundo = std::uint16_t(t.MSec);
    return r;
}

// "a b c" filled to 8 needs three blanks: one widens the first gap, one the second, and the third
// goes before "c", giving "a  b   c". The gaps are walked once, without a return to the first.
QString JustificaTexto(const QString& Texto, int Tamanho)
{
    const int length = int(Texto.size());
    // A text that is too long is cut at Tamanho, even within a word.
    if (length >= Tamanho)
        return Texto.left(Tamanho);
    // A single word has no gap to widen and stays shorter than Tamanho.
    if (!Texto.contains(Blank))
        return Texto;

    QString result = Texto;
    qsizetype position = 0; // 0-based form of the position that starts at 1
    for (int i = 0; i < Tamanho - length; ++i) {
        const qsizetype blank = result.indexOf(Blank, position);
        if (blank >= 0) {
            result.insert(blank + 1, Blank);
            // Steps over the old blank and the new one, so the next search finds the following
            // gap.
            position = blank + 2;
        } else {
            // No gap left to the right: the rest goes in front of the last word.
            result.insert(position, Blank);
            position += 1;
        }
    }
    return result;
}

double ArredondaDecimais(double Valor, std::uint8_t Casas)
{
    // Extended precision, as the value is scaled before it is rounded.
    const long double factor = std::pow(10.0L, static_cast<long double>(Casas));
    const int previous = std::fegetround();
    // nearbyint follows the current rounding mode, which other code may have changed. The mode is
    // set for this one call and then put back, so the caller's arithmetic is not affected.
    std::fesetround(FE_TONEAREST);
    const long double rounded = std::nearbyint(static_cast<long double>(Valor) * factor);
    std::fesetround(previous);
    return static_cast<double>(rounded / factor);
}

rtl::TDateTime PrimeiroDiaMes(rtl::TDateTime Data)
{
    const rtl::TDecodedDate d = rtl::DecodeDate(Data);
    return rtl::EncodeDate(d.Year, d.Month, 1);
}

} // namespace kalder2
