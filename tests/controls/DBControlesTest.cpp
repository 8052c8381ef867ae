// The data-aware edit, memo and date edit over an in-memory record set, in a shown window.
#include <gtest/gtest.h>

#include <QVBoxLayout>
#include <functional>

#include "WidgetDriver.h"
#include "controls/CalendarGrid.h"
#include "controls/DBControles.h"
#include "controls/EvDBDateEdit.h"
#include "controls/LimiteTexto.h"
#include "platform/Application.h"
#include "platform/DataSource.h"
#include "platform/Exceptions.h"
#include "platform/RecordSet.h"
#include "support/ScriptedDialogs.h"

using namespace controlstest;
using plat::DataSetState;

namespace {

class DBControlesTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse of declaration, so the form and its child controls go
    // before fonte and rs.
    DBControlesTest() : today(QDate(2026, 5, 17)), fonte(&rs) {
        // NOME holds at most 5 characters, the limit the edit's validator reports and at which
        // typed text is cut.
        rs.setFieldDefs({plat::FieldDef::string(QStringLiteral("NOME"), 5),
                         plat::FieldDef::ofType(QStringLiteral("DATA"), plat::FieldType::Date),
                         plat::FieldDef::ofType(QStringLiteral("TEXTO"), plat::FieldType::Memo)});
        rs.createDataSet();
        rs.append();
        rs.fieldByName(QStringLiteral("NOME")).setText(QStringLiteral("ABC"));
        rs.fieldByName(QStringLiteral("DATA")).setValue(QDate(2024, 5, 10));
        // The memo's text is stored with CR LF between lines; the memo shows it with a plain line
        // break.
        rs.fieldByName(QStringLiteral("TEXTO")).setText(QStringLiteral("um\r\ndois"));
        rs.post();
        // The one row is posted and its change log merged before any control is bound, so every
        // test starts by browsing it.
        rs.mergeChangeLog();

        auto* layout = new QVBoxLayout(&form);
        edit = new TDBEdit(&form);
        edit->setDataSource(&fonte);
        edit->setDataField(QStringLiteral("NOME"));
        data = new TEvDBDateEdit(&form);
        data->setShowButton(true);
        data->setDataSource(&fonte);
        data->setDataField(QStringLiteral("DATA"));
        memo = new TDBMemo(&form);
        memo->setDataSource(&fonte);
        memo->setDataField(QStringLiteral("TEXTO"));
        outro = new QLineEdit(&form);
        // outro is a plain QLineEdit that holds the focus between steps: moving the focus to it is
        // how sai makes a bound control leave.
        for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(data),
                           static_cast<QWidget*>(memo), static_cast<QWidget*>(outro)})
            layout->addWidget(w);
        form.setGeometry(100, 100, 300, 200);
        // The form is activated before any setFocus, since Qt delivers focus events only to
        // widgets of the active window.
        activate(&form);
        outro->setFocus(Qt::TabFocusReason);
    }
    ~DBControlesTest() override {
        // Any calendar the test left showing is hidden before the form and the record set go.
        if (TFrmDBDateEdCal* c = TFrmDBDateEdCal::Existing()) c->hide();
    }

    void entra(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        // Pending events run before returning, so the control's focus-in and focus-out work is
        // done by the time the test checks it.
        QApplication::processEvents();
    }
    void sai() {
        outro->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    ScopedDateRulesToday today;
    testsupport::ScriptedDialogs dialogos;
    plat::RecordSet rs{QStringLiteral("rs")};
    plat::DataSource fonte;
    QWidget form;
    TDBEdit* edit = nullptr;
    TEvDBDateEdit* data = nullptr;
    TDBMemo* memo = nullptr;
    QLineEdit* outro = nullptr;
};

}  // namespace

