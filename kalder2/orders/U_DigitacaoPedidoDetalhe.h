#pragma once

#include "framework/C_DetailGrid5.h"

#include "rtl/Variant.h"
#include "vcl/Graphics.h"
#include "vcl/Types.h"

#include <QMap>
#include <QPointer>

#include <functional>
#include <memory>

namespace data {
class TDataSet;
class TDataSource;
class TField;
class TQuery;
class TUpdateSQL;
} // namespace data
namespace vcl {
struct TcxCanvas;
struct TcxGridCellViewInfo;
class TCheckBox;
class TControl;
class TcxDBCheckBox;
class TcxHintStyleController;
class TMenuItem;
class TPopupMenu;
class TcxDBDateEdit;
class TcxDBTextEdit;
class TcxGrid;
class TcxGridDBBandedColumn;
class TcxGridDBBandedTableView;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TcxGridLevel;
class TDBEdit;
class TDBLookupComboBox;
class TDBMemo;
class TDBText;
class TGroupBox;
class TImage;
class TLabel;
class TPageControl;
class TPanel;
class TSpeedButton;
class TTabSheet;
} // namespace vcl

class QHBoxLayout;
class QVBoxLayout;

namespace kalder2 {

class TF_DigitacaoPedido;
class TF_LiberacaoPreco;
class TF_DigitacaoPedidoDetalheProduto;
struct TFigurasCredito;

// The order detail: one sales order created, changed or viewed on the order
// list's MainTable, which it edits in place (every header control is bound to
// the list's DS_MainTable). Its header-field handlers live in
// U_DigitacaoPedidoDetalheCliente.cpp (client, representative, region, team)
// and U_DigitacaoPedidoDetalheEntrega.cpp (category, delivery, freight and the
// others); the members that the item, price, limit and save rules fill are
// in U_DigitacaoPedidoDetalheRegras.cpp. Saving, closing and reopening are in
// U_DigitacaoPedidoDetalheGravacao.cpp, the network distribution in
// U_DigitacaoPedidoDetalheDistribuicao.cpp.
class TF_DigitacaoPedidoDetalhe : public TF_DetailGrid5
{
public:
    // `owner` is the order list, or a component of the application that
    // holds the list as F_DigitacaoPedido.
    explicit TF_DigitacaoPedidoDetalhe(rtl::TComponent* owner);
    ~TF_DigitacaoPedidoDetalhe() override;
    // The order's stored FECHADO is 1 (another station may have closed it).
    bool PedidoFechadoNoBanco(double pedido);

    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedidoDetalhe"); }

    // The order list whose MainTable this window edits.
    TF_DigitacaoPedido* F_DigitacaoPedido = nullptr;
    // The hidden price-release window; lives exactly as long as this window.
    QPointer<TF_LiberacaoPreco> F_LiberacaoPreco;
    // The item window, only while an item button's action runs.
    QPointer<TF_DigitacaoPedidoDetalheProduto> F_DigitacaoPedidoDetalheProduto;

