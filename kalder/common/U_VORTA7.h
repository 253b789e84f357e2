#pragma once

#include "rtl/DateTime.h"
#include "rtl/Variant.h"

#include <QList>
#include <QString>

namespace rtl {
class TComponent;
}
namespace data {
class TFDQuery;
}

namespace kalder {

// Small database reads and tests of the parameters plug-in. Each database
// routine creates a query on the library's DBXConnection (found from Owner,
// any component of the library), runs one statement and frees the query,
// also when the statement fails; before DBSyncXE connected it raises a
// clear message. Table, column, key and sequence names must be the
// program's own names (letters, digits, "_", "$", "#", schema dots): any
// other text is refused before a statement runs. Keys and values are bound.

// A value a condition of BuscaValor needs, bound by name with the statement.
struct TValorCondicao
{
    QString Nome;
    rtl::Variant Valor;
};

QString RetornaUsuario(rtl::TComponent* Owner);
// The first column of the first row whose CampoChave equals Chave (bound as
// it comes: a number stays a number), as text: NULL gives "", no row Null.
// Condicao, when given, is a second line "AND (" + Condicao + ")" whose
// values come bound through Valores, never written into it.
rtl::Variant BuscaValor(rtl::TComponent* Owner, const QString& Tabela, const QString& Campo,
    const QString& CampoChave, const rtl::Variant& Chave, const QString& Condicao = {},
    const QList<TValorCondicao>& Valores = {});
// One column of VORTA.CONFIG_VORTA, typed as the database gives it; Null without a row.
rtl::Variant BuscaValorConfiguracao(rtl::TComponent* Owner, const QString& Campo);
// The session's current company, as an integer variant.
rtl::Variant RetornaEmpresaAtual(rtl::TComponent* Owner);
// Next value of the sequence. Any failure raises "Sequence <name> não
// existe!" with the server's error nested inside it as the technical cause.
double ProximoSequencial(rtl::TComponent* Owner, const QString& NomeSequence);
rtl::TDateTime DataHoraServidor(rtl::TComponent* Owner);
// Whether the current record of an open, non-empty query really changed.
bool RegistroAlterado(data::TFDQuery* Query);
// Case-sensitive, left to right; inserted text is never scanned again.
QString SubstituiTexto(const QString& Texto, const QString& Antigo, const QString& Novo);
// The remote-desktop client's name ("ClientName"), else the computer's
// name; upper-cased.
QString RetornaNomeEstacao();
// The rule of RetornaNomeEstacao over given names.
QString NomeEstacao(const QString& clientName, const QString& nomeComputador);
// True for 0 and for an active category; otherwise says why and gives False.
bool CategoriaPedidoAtiva(rtl::TComponent* Owner, double SequencialCategoria);
// ATIVA of the entity; 0 without a row.
int EntidadeAtiva(rtl::TComponent* Owner, double IdEntidade);
// ATIVO of the export layout; 0 without a row.
double LayoutAtivo(rtl::TComponent* Owner, double IdLayoutExp);

} // namespace kalder
