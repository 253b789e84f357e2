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

// The company's scale workstations allowed to ship boxed goods (caixaria) or
// bone-in meat, one kind per dialog: a row per workstation and kind, so a
// workstation allowed for the other kind is offered again and gets a row of
// its own. Each add and delete is written at once, in a transaction of its
// own and only as the session's prohibitions allow; a delete asks nothing.
class TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao : public TCF_DetailGridXE
{
public:
    // `janela` is the parameters detail window, whose row names the company.
    explicit TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao(TCF_DetailGridXE* janela);
    ~TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao() override;

    QString ClassName() const override
    {
        return QStringLiteral("TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao");
    }

    // 1: boxed goods; otherwise bone-in meat. Set before the dialog shows.
    int v_caixaria = 1;

    TDefinicaoListaFilha Definicao;
    TListaFilhaParametros Estacoes;
    data::TFDQuery* Q_ParametrosEstacao;
    data::TDataSource* DS_ParametrosEstacao;
    vcl::TcxGrid* cxGrid1;
    vcl::TSpeedButton* btnAdicionarProduto;
    vcl::TSpeedButton* btnExcluirProduto;

    void FormShow(vcl::TObject* Sender);
    void btnAdicionarProdutoClick(vcl::TObject* Sender);
    void btnExcluirProdutoClick(vcl::TObject* Sender);

private:
    bool Caixaria() const { return v_caixaria == 1; }
};

// The dialog while it is shown.
extern TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao* F_ParametrosVendaDetalheEstacoesTrabalhoExpedicao;

} // namespace kalder
