/*
 * Drives a numeric edit with Qt key, mouse and focus events and checks its text, its value and
 * where the focus ends up. The fixture builds an application with a scripted user, a form, the
 * numeric edit and a plain edit to move the focus to. Tests prepare the edit with setState, send
 * keys through type and compare text, caret and selection as the one string that state returns.
 * Focus must be settled before the text is set, because entering the edit rewrites and selects
 * what it holds. The range tests add limits and count the exit and enter events.
 */
#include "common/NumEdit.h"

#include "vcl/Application.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/ScriptedUiDriver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>

namespace {

using kalder2::TNumEdit;

// A window with a numeric edit and a plain edit after it, under the scripted user.
class NumEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app = std::make_unique<vcl::TApplication>();
        auto driver = std::make_unique<vcl::ScriptedUiDriver>();
        // Taken before the move below, which leaves driver empty; from then on the application
        // holds the object and ui only points to it.
        ui = driver.get();
        ui->SetFailureHandler([](const QString& failure) { ADD_FAILURE() << failure.toStdString(); });
        app->SetDriver(std::move(driver));
        form = new vcl::TForm(app.get());
        form->Created();
        form->SetName(QStringLiteral("F_Teste"));
        edit = new TNumEdit(form);
        edit->SetName(QStringLiteral("edValor"));
        edit->SetParent(form);
        next = new vcl::TEdit(form);
        next->SetName(QStringLiteral("E_Proximo"));
        next->SetParent(form);
        form->Show();
    }

    void TearDown() override { ui->VerifyDone(); }

    // Types one character through the window layer's key pipeline.
    void type(QChar c, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // For letters and digits Qt's key codes equal the upper-case character: 'a' gives 0x41,
        // the code of Qt::Key_A. Backspace has a code of its own, hence the branch below.
        int key = c.toUpper().unicode();
        QString text(c);
        if (c == QChar(8)) {
            key = Qt::Key_Backspace;
        } else if (modifiers & Qt::ControlModifier) {
            // With Ctrl held a letter arrives as its control character: 'c' becomes 'C', and 67 -
            // 65 + 1 = 3.
            text = QString(QChar(c.toUpper().unicode() - 'A' + 1));
        }
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(edit, &press);
    }

    void typeText(const QString& text)
    {
        for (QChar c : text)
            type(c);
    }

    // The text and the caret, as "12|,34" (a selection as "[12,34]").
    QString state() const
    {
        QString text = edit->Text();
        const int start = edit->SelStart();
        const int length = edit->SelLength();
        // The closing bracket goes in first, since inserting the opening one would shift it. For
        // "12,50" with start 0 and length 5 they land at 5 and then 0.
        if (length > 0)
            return text.insert(start + length, u']').insert(start, u'[');
        return text.insert(start, u'|');
    }

    // The text comes first, as caret and selection are positions in it. Call this after SetFocus,
    // or entering the edit replaces the state.
    void setState(const QString& text, int caret, int selection = 0)
    {
        edit->SetText(text);
        edit->SetSelStart(caret);
        edit->SetSelLength(selection);
    }

    std::unique_ptr<vcl::TApplication> app;
    vcl::ScriptedUiDriver* ui = nullptr;
    vcl::TForm* form = nullptr;
    TNumEdit* edit = nullptr;
    vcl::TEdit* next = nullptr;
};

// Zero for both limits means no range is checked, which lets NoRangeLetsAnyValueLeave leave with
// -1e9.
TEST_F(NumEdit, StartsRightAlignedWithTwoDecimalsAndNoRange)
{
    EXPECT_EQ(edit->ClassName(), QStringLiteral("TNumEdit"));
    EXPECT_NE(dynamic_cast<vcl::TCustomEdit*>(edit), nullptr);
    EXPECT_EQ(edit->Alignment(), vcl::taRightJustify);
    EXPECT_EQ(edit->Decimals(), 2);
    EXPECT_EQ(edit->Text(), QStringLiteral("0,00"));
    EXPECT_TRUE(edit->ShowSeparator());
    EXPECT_EQ(edit->MinValue(), 0);
    EXPECT_EQ(edit->MaxValue(), 0);
}

