/*
 * Builds a throwaway suite layout inside a temporary directory. The constructor creates the
 * program and data folders, points the platform's program path into the program folder, and clears
 * APPDATA and any terminate request; the destructor resets the path and the request. `ini` writes
 * the settings file, and the database helpers create test databases and link their folders into
 * place.
 */
#include "SuiteTemporaria.h"

#include <QDir>
#include <QFile>

#include "platform/Application.h"
#include "platform/Win1252.h"

// `raiz_` is built from `tmp_`, which works because `tmp_` is declared first in the class and so
// is constructed first.
SuiteTemporaria::SuiteTemporaria() : raiz_(tmp_.path() + QLatin1Char('/')) {
    QDir().mkpath(pastaPrograma());
    QDir().mkpath(pastaDados());
    plat::setProgramFilePath(pastaPrograma() + QStringLiteral("novra"));
    qunsetenv("APPDATA");
    plat::clearTerminateRequest();
}

SuiteTemporaria::~SuiteTemporaria() {
    plat::setProgramFilePath({});
    plat::clearTerminateRequest();
}

void SuiteTemporaria::ini(const QString& corpo) {
    const QString arquivo = pastaPrograma() + QStringLiteral("ZORP.INI");
    // The old file is removed first, so a null body leaves no file; an empty but non-null body
    // still writes the section header.
    QFile::remove(arquivo);
    if (corpo.isNull()) return;
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly))
        f.write(plat::win1252::encode(QStringLiteral("[ZORP]\r\n") + corpo.arg(pastaDados())));
}

void SuiteTemporaria::iniPadrao(const QString& extra) {
    ini(QStringLiteral("Ano=2020\r\nano=2020\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%1\r\n") +
        extra);
}

// The test database lives in a folder of its own; the suite folder links to it.
testsupport::TempDatabase& SuiteTemporaria::bancoDoAno(const QString& ano) {
    ano_ = std::make_unique<testsupport::TempDatabase>(
        testsupport::TempDatabase::Schema::Suite,
        QStringLiteral("ZORP") + ano + QStringLiteral(".FDB"));
    // The year folder ARQ<year> is a link to the database's own folder.
    QFile::link(ano_->folder(), pastaDados() + QStringLiteral("ARQ") + ano);
    return *ano_;
}

testsupport::TempDatabase& SuiteTemporaria::bancoEventos() {
    eventos_ = std::make_unique<testsupport::TempDatabase>(
        testsupport::TempDatabase::Schema::Events, QStringLiteral("TCE_PCASP.FDB"));
    // `chopped(1)` drops the trailing '/' so the link is named TABDEF.
    QFile::link(eventos_->folder(), pastaTabdef().chopped(1));
    return *eventos_;
}
