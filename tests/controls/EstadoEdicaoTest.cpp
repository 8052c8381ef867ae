// The edit-state switch over a window holding a control of every class it knows.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>

#include "controls/DBControles.h"
#include "controls/EvBtnDateEdit.h"
#include "controls/EvDBDateEdit.h"
#include "controls/EvDateEdit.h"
#include "core/EstadoEdicao.h"
#include "platform/Tag.h"

namespace {

// Expected look of one control in one state; the fields that can hold a sentinel switch their
// check off.
struct Estado {
    bool habilitado;
    QColor cor;  // invalid: not checked
    // A null string skips the text check, while an empty non-null one, written as "" in the table,
    // expects the text cleared.
    QString texto;
    int indice = -2;  // -2: not a combo box
};

// Reads the text of the three editor kinds the table checks; any other widget yields a null
// string.
QString textoDe(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(w)) return t->toPlainText();
    return {};
}

// Puts "x" into each editor and selects the second combo item before every switch, so each pass
// shows whether the switch cleared or kept the contents.
void preenche(const std::vector<QWidget*>& ws) {
    for (QWidget* w : ws) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(QStringLiteral("x"));
        if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setPlainText(QStringLiteral("x"));
        if (auto* t = qobject_cast<QTextEdit*>(w)) t->setPlainText(QStringLiteral("x"));
        if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentIndex(1);
    }
}

}  // namespace

