/*
 * Opens queries whose rows arrive in batches and checks that they give the same rows, cursor moves
 * and errors as queries read whole. The fixture fills a table, lote() prepares a query with a
 * rowset size, and the test opens it and watches Fetching and FetchedRowCount to see how far the
 * read has come. Those two must be asked before RecordCount, Last or a full loop, which read the
 * pending rows. The later tests follow the transaction on the session's connection, where an open
 * read and other statements meet, and use seen() for what is visible outside it.
 */
#include "DataFixture.h"

#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "rtl/Exceptions.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace data;
using datatest::DataTest;

// A query over 95 rows read in batches: ids 1..95, nome 'n<id>', valor id * 1.5.
class BatchedFetchTest : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // Row 3 holds 'n3' and 4.5. With batches of 10 the 95 rows end in a short batch of 5.
        exec(conn(),
            "create table public.lote as select g id, 'n' || g nome, g * 1.5 valor "
            "from generate_series(1, 95) g");
        // Starts empty, so its count tells which inserts are visible to whoever asks.
        exec(conn(), "create table public.marca (id integer)");
    }

    // Returns the query still closed, since the size has to be set before Open. A size of 0 reads
    // everything at Open. With the default order, the row at index n has id n + 1.
    TQuery* lote(int rowsetSize,
        const QString& sql = QStringLiteral("select id, nome, valor from public.lote order by id"))
    {
        TQuery* q = query(sql);
        q->SetRowsetSize(rowsetSize);
        return q;
    }

    // The ids in the order a loop with Next reads them.
    static std::string ids(TDataSet* q)
    {
        // Reads the dataset to its end and leaves the cursor there. Rows 1 to 3 give "1,2,3".
        std::string out;
        for (q->First(); !q->Eof(); q->Next())
            out += (out.empty() ? "" : ",") + q->FieldByName("ID")->AsString().toStdString();
        return out;
    }

    // libpq answers from its own connection state without sending a statement, so asking doesn't
    // disturb the transaction being checked.
    PGTransactionStatusType transaction() const { return PQtransactionStatus(database_->Handle()); }
};

TEST_F(BatchedFetchTest, TheFirstBatchIsReadAtOpenAndTheRestWhenNeeded)
{
    TQuery* q = lote(10);
    q->Open();
    EXPECT_TRUE(q->Fetching());
    EXPECT_EQ(q->FetchedRowCount(), 10);
    EXPECT_FALSE(q->IsEmpty());
    // The argument counts rows beyond those already held: 10 + 15 = 25. The checks are bounds
    // because whole batches may carry the read past 25, though it must stop short of the end.
    q->FetchMore(15);
    EXPECT_GE(q->FetchedRowCount(), 25);
    EXPECT_LT(q->FetchedRowCount(), 95);
    // The total isn't known until the last row is in, so this call ends the fetching that the next
    // two lines check.
    EXPECT_EQ(q->RecordCount(), 95);
    EXPECT_FALSE(q->Fetching());
    EXPECT_EQ(q->FetchedRowCount(), 95);
}

TEST_F(BatchedFetchTest, LastOnAHalfReadDatasetGoesToTheLastRowOfTheResult)
{
    TQuery* q = lote(10);
    q->Open();
    // From record 1, 15 steps lead to record 16, which lies in the second batch.
    q->MoveBy(15);
    EXPECT_EQ(q->RecNo(), 16);
    EXPECT_LT(q->FetchedRowCount(), 95);
    q->Last();
    EXPECT_TRUE(q->Eof());
    EXPECT_EQ(q->RecNo(), 95);
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 95);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "n95");
    // Last sets Eof but stays on row 95, so one step back is 94, not 95.
    q->Prior();
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 94);
}

TEST_F(BatchedFetchTest, LocateAndRowAccessReadAsFarAsTheyLook)
{
    TQuery* q = lote(10);
    q->Open();
    EXPECT_TRUE(q->Locate("NOME", QStringLiteral("n23")));
    EXPECT_EQ(q->RecNo(), 23);
    EXPECT_LT(q->FetchedRowCount(), 95);
    // ValueAt counts from 0 while RecNo counts from 1: index 44 is id 45. Index 95 is one past the
    // end and gives null instead of an error.
    EXPECT_EQ(q->ValueAt(44, q->FieldByName("ID")).AsInteger(), 45);
    EXPECT_TRUE(q->ValueAt(95, q->FieldByName("ID")).IsNull());
    // A search without a match has to read every row before it can fail, and it leaves the cursor
    // on record 23.
    EXPECT_FALSE(q->Locate("NOME", QStringLiteral("n96")));
    EXPECT_EQ(q->RecNo(), 23);
    EXPECT_EQ(q->FetchedRowCount(), 95);
}

