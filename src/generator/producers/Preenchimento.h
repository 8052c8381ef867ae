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

// The creditor number's width: 14 (CNPJ) for a company, type "01", else 11 (CPF).
inline int larguraCredor(const QString& codtip) {
    return codtip.trimmed() == QLatin1String("01") ? 14 : 11;
}

// The fiscal year read as a whole number; 0 when it is none.
inline int anoDoEstado(const TdmGerador& dm) {
    bool ok = false;
    const int ano = dm.Ano.toInt(&ok);
    return ok ? ano : 0;
}

// The six fields the balances and revenue files open with: the entity's CNPJ and court code,
// the period, the year, the organ and the unit.
inline void aberturaOrcamentaria(TdmGerador& dm, plat::RecordSet& layout, const QString& cgc,
                                 const QVariant& empresa, const QString& orgao,
                                 const QString& unidade) {
    definirCampo(layout, 0, "I", 14, cgc);
    definirCampo(layout, 1, "I", 4, dm.getCodigoUA(empresa));
    definirCampo(layout, 2, "I", 1, dm.Bim);
    definirCampo(layout, 3, "I", 4, dm.Ano);
    definirCampo(layout, 4, "I", 2, orgao);
    definirCampo(layout, 5, "I", 4, unidade);
}
