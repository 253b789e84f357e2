/*
 * Keeps a tree of menu items beside Qt's own menus and turns it into a QMenu on request. The tree
 * is held by plain pointers in both directions, items_ downwards and parent_ upwards, so Insert,
 * Remove and the destructor must change both sides together. It does not own its items; that is
 * the owner component's part. Qt's triggered signal ends in Click, which runs OnClick.
 */
#include "vcl/MenuItem.h"

#include "vcl/Guard.h"

#include <QMenu>

namespace vcl {

TMenuItem::TMenuItem(rtl::TComponent* owner)
    : QAction(owner ? owner->AsQObject() : nullptr)
    , rtl::TComponent(owner)
{
    RegisterWithOwner();
    QObject::connect(this, &QAction::triggered, this, [this] { vcl::Dispatch(this, [this] { Click(); }); });
}

TMenuItem::~TMenuItem()
{
    // Unlinks both ways, so neither the parent nor the items below keep a pointer to this one. The
    // items below are not deleted, they only lose their parent.
    if (parent_)
        parent_->items_.removeAll(this);
    for (TMenuItem* item : items_)
        item->parent_ = nullptr;
}

void TMenuItem::SetCaption(const QString& caption)
{
    caption_ = caption;
    setSeparator(caption == QLatin1String("-"));
    UpdateText();
}

void TMenuItem::SetShortCut(TShortCut shortCut)
{
    shortCut_ = shortCut;
    UpdateText();
}

void TMenuItem::UpdateText()
{
    // The shortcut is shown, not registered with Qt: the window layer runs it.
    const QString keys = ShortCutToText(shortCut_);
    // Qt menus show what follows a tab in the shortcut column, as in "Save\tCtrl+S".
    setText(keys.isEmpty() ? caption_ : caption_ + u'\t' + keys);
}

void TMenuItem::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    setEnabled(enabled);
}

void TMenuItem::SetChecked(bool checked)
{
    // QAction shows a check mark only when checkable. From then on Qt also toggles the mark itself
    // when the item is triggered, before OnClick runs.
    setCheckable(true);
    setChecked(checked);
}

void TMenuItem::Add(TMenuItem* item)
{
    Insert(Count(), item);
}

void TMenuItem::Insert(int index, TMenuItem* item)
{
    if (!item || item == this)
        return;
    // An item stands under one parent at a time, so it leaves the old one first.
    if (item->parent_)
        item->parent_->Remove(item);
    // Clamped after the removal, as the count may have dropped: Add on an item already among three
    // passes 3, finds two left and inserts at 2.
    items_.insert(qBound(0, index, Count()), item);
    item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* item)
{
    if (item && items_.removeAll(item) > 0)
        item->parent_ = nullptr;
}

int TMenuItem::MenuIndex() const
{
    return parent_ ? int(parent_->items_.indexOf(const_cast<TMenuItem*>(this))) : -1;
}

TMenuItem* TMenuItem::FindShortCut(TShortCut shortCut) const
{
    // Depth first, an item before those below it; the item asked is not compared itself. A
    // shortcut of 0 would match the first item that has none.
    for (TMenuItem* item : items_) {
        if (item->shortCut_ == shortCut)
            return item;
        if (TMenuItem* found = item->FindShortCut(shortCut))
            return found;
    }
    return nullptr;
}

bool TMenuItem::EnabledInTree() const
{
    for (const TMenuItem* item = this; item; item = item->parent_) {
        if (!item->enabled_)
            return false;
    }
    return true;
}

void TMenuItem::Click()
{
    // Looks at this item's own flag only; the items above it count in EnabledInTree.
    if (enabled_ && OnClick)
        OnClick(this);
}

void TMenuItem::SetTranslatedText(const QString& property, const QString& text)
{
    if (property.compare(QLatin1String("Caption"), Qt::CaseInsensitive) == 0)
        SetCaption(text);
    else if (property.compare(QLatin1String("Hint"), Qt::CaseInsensitive) == 0)
        SetHint(text);
}

QString TMenuItem::TranslatedText(const QString& property) const
{
    if (property.compare(QLatin1String("Caption"), Qt::CaseInsensitive) == 0)
        return caption_;
    if (property.compare(QLatin1String("Hint"), Qt::CaseInsensitive) == 0)
        return Hint();
    return {};
}

void TMenuItem::BuildMenu(QMenu* menu)
{
    for (TMenuItem* item : items_) {
        if (!item->isVisible())
            continue;
        if (item->Count() > 0) {
            // The submenu gets an action of its own, so opening it does not run the item's
            // OnClick, and later changes to the item's caption or enabled state do not reach a
            // menu already built.
            QMenu* sub = menu->addMenu(item->caption_);
            sub->setEnabled(item->enabled_);
            item->BuildMenu(sub);
        } else {
            // The item itself is the action here, so its text, check mark and state stay current
            // in the menu.
            menu->addAction(item);
        }
    }
}

} // namespace vcl
