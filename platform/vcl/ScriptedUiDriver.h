#pragma once

#include "vcl/UiDriver.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <variant>

namespace vcl {

// The user of a test: answers from a script, in order, and records what was
// shown. Anything not in the script (a message, a modal window, a dialog), and
// anything that differs from the step waiting for it, is a failure reported
// through the failure handler (the test support makes it a test failure).
//
// A modal window is worked by the step's handler: ShowModal runs OnShow and
// OnActivate, calls the handler with the window, then closes the window by its
// modal result (OnCloseQuery/OnClose may refuse) and returns it. No event loop
// runs and nothing waits. A handler that wants to see a refused close inside
// itself calls form.CheckModalResult() after setting the result.
class ScriptedUiDriver : public UiDriver
{
public:
    struct MessageAnswer
    {
        std::optional<QString> Text; // the whole text
        std::optional<QString> TextContains;
        std::optional<QString> Caption;
        std::optional<TMsgDlgType> Icon;
        std::optional<TMsgDlgButtons> Buttons;
        TModalResult Answer = mrOk;
    };
    using ModalHandler = std::function<void(TForm& form)>;
    struct FileAnswer
    {
        std::optional<QString> File; // nullopt: the user cancels
        int FilterIndex = 0; // 0 keeps the one asked for
        std::optional<FileDialogRequest::Kind> Mode;
    };
    struct FolderAnswer
    {
        std::optional<QString> Folder; // nullopt: the user cancels
    };
    struct PrintAnswer
    {
        bool Accept = true;
        std::function<void(PrintRequest&)> Edit; // the user's choices
    };

    struct Record
    {
        enum class Kind { Message, Modal, FileDialog, FolderDialog, PrintDialog };
        Kind What = Kind::Message;
        MessageRequest Message;
        QString FormClass;
        QString FormName;
        FileDialogRequest File;
        FolderDialogRequest Folder;
        PrintRequest Print;
        TModalResult Result = mrNone;
    };

    ScriptedUiDriver();
    ~ScriptedUiDriver() override;

    ScriptedUiDriver& ExpectMessage(MessageAnswer step);
    ScriptedUiDriver& ExpectMessage(const QString& text, TModalResult answer = mrOk);
    // The next modal window, by class name ("TF_Erro") or object name.
    ScriptedUiDriver& ExpectModal(const QString& classOrName, ModalHandler handler);
    // Every modal window of that class or name, whenever it comes (after the
    // ordered steps did not take it).
    ScriptedUiDriver& OnEveryModal(const QString& classOrName, ModalHandler handler);
    ScriptedUiDriver& ExpectFileDialog(FileAnswer answer);
    ScriptedUiDriver& ExpectFolderDialog(FolderAnswer answer);
    ScriptedUiDriver& ExpectPrintDialog(PrintAnswer answer);
    ScriptedUiDriver& ExpectPrintDialog() { return ExpectPrintDialog(PrintAnswer{true, {}}); }

    const QList<Record>& History() const { return history_; }
    QList<MessageRequest> Messages() const;
    QStringList ClipboardWrites() const { return clipboardWrites_; }
    int BeepCount() const { return beeps_; }
    int PendingSteps() const { return int(steps_.size()); }
    QStringList Failures() const { return failures_; }
    // Fails once for each step still waiting, and forgets them.
    void VerifyDone();
    // Without a handler the failures are only recorded (and printed as warnings).
    void SetFailureHandler(std::function<void(const QString&)> handler) { onFailure_ = std::move(handler); }

    TModalResult ShowMessage(const MessageRequest& request) override;
    TModalResult ShowModal(TForm& form) override;
    FileDialogResult ExecuteFileDialog(const FileDialogRequest& request) override;
    FolderDialogResult ExecuteFolderDialog(const FolderDialogRequest& request) override;
    bool ExecutePrintDialog(PrintRequest& request) override;
    void SetClipboardText(const QString& text) override;
    QString ClipboardText() override { return clipboard_; }
    void Beep() override { ++beeps_; }
    bool FollowsWindowSystem() const override { return false; }

    static QString Describe(const MessageRequest& request);

private:
    struct ModalStep
    {
        QString Name;
        ModalHandler Handler;
    };
    using Step = std::variant<MessageAnswer, ModalStep, FileAnswer, FolderAnswer, PrintAnswer>;

    void Fail(const QString& what);
    static QString DescribeStep(const Step& step);

    std::deque<Step> steps_;
    QList<ModalStep> everyModal_;
    QList<Record> history_;
    QStringList clipboardWrites_;
    QString clipboard_;
    QStringList failures_;
    int beeps_ = 0;
    std::function<void(const QString&)> onFailure_;
};

} // namespace vcl
