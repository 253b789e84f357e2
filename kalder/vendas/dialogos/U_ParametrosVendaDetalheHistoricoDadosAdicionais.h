#pragma once

#include "framework/C_DetailGridXE.h"

namespace data {
class TDataSource;
class TFDQuery;
} // namespace data
namespace vcl {
class TcxGrid;
}

namespace kalder {

// The earlier versions of a company's DANFE additional data, newest first,
// from the parameter log; the chosen one goes back into the detail window's
// memo, to be saved with the row.
class TF_ParametrosVendaDetalheHistoricoDadosAdicionais : public TCF_DetailGridXE
{
public:
    // `owner` is the detail window whose memo receives the version.
    explicit TF_ParametrosVendaDetalheHistoricoDadosAdicionais(rtl::TComponent* owner);
    ~TF_ParametrosVendaDetalheHistoricoDadosAdicionais() override;

    QString ClassName() const override
    {
        return QStringLiteral("TF_ParametrosVendaDetalheHistoricoDadosAdicionais");
    }

    // Its parameter EMPRESA is the company's code as text.
    data::TFDQuery* Q_historico;
    data::TDataSource* DS_historico;
    vcl::TcxGrid* cxGrid1;

    void B_GravaClick(vcl::TObject* Sender);
    void cxGrid1DBTableView1DblClick(vcl::TObject* Sender);
};

// Owned by the detail window, made on first use (TJanelaParametros::Dialogo).
extern TF_ParametrosVendaDetalheHistoricoDadosAdicionais* F_ParametrosVendaDetalheHistoricoDadosAdicionais;

} // namespace kalder
