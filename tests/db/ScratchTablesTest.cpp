#include "support/TestDatabase.h"

namespace {

using ScratchTables = testsupport::DatabaseTest;

TEST_F(ScratchTables, EachSessionSeesOnlyItsOwnRows)
{
    PGconn* other = openConnection();
    exec(conn(), "insert into vorta.clausula_in (chave, numero) values (2, 10), (2, 11)");
    exec(other, "insert into vorta.clausula_in (chave, numero, caracter) values (2, 99, 'x')");

    EXPECT_EQ(scalar("select string_agg(numero::text, ',' order by numero) from vorta.clausula_in"), "10,11");
    EXPECT_EQ(scalar(other, "select string_agg(numero::text, ',') from vorta.clausula_in"), "99");

    exec(other, "delete from vorta.clausula_in where chave = 2");
    EXPECT_EQ(scalar("select count(*) from vorta.clausula_in"), "2");
}

TEST_F(ScratchTables, RowsSurviveACommitAndGoWithARollback)
{
    exec(conn(), "begin");
    exec(conn(),
        "insert into vorta.vorta_session (name, n_value, c_value) values ('*BDE*USER NAME', 1, 'ana')");
    exec(conn(), "commit");
    exec(conn(), "begin");
    exec(conn(), "insert into vorta.vorta_session (name, n_value, c_value) values ('*BDE*PASSWORD', 2, 's')");
    exec(conn(), "rollback");
    EXPECT_EQ(scalar("select string_agg(name, ',') from vorta.vorta_session"), "*BDE*USER NAME");
}

TEST_F(ScratchTables, ASessionCannotWriteRowsForAnother)
{
    PGresult* r = PQexec(conn(), "update vorta.clausula_in set numero = 1 where false");
    EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK);
    PQclear(r);
    // The base table's session column is not part of the view.
    r = PQexec(conn(), "insert into vorta.clausula_in (sessao) values ('other')");
    EXPECT_EQ(PQresultStatus(r), PGRES_FATAL_ERROR);
    PQclear(r);
}

// The key of a session: formed once when it starts, and the same after the
// switch to the application role, so an earlier session with the same
// process id never lends it its rows.
TEST_F(ScratchTables, TheKeyStaysWholeAfterTheRoleSwitch)
{
    const std::string login = "key_login_" + std::to_string(PQbackendPID(conn()));
    exec(conn(), "create role " + login + " login in role vorta_user");
    exec(conn(), "set session authorization " + login);
    exec(conn(), "select compat.session_init()");
    const std::string key = scalar("select compat.session_key()");
    const std::string pid = std::to_string(PQbackendPID(conn()));
    EXPECT_EQ(key.substr(0, pid.size() + 1), pid + "@") << key;
    EXPECT_GT(key.size(), pid.size() + 1) << "the start time is part of the key";
    exec(conn(), "set role vorta_user");
    EXPECT_EQ(scalar("select compat.session_key()"), key);
    // A key formed anew after the role switch is still whole.
    exec(conn(), "reset velmoro.session_key");
    EXPECT_EQ(scalar("select compat.session_key()"), key);
    exec(conn(), "reset role");
    exec(conn(), "reset session authorization");
    exec(conn(), "drop owned by " + login);
    exec(conn(), "drop role " + login);
}

TEST_F(ScratchTables, AnEarlierSessionOnTheSamePidLendsNoRows)
{
    const std::string pid = std::to_string(PQbackendPID(conn()));
    // Rows an earlier session on this process id left behind, in the
    // key's old form (the pid alone) and with another start time.
    exec(conn(),
        "insert into vorta.clausula_in_rows (sessao, chave, numero) values ('" + pid + "', 2, 1), ('" + pid
            + "@1.5', 2, 2)");
    EXPECT_EQ(scalar("select count(*) from vorta.clausula_in"), "0");
    exec(conn(), "insert into vorta.clausula_in (chave, numero) values (2, 3)");
    EXPECT_EQ(scalar("select string_agg(numero::text, ',') from vorta.clausula_in"), "3");
    // The session's start clears them and keeps its own, also while another
    // session is purging.
    PGconn* purging = openConnection();
    exec(purging, "select pg_advisory_lock(hashtext('velmoro.clear_session_rows'))");
    exec(conn(), "select compat.session_init()");
    exec(purging, "select pg_advisory_unlock(hashtext('velmoro.clear_session_rows'))");
    EXPECT_EQ(scalar("select string_agg(sessao, ',') from vorta.clausula_in_rows"),
        scalar("select compat.session_key()"));
}