    // --- tool bar and title
    vcl::TSpeedButton* B_FecharPedido;
    vcl::TPanel* Panel7;
    vcl::TDBText* DBText13;
    vcl::TDBText* txtSituacaoPedido;
    // --- header
    vcl::TPanel* Panel_Agente_Cliente;
    vcl::TDBText* DBTextEmpresa;
    vcl::TDBText* DBTextDataEmissao;
    vcl::TDBText* DBTextRegiaoVenda;
    vcl::TDBText* DBTextCriacao;
    vcl::TPanel* Panel_Secao;
    vcl::TDBEdit* DBEdit9;
    vcl::TSpeedButton* b_secao;
    vcl::TDBText* DBTextSecao;
    vcl::TPanel* Panel_Categoria_Tabela_Condi_Esp;
    vcl::TPanel* pnlNotaDevolucao;
    vcl::TDBEdit* DBNotaDevolucao;
    vcl::TSpeedButton* b_nota_dev;
    vcl::TDBText* DBTextNotaDevolucao;
    vcl::TPanel* pnlDataEntrega;
    vcl::TCheckBox* CheckBox1;
    vcl::TcxDBDateEdit* AdrockDBDateTimeEdit1;
    vcl::TPanel* Panel4;
    vcl::TDBEdit* DBEdit3;
    vcl::TSpeedButton* B_Categoria;
    vcl::TDBText* DBTextCategoria;
    vcl::TDBEdit* DBEdit5;
    vcl::TSpeedButton* B_TabelaPreco;
    vcl::TDBText* DBTextTabelaPreco;
    vcl::TDBEdit* DBEdit6;
    vcl::TSpeedButton* B_CondicaoPagamento;
    vcl::TDBText* DBTextCondicaoPagamento;
    vcl::TDBEdit* DBEdit11;
    vcl::TSpeedButton* B_EspeciePagamento;
    vcl::TDBText* DBTextEspecieCobranca;
    vcl::TPanel* Panel_AgenteCliente;
    vcl::TDBEdit* DBEdit4;
    vcl::TSpeedButton* B_Cliente;
    vcl::TDBText* DBTextCliente;
    vcl::TDBEdit* DBEdit1;
    vcl::TSpeedButton* b_representante;
    vcl::TDBText* DBTextRepresentante;
    vcl::TPanel* Panel_EquipeVenda;
    vcl::TDBEdit* dbEquipeVenda;
    vcl::TSpeedButton* b_EquipeVenda;
    vcl::TDBText* DBTextEquipeVenda;
    // --- tabs
    vcl::TPageControl* PageControl1;
    vcl::TTabSheet* Tab_Produto;
    vcl::TDBEdit* DBEditDataEmbarque;
    vcl::TGroupBox* gbQtdeNegociadaMixProduto;
    vcl::TDBEdit* edtQuantidadePrevista;
    vcl::TDBText* DBText9;
    vcl::TSpeedButton* btnCalcular;
    vcl::TCheckBox* ckbDistribuicaoRede;
    vcl::TcxGrid* cxGridItens;
    vcl::TcxGridDBTableView* cxGridItensDBTV;
    vcl::TcxGridLevel* cxGridItensLevel1;
    vcl::TcxGridDBColumn* cxGridItensDBTVNUMERO_TABELA;
    vcl::TcxGridDBColumn* cxGridItensDBTVDESCRICAO_TABELA;
    vcl::TcxGridDBColumn* cxGridItensDBTVUNIDADES_VENDIDAS;
    vcl::TcxGridDBColumn* cxGridItensDBTVPRECO_MINIMO;
    vcl::TcxGridDBColumn* cxGridItensDBTVQUANTIDADE_EXPEDIDO;
    vcl::TcxHintStyleController* cxHintStyleController1;
    vcl::TPopupMenu* PopupMenu5;
    vcl::TMenuItem* Adiciona1;
    vcl::TMenuItem* Modifica1;
    vcl::TMenuItem* Exclui1;
    vcl::TMenuItem* N1;
    vcl::TMenuItem* ListadeCortesdeProdutos1;
    vcl::TMenuItem* CortarProduto1;
    vcl::TPanel* pnlBotoesItens;
    vcl::TSpeedButton* B_Adiciona;
    vcl::TSpeedButton* B_Altera;
    vcl::TSpeedButton* B_Exclui;
    vcl::TSpeedButton* btnListaCortesProdutos;
    vcl::TSpeedButton* btnCortarProdutoPedido;
    vcl::TSpeedButton* btnLiberarPrecoVenda;
    vcl::TGroupBox* gbAdicionaItensBO;
    vcl::TTabSheet* TabSheet1;
    vcl::TLabel* Label14;
    vcl::TDBEdit* DBEdit2;
    vcl::TLabel* Label19;
    vcl::TLabel* Label15;
    vcl::TDBEdit* DBEdit7;
    vcl::TLabel* Label21;
    vcl::TLabel* Label16;
    vcl::TDBEdit* DBEdit8;
    vcl::TLabel* Label22;
    vcl::TLabel* Label34;
    vcl::TTabSheet* Tab_LocalEntrega;
    vcl::TPanel* pnlOrdem;
    vcl::TDBEdit* DBEditOrdemCarregamento;
    vcl::TPanel* panelPedidoCliente;
    vcl::TDBEdit* DBEdit12;
    vcl::TDBEdit* DBEditObsCont;
    vcl::TPanel* pnlNumeroReservado;
    vcl::TDBEdit* dbtnumres;
    vcl::TDBEdit* dbEdtSerieRes;
    vcl::TPageControl* PgC_LocalEntrega;
    vcl::TTabSheet* TbS_Local;
    vcl::TCheckBox* check_enderecoprincipal;
    vcl::TCheckBox* check_outro;
    vcl::TDBLookupComboBox* DBLookupComboBox2;
    vcl::TSpeedButton* B_Local_Entrega;
    vcl::TLabel* lb_bairro_local_entrega;
    vcl::TLabel* lb_cidade_local_entrega;
    vcl::TLabel* lb_cep_local_entrega;
    vcl::TLabel* lb_uf_local_entrega;
    vcl::TTabSheet* TbS_HistoricoReentrega;
    vcl::TcxGrid* cxGridHistoricoReentrega;
    vcl::TcxGridDBTableView* cxGridHistoricoReentregaDBTV;
    vcl::TTabSheet* TabFretes;
    vcl::TDBLookupComboBox* dblkModalidadeFrete;
    vcl::TcxDBCheckBox* chkCobrarFrete;
    vcl::TLabel* lblValorFrete;
    vcl::TcxDBTextEdit* edtValorFrete;
    vcl::TTabSheet* Tab_Exp;
    vcl::TDBEdit* DBEdit14;
    vcl::TSpeedButton* b_porto;
    vcl::TDBText* DBTextPorto;
    vcl::TTabSheet* tabRemessaContaOrdem;
    vcl::TDBEdit* DBEdit15;
    vcl::TSpeedButton* SpeedButton4;
    vcl::TDBText* DBTextClienteRemessa;
    vcl::TPanel* tabRemessaContaOrdemPanelSituacaoSEFAZ;
    vcl::TDBText* DBTextSituacaoSefazRemessa;
    vcl::TDBMemo* DBMemoNotaRemessa;
    vcl::TTabSheet* tabDistribuicaoRede;
    vcl::TSpeedButton* btnDestinos;
    vcl::TcxGrid* cxGridDistribuicaoRede;
    vcl::TcxGridDBBandedTableView* cxGridDistribuicaoRedeDBBTV;
    // The fifty store columns, QUANTIDADE_1 at index 0.
    QList<vcl::TcxGridDBBandedColumn*> cxGridDistribuicaoRedeDBBTVQUANTIDADE;
    vcl::TTabSheet* tabComissao;
    vcl::TcxGrid* cxGridComissao;
    vcl::TcxGridDBTableView* cxGridComissaoDBTV;
    // --- right side
    vcl::TGroupBox* gbSituacaoCliente;
    vcl::TPanel* pnlSituacao;
    vcl::TLabel* Label20;
    vcl::TDBText* dbLimitePedidoC;
    vcl::TDBText* dbLimiteCreditoC;
    vcl::TDBText* dbTolLimiteCreditoC;
    vcl::TDBText* dbSaldoC;
    vcl::TDBText* dbPedPendenteC;
    vcl::TDBText* dbLimitePedidoR;
    vcl::TDBText* dbLimiteCreditoR;
    vcl::TDBText* dbTolLimiteCreditoR;
    vcl::TDBText* dbDebitoR;
    vcl::TDBText* dbSaldoR;
    vcl::TDBText* dbPedPendenteR;
    vcl::TPanel* pnlVencimentos;
    vcl::TDBText* dbVencimentos;
    vcl::TSpeedButton* B_SolicitaCredito;
    vcl::TPanel* pnlSituacaoPagamento;
    vcl::TSpeedButton* btnSituacaoPagamento;
    vcl::TGroupBox* gbConsultaSefaz;
    vcl::TLabel* txtSituacaoConsultaSefaz;
    vcl::TSpeedButton* btnHabilitaPedido;
    vcl::TPanel* pnObervacao;
    vcl::TGroupBox* gbObservacaoPedido;
    vcl::TDBMemo* DBMemo5;
    vcl::TGroupBox* gbObservacaoExpedicao;
    vcl::TDBMemo* DBMemoExpedicao;
    vcl::TGroupBox* gbObservacaoCorpoNota;
    vcl::TDBMemo* DBMemo2;
    vcl::TGroupBox* gbObservacaoFaturamento;
    vcl::TDBMemo* DBMemoFaturamento;

