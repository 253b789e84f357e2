/*
 * Checks how edits in a dataset reach public.item through the SQL of an update object. Posted
 * changes wait in a cache; ApplyUpdates runs their statements, the database commit makes them
 * durable, and CommitUpdates then clears the cache, in that order. When applying fails the cache
 * stays, so the caller can roll back, correct the row and try again. The tests compare rows(),
 * read in the session, with committedRows(), read outside it, and the last group changes the same
 * row through other_ to provoke conflicts.
 */
#include "DataFixture.h"

#include "data/UpdateSQL.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

using namespace data;
using datatest::DataTest;

// The tests start from three rows, 1:Arroz:10, 2:Feijão:- and 3:arroz integral:3, where '-' stands
// for null.
class CachedUpdatesTest : public DataTest
{
protected:
    // The list's query with cached updates and its update object, as the
    // framework's list windows have them.
    TQuery* mainTable()
    {
        TQuery* q = query("select id, nome, qtde from public.item order by id");
        auto* upd = new TUpdateSQL(owner_.get());
        // :ID carries the edited value and :OLD_ID the one that was read, so a row is still found
        // after its key is edited.
        upd->ModifySQL().SetText(
            "UPDATE PUBLIC.ITEM SET ID = :ID, NOME = :NOME, QTDE = :QTDE WHERE ID = :OLD_ID");
        upd->InsertSQL().SetText("INSERT INTO PUBLIC.ITEM (ID, NOME, QTDE) VALUES (:ID, :NOME, :QTDE)");
        // DELETE without FROM is Oracle's form, which PostgreSQL doesn't accept as it stands, so
        // the tests that delete also depend on its being adapted on the way to the server.
        upd->DeleteSQL().SetText("DELETE PUBLIC.ITEM WHERE ID = :OLD_ID");
        q->SetCachedUpdates(true);
        q->SetUpdateObject(upd);
        // Opens on the row with id 1, which the tests edit without moving first.
        q->Open();
        return q;
    }

    // The rows as this session sees them.
    std::string rows()
    {
        // string_agg over no rows gives null, so the outer coalesce turns an empty table into an
        // empty text. The inner ones keep null columns visible as '-'.
        TQuery* q = query("select coalesce(string_agg(concat(id, ':', coalesce(nome, '-'), ':', "
                          "coalesce(qtde::text, '-')), ',' order by id), '') r from public.item");
        q->Open();
        const std::string text = q->FieldByName("R")->AsString().toStdString();
        delete q;
        return text;
    }

    // Must build the same text as rows(), since the tests hold both against the same kind of
    // literal.
    std::string committedRows()
    {
        return seen("select coalesce(string_agg(id::text || ':' || coalesce(nome, '-') || ':' || "
                    "coalesce(qtde::text, '-'), ',' order by id), '') from public.item");
    }
};

TEST_F(CachedUpdatesTest, ChangesStayInTheCacheUntilApplied)
{
    TQuery* q = mainTable();
    q->Edit();
    q->FieldByName("NOME")->SetAsString("Trigo");
    q->Post();
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(q->UpdateStatus(), usModified);
    // The query runs in the same session, so the old name shows that Post sent nothing, not merely
    // that it wasn't committed.
    EXPECT_EQ(rows(), "1:Arroz:10,2:Feijão:-,3:arroz integral:3");
}

TEST_F(CachedUpdatesTest, ApplyWritesEveryKindWithOldValuesAndCommitMakesItDurable)
{
    TQuery* q = mainTable();
    q->Edit();
    q->FieldByName("ID")->SetAsInteger(10); // the key itself changes: :OLD_ID finds the row
    q->FieldByName("NOME")->SetAsString("Trigo");
    q->Post();
    q->Next();
    q->Delete();
    q->Append();
    q->FieldByName("ID")->SetAsInteger(4);
    q->FieldByName("NOME")->SetAsString("Milho");
    q->Post();
    database_->StartTransaction();
    // Runs an update of 1 to 10, a delete of 2 and an insert of 4. The session sees the result at
    // once, the outside after Commit.
    q->ApplyUpdates();
    EXPECT_EQ(rows(), "3:arroz integral:3,4:Milho:-,10:Trigo:10");
    EXPECT_EQ(committedRows(), "1:Arroz:10,2:Feijão:-,3:arroz integral:3");
    EXPECT_TRUE(q->UpdatesPending()) << "until CommitUpdates";
    database_->Commit();
    // Comes after the commit because it gives up the cached changes; had the commit failed, they
    // would still be needed for another try.
    q->CommitUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(committedRows(), "3:arroz integral:3,4:Milho:-,10:Trigo:10");
    // Applied values are the new old values.
    q->First();
    EXPECT_EQ(q->FieldByName("ID")->OldValue().AsInteger(), 10);
    EXPECT_EQ(q->FieldByName("NOME")->OldValue().AsString(), "Trigo");
}

