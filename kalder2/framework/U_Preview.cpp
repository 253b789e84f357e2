/*
 * Shows one report in a modal window and drives the viewer from buttons, a page edit, a zoom list
 * and a popup menu. Execute stores the report and opens the window; FormShow then applies the zoom
 * and focuses the page edit, whose enter event prepares the document. The Executed flag makes that
 * happen once per showing, whichever of focus, print or save asks first. Page changes come back
 * through the viewer's callbacks, which refresh the edit and the status label.
 */
#include "framework/U_Preview.h"

#include "forms/Componentes.h"

#include "common/NumEdit.h"
#include "report/Report.h"
#include "report/ReportOutput.h"
#include "report/Viewer.h"
#include "report/ViewerCommands.h"

#include "vcl/Application.h"
#include "vcl/ComboBox.h"
#include "vcl/Keys.h"
#include "vcl/Label.h"
#include "vcl/MenuItem.h"
#include "vcl/Panel.h"
#include "vcl/PopupMenu.h"
#include "vcl/SaveDialog.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

#include <QPrinter>
#include <QVBoxLayout>

namespace kalder2 {

namespace {

// Appends to PopupMenu1, so that menu must exist before the first call; the order of calls is the
// order of the entries.
vcl::TMenuItem* Item(TF_Preview* form, const QString& name, const QString& caption, vcl::TShortCut shortCut)
{
    auto* item = rtl::Novo<vcl::TMenuItem>(form, name);
    item->SetCaption(caption);
    item->SetShortCut(shortCut);
    form->PopupMenu1->Items()->Add(item);
    return item;
}

} // namespace

TF_Preview::TF_Preview(rtl::TComponent* owner)
    : TF_Global_Form5(owner)
{
    SetName(QStringLiteral("F_Preview"));
    SetCaption(QStringLiteral("Visualização"));
    SetBorderStyle(vcl::bsSizeable);
    Position = vcl::poScreenCenter;
    KeyPreview = true;

    B_Sair = forms::NovoBotao(
        this, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"), ToolBar1);
    B_Imprime = forms::NovoBotao(this, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
        QStringLiteral("Imprimir o relatório"), ToolBar1);
    B_Salva = forms::NovoBotao(this, QStringLiteral("B_Salva"), QStringLiteral("Sal&va"),
        QStringLiteral("Salvar o relatório em PDF"), ToolBar1);
    // Hidden by default; ExecuteListagem turns it on before the window opens.
    B_Salva->SetVisible(false);
    SaveDialog1 = rtl::Novo<vcl::TSaveDialog>(this, QStringLiteral("SaveDialog1"));
    SaveDialog1->DefaultExt = QStringLiteral("pdf");
    SaveDialog1->Filter = QStringLiteral("Arquivo PDF (*.pdf)|*.pdf");
    SaveDialog1->Options = vcl::ofOverwritePrompt;
    SpeedButton3 = forms::NovoBotao(this, QStringLiteral("SpeedButton3"), QStringLiteral("|<"),
        QStringLiteral("Primeira página"), ToolBar1);
    SpeedButton4 = forms::NovoBotao(this, QStringLiteral("SpeedButton4"), QStringLiteral("<"),
        QStringLiteral("Página anterior"), ToolBar1);
    NumEdit1 = rtl::Novo<TNumEdit>(this, QStringLiteral("NumEdit1"));
    NumEdit1->SetDecimals(0);
    NumEdit1->SetHint(QStringLiteral("Ir para a página ..."));
    NumEdit1->SetAlignment(vcl::taCenter);
    NumEdit1->SetParent(ToolBar1);
    SpeedButton5 = forms::NovoBotao(this, QStringLiteral("SpeedButton5"), QStringLiteral(">"),
        QStringLiteral("Próxima página"), ToolBar1);
    SpeedButton6 = forms::NovoBotao(this, QStringLiteral("SpeedButton6"), QStringLiteral(">|"),
        QStringLiteral("Última página"), ToolBar1);
    AdrockComboBox1 = rtl::Novo<vcl::TComboBox>(this, QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->SetHint(QStringLiteral("Zoom"));
    // The entries' positions are the choice numbers that ApplyZoomChoice receives, so the list
    // must keep the order of ZoomChoices.
    for (const QString& zoom : report::ZoomChoices())
        AdrockComboBox1->Items()->Add(zoom);
    AdrockComboBox1->SetParent(ToolBar1);

    ppViewer1 = new report::Viewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    // Stretch 1 gives the viewer the spare height, while the footer panel below stays at its fixed
    // 22 pixels.
    LayoutJanela()->addWidget(ppViewer1, 1);
    Panel1 = rtl::Novo<vcl::TPanel>(this, QStringLiteral("Panel1"));
    Panel1->SetParent(this);
    Panel1->Widget()->setFixedHeight(22);
    auto* rodape = new QVBoxLayout(Panel1->Widget());
    rodape->setContentsMargins(4, 0, 4, 0);
    L_Status = rtl::Novo<vcl::TLabel>(this, QStringLiteral("L_Status"));
    L_Status->SetCaption(QString());
    L_Status->SetParent(Panel1);

    PopupMenu1 = rtl::Novo<vcl::TPopupMenu>(this, QStringLiteral("PopupMenu1"));
    Imprime1
        = Item(this, QStringLiteral("Imprime1"), QStringLiteral("Imprime"), vcl::ShortCut('P', vcl::ssCtrl));
    Irparapgina1 = Item(this, QStringLiteral("Irparapgina1"), QStringLiteral("Ir para página ..."),
        vcl::ShortCut('G', vcl::ssCtrl));
    Zoom1 = Item(this, QStringLiteral("Zoom1"), QStringLiteral("Zoom"), vcl::ShortCut('Z', vcl::ssCtrl));
    Sair1 = Item(this, QStringLiteral("Sair1"), QStringLiteral("Sair"), vcl::ShortCut(vcl::VK_ESCAPE));
    SetPopupMenu(PopupMenu1);

    // Keeps the edit on the real page however the move was made: button, key or typed number.
    ppViewer1->OnPageChange = [this](report::Viewer& v) { NumEdit1->SetText(QString::number(v.PageNo())); };
    ppViewer1->OnStatusChange
        = [this](report::Viewer&, const QString& status) { L_Status->SetCaption(status); };
    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    NumEdit1->OnEnter = [this](vcl::TObject* s) { NumEdit1Enter(s); };
    NumEdit1->OnExit = [this](vcl::TObject* s) { NumEdit1Exit(s); };
    NumEdit1->OnKeyDown = [this](vcl::TObject* s, int& k, vcl::TShiftState sh) { NumEdit1KeyDown(s, k, sh); };
    AdrockComboBox1->OnChange = [this](vcl::TObject* s) { AdrockComboBox1Change(s); };
    B_Imprime->OnClick = [this](vcl::TObject* s) { B_ImprimeClick(s); };
    B_Salva->OnClick = [this](vcl::TObject* s) { B_SalvaClick(s); };
    Imprime1->OnClick = [this](vcl::TObject* s) { B_ImprimeClick(s); };
    B_Sair->OnClick = [this](vcl::TObject* s) { B_SairClick(s); };
    Sair1->OnClick = [this](vcl::TObject* s) { B_SairClick(s); };
    // The two menu entries only move the focus; the page or zoom changes when the user acts in the
    // control.
    Irparapgina1->OnClick = [this](vcl::TObject*) { FocusControl(NumEdit1); };
    Zoom1->OnClick = [this](vcl::TObject*) { FocusControl(AdrockComboBox1); };
    SpeedButton3->OnClick = [this](vcl::TObject*) { ppViewer1->FirstPage(); };
    SpeedButton4->OnClick = [this](vcl::TObject*) { ppViewer1->PriorPage(); };
    SpeedButton5->OnClick = [this](vcl::TObject*) { ppViewer1->NextPage(); };
    SpeedButton6->OnClick = [this](vcl::TObject*) { ppViewer1->LastPage(); };
    // Comes last, once the controls exist and the handlers are wired.
    Created();
}

TF_Preview::~TF_Preview()
{
    // Called here, while this class's own part of the object is still intact, rather than in a
    // base destructor.
    Destroying();
}

void TF_Preview::Execute(report::Report& Report)
{
    // Only the address is kept, so the report must outlive the modal loop started below.
    report_ = &Report;
    SetWindowState(vcl::wsMaximized);
    ShowModal();
}

void TF_Preview::ExecuteListagem(report::Report& Report)
{
    // Both settings must precede Execute, because FormShow reads the zoom while the modal window
    // opens.
    zoomInicial_ = 1;
    B_Salva->SetVisible(true);
    Execute(Report);
}

void TF_Preview::FormShow(vcl::TObject*)
{
    // Cleared before the focus moves: the enter event calls GeraRelatorio, which would return at
    // once if the flag were still set from an earlier showing.
    Executed = false;
    AdrockComboBox1->SetItemIndex(zoomInicial_);
    report::ApplyZoomChoice(*ppViewer1, zoomInicial_);
    FocusControl(NumEdit1);
    // Without a window system to move the focus the edit never enters.
    if (!Executed)
        GeraRelatorio();
}

void TF_Preview::GeraRelatorio()
{
    if (Executed)
        return;
    // Set before Prepare, so a second request arriving while the report is being laid out returns
    // at once instead of starting over.
    Executed = true;
    // Without a report the viewer keeps what it has, and only the edit and the status are
    // refreshed.
    if (report_)
        ppViewer1->SetDocument(report_->Prepare());
    NumEdit1->SetText(QString::number(ppViewer1->PageNo()));
    L_Status->SetCaption(ppViewer1->Status());
}

void TF_Preview::NumEdit1Enter(vcl::TObject*)
{
    GeraRelatorio();
}

void TF_Preview::VaiParaPaginaDoEdit()
{
    // Text the viewer does not accept as a page is replaced by the current page number, so the
    // edit does not keep a page that is not shown.
    if (!report::GotoPageText(*ppViewer1, NumEdit1->Text()))
        NumEdit1->SetText(QString::number(ppViewer1->PageNo()));
}

void TF_Preview::NumEdit1Exit(vcl::TObject*)
{
    // Leaving the edit counts as confirming it, just as Return does.
    VaiParaPaginaDoEdit();
}

void TF_Preview::NumEdit1KeyDown(vcl::TObject*, int& Key, vcl::TShiftState Shift)
{
    // Left and Right turn pages here instead of moving the caret; other keys are offered to the
    // viewer, and those it does not handle go on to the edit untouched.
    if (Key == vcl::VK_RETURN)
        VaiParaPaginaDoEdit();
    else if (Key == vcl::VK_LEFT)
        ppViewer1->PriorPage();
    else if (Key == vcl::VK_RIGHT)
        ppViewer1->NextPage();
    else if (!report::HandleViewerKey(*ppViewer1, Key, Shift.testFlag(vcl::ssCtrl)))
        return;
    // Zero marks the key as consumed, so the edit does not process it too.
    Key = 0;
}

void TF_Preview::AdrockComboBox1Change(vcl::TObject*)
{
    report::ApplyZoomChoice(*ppViewer1, AdrockComboBox1->ItemIndex());
    // Returns the focus to the page edit, where the page keys are handled.
    FocusControl(NumEdit1);
}

void TF_Preview::B_ImprimeClick(vcl::TObject*)
{
    // Makes sure there is a document to print even if the edit was never entered; after the first
    // time it does nothing.
    GeraRelatorio();
    vcl::TApplication* app = Application();
    if (!app)
        return;
    QPrinter printer(QPrinter::HighResolution);
    report::PrintWithDialog(app->Driver(), ppViewer1->CurrentDocument(), printer);
}

void TF_Preview::B_SalvaClick(vcl::TObject*)
{
    GeraRelatorio();
    // Cancelling the dialog writes nothing; the dialog itself asks before an existing file is
    // replaced.
    if (SaveDialog1->Execute())
        report::WritePdf(ppViewer1->CurrentDocument(), SaveDialog1->FileName);
}

void TF_Preview::B_SairClick(vcl::TObject*)
{
    Close();
}

} // namespace kalder2
