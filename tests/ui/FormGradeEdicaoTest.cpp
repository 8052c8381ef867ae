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

// A grid-edit data module configured only through three members: the query that fills the grid,
// the table its changes are written to, and the message shown when a save fails. The ORDER BY
// makes grid row n the unit numbered n+1, while there are at most 99 units.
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

// The smallest screen over the grid-edit base. It supplies the module, three columns, the header
// change between modes and an F2 look-up. It counts each opening of the look-up, so tests can tell
// whether F2 reached it.
class FrmUnidadesTeste : public TFormGradeEdicao {
public:
    explicit FrmUnidadesTeste(plat::FbConnection& c) : conexao(c) {}
    plat::FbConnection& conexao;
    int consultas = 0;

protected:
    // The module is created with the form as its owner.
    TdmGradeEdicao* criaModulo() override { return new DmUnidadesTeste(conexao, this); }
    // The third value is true for UNIDADE and NOME, which the tests find read-only in edit mode.
    // It is false for CODAUDESP, the only column they edit.
    std::vector<plat::GridColumn> colunas() const override {
        return {{QStringLiteral("UNIDADE"), QStringLiteral("Unidade"), true},
                {QStringLiteral("NOME"), QStringLiteral("Nome"), true},
                {QStringLiteral("CODAUDESP"), QStringLiteral("Código"), false}};
    }
    // Called with the mode: in edit mode the code header advertises F2, and in browse mode it
    // drops the hint.
    void tituloColunas(bool edicao) override {
        DBGrid1->Modelo()->setColumnTitle(
            2, edicao ? QStringLiteral("Código (F2)") : QStringLiteral("Código"));
    }
    // Ignores its argument. It opens a modal look-up over a two-row query yielding 11 and 22,
    // built on Firebird's single-row RDB$DATABASE table, and writes the chosen ID into CODAUDESP
    // of the current record.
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
        // Only an accepted choice is written; the rejected case in the F2 test leaves no change.
        if (consulta.escolhe())
            gravaEscolha(QStringLiteral("CODAUDESP"),
                         consulta.Registros().fieldByName(QStringLiteral("ID")).value());
    }
};

class GradeEdicaoTest : public ::testing::Test {
protected:
    // Units 01, 02, ... of organ 01 (99 an organ, then organ 02 ...), named "Unidade 01" ...
    explicit GradeEdicaoTest(int unidades = 3) {
        db.exec(QStringLiteral("INSERT INTO TABPODER (PODER, NOME) VALUES ('01', 'Executivo')"));
        db.exec(QStringLiteral(
                    "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE U CHAR(2); BEGIN "
                    "WHILE (I < %1) DO BEGIN U = LPAD(1 + MOD(:I, 99), 2, '0'); "
                    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP) "
                    "VALUES ('01', LPAD(1 + :I / 99, 2, '0'), :U, 'Unidade ' || :U, NULL); "
                    "I = I + 1; END END")
                    .arg(unidades));
        // Built after the rows exist, so the grid opens over them.
        janela = std::make_unique<FrmUnidadesTeste>(db.connection());
        activate(janela.get());
    }
    ~GradeEdicaoTest() override { janela.reset(); }

    plat::RecordSet& cds() { return janela->modulo()->Cds(); }
    plat::RecordSetModel& modelo() { return *janela->DBGrid1->Modelo(); }
    bool poe(int linha, const QString& valor) {
        return modelo().setData(modelo().index(linha, 2), valor);
    }
    // Looks the code up by unit alone, which is unique only in the default three-row fixture,
    // where all units share organ 01.
    QVariant codigo(const char* unidade) {
        return db.scalar(QStringLiteral("SELECT CODAUDESP FROM TABUNIDADE WHERE UNIDADE = ?"),
                         {QLatin1String(unidade)});
    }
    // Null while no cell editor is open.
    QWidget* editor() { return janela->DBGrid1->Editor(); }
    QString textoEditor() { return controlstest::editorText(editor()); }
    void vaiPara(int linha, int coluna) {
        janela->DBGrid1->setCurrentIndex(modelo().index(linha, coluna));
    }
    QModelIndex atual() { return janela->DBGrid1->currentIndex(); }
    // Browse or edit mode, through the screen's own buttons.
    void modo(bool edicao) {
        // Clicks only when the mode must change, so the key-table loop can call it for every case.
        if (edicao != janela->EmEdicao())
            (edicao ? janela->BtnAlterar : janela->BtnCancel)->click();
    }

    testsupport::TempDatabase db;
    testsupport::ScriptedDialogs dialogos;
    std::unique_ptr<FrmUnidadesTeste> janela;
};

}  // namespace

