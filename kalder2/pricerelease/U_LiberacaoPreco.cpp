#include "pricerelease/U_LiberacaoPreco.h"

namespace kalder2 {

TF_LiberacaoPreco::TF_LiberacaoPreco(rtl::TComponent* owner)
    : TF_EntryGrid5(owner)
{
    SetName(QStringLiteral("F_LiberacaoPreco"));
    SetCaption(QStringLiteral("Liberação de Preço"));
    Created();
}

} // namespace kalder2
