// The court link register and its sub-group look-up on a fixture database with links of
// 2023 and 2024 of the same codes, the dialogs scripted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QToolButton>
#include <QToolTip>

#include "TabelasVinculo.h"
#include "controls/DBControles.h"
#include "controls/WidgetDriver.h"
#include "platform/FbConnection.h"
#include "platform/FbStatement.h"
#include "platform/RecordSet.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDatabase.h"
#include "ui/DmCadSubGrupo.h"
#include "ui/DmCadVinculo.h"
#include "ui/FrmCadSubGrupo.h"
#include "ui/FrmCadVinculo.h"
#include "ui/FrmLocSubGrupo.h"

using plat::DataSetState;
using testsupport::DialogRecord;

namespace {

// Converts a UTF-8 literal to a QString, so the accented expected texts ("Vínculo", "Descrição")
// compare equal to what the window shows.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// Shared by the look-up test and the typed-codes test, so both check that the look-up and the save
// refuse the same sub-group with one and the same text.
const char* const kNaoDesdobra = "Não é Permitido Desdobrar este Grupo/Subgrupo!!!";
// The "\r" splits the box into two lines. The typed-codes test expects this text for sub-group XX
// and also for a group or sub-group that is not registered at all.
const char* const kSubGrupoXX =
    "SubGrupo não Permitido!!!\rCrie um novo Subgrupo para o Grupo selecionado!!!";

// Adds helpers over the base fixture, which supplies the window (janela), the database (db) and
// the scripted dialogs (dialogos) that every test here uses.
class CadVinculoTest : public TelaVinculoTest<TFrmCadVinculo> {
protected:
    // Dereferences the window's data module, so it is valid only after abre() has created janela.
    TdmCadVinculo& dm() { return *janela->_dmCadVinculo(); }
    // The record set being edited. Right after the window opens it holds no link; abreLinha or
    // Incluir loads one.
    plat::RecordSet& cds() { return dm().CdsVinculo(); }
    // Reads a field of the current record as text, for example "N" in TCE or "2024" in ANO on a
    // fresh insert.
    QString campo(const char* nome) { return cds().fieldByName(QLatin1String(nome)).text(); }
    void abreLinha(const char* grp, const char* sub, const char* ded, const char* ano) {
        // The four key fields go as one semicolon-separated name list with matching values, the
        // same form that locate takes further down.
        TelaVinculoTest::abreLinha(QStringLiteral("GRUPO;SUBGRUPO;DESDOBRO;ANO"),
                                   {u(grp), u(sub), u(ded), u(ano)});
    }
    void escolheTipo(const char* tipo) {
        // Focus is set first, with a Tab reason, so the combo is entered as a user would enter it.
        // findText returns -1 for an unknown text, which leaves the combo with no item.
        janela->DBComboBox1->setFocus(Qt::TabFocusReason);
        janela->DBComboBox1->setCurrentIndex(janela->DBComboBox1->findText(u(tipo)));
    }
    // The next modal window is the sub-group look-up: the row of those codes is chosen (or
    // the look-up cancelled).
    void escolheSubGrupo(const char* grp, const char* sub, bool confirma = true) {
        // The handler is only registered here and runs when the next modal dialog opens. It
        // captures by value because it outlives this call.
        dialogos.onModal([=](QDialog& d) {
            // A reference dynamic_cast throws std::bad_cast if the modal window is not the
            // sub-group look-up, so the test fails at once instead of going on with the wrong
            // dialog.
            auto& loc = dynamic_cast<TFrmLocSubGrupo&>(d);
            // The dialog is shown and its pending events handled before the search runs.
            d.show();
            QApplication::processEvents();
            // A failed locate is recorded but does not stop the dialog. The result below is still
            // returned.
            EXPECT_TRUE(
                loc.Registros().locate(QStringLiteral("GRUPO;SUBGRUPO"),
                                       {QString::fromLatin1(grp), QString::fromLatin1(sub)}));
            d.hide();
            // This becomes the dialog's result. Only Accepted makes the caller copy the row; the
            // cancelled case at the end of the look-up test expects GRUPO to stay null.
            return int(confirma ? QDialog::Accepted : QDialog::Rejected);
        });
    }
    // Reads one column of the row keyed by all four codes straight from the database, bypassing
    // the window's record sets. The column name is spliced into the SQL and the codes are bound as
    // parameters. The result is invalid when no row exists, which the delete test relies on.
    QVariant coluna(const char* col, const char* grp, const char* sub, const char* ded,
                    const char* ano) {
        return db.scalar(QStringLiteral("SELECT %1 FROM NOVRA_VINCULO WHERE GRUPO = ? AND "
                                        "SUBGRUPO = ? AND DESDOBRO = ? AND ANO = ?")
                             .arg(QLatin1String(col)),
                         {QString::fromLatin1(grp), QString::fromLatin1(sub),
                          QString::fromLatin1(ded), QString::fromLatin1(ano)});
    }
    // The fixture holds four rows: two codes, each in 2023 and 2024.
    int linhas() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VINCULO")).toInt(); }
};

}  // namespace

