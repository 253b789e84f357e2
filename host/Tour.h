#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace host {

class HostApplication;
class MainWindow;

// The scripted tour of the run command on a machine without a display: it
// works the program as a user would (menus, the plug-ins' windows and
// dialogs), saves a screenshot of each step and the files it exports to its
// folder, and returns 0 when every step worked.
class Tour
{
public:
    Tour(HostApplication& app, MainWindow& window, const QString& outDir);

    int Run();

private:
    struct Step
    {
        const char* title;
        std::function<void()> run;
    };

    // Saves a widget's picture as <outDir>/<name>.png.
    void Screenshot(QWidget* widget, const QString& name);
    // The visible top-level window with that object name; throws when none.
    QWidget* TopLevel(const QString& objectName) const;
    // Runs action; when it opens a modal dialog, answer handles it (and must
    // close it) so that the action returns.
    void WithModal(const std::function<void()>& action, const std::function<void(QWidget*)>& answer);

    HostApplication& app_;
    MainWindow& window_;
    QString outDir_;
    QStringList written_;
};

} // namespace host
