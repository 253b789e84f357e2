/*
 * Turns a lock wait on an order or a load list into a message naming the user who holds it.
 * ComPedido and ComRomaneio pass the action to forms::ComBloqueio with a lambda that builds the
 * text, and only that lambda asks the server, through usuarioBloqueio, who holds the row.
 */
#include "common/RegistroEmUso.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"

#include "forms/RegistroEmUso.h"

#include "data/Query.h"

#include <memory>

namespace kalder2 {

namespace {

// The user of the session that holds the row, as the server knows it; empty
// when it does not.
QString usuarioBloqueio(rtl::TComponent* owner, const QString& funcao, double chave)
{
    auto q = Consulta(owner, QString());
    return forms::UsuarioBloqueio(*q, funcao, rtl::Variant(chave));
}

} // namespace

QString TextoPedidoEmUso(const QString& numero, const QString& usuario)
{
    return QStringLiteral("O pedido ") + numero + QStringLiteral(" está sendo alterado por ")
        + forms::PorQuem(usuario) + QStringLiteral(". Tente novamente.");
}

QString TextoRomaneioEmUso(const QString& romaneio, const QString& usuario)
{
    return QStringLiteral("O romaneio ") + romaneio + QStringLiteral(" está sendo alterado por ")
        + forms::PorQuem(usuario) + QStringLiteral(". Tente novamente.");
}

QString TextoPedidoFechadoPorOutro(const QString& numero)
{
    return QStringLiteral("Operação não permitida! O pedido ") + numero
        + QStringLiteral(" foi fechado por outro usuário. Os dados foram recarregados.");
}

void ComPedido(
    rtl::TComponent* owner, double pedido, const QString& numero, const std::function<void()>& acao)
{
    // The lambda refers to this function's parameters, so it may be called only until ComPedido
    // returns.
    forms::ComBloqueio(acao, [&] {
        return TextoPedidoEmUso(numero,
            usuarioBloqueio(owner, QStringLiteral("VORTA_VEN.PKG_PEDIDO.USUARIO_BLOQUEIO_PEDIDO"), pedido));
    });
}

void ComRomaneio(rtl::TComponent* owner, double romaneio, const std::function<void()>& acao)
{
    forms::ComBloqueio(acao, [&] {
        // Through qint64 the number prints in full: 1234567 as a double would come out as
        // "1.23457e+06".
        return TextoRomaneioEmUso(QString::number(qint64(romaneio)),
            usuarioBloqueio(
                owner, QStringLiteral("VORTA_VEN.PKG_PEDIDO.USUARIO_BLOQUEIO_ROMANEIO"), romaneio));
    });
}

} // namespace kalder2
