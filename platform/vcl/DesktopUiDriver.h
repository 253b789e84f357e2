#pragma once

#include "vcl/UiDriver.h"

namespace vcl {

// The user at a desktop: Qt message boxes and dialogs, and a modal loop that
// waits for window-system events until the window's modal result closes it.
class DesktopUiDriver : public UiDriver
{
public:
    TModalResult ShowMessage(const MessageRequest& request) override;
    TModalResult ShowModal(TForm& form) override;
    FileDialogResult ExecuteFileDialog(const FileDialogRequest& request) override;
    FolderDialogResult ExecuteFolderDialog(const FolderDialogRequest& request) override;
    bool ExecutePrintDialog(PrintRequest& request) override;
    void SetClipboardText(const QString& text) override;
    QString ClipboardText() override;
    void Beep() override;
    bool FollowsWindowSystem() const override { return true; }
};

} // namespace vcl
