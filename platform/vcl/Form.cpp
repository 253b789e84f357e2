#include "vcl/Form.h"

#include <QAbstractEventDispatcher>

#include "vcl/Application.h"
#include "vcl/Guard.h"
#include "vcl/PageControl.h"
#include "vcl/PopupMenu.h"
#include "vcl/ReadingOrder.h"
#include "vcl/UiDriver.h"
#include "vcl/VclExceptions.h"

#include "lang/DataMessages.h"
#include "rtl/Exceptions.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include <algorithm>

#include <algorithm>

namespace vcl {

namespace {

const QString kCannotFocus = QStringLiteral("Não é possível focar uma janela desabilitada ou invisível");

// The window system's frame around a window: what the platform reports, but
// never less than the style's title bar and a thin border (before the first
// show, and on platforms that draw no title, nothing is reported).
QMargins FrameOf(const QWidget& window)
{
    QMargins real;
    if (const QWindow* handle = window.windowHandle())
        real = handle->frameMargins();
    constexpr int border = 4;
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window) + border;
    return QMargins(std::max(real.left(), border), std::max(real.top(), title),
        std::max(real.right(), border), std::max(real.bottom(), border));
}

// Keeps a window on its screen at every show: a frame (title bar included)
// larger than the available area shrinks to it where the window's layout
// allows, and a frame past an edge moves back in; a maximised window is left
// to the window system.
void FitToScreen(QWidget& window)
{
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    QScreen* screen = window.windowHandle() && window.windowHandle()->screen()
        ? window.windowHandle()->screen()
        : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = FrameOf(window);
    const QSize room = area.size().shrunkBy(frame);
    const QSize fits = window.size().boundedTo(room);
    if (fits != window.size()) {
        if (window.minimumSize() == window.maximumSize())
            window.setFixedSize(fits.expandedTo(window.minimumSizeHint()).boundedTo(room));
        else
            window.resize(fits);
    }
    // The window's position is its frame's corner.
    const QSize outer = window.size().grownBy(frame);
    QPoint corner = window.pos();
    corner.setX(std::max(area.left(), std::min(corner.x(), area.right() + 1 - outer.width())));
    corner.setY(std::max(area.top(), std::min(corner.y(), area.bottom() + 1 - outer.height())));
    if (corner != window.pos())
        window.move(corner);
}

// The controls whose OnExit runs now, innermost last (an exit may move the focus on).
QList<QPointer<QWidget>>& ExitingWidgets()
{
    static QList<QPointer<QWidget>> widgets;
    return widgets;
}

struct ExitRunning
{
    explicit ExitRunning(QWidget* w) { ExitingWidgets().append(w); }
    ~ExitRunning() { ExitingWidgets().removeLast(); }
    ExitRunning(const ExitRunning&) = delete;
    ExitRunning& operator=(const ExitRunning&) = delete;
};

// The connection to the server is gone (SQLSTATE class 08).
bool connectionLost(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const rtl::EDatabaseError& e) {
        return e.SqlState().startsWith(QLatin1String("08"));
    } catch (...) {
        return false;
    }
}

} // namespace

TForm::TForm(rtl::TComponent* owner)
    : QWidget(nullptr, Qt::Window)
    , TWinControl(owner)
{
    InitControl();
    setFocusPolicy(Qt::NoFocus);
}

TForm::~TForm()
{
    BeforeDestruction();
}

void TForm::operator delete(TForm* form, std::destroying_delete_t)
{
    form->BeforeDestruction();
    void* storage = dynamic_cast<void*>(form);
    form->~TForm();
    ::operator delete(storage);
}

void TForm::BeforeDestruction()
{
    if (tornDown_)
        return;
    tornDown_ = true;
    Destroying();
    if (visible_) {
        visible_ = false;
        if (TApplication* app = Application())
            app->FormHidden(this);
    }
    QList<rtl::TComponent*> owned = Components();
    while (!owned.isEmpty()) {
        delete owned.takeLast()->AsQObject();
        owned = Components();
    }
    // What is left (Qt children owned by no component) goes with ~QWidget;
    // its signals must not reach handlers that use the window's members.
    const QList<QObject*> rest = findChildren<QObject*>();
    for (QObject* child : rest) {
        child->blockSignals(true);
        QObject::disconnect(child, nullptr, this, nullptr);
    }
    OnCreate = nullptr;
    OnDestroy = nullptr;
    OnShow = nullptr;
    OnHide = nullptr;
    OnActivate = nullptr;
    OnDeactivate = nullptr;
    OnCloseQuery = nullptr;
    OnClose = nullptr;
}