TEST_F(CachedUpdatesTest, AFailedApplyAppliesNothingAndKeepsTheCache)
{
    TQuery* q = mainTable();
    q->Edit();
    q->FieldByName("NOME")->SetAsString("Trigo");
    q->Post();
    q->Append();
    // Row 1's update can succeed before this insert meets the existing key 2, which makes the
    // failure a partial one.
    q->FieldByName("ID")->SetAsInteger(2); // taken
    q->FieldByName("NOME")->SetAsString("Duplicado");
    q->Post();
    database_->StartTransaction();
    try {
        q->ApplyUpdates();
        FAIL() << "a duplicate key was applied";
    } catch (const rtl::EDatabaseError& e) {
        // 23505 is the SQLSTATE for a unique violation.
        EXPECT_EQ(e.SqlState(), "23505");
    }
    // PostgreSQL refuses queries in an aborted transaction, so this read also shows that the
    // failed apply left the session usable.
    EXPECT_EQ(rows(), "1:Arroz:10,2:Feijão:-,3:arroz integral:3")
        << "the modify before the failure is undone too";
    EXPECT_TRUE(q->UpdatesPending());
    // The three stored rows and the appended one, still waiting in the cache.
    EXPECT_EQ(q->RecordCount(), 4);
    database_->Rollback();
    // The caller corrects the row and applies again.
    q->Last();
    q->Edit();
    q->FieldByName("ID")->SetAsInteger(5);
    q->Post();
    database_->StartTransaction();
    q->ApplyUpdates();
    database_->Commit();
    q->CommitUpdates();
    EXPECT_EQ(committedRows(), "1:Trigo:10,2:Feijão:-,3:arroz integral:3,5:Duplicado:-");
}

TEST_F(CachedUpdatesTest, AnUpdateThatTouchesNoRowFails)
{
    TQuery* q = mainTable();
    // The row goes away after q has read it, so the later UPDATE matches nothing. The server
    // reports no error for that; ApplyUpdates has to raise it from the row count.
    exec(other_, "delete from public.item where id = 1");
    q->Edit();
    q->FieldByName("NOME")->SetAsString("Trigo");
    q->Post();
    try {
        q->ApplyUpdates();
        FAIL() << "a vanished row was written";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Update failed");
    }
}

TEST_F(CachedUpdatesTest, CancelUpdatesUndoesEveryCachedChange)
{
    TQuery* q = mainTable();
    q->Edit();
    q->FieldByName("NOME")->SetAsString("Trigo");
    q->Post();
    q->Next();
    q->Delete();
    q->Append();
    q->FieldByName("ID")->SetAsInteger(7);
    q->Post();
    q->CancelUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    QStringList names;
    for (q->First(); !q->Eof(); q->Next())
        names << q->FieldByName("NOME")->AsString();
    // The deleted row is back in its old place, the appended one is gone and the first has its old
    // name.
    EXPECT_EQ(names, QStringList({"Arroz", QString::fromUtf8("Feijão"), "arroz integral"}));
}

TEST_F(CachedUpdatesTest, AQueryOverDualWithCommentStatementsIsEditableInTheCache)
{
    // The condition is false, so the query supplies columns but no rows; the rows below exist in
    // the dataset alone.
    TQuery* q = query("select  rpad(' ',2) conector,\nrpad(' ',30) campo,\nrpad(' ',40) valor1\nfrom dual\n"
                      "where 1 = 0");
    auto* upd = new TUpdateSQL(owner_.get());
    upd->ModifySQL().SetText("/* inserido para permitir alterar */");
    upd->InsertSQL().SetText("/* inserido para permitir inserir */");
    upd->DeleteSQL().SetText("/* inserido para permitir excluir */");
    q->SetCachedUpdates(true);
    q->SetUpdateObject(upd);
    q->Open();
    EXPECT_TRUE(q->IsEmpty());
    for (const char* campo : {"NOME", "QTDE", "VALOR"}) {
        q->Append();
        q->FieldByName("CONECTOR")->SetAsString("E");
        q->FieldByName("CAMPO")->SetAsString(campo);
        q->Post();
    }
    q->First();
    q->Edit();
    q->FieldByName("VALOR1")->SetAsString("x");
    q->Post();
    // Moves to the QTDE row, so the delete leaves NOME and VALOR.
    q->Next();
    q->Delete();
    EXPECT_EQ(q->RecordCount(), 2);
    q->First();
    EXPECT_EQ(q->FieldByName("CAMPO")->AsString(), "NOME");
    EXPECT_EQ(q->FieldByName("VALOR1")->AsString(), "x");
    q->Next();
    EXPECT_EQ(q->FieldByName("CAMPO")->AsString(), "VALOR");
    // An UPDATE that touches no row is an error, but a text with no statement in it must not count
    // as one.
    q->ApplyUpdates(); // statements that are only comments do nothing
    q->Close();
    q->Open();
    EXPECT_TRUE(q->IsEmpty()) << "closing drops the criteria";
}

