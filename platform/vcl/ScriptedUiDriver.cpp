/*
 * Plays the user's part by answering UI requests from a queue of expected steps. The Expect
 * methods append steps; a request looks only at the front one and takes it when its kind fits and,
 * for a modal window, its name. A request that does not fit is reported through Fail, leaves the
 * waiting step in place and still gets an answer, so the calling code goes on. Requests are also
 * recorded in the history, which a test can read afterwards.
 */
#include "vcl/ScriptedUiDriver.h"

#include "vcl/Form.h"

#include "rtl/Exceptions.h"

#include <QDebug>
#include <QPointer>

namespace vcl {

namespace {

QString IconName(TMsgDlgType icon)
{
    switch (icon) {
    case mtWarning:
        return QStringLiteral("warning");
    case mtError:
        return QStringLiteral("error");
    case mtInformation:
        return QStringLiteral("information");
    case mtConfirmation:
        return QStringLiteral("confirmation");
    // Leaves the switch to share the "none" below with any value outside the enum.
    case mtCustom:
        break;
    }
    return QStringLiteral("none");
}

QString ButtonsName(const TMsgDlgButtons& buttons)
{
    // Indexed by the button's enum value, so the order here must be that of TMsgDlgBtn.
    static const char* names[] = {"Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore", "All", "NoToAll",
        "YesToAll", "Help", "Close"};
    QStringList list;
    for (TMsgDlgBtn button : buttons)
        list.append(QString::fromLatin1(names[button]));
    return list.join(u'/');
}

// Either name will do and case is ignored: "tf_erro" finds a form of class TF_Erro whatever its
// object name is.
bool SameName(const QString& wanted, const TForm& form)
{
    return wanted.compare(form.ClassName(), Qt::CaseInsensitive) == 0
        || wanted.compare(form.Name(), Qt::CaseInsensitive) == 0;
}

// Prefers a refusal: Cancel if offered, then No, then the result of the first button. Yes and No
// give mrNo, a lone OK gives that button's own result, and a message without buttons gives mrOk.
TModalResult UnexpectedAnswer(const TMsgDlgButtons& buttons)
{
    if (buttons.contains(mbCancel))
        return mrCancel;
    if (buttons.contains(mbNo))
        return mrNo;
    return buttons.isEmpty() ? mrOk : ModalResultOf(buttons.first());
}

} // namespace

ScriptedUiDriver::ScriptedUiDriver() = default;
ScriptedUiDriver::~ScriptedUiDriver() = default;

ScriptedUiDriver& ScriptedUiDriver::ExpectMessage(MessageAnswer step)
{
    steps_.push_back(std::move(step));
    return *this;
}

// Checks only the text, which must match as a whole: caption, icon and buttons stay unset, and
// unset fields are not compared.
ScriptedUiDriver& ScriptedUiDriver::ExpectMessage(const QString& text, TModalResult answer)
{
    MessageAnswer step;
    step.Text = text;
    step.Answer = answer;
    return ExpectMessage(std::move(step));
}

ScriptedUiDriver& ScriptedUiDriver::ExpectModal(const QString& classOrName, ModalHandler handler)
{
    steps_.push_back(ModalStep{classOrName, std::move(handler)});
    return *this;
}

ScriptedUiDriver& ScriptedUiDriver::OnEveryModal(const QString& classOrName, ModalHandler handler)
{
    // These entries are not used up and do not count as pending steps. ShowModal searches them in
    // the order they were added, so the first match wins.
    everyModal_.append(ModalStep{classOrName, std::move(handler)});
    return *this;
}

ScriptedUiDriver& ScriptedUiDriver::ExpectFileDialog(FileAnswer answer)
{
    steps_.push_back(std::move(answer));
    return *this;
}

ScriptedUiDriver& ScriptedUiDriver::ExpectFolderDialog(FolderAnswer answer)
{
    steps_.push_back(std::move(answer));
    return *this;
}

ScriptedUiDriver& ScriptedUiDriver::ExpectPrintDialog(PrintAnswer answer)
{
    steps_.push_back(std::move(answer));
    return *this;
}

QList<MessageRequest> ScriptedUiDriver::Messages() const
{
    // Includes messages the script did not expect, because ShowMessage records those too.
    QList<MessageRequest> messages;
    for (const Record& record : history_) {
        if (record.What == Record::Kind::Message)
            messages.append(record.Message);
    }
    return messages;
}

void ScriptedUiDriver::VerifyDone()
{
    while (!steps_.empty()) {
        // Copied and removed before Fail runs, so a failure handler that throws or reads
        // PendingSteps() finds this step already gone.
        const Step step = steps_.front();
        steps_.pop_front();
        Fail(QStringLiteral("the script still waits for ") + DescribeStep(step));
    }
}

void ScriptedUiDriver::Fail(const QString& what)
{
    // Stored before the handler is called, so Failures() holds the text even if the handler
    // throws.
    failures_.append(what);
    if (onFailure_)
        onFailure_(what);
    else
        qWarning("Scripted UI: %s", qPrintable(what));
}

QString ScriptedUiDriver::Describe(const MessageRequest& request)
{
    // One arg() call with four values fills all places in a single pass, so a "%2" inside the
    // message's own text is left as it is.
    return QStringLiteral("message \"%1\" (caption \"%2\", icon %3, buttons %4)")
        .arg(request.Text, request.Caption, IconName(request.Icon), ButtonsName(request.Buttons));
}

QString ScriptedUiDriver::DescribeStep(const Step& step)
{
    // An exact text is named in preference to a contained one when a step has both.
    if (const auto* message = std::get_if<MessageAnswer>(&step)) {
        if (message->Text)
            return QStringLiteral("message \"%1\"").arg(*message->Text);
        if (message->TextContains)
            return QStringLiteral("a message containing \"%1\"").arg(*message->TextContains);
        return QStringLiteral("a message");
    }
    if (const auto* modal = std::get_if<ModalStep>(&step))
        return QStringLiteral("modal window %1").arg(modal->Name);
    if (std::holds_alternative<FileAnswer>(step))
        return QStringLiteral("a file dialog");
    if (std::holds_alternative<FolderAnswer>(step))
        return QStringLiteral("a folder dialog");
    // PrintAnswer is the only alternative left here. A new kind of step needs its own branch
    // above, or it would be reported as a print dialog.
    return QStringLiteral("a print dialog");
}

TModalResult ScriptedUiDriver::ShowMessage(const MessageRequest& request)
{
    Record record;
    record.What = Record::Kind::Message;
    record.Message = request;
    // Null both for an empty queue and for a front step of another kind. Later steps are not
    // searched, which keeps the script's order strict.
    MessageAnswer* step = steps_.empty() ? nullptr : std::get_if<MessageAnswer>(&steps_.front());
    if (!step) {
        Fail(QStringLiteral("unexpected ") + Describe(request)
            + (steps_.empty() ? QString()
                              : QStringLiteral("; the script waits for ") + DescribeStep(steps_.front())));
        record.Result = UnexpectedAnswer(request.Buttons);
        history_.append(record);
        return record.Result;
    }
    // Copied first, because pop_front destroys the object that step points to.
    const MessageAnswer expected = *step;
    steps_.pop_front();
    // All fields set in the step are compared before anything is reported, so a message with a
    // wrong caption and a wrong icon gives one failure naming both.
    QStringList differences;
    if (expected.Text && *expected.Text != request.Text)
        differences.append(QStringLiteral("text \"%1\"").arg(*expected.Text));
    if (expected.TextContains && !request.Text.contains(*expected.TextContains))
        differences.append(QStringLiteral("text containing \"%1\"").arg(*expected.TextContains));
    if (expected.Caption && *expected.Caption != request.Caption)
        differences.append(QStringLiteral("caption \"%1\"").arg(*expected.Caption));
    if (expected.Icon && *expected.Icon != request.Icon)
        differences.append(QStringLiteral("icon %1").arg(IconName(*expected.Icon)));
    if (expected.Buttons && *expected.Buttons != request.Buttons)
        differences.append(QStringLiteral("buttons %1").arg(ButtonsName(*expected.Buttons)));
    if (!differences.isEmpty())
        Fail(QStringLiteral("expected %1, got %2")
                 .arg(differences.join(QStringLiteral(", ")), Describe(request)));
    // The scripted answer is given even when the message differed, so the rest of the script stays
    // in step.
    record.Result = expected.Answer;
    history_.append(record);
    return record.Result;
}

TModalResult ScriptedUiDriver::ShowModal(TForm& form)
{
    Record record;
    record.What = Record::Kind::Modal;
    // Taken now, since the handler may delete the form and the failure texts below still need its
    // class.
    record.FormClass = form.ClassName();
    record.FormName = form.Name();
    ModalHandler handler;
    bool expected = false;
    // The ordered step comes first. If its name does not fit, it stays in the queue and the
    // standing handlers are tried instead.
    if (const auto* step = steps_.empty() ? nullptr : std::get_if<ModalStep>(&steps_.front());
        step && SameName(step->Name, form)) {
        handler = step->Handler;
        expected = true;
        steps_.pop_front();
    } else {
        for (const ModalStep& every : everyModal_) {
            if (SameName(every.Name, form)) {
                handler = every.Handler;
                expected = true;
                break;
            }
        }
    }
    if (!expected) {
        Fail(QStringLiteral("unexpected modal window %1 (%2)").arg(record.FormClass, record.FormName)
            + (steps_.empty() ? QString()
                              : QStringLiteral("; the script waits for ") + DescribeStep(steps_.front())));
        record.Result = mrCancel;
        history_.append(record);
        return mrCancel;
    }
    // The record is added before the handler runs, so whatever the handler opens comes after it:
    // the window at 0, its message at 1. The index is kept because such nested calls append to the
    // list and could invalidate a reference into it.
    const qsizetype index = history_.size();
    history_.append(record);
    // Becomes null if the form is deleted while the handler works; the result is then mrCancel.
    QPointer<TForm> guard(&form);
    form.BeginModal();
    // An exception caught here becomes a failure of the script, and the closing steps below still
    // run.
    try {
        if (handler)
            handler(form);
    } catch (const rtl::Exception& e) {
        Fail(QStringLiteral("the handler of %1 raised %2: %3")
                 .arg(record.FormClass, e.ClassName(), e.Message()));
    } catch (const std::exception& e) {
        Fail(QStringLiteral("the handler of %1 raised: %2")
                 .arg(record.FormClass, QString::fromLocal8Bit(e.what())));
    }
    TModalResult result = mrCancel;
    if (guard) {
        // False means the window did not close, for instance because OnCloseQuery refused. No
        // event loop runs in which it could close later, so it is ended here with mrCancel.
        if (!guard->CheckModalResult()) {
            Fail(QStringLiteral("modal window %1 is still open after its handler").arg(record.FormClass));
            guard->SetModalResult(mrCancel);
            guard->EndModal();
        }
        result = guard->ModalResult();
    }
    history_[index].Result = result;
    return result;
}

FileDialogResult ScriptedUiDriver::ExecuteFileDialog(const FileDialogRequest& request)
{
    Record record;
    record.What = Record::Kind::FileDialog;
    record.File = request;
    FileDialogResult result;
    // A cancelled dialog hands back the filter that was asked for.
    result.FilterIndex = request.FilterIndex;
    const FileAnswer* step = steps_.empty() ? nullptr : std::get_if<FileAnswer>(&steps_.front());
    if (!step) {
        Fail(QStringLiteral("unexpected file dialog \"%1\"").arg(request.Title));
        history_.append(record);
        return result;
    }
    const FileAnswer answer = *step;
    steps_.pop_front();
    // A wrong kind of dialog is reported, but the step is used up and its answer still applies.
    if (answer.Mode && *answer.Mode != request.Mode)
        Fail(QStringLiteral("expected a %1 dialog")
                 .arg(*answer.Mode == FileDialogRequest::Kind::Save ? QStringLiteral("save")
                                                                    : QStringLiteral("open")));
    if (answer.File) {
        result.Accepted = true;
        result.Files = {*answer.File};
        // With filter 2 asked for, an answer of 0 leaves 2 and an answer of 3 gives 3.
        if (answer.FilterIndex > 0)
            result.FilterIndex = answer.FilterIndex;
    }
    record.Result = result.Accepted ? mrOk : mrCancel;
    history_.append(record);
    return result;
}

FolderDialogResult ScriptedUiDriver::ExecuteFolderDialog(const FolderDialogRequest& request)
{
    Record record;
    record.What = Record::Kind::FolderDialog;
    record.Folder = request;
    FolderDialogResult result;
    const FolderAnswer* step = steps_.empty() ? nullptr : std::get_if<FolderAnswer>(&steps_.front());
    if (!step) {
        Fail(QStringLiteral("unexpected folder dialog \"%1\"").arg(request.Title));
        record.Result = mrCancel;
        history_.append(record);
        return result;
    }
    const FolderAnswer answer = *step;
    steps_.pop_front();
    if (answer.Folder) {
        result.Accepted = true;
        result.Folder = *answer.Folder;
    }
    record.Result = result.Accepted ? mrOk : mrCancel;
    history_.append(record);
    return result;
}

bool ScriptedUiDriver::ExecutePrintDialog(PrintRequest& request)
{
    Record record;
    record.What = Record::Kind::PrintDialog;
    // Copied before Edit runs, so the history shows the request as it came in, without the user's
    // choices.
    record.Print = request;
    const PrintAnswer* step = steps_.empty() ? nullptr : std::get_if<PrintAnswer>(&steps_.front());
    if (!step) {
        Fail(QStringLiteral("unexpected print dialog"));
        record.Result = mrCancel;
        history_.append(record);
        return false;
    }
    const PrintAnswer answer = *step;
    steps_.pop_front();
    // Edit changes the caller's request in place. On a cancel it is not called, so the caller's
    // settings stay untouched.
    if (answer.Accept && answer.Edit)
        answer.Edit(request);
    record.Result = answer.Accept ? mrOk : mrCancel;
    history_.append(record);
    return answer.Accept;
}

void ScriptedUiDriver::SetClipboardText(const QString& text)
{
    // Only the last text can be read back, while clipboardWrites_ keeps each write, repeated ones
    // included. The system clipboard is not involved.
    clipboard_ = text;
    clipboardWrites_.append(text);
}

} // namespace vcl
