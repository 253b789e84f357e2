/*
 * Checks which control of a window has the focus, how it moves, and which events run on the way.
 * The first fixture builds a small window whose edits write their commits, exits and enters to one
 * shared log, so the order of steps can be compared as a list. Leaving a control writes its
 * pending edit, then runs its exit handler, and only then enters the next control; an exit handler
 * may stop or redirect the move. The later tests cover the search for the next control, which
 * follows the layouts, and radio groups, where the group is the active control while one of its
 * buttons holds the Qt focus.
 */
#include "support/CaseName.h"
#include "support/ScriptedUi.h"

#include "vcl/Button.h"
#include "vcl/CxDBRadioGroup.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/RadioGroup.h"
#include "vcl/TabSheet.h"
#include "vcl/VclExceptions.h"

#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace vcl;
using testsupport::ScriptedUi;

namespace {

// An edit that writes a pending value when it loses the focus (as a data edit does).
class TPendingEdit : public TEdit
{
public:
    // Holds a reference to the caller's list, so commits land in the same sequence as the enter
    // and exit entries.
    TPendingEdit(rtl::TComponent* owner, QStringList& log)
        : TEdit(owner)
        , log_(log)
    { }
    void CommitPendingEdit() override { log_ << Name() + QStringLiteral(".commit"); }

private:
    QStringList& log_;
};

// The window holds E1, the panel P with E2 inside it, E3 and the button B. Going through the
// panel, the Tab order is E1, E2, E3, B.
class Focus : public ::testing::Test
{
protected:
    // The order of the SetParent calls matters: the tab tests expect E1 at position 0 and E3 after
    // the panel.
    void SetUp() override
    {
        form = new TForm(&ui.App());
        form->Created();
        new QVBoxLayout(form);
        E1 = Make(QStringLiteral("E1"), form);
        P = new TPanel(form);
        P->SetName(QStringLiteral("P"));
        new QVBoxLayout(P);
        P->SetParent(form);
        E2 = Make(QStringLiteral("E2"), P);
        E3 = Make(QStringLiteral("E3"), form);
        B = new TButton(form);
        B->SetName(QStringLiteral("B"));
        B->SetParent(form);
    }

    // The form owns the edit whatever its parent is, so E2 sits in the panel but is still a
    // component of the form. Tests that replace OnExit lose the ".exit" entry made here, which
    // explains the shorter logs they expect.
    TPendingEdit* Make(const QString& name, TWinControl* parent)
    {
        auto* edit = new TPendingEdit(form, log);
        edit->SetName(name);
        edit->SetParent(parent);
        edit->OnEnter = [this](TObject* s) { log << s->Name() + QStringLiteral(".enter"); };
        edit->OnExit = [this](TObject* s) { log << s->Name() + QStringLiteral(".exit"); };
        return edit;
    }

