#pragma once
// An INI file read and written as the Windows profile functions do: section and key names
// without regard to case, the first of duplicate sections or keys wins, values trimmed (and
// freed of one pair of enclosing quotes), a missing key gives the default and a present
// empty value the empty text, lines that are neither a section nor a key are skipped.
// Every operation reads the file anew. The file is read as UTF-8 when it is valid UTF-8,
// else as Windows-1252; a write stores the whole file with CR LF, keeping every other
// section, key and line, as Windows-1252 unless it would not read back unchanged (a character
// the code page lacks), and then as UTF-8.
#include <QString>
#include <QStringList>
#include <vector>

namespace plat {

class IniFile {
public:
    explicit IniFile(QString fileName) : fileName_(std::move(fileName)) {}
    const QString& fileName() const { return fileName_; }

    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    // The value as an integer (decimal, or hexadecimal after "0x"/"$"); the default when
    // missing or not a number.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // A number other than 0 is true.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    // Key names of a section, in file order.
    QStringList readSection(const QString& section) const;

    // Writes at once, through one careful save (SafeFile.h): the file is either the old one
    // or the new one whole. Raises plat::Exception naming the file and the system's reason
    // when it cannot be written. Names and values are written on one line (`singleLine`): a
    // line break would start a line of its own in the file.
    void writeString(const QString& section, const QString& key, const QString& value);
    // Several keys in one save.
    struct Entry {
        QString section, key, value;
    };
    void writeStrings(const std::vector<Entry>& entries);
    // The text without its carriage returns and line feeds, as a write stores it: breaks at
    // either end are dropped, breaks between words leave one blank.
    static QString singleLine(const QString& text);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);
    void deleteKey(const QString& section, const QString& key);
    void eraseSection(const QString& section);

private:
    QStringList readLines() const;
    static void setString(QStringList& lines, const QString& section, const QString& key,
                          const QString& value);
    void writeLines(const QStringList& lines);
    QString fileName_;
};

// Decodes the bytes of a text file: UTF-8 when valid (a byte-order mark dropped), else
// Windows-1252.
QString decodeTextFile(const QByteArray& bytes);

}  // namespace plat
