/*
 * Checks the progress bar, spin edit and rich edit controls, and the text handling the rich edit
 * shares with the memo. Every test builds a form whose owner is the ScriptedUi application, calls
 * Created, and then works controls that the form owns, so no test deletes anything itself. The
 * range and value tests run tables: a lambda acts on a fresh control and the row gives the state
 * expected afterwards. Tests that type must parent the control, show the form and set the focus
 * first.
 */
#include "support/CaseName.h"
#include "support/ScriptedUi.h"

#include "vcl/Form.h"
#include "vcl/Memo.h"
#include "vcl/ProgressBar.h"
#include "vcl/RichEdit.h"
#include "vcl/SpinEdit.h"
#include "vcl/VclExceptions.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QTextDocument>

#include <functional>

using namespace vcl;
using testsupport::ScriptedUi;

namespace {

// Make hides the concrete type behind TControl, so ClassName and the casts have to answer from the
// object itself. Two of the three are a TCustomEdit, the progress bar is not.
TEST(RangeAndRichControls, ClassNamesAndIsChecks)
{
    struct Case
    {
        const char* ClassName;
        std::function<TControl*(TForm*)> Make;
        bool IsCustomEdit;
    };
    const Case cases[] = {
        {"TProgressBar", [](TForm* f) { return new TProgressBar(f); }, false},
        {"TSpinEdit", [](TForm* f) { return new TSpinEdit(f); }, true},
        {"TRichEdit", [](TForm* f) { return new TRichEdit(f); }, true},
    };
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    for (const Case& c : cases) {
        TControl* control = c.Make(form);
        EXPECT_EQ(control->ClassName(), QString::fromLatin1(c.ClassName));
        EXPECT_NE(dynamic_cast<TWinControl*>(control), nullptr) << c.ClassName;
        EXPECT_EQ(dynamic_cast<TCustomEdit*>(control) != nullptr, c.IsCustomEdit) << c.ClassName;
        EXPECT_EQ(control->Owner(), form);
    }
}

// Act runs on a new bar, range 0 to 100 at position 0. Min, Max and Position are what must hold
// once it returns.
struct ProgressCase
{
    const char* Name;
    std::function<void(TProgressBar&)> Act;
    int Min;
    int Max;
    int Position;
};

TEST(RangeAndRichControls, ProgressBarKeepsPositionInRange)
{
    const ProgressCase cases[] = {
        {"starts as the VCL's", [](TProgressBar&) {}, 0, 100, 0},
        {"position above max clamps", [](TProgressBar& b) { b.SetPosition(150); }, 0, 100, 100},
        {"position below min clamps", [](TProgressBar& b) { b.SetPosition(-3); }, 0, 100, 0},
        {"step adds Step",
            [](TProgressBar& b) {
                // No step was set, so two steps reaching 20 pin the default Step at 10.
                b.StepIt();
                b.StepIt();
            },
            0, 100, 20},
        {"step past max starts over",
            [](TProgressBar& b) {
                b.SetRange(5, 20);
                b.SetStep(10);
                b.SetPosition(15);
                // 15 + 10 is 25, above 20, so the bar goes back to Min, which is 5 here and not 0.
                b.StepIt();
            },
            5, 20, 5},
        {"step onto max stays",
            [](TProgressBar& b) {
                b.SetMax(6);
                b.SetStep(1);
                // The sixth step lands on 6 exactly. Starting over needs a result above Max, so a
                // finished bar stays full.
                for (int i = 0; i < 6; ++i)
                    b.StepIt();
            },
            0, 6, 6},
        {"negative step below min goes to max",
            [](TProgressBar& b) {
                b.SetStep(-1);
                // 0 - 1 is below Min, so the wrap works the other way and lands on Max.
                b.StepIt();
            },
            0, 100, 100},
        {"lower max pulls position down",
            [](TProgressBar& b) {
                b.SetPosition(80);
                b.SetMax(1);
            },
            0, 1, 1},
        {"higher min pushes position up", [](TProgressBar& b) { b.SetMin(30); }, 30, 100, 30},
        {"empty range",
            [](TProgressBar& b) {
                // Max equal to Min is allowed; only Max below Min is refused. Position 4 then
                // clamps to 0.
                b.SetMax(0);
                b.SetPosition(4);
            },
            0, 0, 0},
        {"step by",
            [](TProgressBar& b) {
                b.StepBy(7);
                // StepBy clamps where StepIt wraps: 7 + 200 is 207, and the bar stops at 100
                // instead of returning to 0.
                b.StepBy(200);
            },
            0, 100, 100},
    };
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    for (const ProgressCase& c : cases) {
        auto* bar = new TProgressBar(form);
        c.Act(*bar);
        EXPECT_EQ(bar->Min(), c.Min) << c.Name;
        EXPECT_EQ(bar->Max(), c.Max) << c.Name;
        EXPECT_EQ(bar->Position(), c.Position) << c.Name;
        // The Qt bar shows the same, never reset or busy.
        EXPECT_EQ(bar->value(), c.Position) << c.Name;
        // QProgressBar turns into a busy indicator when both its limits are 0, so in the empty
        // range row the Qt limits must differ from the 0 and 0 that Min and Max report.
        EXPECT_LT(bar->minimum(), bar->maximum()) << c.Name;
        EXPECT_FALSE(bar->isTextVisible()) << c.Name;
    }
}

// A Max of 5 would lie below Min 10, and a Min of 25 above Max 20. Besides throwing, the refused
// calls must leave range and position as they were.
TEST(RangeAndRichControls, ProgressBarRefusesMaxBelowMin)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    auto* bar = new TProgressBar(form);
    bar->SetRange(10, 20);
    bar->SetPosition(12);
    EXPECT_THROW(bar->SetMax(5), EInvalidOperation);
    EXPECT_THROW(bar->SetMin(25), EInvalidOperation);
    EXPECT_EQ(bar->Min(), 10);
    EXPECT_EQ(bar->Max(), 20);
    EXPECT_EQ(bar->Position(), 12);
}

