// The look on real widgets offscreen: which widgets get it, their pixels, the menus, and
// errors of a control still reaching the exception handler.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSizeGrip>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "WidgetDriver.h"
#include "controls/EvBtnDateEdit.h"
#include "controls/EvDateEdit.h"
#include "controls/EvXPDesenho.h"
#include "controls/EvXPStyle.h"
#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/ExitHandler.h"
#include "platform/Tag.h"

using namespace controlstest;

namespace {

// This skip tag is set on `quadro` and on some menus. A widget carrying it, or inside one, is
// expected to keep Fusion.
constexpr int kSemEstilo = 66;

// Each call renders the widget anew, so it reflects attributes and colours changed just before.
QColor pixel(QWidget* w, int x, int y) {
    return w->grab().toImage().pixelColor(x, y);
}

// The scan stops at the first exact match; no match anywhere returns false.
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
    // The tag is set on `quadro` before activation, so `editSaltado` inside it is expected to keep
    // Fusion. The check box is checked and the bar set to 50 so their marks have something to
    // draw.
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
    // The colour table is shared, and tests change it through ChangeColor. Without this restore, a
    // changed colour would leak into later tests.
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
const QColor kBranco(255, 255, 255);

// Only exact matches are counted, alpha included.
int contaCor(const QImage& img, const QColor& c) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += img.pixelColor(x, y) == c;
    return n;
}

// The mouse comes over the widget as the window system reports it.
void entra(QWidget* w) {
    const QPointF local(w->width() / 2, w->height() / 2);
    QEnterEvent entrada(local, local, w->mapToGlobal(local));
    QApplication::sendEvent(w, &entrada);
    // The old position (−1, −1) marks the hover as coming from outside the widget. The move that
    // follows keeps the mouse at the same point.
    QHoverEvent hover(QEvent::HoverEnter, local, w->mapToGlobal(local), QPointF(-1, -1));
    QApplication::sendEvent(w, &hover);
    QHoverEvent move(QEvent::HoverMove, local, w->mapToGlobal(local), local);
    QApplication::sendEvent(w, &move);
}

}  // namespace

TEST_F(EvXPStyleTest, EditsGetTheFlatBorderUnlessInsideASkippedControl) {
    const int meio = edit->height() / 2;
    // Column 0 has the border colour and column 1 is already the Base colour, so the flat border
    // is one pixel wide.
    EXPECT_EQ(pixel(edit, 0, meio), kBordaEdit);
    EXPECT_EQ(pixel(edit, 1, meio), edit->palette().color(QPalette::Base));
    EXPECT_NE(pixel(editSaltado, 0, editSaltado->height() / 2), kBordaEdit);

    TEvXPStyle::ChangeColor(QStringLiteral("clEditBorder"), QColor(200, 10, 20));
    TEvXPStyle::ChangeColor(QStringLiteral("clNenhuma"), QColor(1, 1, 1));
    // The rejected name "clNenhuma" changed nothing: the border keeps the colour set just before.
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
    // `tardio` is added after `outra` was shown and never passed to InitControls.
    EXPECT_NE(pixel(tardio, 0, tardio->height() / 2), QColor(200, 10, 20));
}

TEST_F(EvXPStyleTest, PushButtonFrameHotAndFocused) {
    const int meio = botao->width() / 2;
    // The top row is the button's dark outer frame.
    EXPECT_EQ(pixel(botao, meio, 0), QColor(0, 60, 116));
    botao->setAttribute(Qt::WA_UnderMouse, true);
    // Row 1 has the hot colour, the same one HotFrame.externaSup holds after a restore.
    EXPECT_EQ(pixel(botao, meio, 1), QColor(254, 221, 149));
    // The hot state is cleared first, so the next check sees the focus colour alone.
    botao->setAttribute(Qt::WA_UnderMouse, false);
    botao->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(pixel(botao, meio, 1), QColor(188, 212, 246));
}

