/*
 * Gives the database tests a three-row table, an owner and a database attached to the test's
 * connection. The base SetUp runs first, and the owner is released before the base TearDown.
 */
#include "DataFixture.h"

namespace datatest {

TestOwner::TestOwner()
{
    RegisterWithOwner();
}

TestOwner::~TestOwner() = default;

void DataTest::SetUp()
{
    DatabaseTest::SetUp();
    exec(conn(),
        "create table public.item (id numeric primary key, nome varchar(40), qtde integer, "
        "valor numeric, data timestamp, foto bytea, ativo boolean)");
    exec(conn(),
        "insert into public.item values "
        "(1, 'Arroz', 10, 12.5, '2024-03-05 10:20:30', '\\x0102', true), "
        "(2, 'Feijão', null, 7.25, null, null, false), "
        "(3, 'arroz integral', 3, null, '2024-01-31', null, null)");
    owner_ = std::make_unique<TestOwner>();
    // Held by a plain pointer because it belongs to the owner.
    database_ = new data::TDatabase(owner_.get());
    database_->SetDatabaseName(QStringLiteral("Data_Base"));
    database_->SetHandle(conn());
    other_ = openConnection();
}

void DataTest::TearDown()
{
    owner_.reset();
    DatabaseTest::TearDown();
}

data::TQuery* DataTest::query(const QString& sql)
{
    auto* q = new data::TQuery(owner_.get());
    // Differs in case from the name set above, so the lookup must ignore case.
    q->SetDatabaseName(QStringLiteral("DATA_BASE"));
    q->SQL().SetText(sql);
    return q;
}

} // namespace datatest
