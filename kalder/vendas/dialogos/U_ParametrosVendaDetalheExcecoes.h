#pragma once

#include "framework/C_DetailGridXE.h"
#include "vendas/dialogos/ListaFilhaParametros.h"

namespace data {
class TDataSource;
class TFDQuery;
} // namespace data
namespace vcl {
class TcxGrid;
class TSpeedButton;
} // namespace vcl

namespace kalder {

// The products of the company excepted from the weight confirmation at the
// rail: bone-in products ("CCO") each at most once. Each add and delete is
// written at once, in a transaction of its own and only as the session's
// prohibitions allow; a delete asks nothing.
class TF_ParametrosVendaDetalheExcecoes : public TCF_DetailGridXE
{
public:
    // `janela` is the parameters detail window, whose row names the company.
    explicit TF_ParametrosVendaDetalheExcecoes(TCF_DetailGridXE* janela);
    ~TF_ParametrosVendaDetalheExcecoes() override;

    QString ClassName() const override { return QStringLiteral("TF_ParametrosVendaDetalheExcecoes"); }

    TDefinicaoListaFilha Definicao;
    TListaFilhaParametros ProdutosExpedicao;
    data::TFDQuery* Q_ParametrosProdutoExpedicao;
    data::TDataSource* DS_ParametrosProdutoExpedicao;
    vcl::TcxGrid* cxGrid1;
    vcl::TSpeedButton* btnAdicionarProduto;
    vcl::TSpeedButton* btnExcluirProduto;

    void btnAdicionarProdutoClick(vcl::TObject* Sender);
    void btnExcluirProdutoClick(vcl::TObject* Sender);
};

// The dialog while it is shown.
extern TF_ParametrosVendaDetalheExcecoes* F_ParametrosVendaDetalheExcecoes;

} // namespace kalder
