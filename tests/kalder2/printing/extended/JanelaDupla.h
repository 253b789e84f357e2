#pragma once

#include "printing/CertificadoInspecao.h"

#include "vcl/Form.h"

namespace data {
class TQuery;
}
namespace rdprint {
class TRDprint;
}
namespace vcl {
class TCheckBox;
class TDateTimePicker;
class TEdit;
class TMemo;
class TRadioGroup;
} // namespace vcl

namespace certtest {

// The certificate window as the extended layouts see it: only the components
// they read, under the host's names, on the database "Data_Base"; the queries
// are the test's to fill and open.
class JanelaDupla : public vcl::TForm, public kalder2::printing::TCertificadoInspecao
{
public:
    explicit JanelaDupla(rtl::TComponent* owner);

    QString ClassName() const override { return QStringLiteral("TF_CertificadoInspecao"); }

    data::TQuery* Q_Relatorio = nullptr;
    data::TQuery* Q_Empresa = nullptr;
    data::TQuery* Q_Verifica_Imprime_Dados = nullptr;
    rdprint::TRDprint* RDprint1 = nullptr;
    vcl::TRadioGroup* AdrockRadioGroup1 = nullptr;
    vcl::TEdit* edSerie = nullptr;
    vcl::TEdit* edGrau1 = nullptr;
    vcl::TEdit* edGrau2 = nullptr;
    vcl::TEdit* edVias = nullptr;
    vcl::TEdit* edit_notas = nullptr;
    vcl::TEdit* edit_consignatario = nullptr;
    vcl::TEdit* edit_destino = nullptr;
    vcl::TEdit* edit_embarcador = nullptr;
    vcl::TEdit* edit_remetente = nullptr;
    vcl::TDateTimePicker* edit_data_emissao = nullptr;
    vcl::TDateTimePicker* AdrockDateTimeEdit3 = nullptr;
    vcl::TEdit* EdtSIF = nullptr;
    vcl::TCheckBox* CheckBox2 = nullptr;
    vcl::TEdit* edtPontoEmbarque = nullptr;
    vcl::TEdit* edtRemetente = nullptr;
    vcl::TEdit* edtMarca = nullptr;
    vcl::TEdit* edtEstabelecimentoOrigem = nullptr;
    vcl::TEdit* edtEmbarcador = nullptr;
    vcl::TMemo* Memo1 = nullptr;
};

} // namespace certtest
