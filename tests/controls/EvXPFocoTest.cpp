// The keyboard focus under the program's own look: every kind of control that takes it shows
// it, also when the program (not the Tab key) put it there.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "WidgetDriver.h"
#include "controls/EvDateEdit.h"
#include "controls/EvXPStyle.h"
#include "platform/Tag.h"

using namespace controlstest;

namespace {

// This value is the skip tag given to the style in the first test and set on every grid made by
// `grade`.
constexpr int kSaltado = 66;

// Hiding the root decoration keeps the rows flush left. With zero rows the list has no current
// item whose outline could show the focus.
QTreeWidget* lista(QWidget* pai, int linhas) {
    auto* l = new QTreeWidget(pai);
    l->setRootIsDecorated(false);
    l->setHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Status")});
    for (int i = 0; i < linhas; ++i)
        new QTreeWidgetItem(l, {QStringLiteral("Orgao%1.xml").arg(i), QStringLiteral("OK")});
    return l;
}

// A grid of the program (the skip tag: it keeps Fusion) of `linhas` rows.
QTableWidget* grade(QWidget* pai, int linhas) {
    auto* g = new QTableWidget(linhas, 2, pai);
    plat::setTag(g, kSaltado);
    for (int i = 0; i < linhas; ++i) g->setItem(i, 0, new QTableWidgetItem(QString::number(i)));
    return g;
}

// The view's current row out of sight: it shows its last rows.
void roladaAteOFim(QWidget* w) {
    // The static_cast assumes an item view; only `lista` and `grade` results are passed here. With
    // 40 rows, making row 0 current and then scrolling to the bottom leaves the current row out of
    // view. The focus must then show some other way than on that row.
    auto* v = static_cast<QAbstractItemView*>(w);
    v->setCurrentIndex(v->model()->index(0, 0));
    v->scrollToBottom();
}

// `cria` builds the control under the given window. `mostrado`, when set, runs after activation,
// once the view has its final size, so scrolling sees the real viewport.
struct Caso {
    const char* tipo;
    std::function<QWidget*(QWidget*)> cria;
    std::function<void(QWidget*)> mostrado = {};  // once the window is shown
};

// Each entry is one kind of focusable control. The test requires its image with the focus to
// differ from its image without it.
const Caso kCasos[] = {
    {"drop-down list",
     [](QWidget* p) {
         auto* c = new QComboBox(p);
         c->addItems({QStringLiteral("RGF"), QStringLiteral("RREO")});
         return c;
     }},
    {"editable combo",
     [](QWidget* p) {
         auto* c = new QComboBox(p);
         c->setEditable(true);
         c->addItems({QStringLiteral("RGF"), QStringLiteral("RREO")});
         return c;
     }},
    {"push button", [](QWidget* p) { return new QPushButton(QStringLiteral("Gravar"), p); }},
    {"default button",
     [](QWidget* p) {
         // Marked as the default while an edit has the focus: the focus must add to that.
         auto* b = new QPushButton(QStringLiteral("Gerar"), p);
         b->setDefault(true);
         return b;
     }},
    {"check box", [](QWidget* p) { return new QCheckBox(QStringLiteral("Consolidado"), p); }},
    {"radio button", [](QWidget* p) { return new QRadioButton(QStringLiteral("Anual"), p); }},
    {"edit", [](QWidget* p) { return new QLineEdit(QStringLiteral("Fulano"), p); }},
    {"date edit", [](QWidget* p) { return new TEvDateEdit(p); }},
    {"memo", [](QWidget* p) { return new QPlainTextEdit(QStringLiteral("Texto"), p); }},
    {"spin box", [](QWidget* p) { return new QSpinBox(p); }},
    {"empty list", [](QWidget* p) { return lista(p, 0); }},
    {"list with rows", [](QWidget* p) { return lista(p, 2); }},
    {"list scrolled away from its current row", [](QWidget* p) { return lista(p, 40); },
     roladaAteOFim},
    {"grid of the program scrolled away from its current row",
     [](QWidget* p) { return grade(p, 40); }, roladaAteOFim},
    {"empty grid of the program", [](QWidget* p) { return grade(p, 0); }},
    {"grid",
     [](QWidget* p) {
         auto* g = new QTableWidget(2, 2, p);
         g->setItem(0, 0, new QTableWidgetItem(QStringLiteral("1")));
         return g;
     }},
    {"tab bar",
     [](QWidget* p) {
         auto* t = new QTabWidget(p);
         t->addTab(new QWidget, QStringLiteral("Geral"));
         t->addTab(new QWidget, QStringLiteral("Texto"));
         return t;
     }},
    {"tool button",
     [](QWidget* p) {
         auto* b = new QToolButton(p);
         b->setText(QStringLiteral("Abrir"));
         // With this policy the button is reachable by Tab; the test still gives it the focus by
         // program.
         b->setFocusPolicy(Qt::TabFocus);
         return b;
     }},
};

}  // namespace

