// The main window on a temporary suite: first showing (connection, client and year, the
// court tables' import under the wait window), the caption, the side panels, the error log,
// the child window and "Sair".
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWindow>

#include "SuiteUi.h"
#include "core/DM.h"
#include "core/Geral.h"
#include "generator/DmGerador.h"
#include "generator/FrmGerador.h"
#include "generator/TabelaProdutores.h"
#include "platform/Application.h"
#include "platform/DataPacket.h"
#include "platform/Field.h"
#include "platform/RecordSet.h"
#include "support/GeracaoHeadless.h"
#include "support/LocaleDaBibliotecaC.h"
#include "support/PastaSomenteLeitura.h"
#include "support/PdfText.h"
#include "support/PercursoTab.h"
#include "ui/DMImg.h"
#include "ui/DmCadVinculo.h"
#include "ui/FrmCadVinculo.h"
#include "ui/FrmPrincipal.h"
#include "ui/FPeltaEntidade.h"
#include "ui/FrmContaBancaria.h"
#include "ui/FrmExtra.h"
#include "ui/FrmPublicacao.h"
#include "ui/FrmReceitaDed.h"
#include "ui/FrmUnidOrc.h"
#include "ui/FrmVinculo.h"
#include "ui/InicioNovra.h"

using testsupport::DialogRecord;

namespace {
QString u(const char* s) {
    return QString::fromUtf8(s);
}

int conta(SuiteUi& suite, const char* tabela) {
    return suite.banco()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela)))
        .toInt();
}

void tocaArquivo(const QString& caminho, const QDateTime& quando) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.flush();
    f.setFileTime(quando, QFileDevice::FileModificationTime);
}

// Clicks a button of the main window that opens a screen: the screen is shown once,
// modally, over the main window, `usa` works it while shown, and it is freed when closed.
void clicaModal(SuiteUi& suite, QWidget& principal, QToolButton* botao,
                const std::function<void(QDialog&)>& usa) {
    suite.dialogos.clear();
    QPointer<QDialog> aberta;
    suite.dialogos.onModal([&](QDialog& d) {
        aberta = &d;
        EXPECT_EQ(d.parentWidget(), &principal);
        d.show();
        QApplication::processEvents();
        usa(d);
        d.reject();
        return int(QDialog::Rejected);
    });
    botao->click();
    ASSERT_EQ(suite.dialogos.records().size(), 1u);
    EXPECT_EQ(suite.dialogos.records().front().kind, DialogRecord::Modal);
    EXPECT_FALSE(aberta);
}
}  // namespace

TEST(FrmPrincipal, FirstStartImportsUnderTheWaitWindowAndASecondStartDoesNot) {
    SuiteUi suite;
    suite.banco().exec(
        QStringLiteral("INSERT INTO NOVRA_GRUPO (GRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('1', "
                       "'Antiga', 'N', 'N')"));
    suite.pacotesPadrao();
    // A breakdown text longer than its column (150) is cut to it.
    suite.desdobros({{"1", "01", "000", QString(200, QLatin1Char('A')), "S"},
                     {"2", "02", "001", u("Remuneração do Magistério"), "S"}});
    {
        ObservaAguarde aguarde;
        ModulosNovra& m = suite.inicia();
        EXPECT_EQ(DM->parent(), QCoreApplication::instance());
        EXPECT_EQ(DM->objectName(), QStringLiteral("DM"));
        m.principal->show();
        EXPECT_EQ(aguarde.mensagens, QStringList{u("Importando Vínculo do NOVRA")});
        EXPECT_TRUE(suite.dialogos.records().empty())
            << suite.dialogos.texts().front().toStdString();
        EXPECT_FALSE(plat::terminateRequested());
        EXPECT_EQ(m.principal->Exerc->text(), QStringLiteral("Ex: 2020"));
        EXPECT_EQ(m.principal->Scliente->text(), u("PREFEITURA MUNICIPAL DE SÃO TESTE"));
        EXPECT_EQ(m.principal->lblAno->text(), QStringLiteral("SICAP 2020"));
    }
    EXPECT_EQ(conta(suite, "NOVRA_GRUPO"), 2);
    EXPECT_EQ(conta(suite, "NOVRA_SUBGRUPO"), 3);
    EXPECT_EQ(conta(suite, "NOVRA_VINCULO"), 2);
    auto& db = suite.banco();
    // The existing group takes the file's description and markers.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT DESCRICAO || TCE || DESDOBRA FROM NOVRA_GRUPO "
                                       "WHERE GRUPO = '1'"))
                  .toString(),
              u("Recursos PrópriosSS"));
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VINCULO WHERE ANO = '2020'")).toInt(),
        2);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT CHAR_LENGTH(DESCRICAO) FROM NOVRA_VINCULO "
                                       "WHERE GRUPO = '1'"))
                  .toInt(),
              150);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT VINCULO_TCE || '|' || DESCRICAO FROM NOVRA_VINCULO "
                                       "WHERE GRUPO = '2'"))
                  .toString(),
              u("202001|Remuneração do Magistério"));

    // Second start: the year has links, no file is looked for (even missing), no wait window.
    QFile::remove(suite.pastaTabdef() + QStringLiteral("NOVRA_SUBGRUPO.XML"));
    ObservaAguarde aguarde;
    ModulosNovra& m = suite.inicia();
    m.principal->show();
    EXPECT_TRUE(aguarde.mensagens.isEmpty());
    EXPECT_TRUE(suite.dialogos.records().empty());
    EXPECT_EQ(conta(suite, "NOVRA_VINCULO"), 2);
}