TEST_F(CadVinculoTest, WindowTextsControlsAndTheListOfBothYears) {
    TFrmCadVinculo& j = abre();
    EXPECT_EQ(j.PnTitulo->text(), u("   Cadastro de Vínculos do NOVRA"));
    EXPECT_TRUE(j.windowTitle().startsWith(QStringLiteral("NOVRA (Vrs. ")));
    // Neither a minimise nor a maximise hint may be set on the window.
    EXPECT_FALSE(j.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    for (QWidget* b : {j.pnlBtnIncluir, j.pnlBtnAlterar, j.pnlBtnExcluir, j.pnlBtnSair})
        EXPECT_FALSE(b->isHidden());
    EXPECT_TRUE(j.pnlBtnLocalizar->isHidden());
    EXPECT_TRUE(j.pnlBtnImprimir->isHidden());
    QStringList rotulos;
    // Labels are collected in child order, so the expected list also fixes the order in which the
    // panel creates them.
    for (QLabel* l : j.Panel1->findChildren<QLabel*>()) rotulos << l->text();
    EXPECT_EQ(rotulos, QStringList({u("Grupo"), u("SubGrupo"), u("Desdobro"), u("Descrição"),
                                    u("Tipo"), u("Finalidade")}));
    QStringList itens;
    for (int i = 0; i < j.DBComboBox1->count(); ++i) itens << j.DBComboBox1->itemText(i);
    EXPECT_EQ(itens, QStringList({"01 - Federal", "02 - Estadual", "03 - Municipal"}));
    EXPECT_TRUE(j.SpeedButton1->autoRaise());
    EXPECT_EQ(j.SpeedButton1->toolTip(), QStringLiteral("Consulta tabela de SubGrupo"));
    // In browse mode the look-up button is off. It turns on for a new row or an own row, and stays
    // off for a court row.
    EXPECT_FALSE(j.SpeedButton1->isEnabled());
    QWidget* w = j.DBEdit1;
    QStringList ordem;
    // Walks the focus chain from DBEdit1, skipping each widget that takes no Tab focus, and
    // records the first six names found, which gives the Tab order of the editable controls.
    for (int i = 0; i < 6; ++i, w = w->nextInFocusChain()) {
        while (!(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
        ordem << w->objectName();
    }
    EXPECT_EQ(ordem,
              QStringList({"DBEdit1", "DBEdit2", "DBEdit3", "DBEdit4", "DBComboBox1", "DBEdit5"}));

    EXPECT_EQ(titulosDaGrade(), QStringList({u("Vínculo"), u("Ano"), u("Descrição")}));
    QStringList lista;
    plat::RecordSet& vis = dm().cdsVis();
    // Lists the rows of the browse record set as "code/year". Each code appears once for 2023 and
    // once for 2024, so four entries stand for two codes.
    for (vis.first(); !vis.eof(); vis.next())
        lista << vis.fieldByName(QStringLiteral("VINCULO_TCE")).text() + QLatin1Char('/') +
                     vis.fieldByName(QStringLiteral("ANO")).text();
    EXPECT_EQ(lista, QStringList({"0202070/2023", "0202070/2024", "0950001/2023", "0950001/2024"}));
    // The later of the fixture's years. A new row takes it as its ANO, as the insert test checks.
    EXPECT_EQ(dm().ano(), QStringLiteral("2024"));
}

TEST_F(CadVinculoTest, CompletingThe2024CourtRowChangesOnlyItAndKeepsTheCodesClosed) {
    TFrmCadVinculo& j = abre();
    // Opening a court row shows one warning and enters edit mode directly, without Alterar being
    // pressed.
    abreLinha("02", "02", "070", "2024");
    ASSERT_EQ(dialogos.records().size(), 1u);
    EXPECT_EQ(dialogos.records()[0].text,
              u("Vínculo definido pelo NOVRA.\rSó poderá ser alterado o Tipo e a Finalidade"));
    EXPECT_EQ(dialogos.records()[0].icon, plat::MsgIcon::Warning);
    ASSERT_TRUE(j.EmEdicao());
    // The tce flag marks a court-defined row. For it the key edits and the look-up button are
    // locked, and focus goes to the type combo.
    EXPECT_TRUE(dm().tce);
    for (QWidget* w : std::initializer_list<QWidget*>{j.DBEdit1, j.DBEdit2, j.DBEdit3, j.DBEdit4,
                                                      j.SpeedButton1})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(j.DBComboBox1->isEnabled());
    EXPECT_TRUE(j.DBEdit5->isEnabled());
    EXPECT_TRUE(j.DBComboBox1->hasFocus());
    EXPECT_EQ(campo("ANO"), QStringLiteral("2024"));

    escolheTipo("02 - Estadual");
    digita(j.DBEdit5, u("Magistério estadual"));
    // Cleared so that only the boxes raised by the save are compared.
    dialogos.clear();
    j.BtnOk->click();
    EXPECT_EQ(dialogos.texts(), std::vector<QString>{u("Registro salvo com sucesso.")});
    EXPECT_FALSE(j.EmEdicao());
    // Only the 2024 row is written. The 2023 twin keeps its type and purpose, which shows the save
    // is keyed on the year as well.
    EXPECT_EQ(coluna("TIPO", "02", "02", "070", "2024").toString(),
              QStringLiteral("02 - Estadual"));
    EXPECT_EQ(coluna("TIPO", "02", "02", "070", "2023").toString(), QStringLiteral("01 - Federal"));
    EXPECT_EQ(coluna("FINALIDADE", "02", "02", "070", "2023").toString(), u("Remuneração"));

    // Reopened, each year shows its own row; browsing again closes every edit.
    janela.reset();
    TFrmCadVinculo& outra = abre();
    abreLinha("02", "02", "070", "2024");
    EXPECT_EQ(outra.DBComboBox1->currentText(), QStringLiteral("02 - Estadual"));
    EXPECT_EQ(outra.DBEdit5->text(), u("Magistério estadual"));
    // Cancel returns to browse mode, which disables the combo again.
    outra.BtnCancel->click();
    EXPECT_FALSE(outra.DBComboBox1->isEnabled());
    abreLinha("02", "02", "070", "2023");
    EXPECT_EQ(outra.DBComboBox1->currentText(), QStringLiteral("01 - Federal"));
    EXPECT_EQ(outra.DBEdit5->text(), u("Remuneração"));
}

TEST_F(CadVinculoTest, ACourtRowIsNotDeletedAndAnOwn2024LinkGoesWithoutItsTwin) {
    TFrmCadVinculo& j = abre();
    dialogos.clear();
    // No link is loaded yet, so both buttons only warn and change nothing.
    j.BtnAlterar->click();
    j.BtnExcluir->click();
    EXPECT_EQ(dialogos.texts(), (std::vector<QString>{u("Não há registros para Alterar"),
                                                      u("Não há registros para Excluir")}));
    for (const auto& r : dialogos.records()) EXPECT_EQ(r.icon, plat::MsgIcon::Warning);

    abreLinha("02", "02", "070", "2024");
    j.BtnCancel->click();
    dialogos.clear();
    // For a court row the refusal comes before any confirmation, so no scripted answer is needed
    // here.
    j.BtnExcluir->click();  // refused without asking
    EXPECT_EQ(dialogos.texts(),
              std::vector<QString>{u("Exclusão não permitida.\rVínculo definido pelo TCE.")});
    EXPECT_EQ(dialogos.records()[0].icon, plat::MsgIcon::Warning);
    // Still the four fixture rows.
    EXPECT_EQ(linhas(), 4);

    abreLinha("09", "50", "001", "2024");
    // The refusal box from before was not cleared, so a count of one means opening the own row
    // added no box.
    EXPECT_TRUE(dialogos.records().size() == 1u);  // an own row opens without alert
    EXPECT_FALSE(dm().tce);
    // An own row opens with focus on the description, not on the type combo as a court row does.
    EXPECT_TRUE(j.DBEdit4->hasFocus());
    EXPECT_TRUE(j.SpeedButton1->isEnabled());
    j.BtnCancel->click();
    dialogos.clear();
    // Scripts a Yes for the confirmation that comes before an own row is deleted.
    dialogos.answer(plat::mrYes);
    j.BtnExcluir->click();
    EXPECT_EQ(dialogos.texts(),
              (std::vector<QString>{QStringLiteral("Deseja realmente excluir o Registro?"),
                                    QStringLiteral("Registro excluido com sucesso.")}));
    // Only the 2024 row of 09/50/001 is gone. The 2023 row with the same codes stays, and the
    // browse list drops from four to three.
    EXPECT_EQ(linhas(), 3);
    EXPECT_FALSE(coluna("TCE", "09", "50", "001", "2024").isValid());
    EXPECT_EQ(coluna("DESCRICAO", "09", "50", "001", "2023").toString(), u("Convênio da Praça"));
    EXPECT_EQ(dm().cdsVis().recordCount(), 3);
}

TEST_F(CadVinculoTest, ANewOwnLinkTakesTheYearAndShowsItsCodeAfterTheSave) {
    TFrmCadVinculo& j = abre();
    j.BtnIncluir->click();
    // Incluir starts an insert with TCE "N" and the module's year already filled in.
    EXPECT_EQ(cds().state(), DataSetState::Insert);
    EXPECT_EQ(campo("TCE"), QStringLiteral("N"));
    EXPECT_EQ(campo("ANO"), QStringLiteral("2024"));
    // Focus starts on the desdobro edit, since group and sub-group are meant to come from the
    // look-up.
    EXPECT_TRUE(j.DBEdit3->hasFocus());
    EXPECT_TRUE(j.SpeedButton1->isEnabled());

    // Registered before the click, because the look-up runs modally inside the click.
    escolheSubGrupo("09", "50");
    j.SpeedButton1->click();
    EXPECT_EQ(j.DBEdit1->text(), QStringLiteral("09"));
    EXPECT_EQ(j.DBEdit2->text(), QStringLiteral("50"));
    digita(j.DBEdit3, QStringLiteral("002"));
    digita(j.DBEdit4, u("Convênio da Creche"));
    escolheTipo("03 - Municipal");
    dialogos.clear();
    j.BtnOk->click();  // the purpose may stay empty
    EXPECT_EQ(dialogos.texts(), std::vector<QString>{u("Registro salvo com sucesso.")});
    EXPECT_FALSE(j.EmEdicao());
    // The code is built from the three key fields in order: group "09", sub-group "50" and
    // desdobro "002" give "0950002".
    EXPECT_EQ(campo("VINCULO_TCE"), QStringLiteral("0950002"));
    EXPECT_EQ(coluna("TCE", "09", "50", "002", "2024").toString(), QStringLiteral("N"));
    // An empty purpose is stored as NULL, not as an empty string.
    EXPECT_TRUE(coluna("FINALIDADE", "09", "50", "002", "2024").isNull());
    // The browse list is refreshed after the save: four rows plus the new one.
    EXPECT_EQ(dm().cdsVis().recordCount(), 5);

    // The record saved is the one Alterar acts on.
    j.BtnAlterar->click();
    EXPECT_TRUE(j.EmEdicao());
    EXPECT_EQ(j.DBEdit4->text(), u("Convênio da Creche"));
}

TEST_F(CadVinculoTest, TheLookUpRefusesClosedSubGroupsAndCopiesNothing) {
    struct Caso {
        const char* grp;
        const char* sub;
        const char* mensagem;
    };
    // One sub-group that may not be broken down and one sub-group coded XX. Each is refused by the
    // look-up with its own text.
    const Caso casos[] = {{"01", "01", kNaoDesdobra}, {"09", "XX", kSubGrupoXX}};
    TFrmCadVinculo& j = abre();
    j.BtnIncluir->click();
    for (const Caso& c : casos) {
        escolheSubGrupo(c.grp, c.sub);
        dialogos.clear();
        j.SpeedButton1->click();
        // The first record is the modal look-up itself, the second is the message box it raised.
        ASSERT_EQ(dialogos.records().size(), 2u) << c.sub;
        const DialogRecord& r = dialogos.records()[1];
        EXPECT_EQ(r.kind, DialogRecord::MessageBox);
        EXPECT_EQ(r.caption, u("Atenção"));
        EXPECT_EQ(r.text, u(c.mensagem));
        EXPECT_EQ(r.icon, plat::MsgIcon::Warning);
        // The refused choice leaves the inserted record's group and sub-group null.
        EXPECT_TRUE(cds().fieldByName(QStringLiteral("GRUPO")).isNull()) << c.sub;
        EXPECT_TRUE(cds().fieldByName(QStringLiteral("SUBGRUPO")).isNull()) << c.sub;
    }
    // Cancelled, the look-up copies nothing either.
    escolheSubGrupo("02", "02", false);
    j.SpeedButton1->click();
    EXPECT_TRUE(cds().fieldByName(QStringLiteral("GRUPO")).isNull());
}

TEST_F(CadVinculoTest, NovoRegistersASubGroupThatTheLookUpThenLists) {
    TFrmCadVinculo& j = abre();
    j.BtnIncluir->click();
    bool listada = false;
    // Captures by reference because the handler runs while SpeedButton1 is being clicked below,
    // when listada is still in scope.
    dialogos.onModal([&](QDialog& d) {
        auto& loc = dynamic_cast<TFrmLocSubGrupo&>(d);
        d.show();
        QApplication::processEvents();
        EXPECT_EQ(loc.PnTitulo->text(), QStringLiteral("   Localiza SubGrupo"));
        EXPECT_EQ(loc.RzBitBtn1->text(), QStringLiteral("&Novo"));
        // The look-up starts with the four sub-groups of the fixture.
        EXPECT_EQ(loc.Registros().recordCount(), 4);
        // The sub-group register, modal over the look-up.
        dialogos.onModal([&](QDialog& c) {
            auto& cad = dynamic_cast<TFrmCadSubGrupo&>(c);
            c.show();
            QApplication::processEvents();
            cad.BtnIncluir->click();
            for (auto [w, t] : {std::pair<QWidget*, const char*>{cad.DBEdit1, "09"},
                                {cad.DBEdit2, "60"},
                                {cad.DBEdit4, "Convênios Estaduais do Município"}})
                digita(w, u(t));
            cad.BtnOk->click();
            EXPECT_FALSE(cad.EmEdicao());
            c.hide();
            // The register is closed as Rejected, yet its saved sub-group is found in the look-up
            // right after, so the look-up reloads its rows after Novo whatever the result.
            return int(QDialog::Rejected);
        });
        loc.RzBitBtn1->click();
        listada = loc.Registros().locate(QStringLiteral("GRUPO;SUBGRUPO"),
                                         {QStringLiteral("09"), QStringLiteral("60")});
        d.hide();
        return int(QDialog::Accepted);
    });
    j.SpeedButton1->click();
    EXPECT_TRUE(listada);
    EXPECT_EQ(j.DBEdit1->text(), QStringLiteral("09"));
    EXPECT_EQ(j.DBEdit2->text(), QStringLiteral("60"));
    // TCE and DESDOBRA are read as one string: a sub-group made through Novo gets TCE 'N' and
    // DESDOBRA 'S'.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT TCE || DESDOBRA FROM NOVRA_SUBGRUPO WHERE "
                                       "GRUPO = '09' AND SUBGRUPO = '60'"))
                  .toString(),
              QStringLiteral("NS"));
}

