#include "ServicesFixture.h"

#include "data/Database.h"
#include "rtl/DateTime.h"
#include "vcl/Application.h"

namespace servicestest {

void ServicesTest::SetUp()
{
    DatabaseTest::SetUp();
    app_ = std::make_unique<vcl::TApplication>();
    database1_ = attachDatabase1(app_.get());
}

void ServicesTest::TearDown()
{
    unloadLibrary();
    app_.reset();
    rtl::ClearTestClock();
    DatabaseTest::TearDown();
}

rtl::TComponent* ServicesTest::owner()
{
    return app_.get();
}

data::TDatabase* ServicesTest::attachDatabase1(rtl::TComponent* owner)
{
    auto* database1 = new data::TDatabase(owner);
    database1->SetDatabaseName(QStringLiteral("Data_Base"));
    database1->Params().SetText(QStringLiteral("SERVER NAME=\nUSER NAME=\nPASSWORD="));
    database1->Params().SetValues(
        QStringLiteral("SERVER NAME"), QString::fromStdString(database().connectionString()));
    database1->SetHandle(conn());
    return database1;
}

void ServicesTest::unloadLibrary()
{
    if (database1_) {
        database1_->SetHandle(nullptr);
        delete database1_;
        database1_ = nullptr;
    }
}

std::string ServicesTest::lit(const QString& value)
{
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
