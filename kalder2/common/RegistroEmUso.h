#pragma once

#include <QString>

#include <functional>

namespace rtl {
class TComponent;
}

namespace kalder2 {

// Two stations on one order or one load list: the refusals, and the end of a
// bounded wait for a row that another session holds (SQLSTATE 55P03).

// "O pedido N está sendo alterado por USUARIO. Tente novamente."; without a
// user, "... por outro usuário. ...".
QString TextoPedidoEmUso(const QString& numero, const QString& usuario);
// The same for a load list ("O romaneio N ...").
QString TextoRomaneioEmUso(const QString& romaneio, const QString& usuario);
// A write on an order that another station closed meanwhile.
QString TextoPedidoFechadoPorOutro(const QString& numero);

// Runs `acao`; a lock wait that ends in it is raised again as
// TextoPedidoEmUso, with the user the server names as holding the order.
void ComPedido(
    rtl::TComponent* owner, double pedido, const QString& numero, const std::function<void()>& acao);
// The same for the load list `romaneio`.
void ComRomaneio(rtl::TComponent* owner, double romaneio, const std::function<void()>& acao);

} // namespace kalder2