bool InDestroyingForm(const rtl::TComponent* component)
{
    for (const rtl::TComponent* c = component; c; c = c->Owner()) {
        if (const auto* form = dynamic_cast<const TForm*>(c))
            return form->IsDestroying();
    }
    return false;
}

void TForm::Created()
{
    if (created_)
        return;
    created_ = true;
    ranOnCreate_ = bool(OnCreate);
    if (!OnCreate)
        return;
    try {
        OnCreate(this);
    } catch (...) {
        // As the VCL: the window is made all the same and the error is reported.
        if (TApplication* app = Application())
            app->HandleException(this, std::current_exception());
    }
}

void TForm::Destroying()
{
    if (destroyed_)
        return;
    destroyed_ = true;
    if (!OnDestroy)
        return;
    try {
        OnDestroy(this);
    } catch (...) {
        if (TApplication* app = Application())
            app->HandleException(this, std::current_exception());
    }
}

void TForm::CheckCreated() const
{
    // A window whose OnCreate never ran would go on half made; say so where it shows.
    const QString name = Name().isEmpty() ? ClassName() : Name();
    if (!created_)
        throw EInvalidOperation(QStringLiteral("A janela \"%1\" foi mostrada sem Created()").arg(name));
    if (OnCreate && !ranOnCreate_)
        throw EInvalidOperation(
            QStringLiteral("O OnCreate da janela \"%1\" foi definido depois de Created()").arg(name));
}

void TForm::RunHandler(const TNotifyEvent& handler)
{
    if (handler)
        vcl::Dispatch(this, [&] { handler(this); });
}

void TForm::SetVisible(bool visible)
{
    if (visible == visible_) {
        if (visible)
            Activate();
        return;
    }
    if (visible) {
        CheckCreated();
        visible_ = true;
        // Enter and Tab go through the window as it reads.
        SortTabOrderByLayout(*this);
        RunHandler(OnShow);
        if (!visible_)
            return; // OnShow hid it again
        if (!positioned_ && Position != poDesigned && Position != poDefault) {
            positioned_ = true;
            if (QScreen* screen = QGuiApplication::primaryScreen()) {
                // The window manager's title bar and borders come on top of the
                // client area: the whole frame is centred, its top on the screen.
                const QRect area = screen->availableGeometry();
                QRect frame(QPoint(), geometry().size().grownBy(FrameOf(*this)));
                frame.moveCenter(area.center());
                frame.moveTop(std::max(area.top(), frame.top()));
                move(frame.topLeft());
            }
        }
        FitToScreen(*this);
        fixBorderSize();
        QWidget::show();
        if (TApplication* app = Application(); app && app->Driver().FollowsWindowSystem())
            raise();
        Activate();
    } else {
        visible_ = false;
        RunHandler(OnHide);
        QWidget::hide();
        if (TApplication* app = Application())
            app->FormHidden(this);
        else
            Deactivated();
    }
}

TModalResult TForm::ShowModal()
{
    if (visible_ || modal_)
        throw EInvalidOperation(QStringLiteral("Não é possível tornar modal uma janela visível"));
    TApplication* app = Application();
    if (!app)
        throw EInvalidOperation(QStringLiteral("A janela \"%1\" não pertence a uma aplicação").arg(Name()));
    CheckCreated();
    modalResult_ = mrNone;
    return app->Driver().ShowModal(*this);
}

void TForm::BeginModal()
{
    modal_ = true;
    modalResult_ = mrNone;
    setWindowModality(Qt::ApplicationModal);
    SetVisible(true);
}

void TForm::SetModalResult(TModalResult result)
{
    modalResult_ = result;
    // The modal loop waits for events; a result set without one must still end it.
    if (modal_ && result != mrNone)
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->wakeUp();
}

bool TForm::CheckModalResult()
{
    if (modal_ && modalResult_ != mrNone)
        CloseModal();
    return !modal_;
}

void TForm::CloseModal()
{
    TCloseAction action = caNone;
    bool lost = false;
    try {
        if (CloseQuery()) {
            action = caHide;
            if (OnClose)
                OnClose(this, action);
        }
    } catch (...) {
        if (!connectionLost(std::current_exception())) {
            modalResult_ = mrNone;
            if (TApplication* app = Application())
                app->HandleException(this, std::current_exception());
            return;
        }
        lost = true;
    }
    if (lost && action == caNone)
        action = caHide;
    if (action == caNone) {
        modalResult_ = mrNone;
        return;
    }
    EndModal();
    if (action == caFree)
        Release();
    if (lost)
        TellConnectionLost();
}