TEST_F(BatchedFetchTest, AppendPutsTheNewRowAfterEveryRowOfTheResult)
{
    TQuery* q = lote(10);
    q->SetCachedUpdates(true);
    q->Open();
    // The pending rows must come in first; otherwise the new row would follow the first batch
    // rather than row 95.
    q->Append();
    q->FieldByName("ID")->SetAsInteger(96);
    q->Post();
    EXPECT_EQ(q->RecNo(), 96);
    EXPECT_EQ(q->RecordCount(), 96);
    q->Last();
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 96);
}

TEST_F(BatchedFetchTest, DeletingTheLastRowReadBringsTheNextOne)
{
    TQuery* q = lote(10);
    q->SetCachedUpdates(true);
    q->Open();
    // Record 10 closes the first batch, so the row that takes its place after the delete belongs
    // to the next one.
    q->SetRecNo(10);
    q->Delete();
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 11);
    EXPECT_EQ(q->RecordCount(), 94);
}

// Every way of reading the rows gives what a query that reads at once gives.
struct RowsetCase
{
    const char* name;
    int RowsetSize;
};

class BatchedFetchSizes : public BatchedFetchTest, public ::testing::WithParamInterface<RowsetCase>
{
};

TEST_P(BatchedFetchSizes, RowsAndValuesAreThoseOfAQueryThatReadsAtOnce)
{
    TQuery* whole = lote(0);
    whole->Open();
    EXPECT_FALSE(whole->Fetching());
    TQuery* q = lote(GetParam().RowsetSize);
    q->Open();
    EXPECT_EQ(ids(q), ids(whole));
    EXPECT_EQ(q->RecordCount(), whole->RecordCount());
    double sum = 0;
    double wholeSum = 0;
    // ids() has already read q to its end, so RowCount covers all 95 rows here.
    for (int row = 0; row < q->RowCount(); ++row) {
        sum += q->ValueAt(row, q->FieldByName("VALOR")).AsDouble();
        wholeSum += whole->ValueAt(row, whole->FieldByName("VALOR")).AsDouble();
    }
    EXPECT_DOUBLE_EQ(sum, wholeSum);
    // The closed form, 1.5 * 4560 = 6840, catches the case where both queries are wrong in the
    // same way. Multiples of 0.5 add up exactly in a double.
    EXPECT_DOUBLE_EQ(sum, 1.5 * 95 * 96 / 2);
}

// 7 leaves a short last batch of 4 rows, 19 divides 95 exactly into five full ones, and 95 and 500
// fit the whole result in the first.
INSTANTIATE_TEST_SUITE_P(Sizes, BatchedFetchSizes,
    ::testing::Values(RowsetCase{"OneRow", 1}, RowsetCase{"SevenRows", 7}, RowsetCase{"NineteenRows", 19},
        RowsetCase{"AllInTheFirst", 95}, RowsetCase{"MoreThanAll", 500}),
    testsupport::CaseName());

TEST_F(BatchedFetchTest, AnotherStatementReadsThePendingRowsFirstAndRunsAsEver)
{
    TQuery* q = lote(10);
    q->Open();
    // The read had a transaction of its own; the insert starts the session's.
    TQuery* insert = query("insert into public.marca values (1)");
    insert->ExecSQL();
    EXPECT_EQ(transaction(), PQTRANS_INTRANS);
    EXPECT_EQ(seen("select count(*) from public.marca"), "0");
    TQuery* other = lote(0, QStringLiteral("select count(*) from public.marca"));
    other->Open();
    EXPECT_EQ(other->Fields(0)->AsInteger(), 1);
    EXPECT_EQ(q->RecordCount(), 95);
    EXPECT_EQ(ids(q).substr(0, 9), "1,2,3,4,5");
    // Undoes the insert but can't take rows from q, which were all in memory before the insert
    // ran.
    database_->Rollback();
    EXPECT_EQ(seen("select count(*) from public.marca"), "0");
    EXPECT_EQ(q->RecordCount(), 95);
}

TEST_F(BatchedFetchTest, ACursorInsideTheSessionsTransactionLeavesItAsItWas)
{
    query("insert into public.marca values (1)")->ExecSQL();
    TQuery* q = lote(10);
    q->Open();
    EXPECT_TRUE(q->Fetching());
    // Commits while q still has rows to read; the count of 95 below shows that none are lost with
    // the transaction.
    database_->Commit();
    EXPECT_EQ(seen("select count(*) from public.marca"), "1");
    EXPECT_EQ(q->RecordCount(), 95);

    query("insert into public.marca values (2)")->ExecSQL();
    TQuery* again = lote(10);
    again->Open();
    // Closing a half-read query must neither commit nor roll back the insert of 2, which still
    // belongs to the session. The rollback then leaves just the row committed earlier.
    again->Close();
    EXPECT_EQ(transaction(), PQTRANS_INTRANS);
    database_->Rollback();
    EXPECT_EQ(seen("select count(*) from public.marca"), "1");
}

