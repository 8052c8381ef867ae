/*
 * Reads keys of section ZORP, locating the settings file again on each call, and builds the
 * short-lived connections from them. abreConexaoConsulta composes the year database from code B's
 * folder plus ZORP, the year and .FDB, converts it with LocalBancoDados and opens it before
 * returning it.
 */
#include "core/ConfiguracaoZorp.h"

#include "core/CaminhoLocal.h"
#include "core/Caminhos.h"
#include "platform/IniFile.h"

QString leZorp(const QString& chave, const QString& padrao) {
    return plat::IniFile(ArquivoIniZorp()).readString(QStringLiteral("ZORP"), chave, padrao);
}

plat::FbConnectionParams parametrosConexaoTeste(const QString& banco, const QString& dll) {
    plat::FbConnectionParams p;  // BAALHLO2, its password, the role, WIN1252
    p.database = banco;
    // A missing or empty DLL key means fbclient.dll.
    p.clientLibrary = dll.isEmpty() ? QStringLiteral("fbclient.dll") : dll;
    p.trimChar = false;
    return p;
}

std::unique_ptr<plat::FbConnection> abreConexaoConsulta() {
    const QString ano = leZorp(QStringLiteral("Ano"), QString());
    const QString dll = leZorp(QStringLiteral("DLL"), QString());
    const QString banco = LocalBancoDados(RetornaCaminho(QStringLiteral("B")) + QStringLiteral("ZORP") +
                                     ano + QStringLiteral(".FDB"));
    auto cnx = std::make_unique<plat::FbConnection>(parametrosConexaoTeste(banco, dll));
    cnx->open();
    return cnx;
}
