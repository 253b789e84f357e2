#pragma once

#include "net/HttpClient.h"
#include "vcl/Form.h"

#include <QString>

namespace data {
class TClientDataSet;
class TDataSource;
class TQuery;
} // namespace data

namespace vcl {
class TBitBtn;
class TcxGrid;
class TcxGridDBTableView;
class TEdit;
class TLabel;
class TMenuItem;
class TPopupMenu;
class TSpinEdit;
} // namespace vcl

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
// on "Data_Base" (nothing commits here). Its window (Pesquisa) searches
// addresses by street, district, city and state and lets the user pick one.
class TF_CEP : public vcl::TForm
{
public:
    explicit TF_CEP(rtl::TComponent* owner);
    ~TF_CEP() override;

    QString ClassName() const override { return QStringLiteral("TF_CEP"); }

    // Results of Consulta and Pesquisa.
    static constexpr int Encontrado = 0;
    // Not found, or not written 12345-678.
    static constexpr int NaoEncontrado = -1;
    // Communication or database failure.
    static constexpr int Falha = 9;
    // The search window was cancelled.
    static constexpr int Cancelado = -2;

    int Consulta(const QString& pCEP);
    // Shows the search window; after "&OK" the Consulta of the chosen row's
    // postal code, after "&Cancela" Cancelado.
    int Pesquisa();
    void Inicializa();
    void SincronizaTabelas();

    TDadosCEP Dados;

    vcl::TEdit* edtEnd;
    vcl::TEdit* edtBairro;
    vcl::TEdit* edtMunic;
    vcl::TEdit* edtUf;
    vcl::TSpinEdit* spnLimite;
    vcl::TcxGrid* cxGrid1;
    vcl::TcxGridDBTableView* cxGrid1DBTableView1;
    data::TClientDataSet* CDS;
    data::TDataSource* DS;
    vcl::TBitBtn* B_OK;
    vcl::TBitBtn* B_Cancela;
    vcl::TBitBtn* B_Localiza;
    vcl::TPopupMenu* PopupMenu1;
    vcl::TMenuItem* Localizar1;
    vcl::TMenuItem* OK1;
    vcl::TMenuItem* Cancela1;
    data::TQuery* Q_Cidade;
    data::TQuery* Q_CEP;

    // Raises what the service call raises (the error window shows it).
    void B_LocalizaClick(vcl::TObject* Sender);
    void B_OKClick(vcl::TObject* Sender);
    void B_CancelaClick(vcl::TObject* Sender);
    void cxGrid1DBTableView1DblClick(vcl::TObject* Sender);

    // The service's host ("host[:port]" or a URL) and its authentication
    // values; by default VELMORO_CEP_HOST, VELMORO_CEP_HASH and VELMORO_CEP_INFO.
    void SetServico(const QString& host, const QString& hashAut, const QString& info);
    // Redirects are never followed: another server's answer is not the service's.
    void SetHttpSettings(const net::HttpSettings& settings);

private:
    QString host_;
    QString hashAut_;
    QString info_;
    net::HttpSettings httpSettings_;
};

} // namespace kalder2
