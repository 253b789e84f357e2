#pragma once

#include "vcl/Control.h"

#include <QList>

class QKeyEvent;

namespace vcl {

// A control that can hold the focus and other controls (the VCL's TWinControl).
// Focus follows the VCL: each window keeps its active control; OnExit of the old
// one and OnEnter of the new one run when the focus moves inside the window (not
// when another window takes the activation). Keys run, in this order: menu
// shortcuts (the control's pop-up menu, its parents', the window's), "&"
// accelerators with Alt, then OnKeyDown and OnKeyPress of the window (when
// KeyPreview) and of the control; a handler that sets the key to 0 drops it.
class TWinControl : public TControl
{
public:
    explicit TWinControl(rtl::TComponent* owner);
    ~TWinControl() override;

    // The child controls, in tab order.
    QList<TControl*> Controls() const;
    int ControlCount() const { return int(Controls().size()); }
    TControl* Controls(int index) const { return Controls().value(index); }

    // The widget that holds the child controls.
    virtual QWidget* ClientWidget() { return Widget(); }
    // Takes `child` into the client area (and into its layout when it has one).
    virtual void InsertControl(TControl* child);

    // Visible and enabled, and so are all its parents up to a visible window.
    bool CanFocus() const;
    // Whether it is its window's active control.
    bool Focused() const;
    // Raises EInvalidOperation when the control cannot take the focus.
    void SetFocus();
    bool TabStop() const;
    void SetTabStop(bool tabStop);
    int TabOrder() const;
    void SetTabOrder(int order);
    // Puts `first` (children of this control) at the head of its children's
    // tab order in that order, the others after them as they were: what a
    // SetTabOrder(0, 1, ...) for each would do, in one pass.
    void SetTabOrderFirst(const QList<TWinControl*>& first);

    // The next control in tab order after `current` among this control's
    // descendants (wrapping); nullptr when none can take the focus.
    TWinControl* FindNextControl(TWinControl* current, bool forward, bool checkTabStop) const;
    void SelectNext(TWinControl* current, bool forward, bool checkTabStop);

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyDown;

    // The hooks of the focus and key sequence; a subclass extends them and calls
    // the base to run the handlers. CommitPendingEdit runs before DoExit when the
    // focus leaves (and when the window's ActiveControl is set to nil): a data edit
    // writes its field there.
    virtual void CommitPendingEdit() { }
    virtual void DoEnter();
    virtual void DoExit();
    virtual void KeyDown(int& key, TShiftState shift);
    virtual void KeyPress(QChar& key);

    // The widget that takes the Qt focus for this control.
    virtual QWidget* FocusWidget() { return Widget(); }

protected:
    bool WidgetEvent(QWidget* watched, QEvent* event) override;

private:
    // The child controls that can take the focus, in their tab order.
    QList<TWinControl*> TabChildren() const;
    // Gives `ordered` (the controls `before`, rearranged) the tab keys
    // `before` held, lowest first.
    static void GiveTabKeys(const QList<TWinControl*>& before, const QList<TWinControl*>& ordered);
    void CollectTabOrder(QList<TWinControl*>& list) const;
    bool HandleKey(QWidget* watched, QKeyEvent* event);

    int tabKey_;
};

} // namespace vcl
