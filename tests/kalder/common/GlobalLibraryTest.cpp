/*
 * Covers the connection side of the Kalder library, from parsing the parameter text to the state
 * of the session opened with it. The fixture connects first; the tests then ask the server through
 * onSession or call Conecta again with other text. Conecta replaces the connection in use, so
 * later statements run on the new session, or fail if connecting failed.
 */
#include "support/KalderFixture.h"
#include "support/QtPrinters.h"

#include "common/U_Global_Library.h"
#include "common/U_VORTA7.h"

#include "data/FDConnection.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

using testsupport::KalderTest;

const QString kNotConnected = QStringLiteral("O módulo Kalder ainda não está conectado ao banco de dados.");

TEST(ParametrosConexao, NamesInAnyCaseTheFirstLineCountsAndAMissingNameIsEmpty)
{
    // A line is split at its first equals sign, so the database becomes "dbname=x" and the
    // password "a=b". Both CRLF and LF end a line, and the second USER NAME is ignored.
    const kalder::TParametrosConexao p = kalder::LeParametrosConexao(
        QStringLiteral("server name=dbname=x\r\nUser Name=demo\nPASSWORD=a=b\nUSER NAME=outro\n"));
    EXPECT_EQ(p.Database, "dbname=x");
    EXPECT_EQ(p.User_Name, "demo");
    EXPECT_EQ(p.Password, "a=b");
    EXPECT_EQ(p.DefaultCompany, "");
}

TEST(ParametrosConexao, TheDefaultCompanyIsZeroUnlessItIsANumber)
{
    rtl::TFormatSettings ptBr;
    // The decimal separator of the given settings decides: "2,5" is 2.5, while "2.5" is not
    // accepted as a number and falls back to zero.
    EXPECT_EQ(kalder::EmpresaPadrao(QStringLiteral("3"), ptBr), 3.0);
    EXPECT_EQ(kalder::EmpresaPadrao(QStringLiteral("2,5"), ptBr), 2.5);
    EXPECT_EQ(kalder::EmpresaPadrao(QString(), ptBr), 0.0);
    EXPECT_EQ(kalder::EmpresaPadrao(QStringLiteral("abc"), ptBr), 0.0);
    EXPECT_EQ(kalder::EmpresaPadrao(QStringLiteral("2.5"), ptBr), 0.0);
}

TEST_F(KalderTest, TheSessionHasTheRoleTheSettingsAndCompanyZero)
{
    EXPECT_EQ(onSession(QStringLiteral("select current_user from dual")), "vorta_user");
    EXPECT_EQ(onSession(QStringLiteral("select VORTA.PKG_VORTA.Get_Empresa from dual")), "0");
    EXPECT_FALSE(global()->SQLconectionThreads->Connected());
    EXPECT_EQ(global()->DBXConnection->Params().IndexOfName(QStringLiteral("DEFAULT COMPANY")), -1);
}

TEST_F(KalderTest, ConnectingAgainTakesTheNewParametersOnANewSession)
{
    // PostgreSQL serves a connection with its own backend process, so a changed process id proves
    // a new session and not a reused one.
    const QString antes = onSession(QStringLiteral("select pg_backend_pid() from dual"));
    global()->Conecta(TextoConexao(QStringLiteral("DEFAULT COMPANY=5")));
    EXPECT_NE(onSession(QStringLiteral("select pg_backend_pid() from dual")), antes);
    EXPECT_EQ(onSession(QStringLiteral("select VORTA.PKG_VORTA.Get_Empresa from dual")), "5");
    // An empty value removes the parameter again.
    global()->Conecta(TextoConexao(QStringLiteral("DEFAULT COMPANY=")));
    EXPECT_EQ(global()->DBXConnection->Params().IndexOfName(QStringLiteral("DEFAULT COMPANY")), -1);
    EXPECT_EQ(onSession(QStringLiteral("select VORTA.PKG_VORTA.Get_Empresa from dual")), "0");
}

TEST_F(KalderTest, AFailedConnectLeavesTheConnectionClosedAndRoutinesSaySo)
{
    // The fixture's connection was open until here; the failed attempt must not leave it usable
    // under the old parameters.
    EXPECT_THROW(global()->Conecta(QStringLiteral("SERVER NAME=dbname=velmoro_nao_existe\nUSER NAME=demo\n")),
        rtl::EDatabaseError);
    EXPECT_FALSE(global()->DBXConnection->Connected());
    try {
        kalder::RetornaUsuario(&app());
        ADD_FAILURE() << "ran without a connection";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), kNotConnected);
    }
    // SetEmpresa throws as well, and the check after it shows that the call did not quietly open a
    // connection.
    EXPECT_THROW(global()->SetEmpresa(1), rtl::Exception);
    EXPECT_FALSE(global()->DBXConnection->Connected());
}

} // namespace
