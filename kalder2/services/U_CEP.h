#pragma once

#include "net/HttpClient.h"
#include "vcl/Form.h"

#include <QString>

namespace kalder2 {

struct TDadosCEP
{
    double IDCidade = 0;
    QString CodigoMunicipio;
    QString CEP; // 12345-678
    QString Endereco;
    QString UF;
    QString Municipio;
    QString Bairro;
};

// Looks a postal code up in the postal-code SOAP service and copies a city
// or code the database does not know into VORTA_FIN.CIDADE / VORTA_FIN.CEP
// on "Data_Base" (nothing commits here).
class TF_CEP : public vcl::TForm
{
public:
    explicit TF_CEP(rtl::TComponent* owner);
    ~TF_CEP() override;

    QString ClassName() const override { return QStringLiteral("TF_CEP"); }

    // 0 found, -1 not found or not written 12345-678, 9 communication or database failure.
    int Consulta(const QString& pCEP);
    void Inicializa();
    void SincronizaTabelas();

    TDadosCEP Dados;

    // The service's host ("host[:port]" or a URL) and its authentication
    // values; by default VELMORO_CEP_HOST, VELMORO_CEP_HASH and VELMORO_CEP_INFO.
    void SetServico(const QString& host, const QString& hashAut, const QString& info);
    void SetHttpSettings(const net::HttpSettings& settings) { httpSettings_ = settings; }

private:
    QString host_;
    QString hashAut_;
    QString info_;
    net::HttpSettings httpSettings_;
};

} // namespace kalder2