TEST_F(BatchedFetchTest, ClosingBeforeTheEndLeavesNoTransactionOpen)
{
    TQuery* q = lote(10);
    q->Open();
    // Open, and busy when the next batch is already on its way.
    const PGTransactionStatusType open = transaction();
    EXPECT_TRUE(open == PQTRANS_INTRANS || open == PQTRANS_ACTIVE) << open;
    q->Close();
    EXPECT_EQ(transaction(), PQTRANS_IDLE);
    q->Open();
    // Reading to the end finishes the read's own transaction just as Close does.
    EXPECT_EQ(q->RecordCount(), 95);
    EXPECT_EQ(transaction(), PQTRANS_IDLE);
}

TEST_F(BatchedFetchTest, AFailureOnTheWayIsRaisedOnceAndTheRowsBeforeItStay)
{
    // In the table's order, so that the failing row comes late.
    TQuery* q = lote(10, QStringLiteral("select id, 100 / (45 - id) r from public.lote"));
    q->Open();
    // Asks for at least 30 rows. The division fails at id 45, so up to 44 rows could be read
    // without an error.
    q->FetchMore(20);
    const int before = q->FetchedRowCount();
    EXPECT_LT(before, 44);
    try {
        q->Last();
        FAIL() << "the failed read was not raised";
    } catch (const rtl::EDatabaseError& e) {
        // 22012 is the SQLSTATE for division by zero.
        EXPECT_EQ(e.SqlState(), "22012");
    }
    EXPECT_FALSE(q->Fetching());
    // Counting again neither repeats the error nor adds rows: the dataset ends where it stood
    // before Last.
    EXPECT_EQ(q->RecordCount(), before);
    EXPECT_EQ(transaction(), PQTRANS_IDLE);
    TQuery* other = lote(0, QStringLiteral("select count(*) from public.lote"));
    other->Open();
    EXPECT_EQ(other->Fields(0)->AsInteger(), 95);
}

TEST_F(BatchedFetchTest, AFailingStatementIsRaisedByOpenAsEver)
{
    TQuery* q = lote(10, QStringLiteral("select id, 1 / 0 r from public.lote"));
    // No row can be produced, so the error comes from Open itself and leaves the query closed,
    // with no transaction behind it.
    EXPECT_THROW(q->Open(), rtl::EDatabaseError);
    EXPECT_FALSE(q->Active());
    EXPECT_EQ(transaction(), PQTRANS_IDLE);
    TQuery* missing = lote(10, QStringLiteral("select nada from public.lote"));
    EXPECT_THROW(missing->Open(), rtl::EDatabaseError);
    EXPECT_EQ(lote(10)->RecordCount(), 0); // closed
}

TEST_F(BatchedFetchTest, StatementsThatLockRowsAreReadAtOnce)
{
    TQuery* q = lote(10, QStringLiteral("select id from public.lote order by id for update"));
    q->Open();
    EXPECT_FALSE(q->Fetching());
    // All 95 rows are in right after Open, despite the rowset size of 10.
    EXPECT_EQ(q->FetchedRowCount(), 95);
}

TEST_F(BatchedFetchTest, AFireDacQueryReadsInBatchesAndCommitsNothingOfItsOwn)
{
    // This connection has a session apart from database_, so its transaction status is asked
    // through Session() below.
    auto* connection = new TFDConnection(owner_.get());
    connection->Params().Add("Database=" + QString::fromStdString(database().connectionString()));
    connection->Open();
    auto* q = new TFDQuery(owner_.get());
    q->SetConnection(connection);
    q->SQL().SetText(QStringLiteral("select id, nome from public.lote order by id"));
    q->SetRowsetSize(10);
    q->Open();
    EXPECT_TRUE(q->Fetching());
    auto* insert = new TFDQuery(owner_.get());
    insert->SetConnection(connection);
    insert->SQL().SetText(QStringLiteral("insert into public.marca values (3)"));
    insert->ExecSQL();
    // Committed on its own, as FireDAC does, after the pending rows were read.
    EXPECT_EQ(seen("select count(*) from public.marca"), "1");
    EXPECT_EQ(PQtransactionStatus(connection->Session().Handle()), PQTRANS_IDLE);
    EXPECT_EQ(q->RecordCount(), 95);
}

} // namespace
