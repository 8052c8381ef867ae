// The windows on small screens: every control of every window lies on the screen and whole,
// where the user can reach and read it (scrolled into sight where the window scrolls). Run by
// ctest on the smallest screen the main window is designed for (1024 x 768) and on a laptop's
// (1366 x 768) with the larger system font (120 dpi, which Qt shows as 1093 x 614).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>

#include "SuiteUi.h"
#include "controls/DBControles.h"
#include "generator/DmGerador.h"
#include "generator/FrmGerador.h"
#include "generator/TabelaProdutores.h"
#include "support/GeracaoHeadless.h"
#include "support/PixelsTexto.h"
#include "ui/FormFormulario.h"
#include "ui/FormGradeEdicao.h"
#include "ui/FrmCadSubGrupo.h"
#include "ui/FrmCadVinculo.h"
#include "ui/FrmContaBancaria.h"
#include "ui/FrmLocSubGrupo.h"
#include "ui/FrmPrincipal.h"
#include "ui/InicioNovra.h"

namespace {

// What the user reaches or reads: buttons, lists, edits, texts, bars and scroll bars (a
// combo box's or spin box's own edit counts with it).
bool controle(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w))
        return !qobject_cast<const QComboBox*>(w->parentWidget()) &&
               !qobject_cast<const QAbstractSpinBox*>(w->parentWidget());
    if (const auto* l = qobject_cast<const QLabel*>(w)) return !l->text().isEmpty();
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           (qobject_cast<const QAbstractItemView*>(w) && !qobject_cast<const QHeaderView*>(w)) ||
           qobject_cast<const QProgressBar*>(w) || qobject_cast<const QScrollBar*>(w);
}

QString nome(const QWidget* w) {
    const QString classe = QString::fromLatin1(w->metaObject()->className());
    return w->objectName().isEmpty() ? classe : w->objectName() + QLatin1Char(':') + classe;
}

// The part of the widget that is on the screen and inside every widget of its window that
// holds it.
QRect parteVisivel(const QWidget* w) {
    QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
    for (const QWidget* c = w; !c->isWindow() && c->parentWidget(); c = c->parentWidget())
        r &= QRect(c->parentWidget()->mapToGlobal(QPoint(0, 0)), c->parentWidget()->size());
    return r & w->screen()->availableGeometry();
}

// The controls of the window that the user cannot see whole, each first scrolled into sight
// where the window scrolls; their names, joined.
QString foraDeAlcance(QWidget* janela) {
    QStringList fora;
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (!w->isVisible() || !controle(w)) continue;
        for (QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p); area && area->widget()) {
                const QRect r(w->mapTo(area->widget(), QPoint(0, 0)), w->size());
                area->ensureVisible(r.center().x(), r.center().y(), r.width() / 2, r.height() / 2);
                QApplication::processEvents();
            }
        if (parteVisivel(w) != QRect(w->mapToGlobal(QPoint(0, 0)), w->size())) fora << nome(w);
    }
    return fora.join(QLatin1Char(' '));
}

class Tela : public ::testing::Test {
protected:
    void SetUp() override {
        const QSize tela = QGuiApplication::primaryScreen()->availableGeometry().size();
        // Below the smallest screen the main window is designed for nothing is promised.
        if (tela.width() < 1024 || tela.height() < 600)
            GTEST_SKIP() << "a screen of " << tela.width() << "x" << tela.height();
    }

    // The program on the suite, its main window shown as at start-up (the whole screen).
    TFrmPrincipalNOVRA2018& principal() {
        TFrmPrincipalNOVRA2018& p = *suite.abrePadrao().principal;
        MostraPrincipal(p);
        QApplication::processEvents();
        return p;
    }

    SuiteUi suite;
};

}  // namespace

