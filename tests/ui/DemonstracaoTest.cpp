// Screenshots of the program on the demo suite, for people to look at: the main window after
// the first start and its status bar, the generator opened from "Gerador XML" (idle), its
// folder dialog, the generator after a run of the initial budget and its error log's preview,
// the log from the main window's "Log de Erros" with Qt's print dialog, with Qt's texts in
// Portuguese as the program installs them; the publication declarations screen browsing,
// editing with the calendar open, and with its text panel; the link register with its
// sub-group look-up and the sub-group register; each mapping screen browsing, editing and with
// its look-up open. Runs only when scripts/screenshots sets NOVRA_DEMO_DIR and
// NOVRA_SCREENSHOT_DIR (under Xvfb, with the xcb platform); skipped otherwise.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStatusBar>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QKeyEvent>
#include <functional>

#include "controls/EvDBDateEdit.h"
#include "core/ArquivoLog.h"
#include "core/DM.h"
#include "generator/DmGerador.h"
#include "generator/FrmGerador.h"
#include "platform/Application.h"
#include "platform/DataPacket.h"
#include "platform/RecordSet.h"
#include "support/GeracaoHeadless.h"
#include "ui/DmCadVinculo.h"
#include "ui/DmPublicacao.h"
#include "ui/FrmCadSubGrupo.h"
#include "ui/FrmCadVinculo.h"
#include "ui/FrmLocSubGrupo.h"
#include "controls/DBControles.h"
#include "ui/DmGradeEdicao.h"
#include "ui/FPeltaEntidade.h"
#include "ui/FormGradeEdicao.h"
#include "ui/FrmConsulta.h"
#include "ui/FrmPrincipal.h"
#include "ui/FrmPublicacao.h"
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

