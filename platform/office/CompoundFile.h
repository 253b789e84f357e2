#pragma once

#include <QByteArray>
#include <QString>

namespace office {

// An OLE2 compound file (version 3, 512-byte sectors) holding one stream
// under the root storage, as an Excel 97-2003 workbook needs. Streams under
// 4096 bytes are padded to that size, so no mini stream is needed.
class CompoundFile
{
public:
    static constexpr int SectorSize = 512;
    static constexpr int MiniStreamCutoff = 4096;

    // The whole file. EOfficeError when the stream name passes 31 characters
    // or the file would pass the format's 4 GB.
    static QByteArray WithStream(const QString& streamName, const QByteArray& stream);
};

} // namespace office
