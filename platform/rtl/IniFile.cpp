/*
 * Gives typed access to INI content through two virtual hooks. The readers and writers of the base
 * class go through Content() and Change(), and the subclass decides where the content lives.
 * TIniFile parses the file anew for each read and saves it after each change. TMemIniFile edits
 * one copy loaded at construction, which reaches the file only through UpdateFile.
 */
#include "rtl/IniFile.h"

#include "rtl/Exceptions.h"
#include "rtl/StringList.h"
#include "rtl/SysUtils.h"

#include <QFile>
#include <QSaveFile>

#include <utility>

namespace rtl {

TCustomIniFile::TCustomIniFile(QString fileName)
    : fileName_(std::move(fileName))
{ }

TCustomIniFile::~TCustomIniFile() = default;

QString TCustomIniFile::ReadString(
    const QString& section, const QString& ident, const QString& defaultValue) const
{
    // The copy has to stay in a local: entry points into it and would dangle if Find ran on a
    // temporary.
    const IniContent content = Content();
    const IniContent::Entry* entry = content.Find(section, ident);
    return entry ? entry->Value : defaultValue;
}

int TCustomIniFile::ReadInteger(const QString& section, const QString& ident, int defaultValue) const
{
    // A missing key reads as an empty string, which does not parse, so absent, malformed and
    // out-of-range values all give defaultValue.
    return StrToIntDef(ReadString(section, ident, QString()), defaultValue);
}

bool TCustomIniFile::ReadBool(const QString& section, const QString& ident, bool defaultValue) const
{
    // StrToBoolDef takes other numbers too, so "-1" or "2" reads as true.
    return StrToBoolDef(ReadString(section, ident, QString()), defaultValue);
}

void TCustomIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    Change([&](IniContent& content) { content.Write(section, ident, value); });
}

void TCustomIniFile::WriteInteger(const QString& section, const QString& ident, int value)
{
    WriteString(section, ident, IntToStr(value));
}

void TCustomIniFile::WriteBool(const QString& section, const QString& ident, bool value)
{
    WriteString(section, ident, BoolToStr(value, true));
}

bool TCustomIniFile::SectionExists(const QString& section) const
{
    const IniContent content = Content();
    const IniContent::Section* found = content.Find(section);
    return found && !found->Entries.isEmpty();
}

bool TCustomIniFile::ValueExists(const QString& section, const QString& ident) const
{
    return Content().Find(section, ident) != nullptr;
}

void TCustomIniFile::ReadSection(const QString& section, TStringList& keys) const
{
    // Cleared first, so a missing section gives an empty list and not the caller's old keys.
    keys.Clear();
    const IniContent content = Content();
    if (const IniContent::Section* found = content.Find(section)) {
        for (const IniContent::Entry& entry : found->Entries)
            keys.Add(entry.Key);
    }
}

void TCustomIniFile::ReadSections(TStringList& sections) const
{
    sections.Clear();
    // Binding the loop to a member of the returned value keeps that whole temporary alive until
    // the loop ends.
    for (const IniContent::Section& section : Content().Sections)
        sections.Add(section.Name);
}

void TCustomIniFile::EraseSection(const QString& section)
{
    Change([&](IniContent& content) { content.EraseSection(section); });
}

void TCustomIniFile::DeleteKey(const QString& section, const QString& ident)
{
    Change([&](IniContent& content) { content.DeleteKey(section, ident); });
}

IniContent TCustomIniFile::Load() const
{
    QFile file(fileName_);
    // An empty name or a file that cannot be opened, for whatever reason, gives empty content and
    // no error.
    if (fileName_.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return IniContent::Parse(file.readAll());
}

void TCustomIniFile::Save(const IniContent& content) const
{
    // QSaveFile writes to a temporary file that replaces the target in commit(), so a failed write
    // leaves the old file in place.
    QSaveFile file(fileName_);
    if (fileName_.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(content.Serialize()) < 0
        || !file.commit())
        throw Exception(QStringLiteral("Unable to write to %1").arg(fileName_));
}

TIniFile::TIniFile(const QString& fileName)
    : TCustomIniFile(fileName)
{ }

void TIniFile::UpdateFile()
{ }

IniContent TIniFile::Content() const
{
    return Load();
}

void TIniFile::Change(const std::function<void(IniContent&)>& change)
{
    IniContent content = Load();
    change(content);
    Save(content);
}

TMemIniFile::TMemIniFile(const QString& fileName)
    : TCustomIniFile(fileName)
    , content_(Load())
{ }

void TMemIniFile::UpdateFile()
{
    Save(content_);
}

void TMemIniFile::SetStrings(const QString& text)
{
    // Changes memory only; UpdateFile has to follow for the file to change.
    content_ = IniContent::Parse(text.toUtf8());
}

IniContent TMemIniFile::Content() const
{
    return content_;
}

void TMemIniFile::Change(const std::function<void(IniContent&)>& change)
{
    change(content_);
}

} // namespace rtl
