// The INI file as the Windows profile functions read and write it.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "platform/Win1252.h"

using plat::IniFile;

namespace {

// Each test writes raw bytes to ZORP.INI inside a temporary folder that is removed with the
// fixture.
class IniFileTest : public ::testing::Test {
protected:
    // WriteOnly truncates, so each call replaces the whole file.
    QString write(const QByteArray& bytes) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    QByteArray contents() const {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    QTemporaryDir dir;
    // Declared after dir, so dir exists when the path is built from it.
    QString path = dir.path() + QStringLiteral("/ZORP.INI");
};

}  // namespace

TEST_F(IniFileTest, ReadsAsTheProfileFunctions) {
    // Mostly CRLF lines, with one LF-only line (Ano), junk before the first section, and a second
    // section with the same name as the first in another case.
    write(
        "junk before any section\r\n"
        "[zorp]\r\n"
        "  Servidor =  srv1  \r\n"
        "Vazio=\r\n"
        "Quoted=\" a b \"\r\n"
        "malformed line\r\n"
        "=no name\r\n"
        "; comment=1\r\n"
        "servidor=second wins not\r\n"
        "Ano=2020\n"
        "Hex=$1F\r\n"
        "[Outra]\r\n"
        "Ano=1999\r\n"
        "[ZORP]\r\n"
        "SO_Servidor=LINUX\r\n");
    IniFile ini(path);
    // Sections and keys match in any case; blanks around names and values are trimmed; quotes are
    // removed with the blanks inside them kept; junk, nameless, malformed and ';' lines are
    // skipped; the first of two equal keys wins; missing keys give the default.
    struct Case {
        const char* key;
        const char* expected;
    } cases[] =
        {
            {"SERVIDOR", "srv1"},      {"vazio", ""},       {"Quoted", " a b "},
            {"Ano", "2020"},           {"Falta", "padrão"}, {"; comment", "padrão"},
            {"SO_Servidor", "padrão"},  // a second section of the same name is not read
        };
    for (const Case& c : cases)
        EXPECT_EQ(ini.readString(QStringLiteral("Zorp"), QString::fromUtf8(c.key),
                                 QStringLiteral("padrão")),
                  QString::fromUtf8(c.expected))
            << c.key;
    EXPECT_EQ(ini.readInteger(QStringLiteral("ZORP"), QStringLiteral("Ano"), 7), 2020);
    // A '$' prefix reads as hexadecimal: $1F is 31.
    EXPECT_EQ(ini.readInteger(QStringLiteral("ZORP"), QStringLiteral("Hex"), 7), 31);
    // "srv1" is not a number, so the default 7 comes back.
    EXPECT_EQ(ini.readInteger(QStringLiteral("ZORP"), QStringLiteral("Servidor"), 7), 7);
    // A key with an empty value still exists.
    EXPECT_TRUE(ini.valueExists(QStringLiteral("zorp"), QStringLiteral("VAZIO")));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("zorp"), QStringLiteral("Falta")));
    EXPECT_TRUE(ini.sectionExists(QStringLiteral("OUTRA")));
    // readSection lists key names only, in the section's own spelling.
    EXPECT_EQ(ini.readSection(QStringLiteral("outra")), QStringList{QStringLiteral("Ano")});
}

TEST_F(IniFileTest, AMissingFileReadsAsDefaults) {
    // Reading a file that does not exist raises nothing; each read gives its default.
    IniFile ini(dir.path() + QStringLiteral("/none.ini"));
    EXPECT_EQ(ini.readString(QStringLiteral("ZORP"), QStringLiteral("ano"), QStringLiteral("2007")),
              QStringLiteral("2007"));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("ZORP")));
}

TEST_F(IniFileTest, ReadsUtf8WhenValidElseWindows1252) {
    // The bytes are valid UTF-8, so they are read as UTF-8.
    write("[P]\nNome=Jo\xc3\xa3o \xe2\x82\xac\n");
    EXPECT_EQ(IniFile(path).readString(QStringLiteral("P"), QStringLiteral("Nome"), {}),
              QStringLiteral("João €"));
    // The byte-order mark is skipped, so the first section is still found.
    write("\xef\xbb\xbf[P]\nNome=a\n");  // byte-order mark
    EXPECT_EQ(IniFile(path).readString(QStringLiteral("P"), QStringLiteral("Nome"), {}),
              QStringLiteral("a"));
    // \xe3 followed by 'o' is not valid UTF-8, so the whole file reads as Windows-1252, where \x80
    // is '€'.
    write("[P]\nNome=Jo\xe3o \x80\n");
    EXPECT_EQ(IniFile(path).readString(QStringLiteral("P"), QStringLiteral("Nome"), {}),
              QStringLiteral("João €"));
}

