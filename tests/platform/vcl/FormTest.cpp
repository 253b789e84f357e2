/*
 * Checks the life of a window, from Created() through showing, activation, modal runs and closing
 * to its destruction. Handlers append to a list, and the tests compare the list to fix the order
 * of events. A window must get its OnCreate before Created() and must have run Created() before it
 * is shown. Modal windows are driven by callbacks queued in the scripted driver, each run while
 * its window is open. Release and a close with caFree delete later, so those tests flush the
 * deferred deletes before they look at the pointer.
 */
#include "support/ScriptedUi.h"

#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CxHintStyleController.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/Guard.h"
#include "vcl/VclExceptions.h"

#include "data/ClientDataSet.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <memory>

using namespace vcl;
using testsupport::ScriptedUi;

namespace {

// A derived window the way the system writes them: components, then Created().
class TF_Exemplo : public TForm
{
public:
    explicit TF_Exemplo(rtl::TComponent* owner, QStringList* log)
        : TForm(owner)
        , log_(log)
    {
        // The button and the handlers come first and Created() last, because it runs OnCreate,
        // which already reads the button.
        SetName(QStringLiteral("F_Exemplo"));
        B_Ok = new TButton(this);
        B_Ok->SetName(QStringLiteral("B_Ok"));
        B_Ok->SetParent(this);
        B_Ok->ModalResult = mrOk;
        OnCreate = [this](TObject*) { FormCreate(); };
        OnDestroy = [this](TObject*) { log_->append(QStringLiteral("destroy ") + B_Ok->Name()); };
        Created();
    }
    // Runs OnDestroy from the derived destructor, while the members the handler reads still exist.
    // In the base destructor they would be gone.
    ~TF_Exemplo() override { Destroying(); }

    QString ClassName() const override { return QStringLiteral("TF_Exemplo"); }

    TButton* B_Ok;

private:
    void FormCreate() { log_->append(QStringLiteral("create ") + B_Ok->Name()); }

    QStringList* log_;
};

// Records the window events of a form under a tag.
void Track(TForm* form, const QString& tag, QStringList& log)
{
    // Replaces whatever handlers the form had. The tag is copied and the list is shared, so
    // several forms can write into one sequence.
    form->OnShow = [&log, tag](TObject*) { log << tag + QStringLiteral(".show"); };
    form->OnActivate = [&log, tag](TObject*) { log << tag + QStringLiteral(".activate"); };
    form->OnDeactivate = [&log, tag](TObject*) { log << tag + QStringLiteral(".deactivate"); };
    form->OnHide = [&log, tag](TObject*) { log << tag + QStringLiteral(".hide"); };
    // Leaves the action untouched, so the form closes in its default way.
    form->OnClose = [&log, tag](TObject*, TCloseAction&) { log << tag + QStringLiteral(".close"); };
}

TEST(Form, CreatedRunsOnCreateOnceAndDestroyingOnDestroyWithTheComponentsAlive)
{
    // Declared outside the block, so it is still there when the form and the application go.
    QStringList log;
    {
        ScriptedUi ui;
        auto* form = new TF_Exemplo(&ui.App(), &log);
        // The constructor has already called this; the second call must not run OnCreate again, as
        // the single "create" entry shows.
        form->Created();
        EXPECT_EQ(form->ClassName(), QStringLiteral("TF_Exemplo"));
        // Component names are found without regard to case.
        EXPECT_EQ(form->FindComponent(QStringLiteral("b_ok")), form->B_Ok);
        delete form;
    }
    EXPECT_EQ(log, QStringList({QStringLiteral("create B_Ok"), QStringLiteral("destroy B_Ok")}));
}

TEST(Form, AnErrorInOnCreateIsReportedAndTheWindowIsMade)
{
    ScriptedUi ui;
    QString reported;
    // With this handler set, the error comes here and does not escape from Created().
    ui.App().OnException = [&](TObject*, const rtl::Exception& e) { reported = e.Message(); };
    auto* form = new TForm(&ui.App());
    form->OnCreate = [](TObject*) { throw rtl::Exception(QStringLiteral("sem tabela")); };
    form->Created();
    EXPECT_EQ(reported, QStringLiteral("sem tabela"));
    form->Show();
    EXPECT_TRUE(form->Visible());
}

// A window shown before its Created() would never run its OnCreate.
TEST(Form, ShowingAWindowBeforeItsCreatedIsAnError)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->SetName(QStringLiteral("F_Pedido"));
    bool created = false;
    form->OnCreate = [&](TObject*) { created = true; };
    try {
        form->Show();
        // Reached only if Show returns normally, which would let the test pass without the
        // expected error.
        ADD_FAILURE() << "shown without Created()";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("A janela \"F_Pedido\" foi mostrada sem Created()"));
    }
    EXPECT_THROW(form->ShowModal(), EInvalidOperation);
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(created);
}

