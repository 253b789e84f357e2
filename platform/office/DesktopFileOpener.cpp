/*
 * Opens a file by starting a configured program with the file's path as its last argument. Open
 * checks the file and then the program before launching, and reports each failure as
 * EOpenFileError.
 */
#include "office/DesktopFileOpener.h"

#include "office/OfficeExceptions.h"

#include <QFileInfo>
#include <QProcess>

#include <utility>

namespace office {

DesktopFileOpener::DesktopFileOpener(QString program, QStringList arguments)
    : program_(std::move(program))
    , arguments_(std::move(arguments))
{ }

DesktopFileOpener DesktopFileOpener::FromEnvironment()
{
    // The whole value is taken as the program, so spaces inside it do not split off arguments; a
    // blank or unset variable gives an opener with no program.
    const QString program = qEnvironmentVariable(ProgramVariable().toLatin1().constData()).trimmed();
    return program.isEmpty() ? DesktopFileOpener() : DesktopFileOpener(program);
}

QStringList DesktopFileOpener::ArgumentsFor(const QString& fileName) const
{
    // An absolute path never starts with "-", so no program takes it for an option.
    return arguments_ + QStringList{QFileInfo(fileName).absoluteFilePath()};
}

void DesktopFileOpener::Open(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.isFile())
        throw EOpenFileError(fileName, QStringLiteral("o arquivo não existe"));
    if (program_.isEmpty())
        throw EOpenFileError(fileName, QStringLiteral("nenhum programa foi configurado para abri-lo"));
    QProcess process;
    process.setProgram(program_);
    process.setArguments(ArgumentsFor(fileName));
    // Keeps the program from reading this process's standard input.
    process.setStandardInputFile(QProcess::nullDevice());
    // Does not wait for the program: success means only that it started, not that it could open
    // the file.
    if (!process.startDetached())
        throw EOpenFileError(fileName,
            QStringLiteral("o programa \"%1\" não pôde ser iniciado (%2)")
                .arg(program_, process.errorString()));
}

} // namespace office
