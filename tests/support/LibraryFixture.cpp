/*
 * Builds an application, a data module, a database on the fixture's session and a language
 * dispatcher, plus a second connection that sees only committed rows.
 */
#include "support/LibraryFixture.h"

#include "data/Database.h"
#include "lang/LangDispatcher.h"
#include "vcl/DataModule.h"

namespace testsupport {

void LibraryTest::SetUp()
{
    DatabaseTest::SetUp();
    // A failed assertion leaves SetUp at once with database_ still null, hence the check in
    // TearDown.
    ASSERT_TRUE(temp_.isValid());
    ui_ = std::make_unique<ScriptedUi>();
    app().SetTempFolder(temp_.filePath(QStringLiteral("user")));
    module_ = rtl::Novo<vcl::TDataModule>(&app(), QStringLiteral("DataModule_Library"));
    database_ = new data::TDatabase(module_);
    database_->SetDatabaseName(QStringLiteral("Data_Base"));
    database_->SetHandle(conn());
    languages_ = rtl::Novo<lang::TsiLangDispatcher>(module_, QStringLiteral("siLangDispatcher_Main"));
    languages_->SetLanguages(
        {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")});
    other_ = openConnection();
}

void LibraryTest::TearDown()
{
    // The host's handle is only forgotten, never closed.
    if (database_)
        database_->SetHandle(nullptr);
    ui_.reset();
    DatabaseTest::TearDown();
}

void LibraryTest::dropDatabase()
{
    if (!database_)
        return;
    // Detaching the handle first keeps the fixture's connection open, and the null pointer set
    // below makes TearDown skip the database.
    database_->SetHandle(nullptr);
    delete database_;
    database_ = nullptr;
}

void LibraryTest::onSession(const QString& sql)
{
    database_->Execute(sql);
}

} // namespace testsupport