    // --- datasets
    data::TQuery* Q_Credito_Cliente;
    data::TDataSource* DsQ_Credito_Cliente;
    data::TQuery* Q_CreditoCliente;
    data::TQuery* Q_CreditoClienteRPL;
    data::TQuery* Q_Cliente;
    data::TQuery* Q_Entidade;
    data::TQuery* Q_LocalEntrega;
    data::TDataSource* DS_LocalEntrega;
    data::TQuery* Q_ModalidadePadrao;
    data::TDataSource* DS_ModalidadePadrao;
    data::TQuery* Q_Categoria;
    data::TQuery* Q_BuscaSituacao;
    data::TQuery* Q_Item_Pedido;
    data::TDataSource* DS_Item_Pedido;
    data::TUpdateSQL* UpdQ_Item_Pedido;
    data::TQuery* Q_UpdateItemPedido;
    data::TQuery* Q_Peso;
    data::TQuery* Q_ItemDistribuicaoRede;
    data::TDataSource* DS_ItemDistribuicaoRede;
    data::TUpdateSQL* UPD_ItemDistribuicaoRede;
    data::TQuery* Q_LocalizaColuna;
    data::TQuery* Q_EspecieCobranca;
    data::TQuery* Q_ItemComissao;
    data::TDataSource* DS_ItemComissao;
    data::TQuery* Q_HistoricoReentrega;
    data::TDataSource* DS_HistoricoReentrega;
    data::TQuery* Q_ValidaBotaoSolicitaCredito;
    // The stored release of the current item (U_DigitacaoPedidoDetalheLiberacao.cpp).
    data::TQuery* Q_LiberacaoPreco;

