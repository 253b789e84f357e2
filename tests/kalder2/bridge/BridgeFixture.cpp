#include "BridgeFixture.h"

#include "data/Database.h"
#include "vcl/Application.h"
#include "vcl/Form.h"
#include "vcl/ScriptedUiDriver.h"

namespace bridgetest {

vcl::ScriptedUiDriver::MessageAnswer Message(const QString& text, std::optional<QString> caption,
    std::optional<vcl::TMsgDlgType> icon, vcl::TModalResult answer)
{
    vcl::ScriptedUiDriver::MessageAnswer step;
    step.Text = text;
    step.Caption = std::move(caption);
    step.Icon = icon;
    step.Answer = answer;
    return step;
}

vcl::ScriptedUiDriver::FileAnswer File(std::optional<QString> file, int filterIndex)
{
    vcl::ScriptedUiDriver::FileAnswer step;
    step.File = std::move(file);
    step.FilterIndex = filterIndex;
    return step;
}

void BridgeTest::SetUp()
{
    DatabaseTest::SetUp();
    ASSERT_TRUE(temp_.isValid());
    app_ = std::make_unique<vcl::TApplication>();
    auto driver = std::make_unique<vcl::ScriptedUiDriver>();
    ui_ = driver.get();
    ui_->SetFailureHandler([](const QString& failure) { ADD_FAILURE() << failure.toStdString(); });
    app_->SetDriver(std::move(driver));
    app_->SetTempFolder(temp_.filePath(QStringLiteral("user")));
    db_ = new data::TDatabase(app_.get());
    db_->SetDatabaseName(QStringLiteral("Data_Base"));
    db_->SetHandle(conn());
    form_ = new vcl::TForm(app_.get());
    form_->Created();
    form_->SetName(QStringLiteral("F_Teste"));
    other_ = openConnection();
}

void BridgeTest::TearDown()
{
    if (ui_)
        ui_->VerifyDone();
    if (db_)
        db_->SetHandle(nullptr);
    app_.reset();
    DatabaseTest::TearDown();
}

} // namespace bridgetest