TEST_F(CadVinculoTest, TypedCodesMeetTheLookUpsRefusalsButASinceClosedLinkStillSaves) {
    struct Caso {
        const char* grp;
        const char* sub;
        const char* mensagem;
    };
    // The save checks typed codes with the look-up's texts. A group or sub-group with no register
    // entry gets the same text as sub-group XX.
    const Caso casos[] = {{"01", "01", kNaoDesdobra},
                          {"09", "XX", kSubGrupoXX},
                          {"09", "77", kSubGrupoXX},   // not registered
                          {"77", "50", kSubGrupoXX}};  // group not registered
    TFrmCadVinculo& j = abre();
    for (const Caso& c : casos) {
        j.BtnIncluir->click();
        digita(j.DBEdit1, u(c.grp));
        digita(j.DBEdit2, u(c.sub));
        digita(j.DBEdit3, QStringLiteral("005"));
        digita(j.DBEdit4, QStringLiteral("Digitado"));
        escolheTipo("01 - Federal");
        dialogos.clear();
        j.BtnOk->click();
        // Exactly one box, focus back on the sub-group edit, the insert still open and nothing
        // written.
        ASSERT_EQ(dialogos.records().size(), 1u) << c.grp << c.sub;
        EXPECT_EQ(dialogos.records()[0].caption, u("Atenção"));
        EXPECT_EQ(dialogos.records()[0].text, u(c.mensagem)) << c.grp << c.sub;
        EXPECT_EQ(dialogos.records()[0].icon, plat::MsgIcon::Warning);
        EXPECT_TRUE(j.DBEdit2->hasFocus());
        EXPECT_TRUE(j.EmEdicao());
        EXPECT_EQ(linhas(), 4);
        // Cancel ends the insert so the next case starts from a fresh Incluir.
        j.BtnCancel->click();
    }

    // An own link moved by hand under a closed sub-group is refused as well.
    abreLinha("09", "50", "001", "2024");
    digita(j.DBEdit1, QStringLiteral("01"));
    digita(j.DBEdit2, QStringLiteral("01"));
    dialogos.clear();
    // Editing an existing own row runs the same check, so the new codes 01/01 are refused.
    j.BtnOk->click();
    EXPECT_EQ(dialogos.texts(), std::vector<QString>{u(kNaoDesdobra)});
    j.BtnCancel->click();

    // The sub-group closed since: its link keeps saving while its codes stay.
    db.exec(QStringLiteral(
        "UPDATE NOVRA_SUBGRUPO SET DESDOBRA = 'N' WHERE GRUPO = '09' AND SUBGRUPO = '50'"));
    // The row keeps its codes 09/50, now under a sub-group with DESDOBRA 'N'. The check is not
    // repeated for codes that did not change, so the save succeeds.
    abreLinha("09", "50", "001", "2024");
    digita(j.DBEdit4, QStringLiteral("Praça Central"));
    dialogos.clear();
    j.BtnOk->click();
    EXPECT_EQ(dialogos.texts(), std::vector<QString>{u("Registro salvo com sucesso.")});
    EXPECT_EQ(coluna("DESCRICAO", "09", "50", "001", "2024").toString(), u("Praça Central"));
    // Only the 2024 row gets the new description.
    EXPECT_EQ(coluna("DESCRICAO", "09", "50", "001", "2023").toString(), u("Convênio da Praça"));
}

