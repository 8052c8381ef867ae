#pragma once
// What the generation benchmarks share: the suite's client and entities, and a generator set
// up for a period of 2021, with or without the window's file list.
#include <QDate>
#include <QProgressBar>
#include <QTreeWidget>

#include "generator/DmGerador.h"
#include "support/TempDatabase.h"

namespace bench {

// The client of 2021 and `n` entities; entity e has the court code `primeiroCodigo` + e - 1.
inline void entidades(testsupport::TempDatabase& db, int n, int primeiroCodigo) {
    db.exec(QStringLiteral("INSERT INTO CADCLI (MEXER, EMPRESA) VALUES ('2021', 1)"));
    for (int e = 1; e <= n; ++e)
        db.exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, CODAUDESP) VALUES "
                               "(?, ?, '12.345.678/0001-90', ?)"),
                {e, QStringLiteral("Entidade %1").arg(e), primeiroCodigo + e - 1});
}

// The generator for period `bim` of 2021, writing into `pasta` (ending in '/'), with 15 July
// 2021 as today's date.
inline void periodo2021(TdmGerador& m, const QString& bim, const QString& entidade,
                        const QString& tipoArq, const QString& pasta) {
    m.Bim = bim;
    m.Ano = QStringLiteral("2021");
    m.Entidade = entidade;
    m.Tipo_Arq = tipoArq;
    m.Caminho = pasta;
    m.Hoje = [] { return QDate(2021, 7, 15); };
}

// A generator whose finished files are listed as in the window: one line per file, its
// records in column 3.
struct GeradorComLista {
    QTreeWidget lista;
    QProgressBar barra;
    TdmGerador dm;
    explicit GeradorComLista(plat::FbConnection& conexao) : dm(conexao) {
        lista.setColumnCount(6);
        dm.tela.lstArqs = &lista;
        dm.tela.p3 = &barra;
    }
};

}  // namespace bench
