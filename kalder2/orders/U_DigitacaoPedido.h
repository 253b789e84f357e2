#pragma once

#include "framework/C_EntryGrid5.h"

#include "rtl/DateTime.h"
#include "rtl/Variant.h"

#include <QPointer>
#include <QList>
#include <QSet>
#include <QString>

namespace data {
class TDataSource;
class TQuery;
class TUpdateSQL;
} // namespace data
namespace vcl {
class TButton;
class TCheckBox;
class TComboBox;
class TDBLookupComboBox;
class TDateTimePicker;
class TEdit;
class TGroupBox;
class TLabel;
class TMenuItem;
class TPanel;
class TSpeedButton;
class TcxGrid;
class TcxGridBandedColumn;
class TcxGridDBBandedTableView;
class TcxGridDBTableView;
class TcxGridLevel;
class TcxStyle;
} // namespace vcl

namespace kalder2 {

class TF_DigitacaoPedidoDetalhe;
class TF_SEFAZ;
struct TFiltroListaPedidos;

// The routing return that holds an order (0 = none) and its row for it.
struct TRetornoPedido
{
    int idRoteirizador = 0;
    int idRoteirizadorPedido = 0;
};

// The sales-order list of one company: it searches the company's orders by
// period, status, field and word into a banded grid with the items as a
// detail level, and MainTable is the order header that the order detail
// edits in place through the record protocol; the header rules are
// MainTable's events (U_DigitacaoPedidoRegras.cpp), the actions on the list
// are in U_DigitacaoPedidoAcoes.cpp. Other windows read the public members.
class TF_DigitacaoPedido : public TF_EntryGrid5
{
public:
    explicit TF_DigitacaoPedido(rtl::TComponent* owner);
    ~TF_DigitacaoPedido() override;

    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedido"); }

    // --- search panel
    vcl::TPanel* pnTop;
    vcl::TLabel* lbEmpresa;
    vcl::TDBLookupComboBox* ComboEmpresa;
    vcl::TLabel* lbPeriodo;
    vcl::TComboBox* ComboPeriodo;
    vcl::TPanel* pnData;
    vcl::TDateTimePicker* Data;
    vcl::TLabel* lb1;
    vcl::TDateTimePicker* DataFinal;
    vcl::TComboBox* ComboTipoData;
    vcl::TComboBox* ComboCampo;
    vcl::TComboBox* ComboOperador;
    vcl::TEdit* Word_Search;
    vcl::TPanel* pnPesqCliente;
    vcl::TSpeedButton* btnPesquisaCliente;
    vcl::TLabel* lbCliente;
    vcl::TPanel* pnPesqEquipeVendas;
    vcl::TSpeedButton* btnPesqEquipeVendas;
    vcl::TLabel* lbEquipeVendas;
    vcl::TPanel* pnPesqRegiaoVenda;
    vcl::TSpeedButton* btnPesqRegiaoVenda;
    vcl::TLabel* lbRegiaoVenda;
    vcl::TPanel* pnl_aguardando_liberacao_preco;
    vcl::TCheckBox* cb_somente_aguardando_liberacao;
    vcl::TGroupBox* gbSituacoes;
    vcl::TCheckBox* cbSituacoes;
    vcl::TCheckBox* cbIncompletos;
    vcl::TCheckBox* cbPendentes;
    vcl::TCheckBox* cbAprovados;
    vcl::TCheckBox* cbEmExpedicao;
    vcl::TCheckBox* cbFaturados;
    vcl::TCheckBox* cbCancelados;
    vcl::TCheckBox* cbReprovados;
    vcl::TCheckBox* cbExpedidos;
    vcl::TButton* cxButton1;

    // --- grid and bottom panels
    vcl::TcxGrid* grd_Pedido;
    vcl::TcxGridLevel* lvl_Pedido;
    vcl::TcxGridDBBandedTableView* view_Pedido;
    vcl::TcxGridLevel* lvl_ItemPedido;
    vcl::TcxGridDBTableView* view_ItemPedido;
    vcl::TcxStyle* cxStyle3;
    vcl::TcxStyle* cxStyle4;
    vcl::TPanel* Panel1;
    vcl::TButton* B_Carregamento;
    vcl::TButton* B_Cancela;
    vcl::TButton* B_MoverPedido;
    vcl::TPanel* pnlBottom;
    vcl::TButton* b_SelecionarTodos;
    vcl::TButton* b_DesmarcarTodos;
    vcl::TButton* b_InverterSelecao;
    vcl::TButton* btnExportaExcel;
    vcl::TButton* b_Expandir;
    vcl::TButton* b_Retrair;
    vcl::TMenuItem* Localiza1;
    vcl::TMenuItem* Estoque1;

