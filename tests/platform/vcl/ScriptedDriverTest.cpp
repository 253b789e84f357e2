/*
 * Tests the scripted driver that answers message boxes and modal windows in place of a user. The
 * fixture gives the driver to its own TApplication and collects failure texts in a list, so a test
 * can provoke a failure and read it. Steps are queued with ExpectMessage and ExpectModal, calls on
 * the application and its forms use them up, and VerifyDone reports what is left.
 */
#include "vcl/Application.h"
#include "vcl/Form.h"
#include "vcl/ScriptedUiDriver.h"

#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

// The driver itself, with its failures collected instead of failing the test.
class ScriptedDriver : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application takes ownership through the unique_ptr. The plain pointer stays only to
        // script and question the driver, and is valid as long as app holds it.
        driver = new ScriptedUiDriver;
        driver->SetFailureHandler([this](const QString& what) { failures << what; });
        app.SetDriver(std::unique_ptr<UiDriver>(driver));
    }

    TApplication app;
    ScriptedUiDriver* driver = nullptr;
    QStringList failures;
};

TEST_F(ScriptedDriver, AnUnexpectedMessageFailsAndGetsTheCautiousAnswer)
{
    struct Case
    {
        int Flags;
        int Answer;
    };
    // The cautious answer is Cancel where the box has it, otherwise No, and OK when that is the
    // only button.
    const Case cases[] = {
        {MB_YESNOCANCEL, IDCANCEL},
        {MB_YESNO, IDNO},
        {MB_OK, IDOK},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app.MessageBox(QStringLiteral("Gravar?"), QStringLiteral("Atenção"), c.Flags), c.Answer);
    ASSERT_EQ(failures.size(), 3);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("unexpected message \"Gravar?\"")));
    EXPECT_EQ(driver->Messages().size(), 3);
}

TEST_F(ScriptedDriver, AMessageThatDiffersFromTheStepFails)
{
    driver->ExpectMessage({QStringLiteral("Texto"), std::nullopt, QStringLiteral("Atenção!"), mtWarning,
        TMsgDlgButtons{mbOK}, mrOk});
    app.MessageBox(QStringLiteral("Outro"), QStringLiteral("Atenção"), MB_YESNO + MB_ICONERROR);
    // Four things differ, but they come as one failure that names the expected value of each.
    ASSERT_EQ(failures.size(), 1);
    for (const char* part : {"text \"Texto\"", "caption \"Atenção!\"", "icon warning", "buttons OK"})
        EXPECT_TRUE(failures[0].contains(QString::fromUtf8(part))) << failures[0].toStdString();
    failures.clear();
    ScriptedUiDriver::MessageAnswer partial;
    // Fields left unset are not compared, so the caption, icon and buttons of the dialog cause no
    // failure here.
    partial.TextContains = QStringLiteral("excluir");
    partial.Answer = mrYes;
    driver->ExpectMessage(partial);
    EXPECT_EQ(
        app.MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, {mbYes, mbNo}), mrYes);
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(ScriptedDriver, ModalWindowsAreWorkedByTheirHandlers)
{
    auto* form = new TForm(&app);
    form->Created();
    form->SetName(QStringLiteral("F_Pesquisa"));
    driver->ExpectModal(QStringLiteral("TForm"), [](TForm& f) { f.SetModalResult(mrOk); });
    EXPECT_EQ(form->ShowModal(), mrOk);
    // Unexpected: not shown at all, answered Cancel.
    bool shown = false;
    form->OnShow = [&](TObject*) { shown = true; };
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_FALSE(shown);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("unexpected modal window TForm (F_Pesquisa)")));
    // A standing rule takes every showing.
    int runs = 0;
    // Matched by form name and without regard to case, while the ExpectModal step above gave the
    // class name.
    driver->OnEveryModal(QStringLiteral("f_pesquisa"), [&](TForm& f) {
        ++runs;
        f.SetModalResult(mrYes);
    });
    EXPECT_EQ(form->ShowModal(), mrYes);
    EXPECT_EQ(form->ShowModal(), mrYes);
    EXPECT_EQ(runs, 2);
    const auto& history = driver->History();
    // One scripted showing, one unexpected and two by the rule: the history also records the
    // window that was not shown.
    ASSERT_EQ(history.size(), 4);
    EXPECT_EQ(history[0].FormName, QStringLiteral("F_Pesquisa"));
    EXPECT_EQ(history[0].Result, mrOk);
}

TEST_F(ScriptedDriver, AWindowLeftOpenOrAFailingHandlerFails)
{
    auto* form = new TForm(&app);
    form->Created();
    driver->ExpectModal(QStringLiteral("TForm"), [](TForm&) {})
        .ExpectModal(
            QStringLiteral("TForm"), [](TForm&) { throw rtl::Exception(QStringLiteral("quebrou")); });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(form->ShowModal(), mrCancel);
    // The first window gives one failure, the throwing handler two; the third text is counted but
    // not read.
    ASSERT_EQ(failures.size(), 3);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("still open")));
    EXPECT_TRUE(failures[1].contains(QStringLiteral("raised Exception: quebrou")));
}

TEST_F(ScriptedDriver, StepsLeftOverFailAtTheEnd)
{
    driver->ExpectMessage(QStringLiteral("Exportação do grid concluída."))
        .ExpectModal(QStringLiteral("TF_Erro"), {});
    EXPECT_EQ(driver->PendingSteps(), 2);
    driver->VerifyDone();
    EXPECT_EQ(failures,
        QStringList({QStringLiteral("the script still waits for message \"Exportação do grid concluída.\""),
            QStringLiteral("the script still waits for modal window TF_Erro")}));
    // VerifyDone also empties the script, so nothing is pending after the report.
    EXPECT_EQ(driver->PendingSteps(), 0);
}

} // namespace
