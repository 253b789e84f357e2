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

} // namespace
