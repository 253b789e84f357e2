#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace office {

class BiffStream;

// The texts of an .xls workbook, each stored once (SST) with its index of
// buckets (EXTSST); cells refer to a text by its position in the table.
class SharedStringTable
{
public:
    // The index of a text, adding it when new; counts every reference.
    quint32 Add(const QString& text);
    int UniqueCount() const { return int(texts_.size()); }
    quint32 ReferenceCount() const { return references_; }

    // Writes SST, its CONTINUE records and EXTSST. A text runs on into a
    // CONTINUE record when it does not fit; the part there starts with its
    // own option byte, and a text's header never splits.
    void Write(BiffStream& stream) const;

private:
    QStringList texts_;
    QHash<QString, quint32> indexes_;
    quint32 references_ = 0;
};

} // namespace office
