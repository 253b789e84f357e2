/*
 * Gives the window layer its shared vocabulary: modal results, message-box flags, button and
 * shift-state types, and the signatures of event handlers. Handlers are std::function objects that
 * get the sender as a pointer; those that can alter the outcome also get a reference, so what they
 * write to the key, close action or canClose goes back to the caller. An unassigned handler is
 * empty and must be tested before the call, since calling it throws std::bad_function_call.
 */
#pragma once

#include <QFlags>
#include <QList>

#include <functional>

namespace rtl {
class TComponent;
}

namespace vcl {

using TObject = rtl::TComponent;
using TNotifyEvent = std::function<void(TObject* sender)>;

// Modal results; the message-box answers have the same numbers (IDOK = mrOk ...).
using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrAll = 8;
inline constexpr TModalResult mrNoToAll = 9;
inline constexpr TModalResult mrYesToAll = 10;
inline constexpr TModalResult mrClose = 11;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Application.MessageBox flags: buttons, icon and default button, added together.
inline constexpr int MB_OK = 0x0;
inline constexpr int MB_OKCANCEL = 0x1;
inline constexpr int MB_ABORTRETRYIGNORE = 0x2;
inline constexpr int MB_YESNOCANCEL = 0x3;
inline constexpr int MB_YESNO = 0x4;
inline constexpr int MB_RETRYCANCEL = 0x5;
// The icon is a number in the second hex digit, not a set of bits: 0x30 contains both 0x10 and
// 0x20, so mask with 0xF0 and compare. MB_YESNO + MB_ICONQUESTION + MB_DEFBUTTON2 gives 0x124.
inline constexpr int MB_ICONHAND = 0x10;
inline constexpr int MB_ICONERROR = 0x10;
inline constexpr int MB_ICONSTOP = 0x10;
inline constexpr int MB_ICONQUESTION = 0x20;
inline constexpr int MB_ICONEXCLAMATION = 0x30;
inline constexpr int MB_ICONWARNING = 0x30;
inline constexpr int MB_ICONASTERISK = 0x40;
inline constexpr int MB_ICONINFORMATION = 0x40;
inline constexpr int MB_DEFBUTTON1 = 0x000;
inline constexpr int MB_DEFBUTTON2 = 0x100;
inline constexpr int MB_DEFBUTTON3 = 0x200;

// The icon of a message; mtCustom shows none.
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp,
    mbClose
};
// Buttons in the order they are given: {mbYes, mbNo}.
using TMsgDlgButtons = QList<TMsgDlgBtn>;

// The modal result a message button returns.
TModalResult ModalResultOf(TMsgDlgBtn button);

enum TCloseAction { caNone, caHide, caFree, caMinimize };

// One bit each, so states combine: Shift with Ctrl is 0x1 | 0x4 = 0x5.
enum TShiftStateFlag {
    ssShift = 0x1,
    ssAlt = 0x2,
    ssCtrl = 0x4,
    ssLeft = 0x8,
    ssRight = 0x10,
    ssMiddle = 0x20,
    ssDouble = 0x40
};
Q_DECLARE_FLAGS(TShiftState, TShiftStateFlag)

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

using TKeyPressEvent = std::function<void(TObject* sender, QChar& key)>;
using TKeyEvent = std::function<void(TObject* sender, int& key, TShiftState shift)>;
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TObject* sender, bool& canClose)>;

} // namespace vcl

// Makes ssShift | ssCtrl a TShiftState instead of a plain int.
Q_DECLARE_OPERATORS_FOR_FLAGS(vcl::TShiftState)
