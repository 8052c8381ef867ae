// An edit limited to what a field holds: text inserted as a paste inserts it, and keys.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "WidgetDriver.h"
#include "controls/LimiteTexto.h"

namespace {

QString u(const char* s) {
    return QString::fromUtf8(s);
}

}  // namespace

TEST(LimiteTexto, InsertedTextLosesWhatTheCodePageLacksThenWhatPassesTheLength) {
    struct Caso {
        const char* antes;
        int cursor;
        const char* inserido;
        int maximo;
        const char* depois;
        int cursorDepois;
    };
    const Caso casos[] = {
        {"AC", 1, "Ω B✓", 0, "A BC", 3},
        {"AC", 1, "BXYZ", 3, "ABC", 2},    // cut from the end of what was inserted
        {"", 0, "ΩAB✓CD", 3, "ABC", 3},    // the refused characters take no room
        {"ABC", 3, "😀€", 5, "ABC€", 4},    // a pair of surrogates goes whole; € is in the page
        {"ABCDE", 2, "X", 5, "ABCDE", 2},  // full: nothing enters
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inserido);
        QLineEdit edit;
        LimitaTexto(&edit, c.maximo);
        edit.setText(u(c.antes));
        edit.setCursorPosition(c.cursor);
        edit.insert(u(c.inserido));
        EXPECT_EQ(edit.text(), u(c.depois));
        EXPECT_EQ(edit.cursorPosition(), c.cursorDepois);
    }
}

TEST(LimiteTexto, ARefusedKeyLeavesTheSelectionAsItWas) {
    QWidget janela;
    auto* edit = new QLineEdit(&janela);
    LimitaTexto(edit, 10);
    controlstest::activate(&janela);
    edit->setText(QStringLiteral("ABC"));
    edit->setFocus();
    edit->selectAll();
    controlstest::type(edit, u("Ω"));
    EXPECT_EQ(edit->text(), QStringLiteral("ABC"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("ABC"));
    controlstest::type(edit, u("é"));
    EXPECT_EQ(edit->text(), u("é"));
}
