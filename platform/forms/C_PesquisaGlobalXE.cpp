/*
 * Builds the lookup window over FireDAC from the shared base and the settings of
 * TF_PesquisaGlobal5, and finds the application's instance by its component name.
 */
#include "forms/C_PesquisaGlobalXE.h"

#include "forms/C_PesquisaGlobal5.h"

#include "data/FDQuery.h"
#include "rtl/Exceptions.h"
#include "vcl/Application.h"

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
    // Valid only while the factory above creates a TFDQuery, as the cast is unchecked.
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

TF_PesquisaGlobalXE& TF_PesquisaGlobalXE::DaAplicacao(vcl::TApplication* app)
{
    // The name must match the one the constructor sets. A null app, a missing component and one of
    // another type all end in the exception below.
    auto* pesquisa = app
        ? dynamic_cast<TF_PesquisaGlobalXE*>(app->FindComponent(QStringLiteral("F_PesquisaGlobalXE")))
        : nullptr;
    if (!pesquisa)
        throw rtl::Exception(QStringLiteral("Tela de pesquisa não encontrada."));
    return *pesquisa;
}

} // namespace forms
