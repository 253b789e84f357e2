#pragma once

#include "vendas/controles/ParametrosVendaMembros.h"

#include <vector>

namespace vcl {
class TDBCheckBox;
class TDBEdit;
class TDBRadioGroup;
class TGroupBox;
class TPageControl;
class TPanel;
class TTabSheet;
} // namespace vcl

namespace kalder {

class TJanelaParametros;

// The members of "Frete", in the engine's row layout.
const std::vector<TMembroPesquisa>& MembrosAbaFrete();

// The text "Código Empresa Local" shows while empty.
QString TextoEmpresaLocalDoTitulo();

// "Frete": the accounts, suppliers, categories and species of the freight
// documents (CTRC and CT-e), the natures of operation of freight and the
// closing of sales freight.
class TAbaFrete
{
public:
    explicit TAbaFrete(TJanelaParametros& janela);

    vcl::TTabSheet* tsFrete;
    vcl::TPageControl* pcFrete; // the three upper pages
    vcl::TGroupBox* gbFreteCtrc;
    vcl::TDBCheckBox* chkControlaCtrcEmpresa;
    vcl::TPageControl* pcFreteCtrc;

    TControlesMembro EmpenhoFrete;
    TControlesMembro EmpresaLocal;
    TControlesMembro EmpresaLocalReceber;
    TControlesMembro EmpenhoReceberDentro;
    TControlesMembro EmpenhoReceberFora;
    TControlesMembro Agente;

    // "CT-e".
    vcl::TDBCheckBox* chkUtilizaCte;
    TControlesMembro Emitente;
    TControlesMembro InstrucaoCobranca;
    vcl::TGroupBox* GroupBox25;
    vcl::TDBEdit* edtSerieCte;

    // "Fechamento Frete de Venda".
    TControlesMembro DespesaMonitoramento;
    TControlesMembro DespesaDescarga;
    TControlesMembro AutoTextoLogistica;
    vcl::TDBCheckBox* chkTaxaEntregaSetor;
    TControlesMembro DespesaTaxaEntrega; // edtDespesaTaxaEntrega
    vcl::TDBCheckBox* chkValidarFretePrevRealizado;
    TControlesMembro CategoriaEntradaFrete; // Edt_CategoriaEntradaFrete
    TControlesMembro DespesaComplemento; // Edit_TipoDespesaComplemento
    vcl::TDBCheckBox* chkAprovarFreteDivergente;

    // The enabling rules, with the option on or off.
    void RegraUtilizaCte(bool ligado);
    void RegraFretePrevistoRealizado(bool ligado);
    void RegraTaxaEntregaSetor(bool ligado);
    // Without the fee by sector, a row being edited keeps no fee expense;
    // the show applies it whether the tab is made or not.
    static void LimpaDespesaTaxaEntrega(data::TDataSet* linha, bool ligado);

private:
    void CriaGrupoCtrc();
    void CriaPaginaTitulosPagar();
    void CriaPaginaNotasEntrada();
    void CriaPaginaTituloReceber();
    void CriaPaginaNotasSaida();
    void CriaPaginaObservacao();
    void CriaPaginaCte();
    void CriaPaginasNatureza();
    void CriaPaginaFechamentoFrete();
    TControlesMembro Membro(const char* coluna, vcl::TWinControl* pai);

    TJanelaParametros& janela_;
};

} // namespace kalder
