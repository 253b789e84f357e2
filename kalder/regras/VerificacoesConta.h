#pragma once

#include <QString>
#include <QStringList>

namespace rtl {
class TComponent;
}
namespace data {
class TDataSet;
class TFDQuery;
} // namespace data
namespace vcl {
class TControl;
class TWinControl;
} // namespace vcl

namespace kalder {

// The statements of the two account queries of the detail window.
const QString& SqlContaContabil();
const QString& SqlContaContabilAnt();

// What a ledger account's cost centre and cost objects make of a
// parameter's cost object.
enum class TObjetoCusto {
    Preenche, // one cost object of an account with a cost centre: filled and locked
    Abre, // a cost centre: the user chooses
    Limpa, // no cost centre, or no account: cleared and locked
};
TObjetoCusto ObjetoCustoDaConta(int possuiCentroCusto, int possuiObjetoCusto);

// Applies the case of `conta` (an open account query, perhaps empty) to the
// row's cost object and description columns, and locks or opens the lookup
// button and edit (either may be absent while its tab is not built).
void AplicaObjetoCusto(data::TDataSet& linha, const data::TFDQuery& conta, const QString& colunaObjeto,
    const QString& colunaDescricao, vcl::TControl* botao, vcl::TWinControl* edit);
// Opens a cost object's lookup button and edit when the account of `conta`
// leaves the choice to the user, and locks them otherwise.
void TravaObjetoCusto(vcl::TControl* botao, vcl::TWinControl* edit, const data::TFDQuery& conta);

// The message of duplicate price-table numbers ("10 - Tabela" lines).
QString TextoTabelasIdenticas(const QStringList& tabelas, bool descentralizada);

// Refuses (message, then a silent abort) duplicate price-table numbers:
// within the company when `descentralizada`, else across all companies.
// False when the numbers are consistent or the row is not being edited.
bool VerificaNumeroTabela(
    vcl::TControl* janela, const data::TDataSet& linha, bool descentralizada, double codigo_empresa);

// Whether the system bills by method M.
bool CalculoFaturamentoMetodoM(rtl::TComponent* owner);

// The ledger accounts a title of the connection's current company may be
// charged to, as a condition on VORTA_FIS.CONTA_CONTABIL (its columns
// qualified by `alias`, none when empty): active, visible to finance,
// leaves, of the company bound as :EMPRESA or of a company whose branch
// list names it.
QString FiltroContaEmpresaAtual(const QString& alias = QString());

// Under the unified chart of accounts, the key of the account numbered
// `conta` (one the filter above lets through) when it has a cost centre and
// cost objects linked to it: a cost object must then be one of those. -1
// when any active cost object will do.
double ContaRestritivaObjetoCusto(rtl::TComponent* janela, int planoContasUnificado, double conta);

// The condition that keeps the cost objects (alias O) linked to the account
// bound as :CODIGO_CONTA_CONTABIL.
const QString& RestricaoObjetoCustoDaConta();

} // namespace kalder
