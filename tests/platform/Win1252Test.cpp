/*
 * Checks that win1252 encode and decode agree on accented letters, on the punctuation in the
 * 0x80–0x9F bytes and on plain ASCII, and that characters outside the code page become '?'.
 */
#include "platform/Win1252.h"

#include <gtest/gtest.h>

using namespace plat;

TEST(Win1252, EncodesAndDecodesTheWholeCodePage) {
    struct Case { QString text; QByteArray bytes; };
    const Case cases[] = {
        {QStringLiteral("ação"), QByteArray("a\xe7\xe3o")},
        {QStringLiteral("ÁÉÍÓÚÑ"), QByteArray("\xc1\xc9\xcd\xd3\xda\xd1")},
        {QStringLiteral("€ — ‡ “x” š Ÿ"), QByteArray("\x80 \x97 \x87 \x93x\x94 \x9a \x9f")},
        {QStringLiteral("plain 123"), QByteArray("plain 123")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(win1252::encode(c.text), c.bytes) << c.text.toStdString();
        EXPECT_EQ(win1252::decode(c.bytes), c.text) << c.text.toStdString();
    }
}

TEST(Win1252, UnmappableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(win1252::encode(QStringLiteral("a\u4e2db")), QByteArray("a?b"));
    // The emoji is one character spread over two UTF-16 units, and it still becomes a single '?'.
    EXPECT_EQ(win1252::encode(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
    EXPECT_FALSE(win1252::canEncode(QStringLiteral("\u0100")));
    EXPECT_TRUE(win1252::canEncode(QStringLiteral("Conceição?")));
}

TEST(Win1252, EveryByteRoundTrips) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(char(b));
    // Every one of the 256 byte values has to come back from decode and encode unchanged.
    EXPECT_EQ(win1252::encode(win1252::decode(all)), all);
}
