#pragma once

#include "framework/C_DetailGrid5.h"

#include "rtl/Variant.h"

#include <QList>
#include <QPair>

namespace data {
class TDataSource;
class TQuery;
class TUpdateSQL;
} // namespace data
namespace vcl {
class TcxGrid;
class TcxGridDBTableView;
class TDBCheckBox;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TRadioButton;
class TDBLookupComboBox;
class TDBRadioGroup;
class TDBText;
class TGroupBox;
class TLabel;
class TPageControl;
class TPanel;
class TTabSheet;
} // namespace vcl

namespace kalder2 {

class TF_DigitacaoPedido;
class TF_DigitacaoPedidoDetalhe;
class TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao;
class TF_DigitacaoPedidoDetalheProdutoExportacao;

// One item of an order, entered or changed on the order detail's item query
// through the record protocol: product, table, unit, quantity, shipping mode
// and price, with the price it proposes, the average weight, the item total
// and the stock still available. The rules that store the item are the item
// query's own, in the order detail.
class TF_DigitacaoPedidoDetalheProduto : public TF_DetailGrid5
{
public:
    // `owner` is the order detail.
    explicit TF_DigitacaoPedidoDetalheProduto(TF_DigitacaoPedidoDetalhe* owner);
    ~TF_DigitacaoPedidoDetalheProduto() override;

    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedidoDetalheProduto"); }

    TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe;
    TF_DigitacaoPedido* F_DigitacaoPedido;

    vcl::TPageControl* PageControl1;
    vcl::TTabSheet* TabSheet1;
    vcl::TTabSheet* TabSheet2;
    vcl::TTabSheet* TabSheet3;
    vcl::TTabSheet* tabObs;
    vcl::TTabSheet* TabSheetExport;
    vcl::TPanel* pnlTabelaPreco;
    vcl::TDBLookupComboBox* cmbTabelaPreco;
    vcl::TDBEdit* Codigo_Produto;
    vcl::TSpeedButton* B_Produto;
    vcl::TDBText* DBText1;
    vcl::TDBRadioGroup* dbRgTipoUnidadeMedida;
    vcl::TDBRadioGroup* AdrockDBRadioGroup2;
    vcl::TDBEdit* DBEdit2;
    vcl::TDBText* DBText5;
    vcl::TPanel* pnlRefaturamento;
    vcl::TDBEdit* edtQtdeExpedido;
    vcl::TPanel* pnlItemPedidoQtdeAuxiliar;
    vcl::TDBEdit* DBEdit10;
    vcl::TDBEdit* DBEdit3;
    vcl::TDBEdit* DBEdit5;
    vcl::TDBEdit* DBEdit1;
    vcl::TLabel* Label9;
    vcl::TLabel* Label12;
    vcl::TDBText* DBText3;
    vcl::TDBText* DBText4;
    vcl::TLabel* lbDescMedia;
    vcl::TLabel* lbMedia;
    vcl::TLabel* lb_descricao_preco;
    vcl::TPanel* PnlItemPedidoCampanhaFIFO;
    vcl::TDBEdit* edtI_CamanhaFIFO;
    vcl::TSpeedButton* B_Campanha;
    vcl::TDBText* DBText13;
    // The row's caption and the note that the product asks for a campaign.
    vcl::TLabel* lbCampanha;
    vcl::TLabel* lbCampanhaEsperada;
    vcl::TPanel* pnlProdutoCliente;
    vcl::TDBEdit* edtItemPedidoCliente;
    vcl::TDBEdit* edtCodigoProdutoCliente;
    vcl::TGroupBox* gbEstoqueVirtual;
    vcl::TDBText* DBText10;
    vcl::TDBText* DBText11;
    vcl::TSpeedButton* btnAtualizaEstoque;
    vcl::TGroupBox* gbEstoqueDisponibilidade;
    vcl::TDBText* DBText16;
    vcl::TDBText* DBText17;
    vcl::TSpeedButton* SpeedButton1;
    vcl::TPanel* pnlDesativarValidacaoOrdemVenda;
    vcl::TDBEdit* DBEdit6; // invoicing unit of the invoicing tab

