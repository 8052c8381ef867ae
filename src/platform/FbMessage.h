#pragma once
// Conversion between the client's message buffers and QVariant values (platform/Value.h).
// Internal to the access layer.
#include <QVariant>

#include "platform/FbColumn.h"

namespace Firebird {
class IAttachment;
class ITransaction;
class IMaster;
class IMessageMetadata;
class IMetadataBuilder;
}  // namespace Firebird

namespace plat::fbmsg {

// What a value needs to be read: blobs are read through the attachment in the transaction.
struct ReadContext {
    Firebird::IMaster* master = nullptr;
    Firebird::IAttachment* attachment = nullptr;
    Firebird::ITransaction* transaction = nullptr;
    bool trimChar = true;
    bool utf8 = false;  // the connection's character set is UTF8, not a single-byte one
};

FbKind kindOf(unsigned sqlType, int subType, int scale, int charset);
// Columns of a message, with their offsets.
std::vector<FbColumn> describe(Firebird::IMaster* master, Firebird::IMessageMetadata* meta,
                               bool utf8);
QVariant read(const FbColumn& column, const unsigned char* row, const ReadContext& context);
QString decodeText(const char* bytes, unsigned length, bool utf8);

// Sets the type of the input item `index` in the builder for the value (a null value keeps
// the server's type) and writes the value once the final metadata is known.
void describeInput(Firebird::IMaster* master, Firebird::IMetadataBuilder* builder,
                   Firebird::IMessageMetadata* server, unsigned index, const QVariant& value,
                   bool utf8);
void write(Firebird::IMessageMetadata* meta, unsigned index, const QVariant& value,
           unsigned char* buffer, const ReadContext& context);

}  // namespace plat::fbmsg
