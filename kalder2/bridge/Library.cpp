#include "bridge/Library.h"

#include "bridge/U_Datamodule_Library.h"
#include "bridge/U_Erro.h"
#include "common/U_VORTA.h"
#include "data/Database.h"
#include "framework/C_PesquisaGlobal.h"
#include "forms/C_PesquisaGlobal2.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobalXE.h"
#include "forms/Exportacao.h"
#include "forms/Relogios.h"
#include "lang/LangDispatcher.h"
#include "printing/exportacoes/Exportacoes.h"
#include "orders/U_DigitacaoPedido.h"
#include "rtl/DateTime.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"

namespace kalder2 {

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
    forms::Protegido(*application_, "Kalder_2", body);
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
    forms::AbreLista(
        *application_, F_DigitacaoPedido, modal, [this] { return DataHoraServidor(application_.get()); },
        [](double server) { return ClocksAgree(server, rtl::Now()); });
}

void Library::LibExit()
{
    Guarded([&] {
        forms::Libera(F_PesquisaGlobal);
        forms::Libera(F_PesquisaGlobal2);
        forms::Libera(F_PesquisaGlobal5);
        forms::Libera(F_PesquisaGlobalXE);
        forms::Libera(F_Erro);
        forms::Libera(DataModule_Library);
        // The grid pack's unit loader has nothing to stop here.
    });
}

} // namespace kalder2
