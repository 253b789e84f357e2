/*
 * Gives reports a logo callback that looks the image up through the owner at each call.
 */
#include "framework/U_Relatorio_Default5.h"

#include "common/U_VORTA.h"

namespace kalder2 {

TF_Relatorio_Default5::TF_Relatorio_Default5(rtl::TComponent* owner)
{
    Logotipo = LogotipoDe(owner);
}

std::function<QImage()> TF_Relatorio_Default5::LogotipoDe(rtl::TComponent* owner)
{
    // Captures the bare pointer, so the owner must outlive the callback.
    return [owner] { return RetornaLogotipoEmpresa(owner); };
}

} // namespace kalder2
