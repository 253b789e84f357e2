#pragma once

#include <QPointer>

#include <functional>
#include <memory>

namespace forms {
class TF_PesquisaGlobal7;
class TF_PesquisaGlobalXE;
} // namespace forms
namespace vcl {
class TApplication;
}

namespace kalder {

class TF_ParametrosVenda;
class TGlobal_Library;

// The one object that owns all the plug-in creates: its application object
// and, owned by that, the session object and the lookup windows. The
// exports hand over to it. Each global is a guarded pointer, so it reads
// nil once its object is freed.
class Library
{
public:
    // The load: the application, Global_Library, F_PesquisaGlobal7,
    // F_PesquisaGlobalXE, then the short date format.
    Library();
    // The unload: whatever LibExit left goes with the application object.
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    vcl::TApplication* Application() const { return application_.get(); }

    QPointer<TGlobal_Library> Global_Library;
    QPointer<forms::TF_PesquisaGlobal7> F_PesquisaGlobal7;
    QPointer<forms::TF_PesquisaGlobalXE> F_PesquisaGlobalXE;
    QPointer<TF_ParametrosVenda> F_ParametrosVenda;

    // The exports. Errors go to the application's standard error box; none leaves.
    void DBSyncXE(const char* texto);
    void SetEmpresa(double empresa);
    void Ex_F_ParametrosVenda(bool modal);
    // A list window left open goes first, then the globals in the reverse
    // order of their creation.
    void LibExit();

private:
    void Guarded(const std::function<void()>& body);
    void OpenList(bool modal);

    std::unique_ptr<vcl::TApplication> application_;
};

} // namespace kalder
