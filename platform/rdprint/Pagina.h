#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

namespace rdprint {

// The font kinds of a dot-matrix printer, as the bits of a font set.
enum TFonteItem : unsigned {
    negrito = 1,
    italico = 2,
    sublinhado = 4,
    expandido = 8,
    normal = 16,
    comp12 = 32,
    comp17 = 64,
    comp20 = 128,
    comp15 = 256,
};
// A set of TFonteItem bits; a set without a size gets the job's default size.
using TFonte = unsigned;
constexpr TFonte TamanhosFonte = expandido | normal | comp12 | comp17 | comp20 | comp15;

// One character cell: the character and its font as an attribute.
struct TCelula
{
    QChar Caractere = QLatin1Char(' ');
    TFonte Fonte = 0;
    bool operator==(const TCelula&) const = default;
};

// One page of character cells, lines and columns from 1. A write replaces the
// cells it covers; cells never written are blanks.
class TPagina
{
public:
    void Escreve(int Linha, int Coluna, const QString& Texto, TFonte Fonte);
    // The cell at a line and column; a blank without font outside what was written.
    TCelula Celula(int Linha, int Coluna) const;
    // The highest line that holds a cell.
    int UltimaLinha() const { return int(linhas_.size()); }
    // The characters of a line, trailing blanks removed.
    QString TextoLinha(int Linha) const;
    // Lines 1 to max(QtdeLinhas, UltimaLinha()) joined by "\n", each without trailing blanks.
    QString Texto(int QtdeLinhas = 0) const;
    const std::vector<TCelula>& Linha(int Linha) const;

private:
    std::vector<std::vector<TCelula>> linhas_;
};

} // namespace rdprint
