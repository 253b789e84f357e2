#pragma once

#include "framework/C_DetailGridXE.h"

namespace data {
class TDataSource;
class TFDQuery;
} // namespace data
namespace vcl {
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TDBText;
class TMemo;
class TSpeedButton;
class TTabSheet;
} // namespace vcl

namespace kalder {

class TJanelaParametros;

// "Detalhes Observação Certificado Inspeção Sanitária": one observation of
// the list, through the record protocol. The list reads only the first 250
// characters of the body; the dialog reads and writes the whole text, so an
// edit never cuts a longer one.
class TF_ParametrosVendaDetalheCertificadoInspecao : public TCF_DetailGridXE
{
public:
    explicit TF_ParametrosVendaDetalheCertificadoInspecao(rtl::TComponent* owner);
    QString ClassName() const override
    {
        return QStringLiteral("TF_ParametrosVendaDetalheCertificadoInspecao");
    }

    vcl::TDBText* txtCodigo;
    vcl::TDBMemo* mmObservacaoGeral;
    vcl::TMemo* mmObservacaoCorpo;

    void FormShow(vcl::TObject* Sender);
    void mmObservacaoCorpoChange(vcl::TObject* Sender);
    // Binds the code and the general observation to the tab's list, which
    // the tab makes after this dialog.
    void LigaObservacoes(data::TDataSource* fonte);

private:
    bool carregando_ = false;
};

// "Certificado Inspeção Sanitária": the options for printing the sanitary
// certificates and the company's certificate observations, written by the
// dialog apart from the row's save.
class TAbaCertificado
{
public:
    explicit TAbaCertificado(TJanelaParametros& janela);

    vcl::TTabSheet* TabSheet10;
    data::TFDQuery* Q_Certificado_Inspecao;
    data::TDataSource* DS_Certificado_Inspecao;
    vcl::TDBGrid* DBGrid3;
    vcl::TSpeedButton* b_AdicionaObs;
    vcl::TSpeedButton* b_ModificaObs;
    vcl::TSpeedButton* b_ExcluiObs;

    void b_AdicionaObsClick(vcl::TObject* Sender);
    void b_ModificaObsClick(vcl::TObject* Sender);
    void b_ExcluiObsClick(vcl::TObject* Sender);

private:
    void Reabre();

    TJanelaParametros& janela_;
};

// Owned by the detail window, made on first use (TJanelaParametros::Dialogo).
extern TF_ParametrosVendaDetalheCertificadoInspecao* F_ParametrosVendaDetalheCertificadoInspecao;

} // namespace kalder
