// The grid-edit base through a small screen over TABUNIDADE (its mapping column
// CODAUDESP), and the look-up window pattern through F2.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>

#include "controls/DBControles.h"
#include "controls/WidgetDriver.h"
#include "core/EstadoEdicao.h"
#include "platform/Exceptions.h"
#include "platform/FbStatement.h"
#include "platform/RecordSet.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDatabase.h"
#include "ui/DmGradeEdicao.h"
#include "ui/FormGradeEdicao.h"
#include "ui/FrmConsulta.h"

using controlstest::activate;
using controlstest::key;
using plat::DataSetState;

namespace {

class DmUnidadesTeste : public TdmGradeEdicao {
public:
    DmUnidadesTeste(plat::FbConnection& c, QObject* dono) : TdmGradeEdicao(c, dono) {
        SQLTela = QStringLiteral(
            "SELECT PODER, ORGAO, UNIDADE, NOME, CODAUDESP FROM TABUNIDADE "
            "ORDER BY PODER, ORGAO, UNIDADE");
        Tabela = QStringLiteral("TABUNIDADE");
        MsgFalhaSalvar = QStringLiteral("Falha ao gravar as unidades.");
    }
};

class FrmUnidadesTeste : public TFormGradeEdicao {
public:
    explicit FrmUnidadesTeste(plat::FbConnection& c) : conexao(c) {}
    plat::FbConnection& conexao;
    int consultas = 0;

protected:
    TdmGradeEdicao* criaModulo() override { return new DmUnidadesTeste(conexao, this); }
    std::vector<plat::GridColumn> colunas() const override {
        return {{QStringLiteral("UNIDADE"), QStringLiteral("Unidade"), true},
                {QStringLiteral("NOME"), QStringLiteral("Nome"), true},
                {QStringLiteral("CODAUDESP"), QStringLiteral("Código"), false}};
    }
    void tituloColunas(bool edicao) override {
        DBGrid1->Modelo()->setColumnTitle(
            2, edicao ? QStringLiteral("Código (F2)") : QStringLiteral("Código"));
    }
    void abreConsulta(int) override {
        ++consultas;
        TFrmConsulta consulta(
            QStringLiteral("   Identificadores"),
            [this](QObject* dono) {
                auto* m = new TdmConsulta(conexao, dono);
                m->SQL = QStringLiteral(
                    "SELECT CAST(ID AS INTEGER) AS ID FROM (SELECT 11 AS ID FROM RDB$DATABASE "
                    "UNION ALL SELECT 22 FROM RDB$DATABASE) ORDER BY 1");
                return m;
            },
            {{QStringLiteral("ID"), QStringLiteral("Id")}}, this);
        if (consulta.escolhe())
            gravaEscolha(QStringLiteral("CODAUDESP"),
                         consulta.Registros().fieldByName(QStringLiteral("ID")).value());
    }
};

class GradeEdicaoTest : public ::testing::Test {
protected:
    GradeEdicaoTest() {
        db.exec(QStringLiteral("INSERT INTO TABPODER (PODER, NOME) VALUES ('01', 'Executivo')"));
        for (const char* u : {"01", "02", "03"})
            db.exec(
                QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP) "
                               "VALUES ('01', '01', ?, ?, NULL)"),
                {QLatin1String(u), QStringLiteral("Unidade ") + QLatin1String(u)});
        janela = std::make_unique<FrmUnidadesTeste>(db.connection());
        activate(janela.get());
    }
    ~GradeEdicaoTest() override { janela.reset(); }

    plat::RecordSet& cds() { return janela->modulo()->Cds(); }
    plat::RecordSetModel& modelo() { return *janela->DBGrid1->Modelo(); }
    bool poe(int linha, const QString& valor) {
        return modelo().setData(modelo().index(linha, 2), valor);
    }
    QVariant codigo(const char* unidade) {
        return db.scalar(QStringLiteral("SELECT CODAUDESP FROM TABUNIDADE WHERE UNIDADE = ?"),
                         {QLatin1String(unidade)});
    }

    testsupport::TempDatabase db;
    testsupport::ScriptedDialogs dialogos;
    std::unique_ptr<FrmUnidadesTeste> janela;
};

}  // namespace

