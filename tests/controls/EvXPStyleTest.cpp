// The look on real widgets offscreen: which widgets get it, their pixels, the menus, and
// errors of a control still reaching the exception handler.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "WidgetDriver.h"
#include "controls/EvXPDesenho.h"
#include "controls/EvXPStyle.h"
#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/ExitHandler.h"
#include "platform/Tag.h"

using namespace controlstest;

namespace {

constexpr int kSemEstilo = 66;

QColor pixel(QWidget* w, int x, int y) {
    return w->grab().toImage().pixelColor(x, y);
}

bool contemCor(QWidget* w, const QColor& c) {
    const QImage img = w->grab().toImage();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == c) return true;
    return false;
}

// A window of every kind of control the test looks at, one of them inside a frame carrying
// the skip tag; the look is installed before the window is shown.
class EvXPStyleTest : public ::testing::Test {
protected:
    void SetUp() override {
        estilo = std::make_unique<TEvXPStyle>();
        estilo->setSkipTag(kSemEstilo);
        auto* layout = new QVBoxLayout(&janela);
        edit = new QLineEdit(&janela);
        botao = new QPushButton(QStringLiteral("Confirmar"), &janela);
        marca = new QCheckBox(QStringLiteral("Marcar"), &janela);
        marca->setChecked(true);
        combo = new QComboBox(&janela);
        combo->addItems({QStringLiteral("01"), QStringLiteral("02")});
        barra = new QProgressBar(&janela);
        barra->setValue(50);
        quadro = new QFrame(&janela);
        plat::setTag(quadro, kSemEstilo);
        auto* interno = new QVBoxLayout(quadro);
        editSaltado = new QLineEdit(quadro);
        interno->addWidget(editSaltado);
        for (QWidget* w : std::initializer_list<QWidget*>{edit, botao, marca, combo, barra, quadro})
            layout->addWidget(w);
        janela.resize(240, 260);
        activate(&janela);
    }
    void TearDown() override { xp::restaurarCores(); }

    std::unique_ptr<TEvXPStyle> estilo;
    QWidget janela;
    QLineEdit* edit = nullptr;
    QLineEdit* editSaltado = nullptr;
    QPushButton* botao = nullptr;
    QCheckBox* marca = nullptr;
    QComboBox* combo = nullptr;
    QProgressBar* barra = nullptr;
    QFrame* quadro = nullptr;
};

const QColor kBordaEdit(117, 157, 195);

}  // namespace

TEST_F(EvXPStyleTest, EditsGetTheFlatBorderUnlessInsideASkippedControl) {
    const int meio = edit->height() / 2;
    EXPECT_EQ(pixel(edit, 0, meio), kBordaEdit);
    EXPECT_EQ(pixel(edit, 1, meio), edit->palette().color(QPalette::Base));
    EXPECT_NE(pixel(editSaltado, 0, editSaltado->height() / 2), kBordaEdit);

    TEvXPStyle::ChangeColor(QStringLiteral("clEditBorder"), QColor(200, 10, 20));
    TEvXPStyle::ChangeColor(QStringLiteral("clNenhuma"), QColor(1, 1, 1));
    EXPECT_EQ(pixel(edit, 0, meio), QColor(200, 10, 20));

    // With no skip tag every recognised control has the look, the tagged frame's too; a
    // control added to a window after it was shown keeps Fusion.
    estilo->setSkipTag(0);
    QWidget outra;
    auto* l = new QVBoxLayout(&outra);
    auto* q = new QFrame(&outra);
    plat::setTag(q, kSemEstilo);
    auto* dentro = new QLineEdit(q);
    (new QVBoxLayout(q))->addWidget(dentro);
    l->addWidget(q);
    activate(&outra);
    EXPECT_EQ(pixel(dentro, 0, dentro->height() / 2), QColor(200, 10, 20));
    auto* tardio = new QLineEdit(&outra);
    l->addWidget(tardio);
    QApplication::processEvents();
    EXPECT_NE(pixel(tardio, 0, tardio->height() / 2), QColor(200, 10, 20));
}

TEST_F(EvXPStyleTest, PushButtonFrameHotAndFocused) {
    const int meio = botao->width() / 2;
    EXPECT_EQ(pixel(botao, meio, 0), QColor(0, 60, 116));
    botao->setAttribute(Qt::WA_UnderMouse, true);
    EXPECT_EQ(pixel(botao, meio, 1), QColor(254, 221, 149));
    botao->setAttribute(Qt::WA_UnderMouse, false);
    botao->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(pixel(botao, meio, 1), QColor(188, 212, 246));
}

