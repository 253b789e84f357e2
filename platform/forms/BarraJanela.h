#pragma once

class QVBoxLayout;

namespace vcl {
class TBevel;
class TForm;
class TMenuItem;
class TPanel;
class TSpeedButton;
class TToolBar;
} // namespace vcl

namespace forms {

// The white tool panel across the top of the framework windows:
// Panel_TopToolBar (5 px), ToolBar1 with 70 x 26 buttons, Panel_Separator_1
// and the bottom line Bevel_Panel, in that order. Gives the window's own
// layout, on which its controls stack below the panel.
QVBoxLayout* MontaBarraJanela(vcl::TForm& janela, vcl::TPanel* Panel_ToolBar, vcl::TPanel* Panel_TopToolBar,
    vcl::TToolBar* ToolBar1, vcl::TPanel* Panel_Separator_1, vcl::TBevel* Bevel_Panel);

// The buttons of a list window and their menu items.
struct TBotoesLista
{
    vcl::TSpeedButton* Novo;
    vcl::TSpeedButton* Altera;
    vcl::TSpeedButton* Exclui;
    vcl::TSpeedButton* Imprime;
    vcl::TMenuItem* Novo1;
    vcl::TMenuItem* Altera1;
    vcl::TMenuItem* Exclui1;
    vcl::TMenuItem* Imprime1;
};

// New follows the insert prohibition; Change, Print and Delete (unless
// prohibited) follow the rows, each only while visible; then the menu items
// take their buttons' states.
void AtivaBotoesLista(const TBotoesLista& botoes, bool comLinhas, bool noInsert, bool noDelete);

} // namespace forms
