// The record lists and look-ups as a user reads them: the selected row reads in every cell,
// each text is whole where the window has room (the room beyond the contents goes to the
// text columns), a cut cell shows its whole text on hover, and the titles of a grid disabled
// while its window edits stay readable.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QHelpEvent>
#include <QScreen>
#include <QToolTip>
#include <functional>
#include <memory>

#include "controls/DBControles.h"
#include "controls/WidgetDriver.h"
#include "platform/ItemDelegate.h"
#include "support/PixelsTexto.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDatabase.h"
#include "ui/FrmCadSubGrupo.h"
#include "ui/FrmCadVinculo.h"
#include "ui/FrmListaVinculo.h"
#include "ui/FrmLocSubGrupo.h"
#include "ui/FrmPublicacao.h"

using controlstest::activate;

namespace {

// Converts the UTF-8 literals so that accented texts such as "Educação" reach the database intact.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// Each window under test lists at least two of these rows, which the first test asserts before
// looking at the grid.
const char* const kLinhas[] = {
    "INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2024', 'PREFEITURA')",
    "INSERT INTO NOVRA_PUBL (TIPO, BIMESTRE, EXERCICIO, LOCAL, DATA) VALUES ('RREO', '6', "
    "'2023', 'MURAL DA PREFEITURA E DIÁRIO OFICIAL DO MUNICÍPIO', '2024-01-30')",
    "INSERT INTO NOVRA_PUBL (TIPO, BIMESTRE, EXERCICIO, LOCAL, DATA) VALUES ('RGF', '3', "
    "'2024', 'MURAL DA PREFEITURA', '2024-07-30')",
    "INSERT INTO NOVRA_GRUPO (GRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('02', 'Educação', 'S', "
    "'S')",
    "INSERT INTO NOVRA_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('02', '01', "
    "'Manutenção e Desenvolvimento do Ensino - Recursos Próprios', 'S', 'S')",
    "INSERT INTO NOVRA_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('02', '02', "
    "'FUNDEB', 'S', 'N')",
    "INSERT INTO NOVRA_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, ANO, VINCULO_TCE, DESCRICAO, "
    "FINALIDADE, TIPO, TCE) VALUES ('02', '01', '000', '2024', '020100000', 'Ensino - "
    "Recursos Próprios', 'Manutenção e desenvolvimento do ensino', '03 - Municipal', 'S')",
    "INSERT INTO NOVRA_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, ANO, VINCULO_TCE, DESCRICAO, "
    "FINALIDADE, TIPO, TCE) VALUES ('02', '02', '070', '2024', '020207000', 'FUNDEB - "
    "Profissionais da Educação Básica', 'Remuneração dos profissionais do magistério', "
    "'01 - Federal', 'S')",
};

class ColunasTest : public ::testing::Test {
protected:
    // Runs before every test, on a database freshly copied from the suite template, so each test
    // starts from the same rows.
    ColunasTest() {
        for (const char* l : kLinhas) db.exec(u(l));
    }
    testsupport::TempDatabase db;
    testsupport::ScriptedDialogs dialogos;
};

// A name for SCOPED_TRACE and a factory building the window on the test's connection.
struct Janela {
    const char* nome;
    std::function<QWidget*(plat::FbConnection&)> cria;
};

const Janela kJanelas[] = {
    {"Publ. RGF/RREO", [](auto& c) { return new TFrmPublicacao(c); }},
    {"Cad. Vinculo", [](auto& c) { return new TFrmCadVinculo(c); }},
    {"sub-group register", [](auto& c) { return new TFrmCadSubGrupo(c); }},
    {"court-link look-up", [](auto& c) { return new TFrmListaVinculo(c); }},
    {"sub-group look-up", [](auto& c) { return new TFrmLocSubGrupo(c); }},
};

// Every window here is expected to name its grid DBGrid1; a null result fails the test's ASSERT.
TDBGrid* gradeDe(QWidget& janela) {
    return janela.findChild<TDBGrid*>(QStringLiteral("DBGrid1"));
}

// The cell's rectangle in the viewport, less its grid line.
QRect celula(const TDBGrid& grade, int linha, int coluna) {
    // Shrinks the rectangle to stay off the grid lines, e.g. 100×20 at (0,0) becomes 97×17 at
    // (1,1), so line pixels are not counted as text.
    return grade.visualRect(grade.model()->index(linha, coluna)).adjusted(1, 1, -2, -2);
}

// The cells of the column whose text the grid's delegate cuts, as "row r".
QStringList cortadas(TDBGrid& grade, int coluna) {
    // An empty list means no cell of the column is cut.
    QStringList linhas;
    for (int r = 0; r < grade.model()->rowCount(); ++r)
        if (testsupport::celulaCortada(grade, grade.model()->index(r, coluna)))
            linhas << QStringLiteral("row %1").arg(r);
    return linhas;
}

}  // namespace

