#pragma once

#include "kalder2/printing/CertificadoInspecao.h"

#include "vcl/Form.h"

#include <functional>

namespace data {
class TDataSet;
class TDataSource;
class TDatabase;
class TQuery;
} // namespace data
namespace rdprint {
class TFilaImpressao;
class TRDprint;
} // namespace rdprint
namespace vcl {
class TButton;
class TCheckBox;
class TComboBox;
class TDBGrid;
class TDBMemo;
class TDateTimePicker;
class TEdit;
class TMemo;
class TRadioGroup;
} // namespace vcl

namespace host {

// An export of a loaded plug-in by name; nullptr when none has it.
using TVinculaExportacao = std::function<void*(const char* Exportacao)>;

// The host's certificate window "Certificado de Inspeção": the user picks a
// load list and its orders, the layout (an export of the plug-in) and the
// document; "Visualiza" and "Imprime" run the layout (Imprime).
class TF_CertificadoInspecao : public vcl::TForm, public kalder2::printing::TCertificadoInspecao
{
public:
    TF_CertificadoInspecao(
        rtl::TComponent* owner, int CodigoEmpresa, TVinculaExportacao Vincula, rdprint::TFilaImpressao& Fila);

    QString ClassName() const override { return QStringLiteral("TF_CertificadoInspecao"); }

    // Components the layouts use, in their declared order.
    data::TQuery* Q_Empresa = nullptr;
    rdprint::TRDprint* RDprint1 = nullptr;
    data::TQuery* Q_Relatorio = nullptr;
    vcl::TDBGrid* DBGrid2 = nullptr;
    data::TQuery* Q_Pedidos = nullptr;
    data::TQuery* Q_Verifica_Imprime_Dados = nullptr;
    data::TQuery* Q_SIF = nullptr;
    rdprint::TRDprint* RDprint2 = nullptr;
    vcl::TRadioGroup* AdrockRadioGroup1 = nullptr;
    vcl::TEdit* edSerie = nullptr;
    vcl::TEdit* edGrau2 = nullptr;
    vcl::TEdit* edVias = nullptr;
    vcl::TEdit* edGrau1 = nullptr;
    vcl::TEdit* edit_notas = nullptr;
    vcl::TEdit* edit_consignatario = nullptr;
    vcl::TEdit* edit_destino = nullptr;
    vcl::TCheckBox* CheckBox1 = nullptr;
    vcl::TDateTimePicker* AdrockDateTimeEdit3 = nullptr;
    vcl::TEdit* edtPontoEmbarque = nullptr;
    vcl::TEdit* edtMarca = nullptr;
    vcl::TEdit* edtEstabelecimentoOrigem = nullptr;
    vcl::TEdit* edtRemetente = nullptr;
    vcl::TEdit* edtEmbarcador = nullptr;
    vcl::TCheckBox* CheckBox2 = nullptr;
    vcl::TEdit* EdtSIF = nullptr;
    vcl::TDBMemo* DBMemo1 = nullptr;
    vcl::TMemo* Memo1 = nullptr;
    vcl::TEdit* edObsGeral = nullptr;
    vcl::TEdit* edit_embarcador = nullptr;
    vcl::TEdit* edit_remetente = nullptr;
    vcl::TDateTimePicker* edit_data_emissao = nullptr;
    // The window's own.
    // Unticked, the issue date is empty (0) and each layout takes its own
    // (the order's, the billing date, the server's clock).
    vcl::TCheckBox* chkDataEmissao = nullptr;
    data::TQuery* Q_Romaneio = nullptr;
    data::TDataSource* DS_Romaneio = nullptr;
    data::TDataSource* DS_Pedidos = nullptr;
    vcl::TDBGrid* DBGrid1 = nullptr;
    vcl::TEdit* edCertificado = nullptr;
    vcl::TEdit* edtNLacre = nullptr;
    vcl::TComboBox* ComboModelo = nullptr;
    vcl::TCheckBox* CheckModeloAlternativo = nullptr;
    vcl::TButton* B_Visualiza = nullptr;
    vcl::TButton* B_Imprime = nullptr;

    // The print of B_Visualiza and B_Imprime; true when the pages were printed.
    bool Imprime(rtl::TObject* Sender);
    // The exports the layout list offers, in its order.
    QStringList Modelos() const { return modelos_; }
    int PaginasNovas() const { return paginasNovas_; }

private:
    void FormShow(rtl::TObject* Sender);
    void chkDataEmissaoClick(rtl::TObject* Sender);
    void Q_RomaneioAfterScroll(data::TDataSet* DataSet);
    void RDprint1NewPage(rtl::TObject* Sender);
    void EscreveSelecao();
    void PreparaEstado();

    int codigoEmpresa_;
    TVinculaExportacao vincula_;
    rdprint::TFilaImpressao& fila_;
    QStringList modelos_;
    int paginasNovas_ = 0;
};

} // namespace host
