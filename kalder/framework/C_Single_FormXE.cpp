/*
 * Builds the base for windows without a list: the global form's frame plus an exit button and a
 * pop-up menu. Both ways out end in B_SairClick, because the menu item clicks the button. The
 * create event hides the two filter items.
 */
#include "framework/C_Single_FormXE.h"

#include "forms/Componentes.h"

#include "vcl/MenuItem.h"
#include "vcl/PopupMenu.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

namespace kalder {

TCF_Single_FormXE::TCF_Single_FormXE(rtl::TComponent* owner)
    : TCF_Global_FormXE(owner)
{
    B_Sair = forms::NovoBotao(
        this, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"), ToolBar1);
    Main_PopupMenu = rtl::Novo<vcl::TPopupMenu>(this, QStringLiteral("Main_PopupMenu"));
    Localizar = forms::NovoItemMenu(
        this, QStringLiteral("Localizar"), QStringLiteral("Localizar"), QStringLiteral("F9"));
    LimparFiltro = forms::NovoItemMenu(
        this, QStringLiteral("LimparFiltro"), QStringLiteral("Limpar Filtro"), QStringLiteral("F10"));
    Sair1 = forms::NovoItemMenu(
        this, QStringLiteral("Sair1"), QStringLiteral("&Sair"), QStringLiteral("Ctrl+F4"));

    // A prompt to "put a title here", which shows until the descendant sets its own caption.
    SetCaption(QStringLiteral("<coloque um título aqui>"));
    Main_PopupMenu->Items()->Add(Localizar);
    Main_PopupMenu->Items()->Add(LimparFiltro);
    Main_PopupMenu->Items()->Add(
        forms::NovoItemMenu(this, QStringLiteral("N1"), QStringLiteral("-"), QString()));
    Main_PopupMenu->Items()->Add(Sair1);
    SetPopupMenu(Main_PopupMenu);

    // A descendant that assigns its own OnCreate must call FormCreate from it, or the two filter
    // items stay visible.
    OnCreate = [this](vcl::TObject* s) { FormCreate(s); };
    B_Sair->OnClick = [this](vcl::TObject* s) { B_SairClick(s); };
    Sair1->OnClick = [this](vcl::TObject* s) { Sair1Click(s); };
}

TCF_Single_FormXE::~TCF_Single_FormXE() = default;

void TCF_Single_FormXE::FormCreate(vcl::TObject*)
{
    Localizar->SetVisible(false);
    LimparFiltro->SetVisible(false);
}

void TCF_Single_FormXE::B_SairClick(vcl::TObject*)
{
    Close();
}

// Clicks the button instead of closing directly, so a descendant that gives B_Sair another handler
// changes the menu item too.
void TCF_Single_FormXE::Sair1Click(vcl::TObject*)
{
    B_Sair->Click();
}

} // namespace kalder
