// The window, its command protocol and the module parameters file.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "GeradorTeste.h"
#include "controls/EvBtnDateEdit.h"
#include "controls/EvDateEdit.h"
#include "core/Geral.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"

using namespace testegerador;

namespace {

// Texts of every line of a combo box, in display order.
QStringList itens(const QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
}

// Replaces the module's parameters file with the given text as UTF-8; a failed open stops only
// this helper, because ASSERT in a void function returns from it and the calling test goes on.
void escreverParametros(const QString& corpo) {
    QFile f(TdmGerador::arquivoParametros());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(corpo.toUtf8());
}

}  // namespace

TEST_F(Gerador, ListsAndDefaultEntityByYear) {
    iniciar(2021, 2);
    TFrmGerador& j = abrirJanela();
    // Periods 00 to 06, a separator line of 35 dots, then the closing period; nothing is selected
    // when the window opens.
    EXPECT_EQ(itens(j.CbRef),
              QStringList({QString::fromUtf8("00 - ORÇAMENTO"), "01 - BIMESTRE", "02 - BIMESTRE",
                           "03 - BIMESTRE", "04 - BIMESTRE", "05 - BIMESTRE", "06 - BIMESTRE",
                           QString(35, QLatin1Char('.')),
                           QString::fromUtf8("07 - ENCERRAMENTO DO EXERCÍCIO")}));
    EXPECT_EQ(j.CbRef->currentIndex(), -1);
    // Consolidated first, then the entities in descending code order; with iniciar's second
    // argument 2, entity 00002 is selected.
    EXPECT_EQ(itens(j.CbEnt), QStringList({"00000 - CONSOLIDADO", "00003 - AUTARQUIA",
                                           "00002 - CAMARA", "00001 - PREFEITURA"}));
    EXPECT_EQ(j.CbEnt->currentText(), QStringLiteral("00002 - CAMARA"));
    EXPECT_EQ(j.PnTitulo->text(), QString::fromUtf8("   GERADOR XML (Layout versão 2021.1)"));
    EXPECT_TRUE(j.chkConsolidado->isHidden());
    EXPECT_FALSE(j.chkConsolidado->isChecked());
    EXPECT_EQ(j.windowTitle(), QStringLiteral("NOVRA (") + VersaoArquivo() + QLatin1Char(')'));
}

TEST_F(Gerador, TitleDatePanelAndPayablesButtonBefore2020) {
    // 77 matches no entity of the installation; before 2020 the consolidated check is shown and
    // starts checked.
    iniciar(2019, 77);
    TFrmGerador& j = abrirJanela();
    EXPECT_EQ(j.PnTitulo->text(), QString::fromUtf8("   GERADOR XML (Layout 2018 Versão 2.1)"));
    EXPECT_TRUE(j.chkConsolidado->isVisible());
    EXPECT_TRUE(j.chkConsolidado->isChecked());
    // No entity of the installation: the first line.
    EXPECT_EQ(j.CbEnt->currentIndex(), 0);
    EXPECT_EQ(j.CbEnt->count(), 3);
    EXPECT_FALSE(j.pnlData->isVisible());
    // Each reference selected in turn: only index 8 shows the date panel, and the entity combo
    // narrows from 625 to 417 pixels to make room for it; the payables button is enabled only at 3
    // and 6.
    for (int i = 0; i < j.CbRef->count(); ++i) {
        j.CbRef->setCurrentIndex(i);
        EXPECT_EQ(j.pnlData->isVisible(), i == 8) << i;
        EXPECT_EQ(j.CbEnt->width(), i == 8 ? 417 : 625);
        EXPECT_EQ(j.BtnExigibilidade->isEnabled(), i == 3 || i == 6) << i;
    }
}

TEST_F(Gerador, ParametersFileReadAndWritten) {
    iniciar(2020);
    struct Caso {
        const char* unidade;
        int indice;
    } casos[] = {{"1", 1}, {"1A", 2}, {"9", 2}, {"", 2}, {"-1", 2}};
    for (const Caso& c : casos) {
        // Sections and keys are written in a different case from the one the program reads back
        // below, so lookups must ignore case.
        escreverParametros(
            QStringLiteral("[vesko]\r\ncaminho=/Saida/Mista\r\nUNIDADE=%1\r\n"
                           "[Controlador Interno]\r\nNOME=Ana\r\nCPF=111.444.777-35\r\n")
                .arg(QString::fromLatin1(c.unidade)));
        TFrmGerador& j = abrirJanela();
        EXPECT_EQ(j.CbEnt->currentIndex(), c.indice) << c.unidade;
        EXPECT_EQ(j.EdtLocal->text(), QStringLiteral("/Saida/Mista"));
        EXPECT_EQ(j.edtNomeContrInterno->text(), QStringLiteral("Ana"));
        EXPECT_EQ(j.edtCpfContrInterno->text(), QStringLiteral("111.444.777-35"));
        // Deleting the window makes the next abrirJanela build a new one, which reads the file
        // again.
        delete janela.data();
    }

    TFrmGerador& j = abrirJanela();
    j.CbEnt->setCurrentIndex(1);
    j.EdtLocal->setText(QStringLiteral("/outra/Pasta"));
    j.edtNomeContrInterno->setText(QStringLiteral("Bia"));
    j.edtCpfContrInterno->setText(QStringLiteral("52998224725"));
    dm().gravarParametros();
    const plat::IniFile ini(TdmGerador::arquivoParametros());
    EXPECT_EQ(ini.readString("VESKO", "CAMINHO", {}), QStringLiteral("/outra/Pasta"));
    EXPECT_EQ(ini.readString("VESKO", "UNIDADE", {}), QStringLiteral("1"));
    EXPECT_EQ(ini.readString("CONTROLADOR INTERNO", "NOME", {}), QStringLiteral("Bia"));
    EXPECT_EQ(ini.readString("CONTROLADOR INTERNO", "CPF", {}), QStringLiteral("529.982.247-25"));
    // The path read back through the module gains a trailing separator.
    EXPECT_EQ(dm().getCaminhoArquivos(), QStringLiteral("/outra/Pasta/"));
}

