#pragma once

#include "vcl/UiDriver.h"

#include "rtl/Component.h"

#include <QFlags>
#include <QObject>

namespace vcl {

enum TOpenOption {
    ofOverwritePrompt = 0x1,
    ofAllowMultiSelect = 0x2,
    ofFileMustExist = 0x4,
    ofPathMustExist = 0x8
};
Q_DECLARE_FLAGS(TOpenOptions, TOpenOption)

// The open-file dialog: Execute asks through the UI driver and, when the user
// accepts, sets FileName (DefaultExt added to a name without extension), Files
// and FilterIndex (1-based).
class TOpenDialog : public QObject, public rtl::TComponent
{
public:
    explicit TOpenDialog(rtl::TComponent* owner);

    QObject* AsQObject() override { return this; }
    QString ClassName() const override { return QStringLiteral("TOpenDialog"); }

    QString FileName;
    QString Filter;
    int FilterIndex = 1;
    QString DefaultExt;
    QString InitialDir;
    QString Title;
    TOpenOptions Options;
    QStringList Files() const { return files_; }

    bool Execute();

protected:
    virtual FileDialogRequest::Kind Mode() const { return FileDialogRequest::Kind::Open; }

private:
    QStringList files_;
};

} // namespace vcl

Q_DECLARE_OPERATORS_FOR_FLAGS(vcl::TOpenOptions)
