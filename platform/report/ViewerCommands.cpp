/*
 * Translates a preview window's zoom choices, keys, typed page numbers and print request into
 * calls on the viewer or the printer. The three zoom functions share one table, so an index from
 * the caption list fits the other two. The remaining functions return a bool that tells the window
 * whether its input was used or the document went to the printer.
 */
#include "report/ViewerCommands.h"

#include "report/Document.h"
#include "report/ReportOutput.h"
#include "report/Viewer.h"

#include "vcl/Keys.h"
#include "vcl/UiDriver.h"

#include <QPrinter>

#include <iterator>

namespace report {

namespace {

struct ZoomChoice
{
    const char* caption;
    ZoomMode mode;
    int percent;
};

// A row's position is the index the window passes back, so reordering rows changes what a stored
// index means. The 0 of the fit modes is not applied by ApplyZoomChoice.
const ZoomChoice kZoomChoices[] = {
    {"Largura da Página", ZoomMode::PageWidth, 0},
    {"Página Inteira", ZoomMode::WholePage, 0},
    {"Tamanho Normal", ZoomMode::Percentage, 100},
    {"10%", ZoomMode::Percentage, 10},
    {"25%", ZoomMode::Percentage, 25},
    {"50%", ZoomMode::Percentage, 50},
    {"75%", ZoomMode::Percentage, 75},
    {"100%", ZoomMode::Percentage, 100},
    {"150%", ZoomMode::Percentage, 150},
};

// Counted in Viewer::ScrollStep units: with the default of 20, a page key moves 200 pixels.
constexpr int kPageKeySteps = 10;

} // namespace

QStringList ZoomChoices()
{
    QStringList captions;
    for (const ZoomChoice& choice : kZoomChoices)
        captions.append(QString::fromUtf8(choice.caption));
    return captions;
}

void ApplyZoomChoice(Viewer& viewer, int index)
{
    if (index < 0 || index >= int(std::size(kZoomChoices)))
        return;
    const ZoomChoice& choice = kZoomChoices[index];
    if (choice.mode == ZoomMode::Percentage)
        viewer.SetZoomPercentage(choice.percent);
    else
        viewer.SetZoomMode(choice.mode);
}

bool ZoomChoiceSetting(int index, ZoomMode& mode, int& percent)
{
    // On a bad index mode and percent keep the caller's values.
    if (index < 0 || index >= int(std::size(kZoomChoices)))
        return false;
    mode = kZoomChoices[index].mode;
    percent = kZoomChoices[index].percent;
    return true;
}

bool HandleViewerKey(Viewer& viewer, int key, bool ctrl)
{
    switch (key) {
    case vcl::VK_PRIOR:
        // The order matters: PriorPage itself scrolls to the top, so ScrollToBottom has to follow
        // it. On page 1 the key only scrolls, and the scroll bar stops at its minimum.
        if (viewer.AtTop() && viewer.PageNo() > 1) {
            viewer.PriorPage();
            viewer.ScrollToBottom();
        } else {
            viewer.ScrollBy(-kPageKeySteps);
        }
        // The key counts as handled even when nothing could move.
        return true;
    case vcl::VK_NEXT:
        if (viewer.AtBottom() && viewer.PageNo() < viewer.PageCount()) {
            viewer.NextPage();
            viewer.ScrollToTop();
        } else {
            viewer.ScrollBy(kPageKeySteps);
        }
        return true;
    case vcl::VK_HOME:
        if (ctrl)
            viewer.FirstPage();
        else
            viewer.ScrollToTop();
        return true;
    case vcl::VK_END:
        if (ctrl)
            viewer.LastPage();
        else
            viewer.ScrollToBottom();
        return true;
    case vcl::VK_UP:
        viewer.ScrollBy(-1);
        return true;
    case vcl::VK_DOWN:
        viewer.ScrollBy(1);
        return true;
    default:
        return false;
    }
}

bool GotoPageText(Viewer& viewer, const QString& text)
{
    bool ok = false;
    // The whole trimmed text must be a number: " 12 " gives 12, while "12a" and an empty text
    // fail. A number past the end still returns true, as GotoPage takes it to the last page.
    const int page = text.trimmed().toInt(&ok);
    if (!ok)
        return false;
    viewer.GotoPage(page);
    return true;
}

bool PrintWithDialog(vcl::UiDriver& driver, const Document& document, QPrinter& printer)
{
    vcl::PrintRequest request;
    // The dialog starts with the whole document selected.
    request.MinPage = 1;
    request.MaxPage = document.PageCount();
    request.FromPage = 1;
    request.ToPage = document.PageCount();
    // Cancelling returns before the printer is touched, so its settings stay as they were.
    if (!driver.ExecutePrintDialog(request))
        return false;
    // A file name takes precedence over a printer name; with neither, the printer object keeps its
    // present target.
    if (!request.OutputFileName.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(request.OutputFileName);
    } else if (!request.PrinterName.isEmpty()) {
        printer.setPrinterName(request.PrinterName);
    }
    printer.setCopyCount(request.Copies);
    printer.setCollateCopies(request.Collate);
    // A zero or reversed range is not passed on. A document without pages starts as 1 to 0 and, if
    // left so, is skipped here.
    if (request.FromPage > 0 && request.ToPage >= request.FromPage)
        printer.setFromTo(request.FromPage, request.ToPage);
    PrintDocument(document, &printer);
    return true;
}

} // namespace report
