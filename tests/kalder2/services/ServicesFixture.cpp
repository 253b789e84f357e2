/*
 * Sets up the database parameters and rows that the client tests build on; SetUp must have run
 * before a client opens a session of its own.
 */
#include "ServicesFixture.h"

#include "data/Database.h"
#include "rtl/DateTime.h"

namespace servicestest {

void ServicesTest::SetUp()
{
    LibraryTest::SetUp();
    data::TDatabase* database1 = LibraryTest::database();
    // The three keys are laid down first, then SERVER NAME gets the whole connection string, so
    // user and password stay empty.
    database1->Params().SetText(QStringLiteral("SERVER NAME=\nUSER NAME=\nPASSWORD="));
    database1->Params().SetValues(
        QStringLiteral("SERVER NAME"), QString::fromStdString(database().connectionString()));
}

void ServicesTest::TearDown()
{
    LibraryTest::TearDown();
    // A clock set by one test must not reach the next.
    rtl::ClearTestClock();
}

rtl::TComponent* ServicesTest::owner()
{
    return &app();
}

void ServicesTest::unloadLibrary()
{
    dropDatabase();
}

std::string ServicesTest::lit(const QString& value)
{
    // Null and empty differ: a null value becomes NULL, so arguments left out of insertApi store
    // NULL, while an empty text becomes ''.
    if (value.isNull())
        return "NULL";
    QString quoted = value;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return "'" + quoted.toStdString() + "'";
}

void ServicesTest::insertApi(
    int id, const QString& url, const QString& user, const QString& password, const QString& token)
{
    exec(conn(),
        "INSERT INTO vorta_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, token) VALUES ("
            + std::to_string(id) + ", 'API', " + lit(url) + ", " + lit(user) + ", " + lit(password) + ", "
            + lit(token) + ")");
}

void ServicesTest::insertRecurso(int id, int api, const QString& name, const QString& path)
{
    exec(conn(),
        "INSERT INTO vorta_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, "
        "stored_procedure) VALUES ("
            + std::to_string(id) + ", " + std::to_string(api) + ", " + lit(name) + ", " + lit(path) + ")");
}

} // namespace servicestest
