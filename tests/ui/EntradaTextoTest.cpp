// What the maintenance screens let the user enter, on a fixture database: grid cells and
// data-aware edits take only characters of Windows-1252 and only the field's length, typed
// or pasted, and store what they show; long text columns give way to codes and mapping
// columns; the registers' window colour.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QScrollBar>
#include <functional>

#include "controls/DBControles.h"
#include "controls/EvDBDateEdit.h"
#include "controls/WidgetDriver.h"
#include "core/EstadoEdicao.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDatabase.h"
#include "ui/FPeltaEntidade.h"
#include "ui/FrmCadSubGrupo.h"
#include "ui/FrmCadVinculo.h"
#include "ui/FrmConsulta.h"
#include "ui/FrmContaBancaria.h"
#include "ui/FrmExtra.h"
#include "ui/FrmListaVinculo.h"
#include "ui/FrmLocGrupo.h"
#include "ui/FrmPublicacao.h"
#include "ui/FrmReceitaDed.h"
#include "ui/FrmUnidOrc.h"
#include "ui/FrmVinculo.h"

using controlstest::activate;
using controlstest::key;
using controlstest::type;

namespace {

// Turns the UTF-8 literals of the cases into QString, so accented letters and the characters
// outside Windows-1252 (Ω, ✓) reach the widgets as themselves.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// A name of 97 characters, as the suite's longest unit names.
const QString kNomeLongo = QString(u("SECRETARIA MUNICIPAL DE EDUCAÇÃO, CULTURA, ESPORTES, LAZER E "
                                     "TURISMO - FUNDO MUNICIPAL DE ENSINO"))
                               .leftJustified(97, QLatin1Char('.'));

// One row per table, so the tests' SELECTs without a WHERE read back the very row each screen
// shows first.
const char* const kLinhas[] = {
    "INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2024', 'PREFEITURA')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')",
    "INSERT INTO TABPODER (PODER, NOME) VALUES ('02', 'PREFEITURA')",
    "INSERT INTO PPA_ACOES (CODACAO, EMPRESA, PODER, ORGAO, UNIDADE) "
    "VALUES (1, 1, '02', '01', '01')",
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, NOME, VINCODIGONOME) "
    "VALUES ('01', '110000', 'ORDINARIOS', 'ORDINARIOS')",
    "INSERT INTO DESCON (CONTA, EMPRESA, NOME, BALCO, BANCO, VINGRUPO, VINCODIGO) "
    "VALUES (1, 1, 'BANCO A', '11111', '001', '01', '110000')",
    "INSERT INTO RECTAB (CODRE, NOMRE, NIVEL, TIPO, VALIDO) VALUES ('R1', 'FPM', '5', 'A', 'S')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (101, 1, 'R1', 'N')",
    "INSERT INTO RECORC_DEDUCOES (CODRE_REF, FICHA, EMPRESA, CODRE) VALUES ('9510.01', 101, 1, "
    "'R1')",
    "INSERT INTO NOVRA_GRUPO (GRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('02', 'Educação', 'S', "
    "'S')",
    "INSERT INTO NOVRA_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA) "
    "VALUES ('02', '02', 'FUNDEB', 'S', 'S')",
    "INSERT INTO NOVRA_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, ANO, VINCULO_TCE, DESCRICAO, TIPO, "
    "TCE) VALUES ('02', '02', '070', '2024', '020207000', 'Magistério', '01 - Federal', 'S')",
};

// Each test gets a new database with the rows above, and a scripted dialog service whose texts()
// lists the messages shown during the test.
class EntradaTextoTest : public ::testing::Test {
protected:
    EntradaTextoTest() {
        for (const char* l : kLinhas) db.exec(u(l));
    }
    // Types the text: the first character to `alvo`, which may open a cell editor, the
    // others to whatever has the focus then.
    static void digita(QWidget* alvo, const QString& texto) {
        // The focus is read again after every key because the first key may open a cell editor
        // that takes the focus. The remaining characters must reach that editor and not the grid.
        for (QChar c : texto) {
            type(alvo, QString(c));
            alvo = QApplication::focusWidget();
        }
    }
    // Goes through the target's paste path, not its key path. The system clipboard's contents are
    // replaced.
    static void cola(QWidget* alvo, const QString& texto) {
        QGuiApplication::clipboard()->setText(texto);
        key(alvo, Qt::Key_V, Qt::ControlModifier);
    }

    testsupport::TempDatabase db;
    testsupport::ScriptedDialogs dialogos;
};

}  // namespace

