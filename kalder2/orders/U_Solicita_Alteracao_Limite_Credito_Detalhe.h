#pragma once

#include "framework/C_DetailGrid5.h"

namespace data {
class TDataSet;
class TDataSource;
class TQuery;
} // namespace data
namespace vcl {
class TDBEdit;
class TDBMemo;
class TDBText;
class TLabel;
class TSpeedButton;
} // namespace vcl

namespace kalder2 {

class TF_Solicita_Alteracao_Limite_Credito;

// One credit-limit change request of a client, entered with the client's
// live credit figures in view. Approval is done elsewhere.
class TF_Solicita_Alteracao_Limite_Credito_Detalhe : public TF_DetailGrid5
{
public:
    // `owner` is the request list whose MainTable the window edits.
    explicit TF_Solicita_Alteracao_Limite_Credito_Detalhe(TF_Solicita_Alteracao_Limite_Credito* owner);
    ~TF_Solicita_Alteracao_Limite_Credito_Detalhe() override;

    QString ClassName() const override
    {
        return QStringLiteral("TF_Solicita_Alteracao_Limite_Credito_Detalhe");
    }

    TF_Solicita_Alteracao_Limite_Credito* F_Solicita_Alteracao_Limite_Credito = nullptr;

    vcl::TDBEdit* DBE_Codigo;
    vcl::TSpeedButton* B_ProcuraCliente;
    vcl::TLabel* LBL_CNPJ;
    vcl::TDBEdit* DBE_CGC;
    vcl::TLabel* LBL_RazaoSocial;
    vcl::TDBEdit* DBE_RazaoSocial;
    vcl::TDBEdit* DBE_Fantasia;
    vcl::TDBText* DBT_Situacao;
    vcl::TDBEdit* DBE_LimiteSolicitado;
    vcl::TDBMemo* DBM_Motivo;
    data::TQuery* Q_Situacao_Cliente;
    data::TDataSource* DS_Situacao_Cliente;
    vcl::TDBText* dbLimitePedidoC;
    vcl::TDBText* dbLimiteCreditoC;
    vcl::TDBText* dbSaldoC;
    vcl::TDBText* dbLimitePedidoR;
    vcl::TDBText* dbLimiteCreditoR;
    vcl::TDBText* dbTolLimiteCreditoR;
    vcl::TDBText* dbDebitoR;
    vcl::TDBText* dbPedPendenteR;
    vcl::TDBText* dbSaldoR;

    // A new request of that client with that origin, entered modally.
    void DadosCliente(double ACodigoCliente, const QString& AOrigem);
    void DBE_CodigoExit(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void ConfiguraMascaraValorSolicitado();

private:
    double codigoCliente_ = 0;
    QString origem_;
    bool dadosPendentes_ = false;
};

} // namespace kalder2
