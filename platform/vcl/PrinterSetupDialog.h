/*
 * Reuses the print dialog's Execute unchanged; overriding Mode alone makes the request ask the
 * driver for printer setup instead of printing.
 */
#pragma once

#include "vcl/PrintDialog.h"

namespace vcl {

// The printer choice before printing.
class TPrinterSetupDialog : public TPrintDialog
{
public:
    explicit TPrinterSetupDialog(rtl::TComponent* owner)
        : TPrintDialog(owner)
    { }

    QString ClassName() const override { return QStringLiteral("TPrinterSetupDialog"); }

protected:
    PrintRequest::Kind Mode() const override { return PrintRequest::Kind::PrinterSetup; }
};

} // namespace vcl