TEST_F(EvXPStyleTest, CheckMarkComboArrowAndProgressFrame) {
    EXPECT_TRUE(contemCor(marca, QColor(33, 161, 33)));
    // The arrow button's face, clear of its frames and chevron.
    const int x = combo->width() - 16, y = 5;
    EXPECT_EQ(pixel(combo, x, y), QColor(193, 211, 251));
    combo->setAttribute(Qt::WA_UnderMouse, true);
    EXPECT_EQ(pixel(combo, x, y), QColor(210, 234, 254)) << "a drop-down list is hot anywhere";
    combo->setAttribute(Qt::WA_UnderMouse, false);
    EXPECT_EQ(pixel(barra, barra->width() / 2, 0), QColor(104, 104, 104));
}

TEST_F(EvXPStyleTest, MenusOfAWindowAreRestyledButNotTaggedOnesNorLaterOnes) {
    QMainWindow principal;
    QMenu* arquivo = principal.menuBar()->addMenu(QStringLiteral("&Arquivo"));
    QAction* abrir = arquivo->addAction(QStringLiteral("Abrir"));
    arquivo->addAction(QStringLiteral("Fechar"));
    QMenu* saltado = principal.menuBar()->addMenu(QStringLiteral("&Outro"));
    saltado->addAction(QStringLiteral("Item"));
    plat::setTag(saltado, kSemEstilo);
    principal.resize(300, 200);
    activate(&principal);

    arquivo->popup(principal.mapToGlobal(QPoint(10, 30)));
    arquivo->setActiveAction(abrir);
    QApplication::processEvents();
    const QRect item = arquivo->actionGeometry(abrir);
    const QImage img = arquivo->grab().toImage();
    EXPECT_EQ(img.pixelColor(item.left(), item.top()), QColor(0, 0, 128)) << "navy frame";
    EXPECT_EQ(img.pixelColor(item.right() - 3, item.center().y()), QColor(255, 238, 194));
    const QRect outro = arquivo->actionGeometry(arquivo->actions().at(1));
    const QColor coluna = img.pixelColor(outro.left() + 23, outro.center().y());
    EXPECT_NEAR(coluna.red(), 135, 2);
    EXPECT_NEAR(coluna.green(), 173, 2);
    EXPECT_NEAR(coluna.blue(), 228, 2);
    EXPECT_GE(item.width(), 74) << "items off the bar are wider";
    arquivo->hide();

    saltado->popup(principal.mapToGlobal(QPoint(60, 30)));
    QApplication::processEvents();
    const QRect s = saltado->actionGeometry(saltado->actions().at(0));
    EXPECT_NE(saltado->grab().toImage().pixelColor(s.left() + 23, s.center().y()), coluna);
    saltado->hide();
}

TEST_F(EvXPStyleTest, InactiveLookLeavesLaterWindowsAlone) {
    estilo->setActive(false);
    QWidget nova;
    auto* e = new QLineEdit(&nova);
    (new QVBoxLayout(&nova))->addWidget(e);
    activate(&nova);
    EXPECT_NE(pixel(e, 0, e->height() / 2), kBordaEdit);
    estilo->setActive(true);
    EXPECT_EQ(pixel(e, 0, e->height() / 2), kBordaEdit);
}

TEST_F(EvXPStyleTest, AControlsErrorStillReachesTheHandlerOnce) {
    int erros = 0;
    plat::setExceptionHandler([&](std::exception_ptr) { ++erros; });
    edit->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    plat::setExitHandler(edit, [](QObject*) { throw plat::Exception(QStringLiteral("falhou")); });
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    plat::notifyGuarded(edit, &saida);
    EXPECT_EQ(erros, 1);
    plat::setExitHandler(edit, nullptr);
    plat::setExceptionHandler(nullptr);
}

TEST_F(EvXPStyleTest, AcceleratorsAreNotCountedWhenACaptionIsCut) {
    // At its own size a caption with an accelerator shows whole: it differs from the same
    // caption without one by the underline alone, not by an ellipsis.
    auto* com = new QPushButton(QStringLiteral("&Gerar Arquivos"), &janela);
    auto* sem = new QPushButton(QStringLiteral("Gerar Arquivos"), &janela);
    estilo->InitControls(&janela);
    const QSize tamanho = sem->sizeHint();
    com->setFixedSize(tamanho);
    sem->setFixedSize(tamanho);
    const QImage a = com->grab().toImage(), b = sem->grab().toImage();
    ASSERT_EQ(a.size(), b.size());
    int diferentes = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) diferentes += a.pixel(x, y) != b.pixel(x, y);
    EXPECT_LT(diferentes, 20);
}