// Each row starts from a new spin edit at 0 whose OnChange is already hooked, so Changes also
// counts runs caused by setting limits, not just by SetValue.
struct SpinCase
{
    const char* Name;
    std::function<void(TSpinEdit&)> Act;
    int Value;
    QString Text;
    int Changes; // OnChange runs, from code and from the buttons
};

TEST(RangeAndRichControls, SpinEditValueLimitsAndOnChange)
{
    const SpinCase cases[] = {
        {"starts at 0 without limits", [](TSpinEdit&) {}, 0, "0", 0},
        {"no limits while min equals max", [](TSpinEdit& s) { s.SetValue(-5000); }, -5000, "-5000", 1},
        {"limits clamp a value",
            [](TSpinEdit& s) {
                // The limits lift the starting 0 to 1, which is the first change; 30 is the
                // second, and 12000 cut to 9999 the third.
                s.SetMinValue(1);
                s.SetMaxValue(9999);
                s.SetValue(30);
                s.SetValue(12000);
            },
            9999, "9999", 3},
        {"limits bring the value inside",
            [](TSpinEdit& s) {
                s.SetValue(50);
                // 50 was the first change. The limits 60 to 70 then move it to 60, which counts
                // once for the pair of calls.
                s.SetMinValue(60);
                s.SetMaxValue(70);
            },
            60, "60", 2},
        {"same value runs no change",
            [](TSpinEdit& s) {
                s.SetValue(4);
                s.SetValue(4);
                s.SetText(QStringLiteral("4"));
            },
            4, "4", 1},
        {"text sets the value", [](TSpinEdit& s) { s.SetText(QStringLiteral(" 27 ")); }, 27, "27", 1},
        {"other text sets min",
            [](TSpinEdit& s) {
                s.SetMinValue(3);
                s.SetMaxValue(9);
                s.SetValue(8);
                // Text that is no number falls back to the minimum. The value goes from 0 to 3
                // under the limits, then to 8, then to 3 again: three changes.
                s.SetText(QStringLiteral("abc"));
            },
            3, "3", 3},
        {"clear sets min",
            [](TSpinEdit& s) {
                s.SetValue(8);
                s.Clear();
            },
            0, "0", 2},
        {"increment steps",
            [](TSpinEdit& s) {
                s.SetIncrement(5);
                // stepUp is the Qt spin box's own step. Each one must use Increment and run
                // OnChange: 5, then 10.
                s.stepUp();
                s.stepUp();
            },
            10, "10", 2},
    };
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    for (const SpinCase& c : cases) {
        auto* spin = new TSpinEdit(form);
        int changes = 0;
        spin->OnChange = [&](TObject* sender) {
            EXPECT_EQ(sender, spin);
            ++changes;
        };
        c.Act(*spin);
        EXPECT_EQ(spin->Value(), c.Value) << c.Name;
        EXPECT_EQ(spin->Text(), c.Text) << c.Name;
        EXPECT_EQ(changes, c.Changes) << c.Name;
    }
}

