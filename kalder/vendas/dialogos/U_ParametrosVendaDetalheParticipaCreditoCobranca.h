#pragma once

#include "framework/C_Single_FormXE.h"

namespace data {
class TDataSource;
class TFDQuery;
} // namespace data
namespace vcl {
class TcxGrid;
}

namespace kalder {

class TCF_DetailGridXE;

// "Participa Crédito e Cobrança": which head-office companies take part in
// credit and collection. A change of "Incluir" is written at once on the
// shared company register, apart from the parameters row.
class TF_ParametrosVendaDetalheParticipaCreditoCobranca : public TCF_Single_FormXE
{
public:
    // `detalhe` is the parameters window whose session prohibitions apply.
    TF_ParametrosVendaDetalheParticipaCreditoCobranca(rtl::TComponent* owner, TCF_DetailGridXE* detalhe);
    ~TF_ParametrosVendaDetalheParticipaCreditoCobranca() override;

    QString ClassName() const override
    {
        return QStringLiteral("TF_ParametrosVendaDetalheParticipaCreditoCobranca");
    }

    data::TFDQuery* Q_Empresas;
    data::TDataSource* DS_Empresas;
    vcl::TcxGrid* cxGridEmpresas;

    // The "Incluir" cell of the current company clicked: the opposite of
    // its stored state is written.
    void IncluirAlterado();

private:
    void EmpresasBeforePost();

    TCF_DetailGridXE* detalhe_;
};

extern TF_ParametrosVendaDetalheParticipaCreditoCobranca* F_ParametrosVendaDetalheParticipaCreditoCobranca;

} // namespace kalder