TEST(EvXPFoco, EveryKindOfControlLooksDifferentWithTheFocus) {
    // The style lives only for this test. With skip tag 66 the tagged grids keep Fusion, so
    // Fusion's focus cue is checked too.
    auto estilo = std::make_unique<TEvXPStyle>();
    estilo->setSkipTag(kSaltado);
    for (const Caso& c : kCasos) {
        // A fresh window per case means no focus or hover state carries over. It and all its
        // children are destroyed at the end of each loop pass.
        QWidget janela;
        auto* layout = new QVBoxLayout(&janela);
        // `outro` holds the focus for the unfocused image, so that image has the focus elsewhere
        // in the same active window rather than nowhere.
        auto* outro = new QLineEdit(&janela);
        QWidget* controle = c.cria(&janela);
        layout->addWidget(outro);
        layout->addWidget(controle);
        janela.resize(260, 200);
        activate(&janela);
        // The hook runs before the focus moves, so the scroll position is the same in both images.
        if (c.mostrado) c.mostrado(controle);
        outro->setFocus(Qt::OtherFocusReason);
        // Events are processed so the focus change and its repaint happen before the grab.
        QApplication::processEvents();
        const QImage sem = controle->grab().toImage();
        // Put there by the program, as after a message: no Tab key involved.
        controle->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        // For composite controls, such as the editable combo or the spin box, the focus may land
        // on a child widget. A focus widget inside the control also counts.
        ASSERT_TRUE(controle->hasFocus() || controle->isAncestorOf(QApplication::focusWidget()))
            << c.tipo;
        const QImage com = controle->grab().toImage();
        // Whole images are compared, so any pixel of difference, anywhere, is enough to pass.
        EXPECT_NE(sem, com) << c.tipo << ": the focused control looks like an unfocused one";
    }
}

// No skip tag is set here; only a non-editable combo is under test.
TEST(EvXPFoco, AFocusedDropDownListShowsItsTextSelected) {
    auto estilo = std::make_unique<TEvXPStyle>();
    QWidget janela;
    auto* layout = new QVBoxLayout(&janela);
    auto* outro = new QLineEdit(&janela);
    auto* combo = new QComboBox(&janela);
    combo->addItems({QStringLiteral("RGF"), QStringLiteral("RREO")});
    layout->addWidget(outro);
    layout->addWidget(combo);
    janela.resize(200, 80);
    activate(&janela);

    // Both colours come from the combo's own palette, the one its painting uses.
    const QColor selecao = combo->palette().color(QPalette::Highlight);
    const QColor textoSelecao = combo->palette().color(QPalette::HighlightedText);
    auto conta = [&](const QColor& cor) {
        const QImage img = combo->grab().toImage();
        int n = 0;
        // The text area: left of the arrow button, inside the frame.
        for (int y = 4; y < img.height() - 4; ++y)
            for (int x = 4; x < img.width() - 24; ++x) n += img.pixelColor(x, y) == cor;
        return n;
    };
    outro->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    // Without the focus, not a single pixel of the text area has the selection colour.
    EXPECT_EQ(conta(selecao), 0);
    combo->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    // The width minus 28 and height minus 8 are the loop bounds above (4 + 24 across, 4 + 4 down),
    // so `area` counts exactly the pixels scanned.
    const int area = (combo->width() - 28) * (combo->height() - 8);
    EXPECT_GT(conta(selecao), area / 2) << "the text area is filled with the selection colour";
    EXPECT_GT(conta(textoSelecao), 5) << "the text is written in the selection's text colour";
}
