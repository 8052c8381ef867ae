#pragma once
// The module tables as a municipality well into 2024 has them, for the link and sub-group
// registers: the court's groups and sub-groups (one group and one sub-group closed to the
// entity's own, the sub-group "XX"), an own sub-group under group "09", and links of 2023
// and 2024 with the same codes: a court link (completed in 2023 only) and an own link.
#include <QString>

#include "support/TempDatabase.h"

inline void insereTabelasVinculo(testsupport::TempDatabase& db) {
    const char* linhas[] = {
        "INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2024', 'PREFEITURA')",
        "INSERT INTO NOVRA_GRUPO (GRUPO, DESCRICAO, TCE, DESDOBRA) VALUES "
        "('01', 'Recursos Ordinários', 'S', 'N')",
        "INSERT INTO NOVRA_GRUPO (GRUPO, DESCRICAO, TCE, DESDOBRA) VALUES "
        "('02', 'Educação', 'S', 'S')",
        "INSERT INTO NOVRA_GRUPO (GRUPO, DESCRICAO, TCE, DESDOBRA) VALUES "
        "('09', 'Outras Vinculações', 'S', NULL)",
        "INSERT INTO NOVRA_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA) VALUES "
        "('01', '01', 'Não Vinculados', 'S', 'N')",
        "INSERT INTO NOVRA_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA) VALUES "
        "('02', '02', 'FUNDEB', 'S', 'S')",
        "INSERT INTO NOVRA_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA) VALUES "
        "('09', 'XX', 'A Detalhar', 'S', 'S')",
        "INSERT INTO NOVRA_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA) VALUES "
        "('09', '50', 'Convênios do Município', 'N', 'S')",
        "INSERT INTO NOVRA_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, ANO, DESCRICAO, TCE, TIPO, "
        "FINALIDADE) VALUES ('02', '02', '070', '2023', 'Magistério', 'S', '01 - Federal', "
        "'Remuneração')",
        "INSERT INTO NOVRA_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, ANO, DESCRICAO, TCE) VALUES "
        "('02', '02', '070', '2024', 'Magistério', 'S')",
        "INSERT INTO NOVRA_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, ANO, DESCRICAO, TCE, TIPO) VALUES "
        "('09', '50', '001', '2023', 'Convênio da Praça', 'N', '03 - Municipal')",
        "INSERT INTO NOVRA_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, ANO, DESCRICAO, TCE, TIPO) VALUES "
        "('09', '50', '001', '2024', 'Convênio da Praça', 'N', '03 - Municipal')",
    };
    for (const char* l : linhas) db.exec(QString::fromUtf8(l));
}
