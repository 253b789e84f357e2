#pragma once

#include "vcl/Application.h"
#include "vcl/ScriptedUiDriver.h"

#include <QString>
#include <Qt>

#include <memory>
#include <optional>
#include <utility>

class QWidget;

namespace testsupport {

// A message the script expects: its whole text and the user's answer, and
// what else the test checks of it.
//     driver.ExpectMessage(Message("Deseja excluir registro?", vcl::mrYes).Icon(vcl::mtConfirmation));
class Message
{
public:
    explicit Message(const QString& text, vcl::TModalResult answer = vcl::mrOk)
    {
        step_.Text = text;
        step_.Answer = answer;
    }
    Message& Caption(const QString& caption)
    {
        step_.Caption = caption;
        return *this;
    }
    Message& Icon(vcl::TMsgDlgType icon)
    {
        step_.Icon = icon;
        return *this;
    }
    Message& Buttons(const vcl::TMsgDlgButtons& buttons)
    {
        step_.Buttons = buttons;
        return *this;
    }
    operator vcl::ScriptedUiDriver::MessageAnswer() const { return step_; }

private:
    vcl::ScriptedUiDriver::MessageAnswer step_;
};

// A file dialog's answer: the file the user picks (nullopt: cancels) and the
// filter chosen (0 keeps the one asked for).
inline vcl::ScriptedUiDriver::FileAnswer File(std::optional<QString> file, int filterIndex = 0)
{
    vcl::ScriptedUiDriver::FileAnswer step;
    step.File = std::move(file);
    step.FilterIndex = filterIndex;
    return step;
}

// A test's application whose user is a scripted driver: anything the script did
// not expect fails the test, and a step still waiting at the end fails it too.
//
//     ScriptedUi ui;
//     ui.Driver().ExpectMessage("Deseja excluir registro?", vcl::mrYes);
//     auto* form = new TF_Lista(&ui.App());
class ScriptedUi
{
public:
    ScriptedUi();
    ~ScriptedUi();
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    vcl::TApplication& App() { return *app_; }
    vcl::ScriptedUiDriver& Driver() { return *driver_; }

    // A key pressed by the user on `target` (a QKeyEvent through Qt's delivery).
    // The text defaults to what the key types: letters, digits, Enter, Esc...
    static void Key(QWidget* target, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
        const QString& text = QString());
    // Each character of `text` typed on `target`.
    static void Type(QWidget* target, const QString& text);
    // Frees the windows waiting for a deferred delete (Release, caFree).
    static void FlushDeferredDeletes();

private:
    vcl::ScriptedUiDriver* driver_;
    std::unique_ptr<vcl::TApplication> app_;
};

} // namespace testsupport
