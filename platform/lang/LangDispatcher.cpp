/*
 * Holds the active language number and passes a change first to the attached tables, then to
 * OnChangeLanguage. Tables are held through QPointer, so a destroyed one turns null and is dropped
 * at the next change. The destructor makes the tables still alive forget this dispatcher.
 */
#include "lang/LangDispatcher.h"

#include "lang/LangTable.h"

namespace lang {

TsiLangDispatcher::TsiLangDispatcher(rtl::TComponent* owner)
    : QObject(owner ? owner->AsQObject() : nullptr)
    , rtl::TComponent(owner)
    , languages_{QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")}
{
    RegisterWithOwner();
}

TsiLangDispatcher::~TsiLangDispatcher()
{
    for (const QPointer<QObject>& object : tables_) {
        if (auto* table = dynamic_cast<TsiLang*>(object.data()))
            table->DispatcherGone(this);
    }
}

void TsiLangDispatcher::SetLanguages(const QStringList& names)
{
    languages_ = names;
    // With 3 active and two names given, the number would point past the list.
    if (active_ > LanguageCount())
        active_ = 1;
}

void TsiLangDispatcher::SetActiveLanguage(int language)
{
    if (language < 1 || language > LanguageCount() || language == active_)
        return;
    active_ = language;
    tables_.removeAll(QPointer<QObject>());
    // Apply runs component setters, which may attach or detach tables; the copy keeps this loop
    // valid.
    const QList<QPointer<QObject>> tables = tables_;
    for (const QPointer<QObject>& object : tables) {
        if (auto* table = dynamic_cast<TsiLang*>(object.data()))
            table->Apply();
    }
    if (OnChangeLanguage)
        OnChangeLanguage(this);
}

void TsiLangDispatcher::Attach(TsiLang* table)
{
    if (table && !tables_.contains(QPointer<QObject>(table)))
        tables_.append(QPointer<QObject>(table));
}

void TsiLangDispatcher::Detach(TsiLang* table)
{
    tables_.removeAll(QPointer<QObject>(table));
}

} // namespace lang
