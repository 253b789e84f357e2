#pragma once

#include "rdprint/FilaImpressao.h"

#include <QPointer>

#include <memory>

namespace data {
class TDatabase;
}
namespace vcl {
class TApplication;
}

namespace host {

class HostApplication;
class TF_CertificadoInspecao;
class TF_CertificadoInspecaoAvulsa;

// The host's certificate windows and what they stand on: the host's own
// window application, its database "Data_Base" on the host's session, and
// the system's spooler as the printer queue. The layouts come from the
// exports of Kalder_2.
class CertificadosHost
{
public:
    explicit CertificadosHost(HostApplication& app);
    ~CertificadosHost();
    CertificadosHost(const CertificadosHost&) = delete;
    CertificadosHost& operator=(const CertificadosHost&) = delete;

    // The window of the session's company, shown; one of each at a time.
    TF_CertificadoInspecao* AbreCertificado();
    TF_CertificadoInspecaoAvulsa* AbreAvulso();

    vcl::TApplication& Aplicacao() { return *vcl_; }

private:
    int Empresa() const;

    HostApplication& app_;
    std::unique_ptr<vcl::TApplication> vcl_;
    data::TDatabase* db_ = nullptr;
    rdprint::TFilaProcesso fila_;
    QPointer<QObject> certificado_;
    QPointer<QObject> avulso_;
};

} // namespace host
