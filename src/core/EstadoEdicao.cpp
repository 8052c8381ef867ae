/*
 * Puts each non-window descendant of a window into browse or edit state. It walks the widget tree
 * depth-first and applies, to each widget, the action of the first kTabela row whose test matches.
 * Each row holds one action per state, and an action may set the enabled flag, set the Base
 * colour, clear the text or deselect a combo box. Row order matters: the tagged variants of a
 * class come before its untagged row. The walk does not enter composite controls, so their inner
 * editors keep their own state.
 */
#include "core/EstadoEdicao.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QToolButton>

#include "platform/Tag.h"

QColor CorSomenteLeitura() {
    return QColor(0xE8, 0xE8, 0xE8);
}
QColor CorJanela() {
    // Read from the application palette on each call, so a palette set after start-up is used.
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}
QColor CorGradeAtiva() {
    return QColor(0xEF, 0xEF, 0xE6);
}
QColor CorFaceBotao() {
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

// Only the Window role changes; CorDeFundo reads Base, so this does not alter what it reports.
void PintaJanela(QWidget* janela, const QColor& cor) {
    QPalette p = janela->palette();
    p.setColor(QPalette::Window, cor);
    janela->setPalette(p);
}

// Base is the role aplica writes; a control that no row coloured reports its style's default.
QColor CorDeFundo(const QWidget* controle) {
    return controle->palette().color(QPalette::Active, QPalette::Base);
}

namespace {

// Intocado and Intocada leave that property as it is, so an action can change the enabled flag
// without touching the colour.
enum class Habilitado { Intocado, Sim, Nao };
enum class Cor { Intocada, Cinza, Janela, Tinta, Face };

struct Acao {
    Habilitado habilitado = Habilitado::Intocado;
    Cor cor = Cor::Intocada;
    bool limpa = false;
    bool semItem = false;  // combo box: no item selected
};

// casa is a plain function pointer; the captureless lambdas in kTabela convert to it, so the table
// can be a constant array.
struct Linha {
    bool (*casa)(const QWidget*);
    Acao navegacao;  // DesabilitaEdicao
    Acao edicao;     // HabilitaEdicao
};

// Matches by meta-object class name, so subclasses count; a subclass without its own Q_OBJECT
// reports its base's name.
bool eh(const QWidget* w, const char* classe) {
    return w->inherits(classe);
}
bool ehMemo(const QWidget* w) {
    return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}
// The name is uppercased first, so btnOk and BtnCancel both match.
bool ehBotaoConfirma(const QWidget* w) {
    if (!qobject_cast<const QPushButton*>(w)) return false;
    const QString nome = w->objectName().toUpper();
    return nome == QLatin1String("BTNOK") || nome == QLatin1String("BTNCANCEL");
}

constexpr Acao kDesligaCinza{Habilitado::Nao, Cor::Cinza, false, false};
constexpr Acao kLigaJanela{Habilitado::Sim, Cor::Janela, false, false};
constexpr Acao kDesliga{Habilitado::Nao, Cor::Intocada, false, false};
constexpr Acao kLiga{Habilitado::Sim, Cor::Intocada, false, false};
constexpr Acao kNada{};

// The rows in the order they are tried; the first that matches decides.
const Linha kTabela[] = {
    {[](const QWidget* w) { return eh(w, "TDBEdit"); }, kDesligaCinza, kLigaJanela},
    {[](const QWidget* w) { return eh(w, "QDateTimeEdit"); }, kDesligaCinza, kLigaJanela},
    {[](const QWidget* w) { return eh(w, "TDBComboBox"); }, kDesligaCinza, kLigaJanela},
    {[](const QWidget* w) { return eh(w, "TDBMemo"); }, kDesligaCinza, kLigaJanela},
    {[](const QWidget* w) { return ehMemo(w) && plat::tag(w) != 99; },
     {Habilitado::Nao, Cor::Cinza, true, false},
     {Habilitado::Sim, Cor::Janela, true, false}},
    {[](const QWidget* w) { return ehMemo(w); }, kNada, kNada},
    {[](const QWidget* w) { return eh(w, "QCheckBox"); }, kDesliga, kLiga},
    // The data-aware date edit before the plain edits; the plain date edit is left alone.
    {[](const QWidget* w) { return eh(w, "TEvDBDateEdit"); }, kDesligaCinza, kLigaJanela},
    {[](const QWidget* w) { return eh(w, "TEvDateEditBase"); }, kNada, kNada},
    {[](const QWidget* w) { return eh(w, "QLineEdit"); },
     {Habilitado::Nao, Cor::Cinza, true, false},
     {Habilitado::Sim, Cor::Janela, true, false}},
    {[](const QWidget* w) { return eh(w, "QComboBox"); },
     {Habilitado::Nao, Cor::Cinza, false, true},
     kLigaJanela},
    {[](const QWidget* w) { return eh(w, "QToolButton"); }, kDesliga, kLiga},
    {[](const QWidget* w) { return eh(w, "TDBGrid") && plat::tag(w) == 2; },
     {Habilitado::Nao, Cor::Face, false, false},
     {Habilitado::Sim, Cor::Tinta, false, false}},
    {[](const QWidget* w) { return eh(w, "TDBGrid") && plat::tag(w) == 55; },
     {Habilitado::Sim, Cor::Face, false, false},
     {Habilitado::Nao, Cor::Tinta, false, false}},
    {[](const QWidget* w) { return eh(w, "TDBGrid"); },
     {Habilitado::Sim, Cor::Tinta, false, false},
     {Habilitado::Nao, Cor::Face, false, false}},
    {[](const QWidget* w) { return ehBotaoConfirma(w) && plat::tag(w) != 2; }, kDesliga, kLiga},
    {[](const QWidget* w) { return ehBotaoConfirma(w); }, kLiga, kDesliga},
    {[](const QWidget* w) { return eh(w, "QPushButton") && plat::tag(w) != 2; }, kLiga, kDesliga},
    {[](const QWidget* w) { return eh(w, "QPushButton"); }, kDesliga, kLiga},
};

// Intocada yields an invalid colour; aplica never asks for it, since it skips colouring in that
// case.
QColor corDe(Cor cor) {
    switch (cor) {
        case Cor::Cinza:
            return CorSomenteLeitura();
        case Cor::Janela:
            return CorJanela();
        case Cor::Tinta:
            return CorGradeAtiva();
        case Cor::Face:
            return CorFaceBotao();
        case Cor::Intocada:
            break;
    }
    return {};
}

// The four steps are independent. For example, browse on a plain QComboBox disables it, paints its
// Base grey and sets index -1, so no item shows.
void aplica(QWidget* w, const Acao& a) {
    if (a.habilitado != Habilitado::Intocado) w->setEnabled(a.habilitado == Habilitado::Sim);
    if (a.cor != Cor::Intocada) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, corDe(a.cor));
        w->setPalette(p);
    }
    if (a.limpa) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->clear();
        if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->clear();
        if (auto* m = qobject_cast<QTextEdit*>(w)) m->clear();
    }
    if (a.semItem)
        if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentIndex(-1);
}

