#pragma once
// The temporary suite of the main window: the usual settings for 2020, the year's
// accounting database with its client, the court's reference packets, and the program's
// modules created as the program entry creates them.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "support/ScriptedDialogs.h"
#include "support/ServidorFirebird.h"
#include "support/SuiteTemporaria.h"

class TFrmPrincipalNOVRA2018;
struct ModulosNovra;

class SuiteUi : public testsupport::SuiteTemporaria {
public:
    // Settings for 2020 in local mode; the database exists only after banco().
    SuiteUi();
    ~SuiteUi();

    // The year's accounting database, created on first use, with CADCLI for 2020.
    testsupport::TempDatabase& banco();
    // Closes the test's own connection, so that the program's is the only one.
    void soltaBanco() { banco().disconnect(); }

    // The usual three reference packets (two groups, three sub-groups, four breakdowns).
    void pacotesPadrao();
    // The breakdown packet alone: group, sub-group, breakdown, description, court marker.
    void desdobros(const std::vector<QStringList>& linhas);

    // The program's modules (DM, DMImg, dmBase, dmNewLog and the main window), new each call.
    ModulosNovra& inicia();
    void encerra();
    // The program started on the usual suite (database and packets), its main window shown.
    ModulosNovra& abrePadrao();

    testsupport::ScriptedDialogs dialogos;

private:
    testsupport::TempDatabase* banco_ = nullptr;
    std::unique_ptr<ModulosNovra> modulos_;
};

// The program started on the tests' own server (the usual suite, whose database the server
// alone then opens), its main window shown; connect waits of 2 seconds.
struct ProgramaNoServidor {
    struct TempoCurto {
        TempoCurto();
        ~TempoCurto();
    } tempo;
    testsupport::ServidorFirebird servidor;
    SuiteUi suite;
    TFrmPrincipalNOVRA2018* principal = nullptr;

    // `antes` runs on the suite's database before the server takes it over.
    explicit ProgramaNoServidor(const std::function<void(testsupport::TempDatabase&)>& antes = {});

    // The message boxes (the exception handler's) shown since the last clear of the dialogs.
    std::vector<QString> caixas() const;
    // The first column of the first row, read through the server by a connection of its own.
    QVariant leNoServidor(const QString& sql);
};

// Records the messages the wait window showed while it was shown (its message line at
// each show), and counts the paint events of the window and its controls.
class ObservaAguarde {
public:
    ObservaAguarde();
    ~ObservaAguarde();
    QStringList mensagens;
    int pinturas = 0;
    // The wait window exists and the window system has exposed it.
    static bool exposta();

private:
    class Filtro;
    std::unique_ptr<Filtro> filtro_;
};

// Texts in assertion messages as text.
inline void PrintTo(const QString& texto, std::ostream* os) {
    *os << texto.toStdString();
}
