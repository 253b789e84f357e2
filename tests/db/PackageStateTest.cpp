#include "support/TestDatabase.h"

namespace {

using PackageState = testsupport::DatabaseTest;

TEST_F(PackageState, CompanySurvivesARollback)
{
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
    EXPECT_EQ(scalar("select pkg_vorta.get_no_insert() || '/' || pkg_vorta.get_no_update() || '/' || pkg_vorta.get_no_delete()"),
              "0/0/0");
    exec(conn(), "select pkg_vorta.set_permissoes(1, 0, 1)");
    EXPECT_EQ(scalar("select pkg_vorta.get_no_insert() || '/' || pkg_vorta.get_no_update() || '/' || pkg_vorta.get_no_delete()"),
              "1/0/1");
}

} // namespace