TEST_F(DBControlesTest, EditIsReadOnlyUntilAKeyStartsEditingAndKeepsIt) {
    EXPECT_EQ(edit->text(), QStringLiteral("ABC"));
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(dynamic_cast<const TValidadorTexto*>(edit->validator())->maximo(), 5);
    entra(edit);
    edit->end(false);
    // The first key puts rs into Edit and unlocks the edit; of "DEF" typed after "ABC", only "DE"
    // fit the 5 characters, giving "ABCDE".
    type(edit, QStringLiteral("DEF"));
    EXPECT_EQ(rs.state(), DataSetState::Edit);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_EQ(edit->text(), QStringLiteral("ABCDE"));  // cut at the field's size
    // Still in the control: a post takes it.
    rs.post();
    EXPECT_EQ(rs.fieldByName(QStringLiteral("NOME")).text(), QStringLiteral("ABCDE"));
    EXPECT_TRUE(edit->isReadOnly());

    // Without automatic editing a key changes nothing.
    fonte.setAutoEdit(false);
    // With automatic editing off, the key cannot put rs into Edit, so neither rs nor the text
    // changes.
    type(edit, QStringLiteral("X"));
    EXPECT_EQ(rs.state(), DataSetState::Browse);
    EXPECT_EQ(edit->text(), QStringLiteral("ABCDE"));
}

TEST_F(DBControlesTest, MemoKeepsEnterAndStoresLinesWithCrLf) {
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("um\ndois"));
    entra(memo);
    memo->moveCursor(QTextCursor::End);
    // Return, sent with the text "\r", adds a line inside the memo, which keeps the focus
    // afterwards.
    key(memo, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    type(memo, QStringLiteral("três"));
    EXPECT_EQ(rs.state(), DataSetState::Edit);
    EXPECT_TRUE(memo->hasFocus());
    // Leaving the memo writes each line break back as CR LF: "um\r\ndois\r\ntrês".
    sai();
    EXPECT_EQ(rs.fieldByName(QStringLiteral("TEXTO")).text(),
              QString::fromUtf8("um\r\ndois\r\ntrês"));
}

TEST_F(DBControlesTest, DateEditTypedDigitStartsEditingAndStays) {
    EXPECT_TRUE(data->isReadOnly());
    EXPECT_EQ(data->text(), QStringLiteral("10/05/2024"));
    entra(data);
    EXPECT_EQ(data->selectedText(), QStringLiteral("10/05/2024"));
    type(data, QStringLiteral("1"));
    EXPECT_EQ(rs.state(), DataSetState::Edit);
    EXPECT_TRUE(data->text().startsWith(QLatin1Char('1')));
    // With "1" already typed, "2062024" completes the digits 12062024, which fill day, month and
    // year as 12/06/2024.
    type(data, QStringLiteral("2062024"));
    EXPECT_EQ(data->text(), QStringLiteral("12/06/2024"));
    sai();
    EXPECT_EQ(rs.fieldByName(QStringLiteral("DATA")).value().toDate(), QDate(2024, 6, 12));
    rs.post();
    EXPECT_EQ(rs.fieldByName(QStringLiteral("DATA")).value().toDate(), QDate(2024, 6, 12));
}

TEST_F(DBControlesTest, DateEditEscRestoresTheFieldsDateAndReachesTheForm) {
    struct Ouve : QObject {
        int esc = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress &&
                static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
                ++esc;
            return false;
        }
    } ouve;
    form.installEventFilter(&ouve);
    entra(data);
    // "0101" fills only the day and month ("01/01/"); Esc restores the field's 10/05/2024,
    // selected, and still reaches the form, whose filter counts it once pending events have run.
    type(data, QStringLiteral("0101"));
    EXPECT_EQ(data->text(), QStringLiteral("01/01/"));
    key(data, Qt::Key_Escape);
    EXPECT_EQ(data->text(), QStringLiteral("10/05/2024"));
    EXPECT_EQ(data->selectedText(), QStringLiteral("10/05/2024"));
    QApplication::processEvents();
    EXPECT_EQ(ouve.esc, 1);
    sai();
    EXPECT_EQ(rs.fieldByName(QStringLiteral("DATA")).value().toDate(), QDate(2024, 5, 10));
}

