#pragma once
// The sequence of a court file built row by row: its line in the file list, the layout opened
// empty, the query filtered on the chosen entity (unless told otherwise), a call per row (which
// appends the row's record, or skips it), and the file once every row was seen; a cancel stops
// before the file. Without a statement the file is written without records.
#include <functional>

#include "generator/Acp.h"
#include "generator/DmGerador.h"
#include "generator/producers/Preenchimento.h"
#include "platform/RecordSet.h"

using PorLinha = std::function<void(plat::RecordSet& layout, plat::RecordSet& consulta)>;

// `nomeLista` names the file's line (and its error-log rows), `arquivo` the file written.
inline void gerarPorLinha(TdmGerador& dm, const QString& nomeLista, const QString& arquivo,
                          const DefinicaoLayout& definicao, const QString& sql,
                          const PorLinha& porLinha, bool filtroEntidade) {
    dm.iniciarArquivo(dm.Tipo_Arq, nomeLista);
    plat::RecordSet& layout = dm.abrirLayout(definicao);
    if (!sql.isEmpty()) {
        dm.abrirConsulta(sql, filtroEntidade);
        plat::RecordSet& consulta = dm.CdsGeral();
        while (!consulta.eof()) {
            porLinha(layout, consulta);
            dm.proximoRegistro();
            if (dm.Cancelar) return;
        }
    }
    dm.salvarArquivo(dm.Tipo_Arq, arquivo, layout, layout.recordCount());
}

inline void gerarPorLinha(TdmGerador& dm, const QString& arquivo, const DefinicaoLayout& definicao,
                          const QString& sql, const PorLinha& porLinha,
                          bool filtroEntidade = true) {
    gerarPorLinha(dm, arquivo, arquivo, definicao, sql, porLinha, filtroEntidade);
}

// The court's code width from 2021 (17 digits), 16 before.
inline int larguraCodigoConta(const TdmGerador& dm) {
    return dm.Ano.toInt() <= 2020 ? 16 : 17;
}
