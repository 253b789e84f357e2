/*
 * Exercises connections, queries and cached updates against a live database and checks what really
 * gets committed. The fixture creates two small tables through conn() and prepares a closed
 * connection; a test opens it with connect(), builds a query, edits rows and sends them with
 * ApplyUpdates. committed() then reads the table from outside the tested connection, so a pending
 * write does not show there. Tests that need a second user change the same rows through other_
 * between the query's read and its write. The table-driven part runs one such race per row and
 * compares both the outcome and the stored result.
 */
#include "DataFixture.h"
#include "support/CaseName.h"

#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/UpdateSQL.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

using namespace data;
using datatest::DataTest;

class FireDacTest : public DataTest
{
protected:
    // The tables are made through conn(), because connection is still closed when this returns.
    // The first test depends on finding it closed; the others open it with connect().
    void SetUp() override
    {
        DataTest::SetUp();
        exec(conn(),
            "create table public.parametros (codigo_empresa numeric primary key, dias numeric, "
            "obs varchar(100))");
        exec(conn(), "create table public.empresa (codigo_empresa numeric primary key, razao_social text)");
        // Both companies need a row here: the list joins the two tables, and a parameter row
        // without its company would drop out of the result.
        exec(conn(), "insert into public.empresa values (1, 'Matriz'), (2, 'Filial')");
        // Company 2 starts with a null obs, which committed() shows as "2:60:-". The case that
        // guards an empty old value needs that null.
        exec(conn(), "insert into public.parametros values (1, 30, 'um'), (2, 60, null)");
        connection = new TFDConnection(owner_.get());
        connection->SetName("DBXConnection");
    }

    // Meant for one call per test, since each call adds the parameters again before opening.
    TFDConnection* connect()
    {
        connection->Params().Add("Database=" + QString::fromStdString(database().connectionString()));
        connection->Params().Add("User_Name=");
        connection->Params().Add("Password=");
        // A parameter name with a space in it; the first test reads it back in lower case.
        connection->Params().Add("DEFAULT COMPANY=1");
        connection->Open();
        return connection;
    }

    // Gives the query owner_ as its owner and leaves it closed, so that a test can still set its
    // update options or find out what opening does.
    TFDQuery* fdQuery(const QString& sql)
    {
        auto* q = new TFDQuery(owner_.get());
        q->SetConnection(connection);
        q->SQL().SetText(sql);
        return q;
    }

    // The sales-parameters list: a join whose description column is never written.
    TFDQuery* parametros()
    {
        // The order by fixes the row positions that tests rely on when they move with First and
        // Next.
        TFDQuery* q = fdQuery(
            "select p.*, e.razao_social from public.parametros p "
            "join public.empresa e on e.codigo_empresa = p.codigo_empresa order by p.codigo_empresa");
        // From here on a Post stays in the dataset until ApplyUpdates sends it.
        q->SetCachedUpdates(true);
        // The select reads two tables, so the one to write and the column that locates its rows
        // are named explicitly.
        q->UpdateOptions().UpdateTableName = "public.parametros";
        q->UpdateOptions().KeyFields = "CODIGO_EMPRESA";
        // Lets columns that do not come straight from the update table be written too, which would
        // include razao_social; clearing that field's flags below takes it out again.
        q->UpdateOptions().UpdateNonBaseFields = true;
        q->Open();
        // No flags means neither written nor compared. The field is looked up in the opened query,
        // so this follows Open.
        q->FieldByName("RAZAO_SOCIAL")->SetProviderFlags({});
        return q;
    }

    // Renders the table as code:dias:obs, rows joined by commas in key order, with "-" for a null
    // obs: the starting rows give "1:30:um,2:60:-". An empty table gives an empty string, thanks
    // to the outer coalesce.
    std::string committed()
    {
        return seen(
            "select coalesce(string_agg(concat(codigo_empresa, ':', dias, ':', coalesce(obs, '-')), ',' "
            "order by codigo_empresa), '') from public.parametros");
    }

