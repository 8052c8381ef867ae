/*
 * Checks gerarXML, which writes a record set to an ISO-8859-1 XML file: an XML declaration, a
 * SICAP root, then one element per record named after the file, holding one element per field
 * named by its display label, with every line ended by CRLF. The tests compare whole files byte
 * for byte and check that markup and control characters are escaped into a file xmllint accepts.
 * They also check that the cancel check, given as a fixed flag or a callable, stops the run with
 * no file left and any earlier file untouched. Each I/O or data set error raises one warning
 * dialog and makes the call return false.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "generator/CourtXml.h"
#include "platform/RecordSet.h"
#include "support/ScriptedDialogs.h"

namespace {

// Builds QStrings from UTF-8 literals so accented test text keeps its characters.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// A small layout: a string field of size 6 whose element name differs from its field name,
// and an integer field.
struct Layout {
    plat::RecordSet cds;
    Layout() {
        // Size 6 makes the first value longer than the field, so the test shows it cut to six
        // characters; the display label, not the field name, becomes the element name in the file.
        plat::FieldDef nome = plat::FieldDef::string(QStringLiteral("NOME"), 6);
        nome.displayLabel = QStringLiteral("nomeFuncao");
        cds.setFieldDefs(
            {nome, plat::FieldDef::ofType(QStringLiteral("codigo"), plat::FieldType::Integer)});
        // Opens the set; a set given field definitions without this call stays closed, which the
        // error test relies on.
        cds.createDataSet();
    }
    // An invalid QVariant skips setValue, so the name stays null; setText converts text for the
    // integer field, so "0014" is written as 14 and an empty text gives an empty element.
    void add(const QVariant& nome, const QString& codigo) {
        cds.append();
        if (nome.isValid()) cds.setValue(0, nome);
        cds.setText(1, codigo);
        cds.post();
    }
};

// Gives an empty array when the file cannot be opened, so a missing file never equals the
// non-empty expected contents.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Folder {
    QTemporaryDir dir;
    // Ends with a slash, the folder form the tests pass to gerarXML and join file names onto.
    QString path() const { return dir.path() + QLatin1Char('/'); }
    QStringList entries() const {
        // Hidden entries count too, so any work file left beside the target would show up in the
        // comparisons.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

// Passed where gerarXML takes its cancel check; other tests pass a callable instead, which it
// calls at each check point.
const bool kNoCancel = false;

TEST(GerarXml, WritesTheCourtFileByteForByte) {
    testsupport::ScriptedDialogs dialogs;
    Layout l;
    l.add(u("Ação Ñandu"), QStringLiteral("0014"));  // cut at 6 characters; 14
    l.add(QVariant(), QString());                    // never given: null and null
    l.add(QString(), QStringLiteral("-7"));          // the empty text

    // File name and the record element expected for it: a lower- or upper-case .xml extension is
    // dropped, a mixed-case one is kept, so "Funcao.Xml" gives the element "Funcao.Xml".
    const std::pair<const char*, QByteArray> names[] = {
        {"Funcao.xml", "Funcao"}, {"Funcao.XML", "Funcao"}, {"Funcao.Xml", "Funcao.Xml"}};
    for (const auto& [name, element] : names) {
        // A fresh folder per name, so the single-entry check below shows that only the target file
        // exists.
        Folder folder;
        ASSERT_TRUE(gerarXML(folder.path(), QString::fromLatin1(name), l.cds, kNoCancel));
        const auto registro = [&element = element](const QByteArray& nome,
                                                   const QByteArray& codigo) {
            return "<" + element + ">\r\n<nomeFuncao>" + nome + "</nomeFuncao>\r\n<codigo>" +
                   codigo + "</codigo>\r\n</" + element + ">\r\n";
        };
        // Record one traced: "Ação Ñandu" cut to six characters is "Ação Ñ", written in the file's
        // one-byte encoding, and "0014" becomes 14; record two has both fields null, record three
        // an empty name and -7.
        const QByteArray expected =
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<SICAP>\r\n" +
            registro("A\xE7\xE3o \xD1", "14") + registro("", "") + registro("", "-7") +
            "</SICAP>\r\n";
        EXPECT_EQ(readAll(folder.path() + QString::fromLatin1(name)), expected) << name;
        EXPECT_EQ(folder.entries(), QStringList{QString::fromLatin1(name)});
    }
    // Successful runs show no dialog.
    EXPECT_TRUE(dialogs.records().empty());

    // A record still being edited is posted before the walk.
    Layout pending;
    // This record is never posted; the expected element shows gerarXML posts it before walking the
    // set, with the unset name written empty.
    pending.cds.append();
    pending.cds.setText(1, QStringLiteral("5"));
    Folder pendingFolder;
    ASSERT_TRUE(
        gerarXML(pendingFolder.path(), QStringLiteral("Orgao.xml"), pending.cds, kNoCancel));
    EXPECT_TRUE(
        readAll(pendingFolder.path() + QStringLiteral("Orgao.xml"))
            .contains("<Orgao>\r\n<nomeFuncao></nomeFuncao>\r\n<codigo>5</codigo>\r\n</Orgao>"));

    // An open set with no records still gives the declaration and an empty root.
    Layout empty;
    Folder folder;
    ASSERT_TRUE(gerarXML(folder.path(), QStringLiteral("Orgao.xml"), empty.cds, kNoCancel));
    EXPECT_EQ(
        readAll(folder.path() + QStringLiteral("Orgao.xml")),
        QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<SICAP>\r\n</SICAP>\r\n"));
}

TEST(GerarXml, EscapedValuesMakeAWellFormedFile) {
    plat::RecordSet cds;
    cds.setFieldDefs({plat::FieldDef::string(QStringLiteral("TEXTO"), 60)});
    cds.createDataSet();
    // Markup characters, where only &, < and > are escaped; control characters below space, which
    // become spaces while the tab is kept; text that already looks escaped, which is escaped
    // again; DEL, a C1 control, a character outside the code page and the euro sign.
    for (const char* s : {"A & B <C> \"D\" 'E'", "x\x01y\x1Fz\tw", "</TEXTO>&amp;",
                          "a\x7F\u0085b\U0001F600c\u20ACd"}) {
        cds.append();
        cds.setValue(0, u(s));
        cds.post();
    }
    Folder folder;
    ASSERT_TRUE(gerarXML(folder.path(), QStringLiteral("Texto.xml"), cds, kNoCancel));
    const QString file = folder.path() + QStringLiteral("Texto.xml");
    const QByteArray bytes = readAll(file);
    EXPECT_TRUE(bytes.contains("<TEXTO>A &amp; B &lt;C&gt; \"D\" 'E'</TEXTO>\r\n"));
    EXPECT_TRUE(bytes.contains("<TEXTO>x y z\tw</TEXTO>\r\n"));
    EXPECT_TRUE(bytes.contains("<TEXTO>&lt;/TEXTO&gt;&amp;amp;</TEXTO>\r\n"));
    // DEL and C1 controls are blanks; a character outside the code page is one "?".
    EXPECT_TRUE(
        bytes.contains("<TEXTO>a  b?c\x80"
                       "d</TEXTO>\r\n"));

    // xmllint must be on the path; --noout suppresses the parsed tree, so only errors reach stderr
    // and a zero exit code means the file parsed. The wait is capped at 30 seconds.
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file});
    ASSERT_TRUE(xmllint.waitForFinished(30000));
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().constData();
}

TEST(GerarXml, CancelLeavesNoFileBehind) {
    testsupport::ScriptedDialogs dialogs;
    Layout l;
    l.add(u("um"), QStringLiteral("1"));
    l.add(u("dois"), QStringLiteral("2"));

    // Set before the call: nothing is created.
    {
        Folder folder;
        // A fixed true flag: the call returns false and creates nothing.
        const bool cancelar = true;
        EXPECT_FALSE(gerarXML(folder.path(), QStringLiteral("Funcao.xml"), l.cds, cancelar));
        EXPECT_TRUE(folder.entries().isEmpty());
    }
    // The flag is tested before the file, before each record and before each field: 1 + 2 * 3.
    int tests = 0;
    {
        Folder folder;
        // A callable that never cancels counts how often it is consulted; the run still succeeds.
        EXPECT_TRUE(gerarXML(folder.path(), QStringLiteral("Funcao.xml"), l.cds, [&] {
            ++tests;
            return false;
        }));
    }
    EXPECT_EQ(tests, 7);
    // Cancelled at each of those tests after the first: no file, and an earlier file of that
    // name is left as it was.
    for (int at = 2; at <= tests; ++at) {
        Folder folder;
        const QString path = folder.path() + QStringLiteral("Funcao.xml");
        // An earlier file with known content; after each cancel it must be unchanged and the only
        // entry, so partial output neither replaced it nor stayed beside it.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("anterior");
        old.close();
        int n = 0;
        EXPECT_FALSE(gerarXML(folder.path(), QStringLiteral("Funcao.xml"), l.cds, [&] {
            return ++n == at;
        })) << at;
        EXPECT_EQ(folder.entries(), QStringList{QStringLiteral("Funcao.xml")}) << at;
        EXPECT_EQ(readAll(path), QByteArray("anterior")) << at;
    }
    EXPECT_TRUE(dialogs.records().empty());
}

TEST(GerarXml, IoErrorIsReportedAndLeavesNoFile) {
    testsupport::ScriptedDialogs dialogs;
    Layout l;
    l.add(u("um"), QStringLiteral("1"));

    Folder folder;
    // A folder that does not exist.
    EXPECT_FALSE(gerarXML(folder.path() + QStringLiteral("falta/"), QStringLiteral("Orgao.xml"),
                          l.cds, kNoCancel));
    // A target that cannot be replaced (a folder of that name).
    ASSERT_TRUE(QDir(folder.dir.path()).mkdir(QStringLiteral("Funcao.XML")));
    // A directory takes the target name, so the write cannot replace it; the directory stays the
    // only entry.
    EXPECT_FALSE(gerarXML(folder.path(), QStringLiteral("Funcao.XML"), l.cds, kNoCancel));
    EXPECT_EQ(folder.entries(), QStringList{QStringLiteral("Funcao.XML")});

    // A closed record set is an error of the file too.
    plat::RecordSet closed;
    // Without createDataSet the set is closed, and gerarXML reports the data set's own message
    // through the same dialog.
    closed.setFieldDefs({plat::FieldDef::string(QStringLiteral("A"), 1)});
    EXPECT_FALSE(gerarXML(folder.path(), QStringLiteral("Orgao.xml"), closed, kNoCancel));
    EXPECT_EQ(folder.entries(), QStringList{QStringLiteral("Funcao.XML")});

    const auto& r = dialogs.records();
    // One warning per failed call, in call order: missing folder (Orgao), directory target
    // (Funcao), closed set (Orgao).
    ASSERT_EQ(r.size(), 3u);
    // The message's lines are separated by a bare carriage return.
    EXPECT_EQ(r[2].text, u("Ocorreu um erro ao gerar o arquivo XML para Orgao!\rErro: Cannot "
                           "perform this operation on a closed dataset\rArquivo será ignorado!"));
    for (int i = 0; i < 2; ++i) {
        const QString element = i == 0 ? QStringLiteral("Orgao") : QStringLiteral("Funcao");
        EXPECT_EQ(r[i].caption, QStringLiteral("Aviso"));
        EXPECT_EQ(r[i].buttons, plat::mbOK);
        EXPECT_TRUE(
            r[i].text.startsWith(QStringLiteral("Ocorreu um erro ao gerar o arquivo XML para ") +
                                 element + QStringLiteral("!\rErro: ")))
            << r[i].text.toStdString();
        EXPECT_TRUE(r[i].text.endsWith(u("\rArquivo será ignorado!")));
        // The error detail names the target file followed by a double quote; the element name in
        // the first line is that file name without its .xml or .XML extension.
        const QString file = element + (i == 0 ? QStringLiteral(".xml") : QStringLiteral(".XML"));
        EXPECT_TRUE(r[i].text.contains(file + QLatin1Char('"'))) << r[i].text.toStdString();
    }
}

}  // namespace
