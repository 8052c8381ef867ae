// The publication declarations screen on a fixture database, its dialogs scripted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "controls/DBControles.h"
#include "controls/EvDBDateEdit.h"
#include "controls/WidgetDriver.h"
#include "platform/FbConnection.h"
#include "platform/FbStatement.h"
#include "platform/RecordSet.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDatabase.h"
#include "ui/DmPublicacao.h"
#include "ui/FrmPublicacao.h"

using controlstest::activate;
using controlstest::key;
using controlstest::type;
using plat::DataSetState;

namespace {

// Decodes the literal as UTF-8, so accented expectations such as "Publicação" compare equal to the
// widget texts and stored values.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// One declaration as it is keyed into the top panel. Each field is the raw keystroke text, and an
// empty string makes digita clear that field with Delete instead of typing.
struct Declaracao {
    const char* tipo;
    const char* bim;
    const char* ano;
    const char* data;  // ddmmyyyy as typed
    const char* local;
};

class PublicacaoTest : public ::testing::Test {
protected:
    // Pins the date the date rules treat as today to 17 May 2026. A date typed without a year, as
    // in ConfirmarTakesTheDateStillBeingTyped, then resolves to 2026.
    PublicacaoTest() : today(QDate(2026, 5, 17)) {}
    // Destroys the form in the destructor body, before db, dialogos and today are torn down, so
    // the form never outlives its connection or the scripted dialogs.
    ~PublicacaoTest() override { janela.reset(); }

    // Each call builds a fresh form on the fixture connection, replacing any previous one. It then
    // activates the form so focus changes and key events reach its widgets.
    TFrmPublicacao& abre() {
        janela = std::make_unique<TFrmPublicacao>(db.connection());
        activate(janela.get());
        return *janela;
    }
    // Both helpers dereference janela, so they are valid only after abre. pubs is the detail
    // record set that Inserir, Confirmar and Cancelar act on; the list reads cdsVis instead.
    TdmPublicacao& dm() { return *janela->_dmPublicacao(); }
    plat::RecordSet& pubs() { return dm().CdsPubl(); }

    // Types a declaration into the open record as a user does.
    void digita(const Declaracao& d) {
        TFrmPublicacao& j = *janela;
        j.DBComboBox1->setFocus(Qt::TabFocusReason);
        // Selects the type by its text. findText gives -1 for an empty or unknown tipo, which
        // clears the combo; the required-field case for an empty Tipo relies on this.
        j.DBComboBox1->setCurrentIndex(j.DBComboBox1->findText(QLatin1String(d.tipo)));
        // The four fields in their tab order. Each one is focused with TabFocusReason and events
        // are processed, so the control's own focus handling runs before any keys arrive.
        const std::pair<QWidget*, const char*> campos[] = {{j.DBEdit1, d.bim},
                                                           {j.DBEdit2, d.ano},
                                                           {j.EvDBDateEdit1, d.data},
                                                           {j.DBEdit3, d.local}};
        for (const auto& [w, texto] : campos) {
            w->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            // Plain line edits get their text selected so typing replaces the old value. The date
            // edit is excluded, so keystrokes such as 15072024 go straight into its own input
            // handling.
            if (auto* e = qobject_cast<QLineEdit*>(w); e && !qobject_cast<TEvDBDateEdit*>(w))
                e->selectAll();
            // A non-empty value is typed. An empty one sends Delete instead, leaving that field
            // empty for the required-field checks.
            if (*texto)
                type(w, u(texto));
            else
                key(w, Qt::Key_Delete);
        }
    }
    // Counts rows directly in the table, bypassing the form's record sets, so the tests see what
    // was actually committed.
    int linhas() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_PUBL")).toInt(); }
    // Inserts a fixture row straight into the table with LOCAL "Mural" and DATA 30/05/2024. texto
    // defaults to a null QVariant, so TEXTO stays null unless a value is given.
    void insere(const QString& tipo, const QString& bim, const QString& ano,
                const QVariant& texto = {}) {
        db.exec(QStringLiteral("INSERT INTO NOVRA_PUBL (TIPO, BIMESTRE, EXERCICIO, LOCAL, DATA, "
                               "TEXTO) VALUES (?, ?, ?, ?, ?, ?)"),
                {tipo, bim, ano, QStringLiteral("Mural"), QDate(2024, 5, 30), texto});
    }
    // Opens a row of the list as a double-click does.
    void abreLinha(const QString& tipo, const QString& bim, const QString& ano) {
        // Moves the list cursor to the row by its three key fields. If the row is not found, the
        // fatal failure returns from this helper before the double-click runs.
        ASSERT_TRUE(
            dm().cdsVis().locate(QStringLiteral("TIPO;BIMESTRE;EXERCICIO"), {tipo, bim, ano}));
        janela->DBGrid1DblClick();
    }