TEST_F(ColunasTest, EveryTextIsWholeAndTheSelectedRowReadsInEveryCell) {
    for (const Janela& j : kJanelas) {
        SCOPED_TRACE(j.nome);
        std::unique_ptr<QWidget> janela(j.cria(db.connection()));
        // 900×460 is wider than the contents need, so there is spare room whose destination is
        // checked below.
        janela->resize(900, 460);
        activate(janela.get());
        TDBGrid* grade = gradeDe(*janela);
        ASSERT_TRUE(grade);
        ASSERT_GE(grade->model()->rowCount(), 2);
        // Focus and a selected first row, then processEvents, so that the grab paints the selected
        // state.
        grade->setFocus(Qt::OtherFocusReason);
        grade->selectRow(0);
        QApplication::processEvents();
        // The cut-cell and text checks below assume the program's own delegate draws the cells.
        ASSERT_TRUE(qobject_cast<plat::ItemDelegate*>(grade->itemDelegate()));
        const QHeaderView* titulos = grade->horizontalHeader();
        const QImage img = grade->viewport()->grab().toImage();
        int larguraCodigos = 0;
        for (int c = 0; c < grade->model()->columnCount(); ++c) {
            // A section at least as wide as its hint shows its title whole.
            EXPECT_GE(titulos->sectionSize(c), titulos->sectionSizeHint(c)) << "title " << c;
            EXPECT_EQ(cortadas(*grade, c), QStringList()) << "column " << c;
            // More than 10 text pixels in row 0's cell means its text shows against the selection
            // colour.
            EXPECT_GT(testsupport::pixelsDeTexto(img, celula(*grade, 0, c)), 10) << "column " << c;
            // Codes, keys and markers keep their own width; the room went elsewhere.
            const QAbstractItemView* vista = grade;
            // A column's own width is the larger of its contents' hint and its title's hint;
            // columns no wider than that count as codes.
            const int proprio = std::max(vista->sizeHintForColumn(c), titulos->sectionSizeHint(c));
            if (grade->columnWidth(c) <= proprio) larguraCodigos += grade->columnWidth(c);
        }
        // If the code columns' widths add up to less than the header, some column got more than
        // its own width.
        EXPECT_LT(larguraCodigos, titulos->length()) << "some column took the spare room";
        EXPECT_EQ(titulos->length(), grade->viewport()->width());
    }
}

// A look-up's own size was drawn for a smaller font: the window widens, within the screen,
// until the texts the user chooses by are whole.
TEST_F(ColunasTest, ALookUpWidensWithinTheScreenUntilItsTextsAreWhole) {
    // The longer description does not fit the look-up's designed width, forcing it to widen.
    db.exec(QStringLiteral("UPDATE NOVRA_SUBGRUPO SET DESCRICAO = ? WHERE SUBGRUPO = '02'"),
            {u("FUNDEB - Fundo de Manutenção e Desenvolvimento da Educação Básica")});
    TFrmLocSubGrupo janela(db.connection());
    // Read before activate, so this is the width the window was drawn with.
    const int desenhada = janela.width();
    activate(&janela);
    TDBGrid* grade = gradeDe(janela);
    ASSERT_TRUE(grade);
    ASSERT_TRUE(qobject_cast<plat::ItemDelegate*>(grade->itemDelegate()));
    EXPECT_GT(janela.width(), desenhada);
    // The widened frame must still lie inside the screen's available area.
    EXPECT_TRUE(janela.screen()->availableGeometry().contains(janela.frameGeometry()));
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        EXPECT_EQ(cortadas(*grade, c), QStringList()) << "column " << c;
}

TEST_F(ColunasTest, ACutCellShowsItsWholeTextOnHover) {
    const QString finalidade =
        u("Remuneração e valorização dos profissionais do magistério da educação básica em "
          "efetivo exercício na rede pública municipal, conforme a lei do fundo");
    db.exec(QStringLiteral("UPDATE NOVRA_VINCULO SET FINALIDADE = ?"), {finalidade});
    TFrmListaVinculo janela(db.connection());
    janela.resize(600, 400);
    activate(&janela);
    TDBGrid* grade = gradeDe(janela);
    // At 600 pixels wide the long purpose text in column 2 is cut, while the code in column 0
    // fits.
    const int colFinalidade = 2, colCodigo = 0;
    for (const auto& [coluna, esperado] :
         {std::pair{colCodigo, QString()}, std::pair{colFinalidade, finalidade}}) {
        // Hides any tip from the previous column so that it is not mistaken for this one's.
        QToolTip::hideText();
        const QRect r = grade->visualRect(grade->model()->index(0, coluna));
        // A tooltip event at the cell's centre, with the global position mapped from the viewport.
        QHelpEvent dica(QEvent::ToolTip, r.center(), grade->viewport()->mapToGlobal(r.center()));
        QApplication::sendEvent(grade->viewport(), &dica);
        // No visible tip counts as an empty text, which is what the whole code cell expects.
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), esperado)
            << "column " << coluna;
    }
    QToolTip::hideText();
}

TEST_F(ColunasTest, TheTitlesOfAGridDisabledWhileEditingReadYetLookDisabled) {
    TFrmPublicacao janela(db.connection());
    activate(&janela);
    TDBGrid* grade = gradeDe(janela);
    QHeaderView* titulos = grade->horizontalHeader();
    // Measures each title inside an inset: a section at 0, 80 wide and 24 high gives the rectangle
    // (3, 2, 74, 20).
    const auto contrastes = [&] {
        const QImage img = titulos->grab().toImage();
        std::vector<double> c;
        for (int s = 0; s < titulos->count(); ++s)
            c.push_back(testsupport::contrasteDoTexto(
                img, QRect(titulos->sectionViewportPosition(s) + 3, 2,
                           titulos->sectionSize(s) - 6, titulos->height() - 4)));
        return c;
    };
    const std::vector<double> navegando = contrastes();
    // Entering edit mode is expected to disable the grid, which the ASSERT below checks.
    janela.ModoEdicao();
    QApplication::processEvents();
    ASSERT_FALSE(grade->isEnabled());
    const std::vector<double> editando = contrastes();
    for (size_t s = 0; s < editando.size(); ++s) {
        // Still at least 4.5 while disabled, yet below the browsing contrast of the same title.
        EXPECT_GE(editando[s], 4.5) << "title " << s;
        EXPECT_LT(editando[s], navegando[s]) << "title " << s;
    }
}
