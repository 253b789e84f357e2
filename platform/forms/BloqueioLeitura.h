#pragma once

#include "vcl/Types.h"

#include <QPointer>
#include <QString>

#include <vector>

namespace rtl {
class TComponent;
}
namespace vcl {
class TForm;
}

namespace forms {

// One control state kept by the read-only lock. Entry 0 holds the window's
// show handler; the others a speed button's or menu item's enabled state,
// or a data grid's read-only state.
struct TSavedObject
{
    QPointer<QObject> SavedObject;
    rtl::TComponent* Component = nullptr;
    QString SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    vcl::TNotifyEvent OnShow; // entry 0 only
};

// The read-only lock of the edit windows: the window's show handler is kept
// aside (and cleared), every component whose class is exactly TSpeedButton
// or TMenuItem but the two exits is disabled and every TDBGrid made
// read-only. Other controls stay editable. The table grows as needed.
// Applied again before a restore, the lock keeps what it saved and locks
// the controls made since with the others.
class TBloqueioLeitura
{
public:
    void Aplica(vcl::TForm& janela, const rtl::TComponent* botaoSair, const rtl::TComponent* itemSair);
    // Gives back what Aplica changed; does nothing when no lock was applied,
    // so a fresh window keeps its show handler.
    void Restaura(vcl::TForm& janela);

    const std::vector<TSavedObject>& Entradas() const { return entradas_; }
    int Count() const { return int(entradas_.size()); }

private:
    std::vector<TSavedObject> entradas_;
};

// Makes the exit check of the data edit being typed in run before a save:
// its text is written into its field, its exit handler runs once, and the
// control gets the focus back. An error or abort of the handler goes on.
void ExecutaOnExit(vcl::TForm& janela);

} // namespace forms
