/*
 * Sends scripted keys and clicks to small windows and checks who answers them. The table part
 * turns each shortcut from text and from Qt key into one value, then presses it in a window whose
 * popup menu holds it. The KeyWindow tests share a window in which menu items append their names
 * to log, so its order shows who answered and when. Together they pin a key's path: enabled menu
 * shortcuts, then the form's preview, then the focused control, with key-down before key press.
 * The last tests compare a user's click with Click called from code.
 */
#include "support/ScriptedUi.h"

#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/Keys.h"
#include "vcl/Label.h"
#include "vcl/Memo.h"
#include "vcl/MenuItem.h"
#include "vcl/Panel.h"
#include "vcl/PopupMenu.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

using namespace vcl;
using testsupport::ScriptedUi;

namespace {

// One row holds the same shortcut in three forms that must agree. For "Ctrl+S" these are the text,
// Qt::Key_S with ControlModifier, and scCtrl | 'S', a virtual key with the modifier flag added.
struct ShortCutCase
{
    // Also becomes the test's name once the plus signs are removed, so two rows may not differ by
    // a plus sign alone.
    const char* Text;
    // The member does not disturb the next line: a name before :: is looked up among namespaces
    // and types only.
    int Qt;
    Qt::KeyboardModifiers Modifiers;
    TShortCut Expected;
};

// The shortcuts the windows use.
const ShortCutCase kShortCuts[] = {
    {"Ins", Qt::Key_Insert, Qt::NoModifier, VK_INSERT},
    {"Enter", Qt::Key_Return, Qt::NoModifier, VK_RETURN},
    {"Esc", Qt::Key_Escape, Qt::NoModifier, VK_ESCAPE},
    {"Ctrl+S", Qt::Key_S, Qt::ControlModifier, scCtrl | 'S'},
    {"Ctrl+Del", Qt::Key_Delete, Qt::ControlModifier, scCtrl | VK_DELETE},
    {"F3", Qt::Key_F3, Qt::NoModifier, VK_F3},
    {"F9", Qt::Key_F9, Qt::NoModifier, VK_F9},
    {"F10", Qt::Key_F10, Qt::NoModifier, VK_F10},
    {"Alt+Enter", Qt::Key_Return, Qt::AltModifier, scAlt | VK_RETURN},
    {"Ctrl+F", Qt::Key_F, Qt::ControlModifier, scCtrl | 'F'},
    {"Ctrl+P", Qt::Key_P, Qt::ControlModifier, scCtrl | 'P'},
    {"Ctrl+G", Qt::Key_G, Qt::ControlModifier, scCtrl | 'G'},
    {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, scCtrl | 'Z'},
    {"Ctrl+Ins", Qt::Key_Insert, Qt::ControlModifier, scCtrl | VK_INSERT},
    {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier, scCtrl | VK_RETURN},
    {"Ctrl+F4", Qt::Key_F4, Qt::ControlModifier, scCtrl | VK_F4},
    {"Alt+F4", Qt::Key_F4, Qt::AltModifier, scAlt | VK_F4},
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShortCutCase; without it a failure would print the struct's bytes.
void PrintTo(const ShortCutCase& c, std::ostream* os)
{
    *os << c.Text;
}

class ShortCuts : public ::testing::TestWithParam<ShortCutCase>
{
};

TEST_P(ShortCuts, TextRoundTripsAndTheKeyRunsTheMenuItem)
{
    const ShortCutCase& c = GetParam();
    EXPECT_EQ(TextToShortCut(QString::fromLatin1(c.Text)), c.Expected);
    EXPECT_EQ(ShortCutToText(c.Expected), QString::fromLatin1(c.Text));
    // The third way to the value starts at the Qt key: for Alt+F4, Key_F4 gives the virtual key,
    // AltModifier the shift state, and ShortCut joins them.
    EXPECT_EQ(ShortCut(VirtualKeyOf(c.Qt), ShiftStateOf(c.Modifiers)), c.Expected);

    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    // The key is sent to this edit while the menu hangs on the form, so the shortcut must be found
    // from a child control.
    auto* edit = new TEdit(form);
    edit->SetParent(form);
    auto* menu = new TPopupMenu(form);
    form->SetPopupMenu(menu);
    auto* item = new TMenuItem(form);
    item->SetCaption(QStringLiteral("&Item"));
    item->SetShortCut(TextToShortCut(QString::fromLatin1(c.Text)));
    menu->Items()->Add(item);
    // A counter and not a flag, so that a key answered twice fails as well.
    int clicks = 0;
    item->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, item);
        ++clicks;
    };
    bool previewSaw = false;
    form->KeyPreview = true;
    form->OnKeyDown = [&](TObject*, int&, TShiftState) { previewSaw = true; };
    form->Show();
    ScriptedUi::Key(edit, c.Qt, c.Modifiers);
    EXPECT_EQ(clicks, 1);
    // Resolved on key-down, before the key preview.
    EXPECT_FALSE(previewSaw);
}

