#pragma once

#include <QString>

namespace lang {

// A component whose texts a language table can set by property name
// ("Caption", "Hint"...). The window layer's controls and menu items implement it,
// so this layer needs no widget of its own.
class ITranslatable
{
public:
    virtual ~ITranslatable() = default;
    virtual void SetTranslatedText(const QString& property, const QString& text) = 0;
    // The text a property shows now (kept as the first language's text when a table has none).
    virtual QString TranslatedText(const QString& property) const = 0;
};

} // namespace lang