    TFDConnection* connection = nullptr;
};

// Opening a query does not open its connection: the first Open must fail, and the same query
// object must work once connect() has run.
TEST_F(FireDacTest, ConnectsOnlyWhenToldAndRunsAfterConnect)
{
    TFDQuery* q = fdQuery("select 1 x from dual");
    try {
        q->Open();
        FAIL() << "opened on a closed connection";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("not connected")) << e.Message().toStdString();
    }
    int connects = 0;
    // Set before connect(), so that the one opening is counted.
    connection->AfterConnect = [&connects](rtl::TObject*) { ++connects; };
    connect();
    EXPECT_TRUE(connection->Connected());
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(connection->Params().Values("default company"), "1");
    q->Open();
    EXPECT_EQ(q->FieldByName("x")->AsInteger(), 1);
    // Closing the connection closes the queries that were open on it.
    connection->SetConnected(false);
    EXPECT_FALSE(q->Active());
}

// Covers both ways of committing: a lone ExecSQL is visible from outside at once, while one after
// StartTransaction waits for Commit or vanishes with Rollback.
TEST_F(FireDacTest, EachStatementCommitsOnItsOwnUnlessATransactionIsStarted)
{
    connect();
    // Values go to the markers by position: 45 to :1 (dias) and 1 to :2 (the key).
    connection->ExecSQL("update public.parametros set dias = :1 where codigo_empresa = :2",
        {rtl::Variant(45), rtl::Variant(1)});
    EXPECT_EQ(committed(), "1:45:um,2:60:-");
    connection->StartTransaction();
    EXPECT_TRUE(connection->InTransaction());
    connection->ExecSQL("update public.parametros set dias = 0");
    // The zeros are written but still pending, so the outside reader keeps seeing 45 and 60.
    EXPECT_EQ(committed(), "1:45:um,2:60:-");
    connection->Rollback();
    EXPECT_FALSE(connection->InTransaction());
    EXPECT_EQ(committed(), "1:45:um,2:60:-");
    connection->StartTransaction();
    connection->ExecSQL("update public.parametros set dias = 1 where codigo_empresa = 2");
    // The text 'x' cannot become a numeric. PostgreSQL on its own would refuse the rest of the
    // transaction after such an error; here the earlier update must survive and the Commit below
    // must still store dias = 1.
    EXPECT_THROW(connection->ExecSQL("update public.parametros set dias = 'x'"), rtl::EDatabaseError);
    connection->Commit();
    EXPECT_EQ(committed(), "1:45:um,2:1:-");
}

// Runs one edit, one insert and one delete through a single apply. Row 1 goes from 30 to 31,
// company 3 arrives with 90 and company 2 leaves, which turns "1:30:um,2:60:-" into
// "1:31:um,3:90:-".
TEST_F(FireDacTest, CachedUpdatesWriteOnlyChangedBaseFieldsLocatedByKey)
{
    connect();
    TFDQuery* q = parametros();
    q->Edit();
    q->FieldByName("DIAS")->SetAsFloat(31);
    // Changed in the dataset only. Writing it would name a column that public.parametros does not
    // have, and the apply would fail.
    q->FieldByName("RAZAO_SOCIAL")->SetAsString("never written");
    q->Post();
    q->Append();
    q->FieldByName("CODIGO_EMPRESA")->SetAsInteger(3);
    q->FieldByName("DIAS")->SetAsInteger(90);
    q->FieldByName("RAZAO_SOCIAL")->SetAsString("Nova");
    q->Post();
    // Append left the cursor on the new row, so the way to company 2 starts again from the top.
    q->First();
    q->Next();
    q->Delete();
    EXPECT_EQ(committed(), "1:30:um,2:60:-");
    // The result counts errors, so 0 means that all three changes went in.
    EXPECT_EQ(q->ApplyUpdates(0), 0);
    // ApplyUpdates alone leaves the changes marked as pending, as the ModoAtualizacao test sees
    // even for its written cases. CommitUpdates is what clears them.
    q->CommitUpdates();
    EXPECT_EQ(committed(), "1:31:um,3:90:-");
    EXPECT_FALSE(q->UpdatesPending());
}

