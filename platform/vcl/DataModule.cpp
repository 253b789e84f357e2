/*
 * Runs a module's OnCreate and OnDestroy handlers at most once each, guarded by two flags, and
 * passes their exceptions to the application instead of the caller.
 */
#include "vcl/DataModule.h"

#include "vcl/Application.h"

namespace vcl {

TDataModule::TDataModule(rtl::TComponent* owner)
    : QObject(owner ? owner->AsQObject() : nullptr)
    , rtl::TComponent(owner)
{
    RegisterWithOwner();
}

TDataModule::~TDataModule()
{
    Destroying();
}

void TDataModule::operator delete(TDataModule* module, std::destroying_delete_t)
{
    module->Destroying();
    // The start of the complete object must be found before the destructor runs, because
    // dynamic_cast needs the live derived type.
    void* storage = dynamic_cast<void*>(module);
    module->~TDataModule();
    ::operator delete(storage);
}

void TDataModule::Created()
{
    if (created_)
        return;
    created_ = true;
    Run(OnCreate);
}

void TDataModule::Destroying()
{
    if (destroyed_)
        return;
    destroyed_ = true;
    Run(OnDestroy);
}

void TDataModule::Run(const TNotifyEvent& handler)
{
    if (!handler)
        return;
    try {
        handler(this);
    } catch (...) {
        if (TApplication* app = TApplication::Of(this))
            app->HandleException(this, std::current_exception());
    }
}

} // namespace vcl
