/*
 * Guards the View and Print actions of a report window and gives its descendants preview and
 * export helpers. FormCreate keeps the handlers bound to the two buttons and puts Guarda in their
 * place; a click then passes through Guarda, which commits the pending edit, calls the kept
 * handler and restores the focus. The direct exports share one exporter, made on first use by
 * Exportador, while exportar_relatorio passes its data on to a separate dialog.
 */
#include "framework/C_Print_Form5.h"

#include "forms/Componentes.h"
#include "forms/RegraEnter.h"
#include "framework/U_Preview.h"
#include "framework/U_RelatorioExportar.h"

#include "report/Report.h"
#include "report/ReportExporter.h"

#include "vcl/Application.h"
#include "vcl/PrintDialog.h"
#include "vcl/PrinterSetupDialog.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

#include <QPointer>

#include <memory>

namespace kalder2 {

TF_Print_Form5::TF_Print_Form5(rtl::TComponent* owner)
    : TF_Global_Form5(owner)
{
    SetCaption(QStringLiteral("Relatorio"));
    SetBorderStyle(vcl::bsSingle);
    KeyPreview = true;
    Position = vcl::poScreenCenter;
    B_Visualiza = forms::NovoBotao(this, QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
        QStringLiteral("Exibir o relatório em vídeo"), ToolBar1);
    B_Imprime = forms::NovoBotao(this, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
        QStringLiteral("Imprimir o relatório"), ToolBar1);
    B_Exportar = forms::NovoBotao(
        this, QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"), QString(), ToolBar1);
    // B_Exportar and B_Envia start hidden and get no click handler here; a descendant that shows
    // one has to bind it.
    B_Exportar->SetVisible(false);
    B_Envia = forms::NovoBotao(
        this, QStringLiteral("B_Envia"), QStringLiteral("&Envia"), QStringLiteral("Enviar E-mail"), ToolBar1);
    B_Envia->SetVisible(false);
    B_Sair = forms::NovoBotao(
        this, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"), ToolBar1);
    PrintDialog1 = rtl::Novo<vcl::TPrintDialog>(this, QStringLiteral("PrintDialog1"));

    OnCreate = [this](vcl::TObject* s) { FormCreate(s); };
    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    OnKeyPress = [this](vcl::TObject* s, QChar& k) { FormKeyPress(s, k); };
    B_Visualiza->OnClick = [this](vcl::TObject* s) { B_VisualizaClick(s); };
    B_Imprime->OnClick = [this](vcl::TObject* s) { B_ImprimeClick(s); };
    B_Sair->OnClick = [this](vcl::TObject* s) { B_SairClick(s); };
}

TF_Print_Form5::~TF_Print_Form5() = default;

void TF_Print_Form5::FormCreate(vcl::TObject*)
{
    if (vcl::TApplication* app = Application())
        app->ProcessMessages();
    // Has to run once, after the descendant has bound its handlers. A second run would store the
    // guards themselves as the handlers: a click would enter Guarda twice, the inner call would
    // find BotaoClicado set and return, and the real handler would not run.
    EventoVisualizaFilho = B_Visualiza->OnClick;
    EventoImprimeFilho = B_Imprime->OnClick;
    B_Visualiza->OnClick = [this](vcl::TObject* s) { Guarda(EventoVisualizaFilho, s); };
    B_Imprime->OnClick = [this](vcl::TObject* s) { Guarda(EventoImprimeFilho, s); };
    BotaoClicado = false;
}

void TF_Print_Form5::Guarda(const vcl::TNotifyEvent& handler, vcl::TObject* sender)
{
    // A pending edit writes its value before the report reads it; the focus
    // comes back afterwards, so that the keys typed after a preview reach it.
    vcl::TWinControl* ativo = ActiveControl();
    // The handler may destroy the control that had the focus; the QPointer then turns null, which
    // tells the last step not to use the bare pointer ativo.
    const QPointer<QWidget> controle = ativo ? ativo->Widget() : nullptr;
    SetActiveControl(nullptr);
    // One flag serves both buttons, so Print clicked while a preview runs is dropped too.
    if (BotaoClicado)
        return;
    BotaoClicado = true;
    struct Libera
    {
        // Clears the flag when Guarda is left, also by an exception from the handler; otherwise
        // both buttons would stay dead.
        bool& flag;
        ~Libera() { flag = false; }
    } libera{BotaoClicado};
    if (handler)
        handler(sender);
    // Focus returns only if the control still exists, the window is still showing and the handler
    // has not focused something else.
    if (controle && Visible() && !ActiveControl() && ativo->CanFocus())
        SetActiveControl(ativo);
}

void TF_Print_Form5::FormShow(vcl::TObject*)
{ }

void TF_Print_Form5::FormKeyPress(vcl::TObject*, QChar& Key)
{
    forms::RegraEnter(*this, Key, forms::TEnterNoMemo::FicaNoMemo);
}

void TF_Print_Form5::B_VisualizaClick(vcl::TObject*)
{ }

void TF_Print_Form5::B_ImprimeClick(vcl::TObject*)
{ }

void TF_Print_Form5::B_SairClick(vcl::TObject*)
{
    Close();
}

void TF_Print_Form5::ToolButton6Click(vcl::TObject*)
{
    Close();
}

void TF_Print_Form5::B_ConfiguraClick(vcl::TObject*)
{
    vcl::TPrinterSetupDialog dialog(this);
    dialog.Execute();
}

void TF_Print_Form5::Preview(vcl::TObject*, report::Report& Report)
{
    auto F_Preview = std::make_unique<TF_Preview>(this);
    F_Preview->Execute(Report);
}

report::ReportExporter& TF_Print_Form5::Exportador()
{
    if (!exportador_)
        exportador_ = std::make_unique<report::ReportExporter>(*Application());
    // Set on each call, not just on creation, so an opener assigned after the first export is used
    // by the next.
    exportador_->Opener = AbridorArquivo;
    return *exportador_;
}

void TF_Print_Form5::exportar_pdf(report::Report* ppRelatorio, const QString& caminho)
{
    // With no report the call does nothing and raises no error; the two spreadsheet exports treat
    // a null dataset the same way.
    if (ppRelatorio)
        Exportador().ExportPdf(*ppRelatorio, caminho);
}

void TF_Print_Form5::exportar_excel(
    data::TDataSet* Q_Registro, const QString& caminho, int NumeroTotalColunas)
{
    if (Q_Registro)
        Exportador().ExportSheet(*Q_Registro, caminho, NumeroTotalColunas);
}

void TF_Print_Form5::exportar_excel2(data::TDataSet* Q_Registro, const QString& caminho)
{
    if (Q_Registro)
        Exportador().ExportSheetAndOffer(*Q_Registro, caminho);
}

void TF_Print_Form5::exportar_relatorio(
    data::TDataSet* Q_Registro, report::Report* ppRelatorio, int NumeroTotalColunas)
{
    // The dialog borrows the dataset and the report, so both must live until ShowModal returns.
    // Its own print form receives this window's opener, so that a replacement set here also
    // applies to exports made from there.
    auto F_RelatorioExportar = std::make_unique<TF_RelatorioExportar>(this);
    F_RelatorioExportar->Q_Registro = Q_Registro;
    F_RelatorioExportar->ppRelatorio = ppRelatorio;
    F_RelatorioExportar->NumeroTotalColunas = NumeroTotalColunas;
    F_RelatorioExportar->F_Print_Form5->AbridorArquivo = AbridorArquivo;
    F_RelatorioExportar->ShowModal();
}

} // namespace kalder2
