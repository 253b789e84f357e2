#pragma once

#include "vcl/UiDriver.h"

#include "rtl/Component.h"

#include <QObject>

namespace vcl {

// The print dialog: Execute asks through the UI driver and keeps the choices.
class TPrintDialog : public QObject, public rtl::TComponent
{
public:
    explicit TPrintDialog(rtl::TComponent* owner);

    QObject* AsQObject() override { return this; }
    QString ClassName() const override { return QStringLiteral("TPrintDialog"); }

    QString PrinterName;
    // The PDF file chosen instead of a printer; empty when a printer was chosen.
    QString FileName;
    int Copies = 1;
    int FromPage = 0;
    int ToPage = 0;
    int MinPage = 0;
    int MaxPage = 0;
    bool Collate = false;

    bool Execute();

protected:
    virtual PrintRequest::Kind Mode() const { return PrintRequest::Kind::Print; }
};

} // namespace vcl