// googletest allows only letters, digits and underscores in these names, hence "Ctrl+Del" runs as
// CtrlDel.
INSTANTIATE_TEST_SUITE_P(Used, ShortCuts, ::testing::ValuesIn(kShortCuts),
    [](const auto& info) { return QString::fromLatin1(info.param.Text).remove(u'+').toStdString(); });

// edit lies in the panel and other directly on the form, so a key sent to edit has one more parent
// to pass than a key sent to other.
class KeyWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = new TForm(&ui.App());
        form->Created();
        // A layout made with a widget as parent installs itself there and is deleted with it, so
        // no pointer is kept.
        new QVBoxLayout(form);
        panel = new TPanel(form);
        new QVBoxLayout(panel);
        panel->SetParent(form);
        // Passing the form to the constructor does not place the control; SetParent does. That is
        // how edit sits in the panel although it is made with the form.
        edit = new TEdit(form);
        edit->SetName(QStringLiteral("E1"));
        edit->SetParent(panel);
        // Made after edit on purpose of order: the Enter rule test expects the focus to start in
        // edit and move on to this one.
        other = new TEdit(form);
        other->SetName(QStringLiteral("E2"));
        other->SetParent(form);
        formMenu = new TPopupMenu(form);
        form->SetPopupMenu(formMenu);
    }

    // Adds an item at the root of the menu and uses the name as caption too. Pressing its shortcut
    // appends that name to log. The item is returned so that a test can disable, hide or move it.
    TMenuItem* Item(TPopupMenu* menu, const QString& name, const QString& shortCut)
    {
        auto* item = new TMenuItem(form);
        item->SetName(name);
        item->SetCaption(name);
        item->SetShortCut(TextToShortCut(shortCut));
        item->OnClick = [this](TObject* s) { log << s->Name(); };
        menu->Items()->Add(item);
        return item;
    }

    ScriptedUi ui;
    QStringList log;
    TForm* form = nullptr;
    TPanel* panel = nullptr;
    TEdit* edit = nullptr;
    TEdit* other = nullptr;
    TPopupMenu* formMenu = nullptr;
};

// Enter is in the edit's and the panel's menu, and the edit's wins. Ins is in the panel's and the
// form's, and the panel's wins. Esc is found only in the form's.
TEST_F(KeyWindow, TheFocusedControlsMenuComesFirstThenItsParentsThenTheWindows)
{
    auto* editMenu = new TPopupMenu(form);
    auto* panelMenu = new TPopupMenu(form);
    edit->SetPopupMenu(editMenu);
    panel->SetPopupMenu(panelMenu);
    Item(editMenu, QStringLiteral("Modifica1"), QStringLiteral("Enter"));
    Item(panelMenu, QStringLiteral("PanelEnter"), QStringLiteral("Enter"));
    Item(panelMenu, QStringLiteral("PanelIns"), QStringLiteral("Ins"));
    Item(formMenu, QStringLiteral("FormIns"), QStringLiteral("Ins"));
    Item(formMenu, QStringLiteral("Sair1"), QStringLiteral("Esc"));
    form->Show();
    ScriptedUi::Key(edit, Qt::Key_Return);
    ScriptedUi::Key(edit, Qt::Key_Insert);
    ScriptedUi::Key(edit, Qt::Key_Escape);
    // Outside the panel only the window's menu applies.
    ScriptedUi::Key(other, Qt::Key_Insert);
    // No menu on the way from other holds Enter, so five presses leave four names in log.
    ScriptedUi::Key(other, Qt::Key_Return);
    EXPECT_EQ(log, QStringList({"Modifica1", "PanelIns", "Sair1", "FormIns"}));
}

