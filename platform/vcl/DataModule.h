#pragma once

#include "vcl/Types.h"

#include "rtl/Component.h"

#include <QObject>

namespace vcl {

// A container of non-visual components (the VCL's TDataModule). As with TForm, a
// derived module builds its components and then calls Created() (OnCreate), and
// calls Destroying() first in its destructor when OnDestroy uses its members.
class TDataModule : public QObject, public rtl::TComponent
{
public:
    explicit TDataModule(rtl::TComponent* owner);
    ~TDataModule() override;

    QObject* AsQObject() override { return this; }
    QString ClassName() const override { return QStringLiteral("TDataModule"); }

    void Created();
    void Destroying();

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;

private:
    void Run(const TNotifyEvent& handler);

    bool created_ = false;
    bool destroyed_ = false;
};

} // namespace vcl