TEST(RangeAndRichControls, SpinEditTypedByTheUser)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    auto* spin = new TSpinEdit(form);
    spin->SetParent(form);
    spin->SetMinValue(1);
    spin->SetMaxValue(9999);
    spin->SetValue(30);
    QStringList changes;
    spin->OnChange = [&](TObject*) { changes << spin->Text(); };
    form->Show();
    spin->SetFocus();
    // With 30 selected the first key replaces it; otherwise the digits would join the old text.
    spin->SelectAll();
    ScriptedUi::Type(spin, QStringLiteral("45"));
    EXPECT_EQ(spin->Value(), 45);
    // OnChange runs for each key, so 4 is reported on the way to 45.
    EXPECT_EQ(changes, QStringList({"4", "45"}));
    // Letters are refused.
    ScriptedUi::Type(spin, QStringLiteral("x"));
    EXPECT_EQ(spin->Text(), "45");
    spin->SetReadOnly(true);
    ScriptedUi::Type(spin, QStringLiteral("1"));
    EXPECT_EQ(spin->Value(), 45);
    EXPECT_TRUE(spin->ReadOnly());
}

TEST(RangeAndRichControls, RichEditLinesKeepTheirColoursAndStyles)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    auto* rich = new TRichEdit(form);
    int changes = 0;
    rich->OnChange = [&](TObject*) { ++changes; };
    EXPECT_EQ(rich->Lines()->Count(), 0);
    rich->AppendLine(QStringLiteral("+----+"));
    rich->AppendLine(QStringLiteral("| ok |"), clGreen);
    rich->AppendLine(QStringLiteral("| no |"), clRed, fsBold | fsItalic);
    rich->AppendLine(QString());
    // Plain lines and edits of other lines leave the colours where they were.
    rich->Lines()->Add(QStringLiteral("plain"));
    rich->Lines()->Insert(0, QStringLiteral("top"));
    // After the insert the lines are top, the border, ok, no, the empty one and plain, so index 3
    // is the red line. Put swaps its text and must keep its colour and style.
    rich->Lines()->Put(3, QStringLiteral("| NO |"));
    rich->Lines()->Delete(1);
    // Four appends, one Add, one Insert, one Put and one Delete, each reported once.
    EXPECT_EQ(changes, 8);

    struct Expected
    {
        const char* Text;
        TColor Color;
        TFontStyles Style;
    };
    const Expected lines[] = {
        {"top", clDefault, {}},
        {"| ok |", clGreen, {}},
        {"| NO |", clRed, fsBold | fsItalic},
        {"", clDefault, {}},
        {"plain", clDefault, {}},
    };
    ASSERT_EQ(rich->Lines()->Count(), int(std::size(lines)));
    for (int i = 0; i < int(std::size(lines)); ++i) {
        EXPECT_EQ(rich->Lines()->Strings(i), QString::fromLatin1(lines[i].Text)) << i;
        EXPECT_EQ(rich->LineColor(i), lines[i].Color) << i;
        EXPECT_EQ(rich->LineStyle(i), lines[i].Style) << i;
    }
    // Each line ends in a break, the last one too, and the empty line shows as two breaks in a
    // row.
    EXPECT_EQ(rich->PlainText(), QStringLiteral("top\n| ok |\n| NO |\n\nplain\n"));
    EXPECT_EQ(rich->Lines()->Text(), rich->PlainText());

    rich->Lines()->Clear();
    EXPECT_EQ(rich->Lines()->Count(), 0);
    // An empty line added to an empty edit is a line.
    rich->AppendLine(QString());
    EXPECT_EQ(rich->Lines()->Count(), 1);
}

