#pragma once

#include "vcl/Types.h"

#include "vendas/dialogos/ListaFilhaParametros.h"

#include "forms/Consultas.h"

#include <QString>

namespace data {
class TDataSource;
class TFDConnection;
class TFDQuery;
} // namespace data
namespace vcl {
class TcxDBCheckBox;
class TcxGrid;
class TcxGridTableView;
class TDBEdit;
class TDBRadioGroup;
class TPageControl;
class TSpeedButton;
class TTabControl;
class TTabSheet;
} // namespace vcl

namespace kalder {

class TJanelaParametros;

// The scope column of an exception week for the form of exception: "R" a
// sales region, "J" a delivery window, anything else a product line.
const char* ColunaEscopoDataEntrega(const QString& tipo);

// The weeks' writes, each committed on its own on `conexao`. One row per
// company, scope and weekday is the weeks' unique rule: a week another
// workstation wrote meanwhile is already there, and nothing is doubled.
// The default general week, only while the company has none.
void InsereSemanaGeral(data::TFDConnection& conexao, double empresa);
// The general week copied into one scope (the others 0).
void InsereSemanaExcecao(
    data::TFDConnection& conexao, double empresa, double regiao, double linha, double janela);

// "Pedido" / "Data Entrega": the earliest delivery date an order may carry,
// by the weekday and hour it is typed, in a general week of the company and
// in exception weeks of one region, line or delivery window each, plus the
// users exempt from the rule. The weeks and the users are written at once,
// apart from the row's save, each in a short transaction of its own.
class TAbaDataEntrega
{
public:
    explicit TAbaDataEntrega(TJanelaParametros& janela);

    vcl::TTabSheet* tabDataEntrega;
    vcl::TPageControl* pgDataEntrega;
    vcl::TcxDBCheckBox* ckbValidarDataEntregaPedido;
    vcl::TDBRadioGroup* rdgTipoValidacaoData;
    vcl::TSpeedButton* btnAdicionarExcecaoRegiaoVenda;
    vcl::TSpeedButton* btnExcluirExcecaoRegiaoVenda;
    vcl::TTabControl* tabControlDataEntrega;
    vcl::TcxGrid* cxGridDataEntregaPedido;
    vcl::TcxGridTableView* cxGridDataEntregaPedidoDBTV;
    vcl::TDBEdit* edtDiasMaximoEntrega;
    vcl::TDBRadioGroup* rdgTipoDiasMaximoEntrega;

    data::TFDQuery* Q_DescricaoAbaDataEntrega;
    data::TFDQuery* Q_TabelaHorariosDataEntrega;
    data::TDataSource* DS_TabelaHorariosDataEntrega;

    // "Exceções": the exempt users.
    TListaFilhaParametros UsuarioExcecao;
    data::TFDQuery* Q_ExcecoesUsuarioDataEntrega;
    vcl::TcxGrid* grdExcecoesUsuarioDataEntrega;
    vcl::TSpeedButton* SpeedButton45;
    vcl::TSpeedButton* SpeedButton46;

    // The show's step 4: the activation box at the left of its row.
    void AlinhaAtivacao();
    // Applies VALIDAR_DATA_ENTREGA_PEDIDO: off closes the week and disables
    // the scope controls; on rebuilds the tabs on the general week.
    void AplicaAtivacao();
    // The tabs again, with the scope `identificador` selected (0 the general week).
    void ReconstroiAbas(double identificador);
    // "Forma de Exceção" only while no exception week exists.
    void HabilitaFormaExcecao();

    void ckbValidarDataEntregaPedidoPropertiesEditValueChanged(vcl::TObject* Sender);
    void tabControlDataEntregaChange(vcl::TObject* Sender);
    void btnAdicionarExcecaoRegiaoVendaClick(vcl::TObject* Sender);
    void btnExcluirExcecaoRegiaoVendaClick(vcl::TObject* Sender);
    void cxGridDataEntregaPedidoDBTVKeyDown(vcl::TObject* Sender, int& Key, vcl::TShiftState Shift);
    void SpeedButton45Click(vcl::TObject* Sender);
    void SpeedButton46Click(vcl::TObject* Sender);

private:
    double Empresa() const;
    QString TipoExcecao() const;
    // The scope of the selected tab (0 for "Geral" or no tab).
    double IdentificadorDaAba() const;
    void AbreSemana(double identificador);
    // A write of the weeks apart from the row's save, in its own transaction.
    void EscreveSemanas(const QString& sql, std::initializer_list<forms::TValor> valores);
    void AplicaSemana();

    TJanelaParametros& janela_;
    bool aplicando_ = false;
};

} // namespace kalder