TEST_F(EvXPStyleTest, CheckMarkComboArrowAndProgressFrame) {
    // The check mark is found anywhere in the widget; its position is not fixed.
    EXPECT_TRUE(contemCor(marca, QColor(33, 161, 33)));
    // The arrow button's face, clear of its frames and chevron.
    const int x = combo->width() - 16, y = 5;
    EXPECT_EQ(pixel(combo, x, y), QColor(193, 211, 251));
    combo->setAttribute(Qt::WA_UnderMouse, true);
    EXPECT_EQ(pixel(combo, x, y), QColor(210, 234, 254)) << "a drop-down list is hot anywhere";
    combo->setAttribute(Qt::WA_UnderMouse, false);
    // The progress bar's top row is its grey frame.
    EXPECT_EQ(pixel(barra, barra->width() / 2, 0), QColor(104, 104, 104));
}

TEST_F(EvXPStyleTest, MenusOfAWindowAreRestyledButNotTaggedOnesNorLaterOnes) {
    QMainWindow principal;
    QMenu* arquivo = principal.menuBar()->addMenu(QStringLiteral("&Arquivo"));
    QAction* abrir = arquivo->addAction(QStringLiteral("Abrir"));
    arquivo->addAction(QStringLiteral("Fechar"));
    QMenu* saltado = principal.menuBar()->addMenu(QStringLiteral("&Outro"));
    saltado->addAction(QStringLiteral("Item"));
    // The tag is set before the window is shown, which is when its menus are restyled.
    plat::setTag(saltado, kSemEstilo);
    principal.resize(300, 200);
    activate(&principal);

    arquivo->popup(principal.mapToGlobal(QPoint(10, 30)));
    // Making `abrir` active gives it the selected look that the next checks read.
    arquivo->setActiveAction(abrir);
    QApplication::processEvents();
    const QRect item = arquivo->actionGeometry(abrir);
    const QImage img = arquivo->grab().toImage();
    EXPECT_EQ(img.pixelColor(item.left(), item.top()), QColor(0, 0, 128)) << "navy frame";
    // Three pixels in from the right clears the navy frame and lands on the selected item's fill.
    EXPECT_EQ(img.pixelColor(item.right() - 3, item.center().y()), QColor(255, 238, 194));
    const QRect outro = arquivo->actionGeometry(arquivo->actions().at(1));
    // Twenty-three pixels into an unselected item falls in the image column. The tolerance of 2
    // lets that column be drawn as a gradient.
    const QColor coluna = img.pixelColor(outro.left() + 23, outro.center().y());
    EXPECT_NEAR(coluna.red(), 135, 2);
    EXPECT_NEAR(coluna.green(), 173, 2);
    EXPECT_NEAR(coluna.blue(), 228, 2);
    EXPECT_GE(item.width(), 74) << "items off the bar are wider";
    arquivo->hide();

    saltado->popup(principal.mapToGlobal(QPoint(60, 30)));
    QApplication::processEvents();
    const QRect s = saltado->actionGeometry(saltado->actions().at(0));
    // The same spot in the tagged menu must not have the image column's colour.
    EXPECT_NE(saltado->grab().toImage().pixelColor(s.left() + 23, s.center().y()), coluna);
    saltado->hide();
}

TEST_F(EvXPStyleTest, InactiveLookLeavesLaterWindowsAlone) {
    // The style is inactive before `nova` is shown, so showing it applies no look.
    estilo->setActive(false);
    QWidget nova;
    auto* e = new QLineEdit(&nova);
    (new QVBoxLayout(&nova))->addWidget(e);
    activate(&nova);
    EXPECT_NE(pixel(e, 0, e->height() / 2), kBordaEdit);
    estilo->setActive(true);
    // Turning the style back on restyles `nova` even though it was shown while the style was off.
    EXPECT_EQ(pixel(e, 0, e->height() / 2), kBordaEdit);
}

TEST_F(EvXPStyleTest, AControlsErrorStillReachesTheHandlerOnce) {
    int erros = 0;
    plat::setExceptionHandler([&](std::exception_ptr) { ++erros; });
    // The edit first takes the focus so that a focus-out event is meaningful for it.
    edit->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    plat::setExitHandler(edit, [](QObject*) { throw plat::Exception(QStringLiteral("falhou")); });
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    plat::notifyGuarded(edit, &saida);
    // Exactly one call is required, so the error is neither lost nor reported a second time.
    EXPECT_EQ(erros, 1);
    // Both handlers are cleared so later tests do not throw or count.
    plat::setExitHandler(edit, nullptr);
    plat::setExceptionHandler(nullptr);
}

