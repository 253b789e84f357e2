/*
 * Reads the command line, loads the session settings, starts the host application, then either
 * runs the scripted tour or enters the Qt event loop. The tour switch decides both where the exit
 * status comes from and how a HostError is reported.
 */
#include "host/HostApplication.h"
#include "host/HostError.h"
#include "host/MainWindow.h"
#include "host/RastroFoco.h"
#include "host/SessionSettings.h"
#include "host/Tour.h"
#include "host/TraducoesQt.h"

#include "vcl/Application.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>

#include <cstdio>

// velmoro [--settings FILE] [--tour DIR]
// Without --tour: the desktop program. With it: the scripted tour, which
// writes screenshots and files to DIR and ends by itself.
int main(int argc, char** argv)
{
    vcl::UseOwnEventLoop();
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmoro"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Velmoro: host of the sales plug-ins"));
    parser.addHelpOption();
    const QCommandLineOption settingsOption(QStringLiteral("settings"),
        QStringLiteral("Settings file (default: $VELMORO_SETTINGS)."), QStringLiteral("file"));
    const QCommandLineOption tourOption(QStringLiteral("tour"),
        QStringLiteral("Run the scripted tour, writing its output to dir."), QStringLiteral("dir"));
    parser.addOption(settingsOption);
    parser.addOption(tourOption);
    // Ends the process by itself on --help or an unknown option, so nothing below runs then.
    parser.process(qapp);
    // Read outside the try block because the handler needs it too.
    const bool tour = parser.isSet(tourOption);

    try {
        // Without --settings the parser returns an empty text, and Load receives that.
        const host::SessionSettings settings = host::SessionSettings::Load(parser.value(settingsOption));
        host::InstalaTraducoesQt(qapp, settings.language);
        host::HostApplication app(settings);
        app.Start();
        // Declared after app, so it is destroyed first and its reference to app stays valid
        // throughout.
        host::MainWindow window(app);
        int status = 0;
        if (tour) {
            status = host::Tour(window, parser.value(tourOption)).Run();
        } else {
            if (qEnvironmentVariableIsSet("VELMORO_FOCUS_LOG"))
                new host::RastroFoco(qEnvironmentVariable("VELMORO_FOCUS_LOG"), &qapp);
            window.show();
            status = qapp.exec();
        }
        app.Stop();
        return status;
    } catch (const host::HostError& e) {
        // A tour runs unattended, so a modal box would leave it waiting for a click.
        if (tour)
            std::fprintf(stderr, "velmoro: %s\n", qPrintable(e.Message()));
        else
            QMessageBox::critical(nullptr, QStringLiteral("Velmoro"), e.Message());
        return 1;
    }
}
