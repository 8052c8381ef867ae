#pragma once
// A temporary suite for the main window: a program folder with ZORP.INI, the year's
// accounting database where the path registry looks for it (ARQ2020 under the data folder),
// the reference-tables folder TABDEF for the court's packets, and the program's modules
// created as the program entry creates them.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>
#include <ostream>
#include <vector>

#include "support/ScriptedDialogs.h"
#include "support/TempDatabase.h"

struct ModulosNovra;

class SuiteUi {
public:
    // Settings for 2020 in local mode; the database exists only after banco().
    SuiteUi();
    ~SuiteUi();

    QString pastaPrograma() const { return raiz_ + QStringLiteral("prog/"); }
    QString pastaTabdef() const { return raiz_ + QStringLiteral("ZORP_8/TABDEF/"); }

    // The year's accounting database, created on first use, with CADCLI for 2020.
    testsupport::TempDatabase& banco();
    // Closes the test's own connection, so that the program's is the only one.
    void soltaBanco() { banco().disconnect(); }

    // Writes a data packet into TABDEF: string columns, rows of texts.
    void pacote(const QString& arquivo, const QStringList& colunas,
                const std::vector<QStringList>& linhas);
    // The usual three reference packets (two groups, three sub-groups, four breakdowns).
    void pacotesPadrao();

    // The program's modules (DM, DMImg, dmBase, dmNewLog and the main window), new each call.
    ModulosNovra& inicia();
    void encerra();

    testsupport::ScriptedDialogs dialogos;

private:
    QTemporaryDir tmp_;
    QString raiz_;
    std::unique_ptr<testsupport::TempDatabase> banco_;
    std::unique_ptr<ModulosNovra> modulos_;
};

// Records the messages the wait window showed while it was shown (its message line at
// each show).
class ObservaAguarde {
public:
    ObservaAguarde();
    ~ObservaAguarde();
    QStringList mensagens;

private:
    class Filtro;
    std::unique_ptr<Filtro> filtro_;
};

// Texts in assertion messages as text.
inline void PrintTo(const QString& texto, std::ostream* os) {
    *os << texto.toStdString();
}
