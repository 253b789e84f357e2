/*
 * Checks the INI classes for reading, writing and saving, using real files where bytes matter. The
 * fixture gives each test its own temporary folder, plus helpers that move raw bytes in and out so
 * encodings and line breaks reach the parser unchanged. TMemIniFile loads text once and keeps
 * changes in memory until UpdateFile, while TIniFile puts each change on disk straight away and
 * sees changes made through another object. Both match section and key names without regard to
 * case.
 */
#include "support/QtPrinters.h"

#include "rtl/Exceptions.h"
#include "rtl/IniFile.h"
#include "rtl/StringList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rtl;

namespace {

// GoogleTest builds a new fixture object for each TEST_F, so files written by one test are never
// seen by another.
class IniFileTest : public ::testing::Test
{
protected:
    // Only builds a path inside the temporary folder and creates nothing, so a test can also use
    // it to name a file that must not exist yet.
    QString Path(const QString& name = QStringLiteral("config.ini")) const { return dir_.filePath(name); }

    // Opens without the Text flag, so "\r\n" reaches the disk as written on any platform. The
    // function returns void because ASSERT_TRUE needs that, and the QFile destructor closes the
    // file before the caller parses it.
    void WriteBytes(const QByteArray& bytes, const QString& path) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A file that cannot be opened gives an empty array, the same result as an empty file.
    QByteArray ReadBytes(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    // QTemporaryDir deletes the folder and its contents when the fixture is destroyed.
    QTemporaryDir dir_;
};

TEST_F(IniFileTest, ReadsWhatWasWrittenWithCaseInsensitiveNames)
{
    TMemIniFile ini;
    ini.WriteString(QStringLiteral("Banco"), QStringLiteral("Servidor"), QStringLiteral("db01"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("BANCO"), QStringLiteral("servidor"), QStringLiteral("x")),
        QStringLiteral("db01"));
    // The section exists but the key does not, so the caller's default comes back. The next check
    // does the same with a missing section.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Banco"), QStringLiteral("Porta"), QStringLiteral("5432")),
        QStringLiteral("5432"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Outro"), QStringLiteral("Servidor"), QString()), QString());
    // Different case still reaches the same key: the value is replaced, and no second entry hides
    // behind the first.
    ini.WriteString(QStringLiteral("banco"), QStringLiteral("SERVIDOR"), QStringLiteral("db02"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Banco"), QStringLiteral("Servidor"), QString()),
        QStringLiteral("db02"));
    // A key stored with an empty value counts as present, so reading it gives the empty text and
    // not the default "d".
    ini.WriteString(QStringLiteral("Banco"), QStringLiteral("Vazio"), QString());
    EXPECT_EQ(
        ini.ReadString(QStringLiteral("Banco"), QStringLiteral("Vazio"), QStringLiteral("d")), QString());
}

TEST_F(IniFileTest, IntegersAndBooleans)
{
    TMemIniFile ini;
    ini.SetStrings(QStringLiteral("[S]\nn=42\nneg=-7\nhex=0x10\njunk=4x\n"
                                  "b1=1\nb0=0\nbt=True\nbf=false\nbT=TRUE\nbyes=yes\nbempty=\n"));
    const QString s = QStringLiteral("S");
    EXPECT_EQ(ini.ReadInteger(s, QStringLiteral("n"), 0), 42);
    EXPECT_EQ(ini.ReadInteger(s, QStringLiteral("neg"), 0), -7);
    EXPECT_EQ(ini.ReadInteger(s, QStringLiteral("hex"), 0), 16);
    // The whole value must be a number: "4x" is not read as 4 but falls back to the default 9,
    // just like a missing key.
    EXPECT_EQ(ini.ReadInteger(s, QStringLiteral("junk"), 9), 9);
    EXPECT_EQ(ini.ReadInteger(s, QStringLiteral("missing"), 9), 9);
    // "yes" and the empty value come out true here only because the default is true. They are not
    // recognised as booleans, as the check with default false below shows for "yes".
    const std::pair<const char*, bool> trueDefault[] = {{"b1", true}, {"b0", false}, {"bt", true},
        {"bf", false}, {"bT", true}, {"byes", true}, {"bempty", true}, {"missing", true}};
    for (const auto& [key, expected] : trueDefault)
        EXPECT_EQ(ini.ReadBool(s, QString::fromUtf8(key), true), expected) << key;
    EXPECT_FALSE(ini.ReadBool(s, QStringLiteral("byes"), false));

    // Booleans are stored as the words True and False, although 1 and 0 are also understood when
    // reading.
    ini.WriteBool(s, QStringLiteral("flag"), true);
    ini.WriteBool(s, QStringLiteral("off"), false);
    ini.WriteInteger(s, QStringLiteral("count"), -12);
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("flag"), QString()), QStringLiteral("True"));
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("off"), QString()), QStringLiteral("False"));
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("count"), QString()), QStringLiteral("-12"));
    EXPECT_TRUE(ini.ReadBool(s, QStringLiteral("flag"), false));
    EXPECT_FALSE(ini.ReadBool(s, QStringLiteral("off"), true));
}

