#pragma once

#include "rtl/Variant.h"

#include <QString>

#include <initializer_list>
#include <memory>

namespace rtl {
class TComponent;
}
namespace data {
class TCustomQuery;
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
} // namespace data

namespace forms {

// One value bound to the parameter of its name, with the value's own type.
struct TValor
{
    QString Nome;
    rtl::Variant Valor;
};

// Binds each value to the parameter of its name.
void Vincula(data::TCustomQuery& query, std::initializer_list<TValor> valores);

// A statement a routine runs and frees: on `baseDados`, owned by `owner` for
// its lookups, with `valores` bound. Open it or ExecSQL it as it is.
//     auto q = Consulta(this, BaseDados(), sql, {{"PEDIDO", pedido}});
std::unique_ptr<data::TQuery> Consulta(rtl::TComponent* owner, const QString& baseDados, const QString& sql,
    std::initializer_list<TValor> valores = {});

// A window's own named query, kept for the window's life (its owner frees it).
data::TQuery* NovaQuery(
    rtl::TComponent* owner, const QString& nome, const QString& baseDados, const QString& sql);

// A window's named update object with its three statements, set on `query`,
// which it puts into cached updates.
data::TUpdateSQL* NovaAtualizacao(rtl::TComponent* owner, const QString& nome, data::TQuery* query,
    const QString& insercao, const QString& alteracao, const QString& exclusao);

// A window's named data source over `dados`.
data::TDataSource* NovaFonte(rtl::TComponent* owner, const QString& nome, data::TDataSet* dados);

} // namespace forms
