/*
 * Sends a laid-out document to a PDF file, a printer or images. All of them draw through PaintPage
 * and differ in the device, its pixels per millimetre and the way they move to the next page. PDF
 * and printer pages get zero margins, because page coordinates start at the corner of the paper.
 */
#include "report/ReportOutput.h"

#include "report/Document.h"
#include "report/PagePainter.h"

#include "rtl/Exceptions.h"

#include <QDir>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace report {

namespace {

QPageLayout LayoutOf(PageOrientation orientation)
{
    return QPageLayout(QPageSize(QPageSize::A4),
        orientation == PageOrientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

void WritePdf(const Document& document, const QString& fileName)
{
    QPdfWriter writer(fileName);
    writer.setResolution(1200);
    writer.setTitle(document.Title);
    writer.setCreator(QStringLiteral("Velmoro"));
    // The first page's layout has to be in place before the painter begins, as that opens page
    // one. Without pages it falls back to portrait.
    const PageOrientation first
        = document.Pages.isEmpty() ? PageOrientation::Portrait : document.Pages.first().Orientation;
    writer.setPageLayout(LayoutOf(first));

    QPainter painter;
    if (!painter.begin(&writer))
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(fileName));
    // At 1200 dpi this is about 47.24, so the 210 mm width of A4 spans about 9921 pixels.
    const double pixelsPerMm = writer.resolution() / 25.4;
    for (qsizetype i = 0; i < document.Pages.size(); ++i) {
        const Page& page = document.Pages.at(i);
        if (i > 0) {
            // A layout applies from the next page started, so it is set before newPage.
            writer.setPageLayout(LayoutOf(page.Orientation));
            writer.newPage();
        }
        PaintPage(painter, page, pixelsPerMm);
    }
    // Finishing the file can fail too; checking the result keeps an incomplete PDF from passing as
    // written.
    if (!painter.end())
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(fileName));
}

void PrintDocument(const Document& document, QPrinter* printer)
{
    if (!printer)
        throw rtl::Exception(QStringLiteral("Nenhuma impressora informada"));
    QList<const Page*> pages;
    const int from = printer->fromPage();
    const int to = printer->toPage();
    for (const Page& page : document.Pages) {
        // The range applies only when both ends are above 0; Qt gives 0 for both when none is set.
        // It compares page numbers, not list positions: 2 to 3 keeps the pages numbered 2 and 3.
        if (from > 0 && to > 0 && (page.Number < from || page.Number > to))
            continue;
        pages.append(&page);
    }
    // Returning before the painter begins means no empty print job is started.
    if (pages.isEmpty())
        return;

    // Puts the painter's origin at the corner of the paper instead of the printable area, where
    // PaintPage expects it.
    printer->setFullPage(true);
    printer->setDocName(document.Title);
    printer->setPageLayout(LayoutOf(pages.first()->Orientation));
    QPainter painter;
    if (!painter.begin(printer))
        throw rtl::Exception(
            QStringLiteral("Não foi possível iniciar a impressão em %1").arg(printer->printerName()));
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            if (pages.at(i)->Orientation != pages.at(i - 1)->Orientation)
                printer->setPageLayout(LayoutOf(pages.at(i)->Orientation));
            printer->newPage();
        }
        PaintPage(painter, *pages.at(i), printer->resolution() / 25.4);
    }
    painter.end();
}

QImage RenderPage(const Page& page, int dpi)
{
    const double pixelsPerMm = dpi / 25.4;
    // At 150 dpi, portrait A4 of 210 by 297 mm becomes 1240 by 1754 pixels.
    QImage image(qRound(page.Size.width() * pixelsPerMm), qRound(page.Size.height() * pixelsPerMm),
        QImage::Format_RGB32);
    // PaintPage reads the device's dpi to size fonts, so the image must carry its resolution
    // before painting starts; 150 dpi is 5906 dots per metre.
    const int dotsPerMetre = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(painter, page, pixelsPerMm);
    painter.end();
    return image;
}

QStringList SavePngPages(const Document& document, const QString& folder, const QString& baseName, int dpi)
{
    if (!QDir().mkpath(folder))
        throw rtl::Exception(QStringLiteral("Não foi possível criar a pasta %1").arg(folder));
    QStringList paths;
    for (const Page& page : document.Pages) {
        const QString path = QDir(folder).filePath(baseName + u'-' + QString::number(page.Number) + u".png");
        // Stops at the first page that can't be saved; files already written stay in the folder.
        if (!RenderPage(page, dpi).save(path, "PNG"))
            throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(path));
        paths.append(path);
    }
    return paths;
}

} // namespace report
