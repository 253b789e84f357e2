/*
 * Carries out UI requests with Qt: each dialog method copies its request into a Qt dialog, blocks
 * in exec() and translates the outcome back. The parent is looked up at the moment of the call, so
 * a dialog opens over the window in use. ShowModal instead drives the form's own BeginModal and
 * CheckModalResult in an event loop, since the form decides whether it may close.
 */
#include "vcl/DesktopUiDriver.h"

#include "vcl/FileFilter.h"
#include "vcl/Form.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QPrintDialog>
#include <QPrinter>

namespace vcl {

namespace {

struct ButtonPair
{
    TMsgDlgBtn Vcl;
    QMessageBox::StandardButton Qt;
};

// Read from left to right only: mbAll and mbYesToAll share one Qt button, so a Qt button does not
// lead back to a single VCL one.
const ButtonPair kButtons[] = {
    {mbYes, QMessageBox::Yes},
    {mbNo, QMessageBox::No},
    {mbOK, QMessageBox::Ok},
    {mbCancel, QMessageBox::Cancel},
    {mbAbort, QMessageBox::Abort},
    {mbRetry, QMessageBox::Retry},
    {mbIgnore, QMessageBox::Ignore},
    {mbAll, QMessageBox::YesToAll},
    {mbNoToAll, QMessageBox::NoToAll},
    {mbYesToAll, QMessageBox::YesToAll},
    {mbHelp, QMessageBox::Help},
    {mbClose, QMessageBox::Close},
};

QMessageBox::StandardButton QtButton(TMsgDlgBtn button)
{
    for (const ButtonPair& pair : kButtons) {
        if (pair.Vcl == button)
            return pair.Qt;
    }
    return QMessageBox::Ok;
}

// A modal window goes first, as it blocks input to the others. With no active window the result is
// null and the dialog has no parent.
QWidget* DialogParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

} // namespace

TModalResult DesktopUiDriver::ShowMessage(const MessageRequest& request)
{
    QMessageBox box(DialogParent());
    box.setWindowTitle(request.Caption);
    box.setText(request.Text);
    switch (request.Icon) {
    case mtWarning:
        box.setIcon(QMessageBox::Warning);
        break;
    case mtError:
        box.setIcon(QMessageBox::Critical);
        break;
    case mtInformation:
        box.setIcon(QMessageBox::Information);
        break;
    case mtConfirmation:
        box.setIcon(QMessageBox::Question);
        break;
    case mtCustom:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    // The buttons are remembered by pointer, so a click leads back to the requested TMsgDlgBtn
    // without reversing kButtons.
    QList<QPair<QPushButton*, TMsgDlgBtn>> buttons;
    for (TMsgDlgBtn button : request.Buttons) {
        QPushButton* qt = box.addButton(QtButton(button));
        buttons.append({qt, button});
        if (button == request.DefaultButton)
            box.setDefaultButton(qt);
        // Esc answers Cancel when there is one, otherwise No: {mbYes, mbNo} escapes to No, {mbYes,
        // mbNo, mbCancel} to Cancel.
        if (button == mbCancel || (button == mbNo && !request.Buttons.contains(mbCancel)))
            box.setEscapeButton(qt);
    }
    box.exec();
    for (const auto& [qt, button] : buttons) {
        if (box.clickedButton() == qt)
            return ModalResultOf(button);
    }
    return mrCancel;
}

TModalResult DesktopUiDriver::ShowModal(TForm& form)
{
    // An event handler may delete the form while the loop runs; the guard then turns null and the
    // answer is mrCancel.
    QPointer<TForm> guard(&form);
    // The result is checked before the first wait, so one set in OnShow can end the loop at once.
    // A refused close puts it back to mrNone and the loop waits on.
    form.BeginModal();
    // The VCL's modal loop: handle events until the window's modal result closes it.
    while (guard && !guard->CheckModalResult())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return guard ? guard->ModalResult() : mrCancel;
}

FileDialogResult DesktopUiDriver::ExecuteFileDialog(const FileDialogRequest& request)
{
    QFileDialog dialog(DialogParent(), request.Title, request.InitialDir);
    const bool save = request.Mode == FileDialogRequest::Kind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save            ? QFileDialog::AnyFile
            : request.AllowMultiSelect ? QFileDialog::ExistingFiles
                                       : QFileDialog::ExistingFile);
    if (save && !request.OverwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = QtNameFilters(request.Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // FilterIndex counts from 1: 2 selects filters[1], and an index outside the list falls
        // back to the first filter.
        dialog.selectNameFilter(filters.value(request.FilterIndex - 1, filters.first()));
    }
    if (!request.FileName.isEmpty())
        dialog.selectFile(request.FileName);
    FileDialogResult result;
    if (dialog.exec() != QDialog::Accepted)
        return result;
    result.Accepted = true;
    result.Files = dialog.selectedFiles();
    // Back to counting from 1; a filter not found gives -1 + 1 = 0, and the caller's index is
    // kept.
    result.FilterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (result.FilterIndex <= 0)
        result.FilterIndex = request.FilterIndex;
    return result;
}

FolderDialogResult DesktopUiDriver::ExecuteFolderDialog(const FolderDialogRequest& request)
{
    QFileDialog dialog(DialogParent(), request.Title, request.InitialDir);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // Read-only: the dialog offers no new folder (nor renames or deletes).
    dialog.setOption(QFileDialog::ReadOnly, !request.AllowCreate);
    FolderDialogResult result;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return result;
    result.Accepted = true;
    result.Folder = dialog.selectedFiles().first();
    return result;
}

// The QPrinter only carries settings into and out of the dialog; nothing is printed here. A
// cancelled dialog leaves the request as it was.
bool DesktopUiDriver::ExecutePrintDialog(PrintRequest& request)
{
    QPrinter printer;
    if (!request.PrinterName.isEmpty())
        printer.setPrinterName(request.PrinterName);
    printer.setCopyCount(request.Copies);
    printer.setCollateCopies(request.Collate);
    QPrintDialog dialog(&printer, DialogParent());
    if (request.Mode == PrintRequest::Kind::PrinterSetup) {
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    } else if (request.MaxPage > 0) {
        dialog.setMinMax(request.MinPage, request.MaxPage);
        if (request.FromPage > 0)
            dialog.setFromTo(request.FromPage, request.ToPage);
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    request.PrinterName = printer.printerName();
    // An earlier file name must not survive the choice of a real printer. For PDF output to a file
    // the printer name is cleared instead, so the request names at most one target.
    request.OutputFileName.clear();
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        request.OutputFileName = printer.outputFileName();
        request.PrinterName.clear();
    }
    request.Copies = printer.copyCount();
    request.Collate = printer.collateCopies();
    // For any other choice FromPage and ToPage keep the values they came in with.
    if (printer.printRange() == QPrinter::PageRange) {
        request.FromPage = printer.fromPage();
        request.ToPage = printer.toPage();
    }
    return true;
}

void DesktopUiDriver::SetClipboardText(const QString& text)
{
    QApplication::clipboard()->setText(text);
}

QString DesktopUiDriver::ClipboardText()
{
    return QApplication::clipboard()->text();
}

void DesktopUiDriver::Beep()
{
    QApplication::beep();
}

} // namespace vcl