    // --- the expedition-criterion tab
    vcl::TPanel* pnlPermiteCarregarProducaoDia;
    vcl::TDBCheckBox* DBCheckBox1;
    vcl::TDBCheckBox* DBCheckBox2;
    vcl::TLabel* Label18;
    vcl::TDBEdit* DBEdit9;
    vcl::TSpeedButton* b_OrdemVenda;
    vcl::TDBText* DBText9;
    vcl::TLabel* Label28;
    vcl::TDBEdit* dbedtDestinoAbate;
    vcl::TSpeedButton* btnDestinoAbate;
    vcl::TDBText* DBText15;
    vcl::TGroupBox* GroupBox1;
    vcl::TRadioButton* RBDataProducao;
    vcl::TRadioButton* RbDataValidade;
    vcl::TSpeedButton* B_Adiciona;
    vcl::TSpeedButton* B_Altera;
    vcl::TSpeedButton* B_Exclui;
    vcl::TDBGrid* DBGrid1;
    vcl::TGroupBox* GroupBox2;
    vcl::TSpeedButton* btnReservaCaixa;
    vcl::TSpeedButton* btnExcluiReservaCaixa;
    vcl::TDBGrid* DBGridReservaCaixas;
    vcl::TSpeedButton* btnReservaPallet;
    vcl::TSpeedButton* btnExcluiReservaPallet;
    vcl::TDBGrid* DBGridResrvaPallet;
    vcl::TLabel* lblTotalDoItem;
    vcl::TLabel* lblTotalDoITemValor;
    vcl::TLabel* lblFaltam;
    vcl::TLabel* lblFaltamValor;
    data::TQuery* Q_CriterioExpedicao;
    data::TUpdateSQL* Upd_CriterioExpedicao;
    data::TDataSource* DS_CriterioExpedicao;
    data::TQuery* Q_ReservaCaixa;
    data::TDataSource* DS_ReservaCaixa;
    data::TQuery* Q_ReservaPallet;
    data::TDataSource* DS_ReservaPallet;
    data::TQuery* Q_Reserva;
    data::TQuery* Q_Peso;
    // 0 while a criterion is added, 1 while one is changed.
    int situacao_alteracao = 0;
    // The item's units, composition counted, for the criterion check.
    double quantidade_pedido = 0;
    // The quantity of the criterion being changed, as a whole number.
    int peso_anterior = 0;
    TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao* F_DigitacaoPedidoDetalheProdutoCriterioExpedicao
        = nullptr;

    // --- the invoicing-criterion tab (DBEdit6 above is its unit)
    vcl::TDBEdit* DBEdit4;
    vcl::TSpeedButton* b_DescFaturamento;
    vcl::TDBText* DBText6;
    vcl::TSpeedButton* btnUnidade;
    vcl::TDBText* DBText7;
    vcl::TDBEdit* DBEdit7;
    vcl::TDBEdit* DBEdit8;
    vcl::TDBText* DBText8;

    // --- the observation tab
    vcl::TDBMemo* DBMemo1;

    // --- the export tab
    vcl::TDBText* DBTextProdExpo;
    vcl::TLabel* lblQuantExpt;
    vcl::TLabel* lblpesoexpr;
    vcl::TDBEdit* DBEditdrAWN;
    vcl::TGroupBox* GroupBoxExp;
    vcl::TcxGrid* cxGridExportacao;
    vcl::TcxGridDBTableView* cxGridExportacaoDBTV;
    vcl::TPanel* Panel5expindireta;
    vcl::TSpeedButton* btnincluiNEEXP;
    vcl::TSpeedButton* btnAlteraItemExp;
    vcl::TSpeedButton* btnexcluiItemExp;
    data::TQuery* Q_ItemPedidoExportacao;
    data::TUpdateSQL* Upd_ItemPedidoExportacao;
    data::TDataSource* DS_ItemPedidoExportacao;
    // Lives as long as this window.
    TF_DigitacaoPedidoDetalheProdutoExportacao* F_DigitacaoPedidoDetalheProdutoExportacao = nullptr;

    data::TQuery* Q_TabelaPreco;
    data::TDataSource* dsTabelaPreco;
    data::TQuery* Q_Estoque_venda;
    data::TDataSource* DS_Estoque_venda;
    data::TQuery* Q_Disponibilidade;
    data::TDataSource* DS_Disponibilidade;
    data::TQuery* Q_Parametro_Funcionario;
    data::TQuery* Q_Comissao;
    // The client's own code for the product on its latest earlier order.
    data::TQuery* Q_CodigoProdutoClienteAnterior;

    // --- state the order detail reads while the item posts
    bool vMultiTabelaAppPedido = false;
    double vSequencialTabelaPreco = 0;
    double sequencial_produto = 0;
    double Codigo_Almoxarifado = 0;
    QString Old_produto;
    QString New_produto;
    double Old_quantidade = 0;
    double New_quantidade = 0;
    double Quantidade = 0;
    bool AlteraPreco = true;
    bool Gravou = false;
    vcl::TDBRadioGroup* ChkFormaExpedicaoOLD = nullptr;
    double xPeso = 0;
    // The item's total weight: what the post stores as PESO_ITEM.
    double MediaPeso = 0;
    int MediaQuantidade = 0;
    // The unit figure behind lbMedia, so the price never reads it back from the label.
    double vMedia = 0;
    double v_preco_tabela = 0;
    QString vUnidadeMedida;
    int vVisualizaCriterioFat = 0;
    double OldComissao = 0;

