#pragma once

#include <QString>

#include <functional>

namespace rtl {
class TComponent;
}

namespace kalder {

// "Os parâmetros da empresa N estão sendo alterados por USUARIO. Tente
// novamente."; without a user, "... por outro usuário. ...".
QString TextoParametrosEmUso(double empresa, const QString& usuario);

// Runs `acao` (a save of company `empresa`'s parameters); a lock wait that
// ends in it is raised again as TextoParametrosEmUso, with the user the
// server names as holding the company's row.
void ComParametros(rtl::TComponent* owner, double empresa, const std::function<void()>& acao);

} // namespace kalder
