#pragma once

#include "vendas/controles/ParametrosVendaMembros.h"

#include <vector>

namespace vcl {
class TDBCheckBox;
class TDBEdit;
class TGroupBox;
class TLabel;
class TSpeedButton;
class TTabSheet;
} // namespace vcl

namespace kalder {

class TJanelaParametros;

// The members of "ICMS", in the engine's row layout.
const std::vector<TMembroPesquisa>& MembrosAbaIcms();

// "ICMS": the payable title of the company's ICMS guide and, for companies
// that use anticipated ICMS-ST, its payable title (with a supplier per state,
// kept in a dialog of its own) and how the client is charged for it.
class TAbaIcms
{
public:
    explicit TAbaIcms(TJanelaParametros& janela);

    vcl::TTabSheet* tsICMS;
    vcl::TGroupBox* gbGuiaIcms;
    TControlesMembro FornecedorIcms; // DBEdit12, SpeedButton3
    TControlesMembro EmpenhoIcms; // DBEdit14, SpeedButton4
    TControlesMembro ObjetoCustoIcms; // DBEdit15, SpeedButton6
    TControlesMembro EspecieIcms; // DBEdit17, SpeedButton7

    vcl::TGroupBox* gbIcmsStAntecipado;
    vcl::TDBCheckBox* chkExibirIcmsAntecipadoDanfe;
    vcl::TGroupBox* gbTituloPagar;
    TControlesMembro EmpresaLocal; // DBEdit88, b_empresaLocal
    vcl::TLabel* lblFornecedorUF;
    vcl::TSpeedButton* b_configurarUF;
    TControlesMembro ContaAntecipado; // DBEdit85, b_empenho_ant
    TControlesMembro ObjetoCustoAntecipado; // DBEdit86, b_objeto_custo
    TControlesMembro EspecieAntecipado; // DBEdit87, b_especie_ant
    vcl::TGroupBox* gbTituloReceber;
    vcl::TDBCheckBox* DBcheckIncluiICMSAntecipado;
    vcl::TDBCheckBox* DBCheckBox68;
    vcl::TLabel* lblDiasVencimento;
    vcl::TDBEdit* edtDiasVencimento;

    void SpeedButton6Click(vcl::TObject* Sender);
    void b_objeto_custoClick(vcl::TObject* Sender);
    void b_configurarUFClick(vcl::TObject* Sender);
    void DBCheckBox68Click(vcl::TObject* Sender);
    void DBcheckIncluiICMSAntecipadoClick(vcl::TObject* Sender);

private:
    // Whether the show has finished and the row is being edited: the boxes'
    // rules clear columns only then.
    bool NaTela() const;

    TJanelaParametros& janela_;
};

} // namespace kalder
