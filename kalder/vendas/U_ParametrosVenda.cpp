#include "vendas/U_ParametrosVenda.h"

namespace kalder {

TF_ParametrosVenda::TF_ParametrosVenda(rtl::TComponent* owner)
    : vcl::TForm(owner)
{
    SetName(QStringLiteral("F_ParametrosVenda"));
    SetCaption(QStringLiteral("Parâmetros Módulo de Vendas"));
    Position = vcl::poScreenCenter;
    resize(800, 500);
    Created();
}

TF_ParametrosVenda::~TF_ParametrosVenda() = default;

} // namespace kalder