// The same join, but with UpdateNonBaseFields left unset and no flags cleared: the joined column
// must be left out by its origin alone.
TEST_F(FireDacTest, WithoutNonBaseFieldsOnlyTheUpdateTablesColumnsAreWritten)
{
    connect();
    TFDQuery* q = fdQuery("select p.codigo_empresa, p.obs, e.razao_social from public.parametros p "
                          "join public.empresa e on e.codigo_empresa = p.codigo_empresa order by 1");
    q->SetCachedUpdates(true);
    q->UpdateOptions().UpdateTableName = "public.parametros";
    q->UpdateOptions().KeyFields = "CODIGO_EMPRESA";
    q->Open();
    q->Edit();
    q->FieldByName("OBS")->SetAsString("novo");
    // Edited along with OBS. If it reached the update statement, the apply would fail on an
    // unknown column.
    q->FieldByName("RAZAO_SOCIAL")->SetAsString("joined column");
    q->Post();
    q->ApplyUpdates();
    EXPECT_EQ(committed(), "1:30:novo,2:60:-");
}

// Two edits go in one apply: the first is valid, the second too long for varchar(100). The first
// must not be stored without the second.
TEST_F(FireDacTest, AFailingApplyRaisesAndAppliesNothing)
{
    connect();
    TFDQuery* q = parametros();
    q->Edit();
    q->FieldByName("OBS")->SetAsString("first");
    q->Post();
    q->Next();
    q->Edit();
    q->FieldByName("OBS")->SetAsString(QString(150, u'x')); // longer than the column
    q->Post();
    EXPECT_THROW(q->ApplyUpdates(), rtl::EDatabaseError);
    EXPECT_EQ(committed(), "1:30:um,2:60:-");
    // The failed apply keeps both edits, so the user can correct the bad one and try again.
    EXPECT_TRUE(q->UpdatesPending());
    // The cursor is still on company 2. Only its value is corrected; "first" for company 1 goes
    // out again from the kept changes.
    q->Edit();
    q->FieldByName("OBS")->SetAsString("ok");
    q->Post();
    q->ApplyUpdates();
    EXPECT_EQ(committed(), "1:30:first,2:60:ok");
}

// Without SetCachedUpdates there is no ApplyUpdates step: each Post writes its row and commits it,
// for an edit and for an appended row alike.
TEST_F(FireDacTest, WithoutCachedUpdatesAPostCommitsAtOnce)
{
    connect();
    TFDQuery* q = fdQuery("select * from public.parametros order by codigo_empresa");
    q->UpdateOptions().UpdateTableName = "public.parametros";
    q->UpdateOptions().KeyFields = "CODIGO_EMPRESA";
    q->Open();
    // An empty handler, so the stored value can only come from Post itself.
    q->AfterPost = [](TDataSet*) {};
    q->Edit();
    q->FieldByName("OBS")->SetAsString("agora");
    q->Post();
    EXPECT_EQ(committed(), "1:30:agora,2:60:-");
    q->Append();
    q->FieldByName("CODIGO_EMPRESA")->SetAsInteger(5);
    q->FieldByName("DIAS")->SetAsInteger(5);
    q->Post();
    EXPECT_EQ(committed(), "1:30:agora,2:60:-,5:5:-");
}

