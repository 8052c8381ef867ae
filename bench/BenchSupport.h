#pragma once
// What the benchmarks share: the ten-field revenue layout a producer fills.
#include <array>

#include "platform/Field.h"
#include "platform/RecordSet.h"

namespace bench {

// Defines and opens the layout on `rs`: the two amount columns `largura` wide, the tenth
// column as given. Returns the ten fields in order.
inline std::array<plat::Field*, 10> layoutReceita(plat::RecordSet& rs, int largura,
                                                  const plat::FieldDef& decima) {
    using plat::FieldDef;
    using plat::FieldType;
    rs.setFieldDefs({FieldDef::string(QStringLiteral("CodUndGestora"), 14),
                     FieldDef::string(QStringLiteral("CodigoUA"), 4),
                     FieldDef::ofType(QStringLiteral("Bimestre"), FieldType::Integer),
                     FieldDef::string(QStringLiteral("Exercicio"), 4),
                     FieldDef::string(QStringLiteral("CodContaReceita"), 17),
                     FieldDef::string(QStringLiteral("Descricao"), 100),
                     FieldDef::string(QStringLiteral("PrevInicial"), largura),
                     FieldDef::string(QStringLiteral("PrevAtualizada"), largura),
                     FieldDef::ofType(QStringLiteral("Nivel"), FieldType::Integer), decima});
    rs.createDataSet();
    std::array<plat::Field*, 10> f{};
    for (int i = 0; i < 10; ++i) f[i] = &rs.field(i);
    return f;
}

}  // namespace bench
