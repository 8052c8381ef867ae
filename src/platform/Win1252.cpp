#include "platform/Win1252.h"

#include <QStringDecoder>
#include <array>

namespace plat::win1252 {
namespace {

// 0x80..0x9F; 0 marks the five bytes the code page leaves undefined (they map to the
// C1 control of the same value, as Windows does when decoding).
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

QChar decodeByte(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F) {
        char16_t u = kHigh[b - 0x80];
        return QChar(u ? u : char16_t(b));
    }
    return QChar(char16_t(b));
}

char encodeChar(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return char(u);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u && u != 0) return char(0x80 + i);
    if (u >= 0x80 && u <= 0x9F && kHigh[u - 0x80] == 0) return char(u);
    return '?';
}

QByteArray encode(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate pair is one character outside the code page: one '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append('?');
            ++i;
            continue;
        }
        out.append(encodeChar(c));
    }
    return out;
}

QString decode(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) out.append(decodeByte(static_cast<unsigned char>(b)));
    return out;
}

bool canEncode(const QString& text) {
    for (QChar c : text)
        if (encodeChar(c) == '?' && c != QLatin1Char('?')) return false;
    return true;
}

QString decodeUtf8OrWin1252(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? decode(bytes) : text;
}

}  // namespace plat::win1252