    // --- window state
    bool Agente_OK = false;
    bool Cliente_OK = false;
    bool Secao_OK = false;
    bool Categoria_OK = false;
    bool TabelaPreco_OK = false;
    bool CondicaoPagamento_OK = false;
    bool EspeciePagamento_OK = false;
    bool NotaDevolucao_Ok = true;
    bool DataEntrega_OK = true;
    bool QuantidadePrevista_OK = true;
    bool sair = false;
    bool GravandoPedido = false;
    bool FechandoPedido = false;
    bool permiteFechar = true;
    bool exibeMensagem = true;
    bool modifica_item = false;
    // Set by the list before showing: the registry situation may be queried.
    int realiza_consulta = 0;
    bool inseriu = false;
    bool vRepresentanteDigitando = false;
    double vCodigoRepresentanteConectado = 0;
    QString vTipoRepresentante;
    QString vFiltro_digitacao_pedido;
    int vFiltroCategoriaVenda = 0;
    QString vCota_Estoque_Segmentar;
    rtl::Variant vUtilizaReplicacaoDados;
    rtl::Variant vUtilizaLimiteCreditoRpl;
    int limite_itens_pedido = 0;
    double v_codigo_pais_empresa = 0;
    double v_total_itens_nota = 0;
    QString v_UF_Cliente;
    QString vUf_Cliente;
    double vcodClienteAntigo = 0;
    double vcodClienteNovo = 0;
    int especie_pagamento_cliente = 0;
    int especie_pagamento_cliente_padrao = 0;
    int vExigeInfPedidoCompraXML = 0;
    int vExigeInfQtdeAuxiliar = 0;
    bool vValidarCotaEstoqueComercial = false;
    bool vPERMITE_LIBERAR_PRECO_VENDA = false;
    bool vExecutouAtualizacaoLimiteCredCliente = false;
    bool v_gerado_automatico_ordem_transferencia = false;
    bool FConsultaRomaneio = false;
    bool FEdicaoDoRomaneio = false;
    double promocional_ate = 0;
    double especial_ate = 0;
    double financeiro_ate = 0;
    QString vUpdateItemPedido;
    // How long a failed attempt of the network credit refresh waits.
    int EsperaAtualizacaoCreditoMs = 1000;

    // The row's cached changes, and what the window wrote on the session
    // directly for this order (the buyer's number), are undone together.
    void Cancela() override;
    bool AlteracoesPendentes() const override;

    // --- life cycle and state
    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void FormActivate(vcl::TObject* Sender);
    void FormDestroy(vcl::TObject* Sender);
    void PageControl1Change(vcl::TObject* Sender);
    void AtualizaEstadoTela();
    void atualizaSituacao();
    void atualizaCorSituacaoPedido();
    void AtualizaCreditoCliente();
    void AjustaPainelSituacaoCliente();
    void ExibeLimitesCreditoRede();
    void VerificaOrdemTransferencia(double SequencialPedido);
    void BloqueiaPedidoOrdemTransferencia();
    double QuantidadeItensPedido(double SequencialPedido);
    void Q_CategoriaAfterOpen(data::TDataSet* DataSet);
    void Q_HistoricoReentregaBeforeOpen(data::TDataSet* DataSet);
    // The colour of a derived situation; false for an unknown one.
    static bool CorSituacao(const QString& situacao, vcl::TColor& cor);

    // --- client, representative, region and sales team
    void DBEdit4Enter(vcl::TObject* Sender);
    void DBEdit4Exit(vcl::TObject* Sender);
    void DBEdit4KeyDown(vcl::TObject* Sender, int& Key, vcl::TShiftState Shift);
    void B_ClienteClick(vcl::TObject* Sender);
    void B_SairClick(vcl::TObject* Sender);
    void DBEdit1Exit(vcl::TObject* Sender);
    void DBEdit1KeyDown(vcl::TObject* Sender, int& Key, vcl::TShiftState Shift);
    void b_representanteClick(vcl::TObject* Sender);
    void dbEquipeVendaExit(vcl::TObject* Sender);
    void dbEquipeVendaKeyDown(vcl::TObject* Sender, int& Key, vcl::TShiftState Shift);
    void b_EquipeVendaClick(vcl::TObject* Sender);
    void DBEdit12Exit(vcl::TObject* Sender);
    QString BuscaEquipeVendaUsuario(double CodigoRepresentante);
    virtual bool ativaConsultaSEFAZ(double categoriaPedido);
    // The client's occurrence, recorded as `Usuario`'s (the signed-in user's when empty).
    void InsereOcorrenciaCliente(
        const QString& Historico, double CodigoCliente, const QString& Usuario = QString());

    // --- category, delivery, section, port, remittance, return note, freight
    void B_CategoriaClick(vcl::TObject* Sender);
    void DBEdit3Exit(vcl::TObject* Sender);
    void DBEdit3KeyDown(vcl::TObject* Sender, int& Key, vcl::TShiftState Shift);
    void CheckBox1Click(vcl::TObject* Sender);
    void AdrockDBDateTimeEdit1Enter(vcl::TObject* Sender);
    void AdrockDBDateTimeEdit1Exit(vcl::TObject* Sender);
    void AdrockDBDateTimeEdit1PropertiesChange(vcl::TObject* Sender);
    void AdrockDBDateTimeEdit1PropertiesCloseUp(vcl::TObject* Sender);
    void check_enderecoprincipalClick(vcl::TObject* Sender);
    void check_outroClick(vcl::TObject* Sender);
    void DBLookupComboBox2CloseUp(vcl::TObject* Sender);
    void DBLookupComboBox2Exit(vcl::TObject* Sender);
    void B_Local_EntregaClick(vcl::TObject* Sender);
    void b_secaoClick(vcl::TObject* Sender);
    void DBEdit9Exit(vcl::TObject* Sender);
    void DBEdit9KeyDown(vcl::TObject* Sender, int& Key, vcl::TShiftState Shift);
    void Q_ClienteAfterOpen(data::TDataSet* DataSet);
    void b_portoClick(vcl::TObject* Sender);
    void DBEdit14Exit(vcl::TObject* Sender);
    void DBEdit14KeyDown(vcl::TObject* Sender, int& Key, vcl::TShiftState Shift);
    void DBEdit15Exit(vcl::TObject* Sender);
    void DBEdit15KeyDown(vcl::TObject* Sender, int& Key, vcl::TShiftState Shift);
    void b_nota_devClick(vcl::TObject* Sender);
    void btnSituacaoPagamentoClick(vcl::TObject* Sender);
    void DBNotaDevolucaoExit(vcl::TObject* Sender);
    void DBNotaDevolucaoKeyDown(vcl::TObject* Sender, int& Key, vcl::TShiftState Shift);
    void dblkModalidadeFreteCloseUp(vcl::TObject* Sender);
    void cxDBCheckBox1PropertiesChange(vcl::TObject* Sender);
    void HabilitaDataEntrega();
    void ExibeNumeracaoReservada();
    void CarregaModalidadeFrete();

