#include "report/ReportExporter.h"

#include "report/DataSetSheet.h"
#include "report/Report.h"
#include "report/ReportOutput.h"

#include "data/DataSet.h"
#include "office/DesktopFileOpener.h"
#include "office/Workbook.h"
#include "rtl/Exceptions.h"
#include "vcl/Application.h"

#include <QFileInfo>

namespace report {

namespace {

const QString kSheetName = QStringLiteral("Relatório");

} // namespace

ReportExporter::ReportExporter(vcl::TApplication& application)
    : app_(application)
{ }

ReportExporter::~ReportExporter() = default;

bool ReportExporter::MayOverwrite(const QString& fileName)
{
    if (!QFileInfo::exists(fileName))
        return true;
    return app_.MessageDlg(
               QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"),
               vcl::mtWarning, {vcl::mbYes, vcl::mbNo})
        == vcl::mrYes;
}

void ReportExporter::ExportPdf(Report& report, const QString& fileName)
{
    if (!MayOverwrite(fileName))
        return;
    WritePdf(report.Prepare(), fileName);
    app_.MessageDlg(QStringLiteral("Relatório exportado com sucesso"), vcl::mtInformation, {vcl::mbOK});
}

void ReportExporter::ExportSheet(data::TDataSet& dataSet, const QString& fileName, int columns)
{
    if (!MayOverwrite(fileName))
        return;
    office::Workbook workbook;
    FillSheetFromDataSet(dataSet, workbook, kSheetName);
    if (columns > 0) {
        office::Sheet& sheet = workbook.SheetAt(0);
        for (int r = 0; r < sheet.RowCount(); ++r)
            for (int c = columns; c < dataSet.FieldCount(); ++c)
                sheet.Clear(r, c);
    }
    workbook.SaveAs(fileName);
    app_.MessageDlg(QStringLiteral("Relatório exportado com sucesso"), vcl::mtInformation, {vcl::mbOK});
}

void ReportExporter::ExportSheetAndOffer(data::TDataSet& dataSet, const QString& fileName)
{
    if (!office::Workbook::FormatOfFile(fileName)) {
        app_.MessageDlg(
            QStringLiteral("Extensão de arquivo não suportada!"), vcl::mtInformation, {vcl::mbOK});
        return;
    }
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
    if (!opener) {
        if (!desktop_)
            desktop_
                = std::make_unique<office::DesktopFileOpener>(office::DesktopFileOpener::FromEnvironment());
        opener = desktop_.get();
    }
    try {
        opener->Open(fileName);
    } catch (const rtl::Exception& e) {
        app_.MessageBox(
            QStringLiteral("Não foi possível abrir a planilha no programa de planilhas.\r\n") + e.Message(),
            QStringLiteral(".:: Advertência ::."), vcl::MB_ICONWARNING | vcl::MB_OK);
    }
}

} // namespace report