TEST(Form, AnOnCreateSetAfterCreatedIsAnErrorWhenTheWindowShows)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    // Even an empty handler counts: what matters is that it was set too late to run.
    form->OnCreate = [](TObject*) {};
    try {
        form->Show();
        ADD_FAILURE() << "shown with an OnCreate that never ran";
    } catch (const EInvalidOperation& e) {
        // This form has no name, so the message gives its class name, where the test above gets
        // the name it set.
        EXPECT_EQ(
            e.Message(), QStringLiteral("O OnCreate da janela \"TForm\" foi definido depois de Created()"));
    }
    EXPECT_FALSE(form->Visible());
}

TEST(Form, ShowRunsOnShowThenOnActivate)
{
    ScriptedUi ui;
    QStringList log;
    auto* form = new TForm(&ui.App());
    form->Created();
    Track(form, QStringLiteral("a"), log);
    form->SetCaption(QStringLiteral("Pedidos"));
    EXPECT_FALSE(form->Visible());
    form->Show();
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(form->Active());
    EXPECT_EQ(form->Caption(), QStringLiteral("Pedidos"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Pedidos"));
    form->Show(); // already visible: only brought to the front
    EXPECT_EQ(log, QStringList({QStringLiteral("a.show"), QStringLiteral("a.activate")}));
}

TEST(Form, ActivationMovesBetweenWindowsAndReturnsWhenOneHides)
{
    ScriptedUi ui;
    QStringList log;
    auto* a = new TForm(&ui.App());
    a->Created();
    auto* b = new TForm(&ui.App());
    b->Created();
    Track(a, QStringLiteral("a"), log);
    Track(b, QStringLiteral("b"), log);
    a->Show();
    b->Show();
    EXPECT_EQ(ui.App().ActiveForm(), b);
    b->Hide();
    EXPECT_EQ(ui.App().ActiveForm(), a);
    b->Show();
    a->Activate();
    // The window being shown gets its show event before the other is deactivated, and the
    // deactivation comes before the new activation. Hiding B gives "b.hide", "b.deactivate" and
    // then "a.activate".
    EXPECT_EQ(log,
        QStringList({"a.show", "a.activate", "b.show", "a.deactivate", "b.activate", "b.hide", "b.deactivate",
            "a.activate", "b.show", "a.deactivate", "b.activate", "b.deactivate", "a.activate"}));
}

TEST(Form, ShowModalReturnsTheModalResultAndNests)
{
    ScriptedUi ui;
    QStringList log;
    auto* list = new TForm(&ui.App());
    list->Created();
    auto* edit = new TForm(&ui.App());
    edit->Created();
    auto* question = new TForm(&ui.App());
    question->Created();
    list->SetName(QStringLiteral("F_Lista"));
    edit->SetName(QStringLiteral("F_Edita"));
    question->SetName(QStringLiteral("F_Pergunta"));
    Track(list, QStringLiteral("list"), log);
    Track(edit, QStringLiteral("edit"), log);
    Track(question, QStringLiteral("question"), log);
    auto* ok = new TButton(edit);
    ok->SetParent(edit);
    ok->ModalResult = mrOk;

    TModalResult inner = mrNone;
    // Each callback plays the user and runs inside the ShowModal of the window it names. The steps
    // are queued in the order the windows open, outer first.
    ui.Driver()
        .ExpectModal(QStringLiteral("F_Edita"),
            [&](TForm& form) {
                EXPECT_TRUE(form.Modal());
                EXPECT_TRUE(form.Visible());
                // Opens the second modal window while the first is still running. Its step sets
                // mrNo, so this call returns before the line after it is logged.
                inner = question->ShowModal();
                log << QStringLiteral("after question");
                // The button's ModalResult becomes that of its window, which ends the outer modal
                // run with mrOk.
                ok->Click();
            })
        .ExpectModal(QStringLiteral("F_Pergunta"), [](TForm& form) { form.SetModalResult(mrNo); });
    list->Show();
    // Drops the entries from showing the list window, so the sequence starts at the modal call.
    log.clear();
    EXPECT_EQ(edit->ShowModal(), mrOk);
    EXPECT_EQ(inner, mrNo);
    EXPECT_FALSE(edit->Visible());
    EXPECT_FALSE(edit->Modal());
    // The result stays readable after the window has closed.
    EXPECT_EQ(edit->ModalResult(), mrOk);
    // The opener gets OnActivate again each time a modal child closes.
    EXPECT_EQ(log,
        QStringList({"edit.show", "list.deactivate", "edit.activate", "question.show", "edit.deactivate",
            "question.activate", "question.close", "question.hide", "question.deactivate", "edit.activate",
            "after question", "edit.close", "edit.hide", "edit.deactivate", "list.activate"}));
}

TEST(Form, ShowModalOfAVisibleWindowIsRefused)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    form->Show();
    EXPECT_THROW(form->ShowModal(), EInvalidOperation);
}

// The first three values after the name set what the handlers do; the last two are what the test
// expects afterwards.
struct CloseCase
{
    const char* Name;
    bool CanClose;
    // Given to OnClose's action, but only when the handler does not throw first.
    TCloseAction Action;
    bool Throws;
    bool StaysVisible;
    bool Freed;
};

// GoogleTest finds this by the argument's type and prints the case name in place of the raw bytes
// of the struct.
void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << c.Name;
}