namespace {
// What the wait window and the main window had been through when a record set first changed.
class PrimeiraMudanca : public plat::RecordSetObserver {
public:
    PrimeiraMudanca(plat::RecordSet& rs, const ObservaAguarde& aguarde, const QWidget& principal)
        : rs_(&rs), aguarde_(aguarde), principal_(principal) {
        rs.addObserver(this);
    }
    ~PrimeiraMudanca() override {
        if (rs_) rs_->removeObserver(this);
    }
    void dataEvent(plat::DataEvent, int) override {
        if (pinturas >= 0) return;
        pinturas = aguarde_.pinturas;
        exposta = ObservaAguarde::exposta();
        const QWindow* janela = principal_.windowHandle();
        principalExposta = janela && janela->isExposed();
    }
    void dataSetDestroyed(plat::RecordSet&) override { rs_ = nullptr; }

    int pinturas = -1;  // -1: no change seen
    bool exposta = false;
    bool principalExposta = false;

private:
    plat::RecordSet* rs_;
    const ObservaAguarde& aguarde_;
    const QWidget& principal_;
};
}  // namespace

// The work under the wait window holds the thread, so the window must be exposed and painted
// before it starts: before the import loads its first reference file (the main window
// behind it too), and before ABRE creates the child. Offscreen, this is the order of exposure, paint and work; the picture a
// real display shows was looked at under Xvfb.
TEST(FrmPrincipal, TheWaitWindowIsPaintedBeforeTheWorkItAnnounces) {
    SuiteUi suite;
    suite.banco();
    suite.pacotesPadrao();
    ObservaAguarde aguarde;
    ModulosNovra& m = suite.inicia();
    {
        PrimeiraMudanca carga(*DM->CdsXml, aguarde, *m.principal);
        m.principal->show();
        ASSERT_EQ(aguarde.mensagens, QStringList{u("Importando Vínculo do NOVRA")});
        EXPECT_TRUE(carga.exposta);
        EXPECT_GT(carga.pinturas, 0);
        EXPECT_TRUE(carga.principalExposta);
    }
    EXPECT_EQ(conta(suite, "NOVRA_VINCULO"), 4);

    aguarde.pinturas = 0;
    int pinturas = -1;
    bool exposta = false;
    QPointer<QWidget> filha = m.principal->ABRE([&] {
        pinturas = aguarde.pinturas;
        exposta = ObservaAguarde::exposta();
        return new QWidget();
    });
    ASSERT_TRUE(filha);
    EXPECT_TRUE(exposta);
    EXPECT_GT(pinturas, 0);
}

TEST(FrmPrincipal, ARefusedRowRollsTheWholeImportBackWithTheReasonNamed) {
    SuiteUi suite;
    suite.banco();
    suite.pacotesPadrao();
    // A breakdown of a sub-group the file does not have: the foreign key refuses it.
    suite.desdobros({{"1", "01", "000", u("Geral"), "S"}, {"9", "99", "001", u("Órfão"), "S"}});
    ModulosNovra& m = suite.inicia();
    m.principal->show();
    ASSERT_EQ(suite.dialogos.records().size(), 1u);
    const DialogRecord& r = suite.dialogos.records().front();
    EXPECT_EQ(r.caption, QStringLiteral("Erro"));
    EXPECT_EQ(r.icon, plat::MsgIcon::Error);
    EXPECT_TRUE(r.text.startsWith(u("Erro ao importar o Desdobro 9.99.001-Órfão\r")))
        << r.text.toStdString();
    EXPECT_TRUE(r.text.contains(QStringLiteral("FOREIGN KEY"))) << r.text.toStdString();
    // Groups and sub-groups written before are rolled back too.
    EXPECT_EQ(conta(suite, "NOVRA_GRUPO"), 0);
    EXPECT_EQ(conta(suite, "NOVRA_SUBGRUPO"), 0);
    EXPECT_EQ(conta(suite, "NOVRA_VINCULO"), 0);
    EXPECT_FALSE(plat::terminateRequested());

    // Mended, the next start imports.
    suite.pacotesPadrao();
    suite.dialogos.clear();
    suite.inicia().principal->show();
    EXPECT_TRUE(suite.dialogos.records().empty());
    EXPECT_EQ(conta(suite, "NOVRA_VINCULO"), 4);
}

