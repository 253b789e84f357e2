// The stand-ins and settings the order list's statement runs on: the factor
// function follows its table and is inlined into the caller, JIT is off, and
// every table has statistics from the load on.

#include "support/TestDatabase.h"

#include <libpq-fe.h>

#include <string>

namespace {

class StandIns : public testsupport::DatabaseTest
{
protected:
    // The arguments are pasted into the statement as SQL text, so "null" passes a real null.
    std::string fator(const std::string& produto, const std::string& quantidade)
    {
        return scalar("select pkg_item_preco.calcula_fator(" + produto + ", " + quantidade + ")");
    }
};

TEST_F(StandIns, TheFactorFollowsItsTableThroughEveryChange)
{
    EXPECT_EQ(fator("5", "10.5"), "10.5");
    // A null quantity gives 0, while a null product counts as one without a factor and returns the
    // quantity unchanged.
    EXPECT_EQ(fator("5", "null"), "0");
    EXPECT_EQ(fator("null", "3"), "3");
    exec(conn(), "insert into pkg_item_preco.fator values (5, 2.5), (7, 3)");
    // 4 times 2.5; the numeric product keeps the factor's one decimal, hence 10.0 and not 10.
    EXPECT_EQ(fator("5", "4"), "10.0");
    EXPECT_EQ(fator("7", "2"), "6");
    EXPECT_EQ(fator("6", "4"), "4");
    EXPECT_EQ(fator("null", "4"), "4");
    // The three-argument form takes product and quantity last: product 5, quantity 4, again 10.0.
    EXPECT_EQ(scalar("select pkg_item_preco.calcula_fator(10, 5, 4)"), "10.0");
    exec(conn(), "update pkg_item_preco.fator set fator = 0.5 where sequencial_produto = 5");
    EXPECT_EQ(fator("5", "4"), "2.0");
    exec(conn(), "delete from pkg_item_preco.fator where sequencial_produto = 7");
    EXPECT_EQ(fator("7", "2"), "2");
    // Truncate fires no delete triggers, so it is a separate way for the table to change.
    exec(conn(), "truncate pkg_item_preco.fator");
    EXPECT_EQ(fator("5", "4"), "4");
}

TEST_F(StandIns, TheFactorIsInlinedIntoTheCallingStatement)
{
    exec(conn(), "insert into pkg_item_preco.fator values (5, 2.5)");
    // With verbose the plan prints its output expressions, so a call that was not inlined would
    // show the function's name.
    PGresult* r = PQexec(conn(),
        "explain (verbose, costs off) select pkg_item_preco.calcula_fator(x, y) "
        "from (values (5::numeric, 4::numeric)) v(x, y)");
    ASSERT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
    std::string plan;
    for (int i = 0; i < PQntuples(r); ++i)
        plan += std::string(PQgetvalue(r, i, 0)) + "\n";
    PQclear(r);
    EXPECT_EQ(plan.find("calcula_fator"), std::string::npos) << plan;
}

TEST_F(StandIns, JitIsOffAndEveryTableHasStatistics)
{
    EXPECT_EQ(scalar("show jit"), "off");
    // PostgreSQL keeps reltuples at -1 until a table is first vacuumed or analyzed, so a count of
    // 0 means that none was left out.
    EXPECT_EQ(scalar("select count(*) from pg_class c join pg_namespace n on n.oid = c.relnamespace "
                     "where (n.nspname like 'vorta%' or n.nspname like 'pkg%') and c.relkind = 'r' "
                     "and c.reltuples < 0"),
        "0");
}

} // namespace