TEST_F(CadVinculoTest, RequiredFieldsAreRefusedInOrderWithTheirFullStop) {
    struct Caso {
        const char* valores[4];
        const char* tipo;
        const char* mensagem;
        const char* foco;
    };
    // One case per required field, in the order the save checks them. " " and "  " count as empty,
    // so the check ignores blanks.
    const Caso casos[] = {
        {{"", "50", "003", "X"}, "01 - Federal", "Campo \"Grupo\" não pode ser vazio.", "DBEdit1"},
        {{"09", " ", "003", "X"},
         "01 - Federal",
         "Campo \"SubGrupo\" não pode ser vazio.",
         "DBEdit2"},
        {{"09", "50", "", "X"},
         "01 - Federal",
         "Campo \"Desdobro\" não pode ser vazio.",
         "DBEdit3"},
        {{"09", "50", "003", "  "},
         "01 - Federal",
         "Campo \"Descrição\" não pode ser vazio.",
         "DBEdit4"},
        {{"09", "50", "003", "X"}, "", "Campo \"Tipo\" não pode ser vazio.", "DBComboBox1"},
    };
    TFrmCadVinculo& j = abre();
    for (const Caso& c : casos) {
        j.BtnIncluir->click();
        TDBEdit* edits[] = {j.DBEdit1, j.DBEdit2, j.DBEdit3, j.DBEdit4};
        for (int i = 0; i < 4; ++i)
            if (*c.valores[i]) digita(edits[i], u(c.valores[i]));
        if (*c.tipo) escolheTipo(c.tipo);
        dialogos.clear();
        j.BtnOk->click();
        EXPECT_EQ(dialogos.texts(), std::vector<QString>{u(c.mensagem)});
        EXPECT_EQ(dialogos.records().front().icon, plat::MsgIcon::Warning);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        // The refused field's control gets focus, named here by its object name.
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(c.foco)) << c.mensagem;
        EXPECT_TRUE(j.EmEdicao());
        j.BtnCancel->click();
    }
    // None of the five refused inserts reached the database.
    EXPECT_EQ(linhas(), 4);
}

