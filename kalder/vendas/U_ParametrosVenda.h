#pragma once

#include "framework/C_EntryGridXE.h"
#include "vendas/controles/JanelaParametros.h"
#include "regras/ParametrosVendaEscritas.h"
#include "regras/ParametrosVendaVerificacoes.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

namespace data {
class TDataSet;
class TDataSource;
class TFDQuery;
} // namespace data
namespace vcl {
class TcxGrid;
class TcxGridDBColumn;
class TcxGridDBTableView;
} // namespace vcl

namespace kalder {

class TF_ParametrosVendaDetalhe;

// The sales-parameters list window, opened by Ex_F_ParametrosVenda: one row
// per permitted company, read fresh at every show and search. New, Change
// and Delete hand the current row to a fresh TF_ParametrosVendaDetalhe
// through the record protocol; the row's rules live in MainTable's events.
class TF_ParametrosVenda : public TCF_EntryGridXE
{
public:
    explicit TF_ParametrosVenda(rtl::TComponent* owner);
    ~TF_ParametrosVenda() override;

    QString ClassName() const override { return QStringLiteral("TF_ParametrosVenda"); }

    vcl::TcxGrid* cxGridParametros;
    vcl::TcxGridDBTableView* cxGridParametrosDBTV;
    vcl::TcxGridDBColumn* cxGridParametrosDBTVCODIGO_EMPRESA;
    vcl::TcxGridDBColumn* cxGridParametrosDBTVRAZAO_SOCIAL;
    data::TFDQuery* Q_ObservacaoBloqueioDevolucao;
    data::TDataSource* DS_ObservacaoBloqueioDevolucao;
    // What the detail window and its tabs use of this window.
    TListaParametros Linha;
    // Run by the save's job steps.
    data::TFDQuery* Q_ValidaJob;
    data::TFDQuery* Q_AtualizaParametrosNotificacao;
    data::TFDQuery* Q_AtualizaParametrosCancelamento;
    data::TFDQuery* Q_AtualizaParametroPontualidade;
    data::TFDQuery* Q_AtualizaParametroInatividade;
    data::TFDQuery* Q_AtualizaParametroMaiorAcumulo;
    data::TFDQuery* Q_AtualizaParametroInadimplencia;

    // The detail window of the action running; nil once it is released.
    QPointer<TF_ParametrosVendaDetalhe> F_ParametrosVendaDetalhe;

    // The checks of a save, in order, with the job slots (MainTableBeforePost).
    std::vector<TPassoVerificacao> PassosVerificacao;
    // The writes the last save's checks asked for, run by MainTableAfterPost.
    TEscritasGravacao EscritasGravacao;
    // The step that refused the last post (0: it passed).
    int PassoRecusado = 0;

    // --- handlers
    void FormShow(vcl::TObject* Sender);
    void btnNovoClick(vcl::TObject* Sender);
    void btnAlteraClick(vcl::TObject* Sender);
    void btnExcluiClick(vcl::TObject* Sender);
    void btnLocalizaClick(vcl::TObject* Sender);
    void cxGridParametrosDBTVDblClick(vcl::TObject* Sender);
    void MainTableAfterInsert(data::TDataSet* DataSet);
    void MainTableBeforePost(data::TDataSet* DataSet);
    void MainTableAfterOpen(data::TDataSet* DataSet);
    void MainTableAfterPost(data::TDataSet* DataSet);
    void MainTableBeforeDelete(data::TDataSet* DataSet);
    void Q_ObservacaoBloqueioDevolucaoBeforeOpen(data::TDataSet* DataSet);
    // Whether the system bills by method M.
    bool Fn_CalculoFaturamentoMetodoM();

private:
    void Reabre();
};

// The display formats of the row's numeric columns, applied by the list's AfterOpen.
struct TFormatoColuna
{
    const char* Coluna;
    const char* Formato;
};
const std::vector<TFormatoColuna>& FormatosParametrosVenda();

} // namespace kalder
