/*
 * Gives each test its own loaded plug-in and takes it down again. SetUp loads the library, finds
 * the application through the Global_Library window that the load creates, and hands that
 * application a scripted driver. The helpers look windows and the connection up by name on each
 * call, build the connection text, query through the plug-in's session and set both clocks. The
 * application and driver pointers are borrowed, so Unload clears them before it releases the
 * library.
 */
#include "KalderFixture.h"

#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "rtl/CodePage.h"
#include "rtl/DateTime.h"
#include "vcl/Application.h"
#include "vcl/Form.h"
#include "vcl/ScriptedUiDriver.h"

#include <QApplication>
#include <QWidget>

#include <libpq-fe.h>

namespace hosttest {

void KalderTest::SetUp()
{
    DatabaseTest::SetUp();
    library_ = std::make_unique<host::PluginLibrary>(QStringLiteral(KALDER_PATH));
    // The load created the session object; its owner is the plug-in's application.
    auto* global = dynamic_cast<vcl::TForm*>(TopLevel(QStringLiteral("Global_Library")));
    // A failed ASSERT here skips the test body, but TearDown still runs, with driver_ null.
    ASSERT_NE(global, nullptr) << "the load did not create Global_Library";
    app_ = vcl::TApplication::Of(global);
    ASSERT_NE(app_, nullptr);
    auto driver = std::make_unique<vcl::ScriptedUiDriver>();
    driver->SetFailureHandler([](const QString& failure) { ADD_FAILURE() << failure.toStdString(); });
    // The raw pointer is taken first because the move into SetDriver empties the unique_ptr.
    driver_ = driver.get();
    app_->SetDriver(std::move(driver));
}

void KalderTest::TearDown()
{
    // Has to come before Unload, which clears driver_. It is already null when the test called
    // Unload itself.
    if (driver_)
        driver_->VerifyDone();
    Unload();
    rtl::ClearTestClock();
    DatabaseTest::TearDown();
}

void KalderTest::Unload()
{
    driver_ = nullptr;
    app_ = nullptr;
    library_.reset();
}

QWidget* KalderTest::TopLevel(const QString& objectName)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == objectName)
            return w;
    }
    return nullptr;
}

int KalderTest::TopLevelCount(const QString& objectName)
{
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        count += w->objectName() == objectName ? 1 : 0;
    return count;
}

data::TFDConnection* KalderTest::DBXConnection()
{
    auto* global = dynamic_cast<vcl::TForm*>(TopLevel(QStringLiteral("Global_Library")));
    return global ? dynamic_cast<data::TFDConnection*>(global->FindComponent(QStringLiteral("DBXConnection")))
                  : nullptr;
}

QByteArray KalderTest::Texto(const QString& extra)
{
    return rtl::UnicodeToCp1252(QStringLiteral("SERVER NAME=")
        + QString::fromStdString(database().connectionString()) + QStringLiteral("\nUSER NAME=")
        + QString::fromUtf8(PQuser(conn())) + QStringLiteral("\nPASSWORD=\n") + extra);
}

QString KalderTest::OnSession(const QString& sql)
{
    data::TFDQuery q;
    q.SetConnection(DBXConnection());
    q.SQL().SetText(sql);
    q.Open();
    // No row and a NULL first column both give a null QString.
    return q.IsEmpty() || q.Fields(0)->IsNull() ? QString() : q.Fields(0)->AsString();
}

void KalderTest::SetClocks(int serverOffsetSeconds)
{
    // With an offset of 90 the server's clock is set to 10:01:29.6, with -5 to 09:59:54.6.
    rtl::SetTestClock(rtl::EncodeDate(2024, 3, 15) + rtl::EncodeTime(10, 0, 0, 0));
    // The plug-in's own session reads the server's clock a moment later, and
    // the clock is read in whole seconds: set 0.4 s early, it still reads the
    // whole second.
    exec(conn(),
        "SELECT compat.set_server_clock(timestamp '2024-03-15 10:00:00' + interval '"
            + std::to_string(serverOffsetSeconds) + " seconds' - interval '0.4 seconds')");
}

} // namespace hosttest
