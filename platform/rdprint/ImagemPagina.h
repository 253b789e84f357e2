#pragma once

#include "rdprint/RDprint.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class QPainter;

namespace rdprint {

// Pages drawn as the printer prints them: fixed-pitch cells at the job's
// default pitch and line spacing, each character in its cell with its font's
// weight, slant and underline, on a page of the job's lines and columns
// (wider or longer when cells lie beyond them).
class TDesenhoPagina
{
public:
    explicit TDesenhoPagina(TGeometria Geometria, double Dpi = 120);
    // The page's size in pixels at the resolution.
    QSize Tamanho(const TPagina& Pagina) const;
    void Desenha(QPainter& Painter, const TPagina& Pagina) const;
    QImage Imagem(const TPagina& Pagina) const;

private:
    int Colunas(const TPagina& Pagina) const;
    int Linhas(const TPagina& Pagina) const;

    TGeometria geometria_;
    double dpi_;
    double larguraCelula_;
    double alturaLinha_;
};

// Writes page `Indice` (from 0) of the job as PNG; raises rtl::Exception when it cannot.
void SalvaPng(const TRDprint& Impressora, int Indice, const QString& Arquivo);
// Writes every page of the job into one PDF, a page each; raises rtl::Exception when it cannot.
void SalvaPdf(const TRDprint& Impressora, const QString& Arquivo);
// The same PDF in memory, for a queue that prints pages.
QByteArray DocumentoPdf(const TRDprint& Impressora);

} // namespace rdprint
