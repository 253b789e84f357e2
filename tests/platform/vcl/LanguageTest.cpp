/*
 * Follows a language change from a dispatcher through a window's text table to its form, button
 * and menu item. Components are named and given their first-language texts, the table is filled,
 * and only then is it attached to the dispatcher. From then on SetActiveLanguage on the dispatcher
 * is enough to change the window.
 */
#include "support/ScriptedUi.h"

#include "vcl/Button.h"
#include "vcl/Form.h"
#include "vcl/MenuItem.h"

#include "lang/LangDispatcher.h"
#include "lang/LangTable.h"

#include <gtest/gtest.h>

using namespace vcl;
using testsupport::ScriptedUi;

namespace {

// A window's text table switching its controls, menu items and caption.
TEST(Language, TheDispatcherSwitchesAWindowsTexts)
{
    ScriptedUi ui;
    auto* dispatcher = new lang::TsiLangDispatcher(&ui.App());
    auto* form = new TForm(&ui.App());
    form->Created();
    form->SetName(QStringLiteral("F_DetailGrid5"));
    form->SetCaption(QStringLiteral("<Inserir um Título>"));
    auto* sair = new TButton(form);
    sair->SetName(QStringLiteral("B_Sair"));
    sair->SetCaption(QStringLiteral("&Sair"));
    sair->SetHint(QStringLiteral("Fechar a janela"));
    auto* novo = new TMenuItem(form);
    novo->SetName(QStringLiteral("Novo1"));
    novo->SetCaption(QStringLiteral("&Novo"));
    auto* table = new lang::TsiLang(form);
    // A row is matched by component name and property, so the names set above must equal those
    // used here. Languages count from 1 in the order of the texts: SetActiveLanguage(3) gives
    // B_Sair the third, "&Exit".
    table->AddTexts({
        {QString(), QStringLiteral("Caption"),
            {QString(), QStringLiteral("<Título>"), QStringLiteral("<Title>")}},
        {QStringLiteral("B_Sair"), QStringLiteral("Caption"),
            {QString(), QStringLiteral("&Salir"), QStringLiteral("&Exit")}},
        {QStringLiteral("B_Sair"), QStringLiteral("Hint"),
            {QString(), QString(), QStringLiteral("Close the window")}},
        {QStringLiteral("Novo1"), QStringLiteral("Caption"),
            {QString(), QStringLiteral("&Nuevo"), QStringLiteral("&New")}},
    });
    // These texts belong to no component; code asks for them by id through GetText.
    table->AddStrings({{QStringLiteral("IDS_0"),
        {QStringLiteral("Deseja excluir registro?"), QStringLiteral("Desea borrar el registro?"),
            QStringLiteral("Do you delete record?")}}});
    table->SetDispatcher(dispatcher);

    dispatcher->SetActiveLanguage(3);
    EXPECT_EQ(form->Caption(), QStringLiteral("<Title>"));
    EXPECT_EQ(sair->Caption(), QStringLiteral("&Exit"));
    EXPECT_EQ(sair->Hint(), QStringLiteral("Close the window"));
    EXPECT_EQ(novo->Caption(), QStringLiteral("&New"));
    EXPECT_EQ(table->GetText(QStringLiteral("IDS_0")), QStringLiteral("Do you delete record?"));

    dispatcher->SetActiveLanguage(2);
    EXPECT_EQ(sair->Caption(), QStringLiteral("&Salir"));
    EXPECT_EQ(sair->Hint(), QStringLiteral("Fechar a janela")); // no Spanish hint: the first language's

    // The rows carry no first-language text, so the captions set before the table was attached
    // must come back.
    dispatcher->SetActiveLanguage(1);
    EXPECT_EQ(form->Caption(), QStringLiteral("<Inserir um Título>"));
    EXPECT_EQ(sair->Caption(), QStringLiteral("&Sair"));
    EXPECT_EQ(novo->Caption(), QStringLiteral("&Novo"));
    EXPECT_EQ(table->GetText(QStringLiteral("IDS_0")), QStringLiteral("Deseja excluir registro?"));

    // A window made while another language is active takes it at once.
    dispatcher->SetActiveLanguage(3);
    auto* later = new TForm(&ui.App());
    later->Created();
    auto* laterTable = new lang::TsiLang(later);
    laterTable->AddTexts({{QString(), QStringLiteral("Caption"),
        {QStringLiteral("Listagem"), QStringLiteral("Listado"), QStringLiteral("Report")}}});
    // Attaching is the moment the active language is applied: the caption is "Report" with no
    // further switch.
    laterTable->SetDispatcher(dispatcher);
    EXPECT_EQ(later->Caption(), QStringLiteral("Report"));
    delete later; // the dispatcher forgets its table
    // This switch would reach the deleted window's table if it were still registered; the first
    // window must go on switching.
    dispatcher->SetActiveLanguage(1);
    EXPECT_EQ(sair->Caption(), QStringLiteral("&Sair"));
}

} // namespace