// KeyFields is not set here, so the field flags must name the key. With pfInWhere on the key
// alone, a change to another column made elsewhere does not stop the write.
TEST_F(FireDacTest, SetFlagKeyLocatesRowsByTheKeyAlone)
{
    connect();
    TFDQuery* q = fdQuery("select codigo_empresa, dias, obs from public.parametros order by 1");
    q->SetCachedUpdates(true);
    q->UpdateOptions().UpdateTableName = "public.parametros";
    q->Open();
    for (int i = 0; i < q->FieldCount(); ++i) {
        TField* f = q->Fields(i);
        // The other fields may be written but are not compared with the stored row.
        f->SetProviderFlags(f->FieldName() == "CODIGO_EMPRESA"
                ? TProviderFlags(pfInUpdate | pfInWhere | pfInKey)
                : TProviderFlags(pfInUpdate));
    }
    // Happens after the query has read obs = 'um', so the copy in the dataset is out of date by
    // the time it writes.
    exec(other_, "update public.parametros set obs = 'changed elsewhere' where codigo_empresa = 1");
    q->Edit();
    q->FieldByName("DIAS")->SetAsInteger(33);
    q->Post();
    q->ApplyUpdates();
    // Both changes survive, which also shows that the untouched OBS was not written back with its
    // old value.
    EXPECT_EQ(committed(), "1:33:changed elsewhere,2:60:-");
}

// Two stations on company 1's row: this query read it, the other station
// (another session) changes or deletes it, then this query writes.
enum class Desfecho {
    // The write went through and ApplyUpdates raised nothing.
    Gravado,
    Alterado, // EUpdateConflict, the row still there
    Excluido, // EUpdateConflict, the row gone
    ContagemErrada // the key-only mode's count of rows
};

// One race between the two stations: what this query changes, what the other one does first, and
// how it must end.
struct CasoModo
{
    const char* name;
    TUpdateMode modo;
    int empresa;
    const char* coluna; // this query's change; none: it deletes the row
    // Null together with coluna, as a delete sets no value.
    const char* valor;
    // Run on other_ after this query has read its rows and before it writes.
    const char* outraEstacao;
    Desfecho desfecho;
    const char* gravado; // committed afterwards
};

// Starting from "1:30:um,2:60:-", key-only finds the row by its key and writes 31 over the other
// station's 45. Changed mode also compares the edited column: stored 45 is neither the 30 that was
// read nor the 31 being written, so it refuses, while a stored 31 passes. A delete edits no
// column, so in that mode just the key counts. All mode compares the other columns too, so obs
// going from 'um' to 'b' stops even an edit of dias.
const CasoModo kCasosModo[] = {
    {"KeyOnlyWritesOverAChangeMadeMeanwhile", upWhereKeyOnly, 1, "DIAS", "31",
        "update public.parametros set dias = 45 where codigo_empresa = 1", Desfecho::Gravado,
        "1:31:um,2:60:-"},
    {"KeyOnlyEditOfARowDeletedMeanwhileFailsByItsCount", upWhereKeyOnly, 1, "DIAS", "31",
        "delete from public.parametros where codigo_empresa = 1", Desfecho::ContagemErrada, "2:60:-"},
    {"ChangedKeepsAnotherColumnChangedMeanwhile", upWhereChanged, 1, "DIAS", "31",
        "update public.parametros set obs = 'b' where codigo_empresa = 1", Desfecho::Gravado,
        "1:31:b,2:60:-"},
    {"ChangedRefusesTheSameColumnChangedMeanwhile", upWhereChanged, 1, "DIAS", "31",
        "update public.parametros set dias = 45 where codigo_empresa = 1", Desfecho::Alterado,
        "1:45:um,2:60:-"},
    {"ChangedTakesTheSameValueWrittenMeanwhile", upWhereChanged, 1, "DIAS", "31",
        "update public.parametros set dias = 31 where codigo_empresa = 1", Desfecho::Gravado,
        "1:31:um,2:60:-"},
    {"ChangedGuardsAnEmptyOldValue", upWhereChanged, 2, "OBS", "x",
        "update public.parametros set obs = 'y' where codigo_empresa = 2", Desfecho::Alterado,
        "1:30:um,2:60:y"},
    {"ChangedGuardsAValueEmptiedMeanwhile", upWhereChanged, 1, "OBS", "x",
        "update public.parametros set obs = null where codigo_empresa = 1", Desfecho::Alterado,
        "1:30:-,2:60:-"},
    {"ChangedRefusesAnEditOfARowDeletedMeanwhile", upWhereChanged, 1, "DIAS", "31",
        "delete from public.parametros where codigo_empresa = 1", Desfecho::Excluido, "2:60:-"},
    {"ChangedRefusesADeleteOfARowDeletedMeanwhile", upWhereChanged, 1, nullptr, nullptr,
        "delete from public.parametros where codigo_empresa = 1", Desfecho::Excluido, "2:60:-"},
    {"ChangedDeletesARowChangedMeanwhile", upWhereChanged, 1, nullptr, nullptr,
        "update public.parametros set dias = 45 where codigo_empresa = 1", Desfecho::Gravado, "2:60:-"},
    {"AllRefusesAnEditOverAnotherColumnChangedMeanwhile", upWhereAll, 1, "DIAS", "31",
        "update public.parametros set obs = 'b' where codigo_empresa = 1", Desfecho::Alterado,
        "1:30:b,2:60:-"},
    {"AllRefusesADeleteOfARowChangedMeanwhile", upWhereAll, 1, nullptr, nullptr,
        "update public.parametros set obs = 'b' where codigo_empresa = 1", Desfecho::Alterado,
        "1:30:b,2:60:-"},
};

