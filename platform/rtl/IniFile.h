#pragma once

#include "rtl/IniContent.h"

#include <QString>

#include <functional>

namespace rtl {

class TStringList;

// Delphi's INI files. Sections and keys are case-insensitive. Files are UTF-8
// (older cp1252 files read too) and are replaced atomically when written.
class TCustomIniFile
{
public:
    explicit TCustomIniFile(QString fileName);
    virtual ~TCustomIniFile();
    TCustomIniFile(const TCustomIniFile&) = delete;
    TCustomIniFile& operator=(const TCustomIniFile&) = delete;

    const QString& FileName() const { return fileName_; }

    QString ReadString(const QString& section, const QString& ident, const QString& defaultValue) const;
    int ReadInteger(const QString& section, const QString& ident, int defaultValue) const;
    // "1"/"0", "True"/"False" in any case (as StrToBool); anything else gives the default.
    bool ReadBool(const QString& section, const QString& ident, bool defaultValue) const;
    void WriteString(const QString& section, const QString& ident, const QString& value);
    void WriteInteger(const QString& section, const QString& ident, int value);
    // Writes "True"/"False".
    void WriteBool(const QString& section, const QString& ident, bool value);

    // A section without keys does not exist, as in Delphi.
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& ident) const;
    void ReadSection(const QString& section, TStringList& keys) const;
    void ReadSections(TStringList& sections) const;
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& ident);
    // Writes the content to the file (nothing to do for TIniFile, which writes through).
    virtual void UpdateFile() = 0;

protected:
    // The content as it stands now, and a change to it.
    virtual IniContent Content() const = 0;
    virtual void Change(const std::function<void(IniContent&)>& change) = 0;
    void Save(const IniContent& content) const; // raises Exception when the file cannot be written
    IniContent Load() const; // empty when the file is missing

private:
    QString fileName_;
};

// On a file: every read sees the file as it is, every change is written at once.
class TIniFile : public TCustomIniFile
{
public:
    explicit TIniFile(const QString& fileName);
    void UpdateFile() override;

protected:
    IniContent Content() const override;
    void Change(const std::function<void(IniContent&)>& change) override;
};

// In memory: loads the file (if any) once; UpdateFile writes it back.
class TMemIniFile : public TCustomIniFile
{
public:
    explicit TMemIniFile(const QString& fileName = {});
    void UpdateFile() override;
    // Replaces the content with the lines of an INI text.
    void SetStrings(const QString& text);

protected:
    IniContent Content() const override;
    void Change(const std::function<void(IniContent&)>& change) override;

private:
    IniContent content_;
};

} // namespace rtl
