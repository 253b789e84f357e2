/*
 * Keeps a lasting tree of items and turns it into a short-lived QMenu for each showing.
 */
#include "vcl/PopupMenu.h"

#include "vcl/MenuItem.h"

#include <QMenu>
#include <QPoint>

namespace vcl {

TPopupMenu::TPopupMenu(rtl::TComponent* owner)
    : QObject(owner ? owner->AsQObject() : nullptr)
    , rtl::TComponent(owner)
{
    RegisterWithOwner();
    items_ = new TMenuItem(this);
}

TPopupMenu::~TPopupMenu() = default;

bool TPopupMenu::IsShortCut(TShortCut shortCut)
{
    TMenuItem* item = items_->FindShortCut(shortCut);
    if (!item || !item->EnabledInTree())
        return false;
    item->Click();
    return true;
}

void TPopupMenu::Popup(int x, int y, TControl* component)
{
    // Set before OnPopup runs, so the handler can read it.
    popupComponent_ = component;
    if (OnPopup)
        OnPopup(this);
    // Built after OnPopup, so items the handler changes appear in this showing.
    QMenu menu;
    items_->BuildMenu(&menu);
    if (!menu.isEmpty())
        menu.exec(QPoint(x, y));
}

} // namespace vcl