TEST(EstadoEdicao, EveryRowOfTheTableInBothStates) {
    QDialog janela;
    auto* painel = new QWidget(&janela);  // controls inside a panel are the window's too
    // Names a control for the failure messages and sets a tag only when one is passed, since 0
    // leaves the tag unset.
    auto nomeia = [](QWidget* w, const char* nome, int tag = 0) {
        w->setObjectName(QLatin1String(nome));
        if (tag) plat::setTag(w, tag);
        return w;
    };
    auto* combo = new QComboBox(painel);
    combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
    auto* dbcombo = new TDBComboBox(painel);
    dbcombo->addItems({QStringLiteral("a"), QStringLiteral("b")});
    QWidget* dbedit = nomeia(new TDBEdit(painel), "dbedit");
    QWidget* picker = nomeia(new QDateTimeEdit(painel), "picker");
    QWidget* dbmemo = nomeia(new TDBMemo(painel), "dbmemo");
    QWidget* memo = nomeia(new QPlainTextEdit(painel), "memo");
    QWidget* rico = nomeia(new QTextEdit(painel), "rico");
    QWidget* memo99 = nomeia(new QPlainTextEdit(painel), "memo99", 99);
    QWidget* check = nomeia(new QCheckBox(painel), "check");
    QWidget* mascara = nomeia(new QLineEdit(painel), "mascara");
    // With the mask 99/99 a cleared edit reads back as the bare separator, which is what the table
    // expects.
    static_cast<QLineEdit*>(mascara)->setInputMask(QStringLiteral("99/99"));
    QWidget* edit = nomeia(new QLineEdit(painel), "edit");
    QWidget* dbdata = nomeia(new TEvDBDateEdit(painel), "dbdata");
    QWidget* data = nomeia(new TEvDateEdit(painel), "data");
    QWidget* speed = nomeia(new QToolButton(painel), "speed");
    QWidget* grade2 = nomeia(new TDBGrid(painel), "grade2", 2);
    QWidget* grade55 = nomeia(new TDBGrid(painel), "grade55", 55);
    QWidget* grade = nomeia(new TDBGrid(painel), "grade", 66);
    QWidget* ok = nomeia(new QPushButton(painel), "btnOk");
    QWidget* cancel = nomeia(new QPushButton(painel), "BTNCANCEL");
    QWidget* ok2 = nomeia(new QPushButton(painel), "BtnOk", 2);
    QWidget* outro = nomeia(new QPushButton(painel), "BtnAlterar");
    QWidget* outro2 = nomeia(new QPushButton(painel), "BtnTexto", 2);
    QWidget* rotulo = nomeia(new QLabel(QStringLiteral("x"), painel), "rotulo");
    auto* spin = new QSpinBox(painel);
    auto* editavel = new QComboBox(painel);
    editavel->setEditable(true);

    // Background colours the table compares against; x, an invalid colour, turns the colour check
    // off.
    const QColor cinza(0xE8, 0xE8, 0xE8), tinta(0xEF, 0xEF, 0xE6);
    const QColor branco = CorJanela(), face = CorFaceBotao();
    const QColor x;  // colour not checked
    struct Linha {
        QWidget* w;
        Estado navegacao, edicao;
    };
    // Reading across: plain editors are cleared in both states while data-bound ones keep "x"; a
    // plain combo loses its selection only when browsing; the tag-99 memo and the date edit stay
    // enabled with their text; grids take state and colour from their tag; for buttons tag 2
    // reverses what the name alone gives, and btnOk and BTNCANCEL, spelled in different cases,
    // behave alike.
    const Linha tabela[] = {
        {dbedit, {false, cinza, "x"}, {true, branco, "x"}},
        {picker, {false, cinza, {}}, {true, branco, {}}},
        {dbcombo, {false, cinza, {}, 1}, {true, branco, {}, 1}},
        {dbmemo, {false, cinza, "x"}, {true, branco, "x"}},
        {memo, {false, cinza, ""}, {true, branco, ""}},
        {rico, {false, cinza, ""}, {true, branco, ""}},
        {memo99, {true, x, "x"}, {true, x, "x"}},
        {check, {false, x, {}}, {true, x, {}}},
        {mascara, {false, cinza, "/"}, {true, branco, "/"}},
        {edit, {false, cinza, ""}, {true, branco, ""}},
        {dbdata, {false, cinza, {}}, {true, branco, {}}},
        {data, {true, x, "x"}, {true, x, "x"}},
        {combo, {false, cinza, {}, -1}, {true, branco, {}, 1}},
        {speed, {false, x, {}}, {true, x, {}}},
        {grade2, {false, face, {}}, {true, tinta, {}}},
        {grade55, {true, face, {}}, {false, tinta, {}}},
        {grade, {true, tinta, {}}, {false, face, {}}},
        {ok, {false, x, {}}, {true, x, {}}},
        {cancel, {false, x, {}}, {true, x, {}}},
        {ok2, {true, x, {}}, {false, x, {}}},
        {outro, {true, x, {}}, {false, x, {}}},
        {outro2, {false, x, {}}, {true, x, {}}},
        {rotulo, {true, x, {}}, {true, x, {}}},
    };
    std::vector<QWidget*> todos;
    for (const Linha& l : tabela) todos.push_back(l.w);

    // Browse, edit, then browse again, so leaving the edit state is checked as well as entering
    // it.
    for (const bool edicao : {false, true, false}) {
        preenche(todos);
        if (edicao)
            HabilitaEdicao(&janela);
        else
            DesabilitaEdicao(&janela);
        for (const Linha& l : tabela) {
            // Picks the row's expected state for this pass; the label stays enabled in both.
            const Estado& e = edicao ? l.edicao : l.navegacao;
            const std::string onde =
                l.w->objectName().toStdString() + (edicao ? " edit" : " browse");
            EXPECT_EQ(l.w->isEnabled(), e.habilitado) << onde;
            // Each check runs only when the row gives a value, by the sentinels in Estado.
            if (e.cor.isValid()) {
                EXPECT_EQ(CorDeFundo(l.w), e.cor) << onde;
            }
            if (!e.texto.isNull()) {
                EXPECT_EQ(textoDe(l.w).toStdString(), e.texto.toStdString()) << onde;
            }
            if (e.indice != -2) {
                EXPECT_EQ(static_cast<QComboBox*>(l.w)->currentIndex(), e.indice) << onde;
            }
        }
    }
    // Parts of composite controls are left alone: the date edit's button, the spin box's
    // and the editable combo box's line edits keep their text and state.
    spin->setValue(5);
    // Set after the table loop, so this switch alone decides whether these parts keep their
    // values.
    editavel->setEditText(QStringLiteral("livre"));
    HabilitaEdicao(&janela);  // the edit state keeps a combo box's text
    EXPECT_EQ(spin->value(), 5);
    EXPECT_EQ(editavel->currentText(), QStringLiteral("livre"));
    // The date edit itself is compared in the table; its inner button stays enabled after the
    // switch.
    EXPECT_TRUE(static_cast<TEvDateEdit*>(data)->Button()->isEnabled());
}

TEST(EstadoEdicao, AWindowWithoutControlsAndOtherWindowsAreLeftAlone) {
    QDialog vazia;
    DesabilitaEdicao(&vazia);
    HabilitaEdicao(&vazia);
    // A null window must simply return.
    DesabilitaEdicao(nullptr);

    QDialog janela;
    QDialog filha(&janela);  // a window of its own (a calendar), though a child
    auto* botao = new QToolButton(&filha);
    // The child dialog's button stays enabled, so the switch stops at controls that belong to
    // another window.
    DesabilitaEdicao(&janela);
    EXPECT_TRUE(botao->isEnabled());
}