// A widget cut from the screen, as it is and enlarged three times (for its pixels).
void fotografaAmpliado(const QWidget& w, const QString& pasta, const QString& nome) {
    espera(600);
    const QPoint canto = w.mapToGlobal(QPoint(0, 0));
    const QPixmap corte = QGuiApplication::primaryScreen()->grabWindow(0, canto.x(), canto.y(),
                                                                       w.width(), w.height());
    EXPECT_TRUE(corte.save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png")));
    EXPECT_TRUE(corte.scaled(corte.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .save(pasta + QLatin1Char('/') + nome + QStringLiteral("-x3.png")));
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

// The demo suite and the screenshots' folder from the environment; the program seems to run
// from the demo's program folder while the object lives.
struct Demo {
    QString pasta = qEnvironmentVariable("NOVRA_DEMO_DIR");
    QString saida = qEnvironmentVariable("NOVRA_SCREENSHOT_DIR");
    Demo() {
        if (!*this) return;
        QDir().mkpath(saida);
        plat::setProgramFilePath(pasta + QStringLiteral("/programa/novra"));
        plat::setCommandLineArguments({pasta + QStringLiteral("/programa/novra")});
    }
    ~Demo() {
        plat::setProgramFilePath({});
        plat::setCommandLineArguments({});
    }
    explicit operator bool() const { return !pasta.isEmpty() && !saida.isEmpty(); }
};

}  // namespace

TEST(Demonstracao, MainWindowAndGeneratorOnTheDemo) {
    const Demo d;
    if (!d) GTEST_SKIP() << "only for scripts/screenshots";
    const QString& demo = d.pasta;
    const QString& saida = d.saida;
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
    fotografaAmpliado(*p.statusBar(), saida, QStringLiteral("principal-barra-de-status"));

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
    fotografaDialogo<QPrintPreviewDialog>(saida, QStringLiteral("log-de-erros.png"));
    gerador->dmGerador()->imprimirLog();

    // The main window's "Log de Erros" and Qt's print dialog from its preview. A run without
    // errors leaves no log file: an empty log stands in for it.
    if (!QFileInfo::exists(ArquivoLogErros())) {
        DM->CdsLog->close();
        DM->CdsLog->createDataSet();
        plat::datapacket::saveToFile(*DM->CdsLog, ArquivoLogErros());
    }
    fotografaDialogo<QPrintPreviewDialog>(
        saida, QStringLiteral("log-de-erros-principal.png"),
        [&saida](QPrintPreviewDialog& preview) {
            QStringList acoes;
            for (QAction* a : preview.findChildren<QAction*>()) {
                acoes << a->text();
                if (a->text() == QStringLiteral("Imprimir")) {
                    fotografaDialogo<QPrintDialog>(saida,
                                                   QStringLiteral("log-de-erros-imprimir.png"));
                    a->trigger();
                    return;
                }
            }
            ADD_FAILURE() << "no print action among " << acoes.join(", ").toStdString();
        });
    p.SpeedButton7->click();
    plat::setDialogs(&respostas);
    qDeleteAll(qApp->findChildren<QTranslator*>());
}

namespace {

// Runs a modal window shown for real, letting the test work it before it closes.
class JanelaModalDemo : public testsupport::RespostasGeracao {
public:
    std::function<void(QDialog&)> usa;
    int execModal(QDialog& dialog) override {
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        espera(300);
        if (usa) usa(dialog);
        dialog.hide();
        return dialog.result();
    }
};

}  // namespace

TEST(Demonstracao, PublicationScreenOnTheDemo) {
    const Demo d;
    if (!d) GTEST_SKIP() << "only for scripts/screenshots";
    const QString& saida = d.saida;
    JanelaModalDemo respostas;
    const std::unique_ptr<ModulosNovra> m = CriaModulosNovra();
    MostraPrincipal(*m->principal);

    bool usada = false;
    respostas.usa = [&](QDialog& d) {
        auto& j = dynamic_cast<TFrmPublicacao&>(d);
        usada = true;
        plat::RecordSet& lista = j._dmPublicacao()->cdsVis();
        EXPECT_GE(lista.recordCount(), 6);
        fotografa(saida, QStringLiteral("publicacao.png"));

        ASSERT_TRUE(
            lista.locate(QStringLiteral("TIPO;BIMESTRE;EXERCICIO"),
                         {QStringLiteral("RREO"), QStringLiteral("4"), QStringLiteral("2024")}));
        j.DBGrid1DblClick();
        EXPECT_TRUE(j.EmEdicao());
        j.EvDBDateEdit1->setFocus();
        j.EvDBDateEdit1->ShowCalendar();
        fotografa(saida, QStringLiteral("publicacao-edicao-calendario.png"));
        if (TFrmDBDateEdCal* cal = TFrmDBDateEdCal::Existing()) cal->reject();
        j.BtnCancel->click();

        ASSERT_TRUE(
            lista.locate(QStringLiteral("TIPO;BIMESTRE;EXERCICIO"),
                         {QStringLiteral("RREO"), QStringLiteral("6"), QStringLiteral("2023")}));
        j.DBGrid1DblClick();
        j.btntexto->click();
        fotografa(saida, QStringLiteral("publicacao-texto.png"));
        j.btnpntexto->click();
        j.BtnCancel->click();
        j.BtnSair->click();
    };
    m->principal->SpeedButton9->click();
    EXPECT_TRUE(usada);
}

TEST(Demonstracao, LinkRegisterOnTheDemo) {
    const Demo d;
    if (!d) GTEST_SKIP() << "only for scripts/screenshots";
    const QString& saida = d.saida;
    JanelaModalDemo respostas;
    const std::unique_ptr<ModulosNovra> m = CriaModulosNovra();
    MostraPrincipal(*m->principal);

    QStringList vistas;
    respostas.usa = [&](QDialog& janela) {
        if (auto* cad = dynamic_cast<TFrmCadVinculo*>(&janela)) {
            vistas << QStringLiteral("vinculos");
            plat::RecordSet& lista = cad->_dmCadVinculo()->cdsVis();
            QSet<QString> anos;
            for (lista.first(); !lista.eof(); lista.next())
                anos.insert(lista.fieldByName(QStringLiteral("ANO")).text());
            EXPECT_EQ(anos, (QSet<QString>{QStringLiteral("2023"), QStringLiteral("2024")}));
            // A court link of 2024 being completed.
            ASSERT_TRUE(lista.locate(QStringLiteral("GRUPO;SUBGRUPO;DESDOBRO;ANO"),
                                     {QStringLiteral("03"), QStringLiteral("02"),
                                      QStringLiteral("002"), QStringLiteral("2024")}));
            cad->DBGrid1->selectRow(lista.recNo() - 1);
            cad->DBGrid1DblClick();
            EXPECT_TRUE(cad->EmEdicao());
            cad->DBComboBox1->setCurrentIndex(0);
            cad->DBEdit5->setText(
                QString::fromUtf8("Média e alta complexidade com recursos da União."));
            fotografa(saida, QStringLiteral("vinculos-edicao.png"));
            cad->BtnCancel->click();
            // The sub-group look-up of a new link, and the sub-group register from "&Novo".
            cad->BtnIncluir->click();
            cad->SpeedButton1->click();
            cad->BtnCancel->click();
            cad->BtnSair->click();
        } else if (auto* loc = dynamic_cast<TFrmLocSubGrupo*>(&janela)) {
            vistas << QStringLiteral("consulta");
            fotografa(saida, QStringLiteral("vinculos-consulta-subgrupo.png"));
            loc->RzBitBtn1->click();
            loc->BtnCancel->click();
        } else if (auto* sub = dynamic_cast<TFrmCadSubGrupo*>(&janela)) {
            vistas << QStringLiteral("subgrupos");
            fotografa(saida, QStringLiteral("vinculos-cadastro-subgrupo.png"));
            sub->BtnSair->click();
        }
    };
    m->principal->SpeedButton6->click();
    EXPECT_EQ(vistas, QStringList({"vinculos", "consulta", "subgrupos"}));
}

TEST(Demonstracao, MappingScreensOnTheDemo) {
    const Demo d;
    if (!d) GTEST_SKIP() << "only for scripts/screenshots";
    const QString& saida = d.saida;
    JanelaModalDemo respostas;
    const std::unique_ptr<ModulosNovra> m = CriaModulosNovra();
    TFrmPrincipalNOVRA2018& p = *m->principal;
    MostraPrincipal(p);

    QString nome;
    int telas = 0;
    respostas.usa = [&](QDialog& dlg) {
        if (auto* consulta = dynamic_cast<TFrmConsulta*>(&dlg)) {
            EXPECT_GT(consulta->Registros().recordCount(), 0) << nome.toStdString();
            fotografa(saida, nome + QStringLiteral("-consulta.png"));
            consulta->reject();
            return;
        }
        ++telas;
        if (auto* entidade = dynamic_cast<TFPeltaEntidade*>(&dlg)) {
            fotografa(saida, nome + QStringLiteral(".png"));
            entidade->DBGrid1->setFocus();
            entidade->DBGrid1->setCurrentIndex(entidade->DBGrid1->Modelo()->index(1, 2));
            entidade->DBGrid1->edit(entidade->DBGrid1->currentIndex());
            fotografa(saida, nome + QStringLiteral("-edicao.png"));
            entidade->btncancelar->click();
            return;
        }
        auto& j = dynamic_cast<TFormGradeEdicao&>(dlg);
        EXPECT_GT(j.modulo()->Cds().recordCount(), 0) << nome.toStdString();
        fotografa(saida, nome + QStringLiteral(".png"));
        j.BtnAlterar->click();
        j.DBGrid1->setFocus();
        fotografa(saida, nome + QStringLiteral("-edicao.png"));
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(j.DBGrid1, &f2);
        j.BtnCancel->click();
        j.BtnSair->click();
    };
    const std::pair<QToolButton*, const char*> botoes[] = {
        {p.SpeedButton2, "unidades"}, {p.SpeedButton4, "contas"},  {p.SpeedButton5, "vinculos"},
        {p.SpeedButton8, "extras"},   {p.SpeedButton11, "entidades"}};
    for (const auto& [botao, arquivo] : botoes) {
        nome = QLatin1String(arquivo);
        botao->click();
    }
    // The deductions' screen has no visible button: its hidden button is clicked directly.
    nome = QStringLiteral("deducoes");
    p.SpeedButton10->click();
    EXPECT_EQ(telas, 6);
}
