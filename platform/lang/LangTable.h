#pragma once

#include "rtl/Component.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace lang {

class TsiLangDispatcher;

// The text table of one window: captions, hints and the texts IDS_0, IDS_1 ...
// by language (index 0 is language 1). Attached to a dispatcher, it puts the
// active language's captions and hints on its owner's components (found by
// name; an empty name is the owner itself) whenever the language changes.
// A missing translation falls back to the first language; a first-language
// text left empty is taken from the component as it was built.
class TsiLang : public QObject, public rtl::TComponent
{
public:
    struct TextRow
    {
        QString Component; // "" for the owner (the window's caption)
        QString Property; // "Caption", "Hint"
        QStringList Texts; // by language
    };
    struct StringRow
    {
        QString Id; // "IDS_0"
        QStringList Texts;
    };

    explicit TsiLang(rtl::TComponent* owner);
    ~TsiLang() override;

    QObject* AsQObject() override { return this; }
    QString ClassName() const override { return QStringLiteral("TsiLang"); }

    TsiLangDispatcher* Dispatcher() const;
    // Attaching applies the dispatcher's language at once.
    void SetDispatcher(TsiLangDispatcher* dispatcher);
    // The dispatcher's language, or the table's own when it has none.
    int ActiveLanguage() const;
    void SetActiveLanguage(int language);

    void AddTexts(const QList<TextRow>& rows);
    void AddStrings(const QList<StringRow>& rows);
    // The text of an id in the active language; "" for an unknown id.
    QString GetText(const QString& id) const;
    QString GetTextIn(const QString& id, int language) const;
    QStringList StringIds() const { return stringOrder_; }

    // Puts the active language's texts on the components.
    void Apply();

    // Used by the dispatcher when it is freed first.
    void DispatcherGone(TsiLangDispatcher* dispatcher);

private:
    static QString Pick(const QStringList& texts, int language);
    lang::TsiLangDispatcher* DispatcherOrNull() const;

    QPointer<QObject> dispatcher_;
    int ownLanguage_ = 1;
    QList<TextRow> texts_;
    QHash<QString, QStringList> strings_;
    QStringList stringOrder_;
};

} // namespace lang
