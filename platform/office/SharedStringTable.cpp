/*
 * Collects distinct texts in order of first use, then writes them as one run of records with a
 * lookup index behind it. The list gives the order on disk and the hash finds a text's position in
 * it, so the two must grow together. Writing comes after the last Add, because the counts go out
 * first.
 */
#include "office/SharedStringTable.h"

#include "office/BiffStream.h"

#include <algorithm>
#include <vector>

namespace office {

namespace {

constexpr quint16 RecordSst = 0x00FC;
constexpr quint16 RecordContinue = 0x003C;
constexpr quint16 RecordExtSst = 0x00FF;

struct Bucket
{
    quint32 streamOffset;
    quint16 recordOffset;
};

} // namespace

quint32 SharedStringTable::Add(const QString& text)
{
    // Repeats count too: adding "a", "b", "a" returns 0, 1, 0 and leaves 3 references to 2 texts.
    ++references_;
    const auto found = indexes_.constFind(text);
    if (found != indexes_.cend())
        return found.value();
    const auto index = quint32(texts_.size());
    texts_.append(text);
    indexes_.insert(text, index);
    return index;
}

// Bucket size by example: 1000 texts give max(8, 7 + 1) = 8 per bucket, 2000 give 15 + 1 = 16 and
// so 125 buckets. Offsets are taken from the stream's own position, so the stream must be the one
// that begins the workbook.
void SharedStringTable::Write(BiffStream& stream) const
{
    // Excel's own choice: at most 128 buckets, at least 8 texts each.
    const int perBucket = std::max(8, int(texts_.size()) / 128 + 1);
    std::vector<Bucket> buckets;
    const int max = BiffStream::MaxRecordData;

    stream.Begin(RecordSst);
    stream.U32(references_);
    stream.U32(quint32(texts_.size()));
    for (int i = 0; i < texts_.size(); ++i) {
        const QString& text = texts_.at(i);
        const bool wide = !BiffStream::Compressible(text);
        const int charSize = wide ? 2 : 1;
        // The header (length and options) and the first character stay together.
        if (stream.RecordSize() + 3 + (text.isEmpty() ? 0 : charSize) > max) {
            stream.End();
            stream.Begin(RecordContinue);
        }
        // Taken after a possible record change, so both offsets point at the text's header in the
        // record that really holds it.
        if (i % perBucket == 0)
            buckets.push_back(
                {quint32(stream.Position()), quint16(stream.Position() - stream.RecordStart())});
        stream.U16(quint16(text.size()));
        stream.U8(wide ? 0x01 : 0x00);
        int from = 0;
        while (from < text.size()) {
            // Whole characters only: with 5 bytes left, a wide text gets 2 characters and the odd
            // byte stays unused.
            const int room = (max - stream.RecordSize()) / charSize;
            if (room == 0) {
                stream.End();
                stream.Begin(RecordContinue);
                stream.U8(wide ? 0x01 : 0x00);
                // Back to the loop test to measure the room again, now less the option byte.
                continue;
            }
            const int count = std::min(room, int(text.size()) - from);
            stream.Chars(text, from, count, wide);
            from += count;
        }
    }
    stream.End();

    stream.Begin(RecordExtSst);
    stream.U16(quint16(perBucket));
    for (const Bucket& bucket : buckets) {
        stream.U32(bucket.streamOffset);
        stream.U16(bucket.recordOffset);
        stream.U16(0);
    }
    stream.End();
}

} // namespace office