TEST_F(IniFileTest, SectionsAndKeys)
{
    TMemIniFile ini;
    ini.SetStrings(QStringLiteral("[Geral]\nb=2\na=1\n[Vazia]\n[Outra]\nx=1\n"));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("geral")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Vazia"))); // no keys, as Delphi
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Nenhuma")));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("Geral"), QStringLiteral("A")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Geral"), QStringLiteral("c")));

    // The list starts with an old item to prove that ReadSection replaces the contents instead of
    // appending.
    TStringList keys{"stale"};
    ini.ReadSection(QStringLiteral("GERAL"), keys);
    // Keys come back in file order, b before a, and are not sorted.
    EXPECT_EQ(keys.Lines(), QStringList({"b", "a"}));
    // An unknown section still empties the list, so the keys of the previous call do not linger.
    ini.ReadSection(QStringLiteral("Nenhuma"), keys);
    EXPECT_EQ(keys.Count(), 0);
    TStringList sections;
    ini.ReadSections(sections);
    // Vazia is listed here although SectionExists denies it: the listing goes by headers, the
    // existence test by keys.
    EXPECT_EQ(sections.Lines(), QStringList({"Geral", "Vazia", "Outra"}));

    ini.DeleteKey(QStringLiteral("geral"), QStringLiteral("B"));
    ini.ReadSection(QStringLiteral("Geral"), keys);
    EXPECT_EQ(keys.Lines(), QStringList({"a"}));
    ini.EraseSection(QStringLiteral("OUTRA"));
    ini.ReadSections(sections);
    EXPECT_EQ(sections.Lines(), QStringList({"Geral", "Vazia"}));
    ini.DeleteKey(QStringLiteral("Nenhuma"), QStringLiteral("x")); // nothing to do
}

TEST_F(IniFileTest, ParsesCommentsSpacesLineBreaksAndDuplicates)
{
    // One input covers several parsing rules. The byte order mark and the key before any header
    // must not disturb what follows, and blanks around section names, keys and values are dropped.
    // The second Host loses to the first, the Path value is split at its first "=" only and so
    // keeps "=x", and [conexao] continues [ Conexao ] instead of opening another section.
    WriteBytes("\xEF\xBB\xBF"
               "orphan=1\r\n"
               "; comment\r\n"
               "[ Conexao ]\r\n"
               "  Host = db01  \r\n"
               "Host=second\r\n"
               "Path=C:\\dados=x\r\n"
               "\r\n"
               "[conexao]\r\n"
               "Port=5432\r\n",
        Path());
    TMemIniFile ini(Path());
    const QString s = QStringLiteral("Conexao");
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("host"), QString()), QStringLiteral("db01"));
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("path"), QString()), QStringLiteral("C:\\dados=x"));
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("port"), QString()), QStringLiteral("5432"));
    TStringList sections;
    ini.ReadSections(sections);
    EXPECT_EQ(sections.Lines(), QStringList({"Conexao"}));
}

