/*
 * Plays the user for a test: the constructor joins an application to a scripted driver whose
 * complaints become test failures, and the static helpers send key events straight to a widget.
 * The destructor checks for unused steps, then frees the application and the windows awaiting
 * deletion.
 */
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace testsupport {

namespace {

QString TextOfKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Escape:
        return QString(QChar(27));
    case Qt::Key_Backspace:
        return QString(QChar(8));
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Space:
        return QStringLiteral(" ");
    default:
        break;
    }
    // Ctrl and Alt suppress the text of letters and digits only; the keys handled above keep
    // theirs, so Ctrl+Enter still gives "\r".
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
        return {};
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
        const QChar c(qtKey);
        return QString(modifiers & Qt::ShiftModifier ? c : c.toLower());
    }
    return {};
}

} // namespace

ScriptedUi::ScriptedUi()
    : driver_(new vcl::ScriptedUiDriver)
    , app_(std::make_unique<vcl::TApplication>())
{
    driver_->SetFailureHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    // The application takes ownership here; driver_ stays as a plain pointer, usable only while
    // app_ lives, so the destructor calls VerifyDone before the reset.
    app_->SetDriver(std::unique_ptr<vcl::UiDriver>(driver_));
    app_->SetTitle(QStringLiteral("Teste"));
}

ScriptedUi::~ScriptedUi()
{
    driver_->VerifyDone();
    app_.reset();
    FlushDeferredDeletes();
}

void ScriptedUi::Key(QWidget* target, int qtKey, Qt::KeyboardModifiers modifiers, const QString& text)
{
    // Only a null text asks for the default; an empty but non-null one sends the key without text.
    const QString typed = text.isNull() ? TextOfKey(qtKey, modifiers) : text;
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, typed);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, typed);
    QCoreApplication::sendEvent(target, &release);
}

void ScriptedUi::Type(QWidget* target, const QString& text)
{
    for (const QChar c : text) {
        // Qt's key codes of the Latin-1 characters are their upper-case code points.
        const QChar upper = c.toUpper();
        // For example ç becomes Ç, 0xC7, and is sent as that key, while ÿ has its capital at 0x178
        // and goes out as Key_unknown with its text intact.
        const int key = upper.unicode() >= 0x20 && upper.unicode() <= 0xFF ? int(upper.unicode())
                                                                           : int(Qt::Key_unknown);
        Key(target, key, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
    }
}

void ScriptedUi::FlushDeferredDeletes()
{
    // Qt leaves deferred deletes to the event loop, so without this call they could outlast the
    // test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace testsupport
