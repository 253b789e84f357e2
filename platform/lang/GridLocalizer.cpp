/*
 * Keeps one table of translated texts per language and hands out the text for an id, or the
 * caller's own text when there is none. Names and tables lie in two parallel lists, so the
 * language index selects in both. Ids are lowered when stored and when looked up, so their case
 * does not matter. Loading, adding a language and a real change of index or activation end in
 * Changed, which calls the listeners.
 */
#include "lang/GridLocalizer.h"

#include "rtl/IniFile.h"
#include "rtl/StringList.h"

#include <QFileInfo>

namespace lang {

namespace {

// Depth first: an inactive localizer is passed over, but the components below it are still
// searched.
TcxLocalizer* FindIn(const rtl::TComponent* component)
{
    for (rtl::TComponent* child : component->Components()) {
        if (auto* localizer = dynamic_cast<TcxLocalizer*>(child); localizer && localizer->Active())
            return localizer;
        if (TcxLocalizer* found = FindIn(child))
            return found;
    }
    return nullptr;
}

} // namespace

TcxLocalizer::TcxLocalizer(rtl::TComponent* owner)
    : QObject(owner ? owner->AsQObject() : nullptr)
    , rtl::TComponent(owner)
{
    RegisterWithOwner();
}

TcxLocalizer::~TcxLocalizer() = default;

bool TcxLocalizer::LoadFromFile(const QString& fileName)
{
    if (!QFileInfo::exists(fileName))
        return false;
    const rtl::TMemIniFile ini(fileName);
    rtl::TStringList sections;
    ini.ReadSections(sections);
    fileName_ = fileName;
    languages_.clear();
    texts_.clear();
    for (int s = 0; s < sections.Count(); ++s) {
        const QString section = sections[s];
        rtl::TStringList keys;
        ini.ReadSection(section, keys);
        QHash<QString, QString> texts;
        for (int k = 0; k < keys.Count(); ++k)
            texts.insert(keys[k].toLower(), ini.ReadString(section, keys[k], QString()));
        languages_.append(section);
        texts_.append(texts);
    }
    // Keeps the earlier choice if it still fits: index 2 with a file of two sections becomes 1.
    SetLanguageIndex(languageIndex_);
    Changed();
    return true;
}

void TcxLocalizer::AddLanguage(const QString& name, const QHash<QString, QString>& texts)
{
    QHash<QString, QString> lowered;
    for (auto it = texts.constBegin(); it != texts.constEnd(); ++it)
        lowered.insert(it.key().toLower(), it.value());
    languages_.append(name);
    texts_.append(lowered);
    Changed();
}

void TcxLocalizer::SetLanguageIndex(int index)
{
    // With no languages the upper bound would be -1; qMax makes the range 0 to 0.
    const int last = qMax(0, LanguageCount() - 1);
    const int clamped = qBound(0, index, last);
    if (clamped == languageIndex_)
        return;
    languageIndex_ = clamped;
    Changed();
}

void TcxLocalizer::SetActive(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    Changed();
}

QString TcxLocalizer::Translate(const QString& id, const QString& builtIn) const
{
    // The size test also covers an empty list, where index 0 has no table.
    if (!active_ || languageIndex_ >= texts_.size())
        return builtIn;
    const auto& texts = texts_.at(languageIndex_);
    const auto found = texts.constFind(id.toLower());
    return found == texts.constEnd() ? builtIn : *found;
}

int TcxLocalizer::AddListener(std::function<void()> listener)
{
    const int id = nextListener_++;
    listeners_.insert(id, std::move(listener));
    return id;
}

void TcxLocalizer::RemoveListener(int id)
{
    listeners_.remove(id);
}

void TcxLocalizer::Changed()
{
    // A copy, so a listener may add or remove listeners while the round runs.
    const auto listeners = listeners_;
    for (const auto& listener : listeners)
        listener();
}

TcxLocalizer* TcxLocalizer::Find(const rtl::TComponent* from)
{
    if (!from)
        return nullptr;
    const rtl::TComponent* top = from;
    while (top->Owner())
        top = top->Owner();
    // The top component is not among its own children, so FindIn would miss it.
    if (auto* self = dynamic_cast<const TcxLocalizer*>(top); self && self->Active())
        return const_cast<TcxLocalizer*>(self);
    return FindIn(top);
}

} // namespace lang
