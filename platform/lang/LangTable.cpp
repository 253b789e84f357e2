/*
 * Puts the texts of the active language on the components of one owner and answers lookups of
 * texts by id. The language comes from the attached dispatcher, or from the table's own number
 * when there is none. Dispatcher and table each hold a link to the other, and whichever is
 * destroyed first undoes it through Detach or DispatcherGone.
 */
#include "lang/LangTable.h"

#include "lang/LangDispatcher.h"
#include "lang/Translatable.h"

namespace lang {

namespace {

// Null when there is no owner, no component of that name, or one that is not translatable; the
// callers then skip the row or store an empty text.
ITranslatable* TargetOf(rtl::TComponent* owner, const QString& name)
{
    if (!owner)
        return nullptr;
    if (name.isEmpty() || name.compare(owner->Name(), Qt::CaseInsensitive) == 0)
        return dynamic_cast<ITranslatable*>(owner);
    return dynamic_cast<ITranslatable*>(owner->FindComponent(name));
}

} // namespace

TsiLang::TsiLang(rtl::TComponent* owner)
    : QObject(owner ? owner->AsQObject() : nullptr)
    , rtl::TComponent(owner)
{
    RegisterWithOwner();
}

TsiLang::~TsiLang()
{
    if (TsiLangDispatcher* dispatcher = DispatcherOrNull())
        dispatcher->Detach(this);
}

TsiLangDispatcher* TsiLang::DispatcherOrNull() const
{
    return dispatcher_ ? dynamic_cast<TsiLangDispatcher*>(dispatcher_.data()) : nullptr;
}

TsiLangDispatcher* TsiLang::Dispatcher() const
{
    return DispatcherOrNull();
}

void TsiLang::SetDispatcher(TsiLangDispatcher* dispatcher)
{
    if (TsiLangDispatcher* old = DispatcherOrNull())
        old->Detach(this);
    // Set before Apply, which reads the language through this link.
    dispatcher_ = dispatcher ? dispatcher->AsQObject() : nullptr;
    if (dispatcher) {
        dispatcher->Attach(this);
        Apply();
    }
}

void TsiLang::DispatcherGone(TsiLangDispatcher* dispatcher)
{
    if (DispatcherOrNull() == dispatcher)
        dispatcher_ = nullptr;
}

int TsiLang::ActiveLanguage() const
{
    if (const TsiLangDispatcher* dispatcher = DispatcherOrNull())
        return dispatcher->ActiveLanguage();
    return ownLanguage_;
}

void TsiLang::SetActiveLanguage(int language)
{
    // While a dispatcher is attached it alone decides the language, so the call is ignored.
    if (DispatcherOrNull() || language < 1)
        return;
    ownLanguage_ = language;
    Apply();
}

void TsiLang::AddTexts(const QList<TextRow>& rows)
{
    rtl::TComponent* owner = Owner();
    for (TextRow row : rows) {
        // Must read the component before Apply overwrites it: a row with "" and "Cerrar" on a
        // button showing "Fechar" is stored as "Fechar", "Cerrar".
        if (row.Texts.isEmpty() || row.Texts.first().isEmpty()) {
            const ITranslatable* target = TargetOf(owner, row.Component);
            const QString built = target ? target->TranslatedText(row.Property) : QString();
            if (row.Texts.isEmpty())
                row.Texts.append(built);
            else
                row.Texts[0] = built;
        }
        texts_.append(row);
    }
    if (ActiveLanguage() != 1)
        Apply();
}

void TsiLang::AddStrings(const QList<StringRow>& rows)
{
    for (const StringRow& row : rows) {
        // A repeated id keeps its first place in the order, but its newer texts replace the older
        // ones.
        if (!strings_.contains(row.Id))
            stringOrder_.append(row.Id);
        strings_.insert(row.Id, row.Texts);
    }
}

QString TsiLang::Pick(const QStringList& texts, int language)
{
    // value() gives an empty string outside the list: with two texts, language 3 asks for index 2
    // and falls back to index 0.
    const QString text = texts.value(language - 1);
    return text.isEmpty() ? texts.value(0) : text;
}

QString TsiLang::GetText(const QString& id) const
{
    return GetTextIn(id, ActiveLanguage());
}

QString TsiLang::GetTextIn(const QString& id, int language) const
{
    const auto found = strings_.constFind(id);
    return found == strings_.constEnd() ? QString() : Pick(*found, language);
}

void TsiLang::Apply()
{
    const int language = ActiveLanguage();
    rtl::TComponent* owner = Owner();
    for (const TextRow& row : texts_) {
        if (ITranslatable* target = TargetOf(owner, row.Component))
            target->SetTranslatedText(row.Property, Pick(row.Texts, language));
    }
}

} // namespace lang