    // --- what the order detail calls
    void VerificaExpedicao();
    bool ValidaPermissaoUsuario(double Value);
    bool validaTabelaPrecoItem(vcl::TObject* Sender);
    void FocaEditAposMensagem();
    void Estoque_Vendas(double codigoProduto);
    double RetornaSequencialProduto(double ACod);
    // The criteria, reservation and export tabs' routines.
    void AtualizaDadosReserva();
    void AjustaCriterioExpedicao();
    void ConfiguraExportacao();
    void validaQuantidadeExpIndireta();
    void AtualizaCriterios();
    // quantidade_pedido from Q_Peso, for the item as stored.
    void LeQuantidadePedido();
    void AjustaColunasCriterio();
    // The item stored before a child row refers to it, and put in edit again.
    void GravaItemAntesDoFilho();
    // A lookup of the library's window; Null when nothing was chosen.
    // A non-empty `titulo` is the window's caption while it is open.
    rtl::Variant PesquisaItem(const QString& sql, int resultado, int colunaPadrao, int operadorPadrao,
        bool comBusca, const QList<QPair<QString, rtl::Variant>>& valores, const QString& titulo = QString());
    // The unit weight of an item sold by the unit: its average weight, else
    // the stored item's stock average or its product's net weight.
    double PesoUnitarioExportacao();

    // --- rules
    void CalculaPesoMedio();
    void Valor_Total();
    double RetornaPrecoProduto(double codigoProduto);
    bool PermiteAlterarPreco(double sequencialTabela);
    bool PermiteAlterarFormaExpedicao();
    void HabilitaFormaExpedicao();
    void HabilitaEdicaoPedido();
    void AvancaItem();
    // The campaign holds for the item's product on the order's date and company.
    bool CampanhaValidaProduto(double idCampanha);

