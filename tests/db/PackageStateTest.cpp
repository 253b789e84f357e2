/*
 * Checks how long the values set through pkg_vorta last and who sees them: they outlive a
 * rollback, stay inside one session and still work after a role switch. The tests set values and
 * read them back through the get_ functions, with a second connection where sessions must differ.
 */
#include "support/TestDatabase.h"

namespace {

using PackageState = testsupport::DatabaseTest;

TEST_F(PackageState, CompanySurvivesARollback)
{
    // Runs before the transaction, so the rollback covers set_empresa alone.
    exec(conn(), "select compat.session_init()");
    exec(conn(), "begin");
    exec(conn(), "select pkg_vorta.set_empresa(3)");
    exec(conn(), "rollback");
    EXPECT_EQ(scalar("select pkg_vorta.get_empresa()"), "3");
}

TEST_F(PackageState, IsPrivateToTheSession)
{
    PGconn* other = openConnection();
    exec(conn(), "select pkg_vorta.set_empresa(7)");
    EXPECT_EQ(scalar(other, "select pkg_vorta.get_empresa()"), "");
    EXPECT_EQ(scalar("select pkg_vorta.get_empresa()"), "7");
}

TEST_F(PackageState, PermissionFlagsStartAllowed)
{
    EXPECT_EQ(scalar("select pkg_vorta.get_no_insert() || '/' || pkg_vorta.get_no_update() || '/' || "
                     "pkg_vorta.get_no_delete()"),
        "0/0/0");
    exec(conn(), "select pkg_vorta.set_permissoes(1, 0, 1)");
    EXPECT_EQ(scalar("select pkg_vorta.get_no_insert() || '/' || pkg_vorta.get_no_update() || '/' || "
                     "pkg_vorta.get_no_delete()"),
        "1/0/1");
}

TEST_F(PackageState, KeepsWorkingAfterTheSessionSwitchesToTheApplicationRole)
{
    // The host logs in as its own user, then enables the application role.
    const std::string login = "state_login_" + std::to_string(PQbackendPID(conn()));
    // Roles belong to the whole server, so the process id keeps the name apart from other
    // sessions' roles. Membership in vorta_user permits the later set role.
    exec(conn(), "create role " + login + " login in role vorta_user");
    exec(conn(), "set session authorization " + login);
    exec(conn(), "select compat.session_init()");
    exec(conn(), "set role vorta_user");
    exec(conn(), "select pkg_vorta.set_empresa(4)");
    EXPECT_EQ(scalar("select pkg_vorta.get_empresa()"), "4");
    exec(conn(), "reset session authorization");
    // A role that owns objects cannot be dropped, so the session's temporary tables go first.
    exec(conn(), "discard temp");
    exec(conn(), "drop role " + login);
}

} // namespace