    // Whether the value about to be added breaks the client's credit, per-order
    // or per-day limit (U_DigitacaoPedidoDetalheCredito.cpp). They show
    // nothing; a limit that cannot be read raises, so the caller refuses.
    virtual bool UltrapassouLimiteCredito(double valorPendente, bool atualizaItem);
    virtual bool UltrapassouLimitePedido(double valorPendente);
    virtual bool UltrapassouLimiteDia(double valorPendente);
    // The minimum order value of the charging species, run by saving,
    // closing and leaving: a refusal tells the user, sets the save flags and
    // aborts; true when the order may go on.
    virtual bool ValidaPedidoMinimo();
    // The three limits in the order the item post and the cut recovery run
    // them, for the value about to be added to the order: the client's
    // figures are read again, a limit broken is told (then `aposMensagem`
    // runs) and aborts.
    void ValidaLimitesCliente(double valorPendente, const std::function<void()>& aposMensagem = {});

    // --- payment terms and the credit panel (U_DigitacaoPedidoDetalheCredito.cpp)
    static const QString& SqlCreditoCliente();
    static const QString& SqlCreditoClienteRPL();
    static const QString& SqlPedidosDia();
    data::TQuery* Q_Pedidos_Dia = nullptr;
    vcl::TSpeedButton* btnAtualizaLimiteCredito = nullptr;
    vcl::TDBText* dbObsAtualizacaoLimiteCredito = nullptr;
    // The outside credit analysis's supplier logo, for clients analysed outside.
    vcl::TPanel* pnlLogoAnaliseCredito = nullptr;
    vcl::TImage* imgLogoAnaliseCredito = nullptr;
    data::TQuery* Q_LogoAnaliseCredito = nullptr;
    // Items already shipped at zero quantity, counted by ValidaPedidoMinimo.
    int qtd_item_expedido = 0;
    void B_CondicaoPagamentoClick(vcl::TObject* Sender);
    void DBEdit6Exit(vcl::TObject* Sender);
    void DBEdit6KeyDown(vcl::TObject* Sender, int& Key, vcl::TShiftState Shift);
    void B_EspeciePagamentoClick(vcl::TObject* Sender);
    void DBEdit11KeyDown(vcl::TObject* Sender, int& Key, vcl::TShiftState Shift);
    void Q_Credito_ClienteAfterOpen(data::TDataSet* DataSet);
    void btnAtualizaLimiteCreditoClick(vcl::TObject* Sender);
    // A credit-limit change request of the order's client, entered modally.
    void B_SolicitaCreditoClick(vcl::TObject* Sender);
    // The cut buttons (U_DigitacaoPedidoDetalheCortes.cpp): each window runs
    // modally on the current order and item; the items, the weight and the
    // credit panel are read again afterwards, also after a failure.
    void btnCortarProdutoPedidoClick(vcl::TObject* Sender);
    void btnListaCortesProdutosClick(vcl::TObject* Sender);