    // Declared first, so the pinned date is in effect before the database and the form are
    // created.
    ScopedDateRulesToday today;
    testsupport::TempDatabase db;
    // Records every message box shown and answers questions with the scripted reply. Tests clear
    // it just before the action whose dialogs they check.
    testsupport::ScriptedDialogs dialogos;
    std::unique_ptr<TFrmPublicacao> janela;
};

}  // namespace

// Checks the fixed texts, the hidden and visible button panels, the five list headers, the panel
// labels and the tab chain of the top panel.
TEST_F(PublicacaoTest, WindowTextsButtonsAndListColumns) {
    TFrmPublicacao& j = abre();
    EXPECT_EQ(j.PnTitulo->text(), u("   Declaração de Publicação RGF/RREO"));
    EXPECT_TRUE(j.windowTitle().startsWith(QStringLiteral("NOVRA (Vrs. ")));
    EXPECT_FALSE(j.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(j.BtnIncluir->text(), QStringLiteral("&Inserir"));
    EXPECT_EQ(j.BtnSair->text(), QStringLiteral("Sair (Esc)"));
    EXPECT_EQ(j.btntexto->text(), QStringLiteral("&Texto"));
    EXPECT_EQ(j.RzPanel1->text(), u("   Texto da Publicação"));
    EXPECT_TRUE(j.pnlBtnLocalizar->isHidden());
    EXPECT_TRUE(j.pnlBtnImprimir->isHidden());
    EXPECT_FALSE(j.pnlBtnSair->isHidden());
    EXPECT_TRUE(j.pntexto->isHidden());
    QStringList titulos;
    for (int c = 0; c < 5; ++c)
        titulos << j.DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, QStringList({"Tipo", "Bim.", "Exerc.", "Dt. Publ.", "Local"}));
    QStringList rotulos;
    for (QLabel* l : j.Panel1->findChildren<QLabel*>()) rotulos << l->text();
    EXPECT_EQ(rotulos, QStringList({u("Tipo"), u("Bim."), u("Exerc."), u("Data Publicação"),
                                    u("Local de Publicação")}));
    // Tab order of the top panel, then the text button.
    QWidget* w = j.DBComboBox1;
    QStringList ordem;
    // Walks the focus chain from the combo and skips widgets without Tab focus, collecting the
    // next five focusable names in order.
    for (int i = 0; i < 5; ++i, w = w->nextInFocusChain()) {
        while (!(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
        ordem << w->objectName();
    }
    EXPECT_EQ(ordem,
              QStringList({"DBComboBox1", "DBEdit1", "DBEdit2", "EvDBDateEdit1", "DBEdit3"}));
}

// The expected list puts 2023 first, then 2024 by bimester. For the equal 2024 bimester 3, RREO
// comes before RGF, since type sorts descending.
TEST_F(PublicacaoTest, ListOrderedByYearBimesterAndTypeDescending) {
    insere(QStringLiteral("RGF"), QStringLiteral("3"), QStringLiteral("2024"));
    insere(QStringLiteral("RREO"), QStringLiteral("3"), QStringLiteral("2024"));
    insere(QStringLiteral("RREO"), QStringLiteral("6"), QStringLiteral("2023"));
    insere(QStringLiteral("RGF"), QStringLiteral("1"), QStringLiteral("2024"));
    abre();
    QStringList lista;
    plat::RecordSet& vis = dm().cdsVis();
    // Walks cdsVis from first to eof, joining TIPO, BIMESTRE and EXERCICIO per row. For example,
    // RGF, 1 and 2024 give "RGF12024".
    for (vis.first(); !vis.eof(); vis.next())
        lista << vis.fieldByName(QStringLiteral("TIPO")).text() +
                     vis.fieldByName(QStringLiteral("BIMESTRE")).text() +
                     vis.fieldByName(QStringLiteral("EXERCICIO")).text();
    EXPECT_EQ(lista, QStringList({"RREO62023", "RGF12024", "RREO32024", "RGF32024"}));
}

TEST_F(PublicacaoTest, InsertSaveAndReopenShowsTheAccentedMultiLineText) {
    TFrmPublicacao& j = abre();
    EXPECT_FALSE(j.btntexto->isEnabled());
    EXPECT_FALSE(j.btnpntexto->isEnabled());
    // Before Inserir the text buttons are disabled; afterwards the record is in Insert state with
    // focus on the type combo, and Inserir gives way to Confirmar.
    j.BtnIncluir->click();
    EXPECT_EQ(pubs().state(), DataSetState::Insert);
    EXPECT_TRUE(pubs().fieldByName(QStringLiteral("TIPO")).isNull());  // no defaults
    EXPECT_TRUE(j.DBComboBox1->hasFocus());
    EXPECT_TRUE(j.btntexto->isEnabled());
    EXPECT_TRUE(j.btnpntexto->isEnabled());
    EXPECT_FALSE(j.BtnIncluir->isEnabled());
    EXPECT_TRUE(j.BtnOk->isEnabled());

    digita({"RREO", "3", "2024", "15072024", "Diário Oficial do Município"});
    j.btntexto->click();
    EXPECT_TRUE(j.pntexto->isVisible());
    EXPECT_TRUE(j.DBMemo1->hasFocus());
    type(j.DBMemo1, u("Publicação no átrio"));
    // Return reaches the memo with the text "\r". The stored TEXTO holds "\r\n" between the lines,
    // while the reopened memo shows a single "\n".
    key(j.DBMemo1, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    type(j.DBMemo1, u("e no sítio da câmara"));
    j.btnpntexto->click();
    EXPECT_FALSE(j.pntexto->isVisible());
    j.DBEdit3->setFocus(Qt::TabFocusReason);
    // Clearing here means the check below sees only the dialogs raised by Confirmar.
    dialogos.clear();
    j.BtnOk->click();

    EXPECT_EQ(dialogos.texts(), std::vector<QString>{u("Registro salvo com sucesso.")});
    EXPECT_EQ(dialogos.records().front().icon, plat::MsgIcon::Information);
    EXPECT_FALSE(j.EmEdicao());
    EXPECT_FALSE(j.btntexto->isEnabled());
    EXPECT_EQ(dm().cdsVis().recordCount(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT LOCAL FROM NOVRA_PUBL")).toString(),
              u("Diário Oficial do Município"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT DATA FROM NOVRA_PUBL")).toDate(),
              QDate(2024, 7, 15));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT TEXTO FROM NOVRA_PUBL")).toString(),
              u("Publicação no átrio\r\ne no sítio da câmara"));

    // Reset and reopen make the values come back from the database, not from the first form's
    // record sets.
    janela.reset();
    TFrmPublicacao& outra = abre();
    abreLinha(QStringLiteral("RREO"), QStringLiteral("3"), QStringLiteral("2024"));
    EXPECT_TRUE(outra.EmEdicao());
    EXPECT_EQ(outra.DBComboBox1->currentText(), QStringLiteral("RREO"));
    EXPECT_EQ(outra.EvDBDateEdit1->text(), QStringLiteral("15/07/2024"));
    EXPECT_EQ(outra.DBMemo1->toPlainText(), u("Publicação no átrio\ne no sítio da câmara"));
}

TEST_F(PublicacaoTest, ConfirmarTakesTheDateStillBeingTyped) {
    TFrmPublicacao& j = abre();
    j.BtnIncluir->click();
    digita({"RGF", "2", "2024", "", "Mural"});
    j.EvDBDateEdit1->setFocus(Qt::TabFocusReason);
    // "3105" gives only day and month. With today pinned in 2026, the save stores 31/05/2026 even
    // though focus never left the date edit.
    type(j.EvDBDateEdit1, QStringLiteral("3105"));  // the year comes from today
    ASSERT_TRUE(j.EvDBDateEdit1->hasFocus());
    j.BtnOk->click();  // as Alt+C does, without taking the focus
    EXPECT_FALSE(j.EmEdicao());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT DATA FROM NOVRA_PUBL")).toDate(),
              QDate(2026, 5, 31));
}

TEST_F(PublicacaoTest, RequiredFieldsAreRefusedWithTheirMessageAndFocus) {
    struct Caso {
        Declaracao d;
        const char* mensagem;
        const char* foco;
    };
    // Each case leaves one field empty or blank. The bimester " " and local "   " show that
    // whitespace alone counts as empty, and each message names the field whose control gets the
    // focus.
    const Caso casos[] = {
        {{"", "3", "2024", "15072024", "Mural"},
         "Campo \"Tipo\" não pode ser vazio.",
         "DBComboBox1"},
        {{"RGF", " ", "2024", "15072024", "Mural"},
         "Campo \"Bimestre\" não pode ser vazio.",
         "DBEdit1"},
        {{"RGF", "3", "", "15072024", "Mural"},
         "Campo \"Exercicio\" não pode ser vazio.",
         "DBEdit2"},
        {{"RGF", "3", "2024", "", "Mural"},
         "Campo \"Data Publicação\" não pode ser vazio.",
         "EvDBDateEdit1"},
        {{"RGF", "3", "2024", "15072024", "   "},
         "Campo \"Local de Publicação\" não pode ser vazio.",
         "DBEdit3"},
    };
    TFrmPublicacao& j = abre();
    for (const Caso& c : casos) {
        j.BtnIncluir->click();
        digita(c.d);
        dialogos.clear();
        j.BtnOk->click();
        EXPECT_EQ(dialogos.texts(), std::vector<QString>{u(c.mensagem)}) << c.mensagem;
        EXPECT_EQ(dialogos.records().front().icon, plat::MsgIcon::Warning);
        // Guards the dereference of the focus widget on the next line.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(c.foco)) << c.mensagem;
        EXPECT_TRUE(j.EmEdicao());
        EXPECT_EQ(linhas(), 0);
        // Cancelling after each case returns the form to browsing, so the next Inserir starts a
        // fresh record and the table stays empty.
        j.BtnCancel->click();
        EXPECT_FALSE(j.EmEdicao());
    }
}

// Bimester 7 and the two-digit year 24 are stored unchanged, and with no memo typed TEXTO stays
// null.
TEST_F(PublicacaoTest, WithoutTextAndWithABimesterOutsideTheRangeSavedAsTyped) {
    TFrmPublicacao& j = abre();
    j.BtnIncluir->click();
    digita({"RGF", "7", "24", "01022024", "Mural"});
    j.BtnOk->click();
    EXPECT_FALSE(j.EmEdicao());
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT BIMESTRE || '/' || EXERCICIO FROM NOVRA_PUBL")).toString(),
        QStringLiteral("7/24"));
    EXPECT_TRUE(db.scalar(QStringLiteral("SELECT TEXTO FROM NOVRA_PUBL")).isNull());
}

TEST_F(PublicacaoTest, ADuplicateKeyFailsKeepsTheEditPendingAndCancelDiscards) {
    insere(QStringLiteral("RGF"), QStringLiteral("3"), QStringLiteral("2024"));
    TFrmPublicacao& j = abre();
    j.BtnIncluir->click();
    digita({"RGF", "3", "2024", "20072024", "Outro"});
    dialogos.clear();
    j.BtnOk->click();
    EXPECT_EQ(dialogos.texts(), std::vector<QString>{u("Erro ao tentar salvar o registro.")});
    EXPECT_EQ(dialogos.records().front().icon, plat::MsgIcon::Error);
    EXPECT_TRUE(j.EmEdicao());
    // A changeCount of 1 shows the insert stays pending in the record set after the failed post.
    // The table still holds only the fixture row.
    EXPECT_EQ(pubs().changeCount(), 1);
    EXPECT_EQ(linhas(), 1);
    // Corrected, it saves: the failed attempt left nothing in the way.
    j.DBEdit1->setFocus(Qt::TabFocusReason);
    j.DBEdit1->selectAll();
    type(j.DBEdit1, QStringLiteral("4"));
    dialogos.clear();
    j.BtnOk->click();
    EXPECT_FALSE(j.EmEdicao());
    EXPECT_EQ(linhas(), 2);

    // A second duplicate fails again on Confirmar. Cancelar then drops the pending change, leaving
    // changeCount at 0 and the table at two rows.
    j.BtnIncluir->click();
    digita({"RGF", "3", "2024", "20072024", "Outro"});
    j.BtnOk->click();
    j.BtnCancel->click();
    EXPECT_FALSE(j.EmEdicao());
    EXPECT_EQ(pubs().changeCount(), 0);
    EXPECT_EQ(linhas(), 2);
}

TEST_F(PublicacaoTest, ARowDeletedMeanwhileFailsAndStaysPending) {
    insere(QStringLiteral("RREO"), QStringLiteral("2"), QStringLiteral("2024"));
    TFrmPublicacao& j = abre();
    abreLinha(QStringLiteral("RREO"), QStringLiteral("2"), QStringLiteral("2024"));
    ASSERT_TRUE(j.EmEdicao());
    j.DBEdit3->setFocus(Qt::TabFocusReason);
    // end(false) moves the cursor to the end without selecting, so " novo" is appended to "Mural".
    j.DBEdit3->end(false);
    type(j.DBEdit3, QStringLiteral(" novo"));
    {
        // A separate connection deletes every row. The block closes it before Confirmar runs, so
        // the form's save meets a row that no longer exists.
        const auto outro = db.connect();
        plat::FbStatement(*outro).execute(QStringLiteral("DELETE FROM NOVRA_PUBL"));
    }
    dialogos.clear();
    j.BtnOk->click();
    EXPECT_EQ(dialogos.texts(), std::vector<QString>{u("Erro ao tentar salvar o registro.")});
    EXPECT_TRUE(j.EmEdicao());
    EXPECT_EQ(pubs().changeCount(), 1);
    // The typed value stays in the detail set after the failure, so the edit can still be retried
    // or cancelled.
    EXPECT_EQ(pubs().fieldByName(QStringLiteral("LOCAL")).text(), QStringLiteral("Mural novo"));
}

TEST_F(PublicacaoTest, AlterarAndExcluirWithoutARowAndExcluirAnsweredNoThenYes) {
    insere(QStringLiteral("RGF"), QStringLiteral("1"), QStringLiteral("2024"));
    TFrmPublicacao& j = abre();
    dialogos.clear();
    // The fixture row is in the list, but nothing has been opened into the detail set. Both
    // Alterar and Excluir therefore only inform, without entering edit mode.
    j.BtnAlterar->click();
    j.BtnExcluir->click();
    EXPECT_EQ(dialogos.texts(), (std::vector<QString>{u("Não há registros para Alterar"),
                                                      u("Não há registros para Excluir")}));
    for (const auto& r : dialogos.records()) EXPECT_EQ(r.icon, plat::MsgIcon::Information);
    EXPECT_FALSE(j.EmEdicao());

    // A double-click leaves the row in the detail set for Excluir.
    abreLinha(QStringLiteral("RGF"), QStringLiteral("1"), QStringLiteral("2024"));
    j.BtnCancel->click();
    dialogos.clear();
    // The scripted reply answers the next question. No leaves the row both in the table and in the
    // list.
    dialogos.answer(plat::mrNo);
    j.BtnExcluir->click();
    ASSERT_EQ(dialogos.records().size(), 1u);
    EXPECT_EQ(dialogos.records()[0].text, QStringLiteral("Deseja realmente excluir o Registro?"));
    EXPECT_EQ(dialogos.records()[0].buttons, plat::mbYesNo);
    EXPECT_EQ(dialogos.records()[0].defaultButton, plat::mbYes);
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(dm().cdsVis().recordCount(), 1);

    dialogos.clear();
    dialogos.answer(plat::mrYes);
    // Yes deletes the row, reports success, and refreshes the list to zero rows.
    j.BtnExcluir->click();
    EXPECT_EQ(dialogos.texts(),
              (std::vector<QString>{QStringLiteral("Deseja realmente excluir o Registro?"),
                                    QStringLiteral("Registro excluido com sucesso.")}));
    EXPECT_EQ(linhas(), 0);
    EXPECT_EQ(dm().cdsVis().recordCount(), 0);
}

TEST_F(PublicacaoTest, KeysEscCancelsThenClosesEnterPressesNothingArrowsMove) {
    insere(QStringLiteral("RGF"), QStringLiteral("1"), QStringLiteral("2024"));
    TFrmPublicacao& j = abre();
    abreLinha(QStringLiteral("RGF"), QStringLiteral("1"), QStringLiteral("2024"));
    ASSERT_TRUE(j.EmEdicao());
    EXPECT_TRUE(j.DBComboBox1->hasFocus());
    // Enter and Down go to the next control, Up to the previous; no button is pressed.
    key(j.DBComboBox1, Qt::Key_Return);
    EXPECT_TRUE(j.DBEdit1->hasFocus());
    key(j.DBEdit1, Qt::Key_Down);
    EXPECT_TRUE(j.DBEdit2->hasFocus());
    key(j.DBEdit2, Qt::Key_Up);
    EXPECT_TRUE(j.DBEdit1->hasFocus());
    // Return on the focused Confirmar button neither saves nor shows a dialog, so the edit stays
    // open.
    j.BtnOk->setFocus();
    key(j.BtnOk, Qt::Key_Return);
    EXPECT_TRUE(j.EmEdicao());
    EXPECT_TRUE(dialogos.records().empty());

    // Alterar then Confirmar at once: back to browsing.
    j.BtnOk->click();
    EXPECT_FALSE(j.EmEdicao());

    abreLinha(QStringLiteral("RGF"), QStringLiteral("1"), QStringLiteral("2024"));
    j.DBEdit3->setFocus(Qt::TabFocusReason);
    type(j.DBEdit3, QStringLiteral("X"));
    // The first Esc, while editing, cancels the typed X, so LOCAL keeps "Mural". The second Esc,
    // while browsing, closes the dialog as Rejected.
    key(j.DBEdit3, Qt::Key_Escape);
    EXPECT_FALSE(j.EmEdicao());
    EXPECT_TRUE(j.isVisible());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT LOCAL FROM NOVRA_PUBL")).toString(),
              QStringLiteral("Mural"));
    key(j.DBGrid1, Qt::Key_Escape);
    EXPECT_FALSE(j.isVisible());
    EXPECT_EQ(j.result(), QDialog::Rejected);
}

TEST_F(PublicacaoTest, EscInTheDateEditRestoresItAndCancels) {
    insere(QStringLiteral("RGF"), QStringLiteral("1"), QStringLiteral("2024"));
    TFrmPublicacao& j = abre();
    abreLinha(QStringLiteral("RGF"), QStringLiteral("1"), QStringLiteral("2024"));
    j.EvDBDateEdit1->setFocus(Qt::TabFocusReason);
    type(j.EvDBDateEdit1, QStringLiteral("01"));
    key(j.EvDBDateEdit1, Qt::Key_Escape);
    // Esc first restores the date edit to the stored 30/05/2024, discarding the partial "01". Only
    // after events are processed does the form cancel the edit.
    EXPECT_EQ(j.EvDBDateEdit1->text(), QStringLiteral("30/05/2024"));
    QApplication::processEvents();  // the form hears the posted key
    EXPECT_FALSE(j.EmEdicao());
    EXPECT_TRUE(j.isVisible());
}

TEST_F(PublicacaoTest, ClosingInEditModeWritesNothing) {
    insere(QStringLiteral("RGF"), QStringLiteral("1"), QStringLiteral("2024"));
    TFrmPublicacao& j = abre();
    abreLinha(QStringLiteral("RGF"), QStringLiteral("1"), QStringLiteral("2024"));
    j.DBEdit3->setFocus(Qt::TabFocusReason);
    type(j.DBEdit3, QStringLiteral("X"));
    // Closing with a pending edit and destroying the form commits nothing, so LOCAL still reads
    // "Mural".
    j.close();
    janela.reset();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT LOCAL FROM NOVRA_PUBL")).toString(),
              QStringLiteral("Mural"));
}