TEST_F(CachedUpdatesTest, WithoutCachedUpdatesAPostIsWrittenAtOnce)
{
    TQuery* q = mainTable();
    // Switched off on the open dataset: from here Post and Delete run the update object's
    // statements themselves.
    q->SetCachedUpdates(false);
    q->Edit();
    q->FieldByName("QTDE")->SetAsInteger(11);
    q->Post();
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(rows(), "1:Arroz:11,2:Feijão:-,3:arroz integral:3");
    q->Edit();
    q->FieldByName("QTDE")->SetAsInteger(12);
    q->Post();
    EXPECT_EQ(rows(), "1:Arroz:12,2:Feijão:-,3:arroz integral:3") << "the applied value is the new old value";
    q->Delete();
    EXPECT_EQ(rows(), "2:Feijão:-,3:arroz integral:3");
    EXPECT_EQ(committedRows(), "1:Arroz:10,2:Feijão:-,3:arroz integral:3") << "nothing commits on its own";
}

TEST_F(CachedUpdatesTest, ThePostThenApplyProtocolRecoversFromAFailure)
{
    // As the record protocol saves: post, apply, commit; on error roll back and edit again.
    TQuery* q = mainTable();
    // Throws before the row is posted, so a refused value never gets as far as ApplyUpdates.
    q->BeforePost = [](TDataSet* d) {
        if (d->FieldByName("QTDE")->AsInteger() > 99)
            throw rtl::EDatabaseError("too many");
    };
    auto save = [&] {
        // Joins a transaction that is already open instead of starting a second one.
        if (!database_->InTransaction())
            database_->StartTransaction();
        try {
            q->Post();
            q->ApplyUpdates();
            database_->Commit();
        } catch (...) {
            // The failure may come when no transaction is left to roll back.
            if (database_->InTransaction())
                database_->Rollback();
            // If Post succeeded and a later step failed, the dataset has left its edit state and
            // Edit brings it back. A new row that is still being inserted is left as it is.
            if (q->State() != dsInsert)
                q->Edit();
            throw;
        }
        // Outside the try block, so it runs after a successful commit and the rethrow skips it.
        q->CommitUpdates();
    };
    q->Edit();
    // 100 is over the limit of 99 and is refused; 20 then passes in the same edit.
    q->FieldByName("QTDE")->SetAsInteger(100);
    EXPECT_THROW(save(), rtl::EDatabaseError);
    EXPECT_EQ(q->State(), dsEdit);
    q->FieldByName("QTDE")->SetAsInteger(20);
    save();
    EXPECT_EQ(committedRows(), "1:Arroz:20,2:Feijão:-,3:arroz integral:3");
}

// Two workstations on one row: the second writes only what it changed and
// only where the row still holds what it read.
class WhereChangedTest : public CachedUpdatesTest
{
protected:
    TQuery* guarded()
    {
        TQuery* q = mainTable();
        // In this mode ApplyUpdates narrows the full ModifySQL to the changed columns and adds a
        // check of their old values to its WHERE.
        q->UpdateObject()->SetUpdateMode(upWhereChanged);
        // Looks the row up by the key it was read with, for when its stored values are needed
        // again.
        q->UpdateObject()->FetchRowSQL().SetText("SELECT NOME, QTDE FROM PUBLIC.ITEM WHERE ID = :OLD_ID");
        return q;
    }
    // Takes one edit through to the commit. After a failure the transaction is rolled back but the
    // change stays in the cache, so the caller must cancel or correct it.
    void save(TQuery* q)
    {
        q->Post();
        try {
            q->ApplyUpdates();
        } catch (...) {
            database_->Rollback();
            throw;
        }
        database_->Commit();
        q->CommitUpdates();
    }
};