// A key the column would cut, a key given twice and a missing column refuse the whole import
// with one message naming the file (and the row and key); the tables stay as they were.
TEST(FrmPrincipal, TheImportRefusesKeysItWouldChangeAndNamesTheFile) {
    const QString s = QStringLiteral("S"), n = QStringLiteral("N");
    const QStringList colunasGrupo{"GRUPO", "DESCRICAO", "TCE", "DESDOBRA"};
    const QStringList colunasSubgrupo{"GRUPO", "SUBGRUPO", "DESCRICAO", "TCE", "DESDOBRA"};
    const struct Caso {
        const char* nome;
        const char* arquivo;
        QStringList colunas;
        std::vector<QStringList> linhas;
        const char* mensagem;  // %1: the file
    } casos[] = {
        // Cut, "01999" would have become group "0199"; merged, the second description would
        // have replaced the first; the other files agree with both, so nothing else fails.
        {"chave longa",
         "NOVRA_GRUPO.XML",
         colunasGrupo,
         {{"1", u("Recursos Próprios"), s, s},
          {"2", u("Educação"), s, n},
          {"01999", u("Saúde"), s, n}},
         "Erro ao importar o Grupo 01999-Saúde\rO arquivo \"%1\", linha 3: o valor \"01999\" "
         "da coluna GRUPO tem mais de 4 caracteres. Nada foi importado."},
        {"chave repetida",
         "NOVRA_SUBGRUPO.XML",
         colunasSubgrupo,
         {{"1", "01", u("Tesouro Municipal"), s, s},
          {"2", "01", u("Manutenção do Ensino"), s, n},
          {"2", "02", u("Fundo da Educação Básica"), s, n},
          {"2", "01", u("Ensino de novo"), s, n}},
         "Erro ao importar o Subgrupo 2.01-Ensino de novo\rO arquivo \"%1\", linha 4: o "
         "código repete o da linha 2. Nada foi importado."},
        // As the database compares keys: trailing blanks aside.
        {"chave repetida com branco",
         "NOVRA_SUBGRUPO.XML",
         colunasSubgrupo,
         {{"1", "01", u("Tesouro Municipal"), s, s},
          {"2", "01 ", u("Manutenção do Ensino"), s, n},
          {"2", "02", u("Fundo da Educação Básica"), s, n},
          {"2", "01", u("Ensino de novo"), s, n}},
         "Erro ao importar o Subgrupo 2.01-Ensino de novo\rO arquivo \"%1\", linha 4: o "
         "código repete o da linha 2. Nada foi importado."},
        // The connection's code page would have stored "?7", another code.
        {"chave fora da página de código",
         "NOVRA_GRUPO.XML",
         colunasGrupo,
         {{"1", u("Recursos Próprios"), s, s},
          {"2", u("Educação"), s, n},
          {u("Ł7"), u("Saúde"), s, n}},
         "Erro ao importar o Grupo Ł7-Saúde\rO arquivo \"%1\", linha 3: o valor \"Ł7\" da "
         "coluna GRUPO tem o caractere \"Ł\", que a base de dados não representa. Nada foi "
         "importado."},
        {"coluna ausente",
         "NOVRA_GRUPO.XML",
         {"GRUPO", "TCE", "DESDOBRA"},
         {{"1", s, s}},
         "Erro ao Importar os Vinculos do NOVRA\rO arquivo \"%1\" não tem a coluna "
         "DESCRICAO."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        SuiteUi suite;
        suite.banco().exec(
            QStringLiteral("INSERT INTO NOVRA_GRUPO (GRUPO, DESCRICAO, TCE, DESDOBRA) VALUES "
                           "('9', 'Antiga', 'N', 'N')"));
        suite.pacotesPadrao();
        suite.pacote(QString::fromLatin1(c.arquivo), c.colunas, c.linhas);
        suite.inicia().principal->show();
        const auto& caixas = suite.dialogos.records();
        EXPECT_EQ(caixas.size(), 1u);
        const QString texto = caixas.empty() ? QString() : caixas.front().text;
        EXPECT_EQ(texto.toStdString(),
                  u(c.mensagem).arg(suite.pastaTabdef() + QLatin1String(c.arquivo)).toStdString());
        if (!caixas.empty()) {
            EXPECT_EQ(caixas.front().caption, QStringLiteral("Erro"));
        }
        EXPECT_EQ(suite.banco()
                      .scalar(QStringLiteral("SELECT LIST(GRUPO || '=' || DESCRICAO) FROM "
                                             "NOVRA_GRUPO"))
                      .toString(),
                  QStringLiteral("9=Antiga"));
        EXPECT_EQ(conta(suite, "NOVRA_SUBGRUPO"), 0);
        EXPECT_EQ(conta(suite, "NOVRA_VINCULO"), 0);
        EXPECT_FALSE(plat::terminateRequested());
    }
}

// A blank after a code, in the file (a packet written from fixed-width columns) or in the
// table, makes no other key, as in the database: the row is found and updated, and a new
// key is stored without it. Before, the row was inserted again and the import failed on the
// primary key at every start.
TEST(FrmPrincipal, TheImportFindsKeysAsTheDatabaseComparesThem) {
    const QString s = QStringLiteral("S"), n = QStringLiteral("N");
    const QStringList colunasGrupo{"GRUPO", "DESCRICAO", "TCE", "DESDOBRA"};
    const char* grupos =
        "SELECT LIST(c, ';') FROM (SELECT '[' || GRUPO || ']' || DESCRICAO c FROM NOVRA_GRUPO "
        "ORDER BY GRUPO)";
    const struct Caso {
        const char* nome;
        const char* antes;  // rows of the tables before the import
        const char* arquivo;
        QStringList colunas;
        std::vector<QStringList> linhas;
        const char* consulta;
        const char* depois;
    } casos[] = {
        {"branco no arquivo",
         "INSERT INTO NOVRA_GRUPO VALUES ('1', 'Antiga', 'N', 'N')",
         "NOVRA_GRUPO.XML",
         colunasGrupo,
         {{"1 ", u("Recursos Próprios"), s, s}, {"2", u("Educação"), s, n}},
         grupos,
         "[1]Recursos Próprios;[2]Educação"},
        {"branco na tabela",
         "INSERT INTO NOVRA_GRUPO VALUES ('1 ', 'Antiga', 'N', 'N')",
         "NOVRA_GRUPO.XML",
         colunasGrupo,
         {{"1", u("Recursos Próprios"), s, s}, {"2", u("Educação"), s, n}},
         grupos,
         "[1 ]Recursos Próprios;[2]Educação"},
        {"chave nova com branco",
         "INSERT INTO NOVRA_GRUPO VALUES ('2', 'Antiga', 'N', 'N')",
         "NOVRA_GRUPO.XML",
         colunasGrupo,
         {{"1", u("Recursos Próprios"), s, s},
          {"2  ", u("Educação"), s, n},
          {"3 ", u("Saúde"), s, n}},
         grupos,
         "[1]Recursos Próprios;[2]Educação;[3]Saúde"},
        {"branco na segunda coluna da chave",
         "EXECUTE BLOCK AS BEGIN INSERT INTO NOVRA_GRUPO VALUES ('2', 'Antiga', 'N', 'N'); "
         "INSERT INTO NOVRA_SUBGRUPO VALUES ('2', '01', 'Antigo', 'N', 'N'); END",
         "NOVRA_SUBGRUPO.XML",
         {"GRUPO", "SUBGRUPO", "DESCRICAO", "TCE", "DESDOBRA"},
         {{"1", "01", u("Tesouro Municipal"), s, s},
          {"2", "01 ", u("Manutenção do Ensino"), s, n},
          {"2", "02", u("Fundo da Educação Básica"), s, n}},
         "SELECT LIST(c, ';') FROM (SELECT '[' || GRUPO || '.' || SUBGRUPO || ']' || DESCRICAO "
         "c FROM NOVRA_SUBGRUPO ORDER BY GRUPO, SUBGRUPO)",
         "[1.01]Tesouro Municipal;[2.01]Manutenção do Ensino;[2.02]Fundo da Educação Básica"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        SuiteUi suite;
        suite.banco().exec(QString::fromUtf8(c.antes));
        suite.pacotesPadrao();
        suite.pacote(QString::fromLatin1(c.arquivo), c.colunas, c.linhas);
        suite.inicia().principal->show();
        const std::vector<QString> caixas = suite.dialogos.texts();
        EXPECT_TRUE(caixas.empty()) << caixas.front().toStdString();
        EXPECT_EQ(suite.banco().scalar(u(c.consulta)).toString().toStdString(), c.depois);
        EXPECT_EQ(conta(suite, "NOVRA_VINCULO"), 4);
    }
}

TEST(FrmPrincipal, MissingOrUnreadableReferenceFilesWriteNothing) {
    SuiteUi suite;
    suite.banco();
    suite.pacotesPadrao();
    QFile::remove(suite.pastaTabdef() + QStringLiteral("NOVRA_SUBGRUPO.XML"));
    ObservaAguarde aguarde;
    suite.inicia().principal->show();
    EXPECT_EQ(suite.dialogos.texts(),
              std::vector<QString>{
                  u("Efetue a atualização dos Arquivos Auxiliares do TABDEF(KOLDEV8)!")});
    EXPECT_TRUE(aguarde.mensagens.isEmpty());
    EXPECT_EQ(conta(suite, "NOVRA_GRUPO"), 0);

    // A sub-group file that is no packet: the general message names the file; the groups
    // written before it are rolled back.
    QFile lixo(suite.pastaTabdef() + QStringLiteral("novra_subgrupo.xml"));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write("\x01\x02 not a packet");
    lixo.close();
    suite.dialogos.clear();
    suite.inicia().principal->show();
    ASSERT_EQ(suite.dialogos.records().size(), 1u);
    const QString texto = suite.dialogos.records().front().text;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Erro ao Importar os Vinculos do NOVRA\r")));
    EXPECT_TRUE(texto.contains(QStringLiteral("novra_subgrupo.xml"))) << texto.toStdString();
    EXPECT_EQ(conta(suite, "NOVRA_GRUPO"), 0);
}

TEST(FrmPrincipal, ADatabaseThatCannotBeOpenedEndsTheProgramWithOneMessage) {
    SuiteUi suite;  // no database file
    ObservaAguarde aguarde;
    suite.inicia().principal->show();
    EXPECT_TRUE(plat::terminateRequested());
    ASSERT_EQ(suite.dialogos.records().size(), 1u);
    EXPECT_EQ(suite.dialogos.records().front().caption, QStringLiteral("Erro na Base de Dados"));
    EXPECT_TRUE(aguarde.mensagens.isEmpty());
}

TEST(FrmPrincipal, CaptionRules) {
    QTemporaryDir dir;
    const QString pasta = dir.path() + QLatin1Char('/');
    const QDateTime datado(QDate(2019, 3, 14), QTime(9, 26, 53));
    const QDateTime proprio(QDate(2021, 7, 1), QTime(18, 5, 0));
    tocaArquivo(pasta + QStringLiteral("novra"), proprio);
    struct Caso {
        QStringList arquivos;  // besides the program
        bool design;
        QString titulo;
    };
    const QString atualizado = u("ZORP 8.0 - MÓDULO NOVRA - Atualizado dia ");
    const Caso casos[] = {
        {{}, false, QStringLiteral("FrmPrincipalNOVRA2018")},
        {{}, true, QStringLiteral("FrmPrincipalNOVRA2018 (Debug)")},
        {{"NOVRA8.EXE", "NOVRA2018.EXE"},
         true,
         atualizado + QStringLiteral("14/03/2019 09:26:53") + u(" - Versão: ") + VersaoArquivo() +
             QStringLiteral(" (Debug)")},
        // Names found without regard to case.
        {{"novra8.exe", "Novra2018.exe"},
         false,
         atualizado + QStringLiteral("14/03/2019 09:26:53") + u(" - Versão: ") + VersaoArquivo()},
        // Without the dated file, the program's own file gives the date.
        {{"NOVRA8.EXE"},
         false,
         atualizado + QStringLiteral("01/07/2021 18:05:00") + u(" - Versão: ") + VersaoArquivo()},
    };
    for (const Caso& c : casos) {
        for (const QString& a : QDir(pasta).entryList(QDir::Files))
            if (a != QLatin1String("novra")) QFile::remove(pasta + a);
        for (const QString& a : c.arquivos) tocaArquivo(pasta + a, datado);
        plat::setProgramFilePath(pasta + QStringLiteral("novra"));
        QStringList args{pasta + QStringLiteral("novra"), QStringLiteral("x")};
        if (c.design) args << QStringLiteral("design");
        plat::setCommandLineArguments(args);
        TFrmPrincipalNOVRA2018 janela;
        EXPECT_EQ(janela.windowTitle(), c.titulo) << c.arquivos.join(',').toStdString();
        EXPECT_EQ(janela.VRS->text(), QStringLiteral("Vrs: ") + VersaoArquivo());
        EXPECT_EQ(janela.lblAno->text(), QStringLiteral("KAVEL 2018"));
    }
    plat::setProgramFilePath({});
    plat::setCommandLineArguments({});
}

TEST(FrmPrincipal, SidePanelsCentreTheClientAreaAndAreNeverNegative) {
    struct Caso {
        int janela, lado;
    } casos[] = {{1280, 128}, {1025, 1}, {1024, 0}, {1023, 0}, {800, 0}, {1920, 448}, {1600, 288}};
    // The width goes through the program's rounding, whatever the C library's locale.
    for (const char* locale : testsupport::kLocalesDaBibliotecaC) {
        testsupport::LocaleDaBibliotecaC emVigor(locale);
        for (const Caso& c : casos)
            EXPECT_EQ(TFrmPrincipalNOVRA2018::larguraLateral(c.janela), c.lado)
                << locale << " " << c.janela;
    }

    SuiteUi suite;
    testsupport::LocaleDaBibliotecaC usuario("pt_BR.UTF-8");
    ModulosNovra& m = suite.abrePadrao();
    m.principal->resize(1280, 800);
    EXPECT_EQ(m.principal->PLeft->width(), 128);
    EXPECT_EQ(m.principal->PRight->width(), 128);
    m.principal->resize(900, 700);
    EXPECT_EQ(m.principal->PLeft->width(), 0);
    EXPECT_EQ(m.principal->PRight->width(), 0);
}

TEST(FrmPrincipal, ButtonsOfTheGroupBar) {
    SuiteUi suite;
    TFrmPrincipalNOVRA2018 janela;
    EXPECT_TRUE(janela.SpeedButton10->isHidden());
    EXPECT_EQ(janela.SpeedButton10->text(), u("Receitas Deduç."));
    for (QToolButton* b : {janela.SpeedButton2, janela.SpeedButton4, janela.SpeedButton5,
                           janela.SpeedButton6, janela.SpeedButton8, janela.SpeedButton11}) {
        EXPECT_FALSE(b->isHidden()) << b->text().toStdString();
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    }
    EXPECT_TRUE(janela.SpeedButton7->isEnabled());
    EXPECT_TRUE(janela.SpeedButton9->isEnabled());
    EXPECT_EQ(janela.SpeedButton9->text(), QStringLiteral("Publ. RGF/RREO"));
    EXPECT_TRUE(janela.SpeedButton6->isEnabled());
    EXPECT_EQ(janela.SpeedButton6->text(), QStringLiteral("Cad. Vinculo"));
    EXPECT_TRUE(janela.SpeedButton1->isEnabled());
    EXPECT_EQ(janela.SpeedButton1->text(), QStringLiteral("Sair"));
}

TEST(FrmPrincipal, SairStaysReadableInEveryState) {
    // The white caption needs a dark face at rest, under the mouse, pressed and disabled.
    SuiteUi suite;
    TFrmPrincipalNOVRA2018& janela = *suite.abrePadrao().principal;
    QToolButton* sair = janela.SpeedButton1;
    const struct {
        const char* estado;
        std::function<void(bool)> poe;
    } estados[] = {
        {"rest", [](bool) {}},
        {"hover", [sair](bool sim) { sair->setAttribute(Qt::WA_UnderMouse, sim); }},
        {"pressed", [sair](bool sim) { sair->setDown(sim); }},
        {"disabled", [sair](bool sim) { sair->setEnabled(!sim); }},
    };
    for (const auto& e : estados) {
        e.poe(true);
        const QImage faixa = janela.RzPanel1->grab().toImage();
        const QRect b = sair->geometry();
        const int face = qGray(faixa.pixel(b.left() + 2, b.center().y()));
        const QPalette::ColorGroup grupo =
            sair->isEnabled() ? QPalette::Active : QPalette::Disabled;
        const int texto = qGray(sair->palette().color(grupo, QPalette::ButtonText).rgb());
        EXPECT_LT(face, 100) << e.estado;
        EXPECT_GT(texto - face, 100) << e.estado;
        e.poe(false);
    }
}

TEST(FrmPrincipal, ErrorLogWithoutFileSaysSoAndWithOnePreviewsItsPages) {
    SuiteUi suite;
    ModulosNovra& m = suite.abrePadrao();
    suite.dialogos.clear();

    m.principal->SpeedButton7->click();
    ASSERT_EQ(suite.dialogos.records().size(), 1u);
    EXPECT_EQ(suite.dialogos.records().front().text, u("Não há registros de Log!"));
    EXPECT_EQ(suite.dialogos.records().front().caption, u("Atenção"));
    EXPECT_EQ(suite.dialogos.records().front().icon, plat::MsgIcon::Information);

    // A log of two files, as a run writes it (the name in another case).
    plat::RecordSet log;
    log.setFieldDefs({plat::FieldDef::string(QStringLiteral("ARQUIVO"), 100),
                      plat::FieldDef::string(QStringLiteral("TIPOERRO"), 30),
                      plat::FieldDef::string(QStringLiteral("PROBLEMA"), 255),
                      plat::FieldDef::string(QStringLiteral("CORRECAO"), 255)});
    log.createDataSet();
    const QStringList linhas[] = {
        {"Orgao.xml", "Impeditivo", u("Órgão sem código"), u("Informe o código")},
        {"Orgao.xml", "Indicativo", u("Nome vazio"), u("Informe o nome")},
        {"Credor.xml", "Indicativo", u("CPF inválido"), u("Corrija o CPF do credor")}};
    for (const QStringList& l : linhas) {
        log.append();
        for (int i = 0; i < 4; ++i) log.setText(i, l[i]);
        log.post();
    }
    plat::datapacket::saveToFile(log, suite.pastaPrograma() + QStringLiteral("log_novra.xml"));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("log.pdf"));
    suite.dialogos.onPreview = [&](const QString&, const std::function<void(QPrinter*)>& render) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        render(&printer);
    };
    suite.dialogos.clear();
    m.principal->SpeedButton7->click();
    ASSERT_EQ(suite.dialogos.records().size(), 1u);
    EXPECT_EQ(suite.dialogos.records().front().kind, DialogRecord::ReportPreview);
    EXPECT_EQ(suite.dialogos.records().front().owner, m.principal.get());
    EXPECT_EQ(DM->CdsLog->recordCount(), 3);
    const QStringList paginas = testsupport::pdfPages(pdf);
    ASSERT_EQ(paginas.size(), 2);  // one file per page
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Orgao.xml")));
    EXPECT_TRUE(paginas[1].contains(u("Corrija o CPF do credor")));

    // An empty log (a later run without problems): a report without rows.
    log.emptyDataSet();
    plat::datapacket::saveToFile(log, suite.pastaPrograma() + QStringLiteral("log_novra.xml"));
    suite.dialogos.clear();
    m.principal->SpeedButton7->click();
    ASSERT_EQ(suite.dialogos.records().size(), 1u);
    EXPECT_EQ(suite.dialogos.records().front().kind, DialogRecord::ReportPreview);
    EXPECT_EQ(DM->CdsLog->recordCount(), 0);
}

