#pragma once

#include <QPointer>

#include <functional>
#include <memory>

namespace forms {
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobalXE;
} // namespace forms
namespace vcl {
class TApplication;
}

namespace kalder2 {

class TDataModule_Library;
class TF_DigitacaoPedido;
class TF_Erro;
class TF_PesquisaGlobal;

// The one object that owns all the plug-in creates: its application object
// and, owned by that, the library's global windows and its data module. The
// exports hand over to it. Each global is a guarded pointer, so it reads nil
// once its object is freed.
class Library
{
public:
    // The load: the application, then the globals in their order, then the
    // short date format.
    Library();
    // The unload: whatever LibExit left (the open order list among it) goes
    // with the application object.
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    vcl::TApplication* Application() const { return application_.get(); }

    QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;
    QPointer<forms::TF_PesquisaGlobal2> F_PesquisaGlobal2;
    QPointer<forms::TF_PesquisaGlobal5> F_PesquisaGlobal5;
    QPointer<forms::TF_PesquisaGlobalXE> F_PesquisaGlobalXE;
    QPointer<TF_Erro> F_Erro;
    QPointer<TDataModule_Library> DataModule_Library;
    QPointer<TF_DigitacaoPedido> F_DigitacaoPedido;

    // The exports. Errors go to the application's handler; none leaves.
    void DBSync(void* handle);
    void Ex_F_DigitacaoPedido(bool modal);
    void LibExit();

    // Whether the server clock and the local clock (day numbers) are close
    // enough to open the order list: three hours (0.125 day) either way,
    // exactly three hours included.
    static bool ClocksAgree(double server, double local);

private:
    void Guarded(const std::function<void()>& body);
    void OpenOrderList(bool modal);

    std::unique_ptr<vcl::TApplication> application_;
};

} // namespace kalder2
