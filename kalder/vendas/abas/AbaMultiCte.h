#pragma once

#include "vendas/controles/ParametrosVendaMembros.h"

#include <QString>

#include <vector>

namespace vcl {
class TDBCheckBox;
class TDBEdit;
class TTabSheet;
} // namespace vcl

namespace kalder {

class TJanelaParametros;

// The members of "Multi CTe", in the engine's row layout.
const std::vector<TMembroPesquisa>& MembrosAbaMultiCte();

// "Multi CTe": the link to the freight-document service: the endpoint, the
// branch code, the entry-note categories and the accounting distribution,
// checked against the chart of accounts of the connection's current company.
class TAbaMultiCte : public TAbaComMembros
{
public:
    explicit TAbaMultiCte(TJanelaParametros& janela);

    vcl::TTabSheet* tbsMultiCte;
    vcl::TDBCheckBox* chkAtivarIntegracaoMultiCte;
    TControlesMembro Api;
    vcl::TDBEdit* edtCodigoFilialMultiCte;
    TControlesMembro Categoria; // edtMultiCteCategoria
    TControlesMembro CategoriaComplementar; // edtMultiCteCategoriaComplementar
    TControlesMembro ContaContabil;
    TControlesMembro ObjetoCusto;

    // The enabling rule: the eleven controls on or off; switched off while
    // the row is edited, their columns are cleared too.
    void HabilitaMultiCte(bool ligado, bool limpa = true);

    void chkAtivarIntegracaoMultiCteClick(vcl::TObject* Sender);
    void btnContaContabilClick(vcl::TObject* Sender);
    void btnObjetoCustoClick(vcl::TObject* Sender);
    void SaidaContaContabil();
    void SaidaObjetoCusto();

private:
    // The cost-object restriction of the row's account, with the unified
    // chart of accounts: empty when every active cost object goes.
    QString RestricaoObjetoCusto(double& contaContabil) const;

    TJanelaParametros& janela_;
};

} // namespace kalder
