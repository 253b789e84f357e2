#pragma once

#include "framework/C_Form5.h"

#include "rtl/Variant.h"

namespace data {
class TDataSet;
class TDataSource;
class TQuery;
} // namespace data

namespace vcl {
struct TcxCanvas;
struct TcxGridCellViewInfo;
class TcxGrid;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TSpeedButton;
} // namespace vcl

namespace kalder2 {

// How many stores one order may be distributed over.
constexpr int MaximoLojasDistribuicao = 50;

// The name of the store column `coluna` of VORTA_VEN.PEDIDO_DISTRIBUICAO_REDE
// ("CODIGO_CLIENTE_" or "QUANTIDADE_" and the number). A column number is
// the only part of a statement not bound as a value, so anything outside 1
// to 50 raises instead of reaching SQL.
QString ColunaDistribuicao(const char* prefixo, int coluna);

// The store columns in use on an order's distribution: one row per column
// (CODIGO_CLIENTE, COLUNA), in column order; :SEQUENCIAL_PEDIDO is the order.
const QString& SqlLocalizaColuna();

// Statements on the distribution rows of order `pedido`, on the library's
// database; none of them commits.
// A row for every item of the order that has none.
void CriaLinhasDistribuicao(rtl::TComponent* owner, double pedido);
// Store `cliente` in column `coluna` of every row.
void DefineLojaColuna(rtl::TComponent* owner, double pedido, int coluna, const rtl::Variant& cliente);
// Column `coluna` emptied, store and quantities, on every row.
void LiberaColunaDistribuicao(rtl::TComponent* owner, double pedido, int coluna);

// "Redes Lojas": the stores of the order's head office, ticked when they
// already have a distribution column. "&Confirmar" writes the ticks into the
// order's distribution in one transaction: a newly ticked store takes the
// first free column, an unticked one gives its column (and its quantities)
// back; no tick at all removes the distribution.
class TF_DigitacaoPedidoDetalhesRedeLojas : public TF_Single_Form5
{
public:
    explicit TF_DigitacaoPedidoDetalhesRedeLojas(rtl::TComponent* owner);
    ~TF_DigitacaoPedidoDetalhesRedeLojas() override;

    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedidoDetalhesRedeLojas"); }

    vcl::TSpeedButton* B_Adicionar;
    vcl::TcxGrid* cxGridRedesLojas;
    vcl::TcxGridDBTableView* cxGridRedesLojasDBTV;
    vcl::TcxGridDBColumn* cxGridRedesLojasDBTVSELECIONADO;
    data::TQuery* Q_RedesLojas;
    data::TDataSource* DS_RedesLojas;
    data::TQuery* Q_LocalizaColuna;

    // The order whose stores are chosen; set before showing.
    double SequencialPedido = 0;
    // The stores ticked now.
    int qtdeAdicionada = 0;

    void FormShow(vcl::TObject* Sender);
    void cxGridRedesLojasDBTVSELECIONADOPropertiesChange(vcl::TObject* Sender);
    void B_AdicionarClick(vcl::TObject* Sender);
    void cxGridRedesLojasDBTVCustomDrawCell(
        vcl::TcxCanvas& ACanvas, const vcl::TcxGridCellViewInfo& AViewInfo);
    void GravaLojasSelecionadas();
};

} // namespace kalder2
