#pragma once

#include "vcl/Keys.h"
#include "vcl/Types.h"

#include "rtl/Component.h"

#include <QObject>

namespace vcl {

class TControl;
class TMenuItem;

// A pop-up menu: a tree of menu items under Items(), shown on a right click on
// the controls that name it and searched for shortcuts on their key-downs.
class TPopupMenu : public QObject, public rtl::TComponent
{
public:
    explicit TPopupMenu(rtl::TComponent* owner);
    ~TPopupMenu() override;

    QObject* AsQObject() override { return this; }
    QString ClassName() const override { return QStringLiteral("TPopupMenu"); }

    TMenuItem* Items() const { return items_; }
    // Runs the item with this shortcut when it is enabled; false otherwise.
    bool IsShortCut(TShortCut shortCut);
    // Shows the menu at a screen position (desktop); OnPopup runs first.
    void Popup(int x, int y, TControl* component = nullptr);
    TControl* PopupComponent() const { return popupComponent_; }

    TNotifyEvent OnPopup;

private:
    TMenuItem* items_;
    TControl* popupComponent_ = nullptr;
};

} // namespace vcl
