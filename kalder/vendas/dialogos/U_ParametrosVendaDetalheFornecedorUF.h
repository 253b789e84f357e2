#pragma once

#include "framework/C_Print_FormXE.h"
#include "vendas/dialogos/ListaFilhaParametros.h"

namespace data {
class TDataSet;
class TDataSource;
class TFDQuery;
} // namespace data
namespace vcl {
class TcxGrid;
class TSpeedButton;
} // namespace vcl

namespace kalder {

class TCF_DetailGridXE;

// The supplier of the anticipated ICMS-ST title for each destination state
// of the company: at most one per state, from that same state. Each add and
// delete is written at once, in a transaction of its own, apart from the
// parameters row's save, and only as the session's prohibitions allow.
class TF_ParametrosVendaDetalheFornecedorUF : public TF_Print_FormXE
{
public:
    // `janela` is the detail window that owns the dialog.
    explicit TF_ParametrosVendaDetalheFornecedorUF(TCF_DetailGridXE* janela);
    ~TF_ParametrosVendaDetalheFornecedorUF() override;

    QString ClassName() const override { return QStringLiteral("TF_ParametrosVendaDetalheFornecedorUF"); }

    TDefinicaoListaFilha Definicao;
    TListaFilhaParametros ParametrosUF;
    data::TFDQuery* Q_parametros_uf;
    data::TDataSource* DS_parametros_uf;
    vcl::TcxGrid* grdParametrosUF;
    vcl::TSpeedButton* btnAdiciona;
    vcl::TSpeedButton* btnExcluir;

    void FormShow(vcl::TObject* Sender);
    void btnAdicionaClick(vcl::TObject* Sender);
    void btnExcluirClick(vcl::TObject* Sender);
    void Q_parametros_ufBeforePost(data::TDataSet* DataSet);
    // Copies the supplier's state and name into the row.
    void retornaUF(data::TDataSet& linha);

private:
    TCF_DetailGridXE* janela_;
};

// Owned by the detail window, made on first use (TJanelaParametros::Dialogo).
extern TF_ParametrosVendaDetalheFornecedorUF* F_ParametrosVendaDetalheFornecedorUF;

} // namespace kalder
