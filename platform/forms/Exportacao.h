#pragma once

#include "vcl/Application.h"
#include "vcl/Form.h"

#include <QPointer>
#include <QString>

#include <functional>

namespace forms {

// What the two plug-ins' exports share: an export's body never lets an error
// reach the host, a global goes to nil before it is freed, and the list
// window an export opens follows one routine.

// Runs an export's body: an error goes to the application's handler, and
// when the handler itself fails the host still gets control back (a warning
// names `biblioteca`).
void Protegido(vcl::TApplication& application, const char* biblioteca, const std::function<void()>& corpo);

// Frees a global after setting it to nil.
template <class T> void Libera(QPointer<T>& global)
{
    T* object = global.data();
    global = nullptr;
    delete object;
}

// The server-clock warning when the list may not open.
QString AvisoRelogio();

// Opens the list window of an export in `global`. A second modeless call
// brings the open one to the front: two lists of the same rows would
// overwrite each other. A new window reads the server's clock
// (`dataHoraServidor`) first; modeless it is shown and stays, modal it is
// shown only while `relogiosConcordam` and freed afterwards, and the global
// then points back to a modeless list left open. A failure frees the new
// window and propagates.
template <class T>
void AbreLista(vcl::TApplication& application, QPointer<T>& global, bool modal,
    const std::function<double()>& dataHoraServidor,
    const std::function<bool(double servidor)>& relogiosConcordam)
{
    if (!modal && global) {
        global->Show();
        global->BringToFront();
        global->Activate();
        return;
    }
    QPointer<T> previous = global;
    global = new T(&application);
    auto restore = [&] {
        Libera(global);
        global = previous;
    };
    try {
        const double server = dataHoraServidor();
        if (!modal) {
            global->Show();
            return;
        }
        if (relogiosConcordam(server))
            global->ShowModal();
        else
            application.MessageDlg(AvisoRelogio(), vcl::mtWarning, {vcl::mbOK});
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

} // namespace forms
