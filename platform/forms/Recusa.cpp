/*
 * Shows a message and then raises the silent abort, so control never returns to the caller; the
 * overloads differ in the buttons and in what runs between the two steps.
 */
#include "forms/Recusa.h"

#include "rtl/Exceptions.h"
#include "vcl/Application.h"
#include "vcl/Control.h"

namespace forms {

void Recusa(vcl::TControl* janela, const QString& texto, vcl::TMsgDlgType tipo)
{
    janela->Application()->MessageDlg(texto, tipo, {vcl::mbOK});
    rtl::Abort();
}

void Recusa(
    vcl::TControl* janela, const QString& texto, vcl::TMsgDlgType tipo, const std::function<void()>& depois)
{
    janela->Application()->MessageDlg(texto, tipo, {vcl::mbOK});
    // Has to run before Abort, which throws; an exception from depois would take the abort's
    // place.
    depois();
    rtl::Abort();
}

void Recusa(
    vcl::TControl* janela, const QString& texto, vcl::TMsgDlgType tipo, const vcl::TMsgDlgButtons& botoes)
{
    janela->Application()->MessageDlg(texto, tipo, botoes);
    rtl::Abort();
}

} // namespace forms
