/*
 * Works on the file as a list of lines: each call reads and decodes the whole file, parse
 * classifies a line, and sectionRange and findKey locate a section and a key by name without
 * regard to case. A write edits the list and saves it in one piece. Nothing is kept between calls,
 * so a change by another writer is seen on the next call. Lines that a write does not touch are
 * saved as read, though with CR LF breaks.
 */
#include "platform/IniFile.h"

#include <QFile>

#include "platform/Exceptions.h"
#include "platform/SafeFile.h"
#include "platform/Win1252.h"

namespace plat {

namespace {

// One parsed line.
struct Line {
    enum Kind { Other, Section, Key } kind = Other;
    QString name;   // section or key name, trimmed
    QString value;  // key value, trimmed and unquoted
};

Line parse(const QString& raw) {
    Line l;
    const QString t = raw.trimmed();
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        // A "[" with no later "]" is an ordinary line; "[]" is a section with an empty name.
        if (close > 0) {
            l.kind = Line::Section;
            l.name = t.mid(1, close - 1).trimmed();
        }
        return l;
    }
    if (t.startsWith(QLatin1Char(';'))) return l;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0) return l;  // no key name: not a key
    l.kind = Line::Key;
    l.name = t.left(eq).trimmed();
    QString v = t.mid(eq + 1).trimmed();
    // One matching pair of quotes is removed, so 'a b' gives a b; a lone quote or mismatched
    // quotes stay.
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) &&
        v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    l.value = v;
    return l;
}

bool same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Lines [begin, end) of the first section of that name; begin is -1 when there is none.
std::pair<qsizetype, qsizetype> sectionRange(const QStringList& lines, const QString& section) {
    qsizetype begin = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line l = parse(lines[i]);
        if (l.kind != Line::Section) continue;
        if (begin >= 0) return {begin, i};
        if (same(l.name, section.trimmed())) begin = i + 1;
    }
    return {begin, lines.size()};
}

qsizetype findKey(const QStringList& lines, std::pair<qsizetype, qsizetype> range,
                  const QString& key) {
    // The i >= 0 test makes a missing section (begin -1) find nothing.
    for (qsizetype i = range.first; i >= 0 && i < range.second; ++i) {
        const Line l = parse(lines[i]);
        if (l.kind == Line::Key && same(l.name, key.trimmed())) return i;
    }
    return -1;
}

}  // namespace

QString decodeTextFile(const QByteArray& bytes) {
    QString text = win1252::decodeUtf8OrWin1252(bytes);
    // The byte-order mark is removed so the first name in the file does not carry it.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

QStringList IniFile::readLines() const {
    QFile f(fileName_);
    // A file that is missing or cannot be opened reads as no lines, so every read gives its
    // default.
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString text = decodeTextFile(f.readAll());
    // CR LF is replaced before a lone CR so each break counts once. A final break would leave an
    // empty last line, which is dropped.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

void IniFile::writeLines(const QStringList& lines) {
    QString text;
    for (const QString& l : lines) text += l + QLatin1String("\r\n");
    QByteArray bytes = win1252::encode(text);
    // UTF-8 only when Windows-1252 would not read back as written: a character the code page
    // lacks (a folder such as ".../Łódź"), or bytes that the reader would take for UTF-8.
    if (decodeTextFile(bytes) != text) bytes = text.toUtf8();
    SafeFile::save(fileName_, bytes);
}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    const QStringList lines = readLines();
    const qsizetype i = findKey(lines, sectionRange(lines, section), key);
    return i < 0 ? defaultValue : parse(lines[i]).value;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    const QString v = readString(section, key, QString());
    bool ok = false;
    int n = 0;
    // "$1F" and "0x1F" both give 31; a missing or empty value fails toInt and gives the default.
    if (v.startsWith(QLatin1Char('$')))
        n = v.mid(1).toInt(&ok, 16);
    else if (v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        n = v.mid(2).toInt(&ok, 16);
    else
        n = v.toInt(&ok, 10);
    return ok ? n : defaultValue;
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
    // The default passes through as 1 or 0, so a missing key keeps it.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::sectionExists(const QString& section) const {
    return sectionRange(readLines(), section).first >= 0;
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    const QStringList lines = readLines();
    return findKey(lines, sectionRange(lines, section), key) >= 0;
}

QStringList IniFile::readSection(const QString& section) const {
    const QStringList lines = readLines();
    const auto range = sectionRange(lines, section);
    QStringList keys;
    for (qsizetype i = range.first; i >= 0 && i < range.second; ++i) {
        const Line l = parse(lines[i]);
        if (l.kind == Line::Key) keys << l.name;
    }
    return keys;
}

QString IniFile::singleLine(const QString& text) {
    QString out;
    out.reserve(text.size());
    bool gap = false;  // a break after some text
    for (const QChar c : text) {
        if (c == u'\r' || c == u'\n') {
            // A break only sets a flag, and a blank is added when more text follows. So "a\r\nb"
            // gives "a b", breaks at either end vanish, and several breaks in a row give one
            // blank.
            gap = !out.isEmpty();
            continue;
        }
        if (gap) out += u' ';
        gap = false;
        out += c;
    }
    return out;
}

void IniFile::setString(QStringList& lines, const QString& section, const QString& key,
                        const QString& value) {
    const QString name = singleLine(key).trimmed();
    const QString text = singleLine(value);
    const auto range = sectionRange(lines, section);
    const QString entry = name + QLatin1Char('=') + text;
    if (range.first < 0) {
        // A missing section is appended at the end of the file, with the entry under it.
        lines << QLatin1Char('[') + singleLine(section).trimmed() + QLatin1Char(']') << entry;
    } else if (const qsizetype i = findKey(lines, range, name); i >= 0) {
        lines[i] = parse(lines[i]).name + QLatin1Char('=') + text;  // the name as written
    } else {
        // After the section's last non-blank line.
        qsizetype at = range.second;
        while (at > range.first && lines[at - 1].trimmed().isEmpty()) --at;
        lines.insert(at, entry);
    }
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    writeStrings({{section, key, value}});
}

void IniFile::writeStrings(const std::vector<Entry>& entries) {
    QStringList lines = readLines();
    for (const Entry& e : entries) setString(lines, e.section, e.key, e.value);
    // All entries are applied to one list and saved once, so they are written together or not at
    // all.
    writeLines(lines);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::deleteKey(const QString& section, const QString& key) {
    QStringList lines = readLines();
    const qsizetype i = findKey(lines, sectionRange(lines, section), key);
    if (i < 0) return;
    lines.removeAt(i);
    writeLines(lines);
}

void IniFile::eraseSection(const QString& section) {
    QStringList lines = readLines();
    const auto range = sectionRange(lines, section);
    if (range.first < 0) return;
    lines.remove(range.first - 1, range.second - range.first + 1);
    writeLines(lines);
}

}  // namespace plat
