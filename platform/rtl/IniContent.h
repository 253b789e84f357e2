#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace rtl {

// The sections and keys of an INI text in file order; names compare
// case-insensitively and the first of two equal names wins.
struct IniContent
{
    struct Entry
    {
        QString Key;
        QString Value;
    };
    struct Section
    {
        QString Name;
        QList<Entry> Entries;
    };
    QList<Section> Sections;

    // UTF-8 (a byte-order mark is skipped); bytes that are not UTF-8 read as cp1252.
    static IniContent Parse(const QByteArray& bytes);
    QByteArray Serialize() const;

    const Section* Find(const QString& section) const;
    const Entry* Find(const QString& section, const QString& key) const;
    void Write(const QString& section, const QString& key, const QString& value);
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& key);
};

} // namespace rtl