// A program installed where its user cannot write: the run keeps its log in the user's data
// folder, tells its result with the report, and "Log de Erros" finds the log there.
TEST(FrmPrincipal, ARunInAReadOnlyProgramFolderLeavesItsLogWhereLogDeErrosFindsIt) {
    SuiteUi suite;
    suite.banco().exec(
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, CODAUDESP) VALUES "
                       "(1, 'PREFEITURA', '11.111.111/0001-11', 12)"));
    suite.banco().exec(QStringLiteral("UPDATE CADCLI SET EMPRESA = 1"));
    ModulosNovra& m = suite.abrePadrao();
    TFrmPrincipalNOVRA2018& p = *m.principal;
    p.SpeedButton3->click();
    ASSERT_TRUE(p.filhaVisivel());
    auto* gerador = qobject_cast<TFrmGerador*>(p.filhaVisivel()->widget());
    ASSERT_TRUE(gerador);
    testsupport::OpcoesGeracao o;
    o.entidade = 1;
    o.pastaSaida = suite.raiz() + QStringLiteral("saida/");
    QDir().mkpath(o.pastaSaida);
    testsupport::preencherJanela(*gerador, o);
    // One file of the run, its producer left out on purpose: one indicative row.
    auto& tabela = gerador->dmGerador()->Produtores;
    tabela.resize(1);
    tabela.front().gera = nullptr;

    testsupport::PastaSomenteLeitura somenteLeitura(suite.pastaPrograma());
    if (!somenteLeitura.efetiva()) GTEST_SKIP() << "the program folder stays writable here";
    suite.dialogos.clear();
    gerador->RzBitBtn1->click();
    ASSERT_EQ(suite.dialogos.records().size(), 2u);
    EXPECT_EQ(suite.dialogos.records()[0].text, u("Arquivos gerados com erros Indicativos!"));
    EXPECT_EQ(suite.dialogos.records()[1].kind, DialogRecord::ReportPreview);
    EXPECT_FALSE(QFile::exists(suite.pastaPrograma() + QStringLiteral("LOG_NOVRA.XML")));

    suite.dialogos.clear();
    p.SpeedButton7->click();
    ASSERT_EQ(suite.dialogos.records().size(), 1u);
    EXPECT_EQ(suite.dialogos.records().front().kind, DialogRecord::ReportPreview);
    ASSERT_EQ(DM->CdsLog->recordCount(), 1);
    DM->CdsLog->first();
    EXPECT_EQ(DM->CdsLog->fieldByName(QStringLiteral("ARQUIVO")).text(),
              QStringLiteral("Orgao.XML"));
}

