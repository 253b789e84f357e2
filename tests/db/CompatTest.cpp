/*
 * Runs SQL expressions against a test database and compares the text that comes back. A ScalarCase
 * pairs a statement with its expected answer, and one parameterised body sends the whole list
 * through scalar(), so a new expectation needs just a new row. The clock test sets a server time
 * in one session, reads it there and in a second session, then resets it and compares it with the
 * local time.
 */
#include "support/TestDatabase.h"

namespace {

struct ScalarCase
{
    const char* sql;
    // Compared as text, so 1.5 and 1.50 differ. A null also reads as "", which is why some
    // statements ask `is null` and expect "t".
    const char* expected;
};

class CompatFunctions : public testsupport::DatabaseTest, public ::testing::WithParamInterface<ScalarCase>
{
};

TEST_P(CompatFunctions, GiveTheHostsAnswer)
{
    EXPECT_EQ(scalar(GetParam().sql), GetParam().expected) << GetParam().sql;
}

// Some answers differ from plain PostgreSQL: a null joins as empty text, 1.50 loses its last zero
// when joined, and 7/2 is 3.5. Subtracting timestamps gives days: 36 hours is 1.5.
INSTANTIATE_TEST_SUITE_P(Compat, CompatFunctions,
    ::testing::Values(ScalarCase{"select upper('ação')", "AÇÃO"},
        ScalarCase{"select 'a' || null || 'b'", "ab"}, ScalarCase{"select null::text || null::text", ""},
        ScalarCase{"select 'n' || 5", "n5"}, ScalarCase{"select 5 || 'n'", "5n"},
        ScalarCase{"select 1.50::numeric || ':'", "1.5:"},
        ScalarCase{"select 7 || ' - ' || 'Ana'", "7 - Ana"}, ScalarCase{"select 'x' || 10::bigint", "x10"},
        ScalarCase{"select 'v'::varchar || 2.0", "v2"}, ScalarCase{"select null::numeric || 'a'", "a"},
        ScalarCase{"select 'd:' || date '2024-01-31'", "d:31/01/2024"},
        ScalarCase{"select nvl(null::text, 'x')", "x"},
        ScalarCase{"select decode(null::text, null, 'both null', 'other')", "both null"},
        ScalarCase{"select count(*) from dual", "1"},
        ScalarCase{"select compat.session_user_upper() = upper(session_user::text)", "t"},
        ScalarCase{"select compat.session_uid() is not null", "t"},
        ScalarCase{"show search_path", "\"$user\", public, oracle, compat, pg_catalog"},
        ScalarCase{"select pkg_erro.mensagem_erro('ORA-20001: Pedido sem itens.\nORA-06512: at line 1')",
            "Pedido sem itens."},
        ScalarCase{"select pkg_erro.mensagem_erro('  plain text ')", "plain text"},
        ScalarCase{"select getdatabaseencoding()", "UTF8"}, ScalarCase{"show DateStyle", "ISO, DMY"},
        ScalarCase{"select '31/01/2024'::date", "2024-01-31 00:00:00"},
        ScalarCase{"select '01/03/2024 10:00'::timestamp", "2024-03-01 10:00:00"},
        ScalarCase{"select to_char(timestamp '2024-03-01 10:00')", "01/03/2024"},
        ScalarCase{"select 7/2 = 3.5", "t"}, ScalarCase{"select 7::bigint/2::smallint = 3.5", "t"},
        ScalarCase{"select (timestamp '2024-03-05 12:00' - timestamp '2024-03-04 00:00') = 1.5", "t"},
        ScalarCase{"select null || null is null", "t"},
        ScalarCase{"select compat.substr('abc', 4) is null", "t"},
        ScalarCase{"select compat.greatest(1, null) is null", "t"},
        ScalarCase{"select compat.least(3, 2, 5)", "2"}, ScalarCase{"select nvl(null, 'x')", "x"},
        ScalarCase{"select '07'::varchar = 7", "t"}, ScalarCase{"select 7.0 = '7'::text", "t"},
        ScalarCase{"select '10'::text > 9", "t"}, ScalarCase{"select upper(10.50)", "10.5"},
        ScalarCase{"select 105 like '1%'", "t"}));

using ServerClock = testsupport::DatabaseTest;

TEST_F(ServerClock, FollowsTheSetTimeAndGoesOn)
{
    exec(conn(), "select compat.set_server_clock('2024-03-10 08:30:00')");
    // The format stops at the minute, so the seconds the clock has moved on since 08:30:00 do not
    // show.
    EXPECT_EQ(scalar("select to_char(compat.sysdate(), 'YYYY-MM-DD HH24:MI')"), "2024-03-10 08:30");
    // A second session sees the committed clock too.
    PGconn* other = openConnection();
    EXPECT_EQ(scalar(other, "select to_char(compat.sysdate(), 'YYYY-MM-DD')"), "2024-03-10");
    exec(conn(), "select compat.reset_server_clock()");
    // The difference is in days; times 86400 it is in seconds, and up to 5 are allowed.
    EXPECT_EQ(scalar("select abs(compat.sysdate() - localtimestamp) * 86400 < 5"), "t");
}

} // namespace
