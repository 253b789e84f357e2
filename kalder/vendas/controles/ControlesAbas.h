#pragma once

#include "vendas/controles/ParametrosVendaMembros.h"

#include <QString>

#include <initializer_list>
#include <vector>

class QBoxLayout;

namespace data {
class TDataSource;
}
namespace rtl {
class TComponent;
}
namespace vcl {
class TcxGrid;
class TcxGridTableView;
class TDBCheckBox;
class TSpeedButton;
class TDBEdit;
class TDBRadioGroup;
class TGroupBox;
class TPanel;
class TWinControl;
} // namespace vcl

namespace kalder {

class TJanelaParametros;
struct TPassoJanela;

// The controls the tabs of the parameters window are made of, each bound to
// a column of the parameters row and placed at the end of its parent's layout.

// An option that stores 1 when ticked and 0 when not.
struct TCaixaAba
{
    const char* Nome;
    const char* Campo;
    const char* Caption;
};
vcl::TDBCheckBox* NovaCaixa(
    rtl::TComponent* dono, data::TDataSource* fonte, const TCaixaAba& caixa, vcl::TWinControl* pai);
void NovasCaixas(rtl::TComponent* dono, data::TDataSource* fonte, std::initializer_list<TCaixaAba> caixas,
    vcl::TWinControl* pai);

// A radio group whose item i stores the value of option i.
struct TOpcaoAba
{
    const char* Caption;
    const char* Valor;
};
vcl::TDBRadioGroup* NovoGrupoOpcoes(rtl::TComponent* dono, const QString& nome, data::TDataSource* fonte,
    const char* campo, const QString& caption, std::initializer_list<TOpcaoAba> opcoes, vcl::TWinControl* pai,
    int colunas = 1);

// A borderless panel (vertical or horizontal) and a group box (vertical),
// each with its layout.
vcl::TPanel* NovoPainel(
    rtl::TComponent* dono, const QString& nome, vcl::TWinControl* pai, bool horizontal = false);
vcl::TGroupBox* NovoGrupo(
    rtl::TComponent* dono, const QString& nome, const QString& caption, vcl::TWinControl* pai);
// Gives a tab or another container a vertical layout when it has none.
QBoxLayout* LayoutVertical(vcl::TWinControl* pai);
// Ends a container's layout with the free space.
void Preenche(vcl::TWinControl* pai);

// A read-only grid of a child list; `editaveis` names the columns the user
// may change (none: the grid changes nothing). Columns that name a band are
// grouped under its caption, in the order the bands first appear; a column
// without one sits in an uncaptioned band of its own.
struct TColunaAba
{
    const char* Campo;
    const char* Caption;
    const char* Banda = nullptr;
};
vcl::TcxGrid* NovaGrade(rtl::TComponent* dono, const QString& nome, data::TDataSource* fonte,
    std::initializer_list<TColunaAba> colunas, vcl::TWinControl* pai,
    std::initializer_list<const char*> editaveis = {});
vcl::TcxGridTableView* VisaoDaGrade(vcl::TcxGrid* grade);

// A captioned edit of a parameter column on a line of its own at the end of
// `pai`; the line is the panel `nome` + "Linha", the caption "lbl" + the
// name without its "edt".
vcl::TDBEdit* NovoCampoAba(TJanelaParametros& janela, const QString& nome, const char* coluna,
    const char* caption, vcl::TWinControl* pai, int largura = 150);
// A folder or lookup button "..." at the end of that edit's line.
vcl::TSpeedButton* NovoBotaoCampo(TJanelaParametros& janela, const QString& nome, vcl::TDBEdit* edit);

// A lookup member of the engine's table, built on `pai` and wired to the
// engine's three handlers for the window's current row.
TControlesMembro NovoMembro(
    TJanelaParametros* janela, data::TDataSource* fonte, const char* coluna, vcl::TWinControl* pai);
// The same for a row of a tab's own table (kept for the program's life);
// without `f3` the code edit has no F3 key; `aba` is the tab the member's
// own functions reach back to.
TControlesMembro NovoMembro(TCF_DetailGridXE* janela, data::TDataSource* fonte, const TMembroPesquisa& membro,
    vcl::TWinControl* pai, bool f3 = true, TAbaComMembros* aba = nullptr);

// Fills the named step of the window's show (after what it already holds).
void AcrescentaPasso(std::vector<TPassoJanela>& passos, const QString& nome, std::function<void()> passo);

} // namespace kalder