TEST_F(DBControlesTest, DateEditClearedIsStoredAsNullAndImpossibleDateCompleted) {
    entra(data);
    // Delete clears the date and starts editing; leaving and posting then store a null date.
    key(data, Qt::Key_Delete);
    EXPECT_EQ(rs.state(), DataSetState::Edit);
    sai();
    rs.post();
    EXPECT_TRUE(rs.fieldByName(QStringLiteral("DATA")).isNull());

    entra(data);
    // 31/02/2024 does not exist; assuming a default, the edit turns it into 29/02/2024 on leaving,
    // the last day of February in that leap year.
    type(data, QStringLiteral("31022024"));
    sai();
    EXPECT_EQ(data->text(), QStringLiteral("29/02/2024"));
    rs.post();
    EXPECT_EQ(rs.fieldByName(QStringLiteral("DATA")).value().toDate(), QDate(2024, 2, 29));
}

TEST_F(DBControlesTest, DateEditRejectedDateAbortsThePostSilently) {
    // Without the default, the same impossible date is refused on leaving: the focus stays, and
    // the post ends in EAbort with rs still in Edit.
    data->setAssumeDefault(false);
    entra(data);
    type(data, QStringLiteral("31022024"));
    sai();  // refused: the focus stays
    EXPECT_TRUE(data->hasFocus());
    EXPECT_THROW(rs.post(), plat::EAbort);
    EXPECT_EQ(rs.state(), DataSetState::Edit);
}

TEST_F(DBControlesTest, CalendarIsAChildWindowNotModalAndAPickIsStoredAfterThePost) {
    entra(data);
    // The calendar opens as a non-modal child of the form on the field's date, 10/05/2024; Right
    // moves to the 11th, and Return picks it and hides the calendar.
    data->ShowCalendar();
    TFrmDBDateEdCal* cal = TFrmDBDateEdCal::Existing();
    ASSERT_NE(cal, nullptr);
    EXPECT_TRUE(cal->isVisible());
    EXPECT_EQ(cal->parentWidget(), &form);
    EXPECT_FALSE(cal->isModal());
    EXPECT_TRUE(dialogos.records().empty());  // not run through the modal seam
    EXPECT_EQ(cal->ActiveDate(), DateToDateValue(QDate(2024, 5, 10)));
    cal->Grid()->setFocus();
    key(cal->Grid(), Qt::Key_Right);
    key(cal->Grid(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::processEvents();
    EXPECT_FALSE(cal->isVisible());
    EXPECT_EQ(rs.state(), DataSetState::Edit);
    EXPECT_EQ(data->text(), QStringLiteral("11/05/2024"));
    rs.post();
    EXPECT_EQ(rs.fieldByName(QStringLiteral("DATA")).value().toDate(), QDate(2024, 5, 11));
}

TEST_F(DBControlesTest, CalendarOpensOnlyWhileTheRecordCanBeEditedAndNeedsAField) {
    fonte.setAutoEdit(false);
    data->ShowCalendar();
    // With automatic editing off, the browsing record cannot be edited, so the calendar is either
    // not created or stays hidden.
    EXPECT_TRUE(!TFrmDBDateEdCal::Existing() || !TFrmDBDateEdCal::Existing()->isVisible());

    fonte.setAutoEdit(true);
    data->ShowCalendar();
    ASSERT_TRUE(TFrmDBDateEdCal::Existing()->isVisible());
    // The edit going takes its calendar with it.
    delete data;
    // data is cleared so that nothing later uses the deleted control; its calendar is hidden along
    // with it.
    data = nullptr;
    EXPECT_FALSE(TFrmDBDateEdCal::Existing()->isVisible());

    auto* solta = new TEvDBDateEdit(&form);
    solta->show();
    solta->repaint();
    EXPECT_FALSE(solta->EnabledBtn());
}

TEST_F(DBControlesTest, DateEditErrorWhileUpdatingAtExitKeepsTheFocusAndReachesTheHandler) {
    // A day written while the record could not be put into edit state: the field refuses it.
    QStringList erros;
    // Every exception that reaches the handler is kept by its message; the handler is removed
    // again before the checks.
    plat::setExceptionHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            erros << QString::fromUtf8(x.what());
        }
    });
    fonte.setAutoEdit(false);
    // With automatic editing off, the pick writes 20/05/2024 into the control while rs keeps
    // browsing, so leaving fails once: the focus stays and the field keeps 10/05/2024.
    data->CalendarPick(DateToDateValue(QDate(2024, 5, 20)));
    EXPECT_EQ(rs.state(), DataSetState::Browse);
    sai();
    plat::setExceptionHandler(nullptr);
    EXPECT_EQ(erros.size(), 1);
    EXPECT_TRUE(data->hasFocus());
    EXPECT_EQ(data->selectedText(), QStringLiteral("20/05/2024"));
    EXPECT_EQ(rs.fieldByName(QStringLiteral("DATA")).value().toDate(), QDate(2024, 5, 10));
}

