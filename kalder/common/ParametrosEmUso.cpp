/*
 * Wraps a save of a company's parameters so that a lock conflict is reported with the company
 * number and the user holding it.
 */
#include "common/ParametrosEmUso.h"

#include "common/ConsultasXE.h"

#include "forms/RegistroEmUso.h"

#include "data/FDQuery.h"
#include "rtl/Variant.h"

namespace kalder {

QString TextoParametrosEmUso(double empresa, const QString& usuario)
{
    // The cast keeps all digits: QString::number on a double of 1234567 would give "1.23457e+06".
    return QStringLiteral("Os parâmetros da empresa ") + QString::number(qint64(empresa))
        + QStringLiteral(" estão sendo alterados por ") + forms::PorQuem(usuario)
        + QStringLiteral(". Tente novamente.");
}

void ComParametros(rtl::TComponent* owner, double empresa, const std::function<void()>& acao)
{
    forms::ComBloqueio(acao, [&] {
        // Made inside the callback, so the lookup query exists only when the message is wanted; it
        // needs an open connection.
        auto q = ConsultaXE(owner, QString());
        return TextoParametrosEmUso(empresa,
            forms::UsuarioBloqueio(*q, QStringLiteral("VORTA_VEN.PKG_PARAMETROS.USUARIO_BLOQUEIO_PARAMETROS"),
                rtl::Variant(empresa)));
    });
}

} // namespace kalder
