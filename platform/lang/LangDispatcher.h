#pragma once

#include "rtl/Component.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

namespace lang {

class TsiLang;

// The interface-language switch of a plug-in: languages counted from 1
// (1 Portuguese, 2 Spanish, 3 English) and the active one. The text tables
// attached to it follow each change at once.
class TsiLangDispatcher : public QObject, public rtl::TComponent
{
public:
    explicit TsiLangDispatcher(rtl::TComponent* owner);
    ~TsiLangDispatcher() override;

    QObject* AsQObject() override { return this; }
    QString ClassName() const override { return QStringLiteral("TsiLangDispatcher"); }

    QStringList Languages() const { return languages_; }
    void SetLanguages(const QStringList& names);
    int LanguageCount() const { return int(languages_.size()); }
    int ActiveLanguage() const { return active_; }
    // A number outside 1..LanguageCount leaves the active language as it is.
    void SetActiveLanguage(int language);

    std::function<void(TsiLangDispatcher* sender)> OnChangeLanguage;

    // Used by TsiLang.
    void Attach(TsiLang* table);
    void Detach(TsiLang* table);

private:
    QStringList languages_;
    int active_ = 1;
    QList<QPointer<QObject>> tables_;
};

} // namespace lang