TEST_F(EvXPStyleTest, AcceleratorsAreNotCountedWhenACaptionIsCut) {
    // At its own size a caption with an accelerator shows whole: it differs from the same
    // caption without one by the underline alone, not by an ellipsis.
    auto* com = new QPushButton(QStringLiteral("&Gerar Arquivos"), &janela);
    auto* sem = new QPushButton(QStringLiteral("Gerar Arquivos"), &janela);
    // The buttons were added after the window was shown, and such controls keep Fusion unless
    // passed to InitControls.
    estilo->InitControls(&janela);
    // Both buttons get the size hint of the caption without an accelerator. If the '&' were
    // counted as width, the other caption would be cut and show an ellipsis.
    const QSize tamanho = sem->sizeHint();
    com->setFixedSize(tamanho);
    sem->setFixedSize(tamanho);
    const QImage a = com->grab().toImage(), b = sem->grab().toImage();
    ASSERT_EQ(a.size(), b.size());
    int diferentes = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) diferentes += a.pixel(x, y) != b.pixel(x, y);
    // Fewer than 20 differing pixels leaves room for the underline alone.
    EXPECT_LT(diferentes, 20);
}

TEST_F(EvXPStyleTest, StatusBarPanelsAreDividedAndTheGripHasSixDots) {
    // Panels as the main window's: plain labels, which carry no mark of their own.
    QMainWindow principal;
    std::vector<QLabel*> paineis;
    for (const char* texto : {"Vrs: 1.0", "Ex: 2020", "Tribunal de Contas", "PREFEITURA"}) {
        paineis.push_back(new QLabel(QString::fromLatin1(texto)));
        principal.statusBar()->addWidget(paineis.back(), 1);
    }
    principal.resize(500, 200);
    activate(&principal);
    QStatusBar* barra = principal.statusBar();
    const QImage img = barra->grab().toImage();
    const QColor face = barra->palette().color(QPalette::Window);
    // `misto` is an even mix of the status bar border colour and the bar's face. The dividers and
    // the grip dots are both checked against it.
    const QColor misto = xp::MixColors(xp::cor(xp::Cor::clStatusBarBorder), face, 50);
    const int meio = img.height() / 2;
    for (size_t i = 1; i < paineis.size(); ++i) {
        const int x = paineis[i]->x();
        // Four pixels left of each panel after the first is the divider's mixed line, with a white
        // line right after it.
        EXPECT_EQ(img.pixelColor(x - 4, meio), misto) << i;
        EXPECT_EQ(img.pixelColor(x - 3, meio), kBranco) << i;
    }
    // Six dots, each a window-coloured square under a mixed one (three of whose pixels show).
    auto* alca = barra->findChild<QSizeGrip*>();
    // The assert stops the test before an absent or hidden grip's geometry is copied.
    ASSERT_TRUE(alca && alca->isVisible());
    const QImage grip = img.copy(alca->geometry());
    // Each dot shows four white pixels and three mixed ones: 24 and 18 over six dots.
    EXPECT_EQ(contaCor(grip, kBranco), 6 * 4);
    EXPECT_EQ(contaCor(grip, misto), 6 * 3);
}

TEST_F(EvXPStyleTest, SpinBoxesHaveOneFlatFrameAndArrowButtons) {
    const std::function<QAbstractSpinBox*(QWidget*)> tipos[] = {
        [](QWidget* pai) { return new QSpinBox(pai); },
        [](QWidget* pai) { return new QDoubleSpinBox(pai); },
    };
    for (const auto& cria : tipos) {
        QWidget janelaSpin;
        QAbstractSpinBox* spin = cria(&janelaSpin);
        (new QVBoxLayout(&janelaSpin))->addWidget(spin);
        activate(&janelaSpin);
        SCOPED_TRACE(spin->metaObject()->className());
        const QImage img = spin->grab().toImage();
        const int meio = spin->height() / 2;
        const QColor base = spin->palette().color(QPalette::Base);
        // Only the outer column has the border colour; the next one is the base colour.
        EXPECT_EQ(img.pixelColor(0, meio), kBordaEdit);
        EXPECT_EQ(img.pixelColor(1, meio), base);
        // The edit inside draws no border of its own.
        const QLineEdit* edit = spin->findChild<QLineEdit*>();
        ASSERT_TRUE(edit);
        // The inner edit's first column is the base colour too, so there is no second frame inside
        // the first.
        EXPECT_EQ(img.pixelColor(edit->x(), meio), base);
        // At least one pixel of the arrow button face colour shows that the up and down buttons
        // are drawn.
        EXPECT_GT(contaCor(img, xp::cor(xp::Cor::clArrowBtnFace)), 0);
    }
}