TEST_F(IniFileTest, ReadsUtf8AndOldCp1252Files)
{
    WriteBytes("[S]\nnome=Jo\xc3\xa3o\n", Path(QStringLiteral("utf8.ini")));
    // The byte E3 followed by "o" is not valid UTF-8, so the file has to be decoded as CP1252,
    // where E3 is "ã" and 80 is "€".
    WriteBytes("[S]\nnome=Jo\xe3o \x80\n", Path(QStringLiteral("ansi.ini")));
    EXPECT_EQ(TMemIniFile(Path(QStringLiteral("utf8.ini")))
                  .ReadString(QStringLiteral("S"), QStringLiteral("nome"), {}),
        QStringLiteral("João"));
    EXPECT_EQ(TMemIniFile(Path(QStringLiteral("ansi.ini")))
                  .ReadString(QStringLiteral("S"), QStringLiteral("nome"), {}),
        QStringLiteral("João €"));
}

TEST_F(IniFileTest, MemIniFileWritesOnUpdateFile)
{
    TMemIniFile ini(Path());
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("A"))); // a missing file reads as empty
    ini.WriteString(QStringLiteral("A"), QStringLiteral("Chave"), QStringLiteral("ação"));
    ini.WriteBool(QStringLiteral("B"), QStringLiteral("Ligado"), true);
    // Both writes above are still only in memory, so the file must not exist before UpdateFile.
    EXPECT_FALSE(QFile::exists(Path()));
    ini.UpdateFile();
    // Pins the exact saved form: UTF-8 without a byte order mark, bare line feeds, one blank line
    // between sections and none after the last.
    EXPECT_EQ(ReadBytes(Path()), QByteArray("[A]\nChave=a\xc3\xa7\xc3\xa3o\n\n[B]\nLigado=True\n"));
    TMemIniFile again(Path());
    EXPECT_EQ(again.ReadString(QStringLiteral("a"), QStringLiteral("chave"), {}), QStringLiteral("ação"));
    EXPECT_TRUE(again.ReadBool(QStringLiteral("b"), QStringLiteral("ligado"), false));
    EXPECT_EQ(again.FileName(), Path());
}

TEST_F(IniFileTest, IniFileWritesThroughAndReadsTheFileAsItIs)
{
    // Both objects are created before the file exists, so whatever one reads later must come from
    // the disk and not from a copy loaded at construction.
    TIniFile first(Path());
    TIniFile second(Path());
    first.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(second.ReadString(QStringLiteral("s"), QStringLiteral("K"), {}), QStringLiteral("v"));
    EXPECT_EQ(
        TMemIniFile(Path()).ReadString(QStringLiteral("S"), QStringLiteral("k"), {}), QStringLiteral("v"));
    second.WriteInteger(QStringLiteral("S"), QStringLiteral("n"), 3);
    EXPECT_EQ(first.ReadInteger(QStringLiteral("S"), QStringLiteral("n"), 0), 3);
    first.DeleteKey(QStringLiteral("S"), QStringLiteral("k"));
    EXPECT_FALSE(second.ValueExists(QStringLiteral("S"), QStringLiteral("k")));
    second.EraseSection(QStringLiteral("S"));
    EXPECT_EQ(ReadBytes(Path()), QByteArray());
    // Nothing is checked after this call; it only has to return without raising.
    first.UpdateFile();
}

TEST_F(IniFileTest, KeepsTheCaseOfNamesAsFirstWritten)
{
    TIniFile ini(Path());
    ini.WriteString(QStringLiteral("Secao"), QStringLiteral("NomeChave"), QStringLiteral("1"));
    // The second write changes the value but keeps the spelling of the first, so the file holds
    // NomeChave=2 under [Secao].
    ini.WriteString(QStringLiteral("SECAO"), QStringLiteral("NOMECHAVE"), QStringLiteral("2"));
    EXPECT_EQ(ReadBytes(Path()), QByteArray("[Secao]\nNomeChave=2\n"));
}

TEST_F(IniFileTest, UnwritableFileRaises)
{
    // The parent folder is never created, so saving there must fail. TMemIniFile raises only at
    // UpdateFile, TIniFile already at the write.
    const QString path = Path(QStringLiteral("missing-folder/config.ini"));
    TMemIniFile ini(path);
    ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_THROW(ini.UpdateFile(), Exception);
    TIniFile direct(path);
    EXPECT_THROW(
        direct.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")), Exception);
    // Without a file name there is nowhere to save, and that raises instead of being ignored.
    EXPECT_THROW(TMemIniFile().UpdateFile(), Exception);
}

} // namespace
