// The entity codes window on a fixture database, its dialogs scripted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include "controls/DBControles.h"
#include "controls/WidgetDriver.h"
#include "platform/Exceptions.h"
#include "platform/FbStatement.h"
#include "platform/RecordSet.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDatabase.h"
#include "ui/FPeltaEntidade.h"
#include "ui/FormBase.h"

using controlstest::activate;
using controlstest::key;
using plat::DataSetState;

namespace {

QString u(const char* s) {
    return QString::fromUtf8(s);
}

class PeltaEntidadeTest : public ::testing::Test {
protected:
    PeltaEntidadeTest() {
        db.exec(
            QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) "
                           "VALUES (1, 'PREFEITURA', 4101)"));
        db.exec(
            QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) "
                           "VALUES (2, 'CAMARA', NULL)"));
        db.exec(
            QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) "
                           "VALUES (3, 'FUNDO', 4103)"));
        janela = std::make_unique<TFPeltaEntidade>(db.connection());
        activate(janela.get());
    }
    // Destroys the window in the destructor body, before the dialog script and the temporary
    // database go, so it never outlives the connection it was given.
    ~PeltaEntidadeTest() override { janela.reset(); }

    plat::RecordSet& cds() { return janela->_dmPeltaEntidade()->cdsEntidade(); }
    plat::RecordSetModel& modelo() { return *janela->DBGrid1->Modelo(); }
    // Writes into column 2, the code column, through the grid's model; false means the model
    // refused the text, as it does for "41x" below.
    bool poe(int linha, const QString& valor) {
        return modelo().setData(modelo().index(linha, 2), valor);
    }
    // Reads the stored code from the database itself, not from the window's record set, so it
    // shows only what a save really wrote; a null variant means no code.
    QVariant codigo(int empresa) {
        return db.scalar(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = ?"),
                         {empresa});
    }
    // Processes pending events so the latest state is painted, then samples the grabbed viewport
    // three pixels inside the cell's right edge at its vertical middle.
    QColor pixel(int linha, int coluna) {
        QApplication::processEvents();
        const QImage img = janela->DBGrid1->viewport()->grab().toImage();
        const QRect r = janela->DBGrid1->visualRect(modelo().index(linha, coluna));
        return QColor(img.pixel(r.right() - 3, r.center().y()));
    }

    testsupport::TempDatabase db;
    testsupport::ScriptedDialogs dialogos;
    std::unique_ptr<TFPeltaEntidade> janela;
};

}  // namespace

