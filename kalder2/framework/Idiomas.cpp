/*
 * Finds the application's language dispatcher by component name and attaches new text tables to
 * it, with each text keyed by its position in the list.
 */
#include "framework/Idiomas.h"

#include "lang/LangDispatcher.h"
#include "lang/LangTable.h"
#include "vcl/Application.h"

namespace kalder2 {

lang::TsiLangDispatcher* DespachanteIdiomas(const rtl::TComponent* from)
{
    vcl::TApplication* app = vcl::TApplication::Of(from);
    if (!app)
        return nullptr;
    // By name, as the windows' text tables name it: the data module's dispatcher.
    rtl::TComponent* modulo = app->FindComponent(QStringLiteral("DataModule_Library"));
    if (!modulo)
        return nullptr;
    // The cast also turns a component of another class into nullptr, so callers see one answer for
    // both cases.
    return dynamic_cast<lang::TsiLangDispatcher*>(
        modulo->FindComponent(QStringLiteral("siLangDispatcher_Main")));
}

lang::TsiLang* CriaTabelaIdiomas(
    rtl::TComponent* janela, const QString& nome, const QList<QStringList>& textos)
{
    auto* tabela = rtl::Novo<lang::TsiLang>(janela, nome);
    QList<lang::TsiLang::StringRow> linhas;
    // The key is the list position, so inserting a text in the middle renumbers those after it.
    for (int i = 0; i < textos.size(); ++i)
        linhas.append({QStringLiteral("IDS_%1").arg(i), textos[i]});
    tabela->AddStrings(linhas);
    tabela->SetDispatcher(DespachanteIdiomas(janela));
    return tabela;
}

} // namespace kalder2
