/*
 * Holds one dlopen handle and calls the library's functions by name. Bind finds the symbol and the
 * caller casts it to a signature declared here, which nothing checks against the library. After
 * most calls CheckStarted asks the library for its start error and throws it as HostError. A
 * pointer from Bind must not be used after Unload.
 */
#include "host/PluginLibrary.h"

#include "host/HostError.h"

#include <dlfcn.h>

namespace host {

namespace {

// The signatures the plug-ins export. The arguments that a plug-in does not
// read are passed as null.
using DBSyncFn = void (*)(void*, void*, void*);
using DBSyncXEFn = void (*)(void*, void*, const char*);
using SetEmpresaFn = void (*)(double);
using ExFormFn = void (*)(void*, bool);
using LibExitFn = void (*)();
using LibErroFn = const char* (*)();

} // namespace

PluginLibrary::PluginLibrary(const QString& path)
    : path_(path)
{
    // Clears any older error, so the text read below belongs to this dlopen.
    dlerror();
    // RTLD_NOW makes an unresolved function fail here instead of at its first call; RTLD_LOCAL
    // keeps these symbols from resolving references in libraries loaded later.
    handle_ = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* error = dlerror();
        throw HostError(QStringLiteral("Não foi possível carregar a biblioteca %1: %2")
                            .arg(path, QString::fromLocal8Bit(error ? error : "")));
    }
}

PluginLibrary::~PluginLibrary()
{
    Unload();
}

bool PluginLibrary::Has(const char* exportName) const
{
    return handle_ && dlsym(handle_, exportName);
}

void* PluginLibrary::Bind(const char* exportName) const
{
    void* symbol = handle_ ? dlsym(handle_, exportName) : nullptr;
    if (!symbol) {
        throw HostError(
            QStringLiteral("A biblioteca %1 não exporta %2").arg(path_, QString::fromLatin1(exportName)));
    }
    return symbol;
}

QString PluginLibrary::StartError() const
{
    // LibErro is optional: without it, or when it returns null, the library counts as started.
    if (!Has("LibErro"))
        return {};
    const char* text = reinterpret_cast<LibErroFn>(Bind("LibErro"))();
    return text ? QString::fromUtf8(text) : QString();
}

// A library that could not start does nothing on its exports; the user is told why.
void PluginLibrary::CheckStarted() const
{
    const QString error = StartError();
    if (!error.isEmpty())
        throw HostError(error);
}

void PluginLibrary::DBSync(PGconn* handle)
{
    reinterpret_cast<DBSyncFn>(Bind("DBSync"))(nullptr, handle, nullptr);
    CheckStarted();
}

void PluginLibrary::DBSyncXE(const QByteArray& text)
{
    // The library gets a pointer into the caller's buffer, which HostApplication overwrites right
    // after this call.
    reinterpret_cast<DBSyncXEFn>(Bind("DBSyncXE"))(nullptr, nullptr, text.constData());
    CheckStarted();
}

void PluginLibrary::SetEmpresa(double company)
{
    reinterpret_cast<SetEmpresaFn>(Bind("SetEmpresa"))(company);
    CheckStarted();
}

void PluginLibrary::Ex_F_DigitacaoPedido(bool modal)
{
    OpenForm("Ex_F_DigitacaoPedido", modal);
}

void PluginLibrary::OpenForm(const char* exportName, bool modal)
{
    reinterpret_cast<ExFormFn>(Bind(exportName))(nullptr, modal);
    CheckStarted();
}

void PluginLibrary::LibExit()
{
    auto exit = reinterpret_cast<LibExitFn>(Bind("LibExit"));
    // Marked before the call, so Unload does not repeat it even if it fails.
    exited_ = true;
    exit();
}

void PluginLibrary::Unload()
{
    if (!handle_)
        return;
    // Has is asked first because Bind throws on a missing export, and Unload also runs in the
    // destructor.
    if (!exited_ && Has("LibExit"))
        LibExit();
    dlclose(handle_);
    handle_ = nullptr;
}

} // namespace host
