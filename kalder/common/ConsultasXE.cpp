/*
 * Builds queries on the library's connection and writes cached updates as one transaction.
 * Statements that are run and dropped come back in a unique_ptr, while a window's named query is
 * left to its owner.
 */
#include "common/ConsultasXE.h"

#include "common/U_Global_Library.h"

#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/UnitOfWork.h"
#include "rtl/Component.h"

namespace kalder {

std::unique_ptr<data::TFDQuery> ConsultaXE(
    rtl::TComponent* owner, const QString& sql, std::initializer_list<forms::TValor> valores)
{
    auto q = std::make_unique<data::TFDQuery>(owner);
    // ConexaoAberta raises when there is no connected session, so the caller never gets a query
    // that cannot run.
    q->SetConnection(&ConexaoAberta(owner));
    q->SQL().SetText(sql);
    // Binding goes by parameter name, so the statement text has to be set first.
    forms::Vincula(*q, valores);
    return q;
}

std::unique_ptr<data::TFDQuery> ConsultaXE(
    data::TFDConnection& conexao, const QString& sql, std::initializer_list<forms::TValor> valores)
{
    auto q = std::make_unique<data::TFDQuery>();
    q->SetConnection(&conexao);
    q->SQL().SetText(sql);
    forms::Vincula(*q, valores);
    return q;
}

data::TFDQuery* NovaQueryXE(rtl::TComponent* owner, const QString& nome, const QString& sql)
{
    auto* q = rtl::Novo<data::TFDQuery>(owner, nome);
    // Takes the connection without asking whether it is open, which lets a window be built before
    // connecting.
    q->SetConnection(Global_Library(owner).DBXConnection);
    if (!sql.isEmpty())
        q->SQL().SetText(sql);
    return q;
}

void AplicaAtualizacoesXE(rtl::TComponent* owner, data::TFDQuery& query, const std::function<void()>& desfaz,
    const std::function<void()>& altera)
{
    data::TFDConnection& conexao = ConexaoAberta(owner);
    try {
        {
            // Left by an error, the unit rolls back before the undo reads.
            data::TUnitOfWork unidade(conexao);
            if (altera)
                altera();
            query.ApplyUpdates();
            unidade.Commit();
        }
        // Cleared only after the commit: until then a failure still needs the cached changes for
        // `desfaz` to cancel.
        query.CommitUpdates();
    } catch (...) {
        if (desfaz)
            desfaz();
        throw;
    }
}

} // namespace kalder
