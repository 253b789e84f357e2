/*
 * Turns pages of character cells into the byte stream a raw printer understands. The overload for
 * a job unpacks its settings and calls the other, which sends the initial setup and default font
 * and then walks pages, lines and cells. Codigos chooses the escape sequences for the printer
 * model, and Byte reduces each character to one byte, which keeps the columns aligned. The font in
 * force is carried across lines and pages, so font codes are sent only on a change.
 */
#include "rdprint/FluxoImpressora.h"

#include <QHash>

namespace rdprint {

namespace {

const char ESC = '\x1b';

// The code is read as a C string and would end at a zero byte; sequences that contain one need a
// QByteArray with an explicit length.
QByteArray Esc(const char* codigo)
{
    return QByteArray(1, ESC) + codigo;
}

// The escape codes that switch an Epson or HP printer to a font set.
class Codigos
{
public:
    explicit Codigos(TModeloImpressora modelo)
        : modelo_(modelo)
    { }

    // The reset, then the character table of the bytes that follow (code
    // page 850: a printer left on another table would print box-drawing
    // characters for the accented letters), then the line spacing.
    QByteArray Inicio(const TGeometria& g) const
    {
        // The reset comes first because it would undo the table and spacing set after it. ESC 0
        // gives eight lines per inch and ESC 2 six.
        if (modelo_ == Epson)
            return Esc("@") + TabelaEpson() + (g.Lpp == Oito ? Esc("0") : Esc("2"));
        // The last code turns off the skip over the perforation, so the printer does not jump
        // ahead near the page end on its own.
        return Esc("E") + Esc("(12U") + (g.Lpp == Oito ? Esc("&l8D") : Esc("&l6D")) + Esc("&l0L");
    }

    // ESC/P: code page 850 assigned to table 1 (ESC ( t), then table 1 chosen (ESC t).
    static QByteArray TabelaEpson()
    {
        // The bytes 3 and 0 are the parameter count, low byte first; then come table 1 and the two
        // bytes that select the code page. The length 5 is needed because of the embedded zeros.
        return Esc("(t") + QByteArray("\x03\x00\x01\x03\x00", 5) + Esc("t") + QByteArray(1, '\x01');
    }

