/*
 * A save dialog is the open dialog with another request kind; all behaviour beyond Mode and the
 * class name is inherited.
 */
#pragma once

#include "vcl/OpenDialog.h"

namespace vcl {

class TSaveDialog : public TOpenDialog
{
public:
    explicit TSaveDialog(rtl::TComponent* owner)
        : TOpenDialog(owner)
    { }

    QString ClassName() const override { return QStringLiteral("TSaveDialog"); }

protected:
    FileDialogRequest::Kind Mode() const override { return FileDialogRequest::Kind::Save; }
};

} // namespace vcl
