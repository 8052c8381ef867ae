/*
 * Round-trips RecordSet contents through the DATAPACKET XML format, and checks what the reader
 * refuses and what the writer cannot write. datapacket::save and saveToFile write the field
 * definitions and the rows that are not deleted. load and loadFromFile rebuild a record set from
 * bytes or from a file. Every failure is an exception whose text names the file or the data set.
 * errorOf yields the message of whatever the call threw, or "<no error>", so exact texts can be
 * compared.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/DataPacket.h"
#include "platform/Exceptions.h"
#include "platform/RecordSet.h"
#include "platform/Value.h"
#include "platform/Win1252.h"
#include "support/ErrorText.h"

using namespace plat;
using testsupport::errorOf;

TEST(DataPacket, RoundTripKeepsTypesAccentsAndNulls) {
    QTemporaryDir dir;
    RecordSet rs;
    // A required string 30 wide, so that size and required can be checked after loading. It is
    // followed by one field of each type and a string whose name holds a space.
    FieldDef name = FieldDef::string(QStringLiteral("NOME"), 30);
    name.required = true;
    rs.setFieldDefs({name, FieldDef::ofType(QStringLiteral("COD"), FieldType::Integer),
                     FieldDef::ofType(QStringLiteral("GRANDE"), FieldType::LargeInt),
                     FieldDef::fixed(QStringLiteral("VALOR"), 15, 2),
                     FieldDef::ofType(QStringLiteral("TAXA"), FieldType::Float),
                     FieldDef::ofType(QStringLiteral("DATA"), FieldType::Date),
                     FieldDef::ofType(QStringLiteral("MOMENTO"), FieldType::DateTime),
                     FieldDef::ofType(QStringLiteral("OBS"), FieldType::Memo),
                     FieldDef::ofType(QStringLiteral("BIN"), FieldType::Blob),
                     FieldDef::ofType(QStringLiteral("ATIVO"), FieldType::Boolean),
                     FieldDef::string(QStringLiteral("COM ESPACO"), 3)});
    rs.createDataSet();
    // Each value probes a hazard: XML special characters, quotes and a euro sign;
    // 9007199254740993, which is 2^53 + 1 and has no exact double; the fraction 0.1; a leap day;
    // milliseconds; a CRLF inside an attribute value; and a zero byte and 0xFF in the blob.
    const std::vector<QVariant> full = {QStringLiteral("Ação € \"aspas\" <&>"),
                                        qlonglong(-7),
                                        qlonglong(9007199254740993),
                                        QVariant::fromValue(Decimal{-123456, 2}),
                                        0.1,
                                        QDate(2020, 2, 29),
                                        QDateTime(QDate(2021, 3, 4), QTime(13, 5, 9, 120)),
                                        QStringLiteral("linha 1\r\nlinha 2"),
                                        QByteArray("\x00\xff", 2),
                                        true,
                                        QStringLiteral("x")};
    rs.loadRow(full);
    // Only the first field is given. The row must come back with that string empty but not null,
    // and with every other field null.
    rs.loadRow({QString()});  // empty text, everything else null
    // A row of nulls that is deleted next. It must not reach the file, which is why the reloaded
    // set holds 2 records.
    rs.loadRow(std::vector<QVariant>(full.size()));
    rs.last();
    rs.deleteRecord();  // deleted rows are not written
    const QString path = dir.filePath(QStringLiteral("pacote.xml"));
    datapacket::saveToFile(rs, path);

    RecordSet back;
    datapacket::loadFromFile(back, path);
    ASSERT_EQ(back.fieldCount(), rs.fieldCount());
    for (int i = 0; i < rs.fieldCount(); ++i) {
        EXPECT_EQ(back.fieldDefs()[i].name, rs.fieldDefs()[i].name);
        EXPECT_EQ(back.fieldDefs()[i].type, rs.fieldDefs()[i].type);
    }
    EXPECT_EQ(back.fieldDefs()[0].size, 30);
    EXPECT_TRUE(back.fieldDefs()[0].required);
    EXPECT_EQ(back.fieldDefs()[3].scale, 2);
    ASSERT_EQ(back.recordCount(), 2);
    back.first();
    // Each value must compare equal with its type included, so the large integer, the decimal, the
    // double and the milliseconds all survive the trip.
    for (int i = 0; i < rs.fieldCount(); ++i) EXPECT_EQ(back.field(i).value(), full[i]) << i;
    back.next();
    EXPECT_FALSE(back.field(0).isNull());
    EXPECT_TRUE(back.field(0).text().isEmpty());
    for (int i = 1; i < back.fieldCount(); ++i) EXPECT_TRUE(back.field(i).isNull()) << i;
    // A loaded packet starts with no pending changes, even though its source had a deletion.
    EXPECT_EQ(back.changeCount(), 0);
}

TEST(DataPacket, PacketWithoutDeclaredEncodingIsReadAsWindows1252) {
    // As the suite's tools write them: no encoding declared, single-byte text.
    const QByteArray bytes = win1252::encode(QStringLiteral(
        "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"COD\" fieldtype=\"string\" WIDTH=\"2\"/>"
        "<FIELD attrname=\"VCRRA\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/>"
        "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string.uni\" WIDTH=\"200\"/>"
        "</FIELDS><PARAMS LCID=\"1046\"/></METADATA><ROWDATA>"
        "<ROW COD=\"1\" VCRRA=\"1500.50\" DESCRICAO=\"Previsão – “anual”\"/><ROW COD=\"2\"/>"
        "</ROWDATA></DATAPACKET>"));
    RecordSet rs;
    datapacket::load(rs, bytes, QStringLiteral("LDOMETAS.XML"));
    ASSERT_EQ(rs.recordCount(), 2);
    // string.uni gives its WIDTH in bytes: a WIDTH of 200 becomes a size of 100 characters.
    EXPECT_EQ(rs.fieldDefs()[2].size, 100);
    EXPECT_EQ(rs.fieldByName(QStringLiteral("DESCRICAO")).text(),
              QStringLiteral("Previsão – “anual”"));
    // "1500.50" with DECIMALS 2 loads as Decimal{150050, 2}. The second row has no VCRRA
    // attribute, so its value is null.
    EXPECT_EQ(rs.fieldByName(QStringLiteral("VCRRA")).value(),
              QVariant::fromValue(Decimal{150050, 2}));
    rs.next();
    EXPECT_TRUE(rs.fieldByName(QStringLiteral("VCRRA")).isNull());

    // The same text as UTF-8 without declaration reads as UTF-8.
    RecordSet utf;
    // The same text, re-encoded as UTF-8 and still without a declaration, must read the same. The
    // reader therefore tells UTF-8 from Windows-1252 by the bytes themselves.
    datapacket::load(utf, win1252::decode(bytes).toUtf8(), QStringLiteral("x"));
    EXPECT_EQ(utf.fieldByName(QStringLiteral("DESCRICAO")).text(),
              QStringLiteral("Previsão – “anual”"));
}

TEST(DataPacket, RefusesWhatItCannotReadNamingTheFile) {
    struct Case {
        QByteArray bytes;
        const char* why;
    };
    const QByteArray fields =
        "<?xml version=\"1.0\"?><DATAPACKET><METADATA><FIELDS>"
        "<FIELD attrname=\"A\" fieldtype=\"i4\"/>";
    const QByteArray head = fields + "</FIELDS>";
    // Each packet must fail with a message that names the file and contains the reason. The cases
    // are an unclosed ROW, bytes that are not XML, a change log or a RowState showing pending
    // changes, a value that is no i4, a wrong root element, a byte that breaks the declared UTF-8,
    // an unsupported field type, duplicate names, and an impossible DECIMALS.
    const Case cases[] = {
        {head + "<PARAMS/></METADATA><ROWDATA><ROW A=\"1\"></ROWDATA></DATAPACKET>",
         "XML inválido"},
        {QByteArray("\x96\x19\xE0\xBD\x01\x00\x00\x00", 8), "pacote binário"},
        {head + "<PARAMS CHANGE_LOG=\"1 0 4\"/></METADATA><ROWDATA/></DATAPACKET>",
         "alterações pendentes"},
        {head + "<PARAMS/></METADATA><ROWDATA><ROW RowState=\"4\" A=\"1\"/></ROWDATA></DATAPACKET>",
         "alterações pendentes"},
        {head + "<PARAMS/></METADATA><ROWDATA><ROW A=\"x\"/></ROWDATA></DATAPACKET>",
         "valor \"x\" inválido no campo A"},
        {"<?xml version=\"1.0\"?><SICAP/>", "não é DATAPACKET"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><DATAPACKET>\xe7</DATAPACKET>", "não é UTF-8"},
        {"<?xml version=\"1.0\"?><DATAPACKET><METADATA><FIELDS><FIELD attrname=\"N\" "
         "fieldtype=\"nested\"/>"
         "</FIELDS></METADATA></DATAPACKET>",
         "tipo \"nested\""},
        // A field named twice: one would be out of reach, and both written back in one row.
        {fields + "<FIELD attrname=\"A\" fieldtype=\"i4\"/></FIELDS></METADATA></DATAPACKET>",
         "o campo \"A\" aparece mais de uma vez"},
        {fields + "<FIELD attrname=\"a\" fieldtype=\"i4\"/></FIELDS></METADATA></DATAPACKET>",
         "o campo \"a\" aparece mais de uma vez"},
        {fields + "<FIELD attrname=\"F2\" fieldname=\"a\" fieldtype=\"i4\"/></FIELDS></METADATA>"
                  "</DATAPACKET>",
         "o campo \"a\" aparece mais de uma vez"},
        {"<?xml version=\"1.0\"?><DATAPACKET><METADATA><FIELDS>"
         "<FIELD attrname=\"F1\" fieldname=\"A B\" fieldtype=\"i4\"/>"
         "<FIELD attrname=\"F1\" fieldname=\"C D\" fieldtype=\"i4\"/></FIELDS></METADATA>"
         "</DATAPACKET>",
         "o campo \"F1\" aparece mais de uma vez"},
        {"<?xml version=\"1.0\"?><DATAPACKET><METADATA><FIELDS><FIELD attrname=\"V\" "
         "fieldtype=\"fixed\" WIDTH=\"15\" DECIMALS=\"-2147483648\"/></FIELDS></METADATA>"
         "<ROWDATA><ROW V=\"1\"/></ROWDATA></DATAPACKET>",
         "o campo V tem -2147483648 casas decimais"},
    };
    for (const Case& c : cases) {
        RecordSet rs;
        const QString msg =
            errorOf([&] { datapacket::load(rs, c.bytes, QStringLiteral("/tmp/NOVRA_GRUPO.XML")); });
        EXPECT_TRUE(
            msg.startsWith(QStringLiteral("O arquivo \"/tmp/NOVRA_GRUPO.XML\" não pôde ser lido")))
            << msg.toStdString();
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.why))) << msg.toStdString();
    }
    RecordSet rs;
    // A missing file fails as a database error. A save into a missing folder fails with the more
    // general Exception.
    EXPECT_THROW(datapacket::loadFromFile(rs, QStringLiteral("/nao/existe.xml")), EDatabaseError);
    EXPECT_THROW(datapacket::saveToFile(rs, QStringLiteral("/nao/existe/x.xml")), Exception);
}

// The writer leaves out what XML 1.0 cannot hold; a text it cannot write at all fails the
// save with the file, the field and the row named, and the old file stays as it was.
TEST(DataPacket, ASaveThatCannotBeWrittenFailsAndLeavesTheOldFile) {
    // Control characters below 0x20 other than tab are dropped, and so are the noncharacters
    // U+FFFE and U+FFFF. A proper surrogate pair is kept. A lone surrogate of either kind fails
    // the whole save.
    const struct Caso {
        const char* nome;
        QString texto;
        const char* lido;  // nullptr: the save fails
    } casos[] = {
        {"controles",
         QStringLiteral("a\x01"
                        "b\x1f\tc"),
         "ab\tc"},
        {"não caracteres", QString(QChar(0xFFFE)) + QStringLiteral("x") + QChar(0xFFFF), "x"},
        {"par de substitutos", QStringLiteral("x\U0001F600"), "x\U0001F600"},
        {"substituto alto sozinho", QStringLiteral("Educa") + QChar(0xD800) + QStringLiteral("ção"),
         nullptr},
        {"substituto baixo sozinho", QStringLiteral("x") + QChar(0xDC00), nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("LOG_NOVRA.XML"));
        {
            QFile antigo(path);
            ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
            // The file already exists with known content, so a failed save can be shown to leave
            // it untouched.
            antigo.write("antigo");
        }
        RecordSet rs(QStringLiteral("CdsLog"));
        rs.setFieldDefs({FieldDef::string(QStringLiteral("ARQUIVO"), 100),
                         FieldDef::string(QStringLiteral("DESCRICAO"), 255)});
        rs.createDataSet();
        rs.loadRow({QStringLiteral("Orgao.xml"), QStringLiteral("primeira")});
        // The value goes into the second row, which the failure message must call row 2.
        rs.loadRow({QStringLiteral("Orgao.xml"), c.texto});
        const QString erro = errorOf([&] { datapacket::saveToFile(rs, path); });
        if (c.lido) {
            EXPECT_EQ(erro.toStdString(), "<no error>");
            RecordSet back;
            EXPECT_EQ(errorOf([&] { datapacket::loadFromFile(back, path); }).toStdString(),
                      "<no error>");
            // If loading failed, that failure is already recorded, and the inactive set is not
            // read any further.
            if (!back.active()) continue;
            back.last();
            EXPECT_EQ(back.fieldByName(QStringLiteral("DESCRICAO")).text().toStdString(), c.lido);
            continue;
        }
        const std::string motivo =
            "o valor do campo DESCRICAO na linha 2 tem um caractere que o XML não representa";
        EXPECT_EQ(erro.toStdString(),
                  "Não foi possível gravar o arquivo \"" + path.toStdString() + "\": " + motivo);
        // Saving to bytes fails with the same reason, but it names the data set because there is
        // no file to name.
        EXPECT_EQ(errorOf([&] { datapacket::save(rs); }).toStdString(),
                  "O pacote de dados \"CdsLog\" não pôde ser gravado: " + motivo);
        QFile antigo(path);
        ASSERT_TRUE(antigo.open(QIODevice::ReadOnly));
        EXPECT_EQ(antigo.readAll(), QByteArray("antigo"));
        // Only the original file remains, so the failed save left no partial or temporary file
        // beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("LOG_NOVRA.XML")});
    }
}

// Each field travels in an attribute of its own: a name that is no XML name takes one that
// no other field carries, and two fields of one name are no packet.
TEST(DataPacket, EachFieldIsWrittenInAnAttributeOfItsOwn) {
    RecordSet rs;
    // "A B" is not a valid XML name, so it travels under another attribute. The names F2 and F2_
    // are already taken, and that attribute must avoid both.
    rs.setFieldDefs({FieldDef::string(QStringLiteral("F2"), 5),
                     FieldDef::string(QStringLiteral("A B"), 5),
                     FieldDef::string(QStringLiteral("F2_"), 5)});
    rs.createDataSet();
    rs.loadRow({QStringLiteral("um"), QStringLiteral("dois"), QStringLiteral("três")});
    RecordSet back;
    // A save followed by a load through bytes instead of a file. Names and text must come back
    // field by field, in order.
    datapacket::load(back, datapacket::save(rs), QStringLiteral("x"));
    ASSERT_EQ(back.fieldCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back.fieldDefs()[i].name, rs.fieldDefs()[i].name);
        EXPECT_EQ(back.field(i).text(), rs.field(i).text());
    }

    RecordSet dupla;
    // "A" and "a" count as one name, so the save is refused. The data set has no name, hence the
    // empty quotes in the message.
    dupla.setFieldDefs(
        {FieldDef::string(QStringLiteral("A"), 5), FieldDef::string(QStringLiteral("a"), 5)});
    EXPECT_EQ(errorOf([&] { datapacket::save(dupla); }).toStdString(),
              "O pacote de dados \"\" não pôde ser gravado: o campo \"a\" aparece mais de uma vez");
}
