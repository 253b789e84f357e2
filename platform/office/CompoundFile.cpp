/*
 * Lays out a complete compound file in memory around a single stream. The sector counts are
 * settled first, since every later position depends on them; then the zeroed buffer is filled with
 * the stream, header, FAT, DIFAT and directory. The buffer is not resized after that, so pointers
 * into it stay valid.
 */
#include "office/CompoundFile.h"

#include "office/OfficeExceptions.h"

#include <QtEndian>

#include <cstring>

namespace office {

namespace {

constexpr quint32 FreeSector = 0xFFFFFFFF;
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FatSector = 0xFFFFFFFD;
constexpr quint32 DifatSector = 0xFFFFFFFC;
constexpr quint32 NoStream = 0xFFFFFFFF;

// 128 sector numbers of 4 bytes each.
constexpr int EntriesPerSector = CompoundFile::SectorSize / 4;
constexpr int HeaderDifatEntries = 109;
constexpr int DirectoryEntrySize = 128;

void Put16(char* at, quint16 value)
{
    qToLittleEndian(value, at);
}

void Put32(char* at, quint32 value)
{
    qToLittleEndian(value, at);
}

// Sector 0 starts right after the header, which takes the first 512 bytes, hence the added 1.
char* Sector(QByteArray& file, quint32 index)
{
    return file.data() + (qsizetype(index) + 1) * CompoundFile::SectorSize;
}

// The name field has 64 bytes including the terminator, which is why names stop at 31 characters.
// Its stored length is in bytes with the terminator: "Root Entry" gives (10 + 1) * 2 = 22.
void PutEntry(char* at, const QString& name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    std::memset(at, 0, DirectoryEntrySize);
    for (int i = 0; i < name.size(); ++i)
        Put16(at + 2 * i, name.at(i).unicode());
    Put16(at + 64, quint16((name.size() + 1) * 2));
    at[66] = char(type);
    at[67] = 1; // black: a one-entry tree is trivially balanced
    Put32(at + 68, NoStream);
    Put32(at + 72, NoStream);
    Put32(at + 76, child);
    Put32(at + 116, start);
    Put32(at + 120, size);
}

// The links must be NoStream, as zero would point at entry 0, the root.
void PutUnusedEntry(char* at)
{
    std::memset(at, 0, DirectoryEntrySize);
    Put32(at + 68, NoStream);
    Put32(at + 72, NoStream);
    Put32(at + 76, NoStream);
}

} // namespace

QByteArray CompoundFile::WithStream(const QString& streamName, const QByteArray& stream)
{
    if (streamName.isEmpty() || streamName.size() > 31)
        throw EOfficeError(
            QStringLiteral("Nome de fluxo inválido no arquivo composto: \"%1\".").arg(streamName));

    QByteArray content = stream;
    // The padding becomes part of the stream: the directory entry records the padded size.
    if (content.size() < MiniStreamCutoff)
        content.append(MiniStreamCutoff - content.size(), '\0');
    const qint64 streamSectors = (content.size() + SectorSize - 1) / SectorSize;

    // Sectors: the stream, one directory sector, the FAT, then the DIFAT
    // sectors that list the FAT sectors the header has no room for.
    qint64 fatSectors = 0;
    qint64 difatSectors = 0;
    // The FAT also has to describe its own sectors and the DIFAT's, so the counts are repeated
    // until they stop changing. For 8 stream sectors the first pass sees 9 sectors and asks for 1
    // FAT sector; the second sees 10, still needs 1, and ends the loop.
    for (;;) {
        const qint64 total = streamSectors + 1 + fatSectors + difatSectors;
        const qint64 neededFat = (total + EntriesPerSector - 1) / EntriesPerSector;
        // Rounds up over 127 entries per DIFAT sector: 110 FAT sectors need (1 + 126) / 127 = 1,
        // and 237 need (128 + 126) / 127 = 2.
        const qint64 neededDifat = neededFat > HeaderDifatEntries
            ? (neededFat - HeaderDifatEntries + EntriesPerSector - 2) / (EntriesPerSector - 1)
            : 0;
        if (neededFat == fatSectors && neededDifat == difatSectors)
            break;
        fatSectors = neededFat;
        difatSectors = neededDifat;
    }
    const qint64 totalSectors = streamSectors + 1 + fatSectors + difatSectors;
    // Checked before the casts below, which narrow sector numbers and sizes to 32 bits.
    if ((totalSectors + 1) * SectorSize > qint64(0xFFFFFFFF) || content.size() > qint64(0x7FFFFFFF))
        throw EOfficeError(QStringLiteral("A planilha é grande demais para o formato .xls."));

    const auto directorySector = quint32(streamSectors);
    const auto firstFat = quint32(streamSectors + 1);
    const auto firstDifat = quint32(firstFat + fatSectors);

    QByteArray file((totalSectors + 1) * SectorSize, '\0');
    std::memcpy(Sector(file, 0), content.constData(), std::size_t(content.size()));

    char* header = file.data();
    static const unsigned char signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(header, signature, sizeof signature);
    Put16(header + 24, 0x003E); // minor version
    Put16(header + 26, 0x0003); // major version 3: 512-byte sectors
    Put16(header + 28, 0xFFFE); // little-endian
    Put16(header + 30, 9); // sector size 2^9
    Put16(header + 32, 6); // mini sector size 2^6
    Put32(header + 44, quint32(fatSectors));
    Put32(header + 48, directorySector);
    Put32(header + 56, MiniStreamCutoff);
    Put32(header + 60, EndOfChain); // no mini FAT
    Put32(header + 68, difatSectors > 0 ? firstDifat : EndOfChain);
    Put32(header + 72, quint32(difatSectors));
    for (int i = 0; i < HeaderDifatEntries; ++i)
        Put32(header + 76 + 4 * i, i < fatSectors ? firstFat + quint32(i) : FreeSector);

    // The FAT: the stream's chain, then the marks of the structural sectors.
    auto setFat = [&](qint64 sector, quint32 value) {
        // Sector 130 is described in the second FAT sector (130 / 128 = 1), entry 2, at byte 8.
        Put32(Sector(file, firstFat + quint32(sector / EntriesPerSector)) + 4 * (sector % EntriesPerSector),
            value);
    };
    // Marks the whole table free first, including the unused tail of the last FAT sector; the
    // loops below overwrite the entries in use, so this must come before them.
    for (qint64 s = 0; s < fatSectors * EntriesPerSector; ++s)
        setFat(s, FreeSector);
    // Each entry names the next sector: with 8 sectors, 0 points to 1 and so on until 7, which
    // ends the chain.
    for (qint64 s = 0; s < streamSectors; ++s)
        setFat(s, s + 1 < streamSectors ? quint32(s + 1) : EndOfChain);
    setFat(directorySector, EndOfChain);
    for (qint64 s = 0; s < fatSectors; ++s)
        setFat(firstFat + s, FatSector);
    for (qint64 s = 0; s < difatSectors; ++s)
        setFat(firstDifat + s, DifatSector);

    // DIFAT sectors: 127 FAT sector numbers each, the last entry links the next.
    for (qint64 d = 0; d < difatSectors; ++d) {
        char* at = Sector(file, firstDifat + quint32(d));
        for (int i = 0; i < EntriesPerSector - 1; ++i) {
            // Continues after the 109 numbers in the header: the first DIFAT sector starts at FAT
            // sector 109, the second at 236.
            const qint64 fat = HeaderDifatEntries + d * (EntriesPerSector - 1) + i;
            Put32(at + 4 * i, fat < fatSectors ? firstFat + quint32(fat) : FreeSector);
        }
        Put32(
            at + 4 * (EntriesPerSector - 1), d + 1 < difatSectors ? firstDifat + quint32(d + 1) : EndOfChain);
    }

    char* directory = Sector(file, directorySector);
    // Four 128-byte entries fill the directory sector. The root's child is entry 1, the stream,
    // whose data starts at sector 0.
    PutEntry(directory, QStringLiteral("Root Entry"), 5, 1, EndOfChain, 0);
    PutEntry(directory + DirectoryEntrySize, streamName, 2, NoStream, 0, quint32(content.size()));
    PutUnusedEntry(directory + 2 * DirectoryEntrySize);
    PutUnusedEntry(directory + 3 * DirectoryEntrySize);
    return file;
}

} // namespace office
