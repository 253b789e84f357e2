/*
 * Sets up the host's application object and database once, then opens either certificate window on
 * demand. Each opener reuses the window its QPointer still tracks, or makes one that gets the
 * company number, a lookup into the exports of Kalder_2 and the shared queue. The session must be
 * open before construction, because the constructor takes its handle.
 */
#include "host/CertificadosHost.h"

#include "host/HostApplication.h"
#include "host/Session.h"
#include "host/U_CertificadoInspecao.h"
#include "host/U_CertificadoInspecaoAvulsa.h"

#include "data/Database.h"
#include "vcl/Application.h"

namespace host {

CertificadosHost::CertificadosHost(HostApplication& app)
    : app_(app)
    , vcl_(std::make_unique<vcl::TApplication>())
{
    vcl_->SetName(QStringLiteral("Application"));
    vcl_->SetTitle(QStringLiteral("Velmoro"));
    vcl_->FormatSettings().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    db_ = new data::TDatabase(vcl_.get());
    db_->SetDatabaseName(QStringLiteral("Data_Base"));
    db_->SetHandle(app_.session().Handle());
}

CertificadosHost::~CertificadosHost()
{
    db_->SetHandle(nullptr);
    // Left to member order, fila_ would be destroyed before vcl_, although windows created on vcl_
    // were given that queue.
    vcl_.reset();
}

int CertificadosHost::Empresa() const
{
    // A company code that is not a whole number gives 0; toInt raises no error.
    return app_.company().toInt();
}

TF_CertificadoInspecao* CertificadosHost::AbreCertificado()
{
    auto* janela = qobject_cast<QWidget*>(certificado_.data());
    if (!janela) {
        auto* nova = new TF_CertificadoInspecao(
            vcl_.get(), Empresa(),
            [this](const char* nome) { return app_.Export(QStringLiteral("Kalder_2"), nome); }, fila_);
        certificado_ = nova;
        janela = nova;
    }
    auto* certificado = static_cast<TF_CertificadoInspecao*>(janela);
    certificado->Show();
    certificado->raise();
    return certificado;
}

TF_CertificadoInspecaoAvulsa* CertificadosHost::AbreAvulso()
{
    auto* janela = qobject_cast<QWidget*>(avulso_.data());
    if (!janela) {
        auto* nova = new TF_CertificadoInspecaoAvulsa(
            vcl_.get(), Empresa(),
            [this](const char* nome) { return app_.Export(QStringLiteral("Kalder_2"), nome); }, fila_);
        avulso_ = nova;
        janela = nova;
    }
    auto* avulso = static_cast<TF_CertificadoInspecaoAvulsa*>(janela);
    avulso->Show();
    avulso->raise();
    return avulso;
}

} // namespace host