TEST_F(IniFileTest, WritesWindows1252WithCrLfKeepingEverythingElse) {
    // The file uses LF only and starts with a comment before any section.
    write("; cabeçalho\n[A]\nx=1\nKey=old\n\n[B]\ny=2\n");
    IniFile ini(path);
    // "KEY" matches the existing "Key", which keeps its spelling. "novo" goes after A's last key,
    // before the blank line. C does not exist, so it is added at the end. Every line is written
    // back with CRLF.
    ini.writeString(QStringLiteral("a"), QStringLiteral("KEY"), QStringLiteral("ação"));
    ini.writeString(QStringLiteral("A"), QStringLiteral("novo"), QStringLiteral("€"));
    ini.writeString(QStringLiteral("C"), QStringLiteral("z"), QStringLiteral("3"));
    ini.writeInteger(QStringLiteral("B"), QStringLiteral("n"), -5);
    EXPECT_EQ(contents(), plat::win1252::encode(QStringLiteral(
                              "; cabeçalho\r\n[A]\r\nx=1\r\nKey=ação\r\nnovo=€\r\n\r\n[B]\r\n"
                              "y=2\r\nn=-5\r\n[C]\r\nz=3\r\n")));
    // The written value reads back from the file as it was written.
    EXPECT_EQ(ini.readString(QStringLiteral("A"), QStringLiteral("key"), {}),
              QStringLiteral("ação"));
    ini.deleteKey(QStringLiteral("A"), QStringLiteral("x"));
    // The section is found in any case and removed with its keys; the blank line that ended A
    // stays.
    ini.eraseSection(QStringLiteral("b"));
    EXPECT_EQ(contents(), plat::win1252::encode(QStringLiteral(
                              "; cabeçalho\r\n[A]\r\nKey=ação\r\nnovo=€\r\n\r\n[C]\r\nz=3\r\n")));
}

// A value Windows-1252 cannot hold makes the whole file UTF-8, so that it reads back as
// written; otherwise the file stays Windows-1252.
TEST_F(IniFileTest, WritesUtf8OnlyWhenAValueNeedsIt) {
    // Each case gives the file's other lines, the value to write, and whether the file must end up
    // UTF-8.
    struct Caso {
        const char* antes;  // the file's other lines
        const char* valor;
        bool utf8;
    } casos[] = {
        {"; cabeçalho", "/dados/saida/", false},
        {"; cabeçalho", "/dados/Relatórios € ação/", false},
        {"; cabeçalho", "/dados/Łódź/", true},
        // Windows-1252 bytes that are also valid UTF-8 would read back as "é"...
        {"; nota", "/dados/Ã©/", true},
        // ...unless another character already makes them invalid UTF-8.
        {"; cabeçalho", "/dados/Ã©/", false},
    };
    for (const Caso& c : casos) {
        const QString antes =
            QString::fromUtf8(c.antes) + QStringLiteral("\r\n[VESKO]\r\nUnidade=2\r\n");
        // Each case starts from a Windows-1252 file; the header's 'ç' is not valid UTF-8 in that
        // encoding.
        write(plat::win1252::encode(antes));
        const QString valor = QString::fromUtf8(c.valor);
        IniFile ini(path);
        ini.writeString(QStringLiteral("VESKO"), QStringLiteral("CAMINHO"), valor);
        const QString texto = antes + QStringLiteral("CAMINHO=") + valor + QStringLiteral("\r\n");
        // The expected bytes cover the whole file, old lines included, in the single encoding
        // chosen.
        EXPECT_EQ(contents(), c.utf8 ? texto.toUtf8() : plat::win1252::encode(texto)) << c.valor;
        // Both the new value and the existing one read back as written, whatever encoding was
        // chosen.
        EXPECT_EQ(ini.readString(QStringLiteral("VESKO"), QStringLiteral("CAMINHO"), {}), valor);
        EXPECT_EQ(ini.readString(QStringLiteral("VESKO"), QStringLiteral("UNIDADE"), {}),
                  QStringLiteral("2"));
    }
}

TEST_F(IniFileTest, AFileThatCannotBeWrittenRaises) {
    // The folder does not exist, so the write cannot create the file.
    IniFile ini(dir.path() + QStringLiteral("/no/such/folder/x.ini"));
    EXPECT_THROW(ini.writeString(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")),
                 plat::Exception);
}
