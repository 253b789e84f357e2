#include "common/RegistroEmUso.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"
#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "rtl/Exceptions.h"

#include <memory>

namespace kalder2 {

namespace {

const QString kEsperaBloqueio = QStringLiteral("55P03");

QString porQuem(const QString& usuario)
{
    return usuario.isEmpty() ? QStringLiteral("outro usuário") : usuario;
}

// The user of the session that holds the row, as the server knows it; empty
// when it does not (the lock is gone or held by several).
QString usuarioBloqueio(rtl::TComponent* owner, const QString& funcao, double chave)
{
    try {
        auto q = Consulta(owner,
            QStringLiteral("SELECT ") + funcao + QStringLiteral("(:CHAVE) USUARIO FROM DUAL"),
            {{"CHAVE", chave}});
        q->Open();
        return q->IsEmpty() ? QString() : q->Fields(0)->AsString();
    } catch (const rtl::EDatabaseError&) {
        return {};
    }
}

void comBloqueio(const std::function<void()>& acao, const std::function<QString()>& texto)
{
    try {
        acao();
    } catch (const rtl::EDatabaseError& e) {
        if (e.SqlState() != kEsperaBloqueio)
            throw;
        throw rtl::Exception(texto());
    }
}

} // namespace

QString TextoPedidoEmUso(const QString& numero, const QString& usuario)
{
    return QStringLiteral("O pedido ") + numero + QStringLiteral(" está sendo alterado por ")
        + porQuem(usuario) + QStringLiteral(". Tente novamente.");
}

QString TextoRomaneioEmUso(const QString& romaneio, const QString& usuario)
{
    return QStringLiteral("O romaneio ") + romaneio + QStringLiteral(" está sendo alterado por ")
        + porQuem(usuario) + QStringLiteral(". Tente novamente.");
}

QString TextoPedidoFechadoPorOutro(const QString& numero)
{
    return QStringLiteral("Operação não permitida! O pedido ") + numero
        + QStringLiteral(" foi fechado por outro usuário. Os dados foram recarregados.");
}

void ComPedido(
    rtl::TComponent* owner, double pedido, const QString& numero, const std::function<void()>& acao)
{
    comBloqueio(acao, [&] {
        return TextoPedidoEmUso(numero,
            usuarioBloqueio(owner, QStringLiteral("VORTA_VEN.PKG_PEDIDO.USUARIO_BLOQUEIO_PEDIDO"), pedido));
    });
}

void ComRomaneio(rtl::TComponent* owner, double romaneio, const std::function<void()>& acao)
{
    comBloqueio(acao, [&] {
        return TextoRomaneioEmUso(QString::number(qint64(romaneio)),
            usuarioBloqueio(
                owner, QStringLiteral("VORTA_VEN.PKG_PEDIDO.USUARIO_BLOQUEIO_ROMANEIO"), romaneio));
    });
}

} // namespace kalder2
