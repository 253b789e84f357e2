/*
 * Fixes the shared window's variant to Carregamento; the base is built first, so b_Enviar can copy
 * its send button pointer.
 */
#include "loadlists/U_Adiciona_Pedido_Romaneio_Carregamento.h"

namespace kalder2 {

TF_AdicionaPedidoRomaneioCarregamento::TF_AdicionaPedidoRomaneioCarregamento(
    rtl::TComponent* owner, const TFiltroListaPedidos& filtro)
    : TF_AdicionaPedidoRomaneio(owner, filtro, TVarianteRomaneio::Carregamento)
    , b_Enviar(b_enviar)
{
    Created();
}

TF_AdicionaPedidoRomaneioCarregamento::~TF_AdicionaPedidoRomaneioCarregamento() = default;

} // namespace kalder2
