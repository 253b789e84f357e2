#include "forms/BloqueioLeitura.h"

#include "vcl/DBEdit.h"
#include "vcl/DBGrid.h"
#include "vcl/Form.h"
#include "vcl/MenuItem.h"
#include "vcl/ReadingOrder.h"

#include <QSet>

namespace forms {

namespace {

const QString kSpeedButton = QStringLiteral("TSpeedButton");
const QString kMenuItem = QStringLiteral("TMenuItem");
const QString kDBGrid = QStringLiteral("TDBGrid");

void mudaEnabled(rtl::TComponent* c, bool enabled)
{
    if (auto* controle = dynamic_cast<vcl::TControl*>(c))
        controle->SetEnabled(enabled);
    else if (auto* menu = dynamic_cast<vcl::TMenuItem*>(c))
        menu->SetEnabled(enabled);
}

bool enabledDe(rtl::TComponent* c)
{
    if (auto* controle = dynamic_cast<vcl::TControl*>(c))
        return controle->Enabled();
    if (auto* menu = dynamic_cast<vcl::TMenuItem*>(c))
        return menu->Enabled();
    return false;
}

} // namespace

void TBloqueioLeitura::Aplica(
    vcl::TForm& janela, const rtl::TComponent* botaoSair, const rtl::TComponent* itemSair)
{
    // A second lock before a restore keeps the states the first one saved
    // (the window's own are locked ones by now) and records only what was
    // made since, such as a tab built after the window locked.
    if (entradas_.empty()) {
        TSavedObject primeira;
        primeira.SavedObject = &janela;
        primeira.Component = &janela;
        primeira.SavedClass = janela.ClassName();
        primeira.OnShow = janela.OnShow;
        entradas_.push_back(primeira);
        janela.OnShow = nullptr;
    }
    QSet<const rtl::TComponent*> guardados;
    for (size_t i = 1; i < entradas_.size(); ++i)
        if (entradas_[i].SavedObject)
            guardados.insert(entradas_[i].Component);
    for (rtl::TComponent* c : janela.Components()) {
        const QString classe = c->ClassName();
        const bool novo = !guardados.contains(c);
        TSavedObject s;
        s.SavedObject = c->AsQObject();
        s.Component = c;
        s.SavedClass = classe;
        if ((classe == kSpeedButton && c != botaoSair) || (classe == kMenuItem && c != itemSair)) {
            s.Enabled = enabledDe(c);
            if (novo)
                entradas_.push_back(s);
            mudaEnabled(c, false);
        } else if (classe == kDBGrid) {
            if (auto* grade = dynamic_cast<vcl::TDBGrid*>(c)) {
                s.ReadOnly = grade->ReadOnly();
                if (novo)
                    entradas_.push_back(s);
                grade->SetReadOnly(true);
            }
        }
    }
}

void TBloqueioLeitura::Restaura(vcl::TForm& janela)
{
    if (entradas_.empty())
        return;
    janela.OnShow = entradas_.front().OnShow;
    for (size_t i = 1; i < entradas_.size(); ++i) {
        const TSavedObject& s = entradas_[i];
        if (!s.SavedObject)
            continue;
        if (s.SavedClass == kSpeedButton || s.SavedClass == kMenuItem)
            mudaEnabled(s.Component, s.Enabled);
        else if (auto* grade = dynamic_cast<vcl::TDBGrid*>(s.Component))
            grade->SetReadOnly(s.ReadOnly);
    }
    entradas_.clear();
}

void ExecutaOnExit(vcl::TForm& janela)
{
    vcl::TWinControl* ativo = janela.ActiveControl();
    // Called from the exit handler of that same control (Enter on the last field
    // saves the row): the exit is running and the focus is on its way elsewhere.
    if (vcl::ControlExiting(ativo))
        return;
    QPointer<QWidget> vivo(ativo ? ativo->Widget() : nullptr);
    auto* edit = dynamic_cast<vcl::TDBEdit*>(ativo);
    vcl::TNotifyEvent saida;
    if (edit) {
        saida = edit->OnExit;
        edit->OnExit = nullptr;
    }
    auto restaura = [&] {
        if (!vivo)
            return;
        if (edit)
            edit->OnExit = saida;
        if (ativo->CanFocus())
            ativo->SetFocus();
    };
    try {
        // The edit writes its text into the field here.
        janela.SetActiveControl(nullptr);
        if (saida)
            saida(edit);
    } catch (...) {
        restaura();
        throw;
    }
    restaura();
}

} // namespace forms
