/*
 * Hands each statement to forms::Consulta or forms::NovaQuery together with BaseDados(), so
 * callers of these two functions name no database.
 */
#include "common/Consultas.h"

#include "common/U_VORTA.h"

#include "data/Query.h"

namespace kalder2 {

std::unique_ptr<data::TQuery> Consulta(
    rtl::TComponent* owner, const QString& sql, std::initializer_list<forms::TValor> valores)
{
    return forms::Consulta(owner, BaseDados(), sql, valores);
}

data::TQuery* NovaQuery(rtl::TComponent* owner, const QString& nome, const QString& sql)
{
    return forms::NovaQuery(owner, nome, BaseDados(), sql);
}

} // namespace kalder2