    // --- the order's items: the item query's events hold the rules that
    // decide whether an item may be stored.
    static const QString& SqlItemPedido();
    void Q_Item_PedidoBeforeOpen(data::TDataSet* DataSet);
    void Q_Item_PedidoAfterOpen(data::TDataSet* DataSet);
    void Q_PesoAfterOpen(data::TDataSet* DataSet);
    void Q_Item_PedidoBeforeInsert(data::TDataSet* DataSet);
    void Q_Item_PedidoAfterInsert(data::TDataSet* DataSet);
    void Q_Item_PedidoBeforePost(data::TDataSet* DataSet);
    void Q_Item_PedidoAfterPost(data::TDataSet* DataSet);
    void Q_Item_PedidoBeforeDelete(data::TDataSet* DataSet);
    void Q_Item_PedidoAfterDelete(data::TDataSet* DataSet);
    // False, after telling the user, when the item has expedition batches.
    bool ValidaItemExpedicaoCorte(const QString& NomeProduto, const QString& Texto, double SequencialItem);
    // Product of the item last stored or deleted; 0 = none.
    double old_sequencial_produto = 0;
    // Product line of the product last entered.
    double sequencial_linha = 0;
    // Currency index of the order's price table for companies of country
    // 5860, 0 otherwise.
    double vIndiceMoedaTabela = 0;
    // What the item window leaves for the post while it is open: the units
    // and the total weight it derived from the quantity, the product's
    // average weight and the quantity the item had when it was opened. They
    // are zero while no item window is open.
    double ItemMediaQuantidade = 0;
    double ItemMediaPeso = 0;
    double ItemPesoMedio = 0;
    double ItemQuantidadeAberta = 0;
    // Members of the item window and the price rules the post calls.
    void validaTabelaPrecoItem();
    void FocaItemAposMensagem();
    // The item buttons: each runs the item window for one action.
    void B_AdicionaClick(vcl::TObject* Sender);
    void B_AlteraClick(vcl::TObject* Sender);
    void B_ExcluiClick(vcl::TObject* Sender);
    void ExecutaAcaoItem(vcl::TSpeedButton* botao, const std::function<void()>& acao);
    void GravaPedidoAntesDoItem(bool alterando);
    bool TemItem();
    // The grid's minimum prices, by item, as AtualizaPrecoMinimoGrid read them.
    void AtualizaPrecoMinimoGrid();
    QMap<double, double> precoMinimoGrid_;
    vcl::TPanel* pnlMensagemGrid = nullptr;
    void cxGridItensDBTVCustomDrawCell(vcl::TcxCanvas& canvas, const vcl::TcxGridCellViewInfo& info);
    void cxGridItensDBTVMouseMove(int X, int Y);
    void cxGridItensDBTVMouseLeave();
    // The record the "Nº Itens" hint was shown for; -1 while none is.
    int registroHint_ = -1;
    // True while the order may still be changed.
    bool alterarPedido();
    // The price-table function for one product, read into Q_PPL_TABELA_PRECO.
    data::TQuery* Q_PPL_TABELA_PRECO = nullptr;
    data::TQuery& ConsultaTabelaPreco(double SeqTabelaPreco, double SeqProduto, double CodigoEmpresa,
        double CodigoCliente, double SeqCondicaoPagamento, double Data, double SequencialLinha,
        double SequencialRegiaoVenda, double CodigoRepresentante, double SeqEspecieCobranca,
        double IdSecaoComercial, double Peso, double QuantidadePrevista, double SequencialItemPedido,
        double IdCampanhaFifo);
    // The tables the order may use: "L" for the lookup's columns, any other
    // kind for the detailed list. Its codes are parameters that
    // ParametrosTabelaPreco binds.
    QString alimentaSqlTabelaPreco(const QString& pTipo);
    void B_TabelaPrecoClick(vcl::TObject* Sender);
    void DBEdit5Exit(vcl::TObject* Sender);
    void ParametrosTabelaPreco(data::TQuery& Query);
    // The price rules of the item about to post, against the table's row for
    // quantity q; they fill the item's table and minimum prices.
    void RegrasPrecoItem(double sequencialTabelaPreco, double q);
    bool ValidaTabelaPreco();
    void ValidaPrecoMaximo(double unitario, double tabela, double liberado, double maximo);
    // The FIFO campaign's price the rules read (0 without a campaign).
    double vPrecoFifo = 0;
    bool necessitaAprovacao = false;
    void GravaLinhaDistribuicaoRede(double sequencialItemPedido);

    // --- members the item, price, limit, save and distribution rules fill;
    // until then each does what this window needs of it and no more.
    void ValidaIndiceDolar();
    // The discounts the order may carry: the representative's and client's
    // flags, SUFRAMA and the payment condition's discounts and ceilings.
    void Visualiza_Descontos();
    // A mix order: the expected quantity's exit and "&Calcular", which
    // prices every item at its minimum for the quantity reached.
    void edtQuantidadePrevistaExit(vcl::TObject* Sender);
    void btnCalcularClick(vcl::TObject* Sender);
    void HabilitaCondicaoPagamento();
    double buscaEspecieCobrancaPadrao(double codigoEmpresa, double codigoCliente, double codigoCategoria,
        double sequencialCondicaoPagamento);
    void DBEdit11Exit(vcl::TObject* Sender);
    void AtualizaAbasCategoria();
    void Q_Item_PedidoAfterScroll(data::TDataSet* DataSet);
    void MensagemGradeItens();
    void GravaObservacoesPedido(bool Excluindo);
    void RotinaObservacoes();
    void RotinaQuantidadeMix();
    void AjustaPaineisCabecalho();
    // The client lookup's and the client exit's resolution: the client's
    // code, name and state (unless leaving), its sales region (refused
    // without one), a refusal when no representative serves it there, and,
    // when the representative field shows one and exactly one serves it,
    // that one, followed by the representative's and the client's exits.
    void ResolveRegiaoRepresentanteCliente();
    // The client's sales region and its name into the order, a client
    // without one refused; gives the region.
    rtl::Variant DefineRegiaoDoCliente();
    void AtualizaDistribuicaoRede();
    // The order was derived from another order whose invoice is not an
    // authorised outgoing invoice.
    bool PedidoOrigemSemNotaAutorizada();

