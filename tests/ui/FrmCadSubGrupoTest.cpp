// The sub-group register and its group look-up on the fixture of the link register.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QToolButton>

#include "TabelasVinculo.h"
#include "controls/DBControles.h"
#include "controls/WidgetDriver.h"
#include "platform/RecordSet.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDatabase.h"
#include "ui/DmCadSubGrupo.h"
#include "ui/FrmCadSubGrupo.h"
#include "ui/FrmLocGrupo.h"

using plat::DataSetState;

namespace {

QString u(const char* s) {
    return QString::fromUtf8(s);
}

// The single refusal text for a group that may not receive sub-groups. It appears whether the
// group is chosen in the look-up or typed and confirmed, and also for a group that is not
// registered.
const char* const kGrupoFechado = "Não é permitido criar Subgrupo para este Grupo!!!";

// Fixture on the link-register base. It reaches the window's data module and sub-group record set,
// and scripts the group look-up.
class CadSubGrupoTest : public TelaVinculoTest<TFrmCadSubGrupo> {
protected:
    TdmCadSubGrupo& dm() { return *janela->_dmCadSubGrupo(); }
    plat::RecordSet& cds() { return dm().CdsSubGrupo(); }
    void abreLinha(const char* grp, const char* sub) {
        // Opens the row whose GRUPO and SUBGRUPO match the two values; the key fields are named in
        // one semicolon-separated list.
        TelaVinculoTest::abreLinha(QStringLiteral("GRUPO;SUBGRUPO"), {u(grp), u(sub)});
    }
    void escolheGrupo(const char* grp) {
        // Captures by value because the script runs later, when the look-up is shown, after this
        // call has returned.
        dialogos.onModal([=](QDialog& d) {
            auto& loc = dynamic_cast<TFrmLocGrupo&>(d);
            // Shows the dialog and processes events before checking its heading, then hides it
            // again before accepting.
            d.show();
            QApplication::processEvents();
            EXPECT_EQ(loc.PnTitulo->text(), QStringLiteral("   Localiza Grupo"));
            // Positions the look-up on the wanted group, so accepting hands that record back.
            EXPECT_TRUE(
                loc.Registros().locate(QStringLiteral("GRUPO"), {QString::fromLatin1(grp)}));
            d.hide();
            return int(QDialog::Accepted);
        });
    }
    int linhas() {
        // Counts the stored sub-groups directly in the database.
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_SUBGRUPO")).toInt();
    }
};

}  // namespace

