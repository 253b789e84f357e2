/*
 * Converts keys between shortcut text, TShortCut values, virtual keys and Qt's key codes, and
 * derives modifier sets and typed characters from Qt's events. Two tables hold the irregular keys
 * and are searched from the top, so the order of their rows decides which of several matches wins.
 * Function keys, letters and digits are computed from their ranges instead. A key without a
 * counterpart gives 0, an empty string or a null character, which callers must be ready for.
 */
#include "vcl/Keys.h"

#include <QKeyEvent>

namespace vcl {

namespace {

struct KeyName
{
    int Key;
    const char* Name;
};

// The first name of a key is the one written back.
const KeyName kKeyNames[] = {
    {VK_BACK, "BkSp"},
    {VK_BACK, "Backspace"},
    {VK_TAB, "Tab"},
    {VK_ESCAPE, "Esc"},
    {VK_ESCAPE, "Escape"},
    {VK_RETURN, "Enter"},
    {VK_RETURN, "Return"},
    {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"},
    {VK_NEXT, "PgDn"},
    {VK_END, "End"},
    {VK_HOME, "Home"},
    {VK_LEFT, "Left"},
    {VK_UP, "Up"},
    {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},
    {VK_INSERT, "Ins"},
    {VK_INSERT, "Insert"},
    {VK_DELETE, "Del"},
    {VK_DELETE, "Delete"},
};

// Several Qt keys may share a virtual key. Going back, the first row wins: VK_RETURN gives
// Key_Return, not Key_Enter, and VK_TAB gives Key_Tab.
struct KeyPair
{
    int Qt;
    int Vk;
};

const KeyPair kKeyPairs[] = {
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD},
};

} // namespace

TShortCut ShortCut(int key, TShiftState shift)
{
    // The key takes the low byte alone, which is where ShortCutToText reads it back; the modifier
    // flags are added to it.
    TShortCut result = key & 0xFF;
    if (shift.testFlag(ssShift))
        result |= scShift;
    if (shift.testFlag(ssCtrl))
        result |= scCtrl;
    if (shift.testFlag(ssAlt))
        result |= scAlt;
    return result;
}

// Strips the modifiers, then tries the rest as a key name, a function key and a single letter or
// digit. "ctrl+shift+f5" loses "ctrl+" in the first pass and "shift+" in the second, and "f5"
// becomes VK_F1 + 4.
TShortCut TextToShortCut(const QString& text)
{
    QString rest = text.trimmed();
    TShortCut modifiers = 0;
    const struct
    {
        const char* Prefix;
        TShortCut Flag;
    } prefixes[] = {{"Shift+", scShift}, {"Ctrl+", scCtrl}, {"Alt+", scAlt}};
    // Passes repeat until one strips nothing, so the modifiers may come in any order.
    for (bool found = true; found;) {
        found = false;
        for (const auto& prefix : prefixes) {
            const QString p = QString::fromLatin1(prefix.Prefix);
            // The size test keeps a prefix with nothing after it as the key text; "Ctrl+" alone
            // then matches no key and gives 0.
            if (rest.startsWith(p, Qt::CaseInsensitive) && rest.size() > p.size()) {
                modifiers |= prefix.Flag;
                rest = rest.mid(p.size());
                found = true;
            }
        }
    }
    int key = 0;
    for (const KeyName& name : kKeyNames) {
        if (rest.compare(QLatin1String(name.Name), Qt::CaseInsensitive) == 0) {
            key = name.Key;
            break;
        }
    }
    // Two characters at least, so that "F" alone is left for the letter test below.
    if (key == 0 && rest.size() >= 2 && rest.at(0).toUpper() == u'F') {
        bool ok = false;
        const int n = rest.mid(1).toInt(&ok);
        if (ok && n >= 1 && n <= 24)
            key = VK_F1 + n - 1;
    }
    if (key == 0 && rest.size() == 1) {
        const QChar c = rest.at(0).toUpper();
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            key = c.unicode();
    }
    // An unknown key drops its modifiers too, so 0 is the one value for no shortcut.
    return key == 0 ? 0 : (key | modifiers);
}

// Writes the modifiers in a fixed order, whatever order they were read in: "Ctrl+Shift+Delete"
// comes back as "Shift+Ctrl+Del". A key without a name gives an empty string, even with modifiers
// set.
QString ShortCutToText(TShortCut shortCut)
{
    const int key = shortCut & 0xFF;
    QString name;
    for (const KeyName& entry : kKeyNames) {
        if (entry.Key == key) {
            name = QString::fromLatin1(entry.Name);
            break;
        }
    }
    if (name.isEmpty() && key >= VK_F1 && key <= VK_F1 + 23)
        name = u'F' + QString::number(key - VK_F1 + 1);
    if (name.isEmpty() && ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')))
        name = QChar(key);
    if (name.isEmpty())
        return {};
    QString prefix;
    if (shortCut & scShift)
        prefix += QStringLiteral("Shift+");
    if (shortCut & scCtrl)
        prefix += QStringLiteral("Ctrl+");
    if (shortCut & scAlt)
        prefix += QStringLiteral("Alt+");
    return prefix + name;
}

int VirtualKeyOf(int qtKey)
{
    for (const KeyPair& pair : kKeyPairs) {
        if (pair.Qt == qtKey)
            return pair.Vk;
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return VK_F1 + (qtKey - Qt::Key_F1);
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey; // the same codes as the virtual keys
    return 0;
}

// The inverse of VirtualKeyOf, except where several Qt keys share one virtual key.
int QtKeyOf(int virtualKey)
{
    for (const KeyPair& pair : kKeyPairs) {
        if (pair.Vk == virtualKey)
            return pair.Qt;
    }
    if (virtualKey >= VK_F1 && virtualKey <= VK_F1 + 23)
        return Qt::Key_F1 + (virtualKey - VK_F1);
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
        return virtualKey;
    return 0;
}

// Only Shift, Ctrl and Alt are carried over; Qt's other modifiers, such as the keypad's, are
// dropped.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers)
{
    TShiftState shift;
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    return shift;
}

Qt::KeyboardModifiers ModifiersOf(TShiftState shift)
{
    Qt::KeyboardModifiers modifiers;
    if (shift.testFlag(ssShift))
        modifiers |= Qt::ShiftModifier;
    if (shift.testFlag(ssCtrl))
        modifiers |= Qt::ControlModifier;
    if (shift.testFlag(ssAlt))
        modifiers |= Qt::AltModifier;
    return modifiers;
}

// Gives the character a key press types, or a null QChar when it types none. Enter, Escape and
// Backspace get fixed control codes whatever text the event carries.
QChar KeyCharOf(const QKeyEvent& event)
{
    const int key = event.key();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    case Qt::Key_Escape:
        return QChar(27);
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Tab:
    case Qt::Key_Backtab: // moves the focus; no character
    case Qt::Key_Delete:
    case Qt::Key_Insert:
        return {};
    default:
        break;
    }
    // Tested before Ctrl, so Ctrl+Alt with a letter gives no character either.
    if (event.modifiers() & Qt::AltModifier)
        return {};
    // Ctrl with a letter gives its control code: Ctrl+A is 1, Ctrl+C is 3, Ctrl+Z is 26.
    if ((event.modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return QChar(key - Qt::Key_A + 1);
    const QString text = event.text();
    if (text.isEmpty())
        return {};
    const QChar c = text.at(0);
    // 0x7F is the DEL control code, which does not count as typed text.
    if (c.unicode() == 0x7F)
        return {};
    return c;
}

} // namespace vcl