    // --- datasets
    data::TQuery* Q_Empresa;
    data::TDataSource* DsQ_Empresa;
    data::TQuery* Q_Parametros;
    data::TQuery* Q_VerificaPermissao;
    data::TQuery* Q_Funcionario;
    data::TQuery* Q_ItemPedido;
    data::TDataSource* DS_ItemPedido;
    data::TQuery* Q_Observacoes;
    data::TUpdateSQL* UPD_Observacoes;
    data::TDataSource* DS_Observacoes;
    data::TQuery* Q_Nota_Saida;
    data::TQuery* Q_EspecieCobranca;
    data::TQuery* Q_AcordoComercial;
    data::TQuery* Q_VerificaBoletimOcorrencia;

    // --- fields other windows read
    QString MainTableOriginal;
    QString SqlItemPedido;
    QString vFiltro_digitacao_pedido;
    int v_controla_numeracao_pedido = 0;
    QString vCalculoFaturamento;
    int vGerarRomaneioPedido = 0;
    bool novo = false;
    bool altera = false;
    bool validarGravacaoPedido = false;
    bool vSelecao = false;
    bool ChamadaTelaDetalhe = false;
    QString Log;
    double codigo_agente = 0;
    bool vExibirQtdeNegociadaMixProduto = false;
    bool vQtdeNegociadaPorItem = false;
    int ProcessoSimplificadoExpedicaoManual = 0;
    TF_SEFAZ* F_SEFAZ = nullptr;
    // The order detail while "Novo" or "Altera" has it open.
    QPointer<TF_DigitacaoPedidoDetalhe> F_DigitacaoPedidoDetalhe;

    // --- the search and the search panel
    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void FormDestroy(vcl::TObject* Sender);
    void B_LocalizaClick(vcl::TObject* Sender);
    void BuscaPermissaoUsuario();
    void ComboCampoCloseUp(vcl::TObject* Sender);
    void ComboPeriodoCloseUp(vcl::TObject* Sender);
    void ComboEmpresaCloseUp(vcl::TObject* Sender);
    void Word_SearchChange(vcl::TObject* Sender);
    void Word_SearchEnter(vcl::TObject* Sender);
    void Word_SearchExit(vcl::TObject* Sender);
    void Word_SearchKeyDown(vcl::TObject* Sender, int& Key, vcl::TShiftState Shift);
    void btnPesquisaClienteClick(vcl::TObject* Sender);
    void btnPesqEquipeVendasClick(vcl::TObject* Sender);
    void btnPesqRegiaoVendaClick(vcl::TObject* Sender);
    void cbSituacoesClick(vcl::TObject* Sender);
    void cbSituacaoClick(vcl::TObject* Sender);
    void cb_somente_aguardando_liberacaoClick(vcl::TObject* Sender);
    void cxButton1Click(vcl::TObject* Sender);
    // The period a search by ComboPeriodo's item gives for that day.
    static void Periodo(int item, rtl::TDateTime hoje, rtl::TDateTime& inicio, rtl::TDateTime& fim);

    // --- the grid
    void view_PedidoFocusedRecordChanged();
    void view_PedidoCellDblClick();
    void view_PedidoSELECIONAPropertiesEditValueChanged(vcl::TObject* Sender);
    void b_SelecionarTodosClick(vcl::TObject* Sender);
    void b_DesmarcarTodosClick(vcl::TObject* Sender);
    void b_InverterSelecaoClick(vcl::TObject* Sender);
    void b_ExpandirClick(vcl::TObject* Sender);
    void b_RetrairClick(vcl::TObject* Sender);
    void btnExportaExcelClick(vcl::TObject* Sender);
    void MainTableAfterOpen(data::TDataSet* DataSet);
    void MainTableAfterScroll(data::TDataSet* DataSet);
    void Q_EmpresaAfterOpen(data::TDataSet* DataSet);
    void Q_EmpresaAfterScroll(data::TDataSet* DataSet);
    void Q_ItemPedidoBeforeOpen(data::TDataSet* DataSet);
    void Altera1Click(vcl::TObject* Sender);

    // --- header rules (MainTable's events)
    void MainTableNewRecord(data::TDataSet* DataSet);
    void MainTableAfterInsert(data::TDataSet* DataSet);
    void MainTableBeforeEdit(data::TDataSet* DataSet);
    void MainTableBeforePost(data::TDataSet* DataSet);
    void MainTableAfterPost(data::TDataSet* DataSet);
    void MainTableAfterCancel(data::TDataSet* DataSet);
    void MainTableBeforeDelete(data::TDataSet* DataSet);
    void Q_ObservacoesAfterPost(data::TDataSet* DataSet);
    void geraRegistroNumeroReservado();
    void verificaPedidoPedentes();
    void verificaPedidoEntregaFutura();
    void ConsultaClienteNotaRemessaSituacaoSEFAZ();
    // The working-day limit: Dias times the next working day after the date.
    rtl::TDateTime SomaDiasUteis(int Dias, rtl::TDateTime Data);