class FormClose : public ::testing::TestWithParam<CloseCase>
{
};

TEST_P(FormClose, OnCloseQueryAndOnCloseDecide)
{
    const CloseCase& c = GetParam();
    ScriptedUi ui;
    // Swallows the error of the throwing case, so that it does not go on to a message dialog the
    // script has no answer for.
    ui.App().OnException = [](TObject*, const rtl::Exception&) {};
    // Becomes null when the form is destroyed, which lets the test tell a freed window from a
    // hidden one.
    QPointer<TForm> form = new TForm(&ui.App());
    form->Created();
    bool closeRan = false;
    form->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = c.CanClose; };
    form->OnClose = [&](TObject*, TCloseAction& action) {
        closeRan = true;
        if (c.Throws)
            throw rtl::Exception(QStringLiteral("falhou"));
        action = c.Action;
    };
    form->Show();
    // The user closes the window: the event runs in the guard.
    Dispatch(form, [&] { form->Close(); });
    // A refusal in OnCloseQuery ends the close at once, and OnClose does not run.
    EXPECT_EQ(closeRan, c.CanClose);
    // A close with caFree deletes the form only here, after the event, so the check for null has
    // to follow.
    ScriptedUi::FlushDeferredDeletes();
    EXPECT_EQ(form.isNull(), c.Freed);
    if (form) {
        EXPECT_EQ(form->Visible(), c.StaysVisible);
    }
}

