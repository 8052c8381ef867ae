#pragma once
// The import of the court's reference tables (groups, sub-groups and breakdowns of the
// funding links) from the data packets NOVRA_GRUPO.XML, NOVRA_SUBGRUPO.XML and
// NOVRA_DESDOBRO.XML in the reference-tables folder (path code "TD") into NOVRA_GRUPO,
// NOVRA_SUBGRUPO and NOVRA_VINCULO, for a fiscal year that has no link yet. Everything is
// written in one transaction under the wait window: a stage that fails, also by a row the
// database refuses, rolls the whole import back, so the next start tries again.
#include <QString>

namespace plat {
class FbConnection;
class RecordSet;
}  // namespace plat

enum class ResultadoImportacao {
    AnoJaImportado,  // the year has links: nothing was looked for
    ArquivoAusente,  // a reference file is missing: message, no transaction
    Importado,       // committed
    Falhou,          // rolled back, message shown
};

// What the import uses: the main connection and the database module's record sets CdsXml
// (the packets) and CdsGeral (the table being written).
struct BaseImportacaoTce {
    plat::FbConnection& conexao;
    plat::RecordSet& cdsXml;
    plat::RecordSet& cdsGeral;
};

// True when NOVRA_VINCULO has no row for the year (the year bound as a parameter).
bool AnoSemVinculos(plat::FbConnection& conexao, const QString& ano);

// Imports the three tables for the year when it has no link; shows the messages.
ResultadoImportacao ImportaTabelasTce(const BaseImportacaoTce& base, const QString& ano);

// The reference files in the order they are checked and imported.
inline constexpr const char* kArquivoGrupo = "NOVRA_GRUPO.XML";
inline constexpr const char* kArquivoSubgrupo = "NOVRA_SUBGRUPO.XML";
inline constexpr const char* kArquivoDesdobro = "NOVRA_DESDOBRO.XML";
