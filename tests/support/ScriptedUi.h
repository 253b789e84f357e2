#pragma once

#include "vcl/Application.h"
#include "vcl/ScriptedUiDriver.h"

#include <QString>
#include <Qt>

#include <memory>

class QWidget;

namespace testsupport {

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
