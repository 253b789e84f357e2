/*
 * Configures a lookup window over a TQuery and gives callers two ways to reach a shared one. Both
 * search the application for a component named F_PesquisaGlobal5, the name the constructor sets.
 * When there is none, Pesquisa makes a window for the one call, while DaAplicacao raises an
 * exception.
 */
#include "forms/C_PesquisaGlobal5.h"

#include "data/Query.h"
#include "rtl/Exceptions.h"
#include "vcl/Application.h"

#include <memory>

namespace forms {

namespace {

data::TQuery* criaQuery(rtl::TComponent* owner)
{
    auto* q = rtl::Novo<data::TQuery>(owner, QStringLiteral("Query"));
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SetAutoCalcFields(false);
    return q;
}

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(rtl::TComponent* owner)
    : TPesquisaGlobalBase(owner, criaQuery, Configuracao())
{
    Query = static_cast<data::TQuery*>(Consulta());
    SetName(QStringLiteral("F_PesquisaGlobal5"));
    Created();
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

// Has to work without an instance: the constructor calls it for the base's arguments, before the
// object exists.
TPesquisaGlobalBase::TConfiguracao TF_PesquisaGlobal5::Configuracao()
{
    TConfiguracao c;
    c.Operadores = Operadores();
    c.NomeBotaoPesquisa = QStringLiteral("B_Localiza");
    c.CaptionBotaoPesquisa = QStringLiteral("&Localizar");
    return c;
}

rtl::Variant TF_PesquisaGlobal5::Pesquisa(
    rtl::TComponent* owner, const QString& SQL, int ResultField, int DefaultField, int DefaultOperator)
{
    TF_PesquisaGlobal5* pesquisa = nullptr;
    vcl::TApplication* app = vcl::TApplication::Of(owner);
    // A component of that name but another class gives null here, and is treated as not found.
    if (app)
        pesquisa = dynamic_cast<TF_PesquisaGlobal5*>(app->FindComponent(QStringLiteral("F_PesquisaGlobal5")));
    // Owns only the fallback window and destroys it once Open has returned or thrown. A window
    // found in the application stays alive.
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    if (!pesquisa) {
        propria = std::make_unique<TF_PesquisaGlobal5>(owner);
        pesquisa = propria.get();
    }
    return pesquisa->Open(SQL, ResultField, DefaultField, DefaultOperator, pgWordSearch);
}

TF_PesquisaGlobal5& TF_PesquisaGlobal5::DaAplicacao(vcl::TApplication* app)
{
    auto* pesquisa = app
        ? dynamic_cast<TF_PesquisaGlobal5*>(app->FindComponent(QStringLiteral("F_PesquisaGlobal5")))
        : nullptr;
    if (!pesquisa)
        throw rtl::Exception(QStringLiteral("Tela de pesquisa não encontrada."));
    return *pesquisa;
}

QStringList TF_PesquisaGlobal5::Operadores()
{
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
        QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
        QStringLiteral(">="), QStringLiteral("<>")};
}

} // namespace forms
