#pragma once

#include "vcl/Types.h"

#include <QString>
#include <QStringList>

namespace vcl {

class TForm;

// What a message box shows; the answer is the modal result of the button pressed.
struct MessageRequest
{
    enum class Kind { MessageBox, MessageDlg, ShowMessage };
    Kind Origin = Kind::MessageBox;
    QString Text;
    QString Caption;
    TMsgDlgType Icon = mtCustom;
    TMsgDlgButtons Buttons{mbOK};
    TMsgDlgBtn DefaultButton = mbOK;
};

struct FileDialogRequest
{
    enum class Kind { Open, Save };
    Kind Mode = Kind::Open;
    QString Title;
    QString InitialDir;
    QString FileName;
    QString Filter; // "Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS"
    int FilterIndex = 1; // 1-based, as Delphi
    QString DefaultExt;
    bool AllowMultiSelect = false;
    bool OverwritePrompt = false;
};

struct FileDialogResult
{
    bool Accepted = false;
    QStringList Files;
    int FilterIndex = 1;
};

// A folder to choose: the dialog only names it; whoever asked decides what to
// do with the path.
struct FolderDialogRequest
{
    QString Title;
    QString InitialDir;
    // The user may make a new folder inside the dialog.
    bool AllowCreate = false;
};

struct FolderDialogResult
{
    bool Accepted = false;
    QString Folder;
};

// The choices of a print or printer-setup dialog; the dialog updates them when accepted.
struct PrintRequest
{
    enum class Kind { Print, PrinterSetup };
    Kind Mode = Kind::Print;
    QString PrinterName;
    // The PDF file chosen instead of a printer ("Print to File"); empty for a printer.
    QString OutputFileName;
    int Copies = 1;
    int FromPage = 0;
    int ToPage = 0;
    int MinPage = 0;
    int MaxPage = 0;
    bool Collate = false;
};

// The one door to the user: every message box, modal window, file, folder and print
// dialog, clipboard access and beep goes through the application's driver. The
// desktop driver shows Qt dialogs; the scripted driver answers from a test's script.
class UiDriver
{
public:
    virtual ~UiDriver();

    virtual TModalResult ShowMessage(const MessageRequest& request) = 0;
    // Shows the window modally (TForm::BeginModal ... EndModal) and returns its modal result.
    virtual TModalResult ShowModal(TForm& form) = 0;
    virtual FileDialogResult ExecuteFileDialog(const FileDialogRequest& request) = 0;
    virtual FolderDialogResult ExecuteFolderDialog(const FolderDialogRequest& request) = 0;
    virtual bool ExecutePrintDialog(PrintRequest& request) = 0;
    virtual void SetClipboardText(const QString& text) = 0;
    virtual QString ClipboardText() = 0;
    virtual void Beep() = 0;
    // Whether window activation and focus reported by the window system drive the
    // windows' events (desktop) or only the layer's own calls do (scripted).
    virtual bool FollowsWindowSystem() const = 0;
};

} // namespace vcl
