#pragma once
// Filling a layout record from a query row: every value passes through the normaliser.
#include "generator/CourtXml.h"
#include "generator/DmGerador.h"
#include "platform/RecordSet.h"

// Sets field `campo` of the record being appended to the value normalised by kind and width.
inline void definirCampo(plat::RecordSet& layout, int campo, const char* tipo, int tamanho,
                         const QString& valor) {
    layout.field(campo).setText(formatarCampo(tipo, tamanho, valor));
}

// The text of a query column of the current row.
inline QString textoColuna(plat::RecordSet& consulta, const char* coluna) {
    return consulta.fieldByName(coluna).text();
}

// The four fields every court file of an entity opens with: the entity's CNPJ (query column
// CODUNDGESTORA), its court code (of query column EMPRESA), the period and the year;
// `tipoCodigos` is the kind of the court code and the year ("S" in some older layouts).
inline void definirCamposComuns(TdmGerador& dm, plat::RecordSet& layout, plat::RecordSet& consulta,
                                const char* tipoCodigos = "I") {
    definirCampo(layout, 0, "I", 14, textoColuna(consulta, "CODUNDGESTORA"));
    definirCampo(layout, 1, tipoCodigos, 4,
                 dm.getCodigoUA(consulta.fieldByName(QStringLiteral("EMPRESA")).value()));
    definirCampo(layout, 2, "I", 1, dm.Bim);
    definirCampo(layout, 3, tipoCodigos, 4, dm.Ano);
}
