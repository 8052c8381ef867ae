#pragma once
// The boundary between the suite's path texts and the local file system. The path registry
// keeps its texts as the suite writes them ("\" separators, "ZORP_8", a drive letter); only
// here do they become local paths: "\" becomes "/", a drive letter ("C:") is dropped so the
// path starts at the root, and each part that exists on disk is found without regard to
// case, keeping the case found (the suite's folders were made on a file system that ignores
// case).
#include <QString>

// The local path of a suite path (a trailing separator is kept).
QString CaminhoLocal(const QString& caminho);

// The local path of a file in a folder, the file's name found without regard to case (the
// name as given when no such file exists).
QString ArquivoNoDiretorio(const QString& pasta, const QString& nomeArquivo);

// Creates a folder given by its suite path unless it exists: with all missing parents, or
// only the last level. Raises plat::Exception "Não é possível criar o diretório: " followed
// by the folder as given when it cannot.
void CriaDiretorio(const QString& pasta, bool comPais);

// The location to open for a database the path registry gave: a server location
// ("server:path") goes to the server as it is; a plain path becomes local.
QString LocalBancoDados(const QString& localizacao);