void TForm::EndModal()
{
    if (!modal_)
        return;
    modal_ = false;
    SetVisible(false);
    setWindowModality(Qt::NonModal);
}

void TForm::Close()
{
    if (modal_) {
        SetModalResult(mrCancel);
        return;
    }
    // After a lost connection the window's checks cannot run, and what they
    // guard is gone with the connection: the window closes all the same.
    bool lost = false;
    bool canClose = false;
    try {
        canClose = CloseQuery();
    } catch (...) {
        if (!connectionLost(std::current_exception()))
            throw;
        lost = canClose = true;
    }
    if (!canClose)
        return;
    TCloseAction action = caHide;
    try {
        if (OnClose)
            OnClose(this, action);
    } catch (...) {
        if (!connectionLost(std::current_exception()))
            throw;
        lost = true;
    }
    if (lost && action == caNone)
        action = caHide;
    if (lost)
        TellConnectionLost();
    switch (action) {
    case caNone:
        break;
    case caHide:
        SetVisible(false);
        break;
    case caMinimize:
        showMinimized();
        break;
    case caFree:
        SetVisible(false);
        Release();
        break;
    }
}

bool TForm::CloseQuery()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::TellConnectionLost()
{
    if (TApplication* app = Application())
        app->MessageDlg(lang::DataMessage(lang::TDataMessage::WindowClosedAfterLoss), mtWarning, {mbOK});
}

void TForm::Release()
{
    deleteLater();
}

void TForm::Activate()
{
    if (!visible_)
        return;
    takeActivation();
    if (!destroyed_ && Application() && Application()->Driver().FollowsWindowSystem())
        activateWindow();
}

void TForm::takeActivation()
{
    if (TApplication* app = Application())
        app->ActivateForm(this);
    else if (!active_)
        Activated();
}

void TForm::Activated()
{
    if (destroyed_)
        return;
    active_ = true;
    RunHandler(OnActivate);
    if (active_ && visible_)
        vcl::Dispatch(this, [this] { EnterActiveControl(); });
}

void TForm::Deactivated()
{
    if (!active_)
        return;
    active_ = false;
    if (!destroyed_)
        RunHandler(OnDeactivate);
}

void TForm::EnterActiveControl()
{
    TWinControl* control = ActiveControl();
    if (!control || !control->CanFocus()) {
        control = FindNextControl(nullptr, true, true);
        activeControl_ = control ? control->Widget() : nullptr;
    }
    if (!control)
        return;
    if (enteredControl_ != control->Widget()) {
        FocusControl(control);
        return;
    }
    ApplyQtFocus(control);
}

TWinControl* TForm::ActiveControl() const
{
    return activeControl_ ? dynamic_cast<TWinControl*>(activeControl_.data()) : nullptr;
}

void TForm::SetActiveControl(TWinControl* control)
{
    if (control == this)
        throw EInvalidOperation(kCannotFocus);
    // While the window is built (hidden) its controls may not have their parents yet.
    if (!visible_) {
        activeControl_ = control ? control->Widget() : nullptr;
        return;
    }
    if (control && control->Form() != this)
        throw EInvalidOperation(kCannotFocus);
    if (control && !control->CanFocus())
        throw EInvalidOperation(kCannotFocus);
    FocusControl(control);
}

void TForm::FocusControl(TWinControl* control)
{
    if (control == this)
        control = nullptr;
    if (!visible_) {
        activeControl_ = control ? control->Widget() : nullptr;
        return;
    }
    const int serial = ++focusSerial_;
    TWinControl* old = enteredControl_ ? dynamic_cast<TWinControl*>(enteredControl_.data()) : nullptr;
    if (old && old != control && old->Widget() != exitingControl_) {
        QPointer<QWidget> outer = exitingControl_;
        exitingControl_ = old->Widget();
        try {
            const ExitRunning running(old->Widget());
            old->CommitPendingEdit();
            old->DoExit();
        } catch (...) {
            exitingControl_ = outer;
            // The focus stays where it was.
            if (focusSerial_ == serial)
                ApplyQtFocus(old);
            throw;
        }
        exitingControl_ = outer;
        if (focusSerial_ != serial)
            return; // the exit handler moved the focus itself
        enteredControl_ = nullptr;
    } else if (old && old != control) {
        enteredControl_ = nullptr; // its exit is running and sends the focus on
    }
    activeControl_ = control ? control->Widget() : nullptr;
    ApplyQtFocus(control);
    if (control && old != control) {
        enteredControl_ = control->Widget();
        control->DoEnter();
    }
}

