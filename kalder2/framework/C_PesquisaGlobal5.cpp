/*
 * Sets up the shared lookup base for a TQuery: criaQuery makes the query, Configuracao supplies
 * the operators and the search button's name and caption, and the constructor finishes the
 * creation.
 */
#include "framework/C_PesquisaGlobal5.h"

#include "data/Query.h"

namespace kalder2 {

namespace {

data::TQuery* criaQuery(rtl::TComponent* owner)
{
    auto* q = rtl::Novo<data::TQuery>(owner, QStringLiteral("Query"));
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SetAutoCalcFields(false);
    return q;
}

} // namespace

// Configuracao() runs before the base is constructed, so it must not touch any member of the
// window.
TF_PesquisaGlobal5::TF_PesquisaGlobal5(rtl::TComponent* owner)
    : TPesquisaGlobalBase(owner, criaQuery, Configuracao())
{
    // The cast holds because the base received criaQuery, which makes nothing but a TQuery.
    Query = static_cast<data::TQuery*>(Consulta());
    SetName(QStringLiteral("F_PesquisaGlobal5"));
    Created();
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

TPesquisaGlobalBase::TConfiguracao TF_PesquisaGlobal5::Configuracao()
{
    TConfiguracao c;
    c.Operadores = Operadores();
    c.NomeBotaoPesquisa = QStringLiteral("B_Localiza");
    c.CaptionBotaoPesquisa = QStringLiteral("&Localizar");
    return c;
}

QStringList TF_PesquisaGlobal5::Operadores()
{
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
        QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
        QStringLiteral(">="), QStringLiteral("<>")};
}

} // namespace kalder2
