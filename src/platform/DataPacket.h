#pragma once
// Data packets: a record set saved as XML (root DATAPACKET, METADATA/FIELDS with the field
// types and widths, ROWDATA/ROW with one attribute per field; a missing attribute is null).
// Packets are written in UTF-8 with a declaration. A packet that declares no encoding is
// read as UTF-8 when it is valid UTF-8, else as Windows-1252 (how the suite's tools write
// them). Binary packets, packets that carry a change log and packets that name a field twice
// are refused.
#include <QByteArray>
#include <QString>

namespace plat {

class RecordSet;

namespace datapacket {

// Replaces the record set's fields and rows with the packet's, opens it on the first row.
// Raises EDatabaseError naming the file when it cannot be read or is not an XML packet.
void loadFromFile(RecordSet& rs, const QString& path);
// The same from bytes; `source` names them in error texts.
void load(RecordSet& rs, const QByteArray& bytes, const QString& source);

// Writes every row (current values, deleted rows left out) in the order rows were added.
// Characters that XML 1.0 cannot hold (controls other than tab, LF and CR) are left out.
// Raises plat::Exception, and leaves the file as it was, when the file cannot be written or
// the packet cannot be made (a surrogate without its pair, two fields of one name).
void saveToFile(const RecordSet& rs, const QString& path);
QByteArray save(const RecordSet& rs);

}  // namespace datapacket
}  // namespace plat
