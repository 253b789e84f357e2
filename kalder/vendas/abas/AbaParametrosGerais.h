#pragma once

#include "vcl/Types.h"

#include "vendas/dialogos/ListaFilhaParametros.h"
#include "vendas/controles/ParametrosVendaMembros.h"

namespace vcl {
class TDBCheckBox;
class TDBEdit;
} // namespace vcl

namespace kalder {

class TJanelaParametros;

// "Parâmetros Gerais": the company's general sales options below the
// exchange limit and the carrier, the transfer settings, the client
// pre-registration and the two user lists of "Permissões", which are written
// when they change, apart from the row's save (their grids and buttons are
// TAbaPermissoesGerais).
class TAbaParametrosGerais
{
public:
    explicit TAbaParametrosGerais(TJanelaParametros& janela);

    TControlesMembro Almoxarifado;
    TControlesMembro TabelaPreco;
    TControlesMembro CategoriaTransferencia;
    TControlesMembro CategoriaEntrada;
    TControlesMembro TransportadoraTransferencia;
    vcl::TDBCheckBox* DBCHK_LimitarDias;
    vcl::TDBEdit* DBEDT_DiasLimiteRomaneio;

    // "Permissões": read with the show.
    TListaFilhaParametros RemocaoPedido;
    TListaFilhaParametros CancelamentoRomaneio;
    data::TFDQuery* Q_RemocaoPedido;
    data::TFDQuery* Q_CancelamentoRomaneio;

    void DBCHK_LimitarDiasClick(vcl::TObject* Sender);

private:
    TJanelaParametros& janela_;
};

} // namespace kalder
