/*
 * Builds the tables, the scripted application and the hidden window that the data control tests
 * share. The rows are inserted through the test's own connection, and the same connection is then
 * handed to a named database object. Queries find that object by its name, so they see exactly
 * these rows.
 */
#include "DbFixture.h"

#include <QVBoxLayout>

namespace vcldbtest {

void DbControlsTest::SetUp()
{
    DatabaseTest::SetUp();
    exec(conn(),
        "create table public.produto (codigo integer primary key, nome varchar(40), grupo varchar(10), "
        "preco numeric(12,2), ativo varchar(1), validade date, qtde numeric, seleciona integer, obs text)");
    exec(conn(),
        "insert into public.produto values "
        "(1, 'Arroz', 'GRAOS', 12.50, 'S', '2024-03-05', 10, 0, 'tipo 1'), "
        "(2, 'Feijão', 'GRAOS', 7.25, 'N', null, 5, 0, null), "
        "(3, 'Café', 'BEBIDAS', 18.90, 'S', '2024-01-31', null, 0, null), "
        "(4, 'Açúcar', 'DOCES', 4.10, 'S', '2024-06-01', 20, 0, null), "
        "(5, 'Chá', 'BEBIDAS', null, null, null, 3, 0, null)");
    exec(conn(), "create table public.grupo (codigo varchar(10) primary key, descricao varchar(30))");
    exec(conn(),
        "insert into public.grupo values ('BEBIDAS', 'Bebidas'), ('DOCES', 'Doces'), ('GRAOS', 'Grãos')");
    ui_ = std::make_unique<testsupport::ScriptedUi>();
    database_ = new data::TDatabase(&ui_->App());
    database_->SetDatabaseName(QStringLiteral("Data_Base"));
    // The database object borrows the connection of the base class, so it opens no session of its
    // own.
    database_->SetHandle(conn());
    form_ = new vcl::TForm(&ui_->App());
    form_->Created();
    form_->SetName(QStringLiteral("F_Teste"));
    form_->resize(640, 480);
    new QVBoxLayout(form_);
}

void DbControlsTest::TearDown()
{
    // The form, its queries and the database object belong to the application and use the
    // connection, so they must go before the base class cleans up.
    ui_.reset();
    DatabaseTest::TearDown();
}

data::TQuery* DbControlsTest::Query(const QString& sql)
{
    auto* q = new data::TQuery(form_);
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().SetText(sql);
    return q;
}

// Returned closed, so a caller can bind controls first. The parameters take the edited values, and
// :OLD_CODIGO takes the key as it was read, which finds the row. SELECIONA is not in the update,
// so a change to it stays in the cache.
data::TQuery* DbControlsTest::Produtos()
{
    data::TQuery* q = Query(QStringLiteral("select codigo, nome, grupo, preco, ativo, validade, qtde, "
                                           "seleciona, obs from public.produto order by codigo"));
    auto* upd = new data::TUpdateSQL(form_);
    upd->ModifySQL().SetText(QStringLiteral(
        "update public.produto set nome = :NOME, grupo = :GRUPO, preco = :PRECO, ativo = :ATIVO, "
        "validade = :VALIDADE, qtde = :QTDE, obs = :OBS where codigo = :OLD_CODIGO"));
    q->SetUpdateObject(upd);
    q->SetCachedUpdates(true);
    return q;
}

data::TDataSource* DbControlsTest::Source(data::TDataSet* dataSet)
{
    auto* source = new data::TDataSource(form_);
    source->SetDataSet(dataSet);
    return source;
}

void DbControlsTest::ShowForm()
{
    form_->Show();
}

} // namespace vcldbtest
