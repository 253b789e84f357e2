/*
 * Builds a dialog in two steps: the base constructor sets the name and caption it is given, then
 * the derived constructor calls Created once both are in place.
 */
#include "vendas/dialogos/ParametrosVendaDialogos.h"

namespace kalder {

TF_ParametrosVendaDetalheAgente* F_ParametrosVendaDetalheAgente = nullptr;

TDialogoParametrosVenda::TDialogoParametrosVenda(
    rtl::TComponent* owner, const QString& nome, const QString& caption)
    : TCF_Global_FormXE(owner)
{
    SetName(nome);
    SetCaption(caption);
}

TF_ParametrosVendaDetalheAgente::TF_ParametrosVendaDetalheAgente(rtl::TComponent* owner)
    : TDialogoParametrosVenda(owner, QStringLiteral("F_ParametrosVendaDetalheAgente"),
        QStringLiteral("Detalhes Permissões Agentes"))
{
    Created();
}

} // namespace kalder
