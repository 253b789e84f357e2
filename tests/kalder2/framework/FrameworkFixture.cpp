/*
 * Sets up the client table the framework tests share and builds the query a list window would use
 * on it. The base fixture's SetUp has to run first, because the connection used for the table
 * comes from it.
 */
#include "FrameworkFixture.h"

#include "data/Query.h"
#include "data/UpdateSQL.h"
#include "vcl/DataModule.h"

#include <memory>

namespace frameworktest {

void FrameworkTest::SetUp()
{
    LibraryTest::SetUp();
    exec(conn(),
        "create table public.cliente (codigo numeric primary key, nome varchar(40) not null, "
        "cidade varchar(40), nascimento timestamp)");
    // Bruno has no birth date, so he is the row an IS NULL filter finds and a date range leaves
    // out.
    exec(conn(),
        "insert into public.cliente values (1, 'Ana', 'Goiânia', '1990-05-01'), "
        "(2, 'Bruno', 'Anápolis', null), (3, 'Carla', 'Goiânia', '1985-12-31')");
}

// The query and its update object both belong to the given owner, so the caller must not delete
// the result. It is returned closed, which leaves the caller free to change it before opening.
data::TQuery* FrameworkTest::ListaClientes(rtl::TComponent* owner, const QString& sql)
{
    auto* q = new data::TQuery(owner);
    q->SetName(QStringLiteral("MainTable"));
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SetCachedUpdates(true);
    // The default text keeps each marker on its own line, as the filter tests compare the
    // statement line by line.
    q->SQL().SetText(sql.isEmpty() ? QStringLiteral("SELECT CODIGO, NOME, CIDADE, NASCIMENTO FROM CLIENTE\n"
                                                    "/* Clausula WHERE */\n"
                                                    "/* Clausula ORDER BY */\n"
                                                    "ORDER BY CODIGO")
                                   : sql);
    auto* upd = new data::TUpdateSQL(owner);
    upd->InsertSQL().SetText(QStringLiteral("INSERT INTO CLIENTE (CODIGO, NOME, CIDADE, NASCIMENTO) VALUES "
                                            "(:CODIGO, :NOME, :CIDADE, :NASCIMENTO)"));
    // The row is found by its old code, so an edit that changes CODIGO itself still updates the
    // right client.
    upd->ModifySQL().SetText(
        QStringLiteral("UPDATE CLIENTE SET CODIGO = :CODIGO, NOME = :NOME, CIDADE = :CIDADE, "
                       "NASCIMENTO = :NASCIMENTO WHERE CODIGO = :OLD_CODIGO"));
    upd->DeleteSQL().SetText(QStringLiteral("DELETE CLIENTE WHERE CODIGO = :OLD_CODIGO"));
    q->SetUpdateObject(upd);
    return q;
}

void FrameworkTest::Permissoes(int noInsert, int noUpdate, int noDelete)
{
    // The unique_ptr frees the query when the call ends, also if ExecSQL throws, although module()
    // is its owner.
    auto q = std::make_unique<data::TQuery>(module());
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().SetText(QStringLiteral("BEGIN VORTA.PKG_VORTA.SET_PERMISSOES(:INS, :UPD, :DEL); END;"));
    q->ParamByName(QStringLiteral("INS"))->SetAsInteger(noInsert);
    q->ParamByName(QStringLiteral("UPD"))->SetAsInteger(noUpdate);
    q->ParamByName(QStringLiteral("DEL"))->SetAsInteger(noDelete);
    q->ExecSQL();
}

} // namespace frameworktest
