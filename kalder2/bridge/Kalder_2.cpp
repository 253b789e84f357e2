// Entry of the sales plug-in: the library's load and unload, and its three
// exports. Everything else is hidden; the exports hand over to the one
// Library object and let no exception out.
#include "bridge/Library.h"

#include <QCoreApplication>

#include <memory>

#define KALDER2_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::unique_ptr<kalder2::Library>& loaded()
{
    static std::unique_ptr<kalder2::Library> library;
    return library;
}

// The library's main block. Windows need the host's application object;
// without one the load waits for the first export.
kalder2::Library* library()
{
    if (!loaded() && QCoreApplication::instance()) {
        try {
            loaded() = std::make_unique<kalder2::Library>();
        } catch (const std::exception& e) {
            qWarning("Kalder_2: the library could not start: %s", e.what());
        } catch (...) {
            qWarning("Kalder_2: the library could not start");
        }
    }
    return loaded().get();
}

__attribute__((constructor)) void load()
{
    library();
}

__attribute__((destructor)) void unload()
{
    loaded().reset();
}

} // namespace

// The host's BDE database handle is the second argument; the others are not read.
KALDER2_EXPORT void DBSync(void*, void* handle, void*)
{
    if (kalder2::Library* lib = library())
        lib->DBSync(handle);
}

KALDER2_EXPORT void Ex_F_DigitacaoPedido(void*, bool modal)
{
    if (kalder2::Library* lib = library())
        lib->Ex_F_DigitacaoPedido(modal);
}

KALDER2_EXPORT void LibExit()
{
    if (kalder2::Library* lib = loaded().get())
        lib->LibExit();
}
