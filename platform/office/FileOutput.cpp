/*
 * Saves bytes through a QSaveFile, so the target changes only at the final commit. Both writing
 * routes vet the target, open the temporary, fill it and commit, in that order. An exception on
 * the way destroys the uncommitted QSaveFile, which discards what was written. The helpers turn
 * Qt's false returns into exceptions, so no step runs after a failed one.
 */
#include "office/FileOutput.h"

#include "office/OfficeExceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace office {

namespace {

void Commit(QSaveFile& file, const QString& fileName)
{
    if (!file.commit())
        throw EFileWriteError(fileName, file.errorString());
}

QSaveFile& Open(QSaveFile& file, const QString& fileName)
{
    // Never write in place: a failure must leave the old file as it was.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throw EFileWriteError(fileName, file.errorString());
    return file;
}

} // namespace

// An early test only: permissions and free space are not looked at, so opening, writing or
// committing can still fail. A bare name such as "a.xlsx" resolves against the current folder,
// which is then the one tested.
void FileOutput::CheckTarget(const QString& fileName)
{
    if (fileName.isEmpty())
        throw EFileWriteError(fileName, QStringLiteral("o nome do arquivo está vazio"));
    const QFileInfo info(fileName);
    if (info.isDir())
        throw EFileWriteError(fileName, QStringLiteral("o caminho é uma pasta"));
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        throw EFileWriteError(fileName, QStringLiteral("a pasta \"%1\" não existe").arg(info.absolutePath()));
    if (!folder.isDir())
        throw EFileWriteError(fileName, QStringLiteral("\"%1\" não é uma pasta").arg(info.absolutePath()));
}

void FileOutput::Write(const QString& fileName, const QByteArray& data)
{
    CheckTarget(fileName);
    QSaveFile file(fileName);
    Open(file, fileName);
    if (file.write(data) != data.size())
        throw EFileWriteError(fileName, file.errorString());
    Commit(file, fileName);
}

void FileOutput::CopyFrom(const QString& sourceFileName, const QString& fileName)
{
    CheckTarget(fileName);
    QFile source(sourceFileName);
    if (!source.open(QIODevice::ReadOnly))
        throw EFileWriteError(fileName, source.errorString());
    QSaveFile file(fileName);
    Open(file, fileName);
    // Blocks of 64 KiB keep memory use flat however large the source is.
    constexpr qint64 chunk = 1 << 16;
    while (!source.atEnd()) {
        const QByteArray block = source.read(chunk);
        // The exception names the target even when it is the source that cannot be read.
        if (block.isEmpty() && source.error() != QFileDevice::NoError)
            throw EFileWriteError(fileName, source.errorString());
        if (file.write(block) != block.size())
            throw EFileWriteError(fileName, file.errorString());
    }
    Commit(file, fileName);
}

} // namespace office
