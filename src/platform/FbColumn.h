#pragma once
// A column of a statement's result, as the server describes it.
#include <QString>

namespace plat {

enum class FbKind {
    Integer,  // SMALLINT, INTEGER, BIGINT without scale
    Decimal,  // NUMERIC/DECIMAL with a scale
    Float,    // FLOAT, DOUBLE PRECISION
    Date,
    Time,
    Timestamp,
    Char,  // CHAR (padded)
    VarChar,
    Text,  // text BLOB
    Blob,  // binary BLOB, and CHAR/VARCHAR of character set OCTETS
    Boolean,
    Null,
};

struct FbColumn {
    QString name;      // the underlying column, empty for an expression
    QString alias;     // the name under which the statement returns it
    QString relation;  // the table, empty for an expression
    FbKind kind = FbKind::Null;
    unsigned sqlType = 0;  // the client's SQL_* code
    int subType = 0;
    int size = 0;   // characters for text, bytes otherwise
    int scale = 0;  // digits after the point
    int charset = 0;
    bool nullable = true;
    unsigned byteLength = 0;
    // Place of the value and of its null flag in the row buffer.
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

}  // namespace plat