    // --- handlers
    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void B_NovoClick(vcl::TObject* Sender);
    void B_GravaClick(vcl::TObject* Sender);
    void B_SairClick(vcl::TObject* Sender);
    bool PodeSair(vcl::TObject* Sender);
    void Codigo_ProdutoEnter(vcl::TObject* Sender);
    void Codigo_ProdutoExit(vcl::TObject* Sender);
    void Codigo_ProdutoKeyDown(vcl::TObject* Sender, int& Key, vcl::TShiftState Shift);
    void B_ProdutoClick(vcl::TObject* Sender);
    void cmbTabelaPrecoCloseUp(vcl::TObject* Sender);
    void cmbTabelaPrecoExit(vcl::TObject* Sender);
    void DBEdit2Enter(vcl::TObject* Sender);
    void DBEdit2Exit(vcl::TObject* Sender);
    void dbRgTipoUnidadeMedidaClick(vcl::TObject* Sender);
    void dbRgTipoUnidadeMedidaExit(vcl::TObject* Sender);
    void AdrockDBRadioGroup2Click(vcl::TObject* Sender);
    void DBEdit3Exit(vcl::TObject* Sender);
    void DBEdit5Exit(vcl::TObject* Sender);
    void DBEdit1Exit(vcl::TObject* Sender);
    void B_CampanhaClick(vcl::TObject* Sender);
    void MostraPainelCampanha(bool mostra);
    void edtI_CamanhaFIFOEnter(vcl::TObject* Sender);
    void edtI_CamanhaFIFOExit(vcl::TObject* Sender);
    void edtI_CamanhaFIFOKeyDown(vcl::TObject* Sender, int& Key, vcl::TShiftState Shift);
    void btnAtualizaEstoqueClick(vcl::TObject* Sender);
    void SpeedButton1Click(vcl::TObject* Sender);
    void Q_Estoque_vendaAfterOpen(data::TDataSet* DataSet);
    void Q_DisponibilidadeAfterOpen(data::TDataSet* DataSet);
    void FormActivate(vcl::TObject* Sender);
    void PageControl1Change(vcl::TObject* Sender);
    void b_adicionaClick(vcl::TObject* Sender);
    void b_alteraClick(vcl::TObject* Sender);
    void B_ExcluiClick(vcl::TObject* Sender);
    void RBDataClick(vcl::TObject* Sender);
    void btnReservaCaixaClick(vcl::TObject* Sender);
    void btnReservaPalletClick(vcl::TObject* Sender);
    void btnExcluiReservaCaixaClick(vcl::TObject* Sender);
    void btnExcluiReservaPalletClick(vcl::TObject* Sender);
    void b_OrdemVendaClick(vcl::TObject* Sender);
    void DBEdit9Exit(vcl::TObject* Sender);
    void DBCheckBox2Click(vcl::TObject* Sender);
    void btnDestinoAbateClick(vcl::TObject* Sender);
    void dbedtDestinoAbateExit(vcl::TObject* Sender);
    void b_DescFaturamentoClick(vcl::TObject* Sender);
    void DBEdit4Exit(vcl::TObject* Sender);
    void btnUnidadeClick(vcl::TObject* Sender);
    void DBEdit6Exit(vcl::TObject* Sender);
    void CalculaValorFaturamento();
    // F3 in an edit of these tabs clicks its lookup button when it is enabled.
    void EditAbaKeyDown(vcl::TObject* Sender, int& Key, vcl::TShiftState Shift);
    // The destination controls of a product classified 'CCO'; other products
    // lose the item's destination.
    void MostraDestinoAbate(const QString& tipoClassificacao, bool limpa);
    void btnincluiNEEXPClick(vcl::TObject* Sender);
    void btnAlteraItemExpClick(vcl::TObject* Sender);
    void btnexcluiItemExpClick(vcl::TObject* Sender);
    void Q_CriterioExpedicaoAfterInsert(data::TDataSet* DataSet);
    void Q_CriterioExpedicaoBeforePost(data::TDataSet* DataSet);
    void Q_ItemPedidoExportacaoAfterInsert(data::TDataSet* DataSet);
    void Q_ItemPedidoExportacaoBeforePost(data::TDataSet* DataSet);
    void Q_ItemPedidoExportacaoAfterOpen(data::TDataSet* DataSet);

private:
    // The user is leaving (PodeSair): a field's exit checks its value but
    // neither saves nor starts the next item, so a refusal is shown once,
    // and the close question decides.
    bool saindo_ = false;
    // The show's steps, in the order FormShow runs them.
    void MostraTabelaDoItem(TF_DigitacaoPedidoDetalhe& d, bool novo);
    void LeAlmoxarifadoPadrao(TF_DigitacaoPedidoDetalhe& d, bool novo);
    void PreparaProduto(TF_DigitacaoPedidoDetalhe& d, bool novo);
    void TravaPedidoFechado(TF_DigitacaoPedidoDetalhe& d, bool novo);
    void MostraComissao(TF_DigitacaoPedidoDetalhe& d, bool novo);
    void MostraEstoqueECriterios(TF_DigitacaoPedidoDetalhe& d, bool novo);
    void HabilitaCamposItem(TF_DigitacaoPedidoDetalhe& d, bool novo);
    void CriaComponentes();
    void CriaPaginas();
    void CriaTabelaPreco(data::TDataSource* item);
    void CriaCamposItem(data::TDataSource* item);
    void CriaEstoqueVenda();
    void CriaDisponibilidade();
    void CriaComissao();
    void Dispoe();
    void Liga();
    // The criteria, observation and export tabs.
    void CriaAbas();
    void CriaAbaGeral(data::TDataSource* item);
    void CriaAbaFaturamento(data::TDataSource* item);
    void CriaCriteriosExpedicao();
    void CriaReservas();
    void CriaObservacao(data::TDataSource* item);
    void CriaAbaExportacao(data::TDataSource* item);
    void DispoeAbas();
    void LigaAbas();
    // Disables the criterion tab's controls of a shipped item, and reads its criteria.
    void HabilitaAbaCriterio();
    // Deletes the current reservation row of `q` after the question.
    void ExcluiReserva(data::TQuery* q, const QString& pergunta, const QString& tabela, const QString& chave);
    data::TDataSet* Item() const;
    rtl::Variant ValorItem(const char* campo) const;
    QString TextoItem(const char* campo) const;
    double NumeroItem(const char* campo) const;
    void DefineItem(const char* campo, const rtl::Variant& valor);
    bool ItemInserindo() const;
    bool ItemEditando() const;
    void EditaItem();
    void PropoePreco();
    void AbreDisponibilidade();
    void Comissao();
    // Steps of the product exit: the client's earlier code and the campaign panel.
    void CodigoProdutoClienteAnterior();
    void MostraCampanhaFIFO();
    // The order's issue date without its time.
    rtl::Variant DiaEmissao() const;
    // The product restriction of a return note and a 'CO' table, with its values.
    QString RestricaoProduto(QList<QPair<QString, rtl::Variant>>& valores) const;
};

} // namespace kalder2