TEST_F(PublicacaoTest, TextPanelOpensOnlyWhileEditingAndGoesWithTheEdit) {
    insere(QStringLiteral("RGF"), QStringLiteral("1"), QStringLiteral("2024"),
           QStringLiteral("linha 1\r\nlinha 2"));
    TFrmPublicacao& j = abre();
    EXPECT_FALSE(j.btntexto->isEnabled());
    abreLinha(QStringLiteral("RGF"), QStringLiteral("1"), QStringLiteral("2024"));
    ASSERT_TRUE(j.btntexto->isEnabled());
    j.btntexto->click();
    ASSERT_TRUE(j.pntexto->isVisible());
    // The stored "\r\n" shows as a single newline in the memo.
    EXPECT_EQ(j.DBMemo1->toPlainText(), QStringLiteral("linha 1\nlinha 2"));
    EXPECT_TRUE(j.btnpntexto->isEnabled());
    // Esc in the memo cancels; the panel, whose Fechar browsing disables, goes with the edit.
    key(j.DBMemo1, Qt::Key_Escape);
    EXPECT_FALSE(j.EmEdicao());
    EXPECT_FALSE(j.pntexto->isVisible());
    EXPECT_FALSE(j.btntexto->isEnabled());
    EXPECT_FALSE(j.btnpntexto->isEnabled());
}