TEST_F(GradeEdicaoTest, BrowseAndEditOptionsTitlesAndColours) {
    FrmUnidadesTeste& j = *janela;
    // This screen shows no include or delete buttons. In browse mode the grid is enabled with the
    // active-grid background, the code column is locked and whole rows are selected.
    EXPECT_TRUE(j.pnlBtnIncluir->isHidden());
    EXPECT_TRUE(j.pnlBtnExcluir->isHidden());
    EXPECT_TRUE(j.DBGrid1->isEnabled());
    EXPECT_EQ(CorDeFundo(j.DBGrid1), CorGradeAtiva());
    EXPECT_FALSE(modelo().flags(modelo().index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_EQ(j.DBGrid1->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(modelo().headerData(2, Qt::Horizontal).toString(), QStringLiteral("Código"));

    // Alterar switches the grid to per-cell editing of the code column only. It changes the
    // background, shows the F2 hint, and disables Sair while leaving Cancelar available.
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
    // Asks the model for the colours directly, with the cell's row, column and selected flag,
    // instead of sampling painted pixels.
    const auto cor = [&](int linha, int coluna, bool selecionada) {
        return modelo().cellColors(modelo(), {linha, coluna, selecionada, false}).background;
    };
    // Row 0 now holds 5, so its code cell is green; row 1's empty code is light red.
    EXPECT_EQ(cor(0, 2, false), QColor(0xC0, 0xDC, 0xC0));
    EXPECT_EQ(cor(1, 2, false), QColor(0xFF, 0x80, 0x80));
    // Outside the code column, rows 1 and 2 alternate between two shades.
    EXPECT_EQ(cor(1, 1, false), QColor(0xF7, 0xF7, 0xEF));
    EXPECT_EQ(cor(2, 1, false), QColor(0xEF, 0xEF, 0xE6));
    // When selected, a filled code cell is orange and an empty one pure red.
    EXPECT_EQ(cor(0, 2, true), QColor(0xFF, 0xB6, 0x6C));
    EXPECT_EQ(cor(1, 2, true), QColor(0xFF, 0x00, 0x00));

    // No new rows.
    cds().post();
    EXPECT_THROW(cds().append(), plat::EAbort);  // silent: the handler ignores it
    // After the refused append, the record set is back in browse state with still three rows.
    EXPECT_EQ(cds().state(), DataSetState::Browse);
    EXPECT_EQ(cds().recordCount(), 3);
}

TEST_F(GradeEdicaoTest, ChangedRowsAreStoredTogetherAndBrowsingComesBack) {
    FrmUnidadesTeste& j = *janela;
    j.BtnAlterar->click();
    // Two rows are changed before a single Confirmar.
    ASSERT_TRUE(poe(0, QStringLiteral("101")));
    ASSERT_TRUE(poe(2, QStringLiteral("103")));
    j.BtnOk->click();
    // One Confirmar stores both rows, returns to browse mode, leaves no pending change and locks
    // the code column again.
    EXPECT_FALSE(j.EmEdicao());
    EXPECT_EQ(codigo("01").toInt(), 101);
    EXPECT_EQ(codigo("03").toInt(), 103);
    EXPECT_EQ(cds().changeCount(), 0);
    EXPECT_FALSE(modelo().flags(modelo().index(0, 2)) & Qt::ItemIsEditable);
    // Cleared, the integer mapping is stored as null.
    j.BtnAlterar->click();
    // Clearing the cell and confirming stores null for the integer column.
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
        // Renaming unit 02 from another connection makes the window's update of that row find it
        // changed, while row 01's change is still valid.
        plat::FbStatement(*outro).execute(
            QStringLiteral("UPDATE TABUNIDADE SET NOME = 'Renomeada' WHERE UNIDADE = '02'"));
    }
    dialogos.clear();
    j.BtnOk->click();
    EXPECT_EQ(dialogos.texts(),
              std::vector<QString>{QStringLiteral("Falha ao gravar as unidades.")});
    // The resolver reports one error, for the changed row only.
    ASSERT_EQ(j.modulo()->resolver().errors().size(), 1u);
    EXPECT_EQ(j.modulo()->resolver().errors().front().message,
              QStringLiteral("Record not found or changed by another user"));
    EXPECT_TRUE(j.EmEdicao());
    EXPECT_EQ(cds().changeCount(), 2);
    // Yet neither row is stored: the valid change to unit 01 is not kept apart from the failing
    // one, and both remain pending in edit mode.
    EXPECT_TRUE(codigo("01").isNull());
    EXPECT_TRUE(codigo("02").isNull());

    // Cancelar discards them; Esc then closes.
    key(j.DBGrid1, Qt::Key_Escape);
    // The first Esc works as Cancelar, discarding the pending changes and leaving the window open;
    // only the second Esc closes it.
    EXPECT_FALSE(j.EmEdicao());
    EXPECT_EQ(cds().changeCount(), 0);
    EXPECT_TRUE(j.isVisible());
    key(j.DBGrid1, Qt::Key_Escape);
    EXPECT_FALSE(j.isVisible());
}

TEST_F(GradeEdicaoTest, F2OpensTheLookUpOnlyInEditModeAndWritesTheChoice) {
    FrmUnidadesTeste& j = *janela;
    // In browse mode, F2 neither opens the look-up nor shows any box.
    key(j.DBGrid1, Qt::Key_F2);
    EXPECT_EQ(j.consultas, 0);
    EXPECT_TRUE(dialogos.records().empty());

    j.BtnAlterar->click();
    // recNo counts from 1, so this selects grid row 1, unit 02.
    cds().setRecNo(2);
    QString titulo;
    // The script stands in for the user: it activates the look-up, checks its two rows, moves to
    // the last one (22) and confirms, returning the dialog's own result.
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
    // The look-up's window title begins with this prefix rather than with the heading passed to
    // its constructor.
    EXPECT_TRUE(titulo.startsWith(QStringLiteral("NOVRA (Vrs. ")));
    // The choice is written into the record, which stays in edit state until Confirmar posts it.
    EXPECT_EQ(cds().state(), DataSetState::Edit);
    EXPECT_EQ(cds().fieldByName(QStringLiteral("CODAUDESP")).value().toInt(), 22);
    j.BtnOk->click();
    EXPECT_EQ(codigo("02").toInt(), 22);

    // Cancelled, the look-up writes nothing.
    j.BtnAlterar->click();
    // A rejected look-up returns without touching the record.
    dialogos.onModal([](QDialog&) { return int(QDialog::Rejected); });
    key(j.DBGrid1, Qt::Key_F2);
    EXPECT_EQ(cds().changeCount(), 0);
}

namespace {

// The Qt warnings printed while it lives.
class AvisosQt {
public:
    // Clears the shared list and installs a handler that keeps every message except debug and info
    // ones, remembering the handler it replaced.
    AvisosQt() {
        lista().clear();
        // The handler is a capture-free lambda so it converts to a plain function pointer. That is
        // why messages go to a function-local static list rather than a member, and two instances
        // alive at once would share and clear that list.
        anterior_ = qInstallMessageHandler([](QtMsgType t, const QMessageLogContext&,
                                              const QString& m) {
            if (t != QtDebugMsg && t != QtInfoMsg) lista().push_back(m);
        });
    }
    // Puts back the handler that was active before construction.
    ~AvisosQt() { qInstallMessageHandler(anterior_); }
    static std::vector<QString>& lista() {
        static std::vector<QString> l;
        return l;
    }

private:
    QtMessageHandler anterior_;
};

// 300 rows is more than one screen, so PgDn and End can be told apart. Unit codes repeat from the
// hundredth row on.
class GradeLongaTest : public GradeEdicaoTest {
protected:
    GradeLongaTest() : GradeEdicaoTest(300) {}
};

}  // namespace

TEST_F(GradeLongaTest, KeysMoveBetweenRowsAndCellsInBrowseAndEditMode) {
    FrmUnidadesTeste& j = *janela;
    ASSERT_EQ(modelo().rowCount(), 300);
    // A row number no key can produce. It marks cases where PgDn must move more than one row
    // without reaching the last.
    constexpr int umaPagina = -1;  // PgDn: more than one row on, not to the end
    struct Caso {
        bool edicao;
        int linha, coluna, tecla;
        Qt::KeyboardModifiers mods;
        int linhaDepois, colunaDepois;
    };
    // In browse mode, Return and Enter do not move, Home and End go to the first and last rows
    // keeping the column, and Up or Down at either end stay put. In edit mode, Left and Right move
    // between columns 1 and 2. Tab leaves the last column for column 0 of the next row, Backtab
    // leaves column 0 for column 2 of the previous row, and neither wraps past the first or last
    // row.
    const Caso casos[] = {
        {false, 3, 1, Qt::Key_Down, Qt::NoModifier, 4, 1},
        {false, 3, 1, Qt::Key_Up, Qt::NoModifier, 2, 1},
        {false, 3, 1, Qt::Key_Return, Qt::NoModifier, 3, 1},
        {false, 3, 1, Qt::Key_Enter, Qt::KeypadModifier, 3, 1},
        {false, 3, 1, Qt::Key_PageDown, Qt::NoModifier, umaPagina, 1},
        {false, 5, 0, Qt::Key_Home, Qt::NoModifier, 0, 0},
        {false, 5, 0, Qt::Key_End, Qt::NoModifier, 299, 0},
        {false, 299, 1, Qt::Key_Down, Qt::NoModifier, 299, 1},
        {false, 0, 1, Qt::Key_Up, Qt::NoModifier, 0, 1},
        {true, 3, 2, Qt::Key_Down, Qt::NoModifier, 4, 2},
        {true, 3, 2, Qt::Key_Up, Qt::NoModifier, 2, 2},
        {true, 3, 2, Qt::Key_Return, Qt::NoModifier, 3, 2},
        {true, 3, 2, Qt::Key_PageDown, Qt::NoModifier, umaPagina, 2},
        {true, 3, 1, Qt::Key_Right, Qt::NoModifier, 3, 2},
        {true, 3, 2, Qt::Key_Left, Qt::NoModifier, 3, 1},
        {true, 3, 2, Qt::Key_Tab, Qt::NoModifier, 4, 0},
        {true, 3, 0, Qt::Key_Backtab, Qt::ShiftModifier, 2, 2},
        {true, 299, 2, Qt::Key_Tab, Qt::NoModifier, 299, 2},
        {true, 0, 0, Qt::Key_Backtab, Qt::ShiftModifier, 0, 0},
        {true, 299, 2, Qt::Key_Down, Qt::NoModifier, 299, 2},
    };
    // Created after the window is built, so only warnings raised by the key handling count.
    AvisosQt avisos;
    for (const Caso& c : casos) {
        // Names the mode, start cell and key (in hex) for any failing case.
        SCOPED_TRACE(testing::Message() << (c.edicao ? "edit" : "browse") << " row " << c.linha
                                        << " column " << c.coluna << " key " << std::hex
                                        << c.tecla);
        modo(c.edicao);
        vaiPara(c.linha, c.coluna);
        key(j.DBGrid1, c.tecla, c.mods);
        if (c.linhaDepois == umaPagina) {
            EXPECT_GT(atual().row(), c.linha + 1);
            EXPECT_LT(atual().row(), 299);
        } else {
            EXPECT_EQ(atual().row(), c.linhaDepois);
        }
        EXPECT_EQ(atual().column(), c.colunaDepois);
        // The record set follows the grid: its 1-based record number is the grid row plus one.
        EXPECT_EQ(cds().recNo(), atual().row() + 1);
    }
    // Twenty presses of Down go twenty rows, in either mode.
    for (bool edicao : {false, true}) {
        modo(edicao);
        vaiPara(10, 2);
        // From row 10 (record 11), twenty Downs must reach record 31 in both modes, so no press is
        // lost or doubled.
        for (int i = 0; i < 20; ++i) key(j.DBGrid1, Qt::Key_Down);
        EXPECT_EQ(cds().recNo(), 31) << (edicao ? "edit" : "browse");
    }
    // No Qt warning was printed during the key handling.
    EXPECT_EQ(avisos.lista(), std::vector<QString>{});
}

TEST_F(GradeLongaTest, EnterWritesTheOpenCellAndStaysADownWritesItAndMoves) {
    FrmUnidadesTeste& j = *janela;
    j.BtnAlterar->click();
    AvisosQt avisos;
    vaiPara(40, 2);
    // Typing over the current code cell opens its editor with the typed text.
    controlstest::type(j.DBGrid1, QStringLiteral("9"));
    ASSERT_EQ(textoEditor(), QStringLiteral("9"));
    key(editor(), Qt::Key_Return);
    // Lets queued events run before checking that the editor has closed.
    QApplication::processEvents();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(atual().row(), 40);
    // Return writes 9 into the field and closes the editor, but stays on row 40 without posting
    // the record.
    EXPECT_EQ(cds().state(), DataSetState::Edit);
    EXPECT_EQ(cds().fieldByName(QStringLiteral("CODAUDESP")).value().toInt(), 9);

    controlstest::type(j.DBGrid1, QStringLiteral("7"));
    // Down writes the new text, closes the editor and moves to row 41, posting row 40.
    key(editor(), Qt::Key_Down);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(atual().row(), 41);
    // The two writes to row 40 count as one changed row.
    EXPECT_EQ(cds().changeCount(), 1);
    EXPECT_EQ(modelo().cellText(40, 2), QStringLiteral("7"));
    EXPECT_EQ(avisos.lista(), std::vector<QString>{});
}

TEST_F(GradeEdicaoTest, ConfirmarStoresTheOpenCellsTextCancelarDropsIt) {
    FrmUnidadesTeste& j = *janela;
    j.BtnAlterar->click();
    vaiPara(1, 2);
    controlstest::type(j.DBGrid1, QStringLiteral("9"));
    ASSERT_EQ(textoEditor(), QStringLiteral("9"));
    // The focus goes to Confirmar as a click gives it; the cell still holds the text.
    j.BtnOk->setFocus();
    ASSERT_EQ(textoEditor(), QStringLiteral("9"));
    // Confirmar writes the open editor's text first, then saves and leaves edit mode.
    j.BtnOk->click();
    EXPECT_FALSE(j.EmEdicao());
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(codigo("02").toInt(), 9);

    j.BtnAlterar->click();
    vaiPara(1, 2);
    controlstest::type(j.DBGrid1, QStringLiteral("8"));
    j.BtnCancel->setFocus();
    // Cancelar drops the typed 8: the editor closes, nothing is pending, and the cell shows the
    // stored 9 again.
    j.BtnCancel->click();
    EXPECT_FALSE(j.EmEdicao());
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(cds().changeCount(), 0);
    EXPECT_EQ(modelo().cellText(1, 2), QStringLiteral("9"));
    EXPECT_EQ(codigo("02").toInt(), 9);
}

TEST_F(GradeEdicaoTest, TheFocusComesBackToTheGridAfterAlterarALookUpAndARefusal) {
    FrmUnidadesTeste& j = *janela;
    // On opening, the keys go to the rows.
    EXPECT_EQ(j.focusWidget(), j.DBGrid1);
    j.BtnAlterar->setFocus();
    // After Alterar the focus goes to the grid, even though it was on the clicked button.
    j.BtnAlterar->click();
    EXPECT_EQ(j.focusWidget(), j.DBGrid1);
    // Typing then goes into the mapping cell.
    EXPECT_EQ(atual().column(), 2);

    // Accepts the look-up on its current row; only the focus afterwards matters here.
    dialogos.onModal([](QDialog& d) {
        auto& consulta = dynamic_cast<TFrmConsulta&>(d);
        activate(&consulta);
        consulta.BtnOk->click();
        return d.result();
    });
    key(j.DBGrid1, Qt::Key_F2);
    EXPECT_EQ(j.focusWidget(), j.DBGrid1);

    // A check that refuses the post, then a save that fails: each box, then the grid again.
    cds().events.beforePost = [](plat::RecordSet&) {
        // Shows a box and aborts the post, standing for a check that refuses the record.
        plat::dialogs().messageDlg(QStringLiteral("Recusado."), plat::MsgDlgType::Warning,
                                   plat::mbOK, 0);
        throw plat::EAbort();
    };
    dialogos.clear();
    j.BtnOk->setFocus();
    j.BtnOk->click();
    // Only the check's box appears, since the abort itself is silent. The screen stays in edit
    // mode with focus back on the grid.
    EXPECT_EQ(dialogos.texts(), std::vector<QString>{QStringLiteral("Recusado.")});
    EXPECT_TRUE(j.EmEdicao());
    EXPECT_EQ(j.focusWidget(), j.DBGrid1);

    // Removing the check lets the next save reach the database, where row 01's rename makes it
    // fail.
    cds().events.beforePost = nullptr;
    {
        const auto outro = db.connect();
        plat::FbStatement(*outro).execute(
            QStringLiteral("UPDATE TABUNIDADE SET NOME = 'Renomeada' WHERE UNIDADE = '01'"));
    }
    dialogos.clear();
    j.BtnOk->setFocus();
    j.BtnOk->click();
    EXPECT_EQ(dialogos.texts(),
              std::vector<QString>{QStringLiteral("Falha ao gravar as unidades.")});
    EXPECT_TRUE(j.EmEdicao());
    EXPECT_EQ(j.focusWidget(), j.DBGrid1);
}

TEST_F(GradeEdicaoTest, TheIndicatorMarksTheCurrentRowAndBrowsingSelectsItsCells) {
    FrmUnidadesTeste& j = *janela;
    QHeaderView* indicador = j.DBGrid1->verticalHeader();
    // Black pixels of a row's indicator left of the middle (the arrow) and above it (the
    // I-beam).
    const auto marca = [&](int linha) {
        // Processes pending events so the header is repainted before it is grabbed.
        QApplication::processEvents();
        const QImage img = indicador->viewport()->grab().toImage();
        // The centre of the row's section in the vertical header.
        const QPoint c = QRect(0, indicador->sectionViewportPosition(linha), indicador->width(),
                               indicador->sectionSize(linha))
                             .center();
        const int x = c.x(), y = c.y();
        const auto preto = [&](int px, int py) { return QColor(img.pixel(px, py)) == Qt::black; };
        // The first value is a black pixel just left of centre (the arrow). The second is a black
        // pixel three pixels above centre (the I-beam).
        return std::pair{preto(x - 1, y), preto(x, y - 3)};
    };
    using Marca = std::pair<bool, bool>;
    const Marca seta{true, false}, cursor{false, true}, nada{false, false};

    vaiPara(1, 0);
    // In browse mode, only the current row shows the arrow.
    EXPECT_EQ(marca(1), seta);
    EXPECT_EQ(marca(0), nada);  // no row number either
    EXPECT_EQ(marca(2), nada);

    j.BtnAlterar->click();
    ASSERT_TRUE(poe(1, QStringLiteral("5")));
    // Editing a cell of row 1 changes its mark to the I-beam.
    EXPECT_EQ(marca(1), cursor);
    j.BtnOk->click();
    ASSERT_FALSE(j.EmEdicao());
    // After Confirmar the arrow returns.
    EXPECT_EQ(marca(1), seta);
    // Browsing again selects the whole current row, not the cell that was edited.
    const QModelIndexList selecionadas = j.DBGrid1->selectionModel()->selectedIndexes();
    // Three indexes for the three columns: the whole of row 1 is selected.
    EXPECT_EQ(selecionadas.size(), 3);
    EXPECT_TRUE(j.DBGrid1->selectionModel()->isRowSelected(1, {}));
}
