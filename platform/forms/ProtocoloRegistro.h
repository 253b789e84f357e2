#pragma once

#include <QString>

#include <functional>

namespace rtl {
class TComponent;
}

namespace data {
class TCustomConnection;
class TCustomQuery;
class TDataSet;
} // namespace data

namespace forms {

// The session's prohibitions (PKG_VORTA), each set when its flag is 1.
struct TPermissoes
{
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Reads the flags with `consulta` (its SQL is replaced; it is closed after).
// Works on any query kind, so a window over either connection can use it.
TPermissoes LePermissoes(data::TCustomQuery& consulta);
// Reads the flags on a query of its own on "Data_Base", found from `owner`.
TPermissoes LePermissoes(rtl::TComponent* owner);

// The connection a list dataset writes on (a BDE query's database, a
// FireDAC query's connection); raises EDatabaseError when it has none.
data::TCustomConnection& ConexaoDe(data::TDataSet& tabela);

// Called inside the transaction after the updates are applied, before the
// commit: true when deleting.
using TOnCommit = std::function<void(bool excluindo)>;

// The refusal of a save whose row another user changed since it was read.
const QString& TextoRegistroAlterado();
// ... whose row another user deleted meanwhile.
const QString& TextoRegistroExcluido();
// ... of a row whose key or value another user added meanwhile.
const QString& TextoRegistroIncluido();

// Inside a catch block of a write, after its rollback: raises the error in
// flight again, as what the other workstation did when it is such a
// conflict: data::EUpdateConflict (the row changed or deleted) or a unique
// key's refusal (SQLSTATE 23505, the same row added); any other error as it
// came. On such a conflict `rele`, when given, reads the data again first
// (its own failure is only logged).
[[noreturn]] void RelancaConflito(const std::function<void()>& rele = {});

// The save of the record protocol: a transaction when none is in progress,
// post (the list's before-post rules), apply the cached updates, onCommit,
// commit. On any error: roll back, the row back in edit (an insert stays an
// insert), and the error raised again. A guarded modify that finds the row
// changed (data::EUpdateConflict): rolled back, the row read again from the
// database (its update object's FetchRowSQL, or a FireDAC query's own
// statement) and put in edit, and TextoRegistroAlterado raised; a row found
// deleted is left as stored before the change, in browse, and
// TextoRegistroExcluido raised. After success the cache is cleared.
void GravaRegistro(data::TDataSet& tabela, const TOnCommit& onCommit);

// The delete of the record protocol: the current row deleted and its delete
// applied in a transaction, onCommit(true), commit. On any error: roll
// back, every cached change undone, the error raised again; a guarded delete
// that finds the row gone raises TextoRegistroExcluido.
void ExcluiRegistroCorrente(data::TDataSet& tabela, const TOnCommit& onCommit);

} // namespace forms
