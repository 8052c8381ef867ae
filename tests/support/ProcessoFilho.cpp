/*
 * Starts the test program again as a child that runs one gtest test, with its temporary, runtime
 * and engine-lock folders inside the parent's `pasta`, and waits a bounded time for it to end,
 * killing a child that overruns.
 */
#include "support/ProcessoFilho.h"

#include <QCoreApplication>

#include "platform/UserFolders.h"

namespace testsupport {

void iniciaProcessoFilho(QProcess& filho, const QString& pasta, const QString& teste,
                         const QProcessEnvironment& variaveis) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Each folder is created under `pasta` and set in the child's environment, so whatever the
    // child leaves there goes when the parent removes `pasta`.
    const auto propria = [&](const char* variavel, const char* nome) {
        const QString caminho = pasta + QLatin1Char('/') + QLatin1String(nome);
        // Qt uses a runtime folder only when nobody else may read it.
        plat::makePrivateFolder(caminho);
        env.insert(QLatin1String(variavel), caminho);
    };
    propria("TMPDIR", "tmp");
    propria("XDG_RUNTIME_DIR", "runtime");
    propria("FIREBIRD_LOCK", "firebird");
    // The caller's variables are inserted last, so they override both the system's values and the
    // three folders above.
    for (const QString& nome : variaveis.keys()) env.insert(nome, variaveis.value(nome));
    filho.setProcessEnvironment(env);
    filho.setStandardOutputFile(QProcess::nullDevice());
    filho.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + teste});
}

bool terminou(QProcess& filho, int ms) {
    if (filho.waitForFinished(ms)) return true;
    filho.kill();
    filho.waitForFinished();
    return false;
}

}  // namespace testsupport