    // --- actions
    void B_NovoClick(vcl::TObject* Sender);
    void B_AlteraClick(vcl::TObject* Sender);
    void B_CancelaClick(vcl::TObject* Sender);
    void B_MoverPedidoClick(vcl::TObject* Sender);
    void B_CarregamentoClick(vcl::TObject* Sender);
    void B_PrintClick(vcl::TObject* Sender);
    void B_Pesquisa_PrincipalClick(vcl::TObject* Sender);
    // What the load-list window takes of this list: its search and its
    // rights and parameters queries.
    TFiltroListaPedidos FiltroRomaneio();
    QString EqpVenda();
    QString RegVenda();
    void Cancela_Pedido(double pedido);
    TRetornoPedido verificaPedidoTemRoteirizador(int codigoEmpresa, int pedido);
    void AtualizaListaPedidos();

private:
    // The constructor's parts, in the order it runs them.
    void CriaComponentes();
    void DefinePropriedades();
    void DefineConsultas();
    void DefineGravacao();
    void DefineGrades();
    void Dispoe();
    void Liga();
    void HabilitaFiltrosPeriodo(bool habilita);
    void MarcaTodos(int valor);
    void InverteSelecao();
    // Writes SELECIONA of the grid's copy of one order (never PEDIDO).
    void GravaSelecao(int recordIndex, int valor);
    void CarregaItensPedidos();
    void AtualizaBotoesLinha();
    // Searches again on behalf of an action and goes back to the order.
    void LocalizaDeNovo(const rtl::Variant& sequencialPedido);
    rtl::Variant Pesquisa(const QString& sql, int campoResultado);
    vcl::TCheckBox* const* CaixasSituacao() const;
    char VerificaSituacaoSefazCliente(double CodigoEmpresa, double CodigoCliente);
    void RegistraOcorrenciaSefaz(double CodigoCliente, const QString& cgc, const QString& xml);
    void RegistraBloqueioSefaz(double CodigoCliente);
    // The checks of the header's save (MainTableBeforePost), in the order
    // they run: each refuses with its message or fills in what the save derives.
    struct TGravacao;
    using TPassoGravacao = void (TF_DigitacaoPedido::*)(TGravacao&);
    void ConfereCategoriaEmUso(TGravacao& g);
    void DefineTipoFrete(TGravacao& g);
    void ConfereGruposIcmsDaCategoria(TGravacao& g);
    void ConfereEnderecosDoCliente(TGravacao& g);
    void DefineRegiaoDoCliente(TGravacao& g);
    void ConfereNotaReservada(TGravacao& g);
    void ConfereRegiaoDoUsuario(TGravacao& g);
    void ConfereEquipeVenda(TGravacao& g);
    void GuardaAgente(TGravacao& g);
    void ConfereOutroPedidoNoDia(TGravacao& g);
    void ConfereClientesBloqueados(TGravacao& g);
    void ConfereClienteDoRepresentante(TGravacao& g);
    void DefineTabelaPreco(TGravacao& g);
    void ConfereTabelaBloqueada(TGravacao& g);
    void ConfereTabelaDoRepresentante(TGravacao& g);
    void DefineCondicaoPagamento(TGravacao& g);
    void ConfereCondicaoDoCliente(TGravacao& g);
    void ConfereCondicaoDaTabela(TGravacao& g);
    void ConfereEspecieCobranca(TGravacao& g);
    void ConfereRegrasDaRegiao(TGravacao& g);
    void ConfereCategoriaPermitida(TGravacao& g);
    void ConfereClienteDoAgente(TGravacao& g);
    void ConfereAlmoxarifadoDoTerceiro(TGravacao& g);
    void ConfereCategoriaEmExpedicao(TGravacao& g);
    void ConfereLimitesDoCliente(TGravacao& g);
    void ConfereTetosDeDesconto(TGravacao& g);
    void DefineLocalEntrega(TGravacao& g);
    void ConfereSecaoComercial(TGravacao& g);
    void ConfereSuframa(TGravacao& g);
    void ConferePedidoPlataformaAgrupado(TGravacao& g);
    void ConfereNotaTransmitida(TGravacao& g);
    void ConferePortoExportacao(TGravacao& g);
    void ConsultaSituacoesSefaz(TGravacao& g);
    void ConfereEquipeDoReentregue(TGravacao& g);
    void DefineAcordoComercial(TGravacao& g);
    void ConfereNotaDevolucao(TGravacao& g);
    void DefineSetorVenda(TGravacao& g);
    void ExcluiDistribuicaoDesligada(TGravacao& g);
    void ConfereDataEntregaExigida(TGravacao& g);
    void ConfereEntidadesAtivas(TGravacao& g);
    void ConfereFreteCobrado(TGravacao& g);
    void GravaNumeracaoDoNovo(TGravacao& g);

    bool clicandoSituacao_ = false;
    bool textoPorCodigo_ = false;
    // Nothing else was pending when the row went into edit (selection posts).
    bool selecaoSemPendencias_ = false;
    // The status boxes in the order the status condition lists them.
    vcl::TCheckBox* caixas_[8] = {};
};

} // namespace kalder2