    // --- price release of the current item: the hidden release list opens
    // its editor on the item's stored release or on a new one.
    static const QString& SqlLiberacaoPrecoPedido();
    void btnLiberarPrecoVendaClick(vcl::TObject* Sender);

    // --- saving, closing and reopening (U_DigitacaoPedidoDetalheGravacao.cpp)
    static const QString& SqlEspecieCobranca();
    void B_GravaClick(vcl::TObject* Sender);
    void B_NovoClick(vcl::TObject* Sender);
    void FormCloseQuery(vcl::TObject* Sender, bool& CanClose);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void B_FecharPedidoClick(vcl::TObject* Sender);
    void btnHabilitaPedidoClick(vcl::TObject* Sender);
    // Refuses, with its message and an abort, an order whose client wants
    // the buyer's purchase-order number while it is missing.
    void ValidaPedidoCliente();
    // Closes without a question an order whose stored row has a load list.
    void ValidaFecharAutomatico();
    // Checks, validates on the server, creates the card link and closes;
    // commits only after the server accepted the order.
    void FechaPedido();
    // The card payment link of a card order whose species integrates with
    // the card operator: kept when one of the same amount is live, else
    // created (a live link of another amount is deleted first).
    void GeraSuperLinkCartao();
    void AtualizaBotaoFechar();
    void ReabrePedido();
    bool PossuiPedidosFilhosDistribuicao();
    bool PedidoOrigemComDistribuicao();
    void HabilitaObservacoesPedidoFilho();

    // --- network distribution (U_DigitacaoPedidoDetalheDistribuicao.cpp)
    static const QString& SqlItemDistribuicaoRede();
    void ckbDistribuicaoRedeClick(vcl::TObject* Sender);
    void btnDestinosClick(vcl::TObject* Sender);
    void cxGridDistribuicaoRedeExit(vcl::TObject* Sender);
    void Q_ItemDistribuicaoRedeAfterOpen(data::TDataSet* DataSet);
    void Q_ItemDistribuicaoRedeBeforePost(data::TDataSet* DataSet);
    void Q_ItemDistribuicaoRedeAfterPost(data::TDataSet* DataSet);
    void Q_ItemComissaoAfterOpen(data::TDataSet* DataSet);
    // The check of a typed quantity of store column `coluna` (1 to 50).
    void cxGridDistribuicaoRedeDBBTVQUANTIDADEPropertiesValidate(
        int coluna, rtl::Variant& DisplayValue, QString& ErrorText, bool& Error);
    // The current row's distributed total with novoValor in column `coluna`.
    double calculaTotalDistribuido(const rtl::Variant& novoValor, int coluna);
    void MontaGradeDistribuicaoRede();
    void PreparaLinhasDistribuicaoRede();