TEST_F(PeltaEntidadeTest, LooksAndIsAlwaysEditable) {
    TFPeltaEntidade& j = *janela;
    EXPECT_EQ(j.windowTitle(), u("Relacionamento das Entidades Contábeis (ZORP - SICAP)"));
    EXPECT_EQ(j.PnTitulo->text(),
              u("  Relacionamento do Códigos da Entidade com os Códigos SICAP"));
    EXPECT_TRUE(j.PnTitulo->styleSheet().contains(QStringLiteral("color: #C0DCC0")));
    EXPECT_EQ(j.btnOK->text(), QStringLiteral("&OK"));
    EXPECT_EQ(j.btncancelar->text(), QStringLiteral("&Voltar"));
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(modelo().headerData(c, Qt::Horizontal).toString(),
                  (QStringList{QStringLiteral("EMPRESA"), QStringLiteral("NOME"),
                               QStringLiteral("CODAUDESP")})
                      .at(c));
    EXPECT_EQ(modelo().rowCount(), 3);
    // Only the code column can be edited; NOME (column 1) stays read-only.
    EXPECT_FALSE(modelo().flags(modelo().index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(modelo().flags(modelo().index(0, 2)) & Qt::ItemIsEditable);
    // The window refuses new rows by aborting the append.
    EXPECT_THROW(cds().append(), plat::EAbort);

    // Rows #DADAC5 / #F9F9F7; an empty code #FF8080, a filled one the row's colour; the
    // current cell #FFB66C, pure red when it is an empty code.
    j.DBGrid1->setCurrentIndex(modelo().index(2, 0));
    // Outside the code column, rows 0 and 1 alternate between the two row colours.
    EXPECT_EQ(pixel(0, 1), QColor(0xDA, 0xDA, 0xC5));
    EXPECT_EQ(pixel(1, 1), QColor(0xF9, 0xF9, 0xF7));
    // Row 0 holds 4101, so its code cell keeps the row colour, while row 1's empty code turns
    // light red.
    EXPECT_EQ(pixel(0, 2), QColor(0xDA, 0xDA, 0xC5));
    EXPECT_EQ(pixel(1, 2), QColor(0xFF, 0x80, 0x80));
    // Cell (2,0) is current, so it takes the current-cell orange even though row 2's code is
    // filled.
    EXPECT_EQ(pixel(2, 0), QColor(0xFF, 0xB6, 0x6C));
    j.DBGrid1->setCurrentIndex(modelo().index(1, 2));
    // Moving the current cell onto row 1's empty code turns it pure red.
    EXPECT_EQ(pixel(1, 2), QColor(0xFF, 0x00, 0x00));
}

TEST_F(PeltaEntidadeTest, OneRefusedRowStoresNeitherUntilItIsMended) {
    // The check is added after the window opened. It accepts null and anything under 9000, so of
    // the two edits only 9999 on company 3 is refused.
    db.exec(
        QStringLiteral("ALTER TABLE TABEMPRESA ADD CONSTRAINT CHK_TABEMPRESA_CODAUDESP "
                       "CHECK (CODAUDESP IS NULL OR CODAUDESP < 9000)"));
    TFPeltaEntidade& j = *janela;
    ASSERT_TRUE(poe(1, QStringLiteral("4102")));
    ASSERT_TRUE(poe(2, QStringLiteral("9999")));
    // Clearing first leaves only this save's messages in the record list.
    dialogos.clear();
    j.btnOK->click();
    ASSERT_EQ(dialogos.records().size(), 2u);  // the database's reason, then the failure
    // TrataErroBanco's words around the database's own.
    EXPECT_TRUE(dialogos.records()[0].text.startsWith(QStringLiteral("Ocorreram Problemas")));
    EXPECT_TRUE(dialogos.records()[0].text.contains(QStringLiteral("CHK_TABEMPRESA_CODAUDESP")))
        << dialogos.records()[0].text.toStdString();
    EXPECT_EQ(dialogos.records()[1].text, u("Erro ao tentar alterar o registro."));
    EXPECT_EQ(dialogos.records()[1].caption, QStringLiteral("NOVRA"));
    // Company 2's valid 4102 was not stored either: the two changed rows are saved as one unit.
    EXPECT_TRUE(codigo(2).isNull());
    EXPECT_EQ(codigo(3).toInt(), 4103);
    // Both edits stay pending and the window stays open, so only the refused value has to be
    // corrected.
    EXPECT_EQ(cds().changeCount(), 2);
    EXPECT_TRUE(j.isVisible());

    // Only company 3's code is mended; the pending 4102 is kept and goes out with it.
    ASSERT_TRUE(poe(2, QStringLiteral("4104")));
    dialogos.clear();
    j.btnOK->click();
    EXPECT_EQ(dialogos.texts(), std::vector<QString>{u("Registro alterado com sucesso.")});
    EXPECT_EQ(dialogos.records()[0].caption, QStringLiteral("NOVRA"));
    EXPECT_EQ(codigo(2).toInt(), 4102);
    EXPECT_EQ(codigo(3).toInt(), 4104);
    // A full save leaves no pending change.
    EXPECT_EQ(cds().changeCount(), 0);
}

TEST_F(PeltaEntidadeTest, SavesClearsAndRowsChangedMeanwhile) {
    TFPeltaEntidade& j = *janela;
    // No change: an empty save succeeds.
    j.btnOK->click();
    EXPECT_EQ(dialogos.texts(), std::vector<QString>{u("Registro alterado com sucesso.")});

    // Cleared: stored as null, the cell light red.
    ASSERT_TRUE(poe(0, QString()));
    dialogos.clear();
    j.btnOK->click();
    // A cleared cell is stored as null, not as zero.
    EXPECT_TRUE(codigo(1).isNull());
    // The current cell is moved off (0,2); otherwise the sample would show the current-cell colour
    // instead of the empty-code one.
    j.DBGrid1->setCurrentIndex(modelo().index(2, 0));
    EXPECT_EQ(pixel(0, 2), QColor(0xFF, 0x80, 0x80));

    // Not a whole number: the field's message, the row stays in edit state.
    dialogos.clear();
    // The model refuses text that is not a whole number and shows the field's message, which
    // quotes the text.
    EXPECT_FALSE(poe(2, QStringLiteral("41x")));
    ASSERT_EQ(dialogos.records().size(), 1u);
    EXPECT_TRUE(dialogos.records()[0].text.contains(QStringLiteral("41x")));
    // The refusal leaves the record in edit state rather than posting or cancelling it.
    EXPECT_EQ(cds().state(), DataSetState::Edit);

    // Another user changed the code meanwhile: the save fails and writes nothing.
    ASSERT_TRUE(poe(2, QStringLiteral("5000")));
    {
        // A second connection changes company 3 behind the window's back; the block releases it
        // before the save.
        const auto outro = db.connect();
        plat::FbStatement(*outro).execute(
            QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = 4199 WHERE EMPRESA = 3"));
    }
    dialogos.clear();
    // The window still holds the value it read, so its update of company 3 finds the row changed
    // and the save fails.
    j.btnOK->click();
    ASSERT_FALSE(dialogos.records().empty());
    EXPECT_EQ(dialogos.records().back().text, u("Erro ao tentar alterar o registro."));
    // The other user's value survives, and the one edit stays pending.
    EXPECT_EQ(codigo(3).toInt(), 4199);
    EXPECT_EQ(cds().changeCount(), 1);

    // Voltar (Esc) closes, dropping what was not confirmed.
    key(j.DBGrid1, Qt::Key_Escape);
    // Esc acts as Voltar and hides the window.
    EXPECT_FALSE(j.isVisible());
    // Closing did not write the pending 5000.
    EXPECT_EQ(codigo(3).toInt(), 4199);
}

TEST_F(PeltaEntidadeTest, OkWritesTheOpenCellOrKeepsARefusedTextToCorrect) {
    TFPeltaEntidade& j = *janela;
    // Reads whatever text the open cell editor holds.
    const auto texto = [&] { return controlstest::editorText(j.DBGrid1->Editor()); };
    j.DBGrid1->setCurrentIndex(modelo().index(1, 2));
    // Typing into row 1's code cell (company 2) opens its editor; "1.5" is not a whole number.
    controlstest::typeIntoCell(j.DBGrid1, QStringLiteral("1.5"));
    // A programmatic click does not move focus, so focus is moved to OK by hand first, as a mouse
    // click would do.
    j.btnOK->setFocus();
    j.btnOK->click();
    // The field's message alone: nothing was saved, the text waits in the cell.
    ASSERT_EQ(dialogos.records().size(), 1u);
    EXPECT_TRUE(dialogos.records()[0].text.contains(QStringLiteral("1.5")));
    EXPECT_EQ(texto(), QStringLiteral("1.5"));
    // Focus goes back into the editor with the refused text, so it can be corrected in place.
    EXPECT_EQ(QApplication::focusWidget(), j.DBGrid1->Editor());
    EXPECT_EQ(cds().state(), DataSetState::Edit);
    // Nothing reached the database.
    EXPECT_TRUE(codigo(2).isNull());

    // Corrects the text in the still-open editor rather than through the model.
    qobject_cast<QLineEdit*>(j.DBGrid1->Editor())->setText(QStringLiteral("4102"));
    dialogos.clear();
    j.btnOK->click();
    EXPECT_EQ(dialogos.texts(), std::vector<QString>{u("Registro alterado com sucesso.")});
    // A successful OK writes the editor's text, closes the editor and saves, leaving focus on the
    // grid.
    EXPECT_EQ(j.DBGrid1->Editor(), nullptr);
    EXPECT_EQ(codigo(2).toInt(), 4102);
    EXPECT_EQ(j.focusWidget(), j.DBGrid1);
}