TEST_F(ScratchTables, ANewSessionClearsWhatClosedSessionsLeft)
{
    PGconn* closing = openConnection();
    exec(closing, "insert into vorta.clausula_in (chave, numero) values (5, 1)");
    exec(closing, "insert into vorta.vorta_session (name) values ('*BDE*X')");
    exec(closing, "select pkg_inconsistencia_contabil.registra(1, '2024-01-01', 'k', 'NFE', '1', 'e')");
    PGconn* staying = openConnection();
    exec(staying, "insert into vorta.clausula_in (chave, numero) values (6, 1)");
    const std::string closedPid = std::to_string(PQbackendPID(closing));
    exec(conn(), "select pg_terminate_backend(" + closedPid + ")");
    exec(conn(), "select pg_sleep(0.2)");
    EXPECT_EQ(scalar("select count(*) from vorta.clausula_in_rows"), "2");

    exec(conn(), "insert into vorta.clausula_in (chave, numero) values (7, 1)");
    exec(conn(), "select compat.session_init()");
    EXPECT_EQ(scalar("select string_agg(chave::text, ',' order by chave) from vorta.clausula_in_rows"), "6,7")
        << "live sessions keep their rows, this one too";
    EXPECT_EQ(scalar("select count(*) from vorta.vorta_session_rows"), "0");
    EXPECT_EQ(scalar("select count(*) from pkg_inconsistencia_contabil.pendente_rows"), "0");
    EXPECT_EQ(scalar(staying, "select count(*) from vorta.clausula_in"), "1");
}

// The session rows hold a user's password for a moment: another user's
// session reads neither the table nor, through the view, any row but its own,
// not even through a function of its own in a condition.
TEST_F(ScratchTables, AnotherUsersSessionSeesNoSessionRowButItsOwn)
{
    exec(conn(),
        "insert into vorta.vorta_session (name, n_value, c_value) values ('*BDE*PASSWORD', 2, 'segredo')");
    const std::string login = "rows_login_" + std::to_string(PQbackendPID(conn()));
    exec(conn(), "create role " + login + " login in role vorta_user");
    PGconn* other = openConnection();
    exec(other, "set session authorization " + login);
    exec(other, "select compat.session_init()");
    exec(other, "set role vorta_user");

    for (const char* sql : {"select count(*) from vorta.vorta_session_rows",
             "update vorta.vorta_session_rows set c_value = 'x'", "delete from vorta.vorta_session_rows"}) {
        PGresult* r = PQexec(other, sql);
        EXPECT_EQ(PQresultStatus(r), PGRES_FATAL_ERROR) << sql;
        EXPECT_NE(std::string(PQresultErrorMessage(r)).find("permission denied"), std::string::npos)
            << PQresultErrorMessage(r);
        PQclear(r);
    }
    EXPECT_EQ(scalar(other, "select count(*) from vorta.vorta_session"), "0");
    exec(other,
        "insert into vorta.vorta_session (name, n_value, c_value) values ('*BDE*USER NAME', 1, 'bia')");
    EXPECT_EQ(scalar(other, "select string_agg(c_value, ',') from vorta.vorta_session"), "bia");

    // A cheap function of the user's, which would run before the view's own condition.
    exec(other, "create temp table visto (v text)");
    exec(other,
        "create function pg_temp.espia(v text) returns boolean language plpgsql cost 0.0000001 as "
        "$$ begin insert into visto values (v); return true; end $$");
    exec(other, "select count(*) from vorta.vorta_session where pg_temp.espia(c_value)");
    EXPECT_EQ(scalar(other, "select string_agg(v, ',') from visto"), "bia");

    // The first session keeps its own row.
    EXPECT_EQ(scalar("select string_agg(c_value, ',') from vorta.vorta_session"), "segredo");
    exec(other, "discard temp");
    exec(other, "reset role");
    exec(other, "reset session authorization");
    exec(conn(), "drop owned by " + login);
    exec(conn(), "drop role " + login);
}

} // namespace