TEST_F(EvXPStyleTest, RadioMarksAreSymmetricAboutTheirCentre) {
    auto* radio = new QRadioButton(QStringLiteral("Intervalo"), &janela);
    estilo->InitControls(&janela);
    radio->show();
    const struct {
        bool marcado, quente;
    } estados[] = {{false, false}, {true, false}, {true, true}};
    for (const auto& e : estados) {
        radio->setChecked(e.marcado);
        radio->setAttribute(Qt::WA_UnderMouse, e.quente);
        const QImage img = radio->grab().toImage();
        QStyleOptionButton opt;
        opt.initFrom(radio);
        const QRect ind =
            radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, radio);
        // The mark is 14 pixels high and centred in the indicator rectangle, with its centre 6 in
        // from its top-left. For an indicator exactly 14 high, cy is ind.y() + 6.
        const int cx = ind.x() + 6, cy = ind.y() + (ind.height() - 14) / 2 + 6;
        // Each pixel of the lower-right 7-by-7 quadrant must match its mirror above the centre and
        // its mirror left of it.
        for (int dy = 0; dy <= 6; ++dy)
            for (int dx = 0; dx <= 6; ++dx) {
                const QColor c = img.pixelColor(cx + dx, cy + dy);
                EXPECT_EQ(img.pixelColor(cx + dx, cy - dy), c) << dx << "," << dy;
                EXPECT_EQ(img.pixelColor(cx - dx, cy + dy), c) << dx << "," << dy;
            }
        // Every state gets an even mix of the background and corNumero(8475681) at two points that
        // mirror each other: the outline's top and left.
        const QColor misto = xp::MixColors(radio->palette().color(radio->backgroundRole()),
                                           xp::corNumero(8475681), 50);
        // (cx + 2, cy − 6) and (cx − 6, cy + 2) mirror each other across the diagonal, so the top
        // and left of the outline match.
        EXPECT_EQ(img.pixelColor(cx + 2, cy - 6), misto);
        EXPECT_EQ(img.pixelColor(cx - 6, cy + 2), misto);
    }
}

TEST_F(EvXPStyleTest, TheActiveTabKeepsItsLeftBorderAndOpensIntoItsPage) {
    auto* abas = new QTabWidget(&janela);
    abas->addTab(new QWidget, QStringLiteral("Geral"));
    abas->addTab(new QWidget, QStringLiteral("Opções"));
    abas->resize(220, 120);
    estilo->InitControls(&janela);
    abas->show();
    QTabBar* barra = abas->tabBar();
    const QColor borda = xp::cor(xp::Cor::clPageControlTabBorder);
    const QColor face = xp::cor(xp::Cor::clPageControlFace);
    for (int ativa : {0, 1}) {
        abas->setCurrentIndex(ativa);
        const QImage img = barra->grab().toImage();
        const QRect aba = barra->tabRect(ativa);
        // Widened by two pixels over its neighbours, but never past the bar's ends.
        const int esquerda = std::max(aba.left() - 2, 0);
        const int direita = std::min(aba.right() + 3, barra->width()) - 2;
        EXPECT_EQ(img.pixelColor(esquerda, aba.center().y()), borda) << ativa;
        EXPECT_EQ(img.pixelColor(direita, aba.center().y()), borda) << ativa;
        // Its last row is the page's face from border to border: no edge, no corner dots.
        const int baixo = img.height() - 1;
        // The row is checked strictly between the two borders, where neither border is drawn.
        for (int x = esquerda + 1; x < direita; ++x)
            ASSERT_EQ(img.pixelColor(x, baixo), face) << ativa << " x " << x;
    }
}