// A control going away while bound to an open record set leaves its data source without a
// call into its own part, destroyed by then (the sanitizer build catches such a call); the
// record set and the controls left go on without it, browsing or editing.
TEST_F(DBControlesTest, AControlGoingWhileBoundNeverCallsIntoItself) {
    rs.append();
    rs.fieldByName(QStringLiteral("NOME")).setText(QStringLiteral("XYZ"));
    rs.post();
    // There are now two rows, ABC and XYZ; the fixture's edit shows the current row's NOME, which
    // the checks below read to see that fonte still follows rs.
    rs.first();
    // Binds any control that has a data field; the grid takes only the source.
    auto liga = [this](auto* controle, const char* campo) -> QWidget* {
        controle->setDataSource(&fonte);
        controle->setDataField(QLatin1String(campo));
        return controle;
    };
    const struct {
        const char* classe;
        std::function<QWidget*()> cria;
    } controles[] = {
        {"TDBEdit", [&] { return liga(new TDBEdit(&form), "NOME"); }},
        {"TDBComboBox",
         [&] {
             auto* combo = new TDBComboBox(&form);
             combo->addItems({QStringLiteral("ABC"), QStringLiteral("XYZ")});
             return liga(combo, "NOME");
         }},
        {"TDBMemo", [&] { return liga(new TDBMemo(&form), "TEXTO"); }},
        {"TEvDBDateEdit", [&] { return liga(new TEvDBDateEdit(&form), "DATA"); }},
        {"TDBGrid",
         [&] {
             auto* grade = new TDBGrid(&form);
             grade->setDataSource(&fonte);
             return static_cast<QWidget*>(grade);
         }},
    };
    // Each of the five controls is created, shown and deleted while bound, once browsing and once
    // with rs in Edit, the post coming after the deletion.
    for (const bool editando : {false, true}) {
        for (const auto& c : controles) {
            SCOPED_TRACE(std::string(c.classe) + (editando ? " editing" : " browsing"));
            QWidget* controle = c.cria();
            controle->show();
            if (editando) rs.edit();
            delete controle;
            if (editando) rs.post();
            rs.next();
            EXPECT_EQ(edit->text(), QStringLiteral("XYZ"));
            rs.first();
            EXPECT_EQ(edit->text(), QStringLiteral("ABC"));
        }
    }
}

// The calendar, the active window, closes when its edit goes: losing the activation then, it
// must not read the edit, no date edit any more by that time.
TEST_F(DBControlesTest, TheEditGoingWhileItsCalendarIsActiveClosesIt) {
    entra(data);
    data->ShowCalendar();
    TFrmDBDateEdCal* cal = TFrmDBDateEdCal::Existing();
    ASSERT_TRUE(cal->isVisible());
    // The calendar is made the active window, so deleting the edit takes the activation from it as
    // it closes, leaving it with no owner edit.
    QApplication::setActiveWindow(cal);
    ASSERT_TRUE(cal->isActiveWindow());
    delete data;
    data = nullptr;
    EXPECT_FALSE(cal->isVisible());
    EXPECT_EQ(cal->OwnerEdit(), nullptr);
}
