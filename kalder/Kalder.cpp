// Entry of the parameters plug-in: the library's load and unload and its
// four exports. Everything else is hidden; the exports hand over to the one
// Library object and let no exception out.
#include "entry/Library.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

#define KALDER_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::unique_ptr<kalder::Library>& loaded()
{
    static std::unique_ptr<kalder::Library> library;
    return library;
}

// The library's main block. Windows need the host's application object;
// without one the load waits for the first export.
kalder::Library* library()
{
    if (!loaded() && QCoreApplication::instance()) {
        try {
            loaded() = std::make_unique<kalder::Library>();
        } catch (const std::exception& e) {
            qWarning("O módulo Kalder não pôde ser iniciado: %s", e.what());
        } catch (...) {
            qWarning("O módulo Kalder não pôde ser iniciado: erro desconhecido.");
        }
    }
    return loaded().get();
}

// This object is linked first, so the load runs before the other units of
// the library have built their namespace-scope objects.
__attribute__((constructor)) void load()
{
    library();
}

__attribute__((destructor)) void unload()
{
    loaded().reset();
}

} // namespace

// The connection parameters come in the third argument, a zero-terminated
// text in code page 1252; the first two are not read.
KALDER_EXPORT void DBSyncXE(void*, void*, const char* parametros)
{
    if (kalder::Library* lib = library())
        lib->DBSyncXE(parametros);
}

KALDER_EXPORT void SetEmpresa(double empresa)
{
    if (kalder::Library* lib = library())
        lib->SetEmpresa(empresa);
}

KALDER_EXPORT void Ex_F_ParametrosVenda(void*, bool modal)
{
    if (kalder::Library* lib = library())
        lib->Ex_F_ParametrosVenda(modal);
}

KALDER_EXPORT void LibExit()
{
    if (kalder::Library* lib = loaded().get())
        lib->LibExit();
}
