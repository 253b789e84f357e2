/*
 * Asks for a format and a path, then exports either a dataset to a spreadsheet or a report to PDF.
 * It reuses the consult form's search button as Save and delegates the writing to a print form it
 * creates for itself. The creator sets Q_Registro and ppRelatorio before Save is pressed: the
 * spreadsheet branch reads the first, the PDF branch the second.
 */
#include "framework/U_RelatorioExportar.h"

#include "framework/C_Print_Form5.h"

#include "report/DataSetSheet.h"

#include "vcl/Application.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/SaveDialog.h"
#include "vcl/SpeedButton.h"

#include <QFileInfo>

namespace kalder2 {

TF_RelatorioExportar::TF_RelatorioExportar(rtl::TComponent* owner)
    : TF_Consult_Form5(owner)
{
    SetName(QStringLiteral("F_RelatorioExportar"));
    SetCaption(QStringLiteral("Exportar"));
    Label2 = rtl::Novo<vcl::TLabel>(this, QStringLiteral("Label2"));
    Label2->SetCaption(QStringLiteral("Formato"));
    Label2->SetParent(this);
    cxComboFormaExportar = rtl::Novo<vcl::TComboBox>(this, QStringLiteral("cxComboFormaExportar"));
    cxComboFormaExportar->Items()->Add(QStringLiteral("Excel"));
    // B_LocalizaClick compares this exact text to choose the PDF branch, so the two must change
    // together.
    cxComboFormaExportar->Items()->Add(QStringLiteral("PDF"));
    cxComboFormaExportar->SetParent(this);
    Label1 = rtl::Novo<vcl::TLabel>(this, QStringLiteral("Label1"));
    Label1->SetCaption(QStringLiteral("Caminho"));
    Label1->SetParent(this);
    caminho = rtl::Novo<vcl::TEdit>(this, QStringLiteral("caminho"));
    caminho->SetParent(this);
    b_arquivo = rtl::Novo<vcl::TSpeedButton>(this, QStringLiteral("b_arquivo"));
    b_arquivo->SetCaption(QStringLiteral("..."));
    b_arquivo->SetParent(this);
    SaveDialog1 = rtl::Novo<vcl::TSaveDialog>(this, QStringLiteral("SaveDialog1"));
    SaveDialog1->DefaultExt = QStringLiteral("xlsx");

    // The inherited search button becomes Save; its click handler is replaced further down.
    B_Localiza->SetCaption(QStringLiteral("&Salvar"));
    B_Localiza->SetHint(QStringLiteral("Salvar"));
    b_detalhe->SetVisible(false);
    b_imprime->SetVisible(false);

    // Built with new rather than through the owner's usual creation helper, so its Created step is
    // called by hand.
    F_Print_Form5 = new TF_Print_Form5(this);
    F_Print_Form5->Created();

    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    b_arquivo->OnClick = [this](vcl::TObject* s) { b_arquivoClick(s); };
    B_Localiza->OnClick = [this](vcl::TObject* s) { B_LocalizaClick(s); };
    Created();
}

TF_RelatorioExportar::~TF_RelatorioExportar()
{
    Destroying();
}

void TF_RelatorioExportar::FormShow(vcl::TObject* Sender)
{
    TF_Single_Form5::FormShow(Sender);
    // Each showing starts again at the first entry, Excel.
    cxComboFormaExportar->SetItemIndex(0);
}

void TF_RelatorioExportar::b_arquivoClick(vcl::TObject*)
{
    if (SaveDialog1->Execute())
        caminho->SetText(SaveDialog1->FileName);
}

void TF_RelatorioExportar::B_LocalizaClick(vcl::TObject* Sender)
{
    TF_Consult_Form5::B_LocalizaClick(Sender);
    vcl::TApplication* app = Application();
    // Trimmed, so a path of blanks alone counts as missing.
    QString arquivo = caminho->Text().trimmed();
    if (arquivo.isEmpty()) {
        app->MessageDlg(
            QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"),
            vcl::mtInformation, {vcl::mbOK});
        FocusControl(caminho);
        return;
    }
    // Anything other than PDF falls through to the spreadsheet steps. PdfFileName settles the name
    // here, so the xlsx default below does not touch it.
    if (cxComboFormaExportar->Text() == QStringLiteral("PDF")) {
        F_Print_Form5->exportar_pdf(ppRelatorio, report::PdfFileName(arquivo));
        return;
    }
    // A typed name without extension takes the save dialog's default.
    if (QFileInfo(arquivo).suffix().isEmpty())
        arquivo += QStringLiteral(".") + SaveDialog1->DefaultExt;
    // Tested after the extension is added, so the name checked is the one written: "vendas" is
    // looked up as "vendas.xlsx". Any answer but Yes, including closing the message, leaves the
    // file alone.
    if (QFileInfo::exists(arquivo)
        && app->MessageDlg(QStringLiteral("Arquivo já existe. Deseja substituí-lo?"), vcl::mtConfirmation,
               {vcl::mbYes, vcl::mbNo})
            != vcl::mrYes)
        return;
    F_Print_Form5->exportar_excel2(Q_Registro, arquivo);
}

} // namespace kalder2