    ScriptedUi ui;
    QStringList log;
    TForm* form = nullptr;
    TPendingEdit* E1 = nullptr;
    TPanel* P = nullptr;
    TPendingEdit* E2 = nullptr;
    TPendingEdit* E3 = nullptr;
    TButton* B = nullptr;
};

TEST_F(Focus, ShowingEntersTheFirstControlAndSetFocusMovesOn)
{
    form->Show();
    EXPECT_EQ(form->ActiveControl(), E1);
    EXPECT_TRUE(E1->Focused());
    E3->SetFocus();
    EXPECT_EQ(form->ActiveControl(), E3);
    EXPECT_FALSE(E1->Focused());
    // The commit comes before the exit handler, so the handler sees the value already written.
    EXPECT_EQ(log, QStringList({"E1.enter", "E1.commit", "E1.exit", "E3.enter"}));
}

TEST_F(Focus, AnActiveControlSetWhileHiddenIsEnteredWhenShown)
{
    // While the window is hidden the choice is only remembered, without events. Showing the window
    // then enters E2 and not the first control, E1.
    form->SetActiveControl(E2);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(E2->CanFocus()); // the window is hidden
    form->Show();
    EXPECT_EQ(form->ActiveControl(), E2);
    EXPECT_EQ(log, QStringList({"E2.enter"}));
}

TEST_F(Focus, ClearingTheActiveControlWritesThePendingEditAndExits)
{
    form->Show();
    // Drops the "E1.enter" made by showing the window, so the log holds just what follows.
    log.clear();
    form->SetActiveControl(nullptr);
    EXPECT_EQ(form->ActiveControl(), nullptr);
    EXPECT_EQ(log, QStringList({"E1.commit", "E1.exit"}));
    // Focusing it again enters it again.
    E1->SetFocus();
    EXPECT_EQ(log.last(), QStringLiteral("E1.enter"));
}

TEST_F(Focus, AnErrorInOnExitKeepsTheFocus)
{
    form->Show();
    E1->OnExit = [](TObject*) { throw rtl::Exception(QStringLiteral("valor inválido")); };
    log.clear();
    // The error reaches the caller of SetFocus. By then the commit has run, but the active control
    // has not changed and E3 was never entered.
    EXPECT_THROW(E3->SetFocus(), rtl::Exception);
    EXPECT_EQ(form->ActiveControl(), E1);
    EXPECT_TRUE(E1->Focused());
    EXPECT_EQ(log, QStringList({"E1.commit"}));
}

TEST_F(Focus, AnExitHandlerCanTakeTheFocusBack)
{
    form->Show();
    // The numeric edit's range check does this.
    E1->OnExit = [this](TObject*) { E1->SetFocus(); };
    log.clear();
    // The handler asks for E1 while the move to E3 is under way, and its request wins: E3 gets no
    // event at all.
    E3->SetFocus();
    EXPECT_EQ(form->ActiveControl(), E1);
    EXPECT_TRUE(log.filter(QStringLiteral("E3")).isEmpty());
}

TEST_F(Focus, AnExitHandlerCanSendTheFocusElsewhere)
{
    form->Show();
    // The product exit sends the focus to the campaign field that it shows.
    E1->OnExit = [this](TObject*) {
        log << QStringLiteral("E1.exit");
        E2->SetFocus();
    };
    log.clear();
    // E3 is the control asked for, but the handler has already moved the focus to E2, so the move
    // to E3 is given up. The log shows one exit of E1 and one enter, that of E2.
    E3->SetFocus();
    EXPECT_EQ(form->ActiveControl(), E2);
    EXPECT_TRUE(E2->Focused());
    EXPECT_EQ(log, QStringList({"E1.commit", "E1.exit", "E2.enter"}));
}

// The edit windows' ExecutaOnExit: the exit check of the focused edit runs once,
// after the edit wrote its value, and its error stops what follows.
TEST_F(Focus, TheExitCheckRunsOnceBeforeASave)
{
    form->Show();
    int checks = 0;
    E1->OnExit = [&](TObject*) {
        ++checks;
        if (E1->Text().isEmpty())
            throw rtl::Exception(QStringLiteral("Campo obrigatório"));
    };
    // Runs the exit check by hand: takes the handler off, clears the active control so that the
    // edit writes its value, calls the handler, then puts the handler and the focus back. The
    // active control must not be null when this is called.
    const auto executaOnExit = [this] {
        TWinControl* control = form->ActiveControl();
        const TNotifyEvent handler = control->OnExit;
        // With the handler still in place, clearing the active control would run the check once
        // and the direct call below a second time.
        control->OnExit = nullptr;
        const auto restore = [&] {
            control->OnExit = handler;
            // The handler may have hidden or disabled the control, and SetFocus throws on a
            // control that cannot take the focus.
            if (control->CanFocus())
                control->SetFocus();
        };
        try {
            form->SetActiveControl(nullptr);
            if (handler)
                handler(control);
        } catch (...) {
            // The focus and the handler go back before the error goes on, so the user stays on the
            // field that failed.
            restore();
            throw;
        }
        restore();
    };
    log.clear();
    EXPECT_THROW(executaOnExit(), rtl::Exception);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(form->ActiveControl(), E1);
    EXPECT_TRUE(E1->OnExit);
    // The first run failed on the empty text; with "x" the check passes and the count goes from 1
    // to 2.
    E1->SetText(QStringLiteral("x"));
    executaOnExit();
    EXPECT_EQ(checks, 2);
    // Each run commits once and enters again once, the failed one included. No exit entry appears
    // because the counting handler replaced the one that logs.
    EXPECT_EQ(log, QStringList({"E1.commit", "E1.enter", "E1.commit", "E1.enter"}));
}

TEST_F(Focus, CanFocusNeedsTheControlAndAllItsParentsVisibleAndEnabled)
{
    struct Case
    {
        const char* Name;
        std::function<void()> Arrange;
        bool Expected;
    };
    // Each arrangement changes one thing on a window that is otherwise fully shown and enabled.
    const Case cases[] = {
        {"plain", [] {}, true},
        {"hidden", [this] { E2->Hide(); }, false},
        {"disabled", [this] { E2->SetEnabled(false); }, false},
        {"panelHidden", [this] { P->Hide(); }, false},
        {"panelDisabled", [this] { P->SetEnabled(false); }, false},
        {"windowHidden", [this] { form->Hide(); }, false},
    };
    for (const Case& c : cases) {
        // Undoes what the previous case did, so that no case depends on the one before it.
        E2->Show();
        E2->SetEnabled(true);
        P->Show();
        P->SetEnabled(true);
        form->Show();
        c.Arrange();
        EXPECT_EQ(E2->CanFocus(), c.Expected) << c.Name;
        if (!c.Expected) {
            // Asking for the focus where CanFocus is false is an error and is not silently
            // ignored.
            EXPECT_THROW(E2->SetFocus(), EInvalidOperation) << c.Name;
        }
    }
    // A control inside a hidden panel keeps its own Visible.
    P->Hide();
    EXPECT_TRUE(E2->Visible());
    EXPECT_FALSE(E2->Showing());
}

TEST_F(Focus, ControlsOnAPageThatIsNotShownCannotFocus)
{
    auto* pages = new TPageControl(form);
    pages->SetParent(form);
    auto* first = new TTabSheet(form);
    first->SetPageControl(pages);
    auto* second = new TTabSheet(form);
    second->SetPageControl(pages);
    auto* onSecond = new TEdit(form);
    onSecond->SetParent(second);
    form->Show();
    // Making one page active hides the other, so the edit on the second page fails the rule that
    // all parents must be visible.
    pages->SetActivePage(first);
    EXPECT_FALSE(onSecond->CanFocus());
    EXPECT_FALSE(second->Visible());
    pages->SetActivePage(second);
    EXPECT_TRUE(onSecond->CanFocus());
}

TEST_F(Focus, SelectNextFollowsTheTabOrder)
{
    form->Show();
    struct Case
    {
        TWinControl* From;
        bool Forward;
        TWinControl* Expected;
    };
    // With the last argument true the search returns only tab stops, so the panel is passed over
    // in favour of the edit inside it. The search wraps at both ends, and a null start gives the
    // first control.
    const Case cases[] = {
        {E1, true, E2}, // into the panel
        {E2, true, E3},
        {E3, true, B},
        {B, true, E1}, // wraps
        {E1, false, B},
        {nullptr, true, E1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(form->FindNextControl(c.From, c.Forward, true), c.Expected)
            << (c.From ? c.From->Name().toStdString() : "none");

    // E2 is disabled and E3 is no tab stop, so the next stop after E1 is B. With the last argument
    // false the panel itself is returned.
    E2->SetEnabled(false);
    E3->SetTabStop(false);
    EXPECT_EQ(form->FindNextControl(E1, true, true), B);
    EXPECT_EQ(form->FindNextControl(E1, true, false), P); // containers too
    E2->SetEnabled(true);
    E3->SetTabStop(true);

    // TabOrder moves a control among its siblings.
    EXPECT_EQ(E1->TabOrder(), 0);
    // Positions count among siblings: moving E3 to 0 pushes E1 from 0 to 1.
    E3->SetTabOrder(0);
    EXPECT_EQ(E3->TabOrder(), 0);
    EXPECT_EQ(E1->TabOrder(), 1);
    EXPECT_EQ(form->FindNextControl(nullptr, true, true), E3);

    // Unlike FindNextControl, which only returns the control, this moves the focus to it.
    form->SelectNext(E3, true, true);
    EXPECT_EQ(form->ActiveControl(), E1);
}

TEST_F(Focus, TheTabKeyMovesToTheNextControl)
{
    form->Show();
    log.clear();
    ScriptedUi::Key(E1, Qt::Key_Tab);
    EXPECT_EQ(form->ActiveControl(), E2);
    // Qt reports Shift+Tab as its own key, Backtab, with the Shift modifier.
    ScriptedUi::Key(E2, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(form->ActiveControl(), E1);
    EXPECT_EQ(log, QStringList({"E1.commit", "E1.exit", "E2.enter", "E2.commit", "E2.exit", "E1.enter"}));
}

TEST_F(Focus, AClickThatFocusesAControlRunsTheExitAndEnterEvents)
{
    form->Show();
    log.clear();
    // The event is sent straight to the control, as Qt would after a click, so the window has to
    // follow a focus change it did not start.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(E3, &focusIn);
    EXPECT_EQ(form->ActiveControl(), E3);
    // Window activation does not move the window's focus.
    QFocusEvent activation(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(E1, &activation);
    EXPECT_EQ(form->ActiveControl(), E3);
    EXPECT_EQ(log, QStringList({"E1.commit", "E1.exit", "E3.enter"}));
}

} // namespace

// Windows built in code make their controls in any order; Enter and Tab go
// as the layouts show them, top to bottom and left to right, and pass over
// a read-only edit as over a disabled one.
TEST(FocusReadingOrder, TheTabOrderFollowsTheLayoutsAndSkipsReadOnlyEdits)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    // The parent is left out on purpose: it is set below, in an order that differs from the
    // layouts.
    auto edit = [form](const char* name) {
        auto* e = new TEdit(form);
        e->SetName(QLatin1String(name));
        return e;
    };
    // Made bottom first, as a window may make them.
    TEdit* baixo = edit("Baixo");
    auto* painel = new TPanel(form);
    painel->SetName(QStringLiteral("Painel"));
    TEdit* direita = edit("Direita");
    TEdit* esquerda = edit("Esquerda");
    TEdit* topo = edit("Topo");
    // The parents are set bottom first and, in the panel, right before left. Neither the order of
    // creation nor that of the parents gives the expected result; only the layouts do.
    for (TWinControl* c : std::initializer_list<TWinControl*>{baixo, painel, topo})
        c->SetParent(form);
    for (TEdit* e : {direita, esquerda})
        e->SetParent(painel);
    auto* janela = new QVBoxLayout(form);
    janela->addWidget(topo);
    janela->addWidget(painel);
    janela->addWidget(baixo);
    auto* linha = new QHBoxLayout(painel);
    linha->addWidget(esquerda);
    linha->addWidget(direita);
    form->Show();
    EXPECT_EQ(form->FindNextControl(nullptr, true, true), topo);
    EXPECT_EQ(form->FindNextControl(topo, true, true), esquerda);
    EXPECT_EQ(form->FindNextControl(esquerda, true, true), direita);
    EXPECT_EQ(form->FindNextControl(direita, true, true), baixo);
    EXPECT_EQ(form->FindNextControl(baixo, true, true), topo);
    // With the right edit read-only, the search goes from the left one to the bottom one, and
    // backwards the same way.
    direita->SetReadOnly(true);
    EXPECT_EQ(form->FindNextControl(esquerda, true, true), baixo);
    EXPECT_EQ(form->FindNextControl(baixo, false, true), esquerda);
}

// Controls no layout places keep their own order after the placed ones.
TEST(FocusReadingOrder, ControlsOutsideTheLayoutFollowThePlacedOnesInTheirOwnOrder)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    auto edit = [form](const char* name) {
        auto* e = new TEdit(form);
        e->SetName(QLatin1String(name));
        e->SetParent(form);
        return e;
    };
    TEdit* x = edit("X");
    TEdit* y = edit("Y");
    TEdit* a = edit("A");
    TEdit* b = edit("B");
    // Among the siblings X, Y, A, B this moves Y to the front, giving Y, X, A, B. The layout below
    // then places only B and A.
    y->SetTabOrder(0);
    auto* janela = new QVBoxLayout(form);
    janela->addWidget(b);
    janela->addWidget(a);
    form->Show();
    QList<TWinControl*> ordem;
    // The search wraps around, so the walk ends at the first control it meets twice.
    for (TWinControl* c = form->FindNextControl(nullptr, true, true); c && !ordem.contains(c);
         c = form->FindNextControl(c, true, true))
        ordem.append(c);
    EXPECT_EQ(ordem, (QList<TWinControl*>{b, a, y, x}));
    // Showing the window renumbers the controls: B and A take 0 and 1, so Y, set to 0 before, now
    // reads 2.
    EXPECT_EQ(y->TabOrder(), 2);
}

namespace {

// A radio group of each kind, its second item checked or none.
struct RadioCase
{
    const char* name;
    // Chooses the kind of group: TcxDBRadioGroup when true, TRadioGroup when false.
    bool cx;
    // Index of the item checked at the start, or -1 for none.
    int checked;
};

class RadioFocus : public ::testing::TestWithParam<RadioCase>
{
};

// A radio group made a stop of Tab takes the focus on its checked item's
// button or, with none checked, its first: there the space bar chooses.
TEST_P(RadioFocus, TabStopsAtTheGroupOnItsCheckedItemOrTheFirst)
{
    const RadioCase& c = GetParam();
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    new QVBoxLayout(form);
    auto* before = new TEdit(form);
    before->SetParent(form);
    TWinControl* group = nullptr;
    // These two functions hide the difference between the kinds of group, so everything after the
    // branches is the same for both.
    std::function<QRadioButton*(int)> button;
    std::function<int()> chosen;
    if (c.cx) {
        auto* cx = new TcxDBRadioGroup(form);
        cx->Properties()->Add(QStringLiteral("1 - Produção"), 1).Add(QStringLiteral("2 - Homologação"), 2);
        cx->ItemsChanged();
        cx->SetItemIndex(c.checked);
        group = cx;
        button = [cx](int i) { return cx->Buttons(i); };
        chosen = [cx] { return cx->ItemIndex(); };
    } else {
        auto* plain = new TRadioGroup(form);
        plain->Items()->Add(QStringLiteral("1 - Produção"));
        plain->Items()->Add(QStringLiteral("2 - Homologação"));
        plain->SetItemIndex(c.checked);
        group = plain;
        button = [plain](int i) { return plain->Buttons(i); };
        chosen = [plain] { return plain->ItemIndex(); };
    }
    group->SetParent(form);
    group->SetTabStop(true);
    auto* after = new TEdit(form);
    after->SetParent(form);
    form->Show();
    before->SetFocus();

    ScriptedUi::Key(before, Qt::Key_Tab);
    EXPECT_EQ(form->ActiveControl(), group);
    // The group is the active control, but the Qt focus is on a button inside it: button 0 when
    // the checked index is -1, button 1 when it is 1.
    EXPECT_EQ(form->focusWidget(), button(c.checked < 0 ? 0 : c.checked));
    // The space bar on the second item chooses it; Tab goes on, Shift+Tab comes back to it.
    ScriptedUi::Key(button(1), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::processEvents();
    EXPECT_EQ(chosen(), 1);
    // The whole group is one stop: a single Tab leaves it for the next edit and does not visit the
    // other button.
    ScriptedUi::Key(form->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(form->ActiveControl(), after);
    ScriptedUi::Key(after, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(form->ActiveControl(), group);
    // The second item is checked by now in every case, so coming back lands on its button even
    // where none was checked at first.
    EXPECT_EQ(form->focusWidget(), button(1));
}

const RadioCase kRadioCases[] = {
    {"PlainNoneChecked", false, -1},
    {"PlainSecondChecked", false, 1},
    {"GridPackNoneChecked", true, -1},
    {"GridPackSecondChecked", true, 1},
};
INSTANTIATE_TEST_SUITE_P(Kinds, RadioFocus, ::testing::ValuesIn(kRadioCases), testsupport::CaseName());

} // namespace
