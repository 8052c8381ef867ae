#pragma once
// The settings file ZORP.INI as the connections read it (located anew on every read), the
// database locations of the path registry, and the short-lived connections of the
// connection test and of the error translator's look-ups.
#include <QString>
#include <memory>

#include "platform/FbConnection.h"

// A key of section ZORP of the settings file.
QString leZorp(const QString& chave, const QString& padrao);
// The parameters of a throw-away connection (the test connection and the translator's).
plat::FbConnectionParams parametrosConexaoTeste(const QString& banco, const QString& dll);
// The translator's look-up connection to the year's accounting database, open.
std::unique_ptr<plat::FbConnection> abreConexaoConsulta();
