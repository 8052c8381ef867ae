#pragma once
// A temporary suite: a program folder with ZORP.INI beside the program, and the suite's
// folder tree (local mode, "/" separators) in which the year's accounting database, the
// events database and the court's reference packets appear where the path registry looks
// for them. The program seems to run from the program folder while the suite lives.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "support/TempDatabase.h"

namespace testsupport {

class SuiteTemporaria {
public:
    // The folders only; no ZORP.INI until ini() or iniPadrao().
    SuiteTemporaria();
    ~SuiteTemporaria();

    // Writes ZORP.INI beside the program: `corpo` is the body of section ZORP, "%1" in it
    // stands for the data folder; a null body removes the file.
    void ini(const QString& corpo);
    // The usual settings: Ano/ano of the year, local mode with the data folder.
    void iniPadrao(const QString& extra = {}, int ano = 2020);

    // A new suite database of the year folder (ARQ + year), replacing the previous one.
    TempDatabase& bancoDoAno(const QString& ano = QStringLiteral("2020"));
    // The year folder as a plain folder, for runs whose database is given apart.
    void pastaDoAno(int ano);
    // A new events database in the TABDEF folder.
    TempDatabase& bancoEventos();

    // Writes a data packet into TABDEF: string columns, rows of texts.
    void pacote(const QString& arquivo, const QStringList& colunas,
                const std::vector<QStringList>& linhas);

    QString raiz() const { return raiz_; }
    QString pastaPrograma() const { return raiz_ + QStringLiteral("prog/"); }
    QString pastaDados() const { return raiz_ + QStringLiteral("ZORP_8/cidade/"); }
    QString pastaTabdef() const { return raiz_ + QStringLiteral("ZORP_8/TABDEF/"); }
    // The user's data folder (XDG_DATA_HOME while the suite lives); not created.
    QString pastaDadosUsuario() const { return raiz_ + QStringLiteral("dados_usuario"); }

private:
    QTemporaryDir tmp_;
    QString raiz_;
    std::unique_ptr<TempDatabase> ano_, eventos_;
    QByteArray dadosUsuarioAnterior_;
};

}  // namespace testsupport
