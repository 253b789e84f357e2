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

// The message of duplicate price-table numbers ("10 - Tabela" lines).
QString TextoTabelasIdenticas(const QStringList& tabelas, bool descentralizada);

// Refuses (message, then a silent abort) duplicate price-table numbers:
// within the company when `descentralizada`, else across all companies.
// False when the numbers are consistent or the row is not being edited.
bool VerificaNumeroTabela(
    vcl::TControl* janela, const data::TDataSet& linha, bool descentralizada, double codigo_empresa);

// Whether the system bills by method M.
bool CalculoFaturamentoMetodoM(rtl::TComponent* owner);

} // namespace kalder
