#pragma once

#include "rtl/Variant.h"

#include <QString>

#include <functional>

namespace data {
class TCustomQuery;
}

namespace forms {

// Two stations on one row: the end of a bounded wait for a row that another
// session holds (SQLSTATE 55P03), told with the name of whoever holds it.

// The holder as a message names him: the user, or "outro usuário" when none
// is known.
QString PorQuem(const QString& usuario);

// The user that the host's lookup `funcao` (a function of the row's key that
// gives the user of the session holding it) names for `chave`, read on
// `consulta` (its SQL is replaced); empty when the server knows none or the
// lookup fails.
QString UsuarioBloqueio(data::TCustomQuery& consulta, const QString& funcao, const rtl::Variant& chave);

// Runs `acao`; a lock wait that ends in it is raised again as the text that
// `texto` gives (asked only then, after `acao` has rolled back its work);
// any other error goes on as it is.
void ComBloqueio(const std::function<void()>& acao, const std::function<QString()>& texto);

} // namespace forms
