#pragma once

#include "office/FileOpener.h"

#include <QStringList>

namespace office {

// Starts a program detached with the file's absolute path as its last
// argument, from an argument vector: no shell, no URL built by hand.
class DesktopFileOpener : public FileOpener
{
public:
    // Name of the environment variable that may name another program.
    static QString ProgramVariable() { return QStringLiteral("VELMORO_SPREADSHEET_PROGRAM"); }

    // xdg-open unless the program is given; arguments go before the path.
    explicit DesktopFileOpener(QString program = QStringLiteral("xdg-open"), QStringList arguments = {});
    // The program from ProgramVariable() when it is set, else xdg-open.
    static DesktopFileOpener FromEnvironment();

    const QString& Program() const { return program_; }
    const QStringList& Arguments() const { return arguments_; }
    // The argument vector Open starts with for a file.
    QStringList ArgumentsFor(const QString& fileName) const;

    // EOpenFileError when the file does not exist or the program cannot start.
    void Open(const QString& fileName) override;

private:
    QString program_;
    QStringList arguments_;
};

} // namespace office