TEST_F(KeyWindow, ADisabledItemsShortcutDoesNothingAndTheKeyGoesOn)
{
    TMenuItem* grava = Item(formMenu, QStringLiteral("Grava1"), QStringLiteral("Ctrl+S"));
    grava->SetEnabled(false);
    auto* sub = new TMenuItem(form);
    sub->SetCaption(QStringLiteral("Mais"));
    formMenu->Items()->Add(sub);
    // Item puts this one at the menu's root, and the Add below it places it under sub. It stays
    // enabled itself; the disabled parent alone must silence F3.
    TMenuItem* below = Item(formMenu, QStringLiteral("Abaixo"), QStringLiteral("F3"));
    sub->Add(below);
    sub->SetEnabled(false);
    QStringList keys;
    form->KeyPreview = true;
    // Turning key and shift state back into text checks the modifiers along with the key.
    form->OnKeyDown
        = [&](TObject*, int& key, TShiftState shift) { keys << ShortCutToText(ShortCut(key, shift)); };
    form->Show();
    ScriptedUi::Key(edit, Qt::Key_S, Qt::ControlModifier);
    ScriptedUi::Key(edit, Qt::Key_F3);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(keys, QStringList({"Ctrl+S", "F3"}));
    // Click from code does not run a disabled item either.
    grava->Click();
    EXPECT_TRUE(log.isEmpty());
    // Enabling the item again is enough to bring its shortcut back, with no need to set it anew.
    grava->SetEnabled(true);
    ScriptedUi::Key(edit, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(log, QStringList({"Grava1"}));
}

// Hidden is not disabled: an item taken out of sight keeps answering its key.
TEST_F(KeyWindow, AnInvisibleItemsShortcutStillWorks)
{
    TMenuItem* localizar = Item(formMenu, QStringLiteral("Localizar"), QStringLiteral("F9"));
    localizar->SetVisible(false);
    form->Show();
    ScriptedUi::Key(edit, Qt::Key_F9);
    EXPECT_EQ(log, QStringList({"Localizar"}));
}

// "a" passes the form, then the edit, and is inserted. "x" is set to a null character by the form,
// so the edit neither logs nor inserts it.
TEST_F(KeyWindow, KeyPreviewSeesKeysFirstAndZeroDropsThem)
{
    form->KeyPreview = true;
    form->OnKeyPress = [&](TObject*, QChar& key) {
        log << QStringLiteral("form ") + key;
        if (key == u'x')
            key = QChar();
    };
    edit->OnKeyPress = [&](TObject*, QChar& key) { log << QStringLiteral("edit ") + key; };
    // Key-down carries a virtual key code, which is the capital for a letter, so a typed "q"
    // arrives as 'Q'. Key press carries the character itself.
    edit->OnKeyDown = [&](TObject*, int& key, TShiftState) {
        if (key == 'Q')
            key = 0;
    };
    form->Show();
    ScriptedUi::Type(edit, QStringLiteral("axq"));
    EXPECT_EQ(edit->Text(), QStringLiteral("a"));
    // "q" was dropped on key-down: no key press for it at all.
    EXPECT_EQ(log, QStringList({"form a", "edit a", "form x"}));
}

TEST_F(KeyWindow, AHandlerCanChangeTheTypedCharacter)
{
    // The character is passed by reference and read back after the handler, so "1,5" is inserted
    // as "1.5".
    edit->OnKeyPress = [](TObject*, QChar& key) {
        if (key == u',')
            key = u'.';
    };
    other->SetCharCase(ecUpperCase);
    form->Show();
    ScriptedUi::Type(edit, QStringLiteral("1,5"));
    ScriptedUi::Type(other, QStringLiteral("são"));
    EXPECT_EQ(edit->Text(), QStringLiteral("1.5"));
    EXPECT_EQ(other->Text(), QStringLiteral("SÃO"));
    // Text set from code goes through no key press, yet the upper-case rule must hold for it too.
    other->SetText(QStringLiteral("abc"));
    EXPECT_EQ(other->Text(), QStringLiteral("ABC"));
}

TEST_F(KeyWindow, TheEnterRuleOfTheBaseWindows)
{
    // Made after the fixture's edits, so Enter walks from edit to other to memo.
    auto* memo = new TMemo(form);
    memo->SetParent(form);
    // The base windows' FormKeyPress: Enter moves on, except in a memo.
    form->KeyPreview = true;
    form->OnKeyPress = [this](TObject*, QChar& key) {
        if (key != QChar(13) || dynamic_cast<TMemo*>(form->ActiveControl()))
            return;
        // Cleared so that the control does not handle the Enter as well once the focus moves.
        key = QChar();
        form->SelectNext(form->ActiveControl(), true, true);
    };
    form->Show();
    ASSERT_EQ(form->ActiveControl(), edit);
    ScriptedUi::Key(edit, Qt::Key_Return);
    EXPECT_EQ(form->ActiveControl(), other);
    ScriptedUi::Key(other, Qt::Key_Return);
    EXPECT_EQ(form->ActiveControl(), memo);
    // In the memo the handler returns before touching the key, so Enter splits the text into "a"
    // and "b" and the focus stays.
    ScriptedUi::Type(memo, QStringLiteral("a"));
    ScriptedUi::Key(memo, Qt::Key_Return);
    ScriptedUi::Type(memo, QStringLiteral("b"));
    EXPECT_EQ(form->ActiveControl(), memo);
    EXPECT_EQ(memo->Lines()->ToStringList(), QStringList({"a", "b"}));
}

TEST_F(KeyWindow, AcceleratorsClickButtonsAndFocusLabelledControls)
{
    auto* novo = new TButton(form);
    novo->SetCaption(QStringLiteral("&Novo"));
    novo->SetParent(form);
    novo->OnClick = [this](TObject*) { log << QStringLiteral("novo"); };
    auto* grava = new TSpeedButton(form);
    grava->SetCaption(QStringLiteral("&Grava"));
    grava->SetParent(form);
    grava->OnClick = [this](TObject*) { log << QStringLiteral("grava"); };
    auto* label = new TLabel(form);
    label->SetCaption(QStringLiteral("&Cliente"));
    // A label takes no focus itself; Alt+C must hand it to this control.
    label->SetFocusControl(other);
    label->SetParent(form);
    auto* box = new TCheckBox(form);
    box->SetCaption(QStringLiteral("&Ativo"));
    box->SetParent(form);
    form->Show();
    EXPECT_EQ(label->text(), QStringLiteral("&Cliente"));
    ScriptedUi::Key(edit, Qt::Key_N, Qt::AltModifier);
    ScriptedUi::Key(edit, Qt::Key_G, Qt::AltModifier);
    ScriptedUi::Key(edit, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(form->ActiveControl(), other);
    ScriptedUi::Key(other, Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(box->Checked());
    // From here Alt+N must do nothing, so log keeps its two entries.
    novo->SetEnabled(false);
    ScriptedUi::Key(edit, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(log, QStringList({"novo", "grava"}));
}

TEST(Click, FromCodeRunsOnDisabledControlsAndTheUsersClickDoesNot)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    auto* button = new TButton(form);
    button->SetParent(form);
    auto* speed = new TSpeedButton(form);
    speed->SetParent(form);
    // Both buttons share the counter: 0 after two user clicks while disabled, 2 after two calls
    // from code, 3 once the enabled button is clicked.
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    speed->OnClick = [&](TObject*) { ++clicks; };
    form->Show();
    button->SetEnabled(false);
    speed->SetEnabled(false);
    button->click(); // Qt's click is the user's
    speed->click();
    EXPECT_EQ(clicks, 0);
    button->Click();
    speed->Click();
    EXPECT_EQ(clicks, 2);
    button->SetEnabled(true);
    button->click();
    EXPECT_EQ(clicks, 3);
}

// Exceptions must not travel through Qt's event handling, so a user's click ends at the
// application's OnException, while code calling Click gets the exception itself.
TEST(Click, AUsersClickRunsInTheGuardAndClickFromCodePropagates)
{
    ScriptedUi ui;
    QString reported;
    ui.App().OnException = [&](TObject*, const rtl::Exception& e) { reported = e.Message(); };
    auto* form = new TForm(&ui.App());
    form->Created();
    auto* button = new TButton(form);
    button->SetParent(form);
    button->OnClick = [](TObject*) { throw rtl::Exception(QStringLiteral("falhou")); };
    form->Show();
    button->click();
    EXPECT_EQ(reported, QStringLiteral("falhou"));
    // Emptied so that the last check cannot be met by the first click's message.
    reported.clear();
    EXPECT_THROW(button->Click(), rtl::Exception);
    EXPECT_TRUE(reported.isEmpty());
}

} // namespace
