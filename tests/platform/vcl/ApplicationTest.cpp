/*
 * Checks an application object from outside: how it is found through owners, how events run under
 * it and report their errors, and how message boxes, clipboard, folders and teardown behave. Most
 * tests build a ScriptedUi, use its App(), and queue expected boxes on its Driver() before the
 * call that shows them. Dispatch stands for the running of an event handler and returns true only
 * when the handler ended normally. The parameterised group at the end uses a bare TApplication
 * instead, where opening a window must itself be reported as a test failure.
 */
#include "support/CaseName.h"
#include "support/ScriptedUi.h"

#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/Clipboard.h"
#include "vcl/CursorScope.h"
#include "vcl/DataModule.h"
#include "vcl/Form.h"
#include "vcl/Guard.h"
#include "vcl/Screen.h"

#include "data/DatabaseRegistry.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"
#include "rtl/SysUtils.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <functional>
#include <stdexcept>

using namespace vcl;
using testsupport::ScriptedUi;

namespace {

// The chain is button, form, data module, application, so the lookup has to climb three links. The
// application finds itself, and an object without an owner gives null.
TEST(Application, IsFoundByWalkingTheOwners)
{
    ScriptedUi ui;
    auto* module = new TDataModule(&ui.App());
    auto* form = new TForm(module);
    form->Created();
    auto* button = new TButton(form);
    EXPECT_EQ(TApplication::Of(button), &ui.App());
    EXPECT_EQ(TApplication::Of(&ui.App()), &ui.App());
    // On the stack, because it has no owner that would free it.
    TForm orphan(nullptr);
    EXPECT_EQ(TApplication::Of(&orphan), nullptr);
    // The data layer finds the database registry the same way.
    EXPECT_EQ(data::FindDatabaseRegistry(button), &ui.App().DatabaseRegistry());
}

// Three of the four handlers fail, yet the log gets two entries: Abort makes Dispatch return false
// without reaching OnException.
TEST(Application, OnExceptionReceivesUncaughtErrorsOfEvents)
{
    ScriptedUi ui;
    QStringList seen;
    ui.App().OnException = [&](TObject* sender, const rtl::Exception& e) {
        // The sender may be null, so its name is read only after a check.
        seen << (sender ? sender->Name() : QStringLiteral("?")) + u':' + e.ClassName() + u':' + e.Message();
    };
    auto* form = new TForm(&ui.App());
    form->Created();
    form->SetName(QStringLiteral("F_Lista"));
    EXPECT_FALSE(Dispatch(form, [] { throw rtl::EDatabaseError(QStringLiteral("ORA-20001: falhou")); }));
    // An exception from outside the rtl hierarchy arrives as an rtl::Exception with the class name
    // "Exception" and its what() text as message.
    EXPECT_FALSE(Dispatch(form, [] { throw std::runtime_error("plain"); }));
    EXPECT_FALSE(Dispatch(form, [] { rtl::Abort(); }));
    EXPECT_TRUE(Dispatch(form, [] {}));
    EXPECT_EQ(seen,
        QStringList({QStringLiteral("F_Lista:EDatabaseError:ORA-20001: falhou"),
            QStringLiteral("F_Lista:Exception:plain")}));
}

TEST(Application, WithoutHandlerAnErrorBoxShowsTheMessage)
{
    struct Case
    {
        QString Message;
        QString Shown;
    };
    // As the VCL: a message whose last character sorts after "." gets a full stop.
    const Case cases[] = {
        {QStringLiteral("Registro não encontrado"), QStringLiteral("Registro não encontrado.")},
        {QStringLiteral("Já termina."), QStringLiteral("Já termina.")},
        {QStringLiteral("Atenção!"), QStringLiteral("Atenção!")},
        {QStringLiteral("Pergunta?"), QStringLiteral("Pergunta?.")},
    };
    // By character code, "!" (0x21) and "." (0x2E) do not sort after ".", so those messages stay
    // as they are. "o" (0x6F) and "?" (0x3F) do, which is why the question ends in "?.".
    for (const Case& c : cases) {
        ScriptedUi ui;
        ui.App().SetTitle(QStringLiteral("Kalder_2"));
        // Queued before the Dispatch, since the box opens and is answered while Dispatch runs. The
        // title set above becomes the box's caption.
        ui.Driver().ExpectMessage(
            {c.Shown, std::nullopt, QStringLiteral("Kalder_2"), mtError, TMsgDlgButtons{mbOK}, mrOk});
        Dispatch(&ui.App(), [&] { throw rtl::Exception(c.Message); });
    }
}

// The inner Dispatch returns before its own error is handled. The second error waits until the
// handler of the first has ended, so the two handlers never overlap.
TEST(Application, AnErrorDuringAnotherIsHandledAfterIt)
{
    ScriptedUi ui;
    QStringList order;
    ui.App().OnException = [&](TObject*, const rtl::Exception& e) {
        order << QStringLiteral("begin ") + e.Message();
        // Only the first error raises another one; without this test the handler would cause a new
        // error each time it ran.
        if (e.Message() == QLatin1String("first")) {
            // An event of the open error window fails too.
            Dispatch(&ui.App(), [] { throw rtl::Exception(QStringLiteral("second")); });
            order << QStringLiteral("still first");
        }
        order << QStringLiteral("end ") + e.Message();
    };
    Dispatch(&ui.App(), [] { throw rtl::Exception(QStringLiteral("first")); });
    EXPECT_EQ(order,
        QStringList({QStringLiteral("begin first"), QStringLiteral("still first"),
            QStringLiteral("end first"), QStringLiteral("begin second"), QStringLiteral("end second")}));
}

// FormatFloat gets no settings argument, so the "#" in 1#50 can only come from the settings in
// force while Dispatch runs the handler.
TEST(Application, EventsRunWithTheApplicationsFormatSettings)
{
    ScriptedUi ui;
    ui.App().FormatSettings().DecimalSeparator = u'#';
    QString formatted;
    Dispatch(&ui.App(), [&] { formatted = rtl::FormatFloat(QStringLiteral("0.00"), 1.5); });
    EXPECT_EQ(formatted, QStringLiteral("1#50"));
}

TEST(Application, TheCursorIsRestoredWhenAnEventFails)
{
    ScriptedUi ui;
    // An empty handler takes the error, so no error box opens that the driver was not told to
    // expect.
    ui.App().OnException = [](TObject*, const rtl::Exception&) {};
    TScreen* screen = ui.App().Screen();
    // Both ways of failing are tried, because Abort skips OnException and the cursor must come
    // back all the same.
    for (const bool abort : {false, true}) {
        Dispatch(&ui.App(), [&] {
            screen->SetCursor(crHourGlass);
            if (abort)
                rtl::Abort();
            throw rtl::Exception(QStringLiteral("falhou"));
        });
        EXPECT_EQ(screen->Cursor(), crDefault) << "abort " << abort;
        // Qt's own override cursor must be gone too, not just the value the screen remembers.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    // A handler that ends normally keeps what it set.
    Dispatch(&ui.App(), [&] { screen->SetCursor(crHourGlass); });
    EXPECT_EQ(screen->Cursor(), crHourGlass);
    // Back to the default, so that the scope below starts from a known cursor to return to.
    screen->SetCursor(crDefault);
    {
        TCursorScope wait(*screen, crSQLWait);
        EXPECT_EQ(screen->Cursor(), crSQLWait);
    }
    EXPECT_EQ(screen->Cursor(), crDefault);
}

TEST(Application, ProcessMessagesDeliversWhatIsPending)
{
    ScriptedUi ui;
    bool delivered = false;
    // A queued call is posted to the event queue, so it has not run when invokeMethod returns.
    QMetaObject::invokeMethod(
        &ui.App(), [&] { delivered = true; }, Qt::QueuedConnection);
    EXPECT_FALSE(delivered);
    ui.App().ProcessMessages();
    EXPECT_TRUE(delivered);
}

TEST(Application, MessageBoxFlagsGiveIconButtonsAndAnswer)
{
    struct Case
    {
        int Flags;
        TMsgDlgType Icon;
        TMsgDlgButtons Buttons;
        TModalResult Answer;
        int Expected;
    };
    // The flags are sums of a button set and an icon. Without an icon flag the type is mtCustom,
    // and MB_DEFBUTTON2 changes neither icon nor buttons. The scripted modal result comes back as
    // the matching ID constant, for instance mrNo as IDNO.
    const Case cases[] = {
        {MB_OK + MB_ICONWARNING, mtWarning, {mbOK}, mrOk, IDOK},
        {MB_OK + MB_ICONINFORMATION, mtInformation, {mbOK}, mrOk, IDOK},
        {MB_OK + MB_ICONERROR, mtError, {mbOK}, mrOk, IDOK},
        {MB_YESNO + MB_ICONQUESTION, mtConfirmation, {mbYes, mbNo}, mrNo, IDNO},
        {MB_YESNO + MB_ICONQUESTION + MB_DEFBUTTON2, mtConfirmation, {mbYes, mbNo}, mrYes, IDYES},
        {MB_YESNOCANCEL + MB_ICONQUESTION, mtConfirmation, {mbYes, mbNo, mbCancel}, mrCancel, IDCANCEL},
        {MB_OKCANCEL, mtCustom, {mbOK, mbCancel}, mrCancel, IDCANCEL},
    };
    for (const Case& c : cases) {
        ScriptedUi ui;
        ui.Driver().ExpectMessage(
            {QStringLiteral("Texto"), std::nullopt, QStringLiteral("Atenção"), c.Icon, c.Buttons, c.Answer});
        EXPECT_EQ(
            ui.App().MessageBox(QStringLiteral("Texto"), QStringLiteral("Atenção"), c.Flags), c.Expected)
            << "flags " << c.Flags;
        // Stops here when the list is empty, since first() below needs an element.
        ASSERT_EQ(ui.Driver().Messages().size(), 1);
        EXPECT_EQ(ui.Driver().Messages().first().Origin, MessageRequest::Kind::MessageBox);
    }
}

// The boxes are expected in the order they are shown. MessageDlg takes its caption from the dialog
// type, while ShowMessage uses the application's title, here "Vendas".
TEST(Application, MessageDlgAndShowMessage)
{
    ScriptedUi ui;
    ui.App().SetTitle(QStringLiteral("Vendas"));
    ui.Driver()
        .ExpectMessage({QStringLiteral("Confirma?"), std::nullopt, QStringLiteral("Confirmação"),
            mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, mrYes})
        .ExpectMessage({QStringLiteral("Só sim"), std::nullopt, QStringLiteral("Aviso"), mtWarning,
            TMsgDlgButtons{mbYes}, mrYes})
        .ExpectMessage({QStringLiteral("Pronto"), std::nullopt, QStringLiteral("Vendas"), mtCustom,
            TMsgDlgButtons{mbOK}, mrOk});
    EXPECT_EQ(ui.App().MessageDlg(QStringLiteral("Confirma?"), mtConfirmation, {mbYes, mbNo}), mrYes);
    EXPECT_EQ(ui.App().MessageDlg(QStringLiteral("Só sim"), mtWarning, {mbYes}), mrYes);
    ui.App().ShowMessage(QStringLiteral("Pronto"));
    const auto messages = ui.Driver().Messages();
    // Must be an ASSERT, as the lines below index up to 2.
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0].Origin, MessageRequest::Kind::MessageDlg);
    EXPECT_EQ(messages[2].Origin, MessageRequest::Kind::ShowMessage);
}

