/*
 * Draws pages of character cells with QPainter and delivers them as a PNG image or a PDF document.
 * TDesenhoPagina turns pitch and line spacing into a cell size, and both the page size and the
 * drawing use that grid, so they agree. SalvaPng draws one page through Imagem, while SalvaPdf and
 * DocumentoPdf share EscrevePdf and differ in the device they give it. Lines count from 1, cells
 * and page indexes from 0.
 */
#include "rdprint/ImagemPagina.h"

#include "rtl/Exceptions.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>

namespace rdprint {

// At 120 dpi, 10 characters and 6 lines per inch give cells 12 pixels wide and 20 high.
TDesenhoPagina::TDesenhoPagina(TGeometria Geometria, double Dpi)
    : geometria_(Geometria)
    , dpi_(Dpi)
    , larguraCelula_(Dpi / CaracteresPorPolegada(Geometria.Fonte))
    , alturaLinha_(Dpi / (Geometria.Lpp == Oito ? 8.0 : 6.0))
{ }

// The geometry's columns are the minimum; a longer line widens its own page, so pages of one job
// can differ in size.
int TDesenhoPagina::Colunas(const TPagina& Pagina) const
{
    int colunas = geometria_.QtdeColunas;
    for (int l = 1; l <= Pagina.UltimaLinha(); ++l)
        colunas = std::max(colunas, int(Pagina.Linha(l).size()));
    return colunas;
}

int TDesenhoPagina::Linhas(const TPagina& Pagina) const
{
    return std::max(geometria_.QtdeLinhas, Pagina.UltimaLinha());
}

// With 12 by 20 pixel cells, 80 columns and 66 lines give 82 * 12 = 984 by 68 * 20 = 1360 pixels.
QSize TDesenhoPagina::Tamanho(const TPagina& Pagina) const
{
    // A margin of one cell around the cells.
    return QSize(int((Colunas(Pagina) + 2) * larguraCelula_), int((Linhas(Pagina) + 2) * alturaLinha_));
}

void TDesenhoPagina::Desenha(QPainter& Painter, const TPagina& Pagina) const
{
    QFont base = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    base.setStyleHint(QFont::TypeWriter);
    // Letters take 80% of the line height, 16 of 20 pixels, which leaves a gap between lines; the
    // floor of 4 keeps tiny resolutions drawable.
    base.setPixelSize(std::max(4, int(alturaLinha_ * 0.8)));
    Painter.setPen(Qt::black);
    for (int l = 1; l <= Pagina.UltimaLinha(); ++l) {
        const std::vector<TCelula>& linha = Pagina.Linha(l);
        for (int c = 0; c < int(linha.size()); ++c) {
            const TCelula& celula = linha[c];
            // A plain space leaves no ink, but an underlined one must be drawn or the underline
            // would break between words.
            if (celula.Caractere == QLatin1Char(' ') && !(celula.Fonte & sublinhado))
                continue;
            QFont fonte = base;
            fonte.setBold(celula.Fonte & negrito);
            fonte.setItalic(celula.Fonte & italico);
            fonte.setUnderline(celula.Fonte & sublinhado);
            // The cell is the job's pitch; the letter keeps its own width within it.
            const double fator = (celula.Fonte & expandido) ? 2.0 : 1.0;
            // The stretch is a percentage, 100 or 200, and widens only the letter; the cell keeps
            // its width.
            fonte.setStretch(std::clamp(int(100 * fator), 25, 400));
            Painter.setFont(fonte);
            // The column index starts at 0 and needs + 1 to clear the margin, while the line
            // number starts at 1 and clears it already: the first cell is at (12, 20) in the
            // example grid. TextDontClip lets a wide letter spill over instead of being cut.
            const QRectF cell((c + 1) * larguraCelula_, l * alturaLinha_, larguraCelula_, alturaLinha_);
            Painter.drawText(cell, Qt::AlignCenter | Qt::TextDontClip, QString(celula.Caractere));
        }
    }
}

QImage TDesenhoPagina::Imagem(const TPagina& Pagina) const
{
    QImage imagem(Tamanho(Pagina), QImage::Format_RGB32);
    // A new QImage has undefined contents, so the paper has to be painted first.
    imagem.fill(Qt::white);
    QPainter painter(&imagem);
    Desenha(painter, Pagina);
    return imagem;
}

void SalvaPng(const TRDprint& Impressora, int Indice, const QString& Arquivo)
{
    // The index counts from 0 but the message from 1, so index 5 is reported as page 6.
    if (Indice < 0 || Indice >= int(Impressora.Paginas().size()))
        throw rtl::Exception(QStringLiteral("Página %1 inexistente.").arg(Indice + 1));
    const TDesenhoPagina desenho(Impressora.Geometria());
    if (!desenho.Imagem(Impressora.Paginas()[Indice]).save(Arquivo, "PNG"))
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(Arquivo));
}

namespace {

// Every page into one PDF on the device; false when the device cannot be written.
bool EscrevePdf(const TRDprint& Impressora, QIODevice& Destino)
{
    // The drawing and the PDF writer must use the same resolution, so that one painter unit is one
    // pixel of the grid; changing only one would scale the text against the page.
    const double dpi = 120;
    const TDesenhoPagina desenho(Impressora.Geometria(), dpi);
    QPdfWriter pdf(&Destino);
    pdf.setResolution(int(dpi));
    pdf.setTitle(Impressora.Titulo);
    QPainter painter;
    bool primeira = true;
    for (const TPagina& pagina : Impressora.Paginas()) {
        const QSize tamanho = desenho.Tamanho(pagina);
        // The size must be set before the page starts, so painting begins only inside the loop,
        // once the first page's size is known. A width of 984 pixels becomes 984 / 120 = 8.2
        // inches.
        pdf.setPageSize(QPageSize(QSizeF(tamanho.width() / dpi, tamanho.height() / dpi), QPageSize::Inch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        if (primeira) {
            if (!painter.begin(&pdf))
                return false;
            primeira = false;
        } else {
            pdf.newPage();
        }
        desenho.Desenha(painter, pagina);
    }
    // Still true only when the job has no pages; this throws rather than returning false, so the
    // caller's message about writing is not used.
    if (primeira)
        throw rtl::Exception(QStringLiteral("O trabalho de impressão não tem páginas."));
    painter.end();
    return true;
}

} // namespace

void SalvaPdf(const TRDprint& Impressora, const QString& Arquivo)
{
    QSaveFile arquivo(Arquivo);
    // QSaveFile replaces the target only on commit. The conditions run in order, so when opening
    // or drawing fails, or drawing throws, commit is not reached and an existing file stays as it
    // was.
    if (!arquivo.open(QIODevice::WriteOnly) || !EscrevePdf(Impressora, arquivo) || !arquivo.commit())
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(Arquivo));
}

QByteArray DocumentoPdf(const TRDprint& Impressora)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!EscrevePdf(Impressora, buffer))
        throw rtl::Exception(QStringLiteral("Não foi possível desenhar as páginas do trabalho."));
    return buffer.data();
}

} // namespace rdprint