TEST_F(CadSubGrupoTest, WindowTextsAndList) {
    TFrmCadSubGrupo& j = abre();
    EXPECT_EQ(j.PnTitulo->text(), QStringLiteral("   Cadastro de SubGrupo"));
    // The window has neither minimise nor maximise buttons.
    EXPECT_FALSE(j.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    QStringList rotulos;
    // Collects the labels in the order findChildren returns them.
    for (QLabel* l : j.Panel1->findChildren<QLabel*>()) rotulos << l->text();
    EXPECT_EQ(rotulos, QStringList({u("Grupo"), u("SubGrupo"), u("Descrição")}));
    EXPECT_EQ(j.SpeedButton1->toolTip(), QStringLiteral("Consulta tabela de SubGrupo"));
    EXPECT_EQ(titulosDaGrade(),
              QStringList({u("Grupo"), u("SubGrupo"), u("Descrição"), u("Desdobra")}));
    QStringList lista;
    plat::RecordSet& vis = dm().cdsVis();
    // The listing record set holds the four fixture sub-groups, ordered by group and then
    // sub-group.
    for (vis.first(); !vis.eof(); vis.next())
        lista << vis.fieldByName(QStringLiteral("GRUPO")).text() +
                     vis.fieldByName(QStringLiteral("SUBGRUPO")).text();
    EXPECT_EQ(lista, QStringList({"0101", "0202", "0950", "09XX"}));
}

TEST_F(CadSubGrupoTest, ACourtSubGroupStaysShownInBrowseModeAndIsNotDeleted) {
    TFrmCadSubGrupo& j = abre();
    abreLinha("02", "02");
    // Opening a sub-group defined by the TCE warns that its breakdown cannot change. The window
    // stays in browse mode with the fields disabled but filled.
    EXPECT_EQ(
        dialogos.texts(),
        std::vector<QString>{u("Desdobro não pode ser alterado, pois foi definido pelo NOVRA")});
    EXPECT_EQ(dialogos.records()[0].icon, plat::MsgIcon::Warning);
    EXPECT_FALSE(j.EmEdicao());
    EXPECT_FALSE(j.DBEdit1->isEnabled());
    EXPECT_EQ(j.DBEdit1->text(), QStringLiteral("02"));
    EXPECT_EQ(j.DBEdit4->text(), QStringLiteral("FUNDEB"));
    dialogos.clear();
    j.BtnExcluir->click();
    // Deleting it is refused with a two-line message, \r separating the lines, and the row count
    // stays 4.
    EXPECT_EQ(dialogos.texts(),
              std::vector<QString>{u("Exclusão não permitida.\rSubGrupo definido pelo TCE.")});
    EXPECT_EQ(linhas(), 4);
}

TEST_F(CadSubGrupoTest, ANewSubGroupTakesItsDefaultsAndAGroupThatAllowsIt) {
    TFrmCadSubGrupo& j = abre();
    j.BtnIncluir->click();
    // Incluir starts an insert with TCE N and DESDOBRA S, and puts focus on the group field.
    EXPECT_EQ(cds().state(), DataSetState::Insert);
    EXPECT_EQ(cds().fieldByName(QStringLiteral("TCE")).text(), QStringLiteral("N"));
    EXPECT_EQ(cds().fieldByName(QStringLiteral("DESDOBRA")).text(), QStringLiteral("S"));
    EXPECT_TRUE(j.DBEdit1->hasFocus());

    escolheGrupo("01");
    dialogos.clear();
    j.SpeedButton1->click();
    // Choosing group 01 produces two boxes, the second being the refusal, and the group field is
    // left null.
    ASSERT_EQ(dialogos.records().size(), 2u);
    EXPECT_EQ(dialogos.records()[1].caption, u("Atenção"));
    EXPECT_EQ(dialogos.records()[1].text, u(kGrupoFechado));
    EXPECT_EQ(dialogos.records()[1].icon, plat::MsgIcon::Warning);
    EXPECT_TRUE(cds().fieldByName(QStringLiteral("GRUPO")).isNull());

    escolheGrupo("09");  // DESDOBRA empty: allowed
    j.SpeedButton1->click();
    // Group 09 is accepted and written into the field.
    EXPECT_EQ(j.DBEdit1->text(), QStringLiteral("09"));
    digita(j.DBEdit2, QStringLiteral("51"));
    digita(j.DBEdit4, u("Convênios Regionais"));
    dialogos.clear();
    j.BtnOk->click();
    EXPECT_EQ(dialogos.texts(), std::vector<QString>{u("Registro salvo com sucesso.")});
    // Description, TCE and DESDOBRA concatenated in one query show that the defaults were stored
    // along with the typed text.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT DESCRICAO || TCE || DESDOBRA FROM NOVRA_SUBGRUPO "
                                       "WHERE GRUPO = '09' AND SUBGRUPO = '51'"))
                  .toString(),
              u("Convênios RegionaisNS"));
}

