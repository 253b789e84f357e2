#pragma once

#include <QByteArray>
#include <QString>

namespace office {

// Writing a file whole or not at all: the bytes go to a temporary beside the
// target, which replaces the target only when everything was written.
// Failures raise EFileWriteError with the file and the cause.
class FileOutput
{
public:
    static void Write(const QString& fileName, const QByteArray& data);
    // Copies a finished file (written elsewhere by a library) onto fileName.
    static void CopyFrom(const QString& sourceFileName, const QString& fileName);
    // Raises EFileWriteError when fileName cannot be a target (empty, a
    // folder, a folder that does not exist); lets a writer fail before work.
    static void CheckTarget(const QString& fileName);
};

} // namespace office
