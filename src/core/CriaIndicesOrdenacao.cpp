/*
 * Does nothing when any index exists; otherwise it adds "<field>_index_asc" (options 0) and
 * "<field>_index_des" (descending) for each field.
 */
#include "core/CriaIndicesOrdenacao.h"

#include "platform/RecordSet.h"

void CriaIndicesOrdenacao(plat::RecordSet& cds) {
    if (!cds.indexDefs().empty()) return;
    for (const plat::FieldDef& f : cds.fieldDefs()) {
        cds.addIndexDef({f.name + QStringLiteral("_index_asc"), f.name, 0});
        cds.addIndexDef({f.name + QStringLiteral("_index_des"), f.name, plat::ixDescending});
    }
}