// Shows that the first key which opens a grid editor is filtered like the rest, and that pasted
// text is cut to the field's length after the characters outside the code page are dropped.
TEST_F(EntradaTextoTest, GridCellsTakeOnlyTheCodePageAndTheFieldsLength) {
    struct Caso {
        const char* nome;
        std::function<TFrmMapeamento*(plat::FbConnection&)> cria;
        int coluna;
        bool colado;  // pasted into an open editor; else typed, the first key opening it
        const char* entrada;
        const char* gravado;  // shown in the cell and read back
        const char* consulta;
    };
    // Traced: "1Ω2✓3 4567890ABCDEFG" loses Ω and ✓, leaving 18 characters, and the first 15 are
    // "123 4567890ABCD". The 43 pasted characters keep their first 25, "9172.01.01.02.06.00.00
    // (F".
    const Caso casos[] = {
        {"type past one character", [](auto& c) { return new TFrmContaBancaria(c); }, 6, false,
         "AB", "A", "SELECT TIPO_QV FROM DESCON"},
        {"type outside the code page, the first key too",
         [](auto& c) { return new TFrmVinculo(c); }, 3, false, "Ω✓01Ω02.", "0102.",
         "SELECT VINCULO_TCE FROM VINCODIGO"},
        {"paste outside the code page and past 15", [](auto& c) { return new TFrmVinculo(c); }, 3,
         true, "1Ω2✓3 4567890ABCDEFG", "123 4567890ABCD", "SELECT VINCULO_TCE FROM VINCODIGO"},
        {"paste 43 characters into 25", [](auto& c) { return new TFrmReceitaDed(c); }, 4, true,
         "9172.01.01.02.06.00.00 (FUNDEB Ω FPM) ✓ fim", "9172.01.01.02.06.00.00 (F",
         "SELECT COD_TCE FROM RECORC_DEDUCOES"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The window is owned here and destroyed at the end of each case, so each case starts from
        // the stored row.
        std::unique_ptr<TFrmMapeamento> j(caso.cria(db.connection()));
        activate(j.get());
        // The cell can only be edited once the screen is in edit mode. BtnOk below saves and ends
        // that mode.
        j->BtnAlterar->click();
        TDBGrid* grade = j->DBGrid1;
        const QModelIndex celula = grade->model()->index(0, caso.coluna);
        grade->setCurrentIndex(celula);
        grade->setFocus(Qt::OtherFocusReason);
        // In the pasted cases the editor is opened first and Ctrl+V goes to whatever holds the
        // focus then. In the typed cases the first key opens it.
        if (caso.colado) {
            grade->edit(celula);
            cola(QApplication::focusWidget(), u(caso.entrada));
        } else {
            digita(grade, u(caso.entrada));
        }
        // The editor still has the focus. Its text is checked before Return commits it, so the
        // filtering is seen apart from the storing.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->text(), u(caso.gravado));
        key(editor, Qt::Key_Return);
        QApplication::processEvents();  // the cell is written from the event loop
        EXPECT_EQ(grade->Modelo()->cellText(0, caso.coluna), u(caso.gravado));
        j->BtnOk->click();
        EXPECT_FALSE(j->EmEdicao());
        // A refusal or error box would show up here as a recorded text.
        EXPECT_TRUE(dialogos.texts().empty());
        EXPECT_EQ(db.scalar(u(caso.consulta)).toString(), u(caso.gravado));
    }
}

// The combo box and the date are filled before the cases.
TEST_F(EntradaTextoTest, DataAwareEditsAndTheMemoTakeOnlyTheCodePageAndTheFieldsLength) {
    TFrmPublicacao j(db.connection());
    activate(&j);
    j.BtnIncluir->click();
    j.DBComboBox1->setFocus(Qt::TabFocusReason);
    j.DBComboBox1->setCurrentIndex(j.DBComboBox1->findText(QStringLiteral("RGF")));
    j.EvDBDateEdit1->setFocus(Qt::TabFocusReason);
    type(j.EvDBDateEdit1, QStringLiteral("15072024"));
    struct Caso {
        QWidget* controle;
        bool colado;
        const char* entrada;
        const char* mostrado;  // the control's whole text afterwards
    };
    // The cases run in order on the same record, so each expected text includes what earlier cases
    // left. "Sala Ω ✓1" keeps both spaces around the dropped pair, giving "Sala  1". Pasting "Ω✓"
    // into the memo adds nothing.
    const Caso casos[] = {
        {j.DBEdit1, false, "12", "1"},
        {j.DBEdit2, false, "2024Ω", "2024"},
        {j.DBEdit3, false, "Sala Ω ✓1", "Sala  1"},
        {j.DBEdit3, true, " do Ωátrio✓", "Sala  1 do átrio"},
        {j.DBMemo1, false, "ok✓", "ok"},
        {j.DBMemo1, true, "Ω✓", "ok"},
        {j.DBMemo1, true, "Ω fim", "ok fim"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.entrada);
        const auto* memo = qobject_cast<QPlainTextEdit*>(caso.controle);
        // The memo lives on the pntexto panel, which btntexto shows. It is opened only while
        // hidden because three cases use the memo.
        if (memo && !j.pntexto->isVisible()) j.btntexto->click();
        caso.controle->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (caso.colado)
            cola(caso.controle, u(caso.entrada));
        else
            type(caso.controle, u(caso.entrada));
        // The whole text is compared, so a rejected character that had been inserted and then
        // moved would still fail the test.
        EXPECT_EQ(memo ? memo->toPlainText() : qobject_cast<QLineEdit*>(caso.controle)->text(),
                  u(caso.mostrado));
    }
    j.btnpntexto->click();
    j.BtnOk->click();
    EXPECT_EQ(dialogos.texts(), std::vector<QString>{u("Registro salvo com sucesso.")});
    // One concatenated query checks all four stored columns against what the controls showed,
    // double space included.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT BIMESTRE || '|' || EXERCICIO || '|' || LOCAL || "
                                       "'|' || TEXTO FROM NOVRA_PUBL"))
                  .toString(),
              u("1|2024|Sala  1 do átrio|ok fim"));
}