TEST(RangeAndRichControls, RichEditTextSetFromCodeAndTyped)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    auto* rich = new TRichEdit(form);
    rich->SetParent(form);
    int changes = 0;
    rich->OnChange = [&](TObject*) { ++changes; };
    // This text has no break at its end, unlike the text AppendLine builds, and b must still count
    // as a line.
    rich->SetText(QStringLiteral("a\nb"));
    EXPECT_EQ(rich->Lines()->Count(), 2);
    // The last line gets its break before the next one comes.
    rich->Lines()->Add(QStringLiteral("c"));
    EXPECT_EQ(rich->Lines()->ToStringList(), QStringList({"a", "b", "c"}));
    rich->Lines()->Delete(2);
    rich->Lines()->Delete(1);
    EXPECT_EQ(rich->Lines()->ToStringList(), QStringList({"a"}));
    EXPECT_EQ(changes, 4);

    form->Show();
    rich->SetFocus();
    rich->SetSelStart(0);
    ScriptedUi::Type(rich, QStringLiteral("x"));
    EXPECT_EQ(rich->Lines()->Strings(0), QStringLiteral("xa"));
    EXPECT_EQ(changes, 5);
    rich->SetReadOnly(true);
    ScriptedUi::Type(rich, QStringLiteral("y"));
    EXPECT_EQ(rich->Lines()->Strings(0), QStringLiteral("xa"));
    EXPECT_EQ(changes, 5);
}

// The memo and the rich edit share their text handling.
struct TextEditCase
{
    const char* name;
    std::function<TCustomEdit*(TForm*)> make;
    std::function<void(TCustomEdit*, const std::function<void()>&)> changeText;
};

class TextEdits : public ::testing::TestWithParam<TextEditCase>
{
};

// An exception thrown inside ChangeText must reach the caller, run no OnChange and leave later
// changes reported. The typed x is the proof: if the failed change had left reporting switched
// off, the count would stay at 1 instead of reaching 2.
TEST_P(TextEdits, AFailedChangeFromCodeLeavesTheEditListening)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    TCustomEdit* edit = GetParam().make(form);
    edit->SetParent(form);
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    edit->SetText(QStringLiteral("a"));
    EXPECT_EQ(changes, 1);
    EXPECT_THROW(GetParam().changeText(edit, [] { throw EInvalidOperation(QStringLiteral("falhou")); }),
        EInvalidOperation);
    EXPECT_EQ(changes, 1);
    form->Show();
    edit->SetFocus();
    edit->SetSelStart(99); // past the end: the caret goes to the end
    EXPECT_EQ(edit->SelStart(), 1);
    ScriptedUi::Type(edit->Widget(), QStringLiteral("x"));
    EXPECT_EQ(edit->Text(), QStringLiteral("ax"));
    EXPECT_EQ(changes, 2);
}

// Each row pairs make with a changeText that casts to the very type make creates, which is what
// makes the static_cast valid. A new kind needs both.
INSTANTIATE_TEST_SUITE_P(Kinds, TextEdits,
    ::testing::Values(
        TextEditCase{"Memo", [](TForm* f) -> TCustomEdit* { return new TMemo(f); },
            [](TCustomEdit* e, const std::function<void()>& c) { static_cast<TMemo*>(e)->ChangeText(c); }},
        TextEditCase{"RichEdit", [](TForm* f) -> TCustomEdit* { return new TRichEdit(f); },
            [](TCustomEdit* e, const std::function<void()>& c) {
                static_cast<TRichEdit*>(e)->ChangeText(c);
            }}),
    testsupport::CaseName());

TEST(RangeAndRichControls, RichEditFontIsTheTextsFont)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    auto* rich = new TRichEdit(form);
    const QString fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    rich->Font()->SetName(fixed);
    rich->Font()->SetSize(9);
    EXPECT_EQ(rich->document()->defaultFont().family(), fixed);
    EXPECT_EQ(rich->document()->defaultFont().pointSize(), 9);
}

} // namespace
