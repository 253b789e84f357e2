/*
 * Tests the translation table of a window and the dispatcher that sets one language for its
 * tables. The fixture builds an application owning a dispatcher and a window, the window owning a
 * button and the table; fake controls keep their texts in a hash, where the tests read what was
 * applied. A table follows the dispatcher only after SetDispatcher, and until then has a language
 * of its own. Languages are numbered from 1, and the first is the fallback for missing
 * translations.
 */
#include "lang/LangDispatcher.h"
#include "lang/LangTable.h"
#include "lang/Translatable.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QObject>

#include <memory>

using namespace lang;

namespace {

// A component with texts, standing in for a window and its controls.
class TFakeControl : public QObject, public rtl::TComponent, public ITranslatable
{
public:
    // Adds the control to both trees, as Qt child and as owned component, and stores the starting
    // caption, which the table may later have to restore.
    TFakeControl(rtl::TComponent* owner, const QString& name, const QString& caption = {})
        : QObject(owner ? owner->AsQObject() : nullptr)
        , rtl::TComponent(owner)
    {
        RegisterWithOwner();
        SetName(name);
        texts[QStringLiteral("Caption")] = caption;
    }
    QObject* AsQObject() override { return this; }
    QString ClassName() const override { return QStringLiteral("TFakeControl"); }
    void SetTranslatedText(const QString& property, const QString& text) override { texts[property] = text; }
    QString TranslatedText(const QString& property) const override { return texts.value(property); }

    QHash<QString, QString> texts;
};

class LangTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app = std::make_unique<TFakeControl>(nullptr, QStringLiteral("App"));
        dispatcher = new TsiLangDispatcher(app.get());
        window = new TFakeControl(app.get(), QStringLiteral("F_EntryGrid5"), QStringLiteral("Lista"));
        button = new TFakeControl(window, QStringLiteral("B_Novo"), QStringLiteral("&Novo"));
        table = new TsiLang(window);
        // An empty component name means the window itself. The columns follow languages 1 to 3,
        // and an empty one has no text of its own: the captions leave Portuguese empty because the
        // control already holds it. "b_novo" must still find B_Novo, so names are matched without
        // regard to case.
        table->AddTexts({
            {QString(), QStringLiteral("Caption"),
                {QString(), QStringLiteral("Lista ES"), QStringLiteral("List")}},
            {QStringLiteral("B_Novo"), QStringLiteral("Caption"),
                {QString(), QStringLiteral("&Nuevo"), QStringLiteral("&New")}},
            {QStringLiteral("b_novo"), QStringLiteral("Hint"),
                {QStringLiteral("Cria um novo registro"), QString(), QStringLiteral("Creates a new record")}},
        });
        // IDS_1 has only its first text, so languages 2 and 3 have to fall back to it.
        table->AddStrings({
            {QStringLiteral("IDS_0"),
                {QStringLiteral("Listagem "), QStringLiteral("Listado"), QStringLiteral("Report")}},
            {QStringLiteral("IDS_1"), {QStringLiteral("Só português")}},
        });
    }

    // Owns the whole tree: the raw pointers below are freed through their owners, so a test may
    // delete one early but must not use it afterwards.
    std::unique_ptr<TFakeControl> app;
    TsiLangDispatcher* dispatcher = nullptr;
    TFakeControl* window = nullptr;
    TFakeControl* button = nullptr;
    TsiLang* table = nullptr;
};

TEST_F(LangTable, TheDispatcherHasThreeLanguagesFromOne)
{
    EXPECT_EQ(dispatcher->Languages(), QStringList({"Portuguese", "Spanish", "English"}));
    EXPECT_EQ(dispatcher->ActiveLanguage(), 1);
    int changes = 0;
    dispatcher->OnChangeLanguage = [&](TsiLangDispatcher*) { ++changes; };
    // From language 1, the first 3 is a change and the second is not; 0, 4 and -1 lie outside 1 to
    // 3 and are ignored; 2 is a change. That makes two notifications, ending on 2.
    for (int language : {3, 3, 0, 4, -1, 2})
        dispatcher->SetActiveLanguage(language);
    EXPECT_EQ(dispatcher->ActiveLanguage(), 2);
    EXPECT_EQ(changes, 2);
}

