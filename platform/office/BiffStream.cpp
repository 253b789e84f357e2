/*
 * Appends little-endian values to one growing buffer and frames them as records. Begin writes a
 * header with a zero length, the value methods add data, and End fills the length in, so records
 * cannot nest.
 */
#include "office/BiffStream.h"

#include "office/OfficeExceptions.h"

#include <QtEndian>

#include <cstring>

namespace office {

void BiffStream::Begin(quint16 type)
{
    Q_ASSERT(recordStart_ < 0);
    recordStart_ = data_.size();
    U16(type);
    U16(0);
}

void BiffStream::End()
{
    Q_ASSERT(recordStart_ >= 0);
    const int size = RecordSize();
    if (size > MaxRecordData)
        throw EOfficeError(
            QStringLiteral("Registro BIFF de %1 bytes; o limite é %2.").arg(size).arg(MaxRecordData));
    // The length sits after the 2-byte type: for a record starting at offset 100 it goes to 102,
    // and the data begins at 104.
    qToLittleEndian(quint16(size), data_.data() + recordStart_ + 2);
    recordStart_ = -1;
}

void BiffStream::U16(quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    data_.append(bytes, 2);
}

void BiffStream::U32(quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    data_.append(bytes, 4);
}

void BiffStream::F64(double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char bytes[8];
    qToLittleEndian(bits, bytes);
    data_.append(bytes, 8);
}

// With wide false the high byte is dropped, so the text must have passed Compressible. The caller
// keeps from and count within the text.
void BiffStream::Chars(const QString& text, int from, int count, bool wide)
{
    const QChar* chars = text.constData() + from;
    for (int i = 0; i < count; ++i) {
        if (wide)
            U16(chars[i].unicode());
        else
            U8(quint8(chars[i].unicode()));
    }
}

// Overwrites four bytes already in the stream; at must leave room for them.
void BiffStream::PatchU32(qint64 at, quint32 value)
{
    qToLittleEndian(value, data_.data() + at);
}

bool BiffStream::Compressible(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

} // namespace office
