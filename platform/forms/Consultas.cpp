/*
 * Builds queries, update objects and data sources with their texts set, so that windows and
 * routines need not repeat the steps. Consulta hands its query to the caller in a unique_ptr,
 * while the Nova functions return plain pointers to components made for their owner.
 */
#include "forms/Consultas.h"

#include "data/DataSource.h"
#include "data/Param.h"
#include "data/Query.h"
#include "data/UpdateSQL.h"
#include "rtl/Component.h"

namespace forms {

void Vincula(data::TCustomQuery& query, std::initializer_list<TValor> valores)
{
    for (const TValor& v : valores)
        query.ParamByName(v.Nome)->SetValue(v.Valor);
}

std::unique_ptr<data::TQuery> Consulta(rtl::TComponent* owner, const QString& baseDados, const QString& sql,
    std::initializer_list<TValor> valores)
{
    auto q = std::make_unique<data::TQuery>(owner);
    q->SetDatabaseName(baseDados);
    q->SQL().SetText(sql);
    // Binding follows the SQL text, because the parameters looked up by name come from that text.
    Vincula(*q, valores);
    return q;
}

data::TQuery* NovaQuery(
    rtl::TComponent* owner, const QString& nome, const QString& baseDados, const QString& sql)
{
    auto* q = rtl::Novo<data::TQuery>(owner, nome);
    q->SetDatabaseName(baseDados);
    q->SQL().SetText(sql);
    return q;
}

data::TUpdateSQL* NovaAtualizacao(rtl::TComponent* owner, const QString& nome, data::TQuery* query,
    const QString& insercao, const QString& alteracao, const QString& exclusao)
{
    auto* u = rtl::Novo<data::TUpdateSQL>(owner, nome);
    u->InsertSQL().SetText(insercao);
    u->ModifySQL().SetText(alteracao);
    u->DeleteSQL().SetText(exclusao);
    // A TUpdateSQL's statements serve cached updates, so the mode and the object are set together.
    query->SetCachedUpdates(true);
    query->SetUpdateObject(u);
    return u;
}

data::TDataSource* NovaFonte(rtl::TComponent* owner, const QString& nome, data::TDataSet* dados)
{
    auto* d = rtl::Novo<data::TDataSource>(owner, nome);
    d->SetDataSet(dados);
    return d;
}

} // namespace forms
