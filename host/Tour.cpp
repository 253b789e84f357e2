#include "host/Tour.h"

#include "host/HostApplication.h"
#include "host/HostError.h"
#include "host/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace host {

namespace {

// How long the tour waits for a dialog it expects before it gives up.
constexpr int kModalTimeoutMs = 30000;

QAction* findAction(QWidget* window, const QString& objectName)
{
    QAction* action = window->findChild<QAction*>(objectName);
    if (!action)
        throw HostError(QStringLiteral("menu entry %1 not found").arg(objectName));
    return action;
}

} // namespace

Tour::Tour(HostApplication& app, MainWindow& window, const QString& outDir)
    : app_(app)
    , window_(window)
    , outDir_(QDir(outDir).absolutePath())
{
}

void Tour::Screenshot(QWidget* widget, const QString& name)
{
    QApplication::processEvents();
    const QString file = QDir(outDir_).filePath(name + QStringLiteral(".png"));
    if (!widget->grab().save(file))
        throw HostError(QStringLiteral("cannot write %1").arg(file));
    written_ << file;
}

QWidget* Tour::TopLevel(const QString& objectName) const
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == objectName && w->isVisible())
            return w;
    }
    throw HostError(QStringLiteral("window %1 is not shown").arg(objectName));
}

void Tour::WithModal(const std::function<void()>& action, const std::function<void(QWidget*)>& answer)
{
    // The action runs a nested event loop while its dialog is up; a timer
    // looks for the dialog from inside that loop.
    bool answered = false;
    QString failure;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            if (clock.elapsed() > kModalTimeoutMs) {
                poll.stop();
                failure = QStringLiteral("the expected dialog did not appear");
            }
            return;
        }
        poll.stop();
        answered = true;
        try {
            answer(modal);
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
            modal->close();
        }
    });
    poll.start();
    action();
    poll.stop();
    if (!failure.isEmpty())
        throw HostError(failure);
    if (!answered)
        throw HostError(QStringLiteral("the expected dialog did not appear"));
}

int Tour::Run()
{
    QDir().mkpath(outDir_);
    const Step steps[] = {
        {"the main window",
         [this] {
             window_.show();
             Screenshot(&window_, QStringLiteral("01-velmoro"));
         }},
        {"the order list",
         [this] {
             findAction(&window_, QStringLiteral("Action_Ex_F_DigitacaoPedido"))->trigger();
             QWidget* list = TopLevel(QStringLiteral("F_DigitacaoPedido"));
             Screenshot(list, QStringLiteral("02-digitacao-pedido"));
         }},
    };
    for (const Step& step : steps) {
        std::printf("tour: %s\n", step.title);
        std::fflush(stdout);
        try {
            step.run();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "tour: %s failed: %s\n", step.title, e.what());
            return 1;
        }
    }
    std::printf("tour: done; files written:\n");
    for (const QString& file : written_)
        std::printf("  %s\n", qPrintable(file));
    return 0;
}

} // namespace host
