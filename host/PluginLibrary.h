#pragma once

#include <QByteArray>
#include <QString>

typedef struct pg_conn PGconn;

namespace host {

// One plug-in library: loaded with dlopen, its exports bound by name (ELF has
// no ordinals), LibExit and dlclose at the end.
class PluginLibrary
{
public:
    // Throws HostError with the loader's text when the file cannot be loaded.
    explicit PluginLibrary(const QString& path);
    // Unloads, calling LibExit first when it was not called yet.
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    const QString& Path() const { return path_; }
    bool Loaded() const { return handle_ != nullptr; }
    // Whether the library exports a function of that name.
    bool Has(const char* exportName) const;

    // The exports; each throws HostError when the library lacks it, and
    // with the library's own text when it could not start (StartError).
    void DBSync(PGconn* handle);
    // The parameters plug-in's session: its connection parameters as lines
    // name=value, zero-terminated, in code page 1252; the first two
    // arguments are null.
    void DBSyncXE(const QByteArray& text);
    // The host's current company changed.
    void SetEmpresa(double company);
    void Ex_F_DigitacaoPedido(bool modal);
    // A window export of the form (void*, bool modal), by name.
    void OpenForm(const char* exportName, bool modal);
    void LibExit();

    // Why the library could not start, from its export LibErro; empty when it
    // started or does not tell.
    QString StartError() const;

    // LibExit (once) and dlclose. Safe to call twice.
    void Unload();

    // An export the host binds with its own signature; throws HostError
    // when the library lacks it.
    void* Bind(const char* exportName) const;

private:
    void CheckStarted() const;

    QString path_;
    void* handle_ = nullptr;
    bool exited_ = false;
};

} // namespace host
