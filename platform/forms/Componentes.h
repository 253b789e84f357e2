#pragma once

#include "rtl/Component.h"

#include <QString>

#include <memory>
#include <utility>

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
// Placed on `pai`, without a hint.
vcl::TSpeedButton* NovoBotao(
    rtl::TComponent* owner, const QString& nome, const QString& caption, vcl::TWinControl* pai);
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

// A dialog that the code around it reaches through a pointer of its own (a
// global, a member): put there, handed to `acao`, then freed with the
// pointer cleared, whatever `acao` throws.
template <class T, class Acao> void ComDialogo(T*& onde, std::unique_ptr<T> dialogo, Acao&& acao)
{
    struct Limpa
    {
        T*& p;
        ~Limpa() { p = nullptr; }
    } limpa{onde};
    onde = dialogo.get();
    std::forward<Acao>(acao)(*dialogo);
}

} // namespace forms
