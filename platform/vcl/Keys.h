#pragma once

#include "vcl/Types.h"

#include <QString>

class QKeyEvent;

namespace vcl {

// Windows virtual-key codes, as the windows' key handlers compare them.
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_F1 = 0x70;
inline constexpr int VK_F2 = 0x71;
inline constexpr int VK_F3 = 0x72;
inline constexpr int VK_F4 = 0x73;
inline constexpr int VK_F5 = 0x74;
inline constexpr int VK_F6 = 0x75;
inline constexpr int VK_F7 = 0x76;
inline constexpr int VK_F8 = 0x77;
inline constexpr int VK_F9 = 0x78;
inline constexpr int VK_F10 = 0x79;
inline constexpr int VK_F11 = 0x7A;
inline constexpr int VK_F12 = 0x7B;
inline constexpr int VK_OEM_PLUS = 0xBB;
inline constexpr int VK_OEM_COMMA = 0xBC;
inline constexpr int VK_OEM_MINUS = 0xBD;
inline constexpr int VK_OEM_PERIOD = 0xBE;

// A menu shortcut: the virtual key plus scShift, scCtrl and scAlt; 0 is none.
using TShortCut = int;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;

TShortCut ShortCut(int key, TShiftState shift = {});
// "Ins", "Esc", "Enter", "Ctrl+S", "Ctrl+Del", "Alt+Enter", "Ctrl+F4", "F9"... 0 when unknown.
TShortCut TextToShortCut(const QString& text);
QString ShortCutToText(TShortCut shortCut);

// The virtual key of a Qt key (0 when it has none) and back.
int VirtualKeyOf(int qtKey);
int QtKeyOf(int virtualKey);
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers ModifiersOf(TShiftState shift);
// The character a key press types, as the windows' OnKeyPress sees it: Enter #13,
// Esc #27, Backspace #8, Ctrl+letter its control code; a null QChar when none (Tab,
// Ins, Del, function keys...).
QChar KeyCharOf(const QKeyEvent& event);

} // namespace vcl
