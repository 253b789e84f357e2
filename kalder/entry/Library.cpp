#include "entry/Library.h"

#include "common/U_Global_Library.h"
#include "common/U_VORTA7.h"
#include "vendas/U_ParametrosVenda.h"

#include "forms/C_PesquisaGlobal7.h"
#include "forms/C_PesquisaGlobalXE.h"
#include "forms/Exportacao.h"
#include "forms/Relogios.h"

#include "rtl/CodePage.h"
#include "rtl/DateTime.h"
#include "vcl/Application.h"

namespace kalder {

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
    forms::Protegido(*application_, "Kalder", body);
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
    // The list reads the session's prohibitions as it is created: a session
    // lost since DBSyncXE is made anew first, and without a connection the
    // one clear message comes before any window exists.
    const bool reconectada = Global_Library && Global_Library->ReconectaSePerdida();
    ConexaoAberta(application_.get());
    // A list left open lost its rows with the old session.
    if (reconectada && !modal && F_ParametrosVenda)
        F_ParametrosVenda->btnLocalizaClick(nullptr);
    forms::AbreLista(
        *application_, F_ParametrosVenda, modal, [this] { return DataHoraServidor(application_.get()); },
        [](double server) { return forms::RelogiosConcordam(server, rtl::Now()); });
}

void Library::LibExit()
{
    Guarded([&] {
        // A list left open by a modeless call runs queries on the session
        // object's connection: it goes before that.
        forms::Libera(F_ParametrosVenda);
        forms::Libera(F_PesquisaGlobalXE);
        forms::Libera(F_PesquisaGlobal7);
        forms::Libera(Global_Library);
        // The grid pack's unit loader has nothing to stop here.
    });
}

} // namespace kalder
