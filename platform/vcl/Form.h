#pragma once

#include "vcl/Keys.h"
#include "vcl/WinControl.h"

#include <QPointer>
#include <QWidget>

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
// EInvalidOperation: its OnCreate would otherwise never run. Its
// destructor calls Destroying() first when OnDestroy uses the window's own
// members; ~TForm calls it otherwise, then frees the window's components (last
// created first) without dispatching the events their removal causes.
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

    QWidget* Widget() override { return this; }
    QString ClassName() const override { return QStringLiteral("TForm"); }

    void Created();
    void Destroying();
    // Set from the start of the destructor: events from Qt are no longer dispatched.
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
    bool event(QEvent* event) override;

private:
    void CloseModal();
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

} // namespace vcl
