#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

class QPrinter;

namespace report {

struct Document;
struct Page;

// Outputs of a laid-out report. Failures raise rtl::Exception.

// A PDF file of the pages (one blank page when there are none).
void WritePdf(const Document& document, const QString& fileName);
// Prints on a printer the caller set up (its dialog is the caller's), within
// the printer's page range when it has one.
void PrintDocument(const Document& document, QPrinter* printer);
QImage RenderPage(const Page& page, int dpi = 150);
// One PNG per page, "<baseName>-<n>.png" in folder (created when missing);
// returns the paths written.
QStringList SavePngPages(
    const Document& document, const QString& folder, const QString& baseName, int dpi = 150);

} // namespace report
