#pragma once

#include "vcl/Types.h"

namespace vcl {
class TcxGrid;
class TGroupBox;
class TSpeedButton;
} // namespace vcl

namespace kalder {

class TJanelaParametros;
class TListaFilhaParametros;

// "Parâmetros Gerais" / "Permissões": the grids and buttons of the two user
// lists, made when the sub-tab first shows. The lists themselves belong to
// the "Parâmetros Gerais" tab, which reads them with the show.
class TAbaPermissoesGerais
{
public:
    TAbaPermissoesGerais(TJanelaParametros& janela, TListaFilhaParametros& remocaoPedido,
        TListaFilhaParametros& cancelamentoRomaneio);

    vcl::TGroupBox* gbRemocaoPedido;
    vcl::TGroupBox* gbCancelamentoRomaneio;
    vcl::TcxGrid* CXG_RemocaoPedido;
    vcl::TcxGrid* CXG_CancelamentoRomaneio;
    vcl::TSpeedButton* B_AddUserRemovePedido;
    vcl::TSpeedButton* B_ExcluiUserRemovePedido;
    vcl::TSpeedButton* B_AddUserCancelRomaneio;
    vcl::TSpeedButton* B_ExcluiUserCancelRomaneio;

    void B_AddUserRemovePedidoClick(vcl::TObject* Sender);
    void B_ExcluiUserRemovePedidoClick(vcl::TObject* Sender);
    void B_AddUserCancelRomaneioClick(vcl::TObject* Sender);
    void B_ExcluiUserCancelRomaneioClick(vcl::TObject* Sender);

private:
    TListaFilhaParametros& remocaoPedido_;
    TListaFilhaParametros& cancelamentoRomaneio_;
};

} // namespace kalder
