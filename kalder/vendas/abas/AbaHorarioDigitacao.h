#pragma once

#include "framework/C_DetailGridXE.h"

#include "rtl/Variant.h"

#include <QString>

#include <optional>

namespace data {
class TDataSource;
class TFDQuery;
} // namespace data
namespace vcl {
class TcxDBTimeEdit;
class TcxGrid;
class TDBCheckBox;
class TDBEdit;
class TGroupBox;
class TSpeedButton;
class TTabSheet;
} // namespace vcl

namespace kalder {

class TJanelaParametros;

// Why a user's order hours cannot be saved: the message and its box.
struct TRecusaHorario
{
    QString Texto;
    vcl::TMsgDlgType Tipo;
};
// The rules of a user's order hours, in their order; the hours are compared
// as times of day, whatever date they carry. None: the hours may be saved.
std::optional<TRecusaHorario> RecusaHorarioExcecao(const rtl::Variant& inicial, const rtl::Variant& final);

// "Detalhe Exceções": one user's order hours, on the current row of the
// hours list, for one action of the tab.
class TF_ParametrosVendaDetalheExcecoesHorario : public TCF_DetailGridXE
{
public:
    TF_ParametrosVendaDetalheExcecoesHorario(rtl::TComponent* owner, data::TDataSource* fonte);
    QString ClassName() const override { return QStringLiteral("TF_ParametrosVendaDetalheExcecoesHorario"); }

    vcl::TDBEdit* edtUsuario;
    vcl::TSpeedButton* btnUsuario;
    vcl::TcxDBTimeEdit* cxdbHoraInicial;
    vcl::TcxDBTimeEdit* cxdbHoraFinal;

    void btnUsuarioClick(vcl::TObject* Sender);
    void edtUsuarioExit(vcl::TObject* Sender);
};

// The dialog while one action of the tab runs; null otherwise.
extern TF_ParametrosVendaDetalheExcecoesHorario* F_ParametrosVendaDetalheExcecoesHorario;

// "Pedido" / "Horário Digitação": the hours of the day in which the company's
// orders may be typed, and users with hours of their own, each written by
// the dialog apart from the row's save.
class TAbaHorarioDigitacao
{
public:
    explicit TAbaHorarioDigitacao(TJanelaParametros& janela);

    vcl::TTabSheet* tabHorarioDigitacao;
    vcl::TDBCheckBox* dbchkAtivaHorario;
    vcl::TcxDBTimeEdit* edtHoraInicial;
    vcl::TcxDBTimeEdit* edtHoraFinal;
    vcl::TGroupBox* gbExcecoesHorario;
    vcl::TcxGrid* cxgExcecoes;
    vcl::TSpeedButton* btnAdicionarHorarioPedido;
    vcl::TSpeedButton* btnAtualizaHorarioPedido;
    vcl::TSpeedButton* btnExcluirHorarioPedido;
    data::TFDQuery* Q_ExcecoesUsuarioPedidos;
    data::TDataSource* DS_ExcecoesUsuarioPedidos;

    void dbchkAtivaHorarioClick(vcl::TObject* Sender);
    void btnAdicionarHorarioPedidoClick(vcl::TObject* Sender);
    void btnAtualizaHorarioPedidoClick(vcl::TObject* Sender);
    void btnExcluirHorarioPedidoClick(vcl::TObject* Sender);

private:
    void Reabre();
    // Runs `acao` on a dialog made for it, then reads the list again.
    void ComDialogo(const std::function<void(TF_ParametrosVendaDetalheExcecoesHorario&)>& acao);

    TJanelaParametros& janela_;
};

} // namespace kalder
