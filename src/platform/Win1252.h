#pragma once
// Windows-1252, by one exact table of our own: Qt's converter maps unmappable characters
// to 0x1A and Latin-1 is not Windows-1252. Unmappable characters become '?'.
#include <QByteArray>
#include <QString>

namespace plat::win1252 {

QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);
// The byte for one character, or '?' when the code page has none.
char encodeChar(QChar c);
QChar decodeByte(unsigned char b);
// True when every character of the text has a byte in the code page.
bool canEncode(const QString& text);
// UTF-8 when the bytes are valid UTF-8, else Windows-1252: a text that may come in either.
QString decodeUtf8OrWin1252(const QByteArray& bytes);

}  // namespace plat::win1252