TEST_F(CadVinculoTest, ADuplicateKeyShowsTheTranslatorsBoxThenTheFailureAndStaysPending) {
    TFrmCadVinculo& j = abre();
    j.BtnIncluir->click();
    // Group 09, sub-group 50 and desdobro 001 in the module's year 2024 repeat the key of an
    // existing own row, so the insert collides.
    escolheSubGrupo("09", "50");
    j.SpeedButton1->click();
    digita(j.DBEdit3, QStringLiteral("001"));
    digita(j.DBEdit4, QStringLiteral("Repetido"));
    escolheTipo("01 - Federal");
    dialogos.clear();
    j.BtnOk->click();
    // The database error is shown by the translator box first, then the save's own failure text
    // follows.
    const std::vector<QString> textos = dialogos.texts();
    ASSERT_EQ(textos.size(), 2u);
    EXPECT_TRUE(textos[0].startsWith(u("Atenção!!! \r\rViolação de Chave Primária")))
        << textos[0].toStdString();
    EXPECT_EQ(textos[1], u("Erro ao tentar salvar o registro."));
    EXPECT_TRUE(j.EmEdicao());
    // The failed insert stays as one pending change, so changing the desdobro and pressing OK
    // again posts it.
    EXPECT_EQ(cds().changeCount(), 1);
    EXPECT_EQ(linhas(), 4);

    digita(j.DBEdit3, QStringLiteral("009"));
    dialogos.clear();
    j.BtnOk->click();
    EXPECT_EQ(dialogos.texts(), std::vector<QString>{u("Registro salvo com sucesso.")});
    EXPECT_EQ(linhas(), 5);
}