TEST_F(GradeEdicaoTest, BrowseAndEditOptionsTitlesAndColours) {
    FrmUnidadesTeste& j = *janela;
    EXPECT_TRUE(j.pnlBtnIncluir->isHidden());
    EXPECT_TRUE(j.pnlBtnExcluir->isHidden());
    EXPECT_TRUE(j.DBGrid1->isEnabled());
    EXPECT_EQ(CorDeFundo(j.DBGrid1), CorGradeAtiva());
    EXPECT_FALSE(modelo().flags(modelo().index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_EQ(j.DBGrid1->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(modelo().headerData(2, Qt::Horizontal).toString(), QStringLiteral("Código"));

    j.BtnAlterar->click();
    EXPECT_TRUE(j.DBGrid1->isEnabled());  // the grid is where this screen edits
    EXPECT_EQ(CorDeFundo(j.DBGrid1), CorJanela());
    EXPECT_TRUE(modelo().flags(modelo().index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_FALSE(modelo().flags(modelo().index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_EQ(j.DBGrid1->selectionBehavior(), QAbstractItemView::SelectItems);
    EXPECT_EQ(modelo().headerData(2, Qt::Horizontal).toString(), QStringLiteral("Código (F2)"));
    EXPECT_FALSE(j.BtnSair->isEnabled());
    EXPECT_TRUE(j.BtnCancel->isEnabled());

    // Mapping cells: filled green, empty light red; the selected one orange, or red when empty.
    ASSERT_TRUE(poe(0, QStringLiteral("5")));
    const auto cor = [&](int linha, int coluna, bool selecionada) {
        return modelo().cellColors(modelo(), {linha, coluna, selecionada, false}).background;
    };
    EXPECT_EQ(cor(0, 2, false), QColor(0xC0, 0xDC, 0xC0));
    EXPECT_EQ(cor(1, 2, false), QColor(0xFF, 0x80, 0x80));
    EXPECT_EQ(cor(1, 1, false), QColor(0xF7, 0xF7, 0xEF));
    EXPECT_EQ(cor(2, 1, false), QColor(0xEF, 0xEF, 0xE6));
    EXPECT_EQ(cor(0, 2, true), QColor(0xFF, 0xB6, 0x6C));
    EXPECT_EQ(cor(1, 2, true), QColor(0xFF, 0x00, 0x00));

    // No new rows.
    cds().post();
    EXPECT_THROW(cds().append(), plat::EAbort);  // silent: the handler ignores it
    EXPECT_EQ(cds().state(), DataSetState::Browse);
    EXPECT_EQ(cds().recordCount(), 3);
}

TEST_F(GradeEdicaoTest, ChangedRowsAreStoredTogetherAndBrowsingComesBack) {
    FrmUnidadesTeste& j = *janela;
    j.BtnAlterar->click();
    ASSERT_TRUE(poe(0, QStringLiteral("101")));
    ASSERT_TRUE(poe(2, QStringLiteral("103")));
    j.BtnOk->click();
    EXPECT_FALSE(j.EmEdicao());
    EXPECT_EQ(codigo("01").toInt(), 101);
    EXPECT_EQ(codigo("03").toInt(), 103);
    EXPECT_EQ(cds().changeCount(), 0);
    EXPECT_FALSE(modelo().flags(modelo().index(0, 2)) & Qt::ItemIsEditable);
    // Cleared, the integer mapping is stored as null.
    j.BtnAlterar->click();
    ASSERT_TRUE(poe(0, QString()));
    j.BtnOk->click();
    EXPECT_TRUE(codigo("01").isNull());
}

TEST_F(GradeEdicaoTest, OneFailingRowStoresNothingAndKeepsEveryChangePending) {
    FrmUnidadesTeste& j = *janela;
    j.BtnAlterar->click();
    ASSERT_TRUE(poe(0, QStringLiteral("101")));
    ASSERT_TRUE(poe(1, QStringLiteral("102")));
    {
        // Another user changes the second unit meanwhile.
        const auto outro = db.connect();
        plat::FbStatement(*outro).execute(
            QStringLiteral("UPDATE TABUNIDADE SET NOME = 'Renomeada' WHERE UNIDADE = '02'"));
    }
    dialogos.clear();
    j.BtnOk->click();
    EXPECT_EQ(dialogos.texts(),
              std::vector<QString>{QStringLiteral("Falha ao gravar as unidades.")});
    ASSERT_EQ(j.modulo()->resolver().errors().size(), 1u);
    EXPECT_EQ(j.modulo()->resolver().errors().front().message,
              QStringLiteral("Record not found or changed by another user"));
    EXPECT_TRUE(j.EmEdicao());
    EXPECT_EQ(cds().changeCount(), 2);
    EXPECT_TRUE(codigo("01").isNull());
    EXPECT_TRUE(codigo("02").isNull());

    // Cancelar discards them; Esc then closes.
    key(j.DBGrid1, Qt::Key_Escape);
    EXPECT_FALSE(j.EmEdicao());
    EXPECT_EQ(cds().changeCount(), 0);
    EXPECT_TRUE(j.isVisible());
    key(j.DBGrid1, Qt::Key_Escape);
    EXPECT_FALSE(j.isVisible());
}

TEST_F(GradeEdicaoTest, F2OpensTheLookUpOnlyInEditModeAndWritesTheChoice) {
    FrmUnidadesTeste& j = *janela;
    key(j.DBGrid1, Qt::Key_F2);
    EXPECT_EQ(j.consultas, 0);
    EXPECT_TRUE(dialogos.records().empty());

    j.BtnAlterar->click();
    cds().setRecNo(2);
    QString titulo;
    dialogos.onModal([&](QDialog& d) {
        auto& consulta = dynamic_cast<TFrmConsulta&>(d);
        activate(&consulta);
        titulo = consulta.windowTitle();
        EXPECT_EQ(consulta.Registros().recordCount(), 2);
        consulta.Registros().last();
        consulta.BtnOk->click();
        return d.result();
    });
    key(j.DBGrid1, Qt::Key_F2);
    EXPECT_EQ(j.consultas, 1);
    EXPECT_TRUE(titulo.startsWith(QStringLiteral("NOVRA (Vrs. ")));
    EXPECT_EQ(cds().state(), DataSetState::Edit);
    EXPECT_EQ(cds().fieldByName(QStringLiteral("CODAUDESP")).value().toInt(), 22);
    j.BtnOk->click();
    EXPECT_EQ(codigo("02").toInt(), 22);

    // Cancelled, the look-up writes nothing.
    j.BtnAlterar->click();
    dialogos.onModal([](QDialog&) { return int(QDialog::Rejected); });
    key(j.DBGrid1, Qt::Key_F2);
    EXPECT_EQ(cds().changeCount(), 0);
}