// Full stops and letters are skipped, and digits after the first comma are decimals: "12,3,4"
// reads 12, then 3 and 4, so 12.34. Without any digit the value is 0, not an error.
TEST_F(NumEdit, ValueReadsDigitsAndTheFirstSeparatorOnly)
{
    const struct
    {
        QString text;
        double value;
    } cases[] = {
        {"-1.234,5", -1234.5}, {"12,3,4", 12.34}, {"1.234.567", 1234567}, {",5", 0.5}, {"-0,00", 0}, {"-", 0},
        {"", 0}, {"abc", 0}, {"R$ 7,25x", 7.25},
        {"edValor", 0}, // the control's name, as shown at design time
        {"3-4", 34}, // only a leading minus makes it negative
    };
    for (const auto& c : cases) {
        edit->SetText(c.text);
        EXPECT_DOUBLE_EQ(edit->Value(), c.value) << c.text.toStdString();
        // Negative zero compares equal to 0, so the check above would accept it for "-0,00"; the
        // sign bit tells the two apart.
        EXPECT_FALSE(std::signbit(edit->Value()) && edit->Value() == 0) << c.text.toStdString();
    }
}

TEST_F(NumEdit, ValueAndDecimalsFormatTheTextAndThePaintedValue)
{
    edit->SetValue(1234.5);
    EXPECT_EQ(edit->Text(), QStringLiteral("1234,50"));
    EXPECT_EQ(edit->DisplayText(), QStringLiteral("1.234,50"));
    edit->SetShowSeparator(false);
    EXPECT_EQ(edit->DisplayText(), QStringLiteral("1234,50"));
    edit->SetShowSeparator(true);
    edit->SetDecimals(3);
    EXPECT_EQ(edit->Text(), QStringLiteral("1234,500"));
    edit->SetValue(-9876543.25);
    EXPECT_EQ(edit->DisplayText(), QStringLiteral("-9.876.543,250"));
    edit->SetDecimals(0);
    edit->SetValue(42);
    EXPECT_EQ(edit->Text(), QStringLiteral("42"));
}

TEST_F(NumEdit, FocusEntryRewritesTheTextAndSelectsIt)
{
    // Leaving first makes the later SetFocus a real entry, whichever control Show made active.
    next->SetFocus();
    edit->SetText(QStringLiteral("12abc,5x"));
    edit->SetFocus();
    EXPECT_EQ(state(), QStringLiteral("[12,50]"));
    // While focused, a value set from code is selected too.
    edit->SetValue(3);
    EXPECT_EQ(state(), QStringLiteral("[3,00]"));
}

