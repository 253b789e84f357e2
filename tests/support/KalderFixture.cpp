/*
 * Sets up an application with a scripted user and a session object connected to the test's
 * database, and offers helpers that run SQL on that same connection. The base fixture comes up
 * first because the connection text is built from its session.
 */
#include "support/KalderFixture.h"

#include "common/U_Global_Library.h"

#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "data/Param.h"

#include <libpq-fe.h>

namespace testsupport {

void KalderTest::SetUp()
{
    DatabaseTest::SetUp();
    ui_ = std::make_unique<ScriptedUi>();
    global_ = new kalder::TGlobal_Library(&app());
    global_->Conecta(TextoConexao());
}

void KalderTest::TearDown()
{
    // The application owns the session object, so this frees both, before the base fixture takes
    // its database down.
    ui_.reset();
    DatabaseTest::TearDown();
}

data::TFDConnection& KalderTest::DBXConnection()
{
    return *global_->DBXConnection;
}

QString KalderTest::TextoConexao(const QString& extra) const
{
    auto* self = const_cast<KalderTest*>(this);
    return QStringLiteral("SERVER NAME=") + QString::fromStdString(self->database().connectionString())
        + QStringLiteral("\nUSER NAME=") + QString::fromUtf8(PQuser(self->conn()))
        + QStringLiteral("\nPASSWORD=\n") + extra;
}

QString KalderTest::onSession(const QString& sql)
{
    data::TFDQuery q(&app());
    q.SetConnection(global_->DBXConnection);
    q.SQL().SetText(sql);
    q.Open();
    // A result without rows and a NULL in the first column both come back as a null QString, so
    // callers cannot tell them apart.
    return q.IsEmpty() || q.Fields(0)->IsNull() ? QString() : q.Fields(0)->AsString();
}

void KalderTest::Permissoes(int noInsert, int noUpdate, int noDelete)
{
    data::TFDQuery q(&app());
    q.SetConnection(global_->DBXConnection);
    q.SQL().SetText(QStringLiteral("BEGIN VORTA.PKG_VORTA.SET_PERMISSOES(:INS, :UPD, :DEL); END;"));
    q.ParamByName(QStringLiteral("INS"))->SetAsInteger(noInsert);
    q.ParamByName(QStringLiteral("UPD"))->SetAsInteger(noUpdate);
    q.ParamByName(QStringLiteral("DEL"))->SetAsInteger(noDelete);
    q.ExecSQL();
}

} // namespace testsupport
