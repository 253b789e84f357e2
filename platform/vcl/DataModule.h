#pragma once

#include "vcl/Types.h"

#include "rtl/Component.h"

#include <QObject>

#include <new>

namespace vcl {

// A container of non-visual components (the VCL's TDataModule). As with TForm, a
// derived module builds its components and then calls Created() (OnCreate).
// Every delete of a module runs OnDestroy first, while its derived members
// still exist; a module made on the stack gets it from ~TDataModule.
class TDataModule : public QObject, public rtl::TComponent
{
public:
    explicit TDataModule(rtl::TComponent* owner);
    ~TDataModule() override;
    void operator delete(TDataModule* module, std::destroying_delete_t);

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
