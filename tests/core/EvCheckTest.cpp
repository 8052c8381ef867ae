#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "core/EvCheckCNPJ.h"
#include "core/EvCheckCPF.h"

namespace {

QString u(const char* s) {
    return QString::fromUtf8(s);
}

TEST(EvCheck, IsValidCases) {
    TEvCheckCPF cpf;
    TEvCheckCNPJ cnpj;
    struct Case {
        const char* text;
        bool cpf;
        bool cnpj;
    };
    const Case cases[] = {
        // valid numbers, separators free
        {"529.982.247-25", true, false},
        {"529 982 247 25", true, false},
        {"52998224725", true, false},
        {"111.444.777/35_", true, false},
        {"000.000.001-91", true, false},
        {"11.222.333/0001-81", false, true},
        {"11222333000181", false, true},
        {"00.000.000/0001-91", false, true},
        // wrong check digits (first, then second)
        {"529.982.247-15", false, false},
        {"529.982.247-24", false, false},
        {"11.222.333/0001-71", false, false},
        {"11.222.333/0001-80", false, false},
        // all digits equal
        {"111.111.111-11", false, false},
        {"00.000.000/0000-00", false, false},
        {"00000000000", false, false},
        // wrong length
        {"5299822472", false, false},
        {"529982247250", false, false},
        {"1122233300018", false, false},
        // foreign characters
        {"(529.982.247-25)", false, false},
        {"529,982,247-25", false, false},
        {"529.982.247-2a", false, false},
        {"529\t982\t247\t25", false, false},
        {"529.982.247–25", false, false},  // en dash
        {"11.222.333/0001-8١", false, false},
        // nothing to check
        {"", true, true},
        {".-./_ ", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cpf.IsValid(u(c.text)), c.cpf) << "CPF " << c.text;
        EXPECT_EQ(cnpj.IsValid(u(c.text)), c.cnpj) << "CNPJ " << c.text;
    }
}

TEST(EvCheck, NumberAndValidProperties) {
    TEvCheckCPF cpf;
    EXPECT_EQ(cpf.CPF(), QString());
    EXPECT_FALSE(cpf.Valid());  // the default, although the empty text is valid
    cpf.setCPF(QString());
    EXPECT_FALSE(cpf.Valid());  // equal text: nothing changes
    cpf.setValid(false);
    EXPECT_TRUE(cpf.Valid());  // recomputed, the value given is ignored
    cpf.setCPF(u("529.982.247-24"));
    EXPECT_FALSE(cpf.Valid());
    cpf.setValid(true);
    EXPECT_FALSE(cpf.Valid());
    cpf.setCPF(u("529.982.247-25"));
    EXPECT_TRUE(cpf.Valid());

    TEvCheckCNPJ cnpj;
    cnpj.setCNPJ(u("11.222.333/0001-81"));
    EXPECT_EQ(cnpj.CNPJ(), u("11.222.333/0001-81"));
    EXPECT_TRUE(cnpj.Valid());
}

// A window with two edits, shown and active, so that focus changes send focus events.
struct Window {
    QWidget w;
    QLineEdit* a = new QLineEdit(&w);
    QLineEdit* b = new QLineEdit(&w);
    Window() {
        auto* l = new QVBoxLayout(&w);
        l->addWidget(a);
        l->addWidget(b);
        w.show();
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
        a->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    // Tab from a to b.
    void leaveA() {
        b->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
};

struct Calls {
    std::vector<QString> log;
    plat::ExitHandler handler(const char* name) {
        return [this, name](QObject* sender) {
            log.push_back(QString::fromLatin1(name) + QLatin1Char(':') + sender->objectName());
        };
    }
};

TEST(EvCheck, FocusLossWithAnInvalidNumberKeepsTheFocus) {
    int beeps = 0;
    plat::setBeepHook([&] { ++beeps; });
    Window win;
    ASSERT_EQ(QApplication::focusWidget(), win.a) << "the offscreen window did not take focus";
    win.a->setObjectName(QStringLiteral("a"));
    Calls calls;
    plat::setExitHandler(win.a, calls.handler("former"));
    TEvCheckCPF cpf;
    cpf.setAssociate(win.a);
    EXPECT_EQ(cpf.Associate(), win.a);

    // Invalid, no OnError: beep, text selected, focus kept, former handler not called.
    win.a->setText(u("529.982.247-24"));
    win.a->deselect();
    win.leaveA();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(QApplication::focusWidget(), win.a);
    EXPECT_EQ(win.a->selectedText(), u("529.982.247-24"));
    EXPECT_TRUE(calls.log.empty());

    // Invalid with OnError: the handler instead of the beep.
    cpf.setOnError(calls.handler("error"));
    win.a->deselect();
    win.leaveA();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(calls.log, std::vector<QString>{u("error:a")});
    EXPECT_EQ(QApplication::focusWidget(), win.a);
    EXPECT_EQ(win.a->selectedText(), u("529.982.247-24"));

    // Valid: the former handler runs and the focus moves on.
    calls.log.clear();
    win.a->setText(u("529.982.247-25"));
    win.leaveA();
    EXPECT_EQ(calls.log, std::vector<QString>{u("former:a")});
    EXPECT_EQ(QApplication::focusWidget(), win.b);
    plat::setBeepHook(nullptr);
}

TEST(EvCheck, TwoWatchedEditsDoNotFightOverTheFocus) {
    Window win;
    Calls calls;
    TEvCheckCPF first;
    TEvCheckCPF second;
    first.setAssociate(win.a);
    second.setAssociate(win.b);
    first.setOnError(calls.handler("first"));
    second.setOnError(calls.handler("second"));
    win.a->setObjectName(QStringLiteral("a"));
    win.a->setText(u("1"));
    win.b->setText(u("2"));
    win.leaveA();
    // Only a was left: b never had the focus, so its check does not run.
    EXPECT_EQ(calls.log, std::vector<QString>{u("first:a")});
    EXPECT_EQ(QApplication::focusWidget(), win.a);
}

TEST(EvCheck, AssociationGivesTheHandlerBackAndEndsWithTheEdit) {
    Window win;
    Calls calls;
    plat::setExitHandler(win.a, calls.handler("a"));
    plat::setExitHandler(win.b, calls.handler("b"));
    TEvCheckCNPJ cnpj;
    cnpj.setAssociate(win.a);
    cnpj.setAssociate(win.a);  // the same edit again changes nothing
    cnpj.setAssociate(win.b);
    // a has its former handler back; b is watched.
    win.a->setText(u("x"));
    win.leaveA();
    EXPECT_EQ(calls.log.size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), win.b);
    cnpj.setAssociate(nullptr);
    plat::ExitHandler back = plat::exitHandler(win.b);
    ASSERT_TRUE(back);
    back(win.b);
    EXPECT_EQ(calls.log.size(), 2u);

    // The edit going away clears the reference.
    auto* c = new QLineEdit(&win.w);
    cnpj.setAssociate(c);
    delete c;
    EXPECT_EQ(cnpj.Associate(), nullptr);

    // The component going away gives the edit its handler back.
    {
        TEvCheckCPF cpf;
        cpf.setAssociate(win.a);
    }
    calls.log.clear();
    plat::exitHandler(win.a)(win.a);
    EXPECT_EQ(calls.log, std::vector<QString>{u("a:")});
}

// An edit going away with the focus is no exit: its number is not checked, nothing is
// reported, and the edit is not read in its destruction.
TEST(EvCheck, AnEditGoingAwayWithTheFocusIsNoExit) {
    Window win;
    ASSERT_EQ(QApplication::focusWidget(), win.a) << "the offscreen window did not take focus";
    Calls calls;
    TEvCheckCPF cpf;
    cpf.setOnError(calls.handler("error"));
    cpf.setAssociate(win.a);
    win.a->setText(u("1"));
    delete win.a;
    win.a = nullptr;
    EXPECT_TRUE(calls.log.empty());
    EXPECT_EQ(cpf.Associate(), nullptr);
}

}  // namespace
