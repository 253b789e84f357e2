/*
 * Stores a page as rows of cells that grow only as far as text is written, so the row count gives
 * the last written line and a row's length its last written column. The readers go through Linha,
 * which answers a line out of range with a shared empty row.
 */
#include "rdprint/Pagina.h"

namespace rdprint {

void TPagina::Escreve(int Linha, int Coluna, const QString& Texto, TFonte Fonte)
{
    if (Linha < 1 || Coluna < 1 || Texto.isEmpty())
        return;
    if (int(linhas_.size()) < Linha)
        linhas_.resize(Linha);
    std::vector<TCelula>& linha = linhas_[Linha - 1];
    // Exclusive end of the text, as an index: 3 characters at column 5 fill indexes 4 to 6, so the
    // row needs 7 cells.
    const int fim = Coluna - 1 + int(Texto.size());
    if (int(linha.size()) < fim)
        linha.resize(fim);
    for (int i = 0; i < Texto.size(); ++i)
        linha[Coluna - 1 + i] = TCelula{Texto.at(i), Fonte};
}

const std::vector<TCelula>& TPagina::Linha(int Linha) const
{
    static const std::vector<TCelula> vazia;
    if (Linha < 1 || Linha > int(linhas_.size()))
        return vazia;
    return linhas_[Linha - 1];
}

TCelula TPagina::Celula(int Linha, int Coluna) const
{
    const std::vector<TCelula>& linha = this->Linha(Linha);
    if (Coluna < 1 || Coluna > int(linha.size()))
        return {};
    return linha[Coluna - 1];
}

QString TPagina::TextoLinha(int Linha) const
{
    QString texto;
    for (const TCelula& celula : this->Linha(Linha))
        texto += celula.Caractere;
    while (texto.endsWith(QLatin1Char(' ')))
        texto.chop(1);
    return texto;
}

QString TPagina::Texto(int QtdeLinhas) const
{
    QStringList linhas;
    const int total = std::max(QtdeLinhas, UltimaLinha());
    for (int l = 1; l <= total; ++l)
        linhas << TextoLinha(l);
    return linhas.join(QLatin1Char('\n'));
}

} // namespace rdprint
