#pragma once

#include "framework/C_Global_Form5.h"

#include "vcl/Types.h"

#include <memory>

namespace data {
class TDataSet;
}

namespace office {
class FileOpener;
}

namespace report {
class Report;
class ReportExporter;
} // namespace report

namespace vcl {
class TPrintDialog;
class TSpeedButton;
} // namespace vcl

namespace kalder2 {

// Base of the print-parameter windows: View and Print guarded against a
// second click while the first runs, the report preview, and the exports of
// a query to a spreadsheet and of a report to PDF. A descendant binds its
// handlers to B_Visualiza and B_Imprime before Created() runs FormCreate.
class TF_Print_Form5 : public TF_Global_Form5
{
public:
    explicit TF_Print_Form5(rtl::TComponent* owner);
    ~TF_Print_Form5() override;

    QString ClassName() const override { return QStringLiteral("TF_Print_Form5"); }

    vcl::TSpeedButton* B_Visualiza;
    vcl::TSpeedButton* B_Imprime;
    vcl::TSpeedButton* B_Exportar;
    vcl::TSpeedButton* B_Envia;
    vcl::TSpeedButton* B_Sair;
    vcl::TPrintDialog* PrintDialog1;

    bool BotaoClicado = false;
    vcl::TNotifyEvent EventoVisualizaFilho;
    vcl::TNotifyEvent EventoImprimeFilho;

    // Where an exported spreadsheet is shown; the desktop's program unless
    // a test sets another. Not owned.
    office::FileOpener* AbridorArquivo = nullptr;

    void Preview(vcl::TObject* Sender, report::Report& Report);
    // Exports the first NumeroTotalColunas fields (0: all), asking before
    // it overwrites a file.
    void exportar_excel(data::TDataSet* Q_Registro, const QString& caminho, int NumeroTotalColunas);
    void exportar_excel2(data::TDataSet* Q_Registro, const QString& caminho);
    void exportar_pdf(report::Report* ppRelatorio, const QString& caminho);
    void exportar_relatorio(data::TDataSet* Q_Registro, report::Report* ppRelatorio, int NumeroTotalColunas);

    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void FormKeyPress(vcl::TObject* Sender, QChar& Key);
    void B_VisualizaClick(vcl::TObject* Sender);
    void B_ImprimeClick(vcl::TObject* Sender);
    void B_SairClick(vcl::TObject* Sender);
    void B_ConfiguraClick(vcl::TObject* Sender);
    void ToolButton6Click(vcl::TObject* Sender);

private:
    void Guarda(const vcl::TNotifyEvent& handler, vcl::TObject* sender);
    // The shared export core, with this window's file opener.
    report::ReportExporter& Exportador();

    std::unique_ptr<report::ReportExporter> exportador_;
};

} // namespace kalder2
