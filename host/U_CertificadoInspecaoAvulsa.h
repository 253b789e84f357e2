#pragma once

#include "host/U_CertificadoInspecao.h"

namespace host {

// The host's stand-alone certificate window "Certificado Inspeção Avulsa":
// the user types the items (product, weight, volume, nature) and every text
// of the form; the two stand-alone exports print them.
class TF_CertificadoInspecaoAvulsa : public vcl::TForm, public kalder2::printing::TCertificadoInspecaoAvulsa
{
public:
    TF_CertificadoInspecaoAvulsa(
        rtl::TComponent* owner, int CodigoEmpresa, TVinculaExportacao Vincula, rdprint::TFilaImpressao& Fila);

    QString ClassName() const override { return QStringLiteral("TF_CertificadoInspecaoAvulsa"); }

    // Components the layouts use, in their declared order (Edit1 is not read).
    vcl::TEdit* Edit1 = nullptr;
    vcl::TEdit* Edit2 = nullptr;
    vcl::TEdit* Edit3 = nullptr;
    vcl::TEdit* Edit4 = nullptr;
    vcl::TEdit* Edit5 = nullptr;
    vcl::TEdit* Edit6 = nullptr;
    vcl::TEdit* Edit7 = nullptr;
    data::TQuery* Q_Certificado_Avulsa = nullptr;
    rdprint::TRDprint* RDprint1 = nullptr;
    vcl::TEdit* Edit9 = nullptr;
    vcl::TEdit* Edit8 = nullptr;
    data::TQuery* Q_Empresa = nullptr;
    vcl::TEdit* Edit10 = nullptr;
    vcl::TEdit* Edit11 = nullptr;
    vcl::TEdit* Edit12 = nullptr;
    vcl::TEdit* Edit13 = nullptr;
    vcl::TEdit* Edit14 = nullptr;
    vcl::TEdit* Edit15 = nullptr;
    vcl::TMemo* Memo1 = nullptr;
    // The window's own: the item being typed and the actions.
    data::TDataSource* DS_Certificado_Avulsa = nullptr;
    vcl::TDBGrid* DBGrid1 = nullptr;
    vcl::TEdit* edProduto = nullptr;
    vcl::TEdit* edPeso = nullptr;
    vcl::TEdit* edVolume = nullptr;
    vcl::TEdit* edNatureza = nullptr;
    vcl::TButton* B_Adiciona = nullptr;
    vcl::TButton* B_LimpaItens = nullptr;
    vcl::TComboBox* ComboModelo = nullptr;
    vcl::TButton* B_Visualiza = nullptr;
    vcl::TButton* B_Imprime = nullptr;

    // Adds the typed item; refuses an unknown product or a weight that is no number.
    void B_AdicionaClick(rtl::TObject* Sender);
    void B_LimpaItensClick(rtl::TObject* Sender);
    bool Imprime(rtl::TObject* Sender);

private:
    void FormShow(rtl::TObject* Sender);
    void AbreItens();

    int codigoEmpresa_;
    TVinculaExportacao vincula_;
    rdprint::TFilaImpressao& fila_;
};

} // namespace host