TEST_F(LangTable, TextsFollowTheActiveLanguage)
{
    struct Case
    {
        int Language;
        const char* Caption;
        const char* Button;
        const char* Hint;
        const char* Ids0;
        const char* Ids1;
    };
    // Portuguese comes last on purpose: after English and Spanish have overwritten the captions,
    // "Lista" and "&Novo" must come back although their column is empty. In Spanish the hint has
    // no text, so the Portuguese one is used.
    const Case cases[] = {
        {3, "List", "&New", "Creates a new record", "Report", "Só português"},
        {2, "Lista ES", "&Nuevo", "Cria um novo registro", "Listado", "Só português"},
        {1, "Lista", "&Novo", "Cria um novo registro", "Listagem ", "Só português"},
    };
    table->SetDispatcher(dispatcher);
    for (const Case& c : cases) {
        dispatcher->SetActiveLanguage(c.Language);
        EXPECT_EQ(window->texts.value(QStringLiteral("Caption")), QString::fromUtf8(c.Caption)) << c.Language;
        EXPECT_EQ(button->texts.value(QStringLiteral("Caption")), QString::fromUtf8(c.Button)) << c.Language;
        EXPECT_EQ(button->texts.value(QStringLiteral("Hint")), QString::fromUtf8(c.Hint)) << c.Language;
        EXPECT_EQ(table->GetText(QStringLiteral("IDS_0")), QString::fromUtf8(c.Ids0)) << c.Language;
        EXPECT_EQ(table->GetText(QStringLiteral("IDS_1")), QString::fromUtf8(c.Ids1)) << c.Language;
    }
    EXPECT_EQ(table->GetText(QStringLiteral("IDS_9")), QString());
    // Language 1 is active after the loop, so this reads the English text without switching.
    EXPECT_EQ(table->GetTextIn(QStringLiteral("IDS_0"), 3), QStringLiteral("Report"));
    EXPECT_EQ(table->StringIds(), QStringList({"IDS_0", "IDS_1"}));
}

TEST_F(LangTable, AttachingTakesTheDispatchersLanguageAtOnce)
{
    // The table is not attached yet, so the button keeps its Portuguese caption. Attaching must
    // apply language 3 without waiting for another change.
    dispatcher->SetActiveLanguage(3);
    EXPECT_EQ(button->texts.value(QStringLiteral("Caption")), QStringLiteral("&Novo"));
    table->SetDispatcher(dispatcher);
    EXPECT_EQ(table->Dispatcher(), dispatcher);
    EXPECT_EQ(button->texts.value(QStringLiteral("Caption")), QStringLiteral("&New"));
}

TEST_F(LangTable, WithoutDispatcherTheTableHasItsOwnLanguage)
{
    table->SetActiveLanguage(2);
    EXPECT_EQ(table->ActiveLanguage(), 2);
    EXPECT_EQ(button->texts.value(QStringLiteral("Caption")), QStringLiteral("&Nuevo"));
}

TEST_F(LangTable, FreedTablesAndDispatchersLeaveEachOtherAlone)
{
    table->SetDispatcher(dispatcher);
    // The dispatcher must drop its link to the deleted table, or the language change below would
    // reach freed memory. The button keeps "&Novo", as no other table translates it.
    delete table;
    dispatcher->SetActiveLanguage(3); // nothing left to apply
    EXPECT_EQ(button->texts.value(QStringLiteral("Caption")), QStringLiteral("&Novo"));

    // Attaches while the dispatcher is already on language 3, hence "c".
    auto* second = new TsiLang(window);
    second->AddStrings(
        {{QStringLiteral("IDS_0"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}}});
    second->SetDispatcher(dispatcher);
    EXPECT_EQ(second->GetText(QStringLiteral("IDS_0")), QStringLiteral("c"));
    // The opposite order: the surviving table must see its dispatcher become null and return to
    // language 1, hence "a".
    delete dispatcher;
    EXPECT_EQ(second->Dispatcher(), nullptr);
    EXPECT_EQ(second->GetText(QStringLiteral("IDS_0")), QStringLiteral("a"));
}

} // namespace