TEST_F(CadSubGrupoTest, RequiredFieldsWithoutFullStopAndTypedGroupsRefused) {
    struct Caso {
        const char* valores[3];
        const char* mensagem;
        const char* caixa;  // caption of a message box, or none
        const char* foco;
    };
    // Each case fills the three fields and confirms. An empty string leaves a field untyped, and a
    // single space still counts as empty. A closed group (01) and an unregistered one (77) give
    // the same refusal.
    const Caso casos[] = {
        {{"", "52", "X"}, "Campo \"Grupo\" não pode ser vazio", nullptr, "DBEdit1"},
        {{"09", "", "X"}, "Campo \"SubGrupo\" não pode ser vazio", nullptr, "DBEdit2"},
        {{"09", "52", " "}, "Campo \"Descrição\" não pode ser vazio", nullptr, "DBEdit4"},
        {{"01", "52", "X"}, kGrupoFechado, "Atenção", "DBEdit1"},
        {{"77", "52", "X"}, kGrupoFechado, "Atenção", "DBEdit1"},  // not registered
    };
    TFrmCadSubGrupo& j = abre();
    for (const Caso& c : casos) {
        // Every case starts a new insert and ends with Cancelar, so earlier cases leave nothing
        // behind.
        j.BtnIncluir->click();
        TDBEdit* edits[] = {j.DBEdit1, j.DBEdit2, j.DBEdit4};
        for (int i = 0; i < 3; ++i)
            if (*c.valores[i]) digita(edits[i], u(c.valores[i]));
        dialogos.clear();
        j.BtnOk->click();
        ASSERT_EQ(dialogos.texts(), std::vector<QString>{u(c.mensagem)});
        EXPECT_EQ(dialogos.records()[0].icon, plat::MsgIcon::Warning);
        if (c.caixa) {
            EXPECT_EQ(dialogos.records()[0].caption, u(c.caixa));
        }
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        // The focus lands on the field the message is about.
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(c.foco)) << c.mensagem;
        EXPECT_TRUE(j.EmEdicao());
        j.BtnCancel->click();
    }
    // No case stored a row.
    EXPECT_EQ(linhas(), 4);
}

TEST_F(CadSubGrupoTest, ASubGroupWithLinksKeepsItsKeyAndIsNotDeleted) {
    TFrmCadSubGrupo& j = abre();
    // This sub-group opens straight into edit mode, with focus on the group field.
    abreLinha("09", "50");
    ASSERT_TRUE(j.EmEdicao());
    EXPECT_TRUE(j.DBEdit1->hasFocus());
    digita(j.DBEdit2, QStringLiteral("55"));
    dialogos.clear();
    // Changing the key of a sub-group that has dependent records shows the database's dependency
    // warning, then the save failure, and editing goes on.
    j.BtnOk->click();
    std::vector<QString> textos = dialogos.texts();
    ASSERT_EQ(textos.size(), 2u);
    EXPECT_TRUE(textos[0].startsWith(u("Atenção!!! \r\rExistem Registros que dependem")))
        << textos[0].toStdString();
    EXPECT_EQ(textos[1], u("Erro ao tentar salvar o registro."));
    EXPECT_TRUE(j.EmEdicao());
    j.BtnCancel->click();

    abreLinha("09", "50");
    // Leaves edit mode before Excluir.
    j.BtnCancel->click();
    dialogos.clear();
    // Answers Yes to the next question box, the delete confirmation.
    dialogos.answer(plat::mrYes);
    j.BtnExcluir->click();
    textos = dialogos.texts();
    // Three boxes appear: the dependency warning is the second and the delete failure the third.
    ASSERT_EQ(textos.size(), 3u);
    EXPECT_TRUE(textos[1].startsWith(u("Atenção!!! \r\rExistem Registros que dependem")));
    EXPECT_EQ(textos[2], u("Erro ao tentar excluir o registro."));
    // The row survives the failed delete.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_SUBGRUPO WHERE GRUPO = '09' "
                                       "AND SUBGRUPO = '50'"))
                  .toInt(),
              1);
    // Nothing stays pending: the record is there for the next Alterar.
    EXPECT_EQ(cds().changeCount(), 0);
    // Alterar then opens the same record with its original key, 50.
    j.BtnAlterar->click();
    EXPECT_TRUE(j.EmEdicao());
    EXPECT_EQ(j.DBEdit2->text(), QStringLiteral("50"));
}
