#pragma once

#include "vcl/Keys.h"
#include "vcl/WinControl.h"

#include <QPointer>
#include <QWidget>

#include <new>

namespace vcl {

enum TPosition {
    poDesigned,
    poDefault,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

// A window (the VCL's TForm) on a top-level QWidget.
//
// A derived window builds its components in its constructor and then calls
// Created(), which runs OnCreate (once; errors go to the application). Showing
// a window before its Created(), or with an OnCreate set after it, raises
// EInvalidOperation: its OnCreate would otherwise never run.
//
// Every delete of a window (by its owner, by Qt's parent, by Release, or a
// plain delete) runs BeforeDestruction while the whole window, derived
// members included, still exists: OnDestroy, then the window's components are
// freed (last created first) and the handlers of what is left are cut off, so
// that nothing the destructors cause dispatches to a half-destroyed window. A
// window made on the stack gets the same steps from ~TForm, after its derived
// members are gone: its OnDestroy must not use them.
//
// A lost connection (an EDatabaseError of SQLSTATE class 08) raised by
// OnCloseQuery or OnClose never keeps a window open: it closes as it would
// have, and the user is told that the connection was lost and that what was
// not saved in it is gone.
//
// Show runs OnShow, then OnActivate. ShowModal hands the window to the UI driver
// and returns the modal result; modal windows nest, and the window that was
// active before gets OnActivate again when a modal one closes. Close runs
// OnCloseQuery and OnClose (either may refuse; an error inside refuses too); on a
// modal window Close only sets the modal result to mrCancel, and the modal loop
// closes it.
class TForm : public QWidget, public TWinControl
{
public:
    explicit TForm(rtl::TComponent* owner);
    ~TForm() override;
    // The one door of every delete: BeforeDestruction, then the destructors.
    void operator delete(TForm* form, std::destroying_delete_t);

    QWidget* Widget() override { return this; }
    QString ClassName() const override { return QStringLiteral("TForm"); }

    void Created();
    // Marks the window as being destroyed and runs OnDestroy (once).
    void Destroying();
    // Destroying, then frees the components and cuts off the handlers (once).
    // A window whose own ending needs its components overrides it: it does
    // its part unless IsDestroying(), then calls its base's; its destructor
    // calls it too, for a window made on the stack.
    virtual void BeforeDestruction();
    // Set from the start of BeforeDestruction: events from Qt are no longer
    // dispatched, and no handler or display callback runs on the window.
    bool IsDestroying() const { return destroyed_; }

    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override;
    TModalResult ShowModal();
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result);
    bool Modal() const { return modal_; }
    void Close();
    bool CloseQuery();
    // Frees the window once the event being handled is over (deferred delete).
    void Release();
    void Activate();
    bool Active() const { return active_; }

    // The control that has (or gets, when the window shows) the focus.
    TWinControl* ActiveControl() const;
    // nullptr takes the focus off the control: it writes a pending edit and runs OnExit.
    void SetActiveControl(TWinControl* control);
    // Moves the window's focus (OnExit of the old control, OnEnter of the new one).
    void FocusControl(TWinControl* control);

    bool KeyPreview = false;
    // Runs the menu item whose shortcut this is, looking in the pop-up menus of
    // `from` and its parents up to the window's; false when none is enabled.
    bool IsShortCut(TWinControl* from, TShortCut shortCut);
    // Acts on the "&" accelerator of the first control that takes it.
    bool DialogAccelerator(QChar accelerator);

    TPosition Position = poDesigned;
    // At most what a window manager's title bar and borders add to a
    // window's height: a window fits a screen when its height and this do.
    static constexpr int kFrameHeight = 34;
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    int ClientWidth() const { return width(); }
    int ClientHeight() const { return height(); }
    void SetClientWidth(int width) { resize(width, height()); }
    void SetClientHeight(int height) { resize(width(), height); }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseQueryEvent OnCloseQuery;
    TCloseEvent OnClose;

    // The modal protocol of the UI drivers: BeginModal shows the window modally
    // (OnShow, OnActivate); CheckModalResult closes it when a modal result is set
    // and returns whether it is closed; EndModal closes it without asking.
    void BeginModal();
    bool CheckModalResult();
    void EndModal();

    // Called by the application when the window gains or loses the activation.
    void Activated();
    void Deactivated();

protected:
    QString GetControlText() const override { return windowTitle(); }
    void SetControlText(const QString& text) override { setWindowTitle(text); }
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void CloseModal();
    void TellConnectionLost();
    // The VCL's side of an activation: the application's active form and OnActivate.
    void takeActivation();
    void fixBorderSize();
    void ApplyQtFocus(TWinControl* control);
    void EnterActiveControl();
    void CheckCreated() const;
    void RunHandler(const TNotifyEvent& handler);
    bool DialogAcceleratorIn(TWinControl* parent, QChar accelerator);

    bool created_ = false;
    bool ranOnCreate_ = false;
    bool destroyed_ = false;
    bool tornDown_ = false;
    bool visible_ = false;
    bool modal_ = false;
    bool active_ = false;
    bool positioned_ = false;
    bool applyingFocus_ = false;
    TModalResult modalResult_ = mrNone;
    TFormBorderStyle borderStyle_ = bsSizeable;
    QPointer<QWidget> activeControl_;
    QPointer<QWidget> enteredControl_;
    // The control whose OnExit is running: a focus change from inside it does not exit it again.
    QPointer<QWidget> exitingControl_;
    int focusSerial_ = 0;
};

// The component belongs (through its owners) to a window being destroyed:
// callbacks into the window's own code must not run.
bool InDestroyingForm(const rtl::TComponent* component);

} // namespace vcl
