/*
 * Checks how queries find their database, when changes are committed and what connecting,
 * detaching and losing a connection do. Queries look for a named database up their chain of
 * owners, or use one set directly. The transaction tests change rows through the fixture's
 * connection and count them through a second session, which sees only committed data. The
 * connection tests make further databases, either on a handle given to them or opened from Params.
 */
#include "DataFixture.h"

#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

using namespace data;
using datatest::DataTest;
using datatest::TestOwner;

// A window: owned by the application, owner of its queries.
class Form : public QObject, public rtl::TComponent
{
public:
    explicit Form(rtl::TComponent* owner)
        : QObject(owner->AsQObject())
        , rtl::TComponent(owner)
    {
        // Called in the body, when both bases are built and AsQObject already answers for this
        // class.
        RegisterWithOwner();
    }
    QObject* AsQObject() override { return this; }
    QString ClassName() const override { return QStringLiteral("TForm"); }
};

class DatabaseRegistryTest : public DataTest
{
};

TEST_F(DatabaseRegistryTest, AQueryFindsItsDatabaseUpTheOwnerChain)
{
    auto* form = new Form(owner_.get());
    // Its owner is the form, which has no registry, so the search has to go one step further up to
    // the test owner.
    auto* q = new TQuery(form);
    q->SetDatabaseName("Data_Base");
    q->SQL().SetText("select 1 x from dual");
    q->Open();
    EXPECT_EQ(q->Database(), database_);
    EXPECT_EQ(q->FieldByName("X")->AsInteger(), 1);
    EXPECT_EQ(owner_->DatabaseRegistry().Find("data_base"), database_);
    auto* other = new TDatabase(owner_.get());
    other->SetDatabaseName("Other");
    EXPECT_EQ(owner_->DatabaseRegistry().Find("OTHER"), other);
    // Deleted directly, ahead of its owner, to see that its name can no longer be found.
    delete other;
    EXPECT_EQ(owner_->DatabaseRegistry().Find("OTHER"), nullptr)
        << "a destroyed database leaves the registry";
}

TEST_F(DatabaseRegistryTest, AQueryWithoutRegistryUsesAnExplicitDatabase)
{
    // Has no owner and so no registry to search: the first Open throws, and works once a database
    // is set.
    data::TQuery q;
    q.SQL().SetText("select 2 x from dual");
    EXPECT_THROW(q.Open(), rtl::EDatabaseError);
    q.SetDatabase(database_);
    q.Open();
    EXPECT_EQ(q.FieldByName("X")->AsInteger(), 2);
}

class DatabaseTransactionTest : public DataTest
{
protected:
    // Counts through the other session, so a change still pending on the fixture's connection is
    // not seen.
    int committedCount() { return std::stoi(seen("select count(*) from public.item")); }
};

TEST_F(DatabaseTransactionTest, NothingCommitsOnItsOwn)
{
    query("delete public.item where id = 1")->ExecSQL();
    EXPECT_EQ(committedCount(), 3);
    // False although a delete is pending: the flag follows StartTransaction, not the state of the
    // server. Commit works without it.
    EXPECT_FALSE(database_->InTransaction());
    database_->Commit();
    EXPECT_EQ(committedCount(), 2) << "Commit ends everything pending";
}

TEST_F(DatabaseTransactionTest, StartTransactionIsTheFrameworksFlag)
{
    query("delete public.item where id = 1")->ExecSQL();
    database_->StartTransaction();
    EXPECT_TRUE(database_->InTransaction());
    // Transactions do not nest; the second start is refused and the first stays in force.
    EXPECT_THROW(database_->StartTransaction(), rtl::EDatabaseError);
    query("delete public.item where id = 2")->ExecSQL();
    // Undoes both deletes, the one made before StartTransaction and the one after it, so all three
    // rows are back.
    database_->Rollback();
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(committedCount(), 3) << "the rollback ends what was pending before StartTransaction too";
    TQuery* q = query("select count(*) c from public.item");
    q->Open();
    EXPECT_EQ(q->FieldByName("C")->AsInteger(), 3);
}

TEST_F(DatabaseTransactionTest, ABlocksCommitIsPerformedAfterItSucceeded)
{
    TQuery* block = query("begin\n  delete public.item where id = :id;\n  commit;\nend;");
    block->ParamByName("id")->SetAsFloat(3);
    // The commit inside the block is enough: Commit is not called on the database, yet the other
    // session sees 2 rows.
    block->ExecSQL();
    EXPECT_EQ(committedCount(), 2);
}

TEST_F(DatabaseTransactionTest, PackageStateSurvivesRollback)
{
    TQuery* set = query("BEGIN VORTA.PKG_VORTA.SET_EMPRESA(:empresa); END;");
    set->ParamByName("empresa")->SetAsFloat(7);
    set->ExecSQL();
    // Would undo a value kept as part of the transaction; the 7 must still be there for the next
    // query.
    database_->Rollback();
    TQuery* get = query("select VORTA.PKG_VORTA.Get_Empresa EMPRESA from dual");
    get->Open();
    EXPECT_EQ(get->FieldByName("EMPRESA")->AsInteger(), 7);
}

