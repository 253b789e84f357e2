#pragma once

#include "framework/C_Form5.h"

#include <QList>

namespace data {
class TDataSet;
class TDataSource;
class TQuery;
} // namespace data
namespace vcl {
class TcxGrid;
class TcxGridDBTableView;
class TMenuItem;
class TPageControl;
class TPanel;
class TRadioGroup;
class TSpeedButton;
class TTabSheet;
} // namespace vcl

namespace kalder2 {

class TF_DigitacaoPedidoDetalhe;

// The cuts of the order's client still to be taken back, and those
// discarded: the selected pending cuts are taken back into the current
// order (after its client's limit checks) or discarded for good.
class TF_DigitacaoPedidoListaCortesProdutos : public TF_Single_Form5
{
public:
    // `owner` is the order detail whose order receives what is taken back.
    explicit TF_DigitacaoPedidoListaCortesProdutos(rtl::TComponent* owner);
    ~TF_DigitacaoPedidoListaCortesProdutos() override;

    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedidoListaCortesProdutos"); }

    TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe = nullptr;

    vcl::TSpeedButton* btnRecuperar;
    vcl::TSpeedButton* btnDescartar;
    vcl::TMenuItem* Recuperar1;
    vcl::TMenuItem* Descartar1;
    vcl::TRadioGroup* rdgTipoFiltro;
    vcl::TPageControl* pgcCortes;
    vcl::TTabSheet* tabPendentes;
    vcl::TTabSheet* tabDescartados;
    vcl::TcxGrid* cxGridPendentes;
    vcl::TcxGridDBTableView* cxGridPendentesDBTV;
    vcl::TcxGrid* cxGridDescartados;
    vcl::TcxGridDBTableView* cxGridDescartadosDBTV;
    vcl::TPanel* pnlBotoes;
    vcl::TSpeedButton* btnSelecionarTodos;
    vcl::TSpeedButton* btnDesmarcarTodos;
    vcl::TSpeedButton* btnInverterSelecao;
    data::TQuery* Q_Pendentes;
    data::TDataSource* DS_Pendentes;
    data::TQuery* Q_Descartados;
    data::TDataSource* DS_Descartados;

    static const QString& SqlPendentes();
    static const QString& SqlDescartados();

    void FormShow(vcl::TObject* Sender);
    void rdgTipoFiltroClick(vcl::TObject* Sender);
    void Q_PendentesAfterOpen(data::TDataSet* DataSet);
    void Q_DescartadosAfterOpen(data::TDataSet* DataSet);
    void btnSelecionarTodosClick(vcl::TObject* Sender);
    void btnDesmarcarTodosClick(vcl::TObject* Sender);
    void btnInverterSelecaoClick(vcl::TObject* Sender);
    void btnDescartarClick(vcl::TObject* Sender);
    void btnRecuperarClick(vcl::TObject* Sender);
    void HabilitaControles(bool habilita);

private:
    enum class Marca { Todos, Nenhum, Inverte };
    void Marca(Marca marca);
    void AbreListas();
    // The selected rows' items (those with stock when comStock), key 19 of
    // the scratch table cleared and filled with them; their total value.
    QList<double> Selecionados(bool comEstoque, double* valor, int* marcados);
    void Recupera();
};

} // namespace kalder2
