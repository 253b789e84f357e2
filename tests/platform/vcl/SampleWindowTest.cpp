/*
 * Builds one complete form out of many controls and checks that it draws, takes input and closes.
 * The constructor of TF_Amostra does the wiring in order: components owned by the form, then Qt
 * layouts and parents, then click handlers, and Created at the end. One test shows the form under
 * the scripted driver, saves its picture and closes it with Esc; the other uses the desktop driver
 * and closes it with the Sair button. Both routes end in B_SairClick.
 */
#include "support/ScriptedUi.h"

#include "vcl/Bevel.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/DateTimePicker.h"
#include "vcl/DesktopUiDriver.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/Label.h"
#include "vcl/Memo.h"
#include "vcl/MenuItem.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/PopupMenu.h"
#include "vcl/RadioGroup.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"
#include "vcl/ToolBar.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QImage>
#include <QVBoxLayout>

using namespace vcl;
using testsupport::ScriptedUi;

namespace {

// A window built the way the system's windows are: components, layout, handlers.
class TF_Amostra : public TForm
{
public:
    explicit TF_Amostra(rtl::TComponent* owner)
        : TForm(owner)
    {
        SetName(QStringLiteral("F_Amostra"));
        SetCaption(QStringLiteral("Parâmetros de Vendas"));
        resize(640, 420);

        Panel_ToolBar = new TPanel(this);
        Panel_ToolBar->SetName(QStringLiteral("Panel_ToolBar"));
        Panel_ToolBar->SetColor(clWhite);
        Panel_ToolBar->SetBevelOuter(bvNone);
        ToolBar1 = new TToolBar(this);
        ToolBar1->SetButtonSize(70, 26);
        B_Novo = MakeButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"),
            QStringLiteral("Gravar e inserir um registro"));
        B_Grava = MakeButton(
            QStringLiteral("B_Grava"), QStringLiteral("&Grava"), QStringLiteral("Gravar e fechar a tela"));
        B_Sair = MakeButton(
            QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
        Bevel_Panel = new TBevel(this);
        Bevel_Panel->SetShape(bsBottomLine);
        PageControl1 = new TPageControl(this);
        TabGeral = new TTabSheet(this);
        TabGeral->SetCaption(QStringLiteral("Geral"));
        TabFaturamento = new TTabSheet(this);
        TabFaturamento->SetCaption(QStringLiteral("Faturamento"));
        Label1 = new TLabel(this);
        Label1->SetCaption(QStringLiteral("&Empresa"));
        EdEmpresa = new TEdit(this);
        EdEmpresa->SetName(QStringLiteral("EdEmpresa"));
        EdEmpresa->SetText(QStringLiteral("(01) Velmoro Alimentos"));
        Label1->SetFocusControl(EdEmpresa);
        CbForma = new TComboBox(this);
        CbForma->SetStyle(csDropDownList);
        CbForma->Items()->Assign({QStringLiteral("Excel"), QStringLiteral("PDF")});
        CbForma->SetItemIndex(0);
        CkAtivo = new TCheckBox(this);
        CkAtivo->SetCaption(QStringLiteral("Utiliza estoque reservado"));
        CkAtivo->SetChecked(true);
        DtInicio = new TDateTimePicker(this);
        RgAmbiente = new TRadioGroup(this);
        RgAmbiente->SetCaption(QStringLiteral("Identificação Ambiente"));
        RgAmbiente->Items()->Assign({QStringLiteral("Produção"), QStringLiteral("Homologação")});
        RgAmbiente->SetItemIndex(1);
        MmObs = new TMemo(this);
        MmObs->Lines()->Add(QStringLiteral("Observações do parâmetro"));
        PopupMenu1 = new TPopupMenu(this);
        Sair1 = new TMenuItem(this);
        Sair1->SetCaption(QStringLiteral("&Sair"));
        // Esc works through this shortcut: the menu is set as the form's popup menu, and the
        // item's handler passes the call on to B_Sair.
        Sair1->SetShortCut(TextToShortCut(QStringLiteral("Esc")));
        PopupMenu1->Items()->Add(Sair1);
        SetPopupMenu(PopupMenu1);
        KeyPreview = true;
        SetActiveControl(EdEmpresa);

        auto* main = new QVBoxLayout(this);
        main->setContentsMargins(0, 0, 0, 0);
        auto* top = new QVBoxLayout(Panel_ToolBar);
        // The 5 pixels above the tool bar stay bare panel, and the picture test reads its white
        // pixel in that strip.
        top->setContentsMargins(0, 5, 0, 0);
        Panel_ToolBar->SetParent(this);
        ToolBar1->SetParent(Panel_ToolBar);
        for (TSpeedButton* button : {B_Novo, B_Grava, B_Sair})
            button->SetParent(ToolBar1);
        Bevel_Panel->SetParent(Panel_ToolBar);
        PageControl1->SetParent(this);
        TabGeral->SetPageControl(PageControl1);
        TabFaturamento->SetPageControl(PageControl1);
        auto* fields = new QFormLayout(TabGeral);
        // addRow also makes TabGeral the Qt parent of these widgets, so they need no SetParent of
        // their own.
        fields->addRow(Label1, EdEmpresa);
        fields->addRow(QStringLiteral("Forma"), CbForma);
        fields->addRow(QStringLiteral("Início"), DtInicio);
        fields->addRow(CkAtivo);
        fields->addRow(RgAmbiente);
        // The constructor installs the layout on the tab, which then owns it, so no variable is
        // kept. It is in place before MmObs is parented there.
        new QVBoxLayout(TabFaturamento);
        MmObs->SetParent(TabFaturamento);
        // Qt takes a stretch only for an item already in the layout, so this stands after the
        // SetParent calls. Panel_ToolBar is parented to the form first and PageControl1 second,
        // hence index 1.
        main->setStretch(1, 1);

        B_Sair->OnClick = [this](TObject* sender) { B_SairClick(sender); };
        // Goes through the button instead of calling Close, so the menu item, Esc and the button
        // share one handler.
        Sair1->OnClick = [this](TObject*) { B_Sair->Click(); };
        Created();
    }

