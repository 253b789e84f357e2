#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace office {

// Builds a BIFF8 record stream: each record is a 16-bit type, a 16-bit
// length and at most 8224 bytes of data, all little-endian.
class BiffStream
{
public:
    static constexpr int MaxRecordData = 8224;

    // Opens a record; the previous one must be ended.
    void Begin(quint16 type);
    // Closes the open record; EOfficeError when its data passed MaxRecordData.
    void End();
    // A whole record with no data.
    void Empty(quint16 type)
    {
        Begin(type);
        End();
    }

    void U8(quint8 value) { data_.append(char(value)); }
    void U16(quint16 value);
    void U32(quint32 value);
    void F64(double value);
    void Zeros(int count) { data_.append(count, '\0'); }
    // Characters of a BIFF8 string, one byte each when compressed, else UTF-16LE.
    void Chars(const QString& text, int from, int count, bool wide);

    // Bytes in the open record so far (its data, without the 4-byte header).
    int RecordSize() const { return int(data_.size() - recordStart_ - 4); }
    // Offset of the next byte from the start of the stream.
    qint64 Position() const { return data_.size(); }
    // Offset of the open record's header from the start of the stream.
    qint64 RecordStart() const { return recordStart_; }
    void PatchU32(qint64 at, quint32 value);
    void Append(const QByteArray& other) { data_.append(other); }

    const QByteArray& Data() const { return data_; }

    // True when a BIFF8 string can be stored one byte per character.
    static bool Compressible(const QString& text);

private:
    QByteArray data_;
    qint64 recordStart_ = -1;
};

} // namespace office