TEST_F(CadVinculoTest, ARowDeletedByAnotherConnectionFailsThroughTheTranslator) {
    TFrmCadVinculo& j = abre();
    abreLinha("09", "50", "001", "2024");
    digita(j.DBEdit4, QStringLiteral("Alterado"));
    {
        // A second connection deletes every own 2024 row. It sits in its own block so it goes out
        // of scope before the save.
        const auto outro = db.connect();
        plat::FbStatement(*outro).execute(
            QStringLiteral("DELETE FROM NOVRA_VINCULO WHERE ANO = '2024' AND TCE = 'N'"));
    }
    dialogos.clear();
    j.BtnOk->click();
    const std::vector<QString> textos = dialogos.texts();
    ASSERT_EQ(textos.size(), 2u);
    // The update hits a row that no longer exists. The database's text comes through the
    // translator box, then the save's failure text.
    EXPECT_TRUE(textos[0].contains(QStringLiteral("Record not found or changed by another user")))
        << textos[0].toStdString();
    EXPECT_EQ(textos[1], u("Erro ao tentar salvar o registro."));
    EXPECT_TRUE(j.EmEdicao());
    // The typed description stays in the record, ready for another try.
    EXPECT_EQ(campo("DESCRICAO"), QStringLiteral("Alterado"));
    // The delete was limited to 2024, so the 2023 twin keeps its description.
    EXPECT_EQ(coluna("DESCRICAO", "09", "50", "001", "2023").toString(), u("Convênio da Praça"));
}

