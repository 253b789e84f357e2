#pragma once

#include "framework/C_Global_Form5.h"

#include "report/Document.h"

namespace report {
class Report;
class Viewer;
} // namespace report

namespace vcl {
class TComboBox;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSaveDialog;
class TSpeedButton;
} // namespace vcl

namespace kalder2 {

class TNumEdit;

// The report viewer window: the pages of one report in the viewer, with the
// page buttons, the page edit, the zoom list and printing through the print
// dialog. The listing's preview opens zoomed to the whole page and can save
// the listing to PDF. Created for one use and released by its creator.
class TF_Preview : public TF_Global_Form5
{
public:
    explicit TF_Preview(rtl::TComponent* owner);
    ~TF_Preview() override;

    QString ClassName() const override { return QStringLiteral("TF_Preview"); }

    report::Viewer* ppViewer1;
    vcl::TPanel* Panel1;
    vcl::TLabel* L_Status;
    vcl::TSpeedButton* B_Sair;
    vcl::TSpeedButton* B_Imprime;
    // Saves the report to PDF; shown in the listing's preview only.
    vcl::TSpeedButton* B_Salva;
    vcl::TSaveDialog* SaveDialog1;
    vcl::TSpeedButton* SpeedButton3;
    vcl::TSpeedButton* SpeedButton4;
    vcl::TSpeedButton* SpeedButton5;
    vcl::TSpeedButton* SpeedButton6;
    TNumEdit* NumEdit1;
    vcl::TComboBox* AdrockComboBox1;
    vcl::TPopupMenu* PopupMenu1;
    vcl::TMenuItem* Imprime1;
    vcl::TMenuItem* Irparapgina1;
    vcl::TMenuItem* Zoom1;
    vcl::TMenuItem* Sair1;
    bool Executed = false;

    // Shows the report modally; it is laid out when the page edit first
    // takes the focus.
    void Execute(report::Report& Report);
    // The same for the column listing: whole page, and saving to PDF.
    void ExecuteListagem(report::Report& Report);

    void FormShow(vcl::TObject* Sender);
    void NumEdit1Enter(vcl::TObject* Sender);
    void NumEdit1Exit(vcl::TObject* Sender);
    void NumEdit1KeyDown(vcl::TObject* Sender, int& Key, vcl::TShiftState Shift);
    void AdrockComboBox1Change(vcl::TObject* Sender);
    void B_ImprimeClick(vcl::TObject* Sender);
    void B_SalvaClick(vcl::TObject* Sender);
    void B_SairClick(vcl::TObject* Sender);

private:
    void GeraRelatorio();
    void VaiParaPaginaDoEdit();

    report::Report* report_ = nullptr;
    // The zoom list's entry at start: page width, or the whole page for the listing.
    int zoomInicial_ = 0;
};

} // namespace kalder2
