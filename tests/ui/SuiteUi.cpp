/*
 * Sets up the UI test suite. SuiteUi points the program's command line at the suite's program
 * folder and writes the default settings. banco() creates the year's database on first use, and
 * inicia() frees any earlier modules before it creates new ones. ProgramaNoServidor loads the
 * database and packets, closes the suite's own connection, points the settings at the tests'
 * server and then starts the program, in that order. ObservaAguarde installs an application-wide
 * event filter that records the wait window's message each time it is shown and counts paints
 * inside it.
 */
#include "SuiteUi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QWindow>

#include "core/ComponentesBanco.h"
#include "core/DM.h"
#include "core/FrmAguardeVista.h"
#include "platform/Application.h"
#include "platform/FbConnection.h"
#include "platform/FbStatement.h"
#include "ui/FrmPrincipal.h"
#include "ui/InicioNovra.h"

SuiteUi::SuiteUi() {
    plat::setCommandLineArguments({pastaPrograma() + QStringLiteral("novra")});
    iniPadrao();
}

SuiteUi::~SuiteUi() {
    // The modules are freed before the command line is cleared, and encerra also clears any
    // terminate request they left behind.
    encerra();
    plat::setCommandLineArguments({});
}

testsupport::TempDatabase& SuiteUi::banco() {
    // The pointer is cached, so the CADCLI row for 2020 is inserted only on the first call; later
    // calls return the same database.
    if (!banco_) {
        banco_ = &bancoDoAno();
        banco_->exec(QStringLiteral(
            "INSERT INTO CADCLI (MEXER, CLNT1, CID) VALUES ('2020', 'PREFEITURA MUNICIPAL DE "
            "SÃO TESTE', 'SÃO TESTE')"));
    }
    return *banco_;
}

void SuiteUi::pacotesPadrao() {
    const QString s = QStringLiteral("S"), n = QStringLiteral("N");
    pacote(QStringLiteral("NOVRA_GRUPO.XML"), {"GRUPO", "DESCRICAO", "TCE", "DESDOBRA"},
           {{"1", QString::fromUtf8("Recursos Próprios"), s, s},
            {"2", QString::fromUtf8("Educação"), s, n}});
    pacote(QStringLiteral("NOVRA_SUBGRUPO.XML"),
           {"GRUPO", "SUBGRUPO", "DESCRICAO", "TCE", "DESDOBRA"},
           {{"1", "01", QString::fromUtf8("Tesouro Municipal"), s, s},
            {"2", "01", QString::fromUtf8("Manutenção do Ensino"), s, n},
            {"2", "02", QString::fromUtf8("Fundo da Educação Básica"), s, n}});
    desdobros({{"1", "01", "000", QString::fromUtf8("Geral"), s},
               {"2", "01", "000", QString::fromUtf8("Impostos e Transferências"), s},
               {"2", "02", "001", QString::fromUtf8("Remuneração do Magistério"), s},
               {"2", "02", "002", QString::fromUtf8("Outras Despesas"), s}});
}

void SuiteUi::desdobros(const std::vector<QStringList>& linhas) {
    pacote(QStringLiteral("NOVRA_DESDOBRO.XML"),
           {"GRUPO", "SUBGRUPO", "DESDOBRO", "DESCRICAO", "TCE"}, linhas);
}

ModulosNovra& SuiteUi::inicia() {
    // The previous modules are destroyed before CriaModulosNovra runs, so each call gives a fresh
    // set and never two at once.
    encerra();
    modulos_ = CriaModulosNovra();
    return *modulos_;
}

ModulosNovra& SuiteUi::abrePadrao() {
    banco();
    pacotesPadrao();
    ModulosNovra& m = inicia();
    m.principal->show();
    return m;
}

void SuiteUi::encerra() {
    modulos_.reset();
    plat::clearTerminateRequest();
}

// tempo is declared first in ProgramaNoServidor, so the 2-second wait is in force before the
// server and the program are built, and the 15-second wait comes back only after both are gone.
ProgramaNoServidor::TempoCurto::TempoCurto() {
    plat::setDefaultConnectTimeoutForTests(2);
}
ProgramaNoServidor::TempoCurto::~TempoCurto() {
    plat::setDefaultConnectTimeoutForTests(15);
}

ProgramaNoServidor::ProgramaNoServidor(
    const std::function<void(testsupport::TempDatabase&)>& antes) {
    suite.banco();
    suite.pacotesPadrao();
    // antes still writes through the suite's connection, which is closed only on the next line.
    if (antes) antes(suite.banco());
    suite.soltaBanco();  // from now on the server's alone
    // The settings are rewritten after the database is ready and before inicia, because the
    // program reads them when it starts.
    suite.iniPadrao(QStringLiteral("Servidor=") + servidor.endereco() +
                    QStringLiteral("\r\nDiretorio_Servidor=%1\r\n"));
    principal = suite.inicia().principal.get();
    principal->show();
    EXPECT_TRUE(DM->Conexao->Connected());
    EXPECT_TRUE(suite.dialogos.records().empty());
}

std::vector<QString> ProgramaNoServidor::caixas() const {
    std::vector<QString> t;
    for (const testsupport::DialogRecord& r : suite.dialogos.records())
        if (r.kind == testsupport::DialogRecord::MessageBox) t.push_back(r.text);
    return t;
}

QVariant ProgramaNoServidor::leNoServidor(const QString& sql) {
    plat::FbConnectionParams params = suite.banco().params();
    // The "server:path" form makes this connection open the database through the tests' server
    // rather than opening the file on its own.
    params.database = servidor.endereco() + QLatin1Char(':') + suite.banco().path();
    plat::FbConnection conexao(params);
    conexao.open();
    plat::FbStatement st(conexao);
    st.execute(sql);
    // With no rows, an empty QVariant is returned.
    const QVariant valor = st.next() ? st.value(0) : QVariant();
    st.close();
    return valor;
}

class ObservaAguarde::Filtro : public QObject {
public:
    explicit Filtro(ObservaAguarde& a) : a_(a) {}
    // Paint counts any widget whose top-level window is the wait window, so a label inside it
    // counts as well. Returning false lets every event still reach its target.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show) {
            if (auto* w = qobject_cast<TfrmAguardeVista*>(o)) a_.mensagens << w->Lmens1->text();
        } else if (e->type() == QEvent::Paint) {
            if (auto* w = qobject_cast<QWidget*>(o);
                w && qobject_cast<TfrmAguardeVista*>(w->window()))
                ++a_.pinturas;
        }
        return false;
    }

private:
    ObservaAguarde& a_;
};

ObservaAguarde::ObservaAguarde() : filtro_(std::make_unique<Filtro>(*this)) {
    qApp->installEventFilter(filtro_.get());
}

// Returns false while the wait window doesn't exist or has no native window yet.
bool ObservaAguarde::exposta() {
    return frmAguardeVista && frmAguardeVista->windowHandle() &&
           frmAguardeVista->windowHandle()->isExposed();
}

ObservaAguarde::~ObservaAguarde() {
    // The filter is removed before the unique_ptr member destroys it.
    qApp->removeEventFilter(filtro_.get());
}