struct KeyCase
{
    const char* name;
    QString text;
    int caret;
    int selection;
    QChar key;
    QString expected; // text with the caret "|" or the selection "[...]"
    bool beep;
    int decimals = 2;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be dumped as
// bytes.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class NumEditKeys : public NumEdit, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(NumEditKeys, FilterAndPlaceTheTypedCharacter)
{
    const KeyCase& c = GetParam();
    // Decimals and focus go before the text because both rewrite it; set earlier, the text would
    // not meet the key as the case gives it.
    edit->SetDecimals(std::uint8_t(c.decimals));
    edit->SetFocus();
    setState(c.text, c.caret, c.selection);
    const int beeps = ui->BeepCount();
    type(c.key);
    EXPECT_EQ(state(), c.expected);
    EXPECT_EQ(ui->BeepCount() - beeps, c.beep ? 1 : 0);
}

const QChar kBackspace(8);

// In "12,34" with the caret behind the 3, a 9 goes in there and the 4 falls out, giving 12,39; at
// the very end no digit can give way, so the key is refused. A comma after the 2 of "12345" makes
// 12,345, cut to 12,34. A minus moves the caret along with the text, from 2 to 3 and back, but a
// caret at 0 stays at 0.
INSTANTIATE_TEST_SUITE_P(Keys, NumEditKeys,
    ::testing::Values(KeyCase{"digit_typed", "12", 2, 0, u'3', "123|", false},
        KeyCase{"letter_refused", "12", 2, 0, u'a', "12|", true},
        KeyCase{"blank_refused", "12", 1, 0, u' ', "1|2", true},
        // The decimal part is full.
        KeyCase{"full_decimals_at_end_refused", "12,34", 5, 0, u'5', "12,34|", true},
        KeyCase{"full_decimals_backspace_works", "12,34", 5, 0, kBackspace, "12,3|", false},
        KeyCase{"full_decimals_inside_replaces_last", "12,34", 4, 0, u'9', "12,39|", false},
        KeyCase{"full_decimals_integer_part_free", "12,34", 1, 0, u'7', "17|2,34", false},
        KeyCase{"full_decimals_selection_replaced", "12,34", 3, 2, u'7', "12,7|", false},
        // Separators.
        KeyCase{"comma_with_separator_jumps_after_it", "12,34", 0, 0, u',', "12,|34", false},
        KeyCase{"full_stop_is_the_separator", "12,34", 1, 0, u'.', "12,|34", false},
        KeyCase{"separator_cuts_to_decimals", "12345", 2, 0, u',', "12,|34", false},
        KeyCase{"separator_at_end", "12", 2, 0, u'.', "12,|", false},
        KeyCase{"separator_refused_without_decimals", "12", 2, 0, u',', "12|", true, 0},
        KeyCase{"separator_replaces_whole_selection", "12,34", 0, 5, u',', ",|", false},
        // The sign.
        KeyCase{"minus_makes_negative_keeping_the_caret", "5,00", 2, 0, u'-', "-5,|00", false},
        KeyCase{"minus_makes_positive_again", "-5,00", 3, 0, u'-', "5,|00", false},
        KeyCase{"minus_on_zero_does_nothing", "0,00", 1, 0, u'-', "0|,00", false},
        KeyCase{"minus_replaces_whole_selection", "5,00", 0, 4, u'-', "-|", false},
        KeyCase{"nothing_before_the_sign", "-5,00", 0, 0, u'1', "|-5,00", true},
        KeyCase{"minus_before_the_sign_toggles", "-5,00", 0, 0, u'-', "|5,00", false},
        KeyCase{"digit_after_the_sign", "-5,00", 1, 0, u'1', "-1|5,00", false}));

TEST_F(NumEdit, OwnKeyPressHandlerRunsFirstAndMayDropTheKey)
{
    QString seen;
    // The key is recorded before it is changed, and the null character drops it. A 9 would pass
    // the edit's own filter, so its absence is the handler's doing.
    edit->OnKeyPress = [&seen](vcl::TObject*, QChar& key) {
        seen += key;
        if (key == u'9')
            key = QChar();
    };
    edit->SetFocus();
    setState(QStringLiteral("1"), 1);
    type(u'9');
    type(u'2');
    EXPECT_EQ(seen, QStringLiteral("92"));
    EXPECT_EQ(state(), QStringLiteral("12|"));
}

TEST_F(NumEdit, TypedTextEndsAsTheValue)
{
    edit->SetFocus();
    setState(QString(), 0);
    // The full stop goes in as a comma, 5 and 6 fill the two decimals and the 7 is refused, so the
    // value is cut and not rounded to 1234.57.
    typeText(QStringLiteral("1234.567"));
    EXPECT_EQ(edit->Text(), QStringLiteral("1234,56"));
    EXPECT_DOUBLE_EQ(edit->Value(), 1234.56);
}

class NumEditRange : public NumEdit
{
protected:
    // The edit starts focused with 0,00, below the minimum of 1, so a test must set a value from 1
    // to 10 before the focus can leave.
    void SetUp() override
    {
        NumEdit::SetUp();
        edit->SetMinValue(1);
        edit->SetMaxValue(10);
        edit->OnExit = [this](vcl::TObject*) { ++exits; };
        next->OnEnter = [this](vcl::TObject*) { ++nextEntered; };
        edit->SetFocus();
    }

