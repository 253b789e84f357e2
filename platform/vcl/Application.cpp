/*
 * Connects the program to a replaceable UI driver, which shows the messages and sounds the beep.
 * The dialog methods fill a MessageRequest and pass it to the driver. Errors enter through
 * HandleException, which lets one through at a time to Deliver, and from there they go to
 * OnException or, without a handler, to ShowException. ActivateForm and FormHidden keep the active
 * form and the list of visible ones in step, and that list decides who becomes active when a form
 * hides.
 */
#include "vcl/Application.h"

#include "vcl/Clipboard.h"
#include "vcl/DesktopUiDriver.h"
#include "vcl/Form.h"
#include "vcl/Screen.h"
#include "vcl/UiDriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace vcl {

namespace {

// Only the low four bits choose the set, and a value not listed gives a lone OK. The order counts,
// because MessageBox finds the default button by its index.
TMsgDlgButtons ButtonsOfFlags(int flags)
{
    switch (flags & 0xF) {
    case MB_OKCANCEL:
        return {mbOK, mbCancel};
    case MB_ABORTRETRYIGNORE:
        return {mbAbort, mbRetry, mbIgnore};
    case MB_YESNOCANCEL:
        return {mbYes, mbNo, mbCancel};
    case MB_YESNO:
        return {mbYes, mbNo};
    case MB_RETRYCANCEL:
        return {mbRetry, mbCancel};
    default:
        return {mbOK};
    }
}

TMsgDlgType IconOfFlags(int flags)
{
    switch (flags & 0xF0) {
    case MB_ICONERROR:
        return mtError;
    case MB_ICONQUESTION:
        return mtConfirmation;
    case MB_ICONWARNING:
        return mtWarning;
    case MB_ICONINFORMATION:
        return mtInformation;
    default:
        return mtCustom;
    }
}

// Takes the first of OK, Yes and Retry that is present, whatever its place: Cancel with Retry
// gives Retry. If none is there the first button serves, and an empty set gives OK.
TMsgDlgBtn DefaultOf(const TMsgDlgButtons& buttons)
{
    for (TMsgDlgBtn preferred : {mbOK, mbYes, mbRetry}) {
        if (buttons.contains(preferred))
            return preferred;
    }
    return buttons.isEmpty() ? mbOK : buttons.first();
}

// The error as the layer's exception type: the message of a std::exception is kept.
void DeliverTo(const std::function<void(const rtl::Exception&)>& sink, std::exception_ptr error)
{
    // The order of the handlers matters: EAbort ends here silently and never reaches the sink. The
    // sink runs inside the handler, so the exception it receives is valid only during that call.
    try {
        std::rethrow_exception(error);
    } catch (const rtl::EAbort&) {
    } catch (const rtl::Exception& e) {
        sink(e);
    } catch (const std::exception& e) {
        sink(rtl::Exception(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        sink(rtl::Exception(QStringLiteral("Erro desconhecido")));
    }
}

} // namespace

// Must run before the QCoreApplication is created, because Qt chooses its event dispatcher then. A
// value already in the environment is kept.
void UseOwnEventLoop()
{
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
}

// The captions stand in the order of the dialog types from mtWarning to mtConfirmation, as they
// are indexed by type. The desktop driver serves until SetDriver replaces it.
TApplication::TApplication(QObject* parent)
    : QObject(parent)
    , rtl::TComponent(nullptr)
    , driver_(std::make_unique<DesktopUiDriver>())
    , screen_(std::make_unique<TScreen>())
    , clipboard_(std::make_unique<TClipboard>(*this))
    , dlgCaptions_{QStringLiteral("Aviso"), QStringLiteral("Erro"), QStringLiteral("Informação"),
          QStringLiteral("Confirmação")}
{
    RegisterWithOwner();
    // A copy taken at start; Deliver puts it in force while an error is being handled.
    formatSettings_ = rtl::ActiveFormatSettings();
}

TApplication::~TApplication()
{
    // Deletes the newest component first and reads the list again each time, since one destructor
    // may remove others. This relies on a component leaving the list when destroyed. The driver,
    // screen and clipboard still exist at this point, as members go after the body.
    QList<rtl::TComponent*> owned = Components();
    while (!owned.isEmpty()) {
        delete owned.takeLast()->AsQObject();
        owned = Components();
    }
}

TApplication* TApplication::Of(const rtl::TComponent* component)
{
    // Starts with the component itself, so an application finds itself; null, or a chain of owners
    // without an application, gives null.
    for (const rtl::TComponent* c = component; c; c = c->Owner()) {
        if (auto* app = dynamic_cast<const TApplication*>(c))
            return const_cast<TApplication*>(app);
    }
    return nullptr;
}

void TApplication::SetDriver(std::unique_ptr<UiDriver> driver)
{
    // Null is ignored, so there is still a driver to call. The replaced one is destroyed here.
    if (driver)
        driver_ = std::move(driver);
}

void TApplication::HandleException(TObject* sender, std::exception_ptr error)
{
    if (!error)
        return;
    QObject* senderObject = sender ? sender->AsQObject() : nullptr;
    // Showing an error can run events, and these can raise another error. That one waits in the
    // queue instead of opening a dialog over the first. Its sender is held weakly, as it may be
    // deleted before its turn.
    if (handling_) {
        pending_.append({QPointer<QObject>(senderObject), error});
        return;
    }
    handling_ = true;
    Deliver(sender, error);
    // Also picks up errors queued during these deliveries, in order of arrival. A sender deleted
    // meanwhile is passed as null.
    while (!pending_.isEmpty()) {
        const PendingError next = pending_.takeFirst();
        Deliver(next.Sender ? dynamic_cast<rtl::TComponent*>(next.Sender.data()) : nullptr, next.Error);
    }
    handling_ = false;
}

void TApplication::Deliver(TObject* sender, std::exception_ptr error)
{
    // Handlers and messages format with the application's settings, whatever the failing code had
    // active.
    rtl::ScopedFormatSettings settings(formatSettings_);
    DeliverTo(
        [&](const rtl::Exception& e) {
            if (!OnException) {
                ShowException(e);
                return;
            }
            try {
                OnException(sender, e);
            } catch (...) {
                // A failing handler must not take the error away: show both the plain way.
                ShowException(e);
                // Goes through DeliverTo again, so a handler that raises EAbort adds no second
                // message; the first error is still shown.
                DeliverTo(
                    [this](const rtl::Exception& inner) { ShowException(inner); }, std::current_exception());
            }
        },
        error);
}

void TApplication::ShowException(const rtl::Exception& error)
{
    // The test below compares character codes. Letters and digits lie above the full stop, "!" and
    // ")" below it, so "Erro 5" becomes "Erro 5." while "Pare!" stays as it is.
    QString text = error.Message();
    // As the VCL: a sentence gets its full stop.
    if (!text.isEmpty() && text.back() > u'.')
        text += u'.';
    MessageRequest request;
    request.Origin = MessageRequest::Kind::MessageBox;
    request.Text = text;
    request.Caption = title_;
    request.Icon = mtError;
    request.Buttons = {mbOK};
    driver_->ShowMessage(request);
}

void TApplication::ProcessMessages()
{
    // Handles what is pending and does not wait for more. Event handlers run before it returns, so
    // the caller's state may have changed by then.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

int TApplication::MessageBox(const QString& text, const QString& caption, int flags)
{
    MessageRequest request;
    request.Origin = MessageRequest::Kind::MessageBox;
    request.Text = text;
    request.Caption = caption;
    request.Icon = IconOfFlags(flags);
    request.Buttons = ButtonsOfFlags(flags);
    // Bits 8 to 11 hold the index of the default button: 0x100 with Yes and No picks No. An index
    // past the last button falls back to the first, which exists because ButtonsOfFlags never
    // returns an empty set.
    const int defaultIndex = (flags & 0xF00) >> 8;
    request.DefaultButton = request.Buttons.value(defaultIndex, request.Buttons.first());
    return driver_->ShowMessage(request);
}

TModalResult TApplication::MessageDlg(
    const QString& text, TMsgDlgType type, const TMsgDlgButtons& buttons, int /*helpContext*/)
{
    MessageRequest request;
    request.Origin = MessageRequest::Kind::MessageDlg;
    request.Text = text;
    request.Caption = MessageDlgCaption(type);
    request.Icon = type;
    // Filled in before the default is chosen, so the default is one of the buttons shown.
    request.Buttons = buttons.isEmpty() ? TMsgDlgButtons{mbOK} : buttons;
    request.DefaultButton = DefaultOf(request.Buttons);
    return driver_->ShowMessage(request);
}

void TApplication::ShowMessage(const QString& text)
{
    MessageRequest request;
    request.Origin = MessageRequest::Kind::ShowMessage;
    request.Text = text;
    request.Caption = title_;
    request.Icon = mtCustom;
    request.Buttons = {mbOK};
    driver_->ShowMessage(request);
}

void TApplication::Beep()
{
    driver_->Beep();
}

QString TApplication::MessageDlgCaption(TMsgDlgType type) const
{
    // The range check also guards the array index; other types, such as mtCustom, use the
    // application title.
    if (type >= mtWarning && type <= mtConfirmation)
        return dlgCaptions_[type];
    return title_;
}

void TApplication::SetMessageDlgCaption(TMsgDlgType type, const QString& caption)
{
    if (type >= mtWarning && type <= mtConfirmation)
        dlgCaptions_[type] = caption;
}

QString TApplication::ExeFolder() const
{
    // A folder set explicitly wins. Otherwise Qt needs an application object to know the program's
    // folder, and without one the current directory is used.
    if (!exeFolder_.isEmpty())
        return exeFolder_;
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QString TApplication::TempFolder() const
{
    QString folder = tempFolder_;
    if (folder.isEmpty()) {
        // USER is usual on Unix and USERNAME on Windows. The name keeps users who share a
        // temporary directory apart.
        QString user = qEnvironmentVariable("USER");
        if (user.isEmpty())
            user = qEnvironmentVariable("USERNAME", QStringLiteral("user"));
        folder = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                     .filePath(QStringLiteral("velmoro-") + user);
    }
    // Runs on each call, so a folder deleted meanwhile is made again; one that exists is left
    // alone.
    QDir().mkpath(folder);
    return folder;
}

TForm* TApplication::ActiveForm() const
{
    return activeForm_.data();
}

QList<TForm*> TApplication::VisibleForms() const
{
    // Ordered by activation, the latest last; forms already destroyed are skipped.
    QList<TForm*> forms;
    for (const QPointer<TForm>& form : visibleForms_) {
        if (form)
            forms.append(form.data());
    }
    return forms;
}

void TApplication::ActivateForm(TForm* form)
{
    if (!form || activeForm_ == form)
        return;
    // Drops entries of destroyed forms, then moves this form to the end, so it is listed once and
    // as the latest.
    visibleForms_.removeAll(QPointer<TForm>());
    visibleForms_.removeAll(QPointer<TForm>(form));
    visibleForms_.append(QPointer<TForm>(form));
    TForm* previous = activeForm_;
    // Set before the notifications, so both forms already see the new state.
    activeForm_ = form;
    if (previous)
        previous->Deactivated();
    // The previous form's Deactivated may have activated yet another form; this one is then no
    // longer active and must not be told that it is.
    if (activeForm_ == form)
        form->Activated();
}

void TApplication::FormHidden(TForm* form)
{
    visibleForms_.removeAll(QPointer<TForm>());
    visibleForms_.removeAll(QPointer<TForm>(form));
    // Hiding a form in the background only takes it off the list.
    if (activeForm_ != form)
        return;
    // Cleared first, so the ActivateForm below finds no previous form and does not deactivate this
    // one twice. With A and then B shown, hiding B leaves A last, and A is activated. If
    // Deactivated has already activated a form, that one is last and the call does nothing.
    activeForm_ = nullptr;
    form->Deactivated();
    // The window shown before takes the activation back (the opener of a modal one).
    if (!visibleForms_.isEmpty())
        ActivateForm(visibleForms_.last());
}

} // namespace vcl