class ModoAtualizacao : public FireDacTest, public ::testing::WithParamInterface<CasoModo>
{
};

// Runs one table row: read, let the other station act, then edit or delete and apply. The
// exception type is turned into a Desfecho, so success and the kinds of refusal are compared in
// the same way.
TEST_P(ModoAtualizacao, TheWhereAsksOfTheStoredRowWhatTheModeSays)
{
    const CasoModo& caso = GetParam();
    connect();
    TFDQuery* q = parametros();
    // Set after parametros() has opened the query; the mode still takes effect because the where
    // clause is needed only at apply time.
    q->UpdateOptions().UpdateMode = caso.modo;
    // An ASSERT, because going on from the wrong row would test another company.
    ASSERT_TRUE(q->Locate("CODIGO_EMPRESA", rtl::Variant(caso.empresa)));
    exec(other_, caso.outraEstacao);
    if (caso.coluna) {
        q->Edit();
        q->FieldByName(caso.coluna)->SetAsString(caso.valor);
        q->Post();
    } else {
        q->Delete();
    }
    Desfecho desfecho = Desfecho::Gravado;
    try {
        q->ApplyUpdates();
    } catch (const EUpdateConflict& e) {
        // RowDeleted() tells a vanished row from one that is there with other values; the user
        // needs a different answer for each.
        desfecho = e.RowDeleted() ? Desfecho::Excluido : Desfecho::Alterado;
        // 40001 is the standard SQLSTATE for a serialization failure, the class of errors where
        // reading again and retrying makes sense.
        EXPECT_EQ(e.SqlState(), "40001");
    } catch (const rtl::EDatabaseError& e) {
        desfecho = Desfecho::ContagemErrada;
        // Key-only mode has no guard to report on, so a missing row shows up only as zero rows
        // updated. Checking the exact text keeps other database errors from passing as this
        // outcome.
        EXPECT_EQ(e.Message(), "Update command updated [0] instead of [1] record");
    }
    EXPECT_EQ(desfecho, caso.desfecho);
    EXPECT_EQ(committed(), caso.gravado);
    // A refusal keeps the change for the caller to drop or retry.
    EXPECT_TRUE(q->UpdatesPending());
}

INSTANTIATE_TEST_SUITE_P(Casos, ModoAtualizacao, ::testing::ValuesIn(kCasosModo), testsupport::CaseName());

