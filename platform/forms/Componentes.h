#pragma once

#include "rtl/Component.h"

#include <QString>

namespace data {
class TDataSource;
}
namespace vcl {
class TLabel;
class TMenuItem;
class TSpeedButton;
class TWinControl;
} // namespace vcl

namespace forms {

// The tool-bar buttons, menu items and labels of the base windows, each
// created with its name and texts in one call.
vcl::TSpeedButton* NovoBotao(
    rtl::TComponent* owner, const QString& nome, const QString& caption, const QString& hint);
// The same, placed on `barra` (the window's tool bar).
vcl::TSpeedButton* NovoBotao(rtl::TComponent* owner, const QString& nome, const QString& caption,
    const QString& hint, vcl::TWinControl* barra);
// `atalho` is a shortcut's text, such as "Ctrl+S"; empty for none.
vcl::TMenuItem* NovoItemMenu(
    rtl::TComponent* owner, const QString& nome, const QString& caption, const QString& atalho);
vcl::TLabel* NovoRotulo(rtl::TComponent* owner, const QString& nome, const QString& caption);

// A data-aware control (an edit, a check box, a text) bound to `campo` of `fonte`.
template <class T>
T* NovoLigado(rtl::TComponent* owner, const QString& nome, data::TDataSource* fonte, const QString& campo)
{
    T* c = rtl::Novo<T>(owner, nome);
    c->SetDataSource(fonte);
    c->SetDataField(campo);
    return c;
}

} // namespace forms
