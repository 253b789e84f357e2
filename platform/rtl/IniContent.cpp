/*
 * Reads INI text into ordered sections and entries, looks them up, edits them and writes them back
 * as UTF-8. Names match without regard to case but keep the spelling they were first stored with.
 * Comments and blank lines are not stored, so Serialize writes only sections and entries.
 */
#include "rtl/IniContent.h"

#include "rtl/CodePage.h"
#include "rtl/StringList.h"
#include "rtl/SysUtils.h"

#include <QStringDecoder>

namespace rtl {

namespace {

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString Decode(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // UTF-8 is tried first because it rejects most text in other encodings: a lone byte E3 before
    // a plain letter is an error, and the bytes are then read as code page 1252.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    return decoder.hasError() ? Cp1252ToUnicode(bytes) : text;
}

} // namespace

IniContent IniContent::Parse(const QByteArray& bytes)
{
    IniContent content;
    TStringList lines;
    lines.SetText(Decode(bytes));
    Section* current = nullptr;
    for (const QString& raw : lines.Lines()) {
        const QString line = Trim(raw);
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = Trim(line.mid(1, line.size() - 2));
            current = nullptr;
            // A repeated header continues the earlier section, so its entries are merged.
            for (Section& section : content.Sections) {
                if (SameName(section.Name, name))
                    current = &section;
            }
            if (!current) {
                content.Sections.append({name, {}});
                // Taken after the append, which may move the stored sections.
                current = &content.Sections.last();
            }
            continue;
        }
        if (!current)
            continue; // keys before any section belong to none
        // Only the first equals sign splits, so a = b=c has the value b=c. A line without one
        // becomes a key with an empty value.
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            current->Entries.append({line, {}});
        else
            current->Entries.append({TrimRight(line.left(equals)), TrimLeft(line.mid(equals + 1))});
    }
    return content;
}

QByteArray IniContent::Serialize() const
{
    QString text;
    for (const Section& section : Sections) {
        if (!text.isEmpty())
            text += u'\n';
        text += u'[' + section.Name + u"]\n";
        for (const Entry& entry : section.Entries)
            text += entry.Key + u'=' + entry.Value + u'\n';
    }
    return text.toUtf8();
}

const IniContent::Section* IniContent::Find(const QString& section) const
{
    for (const Section& candidate : Sections) {
        if (SameName(candidate.Name, section))
            return &candidate;
    }
    return nullptr;
}

// Null means absent, while an empty value still returns its entry. With duplicate keys the first
// wins. The pointer holds only until the content is changed.
const IniContent::Entry* IniContent::Find(const QString& section, const QString& key) const
{
    const Section* found = Find(section);
    if (!found)
        return nullptr;
    for (const Entry& entry : found->Entries) {
        if (SameName(entry.Key, key))
            return &entry;
    }
    return nullptr;
}

// Changes the first matching entry in place, or appends what is missing, section included.
void IniContent::Write(const QString& section, const QString& key, const QString& value)
{
    Section* target = nullptr;
    for (Section& candidate : Sections) {
        if (SameName(candidate.Name, section)) {
            target = &candidate;
            break;
        }
    }
    if (!target) {
        Sections.append({section, {}});
        target = &Sections.last();
    }
    for (Entry& entry : target->Entries) {
        if (SameName(entry.Key, key)) {
            entry.Value = value;
            return;
        }
    }
    target->Entries.append({key, value});
}

void IniContent::EraseSection(const QString& section)
{
    Sections.removeIf([&](const Section& candidate) { return SameName(candidate.Name, section); });
}

void IniContent::DeleteKey(const QString& section, const QString& key)
{
    for (Section& candidate : Sections) {
        if (SameName(candidate.Name, section))
            candidate.Entries.removeIf([&](const Entry& entry) { return SameName(entry.Key, key); });
    }
}

} // namespace rtl