// The error case also names caHide, but the handler throws before it assigns the action, and the
// window stays open.
INSTANTIATE_TEST_SUITE_P(Cases, FormClose,
    ::testing::Values(CloseCase{"hide", true, caHide, false, false, false},
        CloseCase{"refusedByQuery", false, caHide, false, true, false},
        CloseCase{"refusedByAction", true, caNone, false, true, false},
        CloseCase{"refusedByError", true, caHide, true, true, false},
        CloseCase{"free", true, caFree, false, false, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Form, ReleaseFreesAfterTheEvent)
{
    ScriptedUi ui;
    QPointer<TForm> form = new TForm(&ui.App());
    form->Created();
    // The form outlives this call, so one of its own handlers can release it and still return
    // through it.
    form->Release();
    EXPECT_FALSE(form.isNull());
    ScriptedUi::FlushDeferredDeletes();
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(ui.App().Components().isEmpty());
}

TEST(Form, AModalCloseCanBeRefusedAndTriedAgain)
{
    ScriptedUi ui;
    QString reported;
    ui.App().OnException = [&](TObject*, const rtl::Exception& e) { reported = e.Message(); };
    auto* form = new TForm(&ui.App());
    form->Created();
    form->SetName(QStringLiteral("F_Edita"));
    int attempts = 0;
    form->OnCloseQuery = [&](TObject*, bool& canClose) {
        ++attempts;
        if (attempts == 2)
            throw rtl::Exception(QStringLiteral("erro ao fechar"));
        // The first attempt is refused since 1 is below 3, the second throws above, and the third
        // is accepted.
        canClose = attempts >= 3;
    };
    ui.Driver().ExpectModal(QStringLiteral("F_Edita"), [&](TForm& f) {
        f.Close(); // on a modal window: only the modal result
        EXPECT_EQ(f.ModalResult(), mrCancel);
        // Closing a modal window only stores the result; the query runs later, when the result is
        // checked.
        EXPECT_EQ(attempts, 0);
        EXPECT_FALSE(f.CheckModalResult()); // refused: stays open
        // A refusal puts the result back to mrNone, so the next attempt has to set one again.
        EXPECT_EQ(f.ModalResult(), mrNone);
        f.SetModalResult(mrOk);
        EXPECT_FALSE(f.CheckModalResult()); // the error refuses and is reported
        EXPECT_EQ(reported, QStringLiteral("erro ao fechar"));
        // This result is not checked here: ShowModal does so once the callback returns, which
        // makes the third attempt.
        f.SetModalResult(mrYes);
    });
    EXPECT_EQ(form->ShowModal(), mrYes);
    EXPECT_EQ(attempts, 3);
}

TEST(Form, ModalWindowFreedOnClose)
{
    ScriptedUi ui;
    QPointer<TForm> form = new TForm(&ui.App());
    form->Created();
    form->SetName(QStringLiteral("F_Lookup"));
    form->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    ui.Driver().ExpectModal(QStringLiteral("F_Lookup"), [](TForm& f) { f.SetModalResult(mrOk); });
    // The result can still be returned although the window frees itself on close, because the
    // deletion waits for the flush below.
    EXPECT_EQ(form->ShowModal(), mrOk);
    ScriptedUi::FlushDeferredDeletes();
    EXPECT_TRUE(form.isNull());
}

// Components that are no controls still go with the window's components,
// never after the window's own part is gone.
TEST(Form, ComponentsThatAreNoControlsAreAmongTheWindowsComponents)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    auto* hint = new TcxHintStyleController(form);
    auto* memoria = new data::TClientDataSet(form);
    EXPECT_TRUE(form->Components().contains(static_cast<rtl::TComponent*>(hint)));
    EXPECT_TRUE(form->Components().contains(static_cast<rtl::TComponent*>(memoria)));
    delete form;
}

TEST(Form, HandlersAreReadableAndAssignableAtRunTime)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    int shows = 0;
    form->OnShow = [&](TObject*) { ++shows; };
    // Stored, removed, restored: the read-only lock of the edit windows does this.
    const TNotifyEvent saved = form->OnShow;
    // Without a handler, showing the window leaves the count at 0. The saved copy is independent
    // of the field and works again once put back.
    form->OnShow = nullptr;
    EXPECT_FALSE(form->OnShow);
    form->Show();
    form->Hide();
    EXPECT_EQ(shows, 0);
    form->OnShow = saved;
    form->Show();
    EXPECT_EQ(shows, 1);
    form->OnShow(form); // called as a method, as B_NovoClick does
    EXPECT_EQ(shows, 2);
}

