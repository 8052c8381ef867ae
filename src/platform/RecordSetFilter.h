#pragma once
// The filter expression of the record set, compiled once against its fields:
//   EMPRESA IN (1, 2, 3)     NOME = 'X'     VALOR >= 10.5     DATA IS NOT NULL
//   conditions joined by AND, OR, NOT and parentheses; names in brackets may hold blanks.
// Literals are converted to the type of the field they are compared with; a comparison with
// a null value is false ("= NULL" and "<> NULL" test for null).
#include <QString>
#include <memory>

#include "platform/RecordSet.h"

namespace plat {

class FilterExpression {
public:
    virtual ~FilterExpression() = default;
    virtual bool matches(const RecordSet::Row& row) const = 0;

    // Raises EDatabaseError for an expression it cannot read or a field it does not know.
    static std::shared_ptr<const FilterExpression> parse(const QString& text, RecordSet& rs);
};

}  // namespace plat