TEST_F(Tela, TheMainWindowAndTheGeneratorBeforeAndAfterARun) {
    suite.banco().exec(
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, CODAUDESP) VALUES "
                       "(1, 'PREFEITURA MUNICIPAL DE VALE SERENO', '11.111.111/0001-11', 12)"));
    suite.banco().exec(QStringLiteral("UPDATE CADCLI SET EMPRESA = 1"));
    TFrmPrincipalNOVRA2018& p = principal();
    EXPECT_TRUE(p.screen()->availableGeometry().contains(p.geometry()));
    EXPECT_EQ(foraDeAlcance(&p), QString());

    p.SpeedButton3->click();
    ASSERT_TRUE(p.filhaVisivel());
    auto* gerador = qobject_cast<TFrmGerador*>(p.filhaVisivel()->widget());
    ASSERT_TRUE(gerador);
    QApplication::processEvents();
    EXPECT_EQ(foraDeAlcance(gerador), QString()) << "idle";
    // On these screens it fits whole: its contents need not scroll.
    auto* rolagem = gerador->findChild<QScrollArea*>();
    ASSERT_TRUE(rolagem);
    EXPECT_FALSE(rolagem->verticalScrollBar()->isVisible());
    EXPECT_FALSE(rolagem->horizontalScrollBar()->isVisible());

    // A closing run whose files are all listed (none is written): the list scrolls.
    testsupport::OpcoesGeracao o;
    o.periodo = QStringLiteral("07");
    o.entidade = 1;
    o.pastaSaida = suite.raiz() + QStringLiteral("saida/");
    QDir().mkpath(o.pastaSaida);
    ASSERT_EQ(testsupport::preencherJanela(*gerador, o), QString());
    for (EntradaProdutor& e : gerador->dmGerador()->Produtores) e.gera = nullptr;
    gerador->RzBitBtn1->click();
    QApplication::processEvents();
    QTreeWidget& lista = *gerador->lstArqs;
    ASSERT_GT(lista.topLevelItemCount(), 20);
    EXPECT_EQ(foraDeAlcance(gerador), QString()) << "after a run";
    // Every cell of the lines in sight reads whole: no column cuts its texts.
    for (QTreeWidgetItem* item = lista.itemAt(2, 2); item; item = lista.itemBelow(item))
        for (int c = 0; c < lista.columnCount(); ++c) {
            const QModelIndex i = lista.indexFromItem(item, c);
            if (!lista.viewport()->rect().contains(lista.visualRect(i).topLeft())) break;
            EXPECT_FALSE(testsupport::celulaCortada(lista, i))
                << item->text(0).toStdString() << " " << c;
        }
}

TEST_F(Tela, EveryMaintenanceScreenAndItsLookUps) {
    TFrmPrincipalNOVRA2018& p = principal();
    QStringList vistas;
    // Each window as it is shown; inside it, the windows it opens (look-ups, the sub-group
    // register and its own look-up).
    const std::function<int(QDialog&)> verifica = [&](QDialog& janela) {
        janela.show();
        QApplication::processEvents();
        vistas << nome(&janela);
        EXPECT_TRUE(janela.screen()->availableGeometry().contains(janela.frameGeometry()))
            << nome(&janela).toStdString();
        EXPECT_EQ(foraDeAlcance(&janela), QString()) << nome(&janela).toStdString();
        for (int i = 0; i < 3; ++i) suite.dialogos.onModal(verifica);
        if (auto* grade = dynamic_cast<TFormGradeEdicao*>(&janela)) {
            grade->BtnAlterar->click();
            for (Qt::Key tecla : {Qt::Key_F2, Qt::Key_F3}) {
                QKeyEvent f(QEvent::KeyPress, tecla, Qt::NoModifier);
                QApplication::sendEvent(grade->DBGrid1, &f);
            }
        } else if (auto* cad = dynamic_cast<TFrmCadVinculo*>(&janela)) {
            cad->BtnIncluir->click();
            cad->SpeedButton1->click();
        } else if (auto* loc = dynamic_cast<TFrmLocSubGrupo*>(&janela)) {
            loc->RzBitBtn1->click();
        } else if (auto* sub = dynamic_cast<TFrmCadSubGrupo*>(&janela)) {
            sub->BtnIncluir->click();
            sub->SpeedButton1->click();
        }
        janela.hide();
        return int(QDialog::Rejected);
    };
    for (QToolButton* b : {p.SpeedButton2, p.SpeedButton4, p.SpeedButton5, p.SpeedButton6,
                           p.SpeedButton8, p.SpeedButton9, p.SpeedButton10, p.SpeedButton11}) {
        suite.dialogos.onModal(verifica);
        b->click();
        QApplication::processEvents();
    }
    // The eight screens, the mapping look-ups (two of the bank accounts) and the link
    // register's chain.
    EXPECT_GE(vistas.size(), 8 + 6 + 3) << vistas.join(QLatin1Char(' ')).toStdString();
}
