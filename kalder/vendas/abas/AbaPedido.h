#pragma once

#include "vcl/Types.h"

#include "vendas/dialogos/ListaFilhaParametros.h"
#include "vendas/controles/ParametrosVendaMembros.h"

namespace vcl {
class TcxGrid;
class TDBCheckBox;
class TDBDateEdit;
class TDBEdit;
class TDBRadioGroup;
class TGroupBox;
class TPageControl;
class TSpeedButton;
class TTabSheet;
} // namespace vcl

namespace kalder {

class TJanelaParametros;

// Whether "HH:MM" names an hour of the day (the blanks of the mask count as 0).
bool HoraCancelamentoValida(const QString& texto);

// "Pedido": the company's order-entry options, with two lists written at
// once, apart from the row's save: the agents excepted from the automatic
// order cancellation and the users allowed to change an order's expedition form.
class TAbaPedido
{
public:
    explicit TAbaPedido(TJanelaParametros& janela);

    vcl::TTabSheet* TabSheet7;
    vcl::TPageControl* pgPedidos;
    vcl::TDBRadioGroup* rgFiltroDigitacaoPedido;
    vcl::TDBRadioGroup* rgFiltroCategoriaPedido;
    vcl::TDBCheckBox* chkEspecieCobranca;
    TControlesMembro EspecieCobranca;
    vcl::TDBCheckBox* chkTabelaPrecoDescentralizada;
    TControlesMembro IndiceTaxaCusto;

    // "Cancelamento Pedido".
    vcl::TDBCheckBox* chkCancelarAutPedidos;
    vcl::TDBEdit* edtDiasCancelamentoPedido;
    vcl::TDBEdit* edtHorarioCancelamentoPedido;
    vcl::TGroupBox* gbExcecaoAgenteVenda;
    TListaFilhaParametros ExcecaoAgente;
    data::TFDQuery* Q_ExcecaoPorAgenteVendas;
    vcl::TcxGrid* grdExcecaoAgenteVenda;
    vcl::TSpeedButton* btnAdicionarExcecaoAgente;
    vcl::TSpeedButton* btnExcluirExcecaoAgente;

    // "Campanha Venda" and "Fechamento Pedido".
    TControlesMembro ApiSms;
    TControlesMembro AutoTextoSms;
    TControlesMembro ApiLinkCurto;
    TControlesMembro AutoTextoEmailCampanha;
    vcl::TDBCheckBox* ckbUtilizaNotificacaoLiberacaoPreco;
    TControlesMembro AutoTextoLiberacaoPreco;
    vcl::TDBCheckBox* ckbContaCorrenteFlexUtiliza;
    vcl::TDBDateEdit* edtContaCorrenteFlexInicio;

    // "Forma Expedição".
    vcl::TDBCheckBox* dbchk_bloqueia_formaexpedicao;
    TListaFilhaParametros UsuarioFormaExpedicao;
    data::TFDQuery* Q_UsuarioFormaExpedicao;
    vcl::TcxGrid* grdUsuarioFormaExpedicao;
    vcl::TSpeedButton* btn_adicionarUsuarioExpedicao;
    vcl::TSpeedButton* btn_ExcluirUsuarioExpedicao;

    void TabSheet7Show(vcl::TObject* Sender);
    void chkEspecieCobrancaClick(vcl::TObject* Sender);
    void chkTabelaPrecoDescentralizadaClick(vcl::TObject* Sender);
    void chkCancelarAutPedidosClick(vcl::TObject* Sender);
    void edtHorarioCancelamentoPedidoExit(vcl::TObject* Sender);
    void btnAdicionarExcecaoAgenteClick(vcl::TObject* Sender);
    void btnExcluirExcecaoAgenteClick(vcl::TObject* Sender);
    void ckbUtilizaNotificacaoLiberacaoPrecoClick(vcl::TObject* Sender);
    // Without the notification, a row being edited keeps no auto-text for
    // it; the show applies it whether the tab is made or not.
    static void LimpaAutoTextoLiberacaoPreco(data::TDataSet* linha, bool notifica);
    void ckbContaCorrenteFlexUtilizaClick(vcl::TObject* Sender);
    void dbchk_bloqueia_formaexpedicaoClick(vcl::TObject* Sender);
    void btn_adicionarUsuarioExpedicaoClick(vcl::TObject* Sender);
    void btn_ExcluirUsuarioExpedicaoClick(vcl::TObject* Sender);

private:
    void CriaTopo();
    void CriaPaginaPedidoWeb();
    void CriaPaginaTabelaPrecoGeral();
    void CriaPaginaTabelaFilha();
    void CriaPaginaCustoProduto();
    void CriaPaginaSintegra();
    void CriaPaginaCancelamento();
    void CriaPaginaCampanhaVenda();
    void CriaPaginaFechamentoPedido();
    void CriaPaginaFormaExpedicao();
    void MascaraHora();

    TJanelaParametros& janela_;
};

} // namespace kalder