TEST_F(CadVinculoTest, ALongPurposeShowsFromItsFirstCharacterAndWholeOnHover) {
    const QString longa =
        u("Aplicação mínima de 25% das receitas de impostos na manutenção e "
          "desenvolvimento do ensino.");
    // Gives both years of desdobro 070 a purpose too long for the edit to show whole.
    db.exec(QStringLiteral("UPDATE NOVRA_VINCULO SET FINALIDADE = ? WHERE DESDOBRO = '070'"),
            {longa});
    // Kept so it can be restored at the end. A flash time of 0 keeps the caret always drawn, so
    // two grabs do not differ by blink phase.
    const int piscar = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);  // the caret stays drawn: grabs compare
    TFrmCadVinculo& j = abre();
    TDBEdit& finalidade = *j.DBEdit5;
    // The edit as it is drawn, and as it is drawn with its caret on the first character (the
    // selection kept): the same when it shows the text from its start.
    const auto doInicio = [&](const char* quando) {
        QApplication::processEvents();
        const QImage visto = finalidade.grab().toImage();
        const int selecionados = int(finalidade.selectedText().size());
        if (selecionados > 0)
            finalidade.setSelection(finalidade.selectionStart() + selecionados, -selecionados);
        else
            finalidade.setCursorPosition(0);
        EXPECT_EQ(visto, finalidade.grab().toImage()) << quando;
    };
    // Sends a synthetic tooltip event at (5,5) and returns the tooltip text shown, or an empty
    // string. The tooltip is hidden again so the next call starts clean.
    const auto dica = [](QWidget* w) {
        QHelpEvent pairar(QEvent::ToolTip, QPoint(5, 5), w->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(w, &pairar);
        // An edit with no hover text lets the event go by (to its window, which has none).
        const QString texto =
            pairar.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
        QToolTip::hideText();
        return texto;
    };

    abreLinha("02", "02", "070", "2024");
    ASSERT_TRUE(j.EmEdicao());
    // The text does not fit the edit, so it is cut off.
    ASSERT_TRUE(finalidade.TextoCortado());
    doInicio("editing, not yet entered");
    // Tab from the type combo enters the purpose, which selects its whole text.
    controlstest::key(j.DBComboBox1, Qt::Key_Tab);
    ASSERT_TRUE(finalidade.hasFocus());
    EXPECT_EQ(finalidade.selectedText(), longa);
    doInicio("entered by Tab, the whole text selected");
    // End scrolls to the text's end. Tab leaves, and the check below expects the edit to show its
    // start again.
    controlstest::key(&finalidade, Qt::Key_End);
    controlstest::key(&finalidade, Qt::Key_Tab);
    doInicio("left after its end was shown");
    j.BtnCancel->click();
    ASSERT_FALSE(finalidade.isEnabled());
    doInicio("browsing");
    EXPECT_EQ(dica(&finalidade), longa);
    // Only a text that does not fit gets a hover text, so the description edit returns none.
    EXPECT_EQ(dica(j.DBEdit4), QString()) << "a text that fits has no hover text";
    QApplication::setCursorFlashTime(piscar);
}
