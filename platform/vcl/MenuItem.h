#pragma once

#include "vcl/Keys.h"
#include "vcl/Types.h"

#include "lang/Translatable.h"
#include "rtl/Component.h"

#include <QAction>
#include <QList>
#include <QPointer>

class QMenu;

namespace vcl {

// A menu item: a QAction that is also a component, owned by its window and
// placed under a menu's item tree with Add. Caption "-" makes a separator. The
// shortcut runs the item from the keyboard (see TForm::IsShortCut), also while
// the item is invisible, never while it (or an item above it) is disabled.
class TMenuItem : public QAction, public rtl::TComponent, public lang::ITranslatable
{
public:
    explicit TMenuItem(rtl::TComponent* owner);
    ~TMenuItem() override;

    QObject* AsQObject() override { return this; }
    QString ClassName() const override { return QStringLiteral("TMenuItem"); }

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut shortCut);
    // Kept apart from QAction's, which turns off while the action is invisible.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return isVisible(); }
    void SetVisible(bool visible) { setVisible(visible); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked);
    QString Hint() const { return statusTip(); }
    void SetHint(const QString& hint) { setStatusTip(hint); }

    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);
    int Count() const { return int(items_.size()); }
    TMenuItem* Items(int index) const { return items_.value(index); }
    TMenuItem* Parent() const { return parent_; }
    int MenuIndex() const;
    // The first item at any depth with this shortcut; nullptr when none.
    TMenuItem* FindShortCut(TShortCut shortCut) const;
    // Enabled, and so are the items above it.
    bool EnabledInTree() const;

    // Runs OnClick when the item is enabled (the VCL's TMenuItem.Click).
    virtual void Click();
    TNotifyEvent OnClick;

    void SetTranslatedText(const QString& property, const QString& text) override;
    QString TranslatedText(const QString& property) const override;

    // Fills a Qt menu with the visible items below this one.
    void BuildMenu(QMenu* menu);

private:
    void UpdateText();

    QString caption_;
    bool enabled_ = true;
    TShortCut shortCut_ = 0;
    QList<TMenuItem*> items_;
    TMenuItem* parent_ = nullptr;
};

} // namespace vcl
