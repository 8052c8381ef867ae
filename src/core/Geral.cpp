/*
 * Collects stateless helpers: empty-date detection, zero padding, line-break removal, digit
 * filtering, rounding through text, the version string and the leap-year rule. Accent removal maps
 * each character to a Windows-1252 byte and rewrites that byte through a 256-entry table built
 * once from two parallel strings. It then decodes the result back, caching the combined
 * byte-to-character mapping.
 */
#include "core/Geral.h"

#include <QStringList>
#include <array>
#include <cmath>

#include "Version.h"
#include "platform/Convert.h"
#include "platform/Win1252.h"

namespace {

// Code points up to 32 are the space and the C0 controls; other Unicode blanks are kept.
bool isBlankOrControl(QChar c) {
    return c.unicode() <= 32;
}

QString trimmedControls(const QString& s) {
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && isBlankOrControl(s[b])) ++b;
    while (e > b && isBlankOrControl(s[e - 1])) --e;
    return s.mid(b, e - b);
}

// Windows-1252 bytes: accented letters and their plain forms, symbols and blanks. The two
// repeated sources (0xC0 and 0xDC) carry the same replacement at both positions.
constexpr char kSource[] =
    "*?!@\x87&"
    "\xE2\xEA\xEE\xF4\xFB\xE3\xF5\xE1\xE9\xED\xF3\xFA\xE0\xE8\xEC\xF2\xF9\xE7"
    "\xC0\xC2\xCA\xD4\xDB\xC3\xD5\xC1\xC9\xCD\xD3\xDA\xC0\xC8\xCC\xD2\xD9\xC7"
    "\xDC\xBA\xB0\xAA\xE4\xEB\xEF\xF6\xFC\xC4\xCB\xCF\xD6\xDC"
    "#\xB4`\xA8^~\"><\xA7\xA2\xAC\xA3\xB3\xB2\xB9'\x0C,";
constexpr char kReplacement[] =
    "    cE"
    "aeiouaoaeiouaeiouc"
    "AAEOUAOAEIOUAEIOUC"
    "UooaaeiouAEIOU"
    "                   ";
// sizeof counts the terminating null, so each string holds 75 characters.
static_assert(sizeof kSource == 76 && sizeof kReplacement == 76, "75 positions each");

// Replacement byte for every byte; the first occurrence in the source table decides.
const std::array<char, 256>& accentTable() {
    static const std::array<char, 256> table = [] {
        std::array<char, 256> t{};
        for (int b = 0; b < 256; ++b) t[b] = char(b);
        // Walking backwards lets the lowest index write last, so a byte listed twice takes its
        // first replacement.
        for (int i = 74; i >= 0; --i) t[static_cast<unsigned char>(kSource[i])] = kReplacement[i];
        return t;
    }();
    return table;
}

}  // namespace

bool DataVazia(const QString& data) {
    static const QStringList empty = {QString(),
                                      QStringLiteral("/  /"),
                                      QStringLiteral("//"),
                                      QStringLiteral("30.12.1899"),
                                      QStringLiteral("12.30.1899"),
                                      QStringLiteral("30/12/1899"),
                                      QStringLiteral("12/30/1899"),
                                      QStringLiteral("30121899"),
                                      QStringLiteral("12301899"),
                                      QStringLiteral("00/00/0000"),
                                      QStringLiteral("00.00.0000"),
                                      QStringLiteral("00000000")};
    // For example, "  /  /    " trims to "/  /" and counts as empty; after trimming, the match
    // must be exact.
    return empty.contains(trimmedControls(data), Qt::CaseSensitive);
}

QString ZerosEsquerda(const QString& texto, int tamanho) {
    const qsizetype zeros = tamanho - texto.size();
    // For example, ("42", 5) gives "00042", and ("123456", 3) returns the text unchanged.
    return zeros > 0 ? QString(zeros, QLatin1Char('0')) + texto : texto;
}

QString AjustaZerosEsquerda(int tamanho, const QString& texto) {
    if (tamanho <= 0) return {};
    // Cuts from the left end: (3, " 12345 ") gives "123", and (5, "7") gives "00007".
    return trimmedControls(texto).left(tamanho).rightJustified(tamanho, QLatin1Char('0'));
}

QString ZerosDireita(const QString& texto, int tamanho) {
    if (tamanho <= 0) return {};
    // ("12", 4) gives "1200".
    return texto.left(tamanho).leftJustified(tamanho, QLatin1Char('0'));
}

QString RemoveQuebraLinha(const QString& texto) {
    QString out = texto;
    out.remove(QLatin1Char('\r'));
    out.remove(QLatin1Char('\n'));
    return out;
}

namespace {

// One pass over the text: each character through the code page and the table, a surrogate
// pair as the one "?" the code page gives it; line breaks dropped when asked.
QString semAcentos(QStringView texto, bool semQuebras) {
    // Precomputed once, so each character costs one encode and one array lookup.
    static const std::array<char16_t, 256> decodificado = [] {
        std::array<char16_t, 256> t{};
        const auto& table = accentTable();
        for (int b = 0; b < 256; ++b)
            t[b] = plat::win1252::decodeByte(static_cast<unsigned char>(table[b])).unicode();
        return t;
    }();
    // Sized for the whole input and truncated at the end, because dropped breaks and surrogate
    // pairs make the result shorter.
    QString out(texto.size(), Qt::Uninitialized);
    QChar* o = out.data();
    qsizetype k = 0;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = texto[i].unicode();
        if (semQuebras && (c == u'\r' || c == u'\n')) continue;
        unsigned char b;
        if (c < 0x80) {
            b = static_cast<unsigned char>(c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && texto[i + 1].isLowSurrogate()) {
            b = '?';
            ++i;
        } else {
            b = static_cast<unsigned char>(plat::win1252::encodeChar(QChar(c)));
        }
        o[k++] = QChar(decodificado[b]);
    }
    out.truncate(k);
    return out;
}

}  // namespace

QString RemoveAcentos(const QString& texto) {
    return semAcentos(texto, false);
}

QString RemoveAcentosEQuebras(QStringView texto) {
    return semAcentos(texto, true);
}

QString SomenteNumeros(const QString& texto) {
    QString out;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out.append(c);
    return out;
}

long double Arredonda(int casas, long double valor) {
    // Infinities and NaN are returned as they are instead of going through the text round trip.
    if (!std::isfinite(valor)) return valor;
    return plat::strToFloat(plat::floatToFixed(valor, casas));
}

QString VersaoArquivo() {
    // Four numbers always, without leading zeros, whatever the project version spells.
    QStringList parts = QString::fromLatin1(NOVRA_VERSION_TEXT).split(QLatin1Char('.'));
    QStringList out;
    // Missing or non-numeric parts become 0: a version text of 1.02.3 gives 1.2.3.0.
    for (int i = 0; i < 4; ++i) out << QString::number(i < parts.size() ? parts[i].toUInt() : 0u);
    return out.join(QLatin1Char('.'));
}

bool AnoBissexto(int ano) {
    // 1900 is not a leap year; 2000 is.
    return ano % 4 == 0 && (ano % 100 != 0 || ano % 400 == 0);
}
