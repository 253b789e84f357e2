#include "bridge/Library.h"

#include "bridge/U_Datamodule_Library.h"
#include "bridge/U_Erro.h"
#include "common/U_VORTA.h"
#include "data/Database.h"
#include "framework/C_PesquisaGlobal.h"
#include "forms/C_PesquisaGlobal2.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobalXE.h"
#include "forms/Relogios.h"
#include "lang/LangDispatcher.h"
#include "printing/Exportacoes.h"
#include "orders/U_DigitacaoPedido.h"
#include "rtl/DateTime.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"

#include <QDebug>

namespace kalder2 {

namespace {

const QString kClockWarning = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

// Frees a global after setting it to nil, as LibExit does.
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
    application_->SetTitle(QStringLiteral("Kalder_2"));
    vcl::TApplication* app = application_.get();
    F_PesquisaGlobal = new TF_PesquisaGlobal(app);
    F_PesquisaGlobal2 = new forms::TF_PesquisaGlobal2(app);
    F_PesquisaGlobal5 = new forms::TF_PesquisaGlobal5(app);
    F_PesquisaGlobalXE = new forms::TF_PesquisaGlobalXE(app);
    F_Erro = new TF_Erro(app);
    DataModule_Library = new TDataModule_Library(app);
    application_->FormatSettings().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    // The print exports report their errors as every export does.
    printing::DefineRelatorErros(
        [this](std::exception_ptr error) { application_->HandleException(nullptr, error); });
}

Library::~Library()
{
    printing::DefineRelatorErros(nullptr);
    // The application frees what it still owns, in its own order.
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
            qWarning("Kalder_2: an error could not be reported");
        }
    }
}

void Library::DBSync(void* handle)
{
    Guarded([&] {
        // 1. The application's window handle: Qt windows need none beforehand.
        // 2. Every uncaught error from now on goes to the error window.
        application_->OnException = [this](rtl::TObject* sender, const rtl::Exception& error) {
            if (F_Erro)
                F_Erro->Translate(sender, error);
            else
                application_->ShowException(error);
        };
        if (!DataModule_Library)
            return;
        data::TDatabase* db = DataModule_Library->Database1;
        // 3. to 8.: closing, reading the host's rows on its own session, and
        // taking the session over with the host's parameters.
        db->Close();
        auto* conn = static_cast<PGconn*>(handle);
        db->SetHandle(conn);
        const rtl::TStringList lines = RetornaParametrosSessao(application_.get());
        db->SetHandle(nullptr);
        db->Params() = lines;
        db->SetHandle(conn);
        // 9. The language of the framework windows.
        DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(
            rtl::StrToIntDef(db->Params().Values(QStringLiteral("LANGUAGE")), 1));
    });
}

bool Library::ClocksAgree(double server, double local)
{
    return forms::RelogiosConcordam(server, local);
}

void Library::Ex_F_DigitacaoPedido(bool modal)
{
    Guarded([&] { OpenOrderList(modal); });
}

void Library::OpenOrderList(bool modal)
{
    // A second modeless call brings the open list to the front.
    if (!modal && F_DigitacaoPedido) {
        F_DigitacaoPedido->Show();
        F_DigitacaoPedido->BringToFront();
        F_DigitacaoPedido->Activate();
        return;
    }
    // A modal list while a modeless one is open: the global points back to
    // the open one once the modal one is gone.
    QPointer<TF_DigitacaoPedido> previous = F_DigitacaoPedido;
    F_DigitacaoPedido = new TF_DigitacaoPedido(application_.get());
    double server = 0;
    try {
        server = DataHoraServidor(application_.get());
    } catch (...) {
        release(F_DigitacaoPedido);
        F_DigitacaoPedido = previous;
        throw;
    }
    if (!modal) {
        F_DigitacaoPedido->Show();
        return;
    }
    try {
        if (ClocksAgree(server, rtl::Now()))
            F_DigitacaoPedido->ShowModal();
        else
            application_->MessageDlg(kClockWarning, vcl::mtWarning, {vcl::mbOK});
    } catch (...) {
        release(F_DigitacaoPedido);
        F_DigitacaoPedido = previous;
        throw;
    }
    release(F_DigitacaoPedido);
    F_DigitacaoPedido = previous;
}

void Library::LibExit()
{
    Guarded([&] {
        release(F_PesquisaGlobal);
        release(F_PesquisaGlobal2);
        release(F_PesquisaGlobal5);
        release(F_PesquisaGlobalXE);
        release(F_Erro);
        release(DataModule_Library);
        // The grid pack's unit loader has nothing to stop here.
    });
}

} // namespace kalder2
