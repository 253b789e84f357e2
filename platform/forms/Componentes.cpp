/*
 * Creates buttons, menu items and labels already named and captioned, for the window code to lay
 * out and wire. The button overloads build on one another, so the shared setup stays in the first.
 */
#include "forms/Componentes.h"

#include "vcl/Keys.h"
#include "vcl/Label.h"
#include "vcl/MenuItem.h"
#include "vcl/SpeedButton.h"

namespace forms {

vcl::TSpeedButton* NovoBotao(
    rtl::TComponent* owner, const QString& nome, const QString& caption, const QString& hint)
{
    auto* b = rtl::Novo<vcl::TSpeedButton>(owner, nome);
    b->SetCaption(caption);
    b->SetHint(hint);
    return b;
}

vcl::TSpeedButton* NovoBotao(rtl::TComponent* owner, const QString& nome, const QString& caption,
    const QString& hint, vcl::TWinControl* barra)
{
    // The owner and the parent are separate: `owner` is the component it belongs to, `barra` the
    // control it is shown on.
    vcl::TSpeedButton* b = NovoBotao(owner, nome, caption, hint);
    b->SetParent(barra);
    return b;
}

vcl::TSpeedButton* NovoBotao(
    rtl::TComponent* owner, const QString& nome, const QString& caption, vcl::TWinControl* pai)
{
    // The null-free QString() selects the five-argument overload, with an empty hint.
    return NovoBotao(owner, nome, caption, QString(), pai);
}

vcl::TMenuItem* NovoItemMenu(
    rtl::TComponent* owner, const QString& nome, const QString& caption, const QString& atalho)
{
    auto* m = rtl::Novo<vcl::TMenuItem>(owner, nome);
    m->SetCaption(caption);
    m->SetShortCut(vcl::TextToShortCut(atalho));
    return m;
}

vcl::TLabel* NovoRotulo(rtl::TComponent* owner, const QString& nome, const QString& caption)
{
    auto* l = rtl::Novo<vcl::TLabel>(owner, nome);
    l->SetCaption(caption);
    return l;
}

} // namespace forms
