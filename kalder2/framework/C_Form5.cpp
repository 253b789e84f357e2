/*
 * Adds closing and keyboard handling to the tool bar frame: a close button, a popup menu whose
 * item carries Esc, and the window's events bound to methods. The menu item clicks the button and
 * the button's handler closes the window, so both ways out follow one path.
 */
#include "framework/C_Form5.h"

#include "forms/RegraEnter.h"

#include "vcl/Application.h"
#include "vcl/Keys.h"
#include "vcl/MenuItem.h"
#include "vcl/PopupMenu.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

namespace kalder2 {

TF_Single_Form5::TF_Single_Form5(rtl::TComponent* owner)
    : TF_Global_Form5(owner)
{
    B_Sair = rtl::Novo<vcl::TSpeedButton>(this, QStringLiteral("B_Sair"));
    PopupMenu3 = rtl::Novo<vcl::TPopupMenu>(this, QStringLiteral("PopupMenu3"));
    Sair1 = rtl::Novo<vcl::TMenuItem>(this, QStringLiteral("Sair1"));

    B_Sair->SetCaption(QStringLiteral("&Sair"));
    B_Sair->SetHint(QStringLiteral("Fechar a tela"));
    B_Sair->SetParent(ToolBar1);
    Sair1->SetCaption(QStringLiteral("&Sair"));
    Sair1->SetShortCut(vcl::ShortCut(vcl::VK_ESCAPE));
    PopupMenu3->Items()->Add(Sair1);
    SetPopupMenu(PopupMenu3);
    // Replaces the fixed border set by the base constructor, which has already run, so this window
    // can be resized.
    SetBorderStyle(vcl::bsSizeable);
    KeyPreview = true;

    OnCreate = [this](vcl::TObject* s) { FormCreate(s); };
    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    OnDestroy = [this](vcl::TObject* s) { FormDestroy(s); };
    OnKeyPress = [this](vcl::TObject* s, QChar& k) { FormKeyPress(s, k); };
    B_Sair->OnClick = [this](vcl::TObject* s) { B_SairClick(s); };
    Sair1->OnClick = [this](vcl::TObject* s) { Sair1Click(s); };
}

// A window made on the stack reaches here without its delete's step: its
// OnDestroy must still find this part of it.
TF_Single_Form5::~TF_Single_Form5()
{
    BeforeDestruction();
}

void TF_Single_Form5::FormCreate(vcl::TObject*)
{
    // Pending events are dispatched here, so other handlers may run before creation ends; with no
    // application object the step is skipped.
    if (vcl::TApplication* app = Application())
        app->ProcessMessages();
}

void TF_Single_Form5::FormShow(vcl::TObject*)
{ }

void TF_Single_Form5::FormDestroy(vcl::TObject*)
{ }

void TF_Single_Form5::FormKeyPress(vcl::TObject*, QChar& Key)
{
    forms::RegraEnter(*this, Key, forms::TEnterNoMemo::FicaNoMemo);
}

void TF_Single_Form5::B_SairClick(vcl::TObject*)
{
    Close();
}

void TF_Single_Form5::Sair1Click(vcl::TObject*)
{
    // Goes through the button rather than straight to Close, so a handler that a descendant puts
    // on B_Sair also answers Esc.
    B_Sair->Click();
}

} // namespace kalder2
