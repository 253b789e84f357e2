#pragma once

#include "rtl/Component.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

namespace lang {

// Translations of the grid pack's own texts (menus of the column headers, the
// group-by box, "no data" ...), loaded from an INI file: each section is a
// language, in file order; each key is a text's id, its value the translation.
//
//     [Portuguese]
//     GroupByBox=Arraste um cabeçalho de coluna aqui para agrupar
//
// A grid asks Translate(id, builtIn) for each of its texts; while the localizer
// is not active, or the language lacks the id, the grid keeps its built-in text.
class TcxLocalizer : public QObject, public rtl::TComponent
{
public:
    explicit TcxLocalizer(rtl::TComponent* owner);
    ~TcxLocalizer() override;

    QObject* AsQObject() override { return this; }
    QString ClassName() const override { return QStringLiteral("TcxLocalizer"); }

    // False (and nothing loaded) when the file does not exist.
    bool LoadFromFile(const QString& fileName);
    // A language of the program's own, after those loaded: texts by id.
    void AddLanguage(const QString& name, const QHash<QString, QString>& texts);
    QString FileName() const { return fileName_; }
    QStringList Languages() const { return languages_; }
    int LanguageCount() const { return int(languages_.size()); }
    // Counted from 0; a number past the last language selects the last, below 0 the first.
    int LanguageIndex() const { return languageIndex_; }
    void SetLanguageIndex(int index);
    bool Active() const { return active_; }
    void SetActive(bool active);

    QString Translate(const QString& id, const QString& builtIn) const;

    // Grids listen to redraw their texts when the language or activation changes.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);

    // The active localizer of the application `from` belongs to: the owners are
    // walked up to the top one, whose component tree is searched.
    static TcxLocalizer* Find(const rtl::TComponent* from);

private:
    void Changed();

    QString fileName_;
    QStringList languages_;
    QList<QHash<QString, QString>> texts_;
    int languageIndex_ = 0;
    bool active_ = false;
    QHash<int, std::function<void()>> listeners_;
    int nextListener_ = 1;
};

} // namespace lang