TEST_F(WhereChangedTest, ADifferentColumnChangedMeanwhileSurvivesTheSave)
{
    TQuery* q = guarded();
    // Only NOME is edited below, so QTDE is neither written nor compared. The full statement would
    // put the 10 that was read back over this 99.
    exec(other_, "UPDATE public.item SET qtde = 99 WHERE id = 1");
    q->Edit();
    q->FieldByName("NOME")->SetAsString("Trigo");
    save(q);
    EXPECT_EQ(committedRows(), "1:Trigo:99,2:Feijão:-,3:arroz integral:3");
}

TEST_F(WhereChangedTest, TheSameColumnChangedMeanwhileIsAConflictAndTheStoredRowIsRead)
{
    TQuery* q = guarded();
    // The stored name is now neither the 'Arroz' that was read nor the 'Trigo' to be written, so
    // the guard matches no row.
    exec(other_, "UPDATE public.item SET nome = 'Milho', qtde = 99 WHERE id = 1");
    q->Edit();
    q->FieldByName("NOME")->SetAsString("Trigo");
    EXPECT_THROW(save(q), EUpdateConflict);
    EXPECT_EQ(committedRows(), "1:Milho:99,2:Feijão:-,3:arroz integral:3");
    // Drops the refused edit before the stored row is read into the dataset.
    q->CancelUpdates();
    ASSERT_TRUE(q->RefreshRecord());
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), QStringLiteral("Milho"));
    EXPECT_EQ(q->FieldByName("QTDE")->AsInteger(), 99);
    // What was read again is the base of the next save.
    q->Edit();
    q->FieldByName("NOME")->SetAsString("Trigo");
    save(q);
    // This save passes because its guard now compares with 'Milho'; the 99 survives, as QTDE
    // wasn't edited.
    EXPECT_EQ(committedRows(), "1:Trigo:99,2:Feijão:-,3:arroz integral:3");
}

TEST_F(WhereChangedTest, ARowThatAlreadyHoldsTheNewValueIsNoConflict)
{
    TQuery* q = guarded();
    // The guard accepts the old value or the new one, so a row that already says 'Trigo' still
    // matches.
    exec(other_, "UPDATE public.item SET nome = 'Trigo' WHERE id = 1");
    q->Edit();
    q->FieldByName("NOME")->SetAsString("Trigo");
    EXPECT_NO_THROW(save(q));
    EXPECT_EQ(committedRows(), "1:Trigo:10,2:Feijão:-,3:arroz integral:3");
}

TEST_F(WhereChangedTest, NullsAreComparedAsNullsAndNothingChangedWritesNothing)
{
    TQuery* q = guarded();
    q->Next(); // 2: qtde NULL
    q->Edit();
    // The old value is null, and in SQL QTDE = NULL is not true even for a null column, so a plain
    // comparison would report a false conflict.
    q->FieldByName("QTDE")->SetAsInteger(5);
    save(q);
    EXPECT_EQ(committedRows(), "1:Arroz:10,2:Feijão:5,3:arroz integral:3");
    // With row 2 gone, any UPDATE sent for it would touch no row and fail. The save below passes
    // because none is sent.
    exec(other_, "DELETE FROM public.item WHERE id = 2");
    q->Edit();
    q->FieldByName("QTDE")->SetAsInteger(5); // the same value: no statement, no conflict
    EXPECT_NO_THROW(save(q));
    EXPECT_EQ(q->UpdateObject()->ChangedModifySQL(), QString());
}

TEST_F(WhereChangedTest, TheStatementKeepsOnlyTheChangedItemsAndGuardsThem)
{
    TQuery* q = guarded();
    q->Edit();
    q->FieldByName("QTDE")->SetAsInteger(11);
    // Asked during the edit, before Post. The original condition sits in parentheses so that an OR
    // inside it couldn't bypass the added guard, which here lets through a stored 10 or 11.
    EXPECT_EQ(q->UpdateObject()->ChangedModifySQL(),
        QStringLiteral("UPDATE PUBLIC.ITEM SET QTDE = :QTDE\n WHERE (ID = :OLD_ID\n)\n   AND (QTDE = "
                       ":OLD_QTDE OR QTDE = :QTDE)"));
    q->Cancel();
}

} // namespace
