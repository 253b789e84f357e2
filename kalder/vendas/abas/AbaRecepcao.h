#pragma once

#include "vendas/dialogos/ListaFilhaParametros.h"
#include "vendas/controles/ParametrosVendaMembros.h"

#include "vcl/Types.h"

#include <vector>

namespace data {
class TDataSource;
class TFDQuery;
} // namespace data
namespace vcl {
class TcxGrid;
class TDBCheckBox;
class TDBMemo;
class TDBRadioGroup;
class TGroupBox;
class TSpeedButton;
class TTabSheet;
class TWinControl;
} // namespace vcl

namespace kalder {

class TJanelaParametros;

// The members of "Recepção de Produtos", in the engine's row layout.
const std::vector<TMembroPesquisa>& MembrosAbaRecepcao();

// The observation a returned label's automatic block starts with.
const QString& ObservacaoBloqueioPadrao();
// What the observation becomes when the block is switched: the default
// text for an empty (blank) one that is now blocked, else as it was.
QString ObservacaoAposBloqueio(bool bloqueia, const QString& observacao);

// "Recepção de Produtos": what the reception asks for and requires, its
// label layouts, automatic palletising and the default warehouse ("Geral");
// how physical returns are received and blocked ("Devolução Entrada
// Física"); the users who may receive aged products ("Permissões").
class TAbaRecepcao
{
public:
    explicit TAbaRecepcao(TJanelaParametros& janela);

    vcl::TTabSheet* tsRecepcaoProdutos;
    // "Geral".
    vcl::TDBCheckBox* chkTaraRecepcao;
    vcl::TDBCheckBox* chkPalletizaAutomatico;
    vcl::TDBCheckBox* chkUtilizaAlmoxPadrao;
    TControlesMembro LayoutTesteira; // dbLayoutTesteira
    TControlesMembro LayoutTendal; // dbLayoutTendal
    TControlesMembro LayoutEtiquetaLote;
    TControlesMembro Pallet;
    TControlesMembro AlmoxarifadoPadrao;
    vcl::TGroupBox* gbCamposSolicitados;
    // "Devolução Entrada Física".
    TControlesMembro AlmoxarifadoDevolucao;
    vcl::TDBCheckBox* chkFormaDevolucaoPallet;
    vcl::TDBRadioGroup* rgMontarPalletDevolucao;
    vcl::TDBCheckBox* chkAtivaBloqueioDevolucao;
    vcl::TGroupBox* gbBloqueioDevolucao;
    TControlesMembro Setor; // Edit_CodigoSetor
    TControlesMembro MotivoBloqueio; // Edt_CodigoMotivoBloqueio
    vcl::TDBMemo* Memo_ObservacaoBloqueioEtiquetas;
    // "Permissões".
    vcl::TDBCheckBox* chkUtilizaControleVida;
    TListaFilhaParametros PermissoesControleVida;
    data::TFDQuery* Q_PermissoesControleVida;
    vcl::TcxGrid* grdPermissoesControleVida;
    vcl::TSpeedButton* btnUsuarioPermissaoPedido;
    vcl::TSpeedButton* btnExcluiUsuarioRecep;
    // The workstation's scale and reader settings.
    data::TFDQuery* Q_ParametroBalancaLeitor;

    // --- handlers
    void chkPalletizaAutomaticoClick(vcl::TObject* Sender);
    void chkUtilizaAlmoxPadraoClick(vcl::TObject* Sender);
    void chkAtivaBloqueioDevolucaoClick(vcl::TObject* Sender);
    void chkFormaDevolucaoPalletClick(vcl::TObject* Sender);
    void btnUsuarioPermissaoPedidoClick(vcl::TObject* Sender);
    void btnExcluiUsuarioRecepClick(vcl::TObject* Sender);

    // The returned-label block's controls, enabled or not.
    void HabilitaBloqueioDevolucao(bool ativo);
    // Opens the current workstation's scale settings for the window's company.
    void AbreParametroBalancaLeitor();

private:
    void CriaPaginaGeral();
    void CriaCamposSolicitados(vcl::TWinControl* geral);
    void CriaPaginaDevolucao();
    void CriaPaginaPermissoes();
    void EscreveCaixa(vcl::TDBCheckBox* caixa, const char* coluna);
    void HabilitaPallet();
    void HabilitaAlmoxarifadoPadrao(bool limpa);

    TJanelaParametros& janela_;
};

} // namespace kalder
