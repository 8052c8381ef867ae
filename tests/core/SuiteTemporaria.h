#pragma once
// A temporary suite: a program folder with ZORP.INI beside the program, and the suite's
// folder tree (local mode, "/" separators) in which the year's accounting database and the
// events database appear where the path registry looks for them.
#include <QTemporaryDir>
#include <memory>

#include "support/TempDatabase.h"

class SuiteTemporaria {
public:
    // The settings: `ini` is the body of section ZORP; "%1" in it stands for the data folder.
    SuiteTemporaria();
    ~SuiteTemporaria();

    // Writes ZORP.INI beside the program; without a body, the file is removed.
    void ini(const QString& corpo);
    // The usual settings: Ano/ano 2020, local mode with the data folder.
    void iniPadrao(const QString& extra = {});
    // Places a database file of the year folder (ARQ + year) or of the TABDEF folder.
    testsupport::TempDatabase& bancoDoAno(const QString& ano = QStringLiteral("2020"));
    testsupport::TempDatabase& bancoEventos();

    QString pastaPrograma() const { return raiz_ + QStringLiteral("prog/"); }
    QString pastaDados() const { return raiz_ + QStringLiteral("ZORP_8/cidade/"); }
    QString pastaTabdef() const { return raiz_ + QStringLiteral("ZORP_8/TABDEF/"); }

private:
    QTemporaryDir tmp_;
    QString raiz_;
    std::unique_ptr<testsupport::TempDatabase> ano_, eventos_;
};