    // --- what the item window asks of the order's detail
    // A sales parameter of the order's company.
    rtl::Variant ParametroVenda(const QString& nome) const;
    // A lookup of F_PesquisaGlobal5; Null when nothing was chosen.
    rtl::Variant Pesquisa(const QString& sql, int resultado, int colunaPadrao, int operadorPadrao,
        const QList<QPair<QString, rtl::Variant>>& valores = {});

private:
    // The checks of an item's save (Q_Item_PedidoBeforePost), in the order
    // they run, over what the earlier ones read or derived.
    struct TGravacaoItem
    {
        bool novo = false;
        TF_DigitacaoPedidoDetalheProduto* janela = nullptr;
        double tabela = 0; // the item's price table
        double totalNovo = 0;
        double totalAntigo = 0;
        double quantidade = 0;
        QString unidade;
        double unidades = 0;
        double peso = 0;
        double q = 0; // the quantity the price function reads
        double pendente = 0; // what the item adds to the order's value
    };
    using TPassoGravacaoItem = void (TF_DigitacaoPedidoDetalhe::*)(data::TDataSet*, TGravacaoItem&);
    void DefineTabelaDoItem(data::TDataSet* DataSet, TGravacaoItem& g);
    void ConfereModoEmbarque(data::TDataSet* DataSet, TGravacaoItem& g);
    void ConfereQuantidadeELinha(data::TDataSet* DataSet, TGravacaoItem& g);
    void DefineProdutoEPeso(data::TDataSet* DataSet, TGravacaoItem& g);
    void CalculaQuantidadeFator(data::TDataSet* DataSet, TGravacaoItem& g);
    void DefineValorTabela(data::TDataSet* DataSet, TGravacaoItem& g);
    void ConfereLimitesCliente(data::TDataSet* DataSet, TGravacaoItem& g);
    void ConfereProdutoNaTabela(data::TDataSet* DataSet, TGravacaoItem& g);
    void DefineExpedicao(data::TDataSet* DataSet, TGravacaoItem& g);
    void DefineValorUnitario(data::TDataSet* DataSet, TGravacaoItem& g);
    void DefineFaturamento(data::TDataSet* DataSet, TGravacaoItem& g);
    void ConfereJanelaItem(data::TDataSet* DataSet, TGravacaoItem& g);
    void ConfereAgrupamento(data::TDataSet* DataSet, TGravacaoItem& g);
    void ConfereSituacaoEItensNota(data::TDataSet* DataSet, TGravacaoItem& g);
    void CompletaItem(data::TDataSet* DataSet, TGravacaoItem& g);
    // The show's steps, in the order FormShow runs them, over what the
    // show read first: whether the order is new, and its key.
    struct TAbertura
    {
        bool inserindo;
        rtl::Variant sequencial;
    };
    using TPassoAbertura = void (TF_DigitacaoPedidoDetalhe::*)(const TAbertura&);
    void PreparaGradeEObservacoes(const TAbertura& a);
    void LeFormaDoPedido(const TAbertura& a);
    void AjustaComissaoECortes(const TAbertura& a);
    void DispoeObservacoes(const TAbertura& a);
    void LeParametrosVenda(const TAbertura& a);
    void ReiniciaConferencias(const TAbertura& a);
    void AbreCliente(const TAbertura& a);
    void AbreEntregaCreditoEItens(const TAbertura& a);
    void LeEspecieEFrete(const TAbertura& a);
    void HabilitaBotoesItens(const TAbertura& a);
    void ConfereRepresentanteConectado(const TAbertura& a);
    void HabilitaCabecalho(const TAbertura& a);
    void AjustaPaineisDoPedido(const TAbertura& a);
    void MostraSituacaoEAbas(const TAbertura& a);
    void CriaComponentes();
    void CriaConsultasPedido();
    void CriaConsultasApoio();
    void CriaCabecalho();
    void CriaAbasItens();
    void CriaAbasEntrega();
    void CriaLadoDireito();
    void Dispoe();
    void DispoeTitulo(QVBoxLayout* janela);
    void DispoeCabecalho(QVBoxLayout* esquerda);
    void DispoePaginas(QVBoxLayout* esquerda);
    void DispoeSituacaoCliente(QHBoxLayout* corpo);
    void DispoePainelObservacoes(QVBoxLayout* janela);
    void Liga();
    void CriaGradeDistribuicaoRede();
    void DispoeAbaDistribuicaoRede();
    void LigaGravacao();
    void LigaDistribuicaoRede();
    // A distributed order's rows hold an edit: it is posted first.
    void PostaDistribuicaoRede();
    // Leaving without saving: what the window wrote on the session for this
    // order (a reopen's revalidation, distributed quantities) is undone.
    void DesfazEscritasDaSessao();
    // "Fechar o pedido?" on saving an open order without a load list.
    void PerguntaFecharPedido();
    // The client and representative fields open again for the next order.
    void LiberaClienteRepresentante();
    // The window is inside its close: a close of the order does not close it again.
    bool fechandoJanela_ = false;
    void CriaComponentesCredito();
    void LigaCredito();
    void LigaCortes();
    void ReabreAposCorte();
    void LeLimitePedido();
    TFigurasCredito FigurasCredito(double valorPendente);
    std::unique_ptr<data::TQuery> EspeciesPermitidas();
    void ExcluiItensPedido();

    // A value of the list's row.
    data::TField* Campo(const QString& nome) const;
    rtl::Variant Valor(const QString& nome) const;
    bool Nulo(const QString& nome) const;
    QString Texto(const QString& nome) const;
    double Numero(const QString& nome) const;
    void Define(const QString& nome, const rtl::Variant& valor);
    // The number typed in an edit (its conversion error when it is not one).
    static double NumeroDe(vcl::TDBEdit* edit);
    // The same, 0 when the text is not a number.
    static double NumeroOuZero(vcl::TDBEdit* edit);
    bool Inserindo() const;
    bool EditandoOuInserindo() const;
    bool Alterou() const;
    void Aviso(const QString& texto);
    void Erro(const QString& texto);
    void Informacao(const QString& texto);
    static void Cor(vcl::TControl* controle, bool habilitado);
    void Foca(vcl::TWinControl* controle);
    // While inserting with every header flag set, the first item opens.
    void TestaCabecalhoCompleto();
    void AtualizaRotulosLocalEntrega();
    void AbreLocalEntrega(double sequencialLocal, int localEntrega);
    // Regions of the representative under key 2 of the scratch table (0 when none).
    void GravaRegioesRepresentante(double representante);
    void ExecutaAtualizacaoHistoricoCredito();
    void PadroesDoCliente();
    void PadraoCategoria();
    void PadraoTabelaPreco();
    void PadraoCondicaoPagamento();
    void EspecieDoCliente();
    void PadraoEspecieCobranca();
    void VerificaCepCliente();
    void CompletaCabecalhoCliente();
    void DefineEspecie(data::TQuery& especie);
    void RecalculaFlagsTabela();
    void SalvaDataEntregaDerivado();
    void RecusaItem(const QString& texto, vcl::TMsgDlgType tipo);
    void AplicaItens();
    // Runs a save, close or item write of this order: a wait for the order
    // held by another station ends in TextoPedidoEmUso.
    void NoPedido(const std::function<void()>& acao);
    void RecusaItemConcorrente(bool itemAlterado);

    rtl::Variant dataEntregaAoEntrar_;
    // A statement of the window wrote on the host's session for this order.
    bool escreveuNaSessao_ = false;
};

} // namespace kalder2
