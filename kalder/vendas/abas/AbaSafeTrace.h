#pragma once

#include "vendas/controles/ParametrosVendaMembros.h"

#include <vector>

namespace rtl {
class TComponent;
}
namespace data {
class TDataSource;
}
namespace vcl {
class TcxGrid;
class TDBCheckBox;
class TDBEdit;
class TSpeedButton;
class TTabSheet;
} // namespace vcl

namespace kalder {

class TJanelaParametros;

// The member of "Safe Trace - Garantia Procedência", in the engine's row layout.
const std::vector<TMembroPesquisa>& MembrosAbaSafeTrace();

// Sets or clears the client's Safe Trace flag, for every company at once:
// a unit of its own that commits only itself (inside a caller's open
// transaction it leaves the commit to the caller).
void AtualizaClienteSafeTrace(rtl::TComponent* dono, int flag, double codigoCliente);

// "Safe Trace - Garantia Procedência": the company's link to the Safe Trace
// provenance service and the clients that take part (a flag on the client
// register, written at once, apart from the parameters row).
class TAbaSafeTrace
{
public:
    explicit TAbaSafeTrace(TJanelaParametros& janela);

    vcl::TTabSheet* tbsSafeTrace;
    vcl::TDBCheckBox* chkIntegraSafeTrace;
    vcl::TDBEdit* edtUsuarioSafeTrace;
    vcl::TDBEdit* edtSenhaSafeTrace;
    vcl::TDBEdit* edtHostSafeTrace;
    vcl::TDBEdit* edtUrlSafeTrace;
    vcl::TDBEdit* edtDestinatarioSafeTrace;
    TControlesMembro AutoTexto;
    data::TDataSource* DS_ClientesSafeTrace;
    vcl::TcxGrid* grdClientesSafeTrace;
    vcl::TSpeedButton* btnIncluirClienteSafeTrace;
    vcl::TSpeedButton* btnExcluirClienteSafeTrace;

    // The enabling rule: writable edits, buttons and the open client list,
    // or read-only edits and a closed list. No value is cleared.
    void HabilitaSafeTrace(bool ligado);

    void chkIntegraSafeTraceClick(vcl::TObject* Sender);
    void btnIncluirClienteSafeTraceClick(vcl::TObject* Sender);
    void btnExcluirClienteSafeTraceClick(vcl::TObject* Sender);

private:
    void AtualizaCliente(int flag, double codigoCliente);

    TJanelaParametros& janela_;
};

} // namespace kalder