// Names of 97 characters, and 194 for FINALIDADE and the group's DESCRICAO, must not push the grid
// past its width. Code, key and mapping columns must still get the width their contents ask for.
TEST_F(EntradaTextoTest, LongTextColumnsGiveWayToCodesAndMappingColumns) {
    db.exec(QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO) "
                           "VALUES ('02', '01', '01', ?, '020101')"),
            {kNomeLongo});
    db.exec(QStringLiteral("UPDATE TABEMPRESA SET NOME = ?"), {kNomeLongo});
    db.exec(QStringLiteral("UPDATE NOVRA_VINCULO SET FINALIDADE = ?, DESCRICAO = ?"),
            {kNomeLongo + kNomeLongo, kNomeLongo});
    db.exec(QStringLiteral("UPDATE NOVRA_GRUPO SET DESCRICAO = ?"), {kNomeLongo + kNomeLongo});
    struct Caso {
        const char* nome;
        std::function<QWidget*(plat::FbConnection&)> cria;
        std::vector<int> inteiras;  // columns seen whole: codes, keys, mapping columns
    };
    const Caso casos[] = {
        {"unit identifiers", [](auto& c) { return new TFrmUnidOrc(c); }, {0, 2}},
        {"entity codes", [](auto& c) { return new TFPeltaEntidade(c); }, {0, 2}},
        {"court-link look-up", [](auto& c) { return new TFrmListaVinculo(c); }, {0, 3}},
        {"group look-up", [](auto& c) { return new TFrmLocGrupo(c); }, {0}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        std::unique_ptr<QWidget> janela(caso.cria(db.connection()));
        activate(janela.get());
        auto* grade = janela->findChild<TDBGrid*>(QStringLiteral("DBGrid1"));
        ASSERT_TRUE(grade);
        // Every column within the grid, the last one up to its right edge.
        EXPECT_EQ(grade->horizontalHeader()->length(), grade->viewport()->width());
        EXPECT_EQ(grade->horizontalScrollBar()->maximum(), 0);
        const QAbstractItemView* vista = grade;
        // Called through the QAbstractItemView pointer because QTableView overrides
        // sizeHintForColumn as protected, while it is public in the base class. C++ checks access
        // by the static type.
        for (int c : caso.inteiras) EXPECT_GE(grade->columnWidth(c), vista->sizeHintForColumn(c));
        // A look-up shows one line per row, as the other lists do.
        if (qobject_cast<TFrmConsulta*>(janela.get())) {
            // 18 px is the height of one text line, so the wrapped long descriptions do not make
            // rows taller.
            EXPECT_EQ(grade->rowHeight(0), 18);
        }
    }
}

// Qt sizes a column by its first thousand rows; a longer code further down stays whole too.
TEST_F(EntradaTextoTest, CodesOfRowsPastTheFirstThousandAreSeenWhole) {
    db.exec(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1000; BEGIN WHILE (I < 2500) DO BEGIN "
        "INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, DESCRICAO) VALUES "
        "(IIF(:I = 2499, 123456789, :I), 1, '218810101', 'Consignação'); I = I + 1; END END"));
    TFrmExtra janela(db.connection());
    activate(&janela);
    TDBGrid* grade = janela.DBGrid1;
    ASSERT_EQ(grade->model()->rowCount(), 1500);
    const QFontMetrics medida(grade->font());
    // Column 1 must be wider than the 9-digit code's text, even though the sizing samples fewer
    // rows.
    EXPECT_GT(grade->columnWidth(1), medida.horizontalAdvance(QStringLiteral("123456789")));
    EXPECT_EQ(grade->horizontalScrollBar()->maximum(), 0);
}

TEST_F(EntradaTextoTest, RegistersArePaintedInTheBaseWindowColour) {
    TFrmCadVinculo vinculos(db.connection());
    TFrmCadSubGrupo subgrupos(db.connection());
    TFrmPublicacao publicacoes(db.connection());
    // Two registers take the fixed colour 0xECE9D8; the publications screen takes the colour
    // CorFaceBotao returns.
    const std::pair<QWidget*, QColor> casos[] = {
        {&vinculos, QColor(0xEC, 0xE9, 0xD8)},
        {&subgrupos, QColor(0xEC, 0xE9, 0xD8)},
        {&publicacoes, CorFaceBotao()},
    };
    for (const auto& [janela, cor] : casos)
        EXPECT_EQ(janela->palette().color(QPalette::Window), cor)
            << janela->objectName().toStdString();
}