    // Both counters stay at 0 when leaving is refused, as the range check comes before either
    // event.
    int exits = 0;
    int nextEntered = 0;
};

TEST_F(NumEditRange, OutOfRangeKeepsTheFocusAndCallsTheHandler)
{
    int outOfRange = 0;
    edit->OnOutOfRange = [&](vcl::TObject* sender) {
        EXPECT_EQ(sender, edit);
        ++outOfRange;
    };
    // A value outside the range is accepted here; the check waits until the focus is about to
    // leave.
    edit->SetValue(0);
    next->SetFocus();
    EXPECT_EQ(outOfRange, 1);
    EXPECT_EQ(form->ActiveControl(), edit);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(nextEntered, 0);
    EXPECT_EQ(state(), QStringLiteral("[0,00]"));
    EXPECT_EQ(ui->BeepCount(), 0);

    // Taking the focus off the control altogether is refused the same way.
    form->SetActiveControl(nullptr);
    EXPECT_EQ(outOfRange, 2);
    EXPECT_EQ(form->ActiveControl(), edit);
}

TEST_F(NumEditRange, OutOfRangeWithoutHandlerBeeps)
{
    edit->SetValue(10.01);
    next->SetFocus();
    EXPECT_EQ(ui->BeepCount(), 1);
    EXPECT_EQ(form->ActiveControl(), edit);
    EXPECT_EQ(exits, 0);
}

TEST_F(NumEditRange, BothBoundsAreInside)
{
    for (double value : {1.0, 10.0, 5.5}) {
        edit->SetFocus();
        edit->SetValue(value);
        next->SetFocus();
        EXPECT_EQ(form->ActiveControl(), next) << value;
    }
    EXPECT_EQ(exits, 3);
    EXPECT_EQ(nextEntered, 3);
    EXPECT_EQ(ui->BeepCount(), 0);
}

TEST_F(NumEdit, NoRangeLetsAnyValueLeave)
{
    edit->SetFocus();
    edit->SetValue(-1e9);
    next->SetFocus();
    EXPECT_EQ(form->ActiveControl(), next);
    EXPECT_EQ(ui->BeepCount(), 0);
}

TEST_F(NumEdit, PaintsTheFormattedValueWhileUnfocused)
{
    next->SetFocus();
    edit->SetValue(1234567.5);
    edit->resize(160, 24);
    const QImage unfocused = edit->grab().toImage();
    // Some pixels carry the text's colour, none of it in the left half for a right-aligned value.
    const QColor ink = edit->palette().color(QPalette::Text);
    int left = 0;
    int right = 0;
    for (int y = 3; y < unfocused.height() - 3; ++y) {
        for (int x = 3; x < unfocused.width() - 3; ++x) {
            // Only exact matches count; smoothed edge pixels blend with the background and are
            // passed over.
            if (unfocused.pixelColor(x, y) == ink)
                ++(x < unfocused.width() / 3 ? left : right);
        }
    }
    EXPECT_GT(right, 0);
    EXPECT_EQ(left, 0);
}

} // namespace

namespace {

TEST_F(NumEdit, AClickThatBringsTheFocusSelectsEverything)
{
    next->SetFocus();
    edit->SetValue(12.5);
    const QPointF inside(4, edit->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, inside, edit->mapToGlobal(inside), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, edit->mapToGlobal(inside), Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    // As the window system delivers a click on an unfocused edit: the focus first, then the press.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(edit, &focusIn);
    QApplication::sendEvent(edit, &press);
    QApplication::sendEvent(edit, &release);
    EXPECT_EQ(form->ActiveControl(), edit);
    // A press normally places the caret and clears the selection, so this shows that the click
    // bringing the focus leaves the entry's selection alone.
    EXPECT_EQ(state(), QStringLiteral("[12,50]"));

    // A second click, with the focus already there, places the caret.
    QApplication::sendEvent(edit, &press);
    QApplication::sendEvent(edit, &release);
    EXPECT_EQ(edit->SelLength(), 0);
}

} // namespace