TEST(Application, ClipboardAndBeepGoThroughTheDriver)
{
    ScriptedUi ui;
    ui.App().Clipboard()->SetAsText(QStringLiteral("****** Mensagem Exibida ******\n"));
    EXPECT_EQ(ui.App().Clipboard()->AsText(), QStringLiteral("****** Mensagem Exibida ******\n"));
    // Exactly one write: reading the text back does not count as another.
    EXPECT_EQ(ui.Driver().ClipboardWrites(), QStringList{QStringLiteral("****** Mensagem Exibida ******\n")});
    ui.App().Beep();
    EXPECT_EQ(ui.Driver().BeepCount(), 1);
}

TEST(Application, FoldersOfTheHostAndOfTheUser)
{
    ScriptedUi ui;
    EXPECT_FALSE(ui.App().ExeFolder().isEmpty());
    ui.App().SetExeFolder(QStringLiteral("/opt/host/bin"));
    EXPECT_EQ(ui.App().ExeFolder(), QStringLiteral("/opt/host/bin"));
    const QString temp = ui.App().TempFolder();
    EXPECT_TRUE(QFileInfo(temp).isDir());
    EXPECT_TRUE(QFileInfo(temp).isWritable());
    // Asking again gives the same folder, so a caller may build paths from separate calls.
    EXPECT_EQ(temp, ui.App().TempFolder());
}