TEST(Form, AnErrorInOnShowIsReportedAndTheWindowShows)
{
    ScriptedUi ui;
    // No OnException is set here, so the error is shown as a message of type mtError. The expected
    // text has a full stop that the thrown one lacks.
    ui.Driver().ExpectMessage(
        {QStringLiteral("Tabela inexistente."), std::nullopt, std::nullopt, mtError, std::nullopt, mrOk});
    auto* form = new TForm(&ui.App());
    form->Created();
    bool activated = false;
    form->OnShow = [](TObject*) { throw rtl::Exception(QStringLiteral("Tabela inexistente")); };
    // The failed OnShow must not cut the sequence short: the activation still follows.
    form->OnActivate = [&](TObject*) { activated = true; };
    form->Show();
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(activated);
}

} // namespace

namespace {

// A window whose OnDestroy and whose components' ends read a member of the
// derived class, with no Destroying() of its own: the member must still be
// there however the window goes.
class TF_Membro : public TForm
{
public:
    TF_Membro(rtl::TComponent* owner, QStringList* log)
        : TForm(owner)
        , log_(log)
    {
        B_Ok = new TButton(this);
        B_Ok->SetName(QStringLiteral("B_Ok"));
        B_Ok->SetParent(this);
        // Runs as the button is destroyed and reads a member of the derived class, so the log
        // tells whether the window was still whole then.
        QObject::connect(
            B_Ok, &QObject::destroyed, [this] { log_->append(QStringLiteral("B_Ok ") + estado_); });
        OnDestroy = [this](TObject*) { log_->append(QStringLiteral("destroy ") + estado_); };
        Created();
    }
    // Changes the state as the derived part starts to go. A handler that ran after this could no
    // longer log "whole".
    ~TF_Membro() override
    {
        log_->append(QStringLiteral("~TF_Membro"));
        estado_ = QStringLiteral("gone");
    }

    QString ClassName() const override { return QStringLiteral("TF_Membro"); }

    TButton* B_Ok;

private:
    QStringList* log_;
    QString estado_ = QStringLiteral("whole");
};

// The ways a window can end: a direct delete, the end of its owner, Release with its deferred
// delete, and a unique_ptr.
enum class Fim { Delete, Owner, Release, UniquePtr };

struct DestructionCase
{
    const char* name;
    Fim fim;
};

class FormDestruction : public ::testing::TestWithParam<DestructionCase>
{
};

TEST_P(FormDestruction, OnDestroyAndTheComponentsGoWhileTheWholeWindowExists)
{
    QStringList log;
    {
        ScriptedUi ui;
        auto* owner = new TForm(&ui.App());
        owner->Created();
        TF_Membro* form = new TF_Membro(owner, &log);
        switch (GetParam().fim) {
        case Fim::Delete:
            delete form;
            break;
        case Fim::Owner:
            delete owner;
            // The owner is already gone in this case, and the null pointer turns the delete at the
            // end into no operation.
            owner = nullptr;
            break;
        case Fim::Release:
            form->Release();
            ScriptedUi::FlushDeferredDeletes();
            break;
        case Fim::UniquePtr:
            // The temporary ends with the statement and deletes the form right there.
            std::unique_ptr<TF_Membro>{form};
            break;
        }
        // The order is the same for each way: OnDestroy first, then the button, and the derived
        // destructor's body last.
        EXPECT_EQ(log,
            QStringList({QStringLiteral("destroy whole"), QStringLiteral("B_Ok whole"),
                QStringLiteral("~TF_Membro")}));
        delete owner;
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, FormDestruction,
    ::testing::Values(DestructionCase{"delete", Fim::Delete}, DestructionCase{"owner", Fim::Owner},
        DestructionCase{"release", Fim::Release}, DestructionCase{"uniquePtr", Fim::UniquePtr}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