// A control whose inner widgets belong to it, not to the window.
bool composto(const QWidget* w) {
    // A QScrollArea is an abstract scroll area too, but the widgets on its page belong to the
    // window, so the walk must enter it.
    if (qobject_cast<const QScrollArea*>(w)) return false;
    // Inner parts of these, such as a spin box's line edit, would otherwise match the QLineEdit
    // row and be cleared or recoloured.
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
           qobject_cast<const QAbstractButton*>(w);
}

// Visits children() in creation order, each widget before its own children; disabling a container
// does not stop the walk into it.
void percorre(QWidget* pai, bool edicao) {
    for (QObject* o : pai->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // Non-widget children such as layouts are skipped, and so are widgets that are their own
        // windows, such as dialogs parented here, together with their subtrees.
        if (!w || w->isWindow()) continue;
        // A widget that matches no row keeps its state, but its children are still visited.
        for (const Linha& l : kTabela) {
            if (l.casa(w)) {
                aplica(w, edicao ? l.edicao : l.navegacao);
                break;
            }
        }
        if (!composto(w)) percorre(w, edicao);
    }
}

}  // namespace

void DesabilitaEdicao(QWidget* janela) {
    if (janela) percorre(janela, false);
}

void HabilitaEdicao(QWidget* janela) {
    if (janela) percorre(janela, true);
}