bool ControlExiting(const TWinControl* control)
{
    if (!control)
        return false;
    for (const QPointer<QWidget>& w : ExitingWidgets()) {
        if (w.data() == control->Widget())
            return true;
    }
    return false;
}

void TForm::ApplyQtFocus(TWinControl* control)
{
    if (applyingFocus_)
        return;
    applyingFocus_ = true;
    QWidget* target = control ? control->FocusWidget() : this;
    target->setFocus(Qt::OtherFocusReason);
    applyingFocus_ = false;
}

bool TForm::IsShortCut(TWinControl* from, TShortCut shortCut)
{
    if (shortCut == 0)
        return false;
    for (TControl* control = from; control; control = control->Parent()) {
        if (TPopupMenu* menu = control->PopupMenu()) {
            if (menu->IsShortCut(shortCut))
                return true;
        }
        if (control == this)
            return false;
    }
    if (from != this) {
        if (TPopupMenu* menu = PopupMenu())
            return menu->IsShortCut(shortCut);
    }
    return false;
}

bool TForm::DialogAccelerator(QChar accelerator)
{
    return DialogAcceleratorIn(this, accelerator);
}

bool TForm::DialogAcceleratorIn(TWinControl* parent, QChar accelerator)
{
    for (TControl* control : parent->Controls()) {
        if (!control->Visible())
            continue;
        if (control->DialogChar(accelerator))
            return true;
        if (auto* win = dynamic_cast<TWinControl*>(control)) {
            if (DialogAcceleratorIn(win, accelerator))
                return true;
        }
    }
    return false;
}

void TForm::SetBorderStyle(TFormBorderStyle style)
{
    borderStyle_ = style;
    // A fixed border keeps the user from resizing, not the code: the size is
    // fixed as the window shows (or at once when it shows already).
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (visible_)
        fixBorderSize();
}

void TForm::fixBorderSize()
{
    const TFormBorderStyle s = borderStyle_;
    if (s == bsSingle || s == bsDialog || s == bsToolWindow || s == bsNone)
        setFixedSize(size());
}

TWindowState TForm::WindowState() const
{
    if (isMinimized())
        return wsMinimized;
    if (isMaximized())
        return wsMaximized;
    return wsNormal;
}

void TForm::SetWindowState(TWindowState state)
{
    switch (state) {
    case wsNormal:
        setWindowState(Qt::WindowNoState);
        break;
    case wsMinimized:
        setWindowState(Qt::WindowMinimized);
        break;
    case wsMaximized:
        setWindowState(Qt::WindowMaximized);
        break;
    }
}

void TForm::closeEvent(QCloseEvent* event)
{
    // The window closes itself (hides or frees) when its handlers let it.
    event->ignore();
    if (visible_)
        vcl::Dispatch(this, [this] { Close(); });
}

bool TForm::focusNextPrevChild(bool next)
{
    // Qt asks this too when it disables or hides the focused widget: the
    // window's focus moves on the user's Tab only, so no exit runs for that.
    if (QWidget* focused = focusWidget(); focused && (!focused->isEnabled() || !focused->isVisible()))
        return false;
    vcl::Dispatch(this, [this, next] { SelectNext(ActiveControl(), next, true); });
    return true;
}

// Ctrl+Tab that no page control around the focus took: the window's first
// page control on screen that lies in no other one moves.
void TForm::keyPressEvent(QKeyEvent* event)
{
    const std::optional<bool> forward = PageKeyDirection(*event);
    if (!forward) {
        QWidget::keyPressEvent(event);
        return;
    }
    for (QTabWidget* found : findChildren<QTabWidget*>()) {
        auto* pages = dynamic_cast<TPageControl*>(found);
        bool inner = false;
        for (QWidget* w = pages->parentWidget(); w && w != this; w = w->parentWidget())
            inner = inner || qobject_cast<QTabWidget*>(w) != nullptr;
        if (!pages || inner || !pages->isVisible() || pages->window() != this)
            continue;
        event->accept();
        pages->SelectNextPage(*forward);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && visible_ && !active_) {
        TApplication* app = Application();
        // The window system has activated it already: asking it again would
        // answer with another activation, back and forth with a modal window.
        if (app && app->Driver().FollowsWindowSystem())
            vcl::Dispatch(this, [this] {
                if (visible_)
                    takeActivation();
            });
    }
    return QWidget::event(event);
}

} // namespace vcl
