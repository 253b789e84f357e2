/*
 * Builds the tool panel of a window and decides which list actions can be used. MontaBarraJanela
 * gives the window and its panel a vertical layout each, without margins or gaps, and returns the
 * window's for the caller to fill. AtivaBotoesLista settles the buttons first and then copies
 * their states to the menu items.
 */
#include "forms/BarraJanela.h"

#include "vcl/Bevel.h"
#include "vcl/Form.h"
#include "vcl/Graphics.h"
#include "vcl/MenuItem.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

#include <QVBoxLayout>

namespace forms {

QVBoxLayout* MontaBarraJanela(vcl::TForm& janela, vcl::TPanel* Panel_ToolBar, vcl::TPanel* Panel_TopToolBar,
    vcl::TToolBar* ToolBar1, vcl::TPanel* Panel_Separator_1, vcl::TBevel* Bevel_Panel)
{
    // Built on the window, so Qt installs it as the window's layout and owns it. The window must
    // not have a layout yet.
    auto* layout = new QVBoxLayout(&janela);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* barra = new QVBoxLayout(Panel_ToolBar);
    barra->setContentsMargins(0, 0, 0, 0);
    barra->setSpacing(0);
    Panel_ToolBar->SetColor(vcl::clWhite);
    Panel_ToolBar->SetBevelOuter(vcl::bvNone);
    Panel_ToolBar->SetParent(&janela);
    Panel_TopToolBar->SetBevelOuter(vcl::bvNone);
    Panel_TopToolBar->SetColor(vcl::clWhite);
    Panel_TopToolBar->SetHeight(5);
    Panel_TopToolBar->Widget()->setFixedHeight(5);
    Panel_TopToolBar->SetParent(Panel_ToolBar);
    ToolBar1->SetButtonSize(70, 26);
    ToolBar1->SetColor(vcl::clWhite);
    ToolBar1->SetParent(Panel_ToolBar);
    Panel_Separator_1->SetBevelOuter(vcl::bvNone);
    Panel_Separator_1->SetColor(vcl::clWhite);
    Panel_Separator_1->Widget()->setFixedHeight(2);
    Panel_Separator_1->SetParent(Panel_ToolBar);
    Bevel_Panel->SetShape(vcl::bsBottomLine);
    Bevel_Panel->Widget()->setFixedHeight(2);
    Bevel_Panel->SetParent(Panel_ToolBar);
    return layout;
}

void AtivaBotoesLista(const TBotoesLista& b, bool comLinhas, bool noInsert, bool noDelete)
{
    b.Novo->SetEnabled(!noInsert);
    // A hidden button keeps its earlier state, and its menu item still takes that state below.
    if (b.Altera->Visible())
        b.Altera->SetEnabled(comLinhas);
    if (b.Imprime->Visible())
        b.Imprime->SetEnabled(comLinhas);
    if (b.Exclui->Visible())
        b.Exclui->SetEnabled(comLinhas && !noDelete);
    b.Novo1->SetEnabled(b.Novo->Enabled());
    b.Altera1->SetEnabled(b.Altera->Enabled());
    b.Exclui1->SetEnabled(b.Exclui->Enabled());
    b.Imprime1->SetEnabled(b.Imprime->Enabled());
}

} // namespace forms
