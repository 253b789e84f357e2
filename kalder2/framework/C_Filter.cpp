/*
 * Lays out a small dialog with an OK and a Cancel button, both of which just close it, and passes
 * key presses to the shared Enter rule.
 */
#include "framework/C_Filter.h"

#include "forms/RegraEnter.h"

#include "vcl/BitBtn.h"
#include "vcl/Panel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kalder2 {

TFilter::TFilter(rtl::TComponent* owner)
    : vcl::TForm(owner)
{
    Panel_Botoes = rtl::Novo<vcl::TPanel>(this, QStringLiteral("Panel_Botoes"));
    B_OK = rtl::Novo<vcl::TBitBtn>(this, QStringLiteral("B_OK"));
    B_Cancela = rtl::Novo<vcl::TBitBtn>(this, QStringLiteral("B_Cancela"));

    resize(360, 200);
    SetCaption(QStringLiteral("Filter"));
    Position = vcl::poScreenCenter;
    // Without key preview the form would not see keys typed in a child control, and FormKeyPress
    // would miss them.
    KeyPreview = true;
    auto* janela = new QVBoxLayout(this);
    janela->setContentsMargins(6, 6, 6, 6);
    auto* botoes = new QHBoxLayout(Panel_Botoes);
    botoes->setContentsMargins(4, 4, 4, 4);
    Panel_Botoes->SetBevelOuter(vcl::bvNone);
    Panel_Botoes->SetCaption(QString());
    B_OK->SetCaption(QStringLiteral("&OK"));
    B_OK->SetParent(Panel_Botoes);
    B_Cancela->SetCaption(QStringLiteral("&Cancela"));
    B_Cancela->SetParent(Panel_Botoes);
    botoes->addStretch(1);
    // The descendants' controls stack below the buttons.
    Panel_Botoes->SetParent(this);
    SetBorderStyle(vcl::bsSingle);

    OnKeyPress = [this](vcl::TObject* s, QChar& k) { FormKeyPress(s, k); };
    B_OK->OnClick = [this](vcl::TObject* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](vcl::TObject* s) { B_CancelaClick(s); };
}

TFilter::~TFilter() = default;

void TFilter::B_OKClick(vcl::TObject*)
{
    // Records no result, so after the close OK looks the same as Cancel unless a descendant has
    // noted the choice first.
    Close();
}

void TFilter::B_CancelaClick(vcl::TObject*)
{
    Close();
}

void TFilter::FormKeyPress(vcl::TObject*, QChar& Key)
{
    // Passes FicaNoMemo for the memo case, where the list window passes Avanca.
    forms::RegraEnter(*this, Key, forms::TEnterNoMemo::FicaNoMemo);
}

} // namespace kalder2
