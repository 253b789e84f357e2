// Entry of the sales plug-in: the library's load and unload and its three
// exports. Everything else is hidden; the exports hand over to the one
// Library object and let no exception out. Why the library could not start
// goes to the host's log; each export tries the start again and logs why it
// failed.
#include "bridge/Library.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

#define KALDER2_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::unique_ptr<kalder2::Library>& loaded()
{
    static std::unique_ptr<kalder2::Library> library;
    return library;
}

// The host's log says why the library could not start.
void failedStart(const QString& cause)
{
    qWarning("%s", qUtf8Printable(QStringLiteral("O módulo Kalder_2 não pôde ser iniciado: %1").arg(cause)));
}

// The library's main block. Windows need the host's application object;
// without one the load waits for the first export.
kalder2::Library* library()
{
    if (!loaded() && QCoreApplication::instance()) {
        try {
            loaded() = std::make_unique<kalder2::Library>();
        } catch (const std::exception& e) {
            failedStart(QString::fromUtf8(e.what()));
        } catch (...) {
            failedStart(QStringLiteral("erro desconhecido."));
        }
    }
    return loaded().get();
}

// This object is linked first, so the load runs before the other units of
// the library have built their namespace-scope objects: what the load
// reaches keeps its constants in functions.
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
