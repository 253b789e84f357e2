// Planner settings carried by a statement's optimizer hints: which hints
// count, and that the settings reach the statement and nothing after it.

#include "DataFixture.h"

#include "data/PlannerHints.h"
#include "rtl/Exceptions.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace data;
using datatest::DataTest;

struct HintCase
{
    const char* name;
    const char* sql;
    const char* joinCollapseLimit; // nullptr: no setting
};

const HintCase kHintCases[] = {
    {"ordered", "SELECT /*+ ORDERED */ A.X FROM A JOIN B ON B.X = A.X", "1"},
    {"lower_case_among_others", "SELECT /*+ index(a a_x) ordered use_nl(b) */ A.X FROM A", "1"},
    {"in_a_branch",
        "SELECT X FROM (SELECT /*PRG# 1*/ 1 X FROM DUAL UNION ALL SELECT /*+ ORDERED */ 2 FROM DUAL)", "1"},
    {"plain_comment", "SELECT /* ORDERED */ X FROM A", nullptr},
    {"unknown_hint", "SELECT /*+ FIRST_ROWS(10) */ X FROM A", nullptr},
    {"inside_a_string", "SELECT '/*+ ORDERED */' X FROM DUAL", nullptr},
    {"inside_a_line_comment", "SELECT X -- /*+ ORDERED */\n FROM A", nullptr},
    {"after_a_string_with_quotes", "SELECT 'it''s' X /*+ ORDERED */ FROM DUAL", "1"},
    {"none", "SELECT X FROM A", nullptr},
};

class HintsOfText : public testing::TestWithParam<HintCase>
{
};

TEST_P(HintsOfText, GiveTheirSettings)
{
    const HintCase& c = GetParam();
    const std::vector<PlannerSetting> settings = PlannerSettingsOf(QString::fromUtf8(c.sql));
    if (!c.joinCollapseLimit) {
        EXPECT_TRUE(settings.empty());
        return;
    }
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0].first, QByteArray("join_collapse_limit"));
    EXPECT_EQ(settings[0].second, QByteArray(c.joinCollapseLimit));
}

INSTANTIATE_TEST_SUITE_P(Hints, HintsOfText, testing::ValuesIn(kHintCases), testsupport::CaseName());

class PlannerHintsTest : public DataTest
{
protected:
    std::string setting() { return scalar(conn(), "select current_setting('join_collapse_limit')"); }
    // Read in one go: the value the statement ran with.
    QString seenByStatement()
    {
        TQuery* q
            = query("select /*+ ORDERED */ current_setting('join_collapse_limit') v, id from public.item "
                    "where id >= :minimo order by id");
        q->SetRowsetSize(0);
        q->ParamByName("minimo")->SetAsInteger(1);
        q->Open();
        const QString v = q->FieldByName("V")->AsString();
        q->Close();
        return v;
    }
    // Read through a cursor, planned when declared: its rows come, and the
    // settings are back once the read is done.
    int readInBatches()
    {
        TQuery* q = query("select /*+ ORDERED */ id from public.item where id >= :minimo order by id");
        q->SetRowsetSize(1);
        q->ParamByName("minimo")->SetAsInteger(1);
        q->Open();
        const int rows = q->RecordCount();
        q->Close();
        return rows;
    }
};

TEST_F(PlannerHintsTest, TheStatementRunsWithItsSettingsAndNothingAfterIt)
{
    const std::string before = setting();
    ASSERT_NE(before, "1");
    // With nothing pending (no transaction) and inside a transaction that a
    // write began.
    EXPECT_EQ(seenByStatement(), "1");
    EXPECT_EQ(setting(), before);
    EXPECT_EQ(readInBatches(), 3);
    EXPECT_EQ(setting(), before);
    query("update public.item set qtde = 11 where id = 1")->ExecSQL();
    EXPECT_EQ(seenByStatement(), "1");
    EXPECT_EQ(setting(), before);
    EXPECT_EQ(readInBatches(), 3);
    EXPECT_EQ(setting(), before);
    TQuery* plain = query("select current_setting('join_collapse_limit') v from dual");
    plain->Open();
    EXPECT_EQ(plain->FieldByName("V")->AsString().toStdString(), before);
    database_->Rollback();
    EXPECT_EQ(setting(), before);
}

