/*
 * Brings up the host's session and the loaded library on the database made by the base class, then
 * works its way from a window the load created to the application that owns it. A scripted driver
 * handed to that application plays the user, and TearDown() asks it whether the whole script was
 * used up. Database1() and Dispatcher() search below the same application, while HostExec(),
 * WriteRows() and SetClocks() write through the session. Unload() may come early in a test; after
 * it the component lookups give nullptr and TearDown() has no driver left to check.
 */
#include "Kalder2Fixture.h"

#include "data/Database.h"
#include "lang/LangDispatcher.h"
#include "rtl/DateTime.h"
#include "vcl/Application.h"
#include "vcl/Form.h"
#include "vcl/ScriptedUiDriver.h"

#include <QApplication>
#include <QWidget>

#include <libpq-fe.h>

namespace hosttest {

void Kalder2Test::SetUp()
{
    DatabaseTest::SetUp();
    host::SessionSettings settings;
    settings.connection.emplace_back(QStringLiteral("dbname"), QString::fromStdString(database().name()));
    session_ = std::make_unique<host::Session>(settings);
    library_ = std::make_unique<host::PluginLibrary>(QStringLiteral(KALDER2_PATH));

    // The load created the lookup windows; their owner is the plug-in's application.
    auto* lookup = dynamic_cast<vcl::TForm*>(TopLevel(QStringLiteral("F_PesquisaGlobal5")));
    ASSERT_NE(lookup, nullptr) << "the load did not create F_PesquisaGlobal5";
    app_ = vcl::TApplication::Of(lookup);
    ASSERT_NE(app_, nullptr);
    auto driver = std::make_unique<vcl::ScriptedUiDriver>();
    driver->SetFailureHandler([](const QString& failure) { ADD_FAILURE() << failure.toStdString(); });
    // The raw pointer is taken before the move, because SetDriver() receives the ownership and
    // leaves the local empty.
    driver_ = driver.get();
    app_->SetDriver(std::move(driver));
}

void Kalder2Test::TearDown()
{
    // The script is checked before Unload(), which forgets the driver. It is null when SetUp()
    // stopped at an assertion or the test has already unloaded.
    if (driver_)
        driver_->VerifyDone();
    Unload();
    session_.reset();
    rtl::ClearTestClock();
    DatabaseTest::TearDown();
}

void Kalder2Test::Unload()
{
    // Both pointers lead to objects of the loaded library, so they are cleared before it goes.
    driver_ = nullptr;
    app_ = nullptr;
    library_.reset();
}

QWidget* Kalder2Test::TopLevel(const QString& objectName)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == objectName)
            return w;
    }
    return nullptr;
}

int Kalder2Test::TopLevelCount(const QString& objectName)
{
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        count += w->objectName() == objectName ? 1 : 0;
    return count;
}

data::TDatabase* Kalder2Test::Database1()
{
    rtl::TComponent* module = app_ ? app_->FindComponent(QStringLiteral("DataModule_Library")) : nullptr;
    return module ? dynamic_cast<data::TDatabase*>(module->FindComponent(QStringLiteral("Database1")))
                  : nullptr;
}

lang::TsiLangDispatcher* Kalder2Test::Dispatcher()
{
    rtl::TComponent* module = app_ ? app_->FindComponent(QStringLiteral("DataModule_Library")) : nullptr;
    return module ? dynamic_cast<lang::TsiLangDispatcher*>(
               module->FindComponent(QStringLiteral("siLangDispatcher_Main")))
                  : nullptr;
}

void Kalder2Test::HostExec(const std::string& sql)
{
    exec(session_->Handle(), sql);
}

void Kalder2Test::WriteRows(const std::vector<std::tuple<QString, int, QString>>& rows)
{
    // In LIKE the asterisks are plain characters and only % is a wildcard, so this removes the
    // names that begin with "*BDE*".
    HostExec("DELETE FROM vorta.vorta_session WHERE name LIKE '*BDE*%'");
    for (const auto& [name, order, value] : rows) {
        // The three byte arrays need names of their own: params holds bare pointers into them,
        // which must last until PQexecParams returns.
        const QByteArray n = "*BDE*" + name.toUtf8();
        const QByteArray o = QByteArray::number(order);
        const QByteArray v = value.toUtf8();
        const char* params[] = {n.constData(), o.constData(), v.constData()};
        PGresult* r = PQexecParams(session_->Handle(),
            "INSERT INTO vorta.vorta_session (name, n_value, c_value) VALUES ($1, $2, $3)", 3, nullptr,
            params, nullptr, nullptr, 0);
        EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQresultErrorMessage(r);
        PQclear(r);
    }
}

// A negative offset puts the server behind: -60 makes the interval '-60 seconds' and the server
// reads 09:59:00.
void Kalder2Test::SetClocks(int serverOffsetSeconds)
{
    rtl::SetTestClock(rtl::EncodeDate(2024, 3, 15) + rtl::EncodeTime(10, 0, 0, 0));
    // Inside the host's transaction the server clock stands still, so the
    // server reads exactly this.
    HostExec("SELECT compat.set_server_clock(timestamp '2024-03-15 10:00:00' + interval '"
        + std::to_string(serverOffsetSeconds) + " seconds')");
}

} // namespace hosttest
