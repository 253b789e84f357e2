#pragma once

#include "vcl/Types.h"

#include "data/DatabaseRegistry.h"
#include "rtl/Component.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <memory>

namespace vcl {

class TClipboard;
class TForm;
class TScreen;
class UiDriver;

using TExceptionEvent = std::function<void(TObject* sender, const rtl::Exception& error)>;

// Called before the QApplication is made: Qt's own event loop instead of
// glib's, which wakes itself with a system call for every posted event
// (a window being built posts hundreds). Nothing here uses glib's loop.
void UseOwnEventLoop();

// The application object: one per plug-in (and one for the host). It owns the
// global windows and data modules created with it as owner, its database
// registry, its format settings, its UI driver, its screen cursor and its
// clipboard. Its components are freed (last created first) while it is still
// whole, so their OnDestroy can use all of it. A component finds its
// application by walking its owners (TApplication::Of).
class TApplication : public QObject, public rtl::TComponent, public data::IDatabaseRegistryOwner
{
public:
    // Starts with the desktop driver; tests put a scripted one in.
    explicit TApplication(QObject* parent = nullptr);
    ~TApplication() override;

    QObject* AsQObject() override { return this; }
    QString ClassName() const override { return QStringLiteral("TApplication"); }

    // The first owner of `component` (itself included) that is an application; nullptr when none.
    static TApplication* Of(const rtl::TComponent* component);

    QString Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }

    data::TDatabaseRegistry& DatabaseRegistry() override { return registry_; }

    rtl::TFormatSettings& FormatSettings() { return formatSettings_; }
    const rtl::TFormatSettings& FormatSettings() const { return formatSettings_; }

    UiDriver& Driver() const { return *driver_; }
    void SetDriver(std::unique_ptr<UiDriver> driver);

    TScreen* Screen() const { return screen_.get(); }
    TClipboard* Clipboard() const { return clipboard_.get(); }

    // Errors no handler caught. Without OnException an error box shows the message.
    // An error arriving while another is being handled (its error window is open)
    // waits until that one is done.
    TExceptionEvent OnException;
    void HandleException(TObject* sender, std::exception_ptr error);
    void ShowException(const rtl::Exception& error);

    // Lets Qt deliver what is pending (posted events, deferred deletes excepted).
    void ProcessMessages();

    // The Win32 form: MB_* flags, IDOK... answers.
    int MessageBox(const QString& text, const QString& caption, int flags = MB_OK);
    TModalResult MessageDlg(
        const QString& text, TMsgDlgType type, const TMsgDlgButtons& buttons, int helpContext = 0);
    // No icon, the application's title as caption, one OK button.
    void ShowMessage(const QString& text);
    void Beep();
    // Captions of MessageDlg by icon type (mtWarning .. mtConfirmation); mtCustom uses the title.
    QString MessageDlgCaption(TMsgDlgType type) const;
    void SetMessageDlgCaption(TMsgDlgType type, const QString& caption);

    // The folder of the host executable (settable: the host and tests give theirs).
    QString ExeFolder() const;
    void SetExeFolder(const QString& folder) { exeFolder_ = folder; }
    // A temporary folder of the user, created when first asked for.
    QString TempFolder() const;
    void SetTempFolder(const QString& folder) { tempFolder_ = folder; }

    // The window that has the activation among this application's windows.
    TForm* ActiveForm() const;
    // Visible windows, the most recently activated last.
    QList<TForm*> VisibleForms() const;

    // Used by TForm: activation follows the windows' own calls.
    void ActivateForm(TForm* form);
    void FormHidden(TForm* form);

private:
    void Deliver(TObject* sender, std::exception_ptr error);

    QString title_;
    data::TDatabaseRegistry registry_;
    rtl::TFormatSettings formatSettings_;
    std::unique_ptr<UiDriver> driver_;
    std::unique_ptr<TScreen> screen_;
    std::unique_ptr<TClipboard> clipboard_;
    QString exeFolder_;
    QString tempFolder_;
    QString dlgCaptions_[4];
    QPointer<TForm> activeForm_;
    QList<QPointer<TForm>> visibleForms_;
    bool handling_ = false;
    struct PendingError
    {
        QPointer<QObject> Sender;
        std::exception_ptr Error;
    };
    QList<PendingError> pending_;
};

} // namespace vcl