TEST_F(PlannerHintsTest, AFailedStatementLeavesTheSettingsAsTheyWere)
{
    const std::string before = setting();
    query("update public.item set qtde = 11 where id = 1")->ExecSQL();
    TQuery* failing = query("select /*+ ORDERED */ 1 / (qtde - qtde) from public.item where id = :id");
    failing->ParamByName("id")->SetAsInteger(1);
    EXPECT_THROW(failing->Open(), rtl::EDatabaseError);
    EXPECT_EQ(setting(), before);
    // The transaction goes on with the write it held.
    TQuery* q = query("select qtde from public.item where id = 1");
    q->Open();
    EXPECT_EQ(q->FieldByName("QTDE")->AsInteger(), 11);
    database_->Rollback();
    EXPECT_EQ(setting(), before);
}

// Read through a cursor, the statement is planned when it is declared: the
// settings are in force there and for the first batch read with it, and the
// session's are back once the read is done, in the session's transaction or
// in one of the read's own, on success or failure.
struct CursorHintCase
{
    const char* name;
    bool writePending; // a write of the session's transaction is pending
    int rowsetSize;
    bool fails;
};

const CursorHintCase kCursorHintCases[] = {
    {"OneBatchWithNothingPending", false, 500, false},
    {"OneBatchInTheSessionsTransaction", true, 500, false},
    {"SeveralBatchesWithNothingPending", false, 1, false},
    {"SeveralBatchesInTheSessionsTransaction", true, 1, false},
    {"FailingWithNothingPending", false, 500, true},
    {"FailingInTheSessionsTransaction", true, 500, true},
};

class CursorHints : public PlannerHintsTest, public testing::WithParamInterface<CursorHintCase>
{
};

TEST_P(CursorHints, TheDeclarationRunsWithTheSettingsAndTheSessionKeepsItsOwn)
{
    const CursorHintCase& c = GetParam();
    const std::string before = setting();
    ASSERT_NE(before, "1");
    if (c.writePending)
        query("update public.item set qtde = 11 where id = 1")->ExecSQL();
    TQuery* q = query(c.fails
            ? "select /*+ ORDERED */ current_setting('join_collapse_limit') v, 1 / (id - 3) x "
              "from public.item order by id"
            : "select /*+ ORDERED */ current_setting('join_collapse_limit') v, id from public.item "
              "where id >= :minimo order by id");
    q->SetRowsetSize(c.rowsetSize);
    if (c.fails) {
        EXPECT_THROW(q->Open(), rtl::EDatabaseError);
    } else {
        q->ParamByName("minimo")->SetAsInteger(1);
        q->Open();
        EXPECT_EQ(q->FieldByName("V")->AsString().toStdString(), "1");
        EXPECT_EQ(q->RecordCount(), 3);
        q->Close();
    }
    EXPECT_EQ(setting(), before);
    EXPECT_EQ(PQtransactionStatus(conn()), c.writePending ? PQTRANS_INTRANS : PQTRANS_IDLE);
    if (c.writePending) {
        // The transaction goes on with the write it held, under the session's settings.
        TQuery* after = query("select qtde, current_setting('join_collapse_limit') v from public.item "
                              "where id = 1");
        after->Open();
        EXPECT_EQ(after->FieldByName("QTDE")->AsInteger(), 11);
        EXPECT_EQ(after->FieldByName("V")->AsString().toStdString(), before);
        database_->Rollback();
        EXPECT_EQ(setting(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Hints, CursorHints, testing::ValuesIn(kCursorHintCases), testsupport::CaseName());

} // namespace
