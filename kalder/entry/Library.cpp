#include "entry/Library.h"

#include "common/U_Global_Library.h"
#include "common/U_VORTA7.h"
#include "vendas/U_ParametrosVenda.h"

#include "forms/C_PesquisaGlobal7.h"
#include "forms/C_PesquisaGlobalXE.h"
#include "forms/Relogios.h"

#include "rtl/CodePage.h"
#include "rtl/DateTime.h"
#include "vcl/Application.h"

namespace kalder {

namespace {

const QString kClockWarning = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

// Frees a global after setting it to nil.
template <class T> void release(QPointer<T>& global)
{
    T* object = global.data();
    global = nullptr;
    delete object;
}

} // namespace

Library::Library()
    : application_(std::make_unique<vcl::TApplication>())
{
    application_->SetName(QStringLiteral("Application"));
    application_->SetTitle(QStringLiteral("Kalder"));
    vcl::TApplication* app = application_.get();
    Global_Library = new TGlobal_Library(app);
    F_PesquisaGlobal7 = new forms::TF_PesquisaGlobal7(app, Global_Library->DBXConnection);
    F_PesquisaGlobalXE = new forms::TF_PesquisaGlobalXE(app, Global_Library->DBXConnection);
    application_->FormatSettings().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
}

Library::~Library()
{
    application_.reset();
}

void Library::Guarded(const std::function<void()>& body)
{
    try {
        body();
    } catch (...) {
        try {
            application_->HandleException(nullptr, std::current_exception());
        } catch (...) {
            // The handler itself failed: the host must still get control back.
            qWarning("Kalder: an error could not be reported");
        }
    }
}

void Library::DBSyncXE(const char* texto)
{
    Guarded([&] {
        if (!Global_Library)
            throw rtl::Exception(QStringLiteral("O módulo Kalder não está carregado."));
        Global_Library->Conecta(rtl::Cp1252ToUnicode(QByteArray(texto ? texto : "")));
    });
}

void Library::SetEmpresa(double empresa)
{
    Guarded([&] {
        if (!Global_Library)
            throw rtl::Exception(QStringLiteral("O módulo Kalder não está carregado."));
        Global_Library->SetEmpresa(empresa);
    });
}

void Library::Ex_F_ParametrosVenda(bool modal)
{
    Guarded([&] { OpenList(modal); });
}

void Library::OpenList(bool modal)
{
    // A second modeless call brings the open list to the front, as in the
    // sales plug-in: two lists of the same rows would overwrite each other.
    if (!modal && F_ParametrosVenda) {
        F_ParametrosVenda->Show();
        F_ParametrosVenda->BringToFront();
        F_ParametrosVenda->Activate();
        return;
    }
    // A modal list while a modeless one is open: the global points back to
    // the open one once the modal one is gone.
    QPointer<TF_ParametrosVenda> previous = F_ParametrosVenda;
    // The list reads the session's prohibitions as it is created: without a
    // connection the one clear message comes before any window exists.
    ConexaoAberta(application_.get());
    F_ParametrosVenda = new TF_ParametrosVenda(application_.get());
    auto restore = [&] {
        release(F_ParametrosVenda);
        F_ParametrosVenda = previous;
    };
    try {
        const double server = DataHoraServidor(application_.get());
        const double local = rtl::Now();
        if (!modal) {
            F_ParametrosVenda->Show();
            return;
        }
        if (forms::RelogiosConcordam(server, local))
            F_ParametrosVenda->ShowModal();
        else
            application_->MessageDlg(kClockWarning, vcl::mtWarning, {vcl::mbOK});
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void Library::LibExit()
{
    Guarded([&] {
        // A list left open by a modeless call runs queries on the session
        // object's connection: it goes before that.
        release(F_ParametrosVenda);
        release(F_PesquisaGlobalXE);
        release(F_PesquisaGlobal7);
        release(Global_Library);
        // The grid pack's unit loader has nothing to stop here.
    });
}

} // namespace kalder
