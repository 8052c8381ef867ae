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