TEST_F(EvXPStyleTest, HotStateEndsWhenAModalBoxBlocksTheWindow) {
    auto* data = new TEvDateEdit(&janela);
    data->setShowButton(true);
    janela.layout()->addWidget(data);
    estilo->InitControls(&janela);
    data->show();
    QApplication::processEvents();
    // The three controls are a plain button, the date edit's own button and a check box.
    QWidget* const controles[] = {botao, data->Button(), marca};
    for (QWidget* w : controles) {
        SCOPED_TRACE(w->metaObject()->className());
        const QImage repouso = w->grab().toImage();
        entra(w);
        ASSERT_TRUE(w->underMouse());
        EXPECT_NE(w->grab().toImage(), repouso) << "hot";
        QMessageBox caixa(QMessageBox::Information, QStringLiteral("Aviso"), QStringLiteral("x"),
                          QMessageBox::Ok, &janela);
        // The zero timer accepts the box as soon as exec starts its event loop. The box therefore
        // blocks the window once and then closes.
        QTimer::singleShot(0, &caixa, &QDialog::accept);
        caixa.exec();
        // After the modal box, the control must no longer count as under the mouse, and must look
        // as it did at rest.
        EXPECT_FALSE(w->underMouse());
        EXPECT_EQ(w->grab().toImage(), repouso);
    }
}

TEST_F(EvXPStyleTest, DisabledMarksAndMenuItemsKeepTheWindowColour) {
    auto* caixa = new QCheckBox(QStringLiteral("Marcar"), &janela);
    auto* radio = new QRadioButton(QStringLiteral("Opção"), &janela);
    estilo->InitControls(&janela);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{caixa, radio}) {
        b->setEnabled(false);
        b->show();
        QStyleOptionButton opt;
        opt.initFrom(b);
        const bool ehRadio = b == radio;
        const QRect ind = b->style()->subElementRect(
            ehRadio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opt, b);
        // Six pixels into the indicator, at its vertical centre, lies the mark's inside, which
        // stays white when disabled.
        EXPECT_EQ(b->grab().toImage().pixelColor(ind.x() + 6, ind.center().y()), kBranco)
            << b->metaObject()->className();
    }

    QMainWindow principal;
    QMenu* menu = principal.menuBar()->addMenu(QStringLiteral("&Arquivo"));
    menu->addAction(QStringLiteral("Abrir"));
    QAction* inativo = menu->addAction(QStringLiteral("Fechar"));
    inativo->setEnabled(false);
    principal.resize(300, 200);
    activate(&principal);
    menu->popup(principal.mapToGlobal(QPoint(10, 30)));
    QApplication::processEvents();
    const QRect item = menu->actionGeometry(inativo);
    // Three pixels in from the right and one below the top is inside the disabled item, which
    // stays white.
    EXPECT_EQ(menu->grab().toImage().pixelColor(item.right() - 3, item.top() + 1), kBranco);
    menu->hide();
}

TEST_F(EvXPStyleTest, MenuBarCaptionsFitBesideTheirImages) {
    // Items on the bar show their caption 6 pixels in from each side, after the 24-pixel image
    // column when they have an image.
    QMainWindow principal;
    QMenu* semImagem = principal.menuBar()->addMenu(QStringLiteral("&Relatórios"));
    QPixmap figura(16, 16);
    figura.fill(Qt::darkGreen);
    QMenu* comImagem = principal.menuBar()->addMenu(QIcon(figura), QStringLiteral("&Tabelas"));
    principal.resize(400, 200);
    activate(&principal);
    const QFontMetrics fm(principal.menuBar()->font());
    const struct {
        QMenu* menu;
        int coluna;
    } casos[] = {{semImagem, 0}, {comImagem, 24}};
    for (const auto& c : casos) {
        // TextShowMnemonic measures the caption as shown, so the '&' is not counted.
        const int texto = fm.size(Qt::TextShowMnemonic, c.menu->title()).width();
        // The width must hold 6 pixels each side of the caption, plus the 24-pixel column when
        // there is an image. For "&Tabelas" that is 24 + 6 + text + 6.
        EXPECT_GE(principal.menuBar()->actionGeometry(c.menu->menuAction()).width(),
                  c.coluna + 6 + texto + 6)
            << c.menu->title().toStdString();
    }
}