TEST(FrmPrincipal, SairClosesTheChildFirstThenAsks) {
    SuiteUi suite;
    ModulosNovra& m = suite.abrePadrao();
    TFrmPrincipalNOVRA2018& p = *m.principal;
    suite.dialogos.clear();

    auto gerador = [&p]() -> TFrmGerador* {
        return p.filhaVisivel() ? qobject_cast<TFrmGerador*>(p.filhaVisivel()->widget()) : nullptr;
    };
    ObservaAguarde aguarde;
    p.SpeedButton3->click();
    QPointer<TFrmGerador> primeira = gerador();
    ASSERT_TRUE(primeira);
    EXPECT_EQ(aguarde.mensagens.size(), 1);  // the wait window while it opens
    EXPECT_TRUE(p.filhaVisivel()->isMaximized());
    EXPECT_EQ(primeira->windowTitle(), QStringLiteral("NOVRA (") + VersaoArquivo() + ')');
    EXPECT_FALSE(p.PCenter->isVisible());

    // "Gerador XML" again replaces it by a new window.
    p.SpeedButton3->click();
    EXPECT_FALSE(primeira);
    QPointer<TFrmGerador> segunda = gerador();
    ASSERT_TRUE(segunda);
    EXPECT_EQ(p.mdiArea->subWindowList().size(), 1);

    // The generator's own "Cancela&r" closes it when no run is in progress.
    segunda->RzBitBtn2->click();
    // The window, then its frame, are freed by the event loop.
    for (int i = 0; i < 2; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(segunda);
    EXPECT_TRUE(p.mdiArea->subWindowList().isEmpty());
    EXPECT_TRUE(p.PCenter->isVisible());

    p.SpeedButton3->click();
    segunda = gerador();
    ASSERT_TRUE(segunda);
    suite.dialogos.clear();
    p.SpeedButton1->click();
    EXPECT_FALSE(segunda);
    EXPECT_EQ(p.filhaVisivel(), nullptr);
    EXPECT_TRUE(p.PCenter->isVisible());
    EXPECT_TRUE(suite.dialogos.records().empty());

    suite.dialogos.answer(plat::mrNo);
    p.SpeedButton1->click();
    ASSERT_EQ(suite.dialogos.records().size(), 1u);
    const DialogRecord& r = suite.dialogos.records().front();
    EXPECT_EQ(r.text, u("Deseja Finalizar o Módulo NOVRA?"));
    EXPECT_EQ(r.caption, u("Atenção"));
    EXPECT_EQ(r.buttons, plat::mbYesNo);
    EXPECT_EQ(r.defaultButton, plat::mbNo);
    EXPECT_FALSE(plat::terminateRequested());

    suite.dialogos.answer(plat::mrYes);
    p.SpeedButton1->click();
    EXPECT_TRUE(plat::terminateRequested());
}

TEST(FrmPrincipal, TheGeneratorsButtonsCarryTheirGlyphsInBothStates) {
    SuiteUi suite;
    ModulosNovra& m = suite.abrePadrao();
    TFrmPrincipalNOVRA2018& p = *m.principal;
    p.SpeedButton3->click();
    ASSERT_NE(p.filhaVisivel(), nullptr);
    auto* gerador = qobject_cast<TFrmGerador*>(p.filhaVisivel()->widget());
    ASSERT_NE(gerador, nullptr);
    const TImageList& lista = DMImg->ImgGeral32x32;
    const struct {
        QPushButton* botao;
        int ativo, inativo;
    } casos[] = {{gerador->RzBitBtn1, 6, 7}, {gerador->RzBitBtn2, 10, 11}};
    for (const auto& c : casos) {
        const std::string nome = c.botao->text().toStdString();
        EXPECT_EQ(c.botao->iconSize(), QSize(32, 32)) << nome;
        EXPECT_EQ(c.botao->icon().pixmap(32, QIcon::Normal).toImage(),
                  lista.imagem(c.ativo).toImage())
            << nome;
        EXPECT_EQ(c.botao->icon().pixmap(32, QIcon::Disabled).toImage(),
                  lista.imagem(c.inativo).toImage())
            << nome;
        // Glyph, spacing and caption leave a margin of more than a few pixels to the frame.
        const int conteudo = 32 + 4 + c.botao->fontMetrics().horizontalAdvance(c.botao->text());
        EXPECT_GE(c.botao->width() - conteudo, 2 * 10) << nome;
    }
}

TEST(FrmPrincipal, WindowTitlesAreTheCaptionsAlone) {
    SuiteUi suite;
    suite.abrePadrao();
    // A display name set by the program is what Qt appends to every title (" — NOVRA"): the
    // program sets only the application's name, which stands for a missing caption.
    const QString nome = QCoreApplication::applicationName();
    EXPECT_EQ(nome, QStringLiteral("NOVRA"));
    QCoreApplication::setApplicationName(QStringLiteral("outro"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("outro"));
    QCoreApplication::setApplicationName(nome);
}

// The program's set-up gives every window its own icon, at the sizes title and task bars
// take: the main window (as the window system gets it), its child, a modal window, a box.
TEST(FrmPrincipal, EveryWindowCarriesTheProgramsIcon) {
    QApplication::setWindowIcon(QIcon());
    SuiteUi suite;
    TFrmPrincipalNOVRA2018& p = *suite.abrePadrao().principal;
    p.SpeedButton3->click();
    ASSERT_NE(p.filhaVisivel(), nullptr);
    ASSERT_NE(p.windowHandle(), nullptr);
    QDialog modal(&p);
    QMessageBox caixa;
    const struct {
        const char* janela;
        QIcon icone;
    } casos[] = {{"application", QApplication::windowIcon()},
                 {"main window", p.windowHandle()->icon()},
                 {"generator", p.filhaVisivel()->widget()->windowIcon()},
                 {"modal window", modal.windowIcon()},
                 {"box", caixa.windowIcon()}};
    auto argb = [](const QImage& i) { return i.convertToFormat(QImage::Format_ARGB32); };
    for (const auto& c : casos) {
        ASSERT_FALSE(c.icone.isNull()) << c.janela;
        for (const int lado : {16, 32, 48, 64}) {
            const QImage desenho(QStringLiteral(":/novra/programa%1.png").arg(lado));
            ASSERT_EQ(desenho.size(), QSize(lado, lado));
            EXPECT_EQ(argb(c.icone.pixmap(lado).toImage()), argb(desenho))
                << c.janela << " " << lado;
        }
    }
}

TEST(FrmPrincipal, NothingClosesOrReplacesTheGeneratorDuringARun) {
    SuiteUi suite;
    ModulosNovra& m = suite.abrePadrao();
    TFrmPrincipalNOVRA2018& p = *m.principal;
    suite.dialogos.clear();

    QPushButton* gerar = nullptr;
    QPointer<QWidget> gerador = p.ABRE([&] {
        auto* w = new QWidget();
        gerar = new QPushButton(QStringLiteral("&Gerar Arquivos"), w);
        gerar->setObjectName(QStringLiteral("RzBitBtn1"));
        return w;
    });
    gerar->setEnabled(false);  // a run starts
    EXPECT_TRUE(p.execucaoEmAndamento());
    EXPECT_FALSE(p.SpeedButton1->isEnabled());
    EXPECT_FALSE(p.SpeedButton7->isEnabled());
    EXPECT_FALSE(p.SpeedButton9->isEnabled());
    EXPECT_FALSE(p.SpeedButton6->isEnabled());
    EXPECT_FALSE(p.SpeedButton2->isEnabled());
    EXPECT_FALSE(p.SpeedButton11->isEnabled());
    p.SpeedButton1Click();
    p.SpeedButton9Click();
    p.SpeedButton6Click();
    EXPECT_EQ(p.ABRE([] { return new QWidget(); }), nullptr);
    EXPECT_FALSE(p.close());
    EXPECT_TRUE(gerador);
    EXPECT_TRUE(suite.dialogos.records().empty());

    gerar->setEnabled(true);  // the run ends
    EXPECT_TRUE(p.SpeedButton1->isEnabled());
    EXPECT_TRUE(p.SpeedButton7->isEnabled());
    EXPECT_TRUE(p.SpeedButton9->isEnabled());
    EXPECT_TRUE(p.SpeedButton6->isEnabled());
    EXPECT_TRUE(p.SpeedButton2->isEnabled());
    p.SpeedButton1->click();
    EXPECT_FALSE(gerador);
}

TEST(FrmPrincipal, ClosingTheProgramWithTheGeneratorOpenLeavesTheWindowAlone) {
    // The generator's frame is freed with the MDI area, after the main window's own members.
    SuiteUi suite;
    suite.banco();
    suite.pacotesPadrao();
    ModulosNovra& m = suite.inicia();
    m.principal->show();
    m.principal->SpeedButton3->click();
    QPointer<QMdiSubWindow> frame = m.principal->filhaVisivel();
    ASSERT_TRUE(frame);
    m.principal.reset();
    EXPECT_FALSE(frame);
}

TEST(FrmPrincipal, PublicationButtonOpensTheScreenModallyAndFreesIt) {
    SuiteUi suite;
    ModulosNovra& m = suite.abrePadrao();
    clicaModal(suite, *m.principal, m.principal->SpeedButton9, [](QDialog& d) {
        auto* j = dynamic_cast<TFrmPublicacao*>(&d);
        ASSERT_NE(j, nullptr);
        EXPECT_FALSE(j->EmEdicao());
    });
}

TEST(FrmPrincipal, LinkRegisterButtonOpensTheRegisterOnTheYearOfTheSuite) {
    SuiteUi suite;
    ModulosNovra& m = suite.abrePadrao();
    clicaModal(suite, *m.principal, m.principal->SpeedButton6, [](QDialog& d) {
        auto* j = dynamic_cast<TFrmCadVinculo*>(&d);
        ASSERT_NE(j, nullptr);
        // The court's links imported at start-up, and the year read from the suite.
        EXPECT_EQ(j->_dmCadVinculo()->cdsVis().recordCount(), 4);
        j->BtnIncluir->click();
        EXPECT_EQ(j->_dmCadVinculo()->CdsVinculo().fieldByName(QStringLiteral("ANO")).text(),
                  QStringLiteral("2020"));
        j->BtnCancel->click();
    });
}

TEST(FrmPrincipal, MappingButtonsOpenTheirScreensModally) {
    SuiteUi suite;
    ModulosNovra& m = suite.abrePadrao();
    TFrmPrincipalNOVRA2018& p = *m.principal;
    const std::pair<QToolButton*, std::function<bool(QDialog&)>> botoes[] = {
        {p.SpeedButton2, [](QDialog& d) { return dynamic_cast<TFrmUnidOrc*>(&d) != nullptr; }},
        {p.SpeedButton4,
         [](QDialog& d) { return dynamic_cast<TFrmContaBancaria*>(&d) != nullptr; }},
        {p.SpeedButton5, [](QDialog& d) { return dynamic_cast<TFrmVinculo*>(&d) != nullptr; }},
        {p.SpeedButton8, [](QDialog& d) { return dynamic_cast<TFrmExtra*>(&d) != nullptr; }},
        {p.SpeedButton10,
         [](QDialog& d) { return dynamic_cast<TFrmReceitaDed*>(&d) != nullptr; }},
        {p.SpeedButton11,
         [](QDialog& d) { return dynamic_cast<TFPeltaEntidade*>(&d) != nullptr; }},
    };
    for (const auto& [botao, tipo] : botoes) {
        SCOPED_TRACE(botao->text().toStdString());
        bool certa = false;
        // The deductions' button is hidden: its handler is reached only by a click.
        clicaModal(suite, p, botao, [&](QDialog& d) { certa = tipo(d); });
        EXPECT_TRUE(certa);
    }
    EXPECT_TRUE(p.SpeedButton10->isHidden());
}

// Its buttons are speed buttons: clicked, never focused. With the generator open, Tab walks the
// generator's controls, and each shows the focus.
TEST(FrmPrincipal, TabVisitsNoButtonAndOnlyMarkedControls) {
    SuiteUi suite;
    TFrmPrincipalNOVRA2018& p = *suite.abrePadrao().principal;
    for (QToolButton* b : p.findChildren<QToolButton*>())
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << b->text().toStdString();

    testsupport::PercursoTab tab = testsupport::percorreComTab(&p);
    EXPECT_TRUE(tab.semMarca.isEmpty()) << tab.semMarca.join(' ').toStdString();

    p.SpeedButton3->click();
    ASSERT_TRUE(p.filhaVisivel());
    tab = testsupport::percorreComTab(&p);
    const std::string paradas = tab.paradas.join(' ').toStdString();
    EXPECT_TRUE(tab.semMarca.isEmpty()) << tab.semMarca.join(' ').toStdString();
    EXPECT_TRUE(tab.paradas.contains(QStringLiteral("CbRef"))) << paradas;
    EXPECT_TRUE(tab.paradas.contains(QStringLiteral("RzBitBtn2"))) << paradas;
}
