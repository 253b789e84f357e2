#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QMessageBox>
#include <QPointer>

#include <cstdio>
#include <cstdlib>

namespace {

// A message or modal window shown by an application without a scripted
// driver waits for a user who is not there. When the event loop is about to
// wait while such a window is open, the test fails at once and the window
// goes, instead of the test hanging until its time-out.
class UnattendedWindowGuard : public QObject
{
public:
    void Check()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        QString what = QString::fromLatin1(modal->metaObject()->className());
        if (const auto* box = qobject_cast<QMessageBox*>(modal))
            what += QStringLiteral(" \"%1\"").arg(box->text());
        else
            what += QStringLiteral(" \"%1\" (%2)").arg(modal->windowTitle(), modal->objectName());
        ADD_FAILURE() << "a window waits for a user, but the test's application has no scripted driver: "
                      << what.toStdString();
        if (++attempts_[modal] > 3) {
            std::fprintf(stderr, "the window %s does not close; stopping\n", qPrintable(what));
            std::abort();
        }
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        QAbstractEventDispatcher::instance()->wakeUp();
    }

private:
    QHash<QWidget*, int> attempts_;
};

} // namespace

// Every test program runs headless: windows go to Qt's offscreen platform,
// on a screen of the clerks' desktop size.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VELMORO_OFFSCREEN_SCREEN);
    // Qt's own event loop, as the host runs (vcl::UseOwnEventLoop); this
    // library sits below the platform's.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
    QApplication app(argc, argv);
    UnattendedWindowGuard guard;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &guard,
        [&guard] { guard.Check(); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
