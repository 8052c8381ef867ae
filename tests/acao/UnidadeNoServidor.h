#pragma once
// What the tests of user actions on the tests' own server share: the first message of a lost
// connection, the modal screen open now, and the unit screen's one unit with the query that
// reads its identifier back through the server.
#include <QApplication>
#include <QString>
#include <initializer_list>

#include "support/TempDatabase.h"

inline const QString kFalha = QString::fromUtf8("FALHA DE CONEXÃO. TENTE NOVAMENTE!!");

template <typename T>
T* aberta() {
    return qobject_cast<T*>(QApplication::activeModalWidget());
}

inline void executa(testsupport::TempDatabase& db, std::initializer_list<const char*> comandos) {
    for (const char* sql : comandos) db.exec(QString::fromUtf8(sql));
}

// The unit screen's units: one used by an appropriation, so that the screen lists it.
inline void umaUnidade(testsupport::TempDatabase& db) {
    executa(db, {"INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')",
                 "INSERT INTO TABPODER (PODER, NOME) VALUES ('02', 'PREFEITURA')",
                 "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP, CODLO) "
                 "VALUES ('02', '01', '01', 'GABINETE', NULL, '020101')",
                 "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE) "
                 "VALUES (1, 1, 'N', '02', '01', '01')"});
}

inline const QString kIdentificador =
    QStringLiteral("SELECT CODAUDESP FROM TABUNIDADE WHERE CODLO = '020101'");
