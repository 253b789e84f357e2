/*
 * Builds a lookup window over a FireDAC connection: the shared base does the work, with the
 * settings of TF_PesquisaGlobal5.
 */
#include "forms/C_PesquisaGlobal7.h"

#include "forms/C_PesquisaGlobal5.h"

#include "data/FDQuery.h"

namespace forms {

TF_PesquisaGlobal7::TF_PesquisaGlobal7(rtl::TComponent* owner, data::TFDConnection* connection)
    : TPesquisaGlobalBase(
        owner,
        [](rtl::TComponent* janela) { return rtl::Novo<data::TFDQuery>(janela, QStringLiteral("query")); },
        TF_PesquisaGlobal5::Configuracao())
{
    // The cast holds because the factory above makes a TFDQuery; change both together.
    query = static_cast<data::TFDQuery*>(Consulta());
    query->SetConnection(connection);
    SetName(QStringLiteral("F_PesquisaGlobal7"));
    Created();
}

TF_PesquisaGlobal7::~TF_PesquisaGlobal7() = default;

void TF_PesquisaGlobal7::SetConnection(data::TFDConnection* connection)
{
    query->SetConnection(connection);
}

} // namespace forms
