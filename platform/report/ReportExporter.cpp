/*
 * Wraps the export of reports and datasets in the questions and messages the user sees. The PDF
 * export and the plain sheet export ask before overwriting, write the file, then announce success,
 * and let failures through to the caller. The export that offers to show the file checks the
 * extension first, reports failures itself and, on a Yes, hands the file to an opener.
 */
#include "report/ReportExporter.h"

#include "report/DataSetSheet.h"
#include "report/Report.h"
#include "report/ReportOutput.h"

#include "data/DataSet.h"
#include "data/Field.h"
#include "office/DesktopFileOpener.h"
#include "office/Workbook.h"
#include "rtl/Exceptions.h"
#include "vcl/Application.h"
#include "vcl/CursorScope.h"
#include "vcl/Graphics.h"
#include "vcl/Screen.h"

#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <optional>

namespace report {

namespace {

const QString kSheetName = QStringLiteral("Relatório");
// A spreadsheet's standard column width, in characters.
constexpr double kStandardWidth = 8.43;

// Widths that show each exported column's title (plus 3) and its longest
// value (plus 10), never narrower than the standard.
void WidenColumns(data::TDataSet& dataSet, office::Sheet& sheet, int columns)
{
    // Titles set the starting widths: 10 characters give 13, while 4 would give 7 and so get the
    // standard 8.43.
    QList<double> widths;
    for (int c = 0; c < columns; ++c)
        widths.append(std::max(kStandardWidth, dataSet.Fields(c)->DisplayLabel().size() + 3.0));
    // Walks the whole dataset and leaves it at its end; the row that was current before is not
    // restored. A longest value of 12 characters asks for a width of 22.
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        for (int c = 0; c < columns; ++c) {
            const data::TField* field = dataSet.Fields(c);
            if (!field->IsNull())
                widths[c] = std::max(widths[c], field->AsString().size() + 10.0);
        }
    }
    for (int c = 0; c < columns; ++c)
        sheet.SetColumnWidth(c, widths[c]);
}

} // namespace

ReportExporter::ReportExporter(vcl::TApplication& application)
    : app_(application)
{ }

ReportExporter::~ReportExporter() = default;

bool ReportExporter::MayOverwrite(const QString& fileName)
{
    if (!QFileInfo::exists(fileName))
        return true;
    // Any answer other than Yes counts as a refusal, and the callers then return without a
    // message.
    return app_.MessageDlg(
               QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"),
               vcl::mtWarning, {vcl::mbYes, vcl::mbNo})
        == vcl::mrYes;
}

void ReportExporter::ExportPdf(Report& report, const QString& fileName)
{
    if (!MayOverwrite(fileName))
        return;
    // The layout runs only after the question, so a refused export fires no report events.
    WritePdf(report.Prepare(), fileName);
    app_.MessageDlg(QStringLiteral("Relatório exportado com sucesso"), vcl::mtInformation, {vcl::mbOK});
}

void ReportExporter::ExportSheet(data::TDataSet& dataSet, const QString& fileName, int columns)
{
    if (!MayOverwrite(fileName))
        return;
    // Optional for two reasons: there may be no screen, and the scope must be ended by hand before
    // the closing message. If the export raises, it ends with the function.
    std::optional<vcl::TCursorScope> wait;
    if (vcl::TScreen* screen = app_.Screen())
        wait.emplace(*screen, vcl::crSQLWait);
    office::Workbook workbook;
    FillSheetFromDataSet(dataSet, workbook, kSheetName);
    office::Sheet& sheet = workbook.SheetAt(0);
    // Zero or a negative number means all fields, and a number above the field count is cut to it.
    // With 5 fields and columns 3, the loops below clear columns 3 and 4, counted from 0, in each
    // row.
    const int exported = columns > 0 ? std::min(columns, dataSet.FieldCount()) : dataSet.FieldCount();
    for (int r = 0; r < sheet.RowCount(); ++r)
        for (int c = exported; c < dataSet.FieldCount(); ++c)
            sheet.Clear(r, c);
    WidenColumns(dataSet, sheet, exported);
    workbook.SaveAs(fileName);
    // Ended here so that the wait cursor is not still up while the message waits for the user.
    wait.reset();
    app_.MessageDlg(QStringLiteral("Relatório exportado com sucesso"), vcl::mtInformation, {vcl::mbOK});
}

void ReportExporter::ExportSheetAndOffer(data::TDataSet& dataSet, const QString& fileName)
{
    // Checked before any row is read, so an unsupported extension costs no work.
    if (!office::Workbook::FormatOfFile(fileName)) {
        app_.MessageDlg(
            QStringLiteral("Extensão de arquivo não suportada!"), vcl::mtInformation, {vcl::mbOK});
        return;
    }
    // Only rtl::Exception is turned into a message; other exceptions pass to the caller.
    try {
        office::Workbook workbook;
        FillSheetFromDataSet(dataSet, workbook, kSheetName);
        workbook.SaveAs(fileName);
    } catch (const rtl::Exception& e) {
        // The cause, not a guess about installed programs.
        app_.MessageDlg(
            QStringLiteral("Erro ao Gerar Arquivo!\r\n") + e.Message(), vcl::mtInformation, {vcl::mbOK});
        return;
    }
    if (app_.MessageBox(QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"),
            QStringLiteral(".:: Processo Concluído ::."), vcl::MB_ICONQUESTION | vcl::MB_YESNO)
        == vcl::IDYES)
        Show(fileName);
}

void ReportExporter::Show(const QString& fileName)
{
    office::FileOpener* opener = Opener;
    // An opener set by the caller wins. Otherwise the desktop's is created on first use and kept
    // in desktop_ for later calls.
    if (!opener) {
        if (!desktop_)
            desktop_
                = std::make_unique<office::DesktopFileOpener>(office::DesktopFileOpener::FromEnvironment());
        opener = desktop_.get();
    }
    // The spreadsheet is already written by now, so failing to open it only brings a warning.
    try {
        opener->Open(fileName);
    } catch (const rtl::Exception& e) {
        app_.MessageBox(
            QStringLiteral("Não foi possível abrir a planilha no programa de planilhas.\r\n") + e.Message(),
            QStringLiteral(".:: Advertência ::."), vcl::MB_ICONWARNING | vcl::MB_OK);
    }
}

} // namespace report
