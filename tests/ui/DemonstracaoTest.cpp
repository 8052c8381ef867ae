// Screenshots of the program on the demo suite, for people to look at: the main window after
// the first start, the generator opened from "Gerador XML", its folder dialog, the generator
// after a run of the initial budget and its error log's preview, with Qt's texts in Portuguese as the program installs them. Runs only when scripts/screenshots sets NOVRA_DEMO_DIR and
// NOVRA_SCREENSHOT_DIR (under Xvfb, with the xcb platform); skipped otherwise.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QMdiSubWindow>
#include <QPageSetupDialog>
#include <QPixmap>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <functional>

#include "core/DM.h"
#include "generator/DmGerador.h"
#include "generator/FrmGerador.h"
#include "platform/Application.h"
#include "support/GeracaoHeadless.h"
#include "ui/FrmPrincipal.h"
#include "ui/InicioNovra.h"

namespace {

void espera(int ms) {
    QDeadlineTimer prazo(ms);
    while (!prazo.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void fotografa(const QString& pasta, const QString& nome) {
    espera(600);
    const QPixmap tela = QGuiApplication::primaryScreen()->grabWindow(0);
    ASSERT_TRUE(tela.save(pasta + QLatin1Char('/') + nome)) << nome.toStdString();
}

// Photographs the modal dialog of class D once it is open, runs `depois` on it, then closes
// it.
template <class D>
void fotografaDialogo(const QString& pasta, const QString& nome,
                      std::function<void(D&)> depois = {}, int tentativas = 200) {
    QTimer::singleShot(20, [pasta, nome, depois, tentativas] {
        auto* dialogo = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!dialogo) {
            if (tentativas > 0) fotografaDialogo<D>(pasta, nome, depois, tentativas - 1);
            return;
        }
        fotografa(pasta, nome);
        if (depois) depois(*dialogo);
        static_cast<QDialog*>(dialogo)->done(QDialog::Rejected);
    });
}

}  // namespace

TEST(Demonstracao, MainWindowAndGeneratorOnTheDemo) {
    const QString demo = qEnvironmentVariable("NOVRA_DEMO_DIR");
    const QString saida = qEnvironmentVariable("NOVRA_SCREENSHOT_DIR");
    if (demo.isEmpty() || saida.isEmpty()) GTEST_SKIP() << "only for scripts/screenshots";
    QDir().mkpath(saida);
    plat::setProgramFilePath(demo + QStringLiteral("/programa/novra"));
    plat::setCommandLineArguments({demo + QStringLiteral("/programa/novra")});
    testsupport::RespostasGeracao respostas;
    QTextStream out(stdout);

    SubstituiTextosPlataforma();
    const std::unique_ptr<ModulosNovra> m = CriaModulosNovra();
    TFrmPrincipalNOVRA2018& p = *m->principal;
    MostraPrincipal(p);
    EXPECT_EQ(p.Exerc->text(), QStringLiteral("Ex: 2024"));
    out << "caption: " << p.windowTitle() << "\nyear: " << p.Exerc->text()
        << "\nclient: " << p.Scliente->text() << "\n";
    fotografa(saida, QStringLiteral("principal.png"));

    p.SpeedButton3->click();
    ASSERT_NE(p.filhaVisivel(), nullptr);
    auto* gerador = qobject_cast<TFrmGerador*>(p.filhaVisivel()->widget());
    ASSERT_NE(gerador, nullptr);
    EXPECT_TRUE(p.filhaVisivel()->isMaximized());
    fotografa(saida, QStringLiteral("gerador.png"));

    // Qt's own dialogs, not the scripted answers, for the folder dialog and the report.
    plat::setDialogs(nullptr);
    fotografaDialogo<QFileDialog>(saida, QStringLiteral("gerador-pasta.png"));
    gerador->sb->click();
    plat::setDialogs(&respostas);

    testsupport::OpcoesGeracao opcoes;
    opcoes.periodo = QStringLiteral("00");
    opcoes.entidade = 1;
    opcoes.pastaSaida = demo + QStringLiteral("/saida/");
    opcoes.controlador = QStringLiteral("OTÁVIO RIBEIRO LINS");
    opcoes.cpf = QStringLiteral("731.950.284-41");
    testsupport::preencherJanela(*gerador, opcoes);
    gerador->RzBitBtn1->click();
    for (const testsupport::LinhaArquivo& l : testsupport::linhasDaLista(*gerador))
        out << "file: " << l.arquivo << " | " << l.status << " | " << l.registros << "\n";
    for (const QString& msg : respostas.mensagens) out << "message: " << msg << "\n";
    out.flush();
    fotografa(saida, QStringLiteral("gerador-apos-geracao.png"));

    // The error log's preview, as a run with errors opens it.
    plat::setDialogs(nullptr);
    // Then the page set-up it opens, whose labels show Qt's texts.
    fotografaDialogo<QPrintPreviewDialog>(
        saida, QStringLiteral("log-de-erros.png"), [&saida](QPrintPreviewDialog& preview) {
            for (QAction* a : preview.findChildren<QAction*>())
                if (a->text() == QString::fromUtf8("Configuração da página")) {
                    fotografaDialogo<QPageSetupDialog>(saida,
                                                       QStringLiteral("log-de-erros-pagina.png"));
                    a->trigger();
                }
        });
    gerador->dmGerador()->imprimirLog();
    plat::setDialogs(&respostas);
    plat::setProgramFilePath({});
    plat::setCommandLineArguments({});
    qDeleteAll(qApp->findChildren<QTranslator*>());
}