    QString ClassName() const override { return QStringLiteral("TF_Amostra"); }

    TPanel* Panel_ToolBar;
    TToolBar* ToolBar1;
    TSpeedButton* B_Novo;
    TSpeedButton* B_Grava;
    TSpeedButton* B_Sair;
    TBevel* Bevel_Panel;
    TPageControl* PageControl1;
    TTabSheet* TabGeral;
    TTabSheet* TabFaturamento;
    TLabel* Label1;
    TEdit* EdEmpresa;
    TComboBox* CbForma;
    TCheckBox* CkAtivo;
    TDateTimePicker* DtInicio;
    TRadioGroup* RgAmbiente;
    TMemo* MmObs;
    TPopupMenu* PopupMenu1;
    TMenuItem* Sair1;

private:
    // The button gets the form as owner but no parent yet; the constructor puts it on ToolBar1
    // later. Handlers are also set there, and only B_Sair gets one.
    TSpeedButton* MakeButton(const QString& name, const QString& caption, const QString& hint)
    {
        auto* button = new TSpeedButton(this);
        button->SetName(name);
        button->SetCaption(caption);
        button->SetHint(hint);
        return button;
    }

    void B_SairClick(TObject*) { Close(); }
};

TEST(SampleWindow, RendersOffscreenToAPicture)
{
    ScriptedUi ui;
    auto* form = new TF_Amostra(&ui.App());
    form->Show();
    EXPECT_EQ(form->ActiveControl(), form->EdEmpresa);
    const QImage picture = form->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    // The image counts device pixels and the form logical ones, so they are equal at a display
    // scale of 1.
    EXPECT_EQ(picture.size(), form->size());
    // The tool bar panel is white.
    const QPoint inPanel = form->Panel_ToolBar->mapTo(form, QPoint(form->Panel_ToolBar->width() - 3, 2));
    // The point lies 2 pixels down, inside the panel's 5 pixel top margin, where no button covers
    // the panel colour.
    EXPECT_EQ(picture.pixelColor(inPanel), QColor(Qt::white));
    const QString file
        = QDir(QStringLiteral(VCL_TEST_OUTPUT_DIR)).filePath(QStringLiteral("sample_window.png"));
    // save picks PNG from the file name and does not create folders, so VCL_TEST_OUTPUT_DIR must
    // already exist.
    ASSERT_TRUE(picture.save(file));
    EXPECT_GT(QFileInfo(file).size(), 1000);
    // Esc closes it through the menu item.
    ScriptedUi::Key(form->EdEmpresa, Qt::Key_Escape);
    EXPECT_FALSE(form->Visible());
}

TEST(SampleWindow, RunsWithTheDesktopDriver)
{
    TApplication app;
    // No SetDriver call came before, so this is the driver the application starts with.
    ASSERT_NE(dynamic_cast<DesktopUiDriver*>(&app.Driver()), nullptr);
    EXPECT_TRUE(app.Driver().FollowsWindowSystem());
    auto* form = new TF_Amostra(&app);
    form->Show();
    EXPECT_TRUE(form->isVisible());
    // MmObs sits on the second tab and has to be focusable once that page is active.
    form->PageControl1->SetActivePage(form->TabFaturamento);
    EXPECT_TRUE(form->MmObs->CanFocus());
    form->B_Sair->click();
    EXPECT_FALSE(form->Visible());
}

} // namespace
