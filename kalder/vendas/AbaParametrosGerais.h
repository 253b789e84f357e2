#pragma once

#include "vcl/Types.h"

#include "vendas/ListaFilhaParametros.h"
#include "vendas/ParametrosVendaMembros.h"

namespace vcl {
class TcxGrid;
class TDBCheckBox;
class TDBEdit;
class TGroupBox;
class TSpeedButton;
} // namespace vcl

namespace kalder {

class TF_ParametrosVendaDetalhe;

// "Parâmetros Gerais": the company's general sales options below the
// exchange limit and the carrier, the transfer settings, the client
// pre-registration and the two user lists of "Permissões", which are written
// when they change, apart from the row's save.
class TAbaParametrosGerais
{
public:
    explicit TAbaParametrosGerais(TF_ParametrosVendaDetalhe& janela);

    TControlesMembro Almoxarifado;
    TControlesMembro TabelaPreco;
    TControlesMembro CategoriaTransferencia;
    TControlesMembro CategoriaEntrada;
    TControlesMembro TransportadoraTransferencia;
    vcl::TDBCheckBox* DBCHK_LimitarDias;
    vcl::TDBEdit* DBEDT_DiasLimiteRomaneio;

    // "Permissões".
    TListaFilhaParametros RemocaoPedido;
    TListaFilhaParametros CancelamentoRomaneio;
    data::TFDQuery* Q_RemocaoPedido;
    data::TFDQuery* Q_CancelamentoRomaneio;
    vcl::TGroupBox* gbRemocaoPedido;
    vcl::TGroupBox* gbCancelamentoRomaneio;
    vcl::TcxGrid* CXG_RemocaoPedido;
    vcl::TcxGrid* CXG_CancelamentoRomaneio;
    vcl::TSpeedButton* B_AddUserRemovePedido;
    vcl::TSpeedButton* B_ExcluiUserRemovePedido;
    vcl::TSpeedButton* B_AddUserCancelRomaneio;
    vcl::TSpeedButton* B_ExcluiUserCancelRomaneio;

    void DBCHK_LimitarDiasClick(vcl::TObject* Sender);
    void B_AddUserRemovePedidoClick(vcl::TObject* Sender);
    void B_ExcluiUserRemovePedidoClick(vcl::TObject* Sender);
    void B_AddUserCancelRomaneioClick(vcl::TObject* Sender);
    void B_ExcluiUserCancelRomaneioClick(vcl::TObject* Sender);

private:
    TF_ParametrosVendaDetalhe& janela_;
};

} // namespace kalder