TEST(Application, FreesItsComponentsLastFirstWhileStillWhole)
{
    // Outside the block, because the handlers still write to it while the ScriptedUi is being
    // destroyed.
    QStringList order;
    {
        ScriptedUi ui;
        auto* first = new TDataModule(&ui.App());
        auto* second = new TForm(&ui.App());
        second->Created();
        // Runs last, as this module was made first. It looks up the application from inside the
        // teardown, so "first:app" shows that the owner link still holds at that moment.
        first->OnDestroy = [&](TObject*) {
            order << QStringLiteral("first:")
                    + (TApplication::Of(first) ? QStringLiteral("app") : QStringLiteral("none"));
        };
        second->OnDestroy = [&](TObject*) { order << QStringLiteral("second"); };
    }
    EXPECT_EQ(order, QStringList({QStringLiteral("second"), QStringLiteral("first:app")}));
}

// An application left with the desktop driver has no one to answer: the
// test fails at once, naming the window, and goes on.
struct UnattendedCase
{
    const char* name;
    std::function<void(TApplication&)> show;
    // Matched as a substring of the failure text, so part of the message is enough.
    const char* named;
};

class UnattendedWindow : public ::testing::TestWithParam<UnattendedCase>
{
};

TEST_P(UnattendedWindow, FailsTheTestAtOnce)
{
    TApplication app;
    const UnattendedCase& c = GetParam();
    // The macro wants exactly one non-fatal failure. The EXPECT lines inside the cases must
    // therefore hold, or they would add a second one.
    EXPECT_NONFATAL_FAILURE(c.show(app), c.named);
}

INSTANTIATE_TEST_SUITE_P(Application, UnattendedWindow,
    ::testing::Values(
        UnattendedCase{"message", [](TApplication& app) { app.ShowMessage(QStringLiteral("Gravado.")); },
            "no scripted driver: QMessageBox \"Gravado.\""},
        UnattendedCase{"question",
            [](TApplication& app) {
                // The answer is mrCancel although the box offers only Yes and No, so calling code
                // sees a refusal.
                EXPECT_EQ(app.MessageDlg(QStringLiteral("Deseja excluir?"), mtConfirmation, {mbYes, mbNo}),
                    mrCancel);
            },
            "\"Deseja excluir?\""},
        UnattendedCase{"modal_window",
            [](TApplication& app) {
                auto* form = new TForm(&app);
                form->SetName(QStringLiteral("F_Espera"));
                // ShowModal returns at once instead of waiting for a user, and leaves the form
                // hidden.
                EXPECT_EQ(form->ShowModal(), mrCancel);
                EXPECT_FALSE(form->Visible());
            },
            "(F_Espera)"}),
    testsupport::CaseName());

} // namespace