// A value the query computes from its column (NVL(obs, 'nada') obs) reads a
// stored NULL as its default: the guard takes that NULL as what was read.
TEST_F(FireDacTest, AGuardedWriteOfAComputedValueTakesTheStoredNullAsRead)
{
    connect();
    // Company 2 stores null, so the query reads "nada", a text that is nowhere in the table.
    TFDQuery* q = fdQuery("select codigo_empresa, nvl(obs, 'nada') obs from public.parametros order by 1");
    q->SetCachedUpdates(true);
    q->UpdateOptions().UpdateTableName = "public.parametros";
    q->UpdateOptions().KeyFields = "CODIGO_EMPRESA";
    // obs is the result of an expression here, not the plain column, so it has to be allowed for
    // writing.
    q->UpdateOptions().UpdateNonBaseFields = true;
    q->UpdateOptions().UpdateMode = upWhereChanged;
    q->Open();
    ASSERT_TRUE(q->Locate("CODIGO_EMPRESA", rtl::Variant(2)));
    EXPECT_EQ(q->FieldByName("OBS")->AsString(), "nada");
    q->Edit();
    // A plain comparison of the stored null with "nada" would refuse this write, although nobody
    // else touched the row.
    q->FieldByName("OBS")->SetAsString("x");
    q->Post();
    q->ApplyUpdates();
    // Makes "x" the value that the next write compares with.
    q->CommitUpdates();
    EXPECT_EQ(committed(), "1:30:um,2:60:x");
    // A value another station stored meanwhile is still refused.
    exec(other_, "update public.parametros set obs = 'y' where codigo_empresa = 2");
    q->Edit();
    q->FieldByName("OBS")->SetAsString("z");
    q->Post();
    // The query last knew "x", the table holds 'y' and the new value is "z". The stored value
    // matches neither side, so the leniency for null does not apply.
    EXPECT_THROW(q->ApplyUpdates(), EUpdateConflict);
    EXPECT_EQ(committed(), "1:30:um,2:60:y");
}

// One record is read again without reopening the query, including the column that comes from the
// joined table.
TEST_F(FireDacTest, RefreshRecordReadsTheStoredRowWithItsJoinedColumnsOrSaysItIsGone)
{
    connect();
    TFDQuery* q = parametros();
    ASSERT_TRUE(q->Locate("CODIGO_EMPRESA", rtl::Variant(2)));
    // Base table and joined table change separately, so a refresh that reads just
    // public.parametros would miss the new company name.
    exec(other_, "update public.parametros set dias = 61, obs = 'b' where codigo_empresa = 2");
    exec(other_, "update public.empresa set razao_social = 'Filial Sul' where codigo_empresa = 2");
    EXPECT_TRUE(q->RefreshRecord());
    EXPECT_EQ(q->FieldByName("CODIGO_EMPRESA")->AsInteger(), 2);
    EXPECT_EQ(q->FieldByName("DIAS")->AsInteger(), 61);
    EXPECT_EQ(q->FieldByName("OBS")->AsString(), "b");
    EXPECT_EQ(q->FieldByName("RAZAO_SOCIAL")->AsString(), "Filial Sul");
    // The stored values are what the next guarded write compares.
    q->UpdateOptions().UpdateMode = upWhereChanged;
    // The guard must compare with the refreshed 61. Were it still holding the 60 first read, this
    // write would be refused.
    q->Edit();
    q->FieldByName("DIAS")->SetAsInteger(62);
    q->Post();
    q->ApplyUpdates();
    q->CommitUpdates();
    EXPECT_EQ(committed(), "1:30:um,2:62:b");
    exec(other_, "delete from public.parametros where codigo_empresa = 2");
    // A vanished row is reported by the result, not by an exception, and the fields keep their
    // last values, here 62.
    EXPECT_FALSE(q->RefreshRecord());
    EXPECT_EQ(q->FieldByName("DIAS")->AsInteger(), 62);
}

} // namespace