TEST_F(Gerador, CommandsActOnTheirClassesOnly) {
    iniciar(2020);
    TFrmGerador& j = abrirJanela();
    TdmGerador& m = dm();

    // PEGA_TEXTO on a label, or on no widget, leaves the result unchanged.
    QVariant r = QStringLiteral("intacto");
    QLabel rotulo;
    m.comandoEdit(QStringLiteral("PEGA_TEXTO"), {}, r, &rotulo);
    EXPECT_EQ(r.toString(), QStringLiteral("intacto"));
    m.comandoEdit(QStringLiteral("PEGA_TEXTO"), {}, r, nullptr);
    EXPECT_EQ(r.toString(), QStringLiteral("intacto"));
    // The date edit holds a serial day number; PEGA_DATA returns it as a double and PEGA_TEXTO as
    // day/month/year text.
    j.EvDataIni->setDateValue(43525);
    m.comandoEdit(QStringLiteral("PEGA_DATA"), {}, r, j.EvDataIni);
    EXPECT_EQ(r.toDouble(), 43525.0);
    m.comandoEdit(QStringLiteral("PEGA_TEXTO"), {}, r, j.EvDataIni);
    EXPECT_EQ(r.toString(), QStringLiteral("01/03/2019"));
    m.comandoEdit(QStringLiteral("HABILITAR"), false, r, j.EdtLocal);
    EXPECT_FALSE(j.EdtLocal->isEnabled());

    QString texto = QStringLiteral("x");
    // An unknown combo command clears the text output.
    m.comandoCombo(QStringLiteral("DESCONHECIDO"), {}, texto, j.CbRef);
    EXPECT_TRUE(texto.isEmpty());
    m.comandoCombo(QStringLiteral("SET_INDEX"), QStringLiteral("3"), texto, j.CbRef);
    m.comandoCombo(QStringLiteral("PEGA_INDEX"), {}, texto, j.CbRef);
    EXPECT_EQ(texto, QStringLiteral("3"));
    m.comandoCombo(QStringLiteral("PEGA_TEXTO"), {}, texto, j.CbRef);
    EXPECT_EQ(texto, QStringLiteral("03 - BIMESTRE"));
    // A non-integer index text raises the platform's conversion error instead of being ignored.
    EXPECT_THROW(m.comandoCombo(QStringLiteral("SET_INDEX"), QStringLiteral("1A"), texto, j.CbRef),
                 plat::EConvertError);

    // A class derived from the rapid-fire button is left alone.
    TEvBtnDateEdit derivado;
    // Only the exact button class is acted on.
    m.comandoBotao(QStringLiteral("HABILITAR"), false, &derivado);
    EXPECT_TRUE(derivado.isEnabled());
    m.comandoBotao(QStringLiteral("HABILITAR"), false, j.sb);
    EXPECT_FALSE(j.sb->isEnabled());

    // TOTAL 0, then TOTAL 4, starts the count from zero with a total of 4; INCREMENTAR adds one
    // step and POSICAO sets an absolute value.
    m.comandoProgresso(QStringLiteral("TOTAL"), 0, j.p3);
    m.comandoProgresso(QStringLiteral("TOTAL"), 4, j.p3);
    m.comandoProgresso(QStringLiteral("INCREMENTAR"), {}, j.p3);
    m.comandoProgresso(QStringLiteral("INCREMENTAR"), {}, j.p3);
    EXPECT_EQ(j.p3->value(), 2);
    m.comandoProgresso(QStringLiteral("POSICAO"), 4, j.p3);
    EXPECT_EQ(j.p3->value(), 4);
}

TEST_F(Gerador, FolderButtonKeepsTheCaseAndAddsTheSeparator) {
    iniciar(2020);
    TFrmGerador& j = abrirJanela();
    testsupport::ScriptedDialogs roteiro;
    // The scripted dialog answers the folder question; the chosen path keeps its case and gets a
    // trailing slash.
    roteiro.answerFolder(QStringLiteral("/home/Usuario/Saida"));
    j.sb->click();
    EXPECT_EQ(j.EdtLocal->text(), QStringLiteral("/home/Usuario/Saida/"));
    ASSERT_EQ(roteiro.records().size(), 1u);
    EXPECT_EQ(roteiro.records()[0].caption,
              QString::fromUtf8("Selecione onde o Arquivo será Gerado"));
    // An empty answer stands for a cancelled dialog, and the edit keeps its text.
    roteiro.answerFolder(QString());
    j.sb->click();
    EXPECT_EQ(j.EdtLocal->text(), QStringLiteral("/home/Usuario/Saida/"));
}
