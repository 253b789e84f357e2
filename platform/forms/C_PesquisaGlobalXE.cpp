#include "forms/C_PesquisaGlobalXE.h"

#include "forms/C_PesquisaGlobal5.h"

#include "data/FDQuery.h"

namespace forms {

TF_PesquisaGlobalXE::TF_PesquisaGlobalXE(rtl::TComponent* owner, data::TFDConnection* connection)
    : TPesquisaGlobalBase(
        owner,
        [](rtl::TComponent* janela) {
            auto* q = rtl::Novo<data::TFDQuery>(janela, QStringLiteral("query"));
            return q;
        },
        TF_PesquisaGlobal5::Configuracao())
{
    query = static_cast<data::TFDQuery*>(Consulta());
    query->SetConnection(connection);
    SetName(QStringLiteral("F_PesquisaGlobalXE"));
    Created();
}

TF_PesquisaGlobalXE::~TF_PesquisaGlobalXE() = default;

void TF_PesquisaGlobalXE::SetConnection(data::TFDConnection* connection)
{
    query->SetConnection(connection);
}

} // namespace forms