    // Sends a complete state, each style either on or off, so the result does not depend on the
    // previous font. When several pitch bits are set the first one tested wins. For Epson, comp17
    // with negrito gives DC2, ESC P, SI, ESC W0, ESC E, ESC 5, ESC -0.
    QByteArray Fonte(TFonte f) const
    {
        QByteArray b;
        if (modelo_ == Epson) {
            // Pitch first (condensed is SI on top of 10 or 12 cpi), then the styles.
            b += QByteArray(1, '\x12'); // cancel condensed
            if (f & comp12)
                b += Esc("M");
            else if (f & comp15)
                b += Esc("g");
            else if (f & comp20)
                b += Esc("M") + '\x0f';
            else if (f & comp17)
                b += Esc("P") + '\x0f';
            else
                b += Esc("P");
            // Here double width is added to the pitch chosen above; in the HP branch expandido
            // counts only when no pitch bit is set, and gives 5 cpi.
            b += (f & expandido) ? Esc("W1") : Esc("W0");
            b += (f & negrito) ? Esc("E") : Esc("F");
            b += (f & italico) ? Esc("4") : Esc("5");
            b += (f & sublinhado) ? Esc("-1") : Esc("-0");
            return b;
        }
        int cpi = 10;
        if (f & comp12)
            cpi = 12;
        else if (f & comp15)
            cpi = 15;
        else if (f & comp17)
            cpi = 17;
        else if (f & comp20)
            cpi = 20;
        else if (f & expandido)
            cpi = 5;
        // PCL takes the pitch as a number, so comp17 sends ESC (s17H with no separate condensed
        // mode.
        b += Esc("(s") + QByteArray::number(cpi) + 'H';
        b += Esc("(s") + ((f & negrito) ? "3" : "0") + 'B';
        b += Esc("(s") + ((f & italico) ? "1" : "0") + 'S';
        b += (f & sublinhado) ? Esc("&d0D") : Esc("&d@");
        return b;
    }

private:
    TModeloImpressora modelo_;
};

// Tries ASCII, then the code page table when transliterating, then the unaccented letter, then
// "?". With Transliterate, U+00E3 goes out as 0xC6.
char Byte(QChar c, TAcentuacao acentuacao)
{
    if (c.unicode() < 0x80)
        return char(c.unicode());
    if (acentuacao == Transliterate) {
        // Code page 850: the letters of Portuguese and Spanish texts.
        static const QHash<QChar, unsigned char> cp850{{QChar(0xE1), 0xA0}, {QChar(0xE0), 0x85},
            {QChar(0xE2), 0x83}, {QChar(0xE3), 0xC6}, {QChar(0xE4), 0x84}, {QChar(0xE9), 0x82},
            {QChar(0xEA), 0x88}, {QChar(0xE8), 0x8A}, {QChar(0xED), 0xA1}, {QChar(0xF3), 0xA2},
            {QChar(0xF4), 0x93}, {QChar(0xF5), 0xE4}, {QChar(0xFA), 0xA3}, {QChar(0xFC), 0x81},
            {QChar(0xE7), 0x87}, {QChar(0xC1), 0xB5}, {QChar(0xC0), 0xB7}, {QChar(0xC2), 0xB6},
            {QChar(0xC3), 0xC7}, {QChar(0xC9), 0x90}, {QChar(0xCA), 0xD2}, {QChar(0xCD), 0xD6},
            {QChar(0xD3), 0xE0}, {QChar(0xD4), 0xE2}, {QChar(0xD5), 0xE5}, {QChar(0xDA), 0xE9},
            {QChar(0xC7), 0x80}, {QChar(0xBA), 0xA7}, {QChar(0xAA), 0xA6}, {QChar(0xF1), 0xA4},
            {QChar(0xD1), 0xA5}, {QChar(0xB0), 0xF8}};
        const auto it = cp850.constFind(c);
        if (it != cp850.constEnd())
            return char(it.value());
    }
    const QString semAcento = RemoveAcentos(QString(c));
    // A replacement longer than one character would shift the rest of the line, so it is not
    // accepted.
    if (semAcento.size() == 1 && semAcento.at(0).unicode() < 0x80)
        return char(semAcento.at(0).unicode());
    return '?';
}

} // namespace

QByteArray FluxoImpressora(const std::vector<TPagina>& Paginas, const TGeometria& Geometria,
    TModeloImpressora Modelo, TAcentuacao Acentuacao)
{
    const Codigos codigos(Modelo);
    const TFonte padrao = FonteDoTamanho(Geometria.Fonte);
    QByteArray fluxo = codigos.Inicio(Geometria) + codigos.Fonte(padrao);
    TFonte atual = padrao;
    for (const TPagina& pagina : Paginas) {
        for (int l = 1; l <= pagina.UltimaLinha(); ++l) {
            const std::vector<TCelula>& linha = pagina.Linha(l);
            int fim = int(linha.size());
            // Trailing spaces are not sent: an 80-cell line whose text ends at cell 10 costs 10
            // characters. An empty line still gets its CR LF, which keeps the lines below in
            // place.
            while (fim > 0 && linha[fim - 1].Caractere == QLatin1Char(' '))
                --fim;
            for (int c = 0; c < fim; ++c) {
                // Fonte 0 means the cell names no font; it keeps the one in force, possibly set on
                // an earlier line or page.
                const TFonte f = linha[c].Fonte ? linha[c].Fonte : atual;
                if (f != atual) {
                    fluxo += codigos.Fonte(f);
                    atual = f;
                }
                fluxo += Byte(linha[c].Caractere, Acentuacao);
            }
            fluxo += "\r\n";
        }
        // Sent after the last page too, so the sheet is ejected and the next job starts on a fresh
        // one.
        fluxo += '\x0c';
    }
    return fluxo;
}

QByteArray FluxoImpressora(const TRDprint& Impressora)
{
    return FluxoImpressora(
        Impressora.Paginas(), Impressora.Geometria(), Impressora.Modelo, Impressora.Acentuacao);
}

} // namespace rdprint
