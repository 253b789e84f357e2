#pragma once

#include "vendas/controles/ParametrosVendaMembros.h"

#include <vector>

namespace rtl {
class TComponent;
}
namespace vcl {
class TDBCheckBox;
class TDBEdit;
class TGroupBox;
class TTabSheet;
} // namespace vcl

namespace kalder {

class TJanelaParametros;

// The members of "Devolução Nota de Saída", in the engine's row layout.
const std::vector<TMembroPesquisa>& MembrosAbaDevolucao();

// The current account of the company with that account number, active or
// not; 0 when there is none. The number is matched as the user typed it.
double retornaContaCorrente(rtl::TComponent* owner, double P_Empresa, const QString& P_NumeroConta);

// "Devolução Nota de Saída": how the return of goods sold is handled: the
// abatement of the receivable, the cancellation of a granted abatement, the
// settlement of returns against open titles and the accepted weight loss.
class TAbaDevolucao
{
public:
    explicit TAbaDevolucao(TJanelaParametros& janela);

    vcl::TTabSheet* tsDevolucaoNotaSaida;
    vcl::TDBCheckBox* DBCheckBox16;
    TControlesMembro BaixaDevolucao; // DBEdit23, b_BaixaDev
    vcl::TDBCheckBox* chkIncluirNotaDevRegEntrada;
    vcl::TGroupBox* gbCancelamentoReceber;
    TControlesMembro InstrucaoCancelamento; // SpeedButton44
    vcl::TGroupBox* gbCancelamentoPagar;
    TControlesMembro OcorrenciaPagar; // b_OcorrenciaPagar
    TControlesMembro EspecieCredito; // b_EspeciedebitoComissao
    vcl::TGroupBox* gbCompensacao;
    TControlesMembro ContaBancaria; // DBEDT_Conta, B_ContaBancaria
    TControlesMembro BaixaReceber; // DBEDT_BaixaReceber, B_BaixaReceber
    TControlesMembro BaixaPagar; // DBEDT_BaixaPagar, B_BaixaPagar
    vcl::TGroupBox* gbQuebraPeso;
    vcl::TDBEdit* edtLimiteQuebraPeso;

    void DBCheckBox16Click(vcl::TObject* Sender);
    // The three cancellation codes: a stored code is locked with its lookup
    // button, an empty one is open (the show and "Novo" run it).
    void TravaCodigosCancelamento();

private:
    TJanelaParametros& janela_;
};

} // namespace kalder
