#pragma once

#include "forms/Consultas.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>

namespace rtl {
class TComponent;
}
namespace data {
class TFDConnection;
class TFDQuery;
} // namespace data

namespace kalder {

// A statement a routine runs and frees, on the library's connected
// DBXConnection, with `valores` bound by name. Open it or ExecSQL it.
//     auto q = ConsultaXE(this, sql, {{"CODIGO_EMPRESA", empresa}});
std::unique_ptr<data::TFDQuery> ConsultaXE(
    rtl::TComponent* owner, const QString& sql, std::initializer_list<forms::TValor> valores = {});

// The same on a given connection, owned by nobody: for the writes of a
// save, which run on its row's connection and inside its transaction.
std::unique_ptr<data::TFDQuery> ConsultaXE(
    data::TFDConnection& conexao, const QString& sql, std::initializer_list<forms::TValor> valores = {});

// A window's own named query on DBXConnection, kept for the window's life
// (its owner frees it). It may be made before DBSyncXE connects.
data::TFDQuery* NovaQueryXE(rtl::TComponent* owner, const QString& nome, const QString& sql = {});

// Writes `query`'s cached updates in a unit of work of their own on the
// library's connection: `altera` (the edits, when given, made inside the
// unit), the apply and the commit; then the cache is cleared. On failure the
// unit has rolled back by the time `desfaz` runs (cancel the cache, read the
// rows again), and the error goes on.
void AplicaAtualizacoesXE(rtl::TComponent* owner, data::TFDQuery& query, const std::function<void()>& desfaz,
    const std::function<void()>& altera = {});

} // namespace kalder