TEST_F(DatabaseTransactionTest, SetRoleIsKeptByALaterRollback)
{
    TQuery* role = query("SET ROLE VORTA_USER IDENTIFIED BY :password");
    role->ParamByName("password")->SetAsString("not-used-by-the-server");
    role->ExecSQL();
    database_->Rollback();
    // Asks the server which role is in force, so the check does not rest on anything remembered on
    // this side.
    TQuery* who = query("select current_user::text u");
    who->Open();
    EXPECT_EQ(who->FieldByName("U")->AsString(), "vorta_user");
}

class DatabaseConnectTest : public DataTest
{
};

TEST_F(DatabaseConnectTest, AttachingIsNoConnectAndDetachingNeverClosesTheHandle)
{
    int connects = 0;
    auto* db = new TDatabase(owner_.get());
    db->SetDatabaseName("Second");
    db->AfterConnect = [&connects](rtl::TObject*) { ++connects; };
    PGconn* handle = openConnection();
    // Takes over a connection that is already open, so AfterConnect is not run and the counter
    // stays at 0.
    db->SetHandle(handle);
    EXPECT_TRUE(db->Connected());
    EXPECT_EQ(db->Handle(), handle);
    EXPECT_EQ(connects, 0);
    TQuery* q = query("select id from public.item");
    q->SetDatabaseName("Second");
    q->Open();
    EXPECT_EQ(db->DataSetCount(), 1);
    // Closes the query but leaves the handle open, as the last two checks show: whoever gave the
    // handle still has the use of it.
    db->SetHandle(nullptr);
    EXPECT_FALSE(q->Active()) << "detaching closes the datasets";
    EXPECT_FALSE(db->Connected());
    EXPECT_EQ(PQstatus(handle), CONNECTION_OK);
    EXPECT_EQ(scalar(handle, "select 1"), "1");
}

TEST_F(DatabaseConnectTest, ARealConnectUsesParamsAndRunsAfterConnect)
{
    auto* db = new TDatabase(owner_.get());
    db->SetDatabaseName("Own");
    db->Params().Add("SERVER NAME=" + QString::fromStdString(database().connectionString()));
    db->Params().Add("USER NAME=");
    db->Params().Add("PASSWORD=");
    QStringList seen;
    db->AfterConnect = [&seen, db](rtl::TObject*) {
        seen << "after";
        // Statements run inside AfterConnect, as the data module's does.
        TQuery q;
        // The database is already connected when AfterConnect runs, so this query can use it. The
        // single entry in the list shows that it does not start another connect.
        q.SetDatabase(db);
        q.SQL().SetText("BEGIN VORTA.SET_NLS_PARAMETERS; END;");
        q.ExecSQL();
    };
    TQuery* q = query("select current_database()::text d from dual");
    q->SetDatabaseName("own");
    q->Open(); // a query connects its database
    EXPECT_EQ(seen, QStringList({"after"}));
    EXPECT_EQ(q->FieldByName("D")->AsString().toStdString(), database().name());
    // Closing the database closes the queries on it too.
    db->Close();
    EXPECT_FALSE(q->Active());
    EXPECT_FALSE(db->Connected());
}

TEST_F(DatabaseConnectTest, AFailedConnectNeverShowsThePassword)
{
    auto* db = new TDatabase(owner_.get());
    db->Params().Add("SERVER NAME=" + QString::fromStdString(database().connectionString()));
    db->Params().Add("USER NAME=nobody_here");
    db->Params().Add("PASSWORD=Secret-Pass-123");
    try {
        db->Open();
        FAIL() << "connected as an unknown role";
    } catch (const rtl::EDatabaseError& e) {
        // The text should help to find the cause, so it names the user, but it must not carry the
        // password.
        EXPECT_FALSE(e.Message().contains("Secret-Pass-123"));
        EXPECT_TRUE(e.Message().contains("nobody_here")) << e.Message().toStdString();
    }
    EXPECT_FALSE(db->Connected());
}

TEST_F(DatabaseConnectTest, ALostConnectionIsAnErrorWithAClearMessage)
{
    TQuery* q = query("select 1 x from dual");
    q->Open();
    // Ends the server process behind the fixture's connection from the second session, so the
    // client side learns of the loss only when it next uses the connection.
    exec(other_, "select pg_terminate_backend(" + std::to_string(PQbackendPID(conn())) + ")");
    q->Close();
    try {
        // The reopen must fail with an EDatabaseError that says the connection is lost.
        q->Open();
        FAIL() << "a dead session answered";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("conexão com o servidor de banco de dados foi perdida"))
            << e.Message().toStdString();
    }
}

} // namespace
