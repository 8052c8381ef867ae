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
// In memory, the query is read whole and the records kept until the file is written; streamed
// (a file only appended to), rows are read as they come and each record goes to the file as
// it is posted.
// `ordem`, in memory only: the index fields the records are listed by in the file.
inline void percorrerLinhas(TdmGerador& dm, const QString& nomeLista, const QString& arquivo,
                            const DefinicaoLayout& definicao, const QString& sql,
                            bool filtroEntidade, bool streamed, const PorLinha& porLinha,
                            const QString& ordem = {}) {
    dm.iniciarArquivo(dm.Tipo_Arq, nomeLista);
    if (dm.Cancelar) return;
    plat::RecordSet& layout = dm.abrirLayout(
        definicao, streamed ? TdmGerador::Gravacao::AoPostar : TdmGerador::Gravacao::EmMemoria);
    if (!ordem.isEmpty()) layout.setIndexFieldNames(ordem);
    if (!sql.isEmpty()) {
        dm.abrirConsulta(sql, filtroEntidade,
                         streamed ? TdmGerador::Leitura::Sequencial
                                  : TdmGerador::Leitura::Completa);
        plat::RecordSet& consulta = dm.CdsGeral();
        while (!consulta.eof()) {
            porLinha(layout, consulta);
            dm.proximoRegistro();
            if (dm.Cancelar) return;
        }
    }
    dm.salvarArquivo(dm.Tipo_Arq, arquivo, layout, layout.recordCount());
}

// Streamed: `porLinha` appends the row's record or skips it, and changes no posted record.
inline void gerarPorLinha(TdmGerador& dm, const QString& nomeLista, const QString& arquivo,
                          const DefinicaoLayout& definicao, const QString& sql,
                          const PorLinha& porLinha, bool filtroEntidade) {
    percorrerLinhas(dm, nomeLista, arquivo, definicao, sql, filtroEntidade, true, porLinha);
}

inline void gerarPorLinha(TdmGerador& dm, const QString& arquivo, const DefinicaoLayout& definicao,
                          const QString& sql, const PorLinha& porLinha,
                          bool filtroEntidade = true) {
    gerarPorLinha(dm, arquivo, arquivo, definicao, sql, porLinha, filtroEntidade);
}

// In memory, for a file whose records are listed by the index fields `ordem` rather than in
// the order they came.
inline void gerarPorLinhaOrdenado(TdmGerador& dm, const QString& arquivo,
                                  const DefinicaoLayout& definicao, const QString& sql,
                                  const QString& ordem, const PorLinha& porLinha,
                                  bool filtroEntidade = true) {
    percorrerLinhas(dm, arquivo, arquivo, definicao, sql, filtroEntidade, false, porLinha,
                    ordem);
}

// Streamed, one record per row: `preencher` fills the record being appended.
inline void gerarPorRegistro(TdmGerador& dm, const QString& nomeLista, const QString& arquivo,
                             const DefinicaoLayout& definicao, const QString& sql,
                             bool filtroEntidade, const PorLinha& preencher) {
    percorrerLinhas(dm, nomeLista, arquivo, definicao, sql, filtroEntidade, true,
                    [&](plat::RecordSet& layout, plat::RecordSet& consulta) {
                        layout.append();
                        preencher(layout, consulta);
                        layout.post();
                    });
}

// The same, the file's line named as the file.
inline void gerarPorRegistro(TdmGerador& dm, const QString& arquivo,
                             const DefinicaoLayout& definicao, const QString& sql,
                             const PorLinha& preencher, bool filtroEntidade = true) {
    gerarPorRegistro(dm, arquivo, arquivo, definicao, sql, filtroEntidade, preencher);
}

// The rows of one statement per account level, 1 to 10, in turn: `sql(nivel)` gives the
// level's statement, `porLinha` runs on each row. False when cancelled.
inline bool porNivel(TdmGerador& dm, const std::function<QString(int)>& sql, bool filtroEntidade,
                     const std::function<void(int nivel, plat::RecordSet& consulta)>& porLinha) {
    for (int nivel = 1; nivel <= 10; ++nivel) {
        dm.abrirConsulta(sql(nivel), filtroEntidade);
        plat::RecordSet& consulta = dm.CdsGeral();
        while (!consulta.eof()) {
            porLinha(nivel, consulta);
            dm.proximoRegistro();
            if (dm.Cancelar) return false;
        }
    }
    return true;
}

// The court's code width from 2021 (17 digits), 16 before.
inline int larguraCodigoConta(const TdmGerador& dm) {
    return dm.Ano.toInt() <= 2020 ? 16 : 17;
}
