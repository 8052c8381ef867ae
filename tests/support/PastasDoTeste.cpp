#include "support/PastasDoTeste.h"

#include <QFile>
#include <cstdlib>
#include <stdexcept>

#include "platform/UserFolders.h"

namespace testsupport {

namespace {

// Names the folder; set for the children, which use it as it is.
constexpr const char* kMarca = "NOVRA_TESTE_PASTAS";

}  // namespace

PastasDoTeste::PastasDoTeste() {
    if (ativas()) return;
    pasta_ =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/novra-tests-XXXXXX"));
    if (!pasta_->isValid()) throw std::runtime_error("cannot create the tests' folder");
    const struct {
        const char* variavel;
        const char* nome;
    } pastas[] = {{"XDG_CONFIG_HOME", "config"},
                  {"XDG_CACHE_HOME", "cache"},
                  {"XDG_DATA_HOME", "data"},
                  {"XDG_RUNTIME_DIR", "runtime"},
                  {"FIREBIRD_LOCK", "firebird"}};
    for (const auto& p : pastas) {
        const QString caminho = pasta_->filePath(QString::fromLatin1(p.nome));
        // A runtime folder is the user's alone (Qt refuses any other).
        if (!plat::makePrivateFolder(caminho).isEmpty())
            throw std::runtime_error("cannot create the tests' folders");
        setenv(p.variavel, QFile::encodeName(caminho).constData(), 1);
    }
    setenv(kMarca, QFile::encodeName(pasta_->path()).constData(), 1);
}

PastasDoTeste::~PastasDoTeste() = default;

bool PastasDoTeste::ativas() {
    return !qEnvironmentVariableIsEmpty(kMarca);
}

}  // namespace testsupport
