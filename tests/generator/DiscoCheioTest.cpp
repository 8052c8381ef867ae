// Saves on a full disk: the settings, the error log and a court file keep their old contents,
// the failure names the file and the system's reason, and nothing passes for a success.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>

#include "GeradorTeste.h"
#include "generator/CourtXml.h"
#include "platform/DataPacket.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "platform/RecordSet.h"
#include "platform/SafeFile.h"
#include "support/DiscoCheio.h"

using namespace testegerador;

namespace {

QByteArray conteudo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

void grava(const QString& arquivo, const QByteArray& bytes) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A record set of `linhas` rows of one 200-character text field: several pages of file.
void encheRegistros(plat::RecordSet& rs, int linhas) {
    rs.setFieldDefs({plat::FieldDef::string(QStringLiteral("Texto"), 200)});
    rs.createDataSet();
    for (int i = 0; i < linhas; ++i) {
        rs.append();
        rs.fieldByName(QStringLiteral("Texto")).setValue(QString(200, QLatin1Char('a' + i % 26)));
        rs.post();
    }
}

// The message a save throws, empty when it did not throw.
QString erroDe(const std::function<void()>& salva) {
    try {
        salva();
    } catch (const plat::Exception& e) {
        return e.message();
    }
    return {};
}

}  // namespace

TEST(DiscoCheio, EachSaveKeepsTheOldFileAndNamesTheReason) {
    QTemporaryDir raiz;
    const QString pasta = raiz.path() + QStringLiteral("/cheio/");
    QDir().mkpath(pasta);
    testsupport::RespostasGeracao dialogos;
    plat::RecordSet registros;
    encheRegistros(registros, 200);

    struct Caso {
        const char* nome;
        const char* arquivo;
        std::function<QString(const QString& arquivo)> salva;  // the failure's text
        int mensagens;                                         // dialogs the save shows itself
    } casos[] = {
        {"settings", "NOVRAPARAM.INI",
         [](const QString& a) {
             return erroDe([&] {
                 plat::IniFile(a).writeStrings(
                     {{QStringLiteral("VESKO"), QStringLiteral("CAMINHO"), QString(9000, 'p')},
                      {QStringLiteral("CONTROLADOR INTERNO"), QStringLiteral("CPF"),
                       QStringLiteral("111.444.777-35")}});
             });
         },
         0},
        {"error log", "LOG_NOVRA.XML",
         [&](const QString& a) {
             return erroDe([&] { plat::datapacket::saveToFile(registros, a); });
         },
         0},
        {"court file", "Orgao.xml",
         [&](const QString& a) {
             QString erro;
             EXPECT_FALSE(gerarXML(
                 pasta, QFileInfo(a).fileName(), registros, [] { return false; }, &erro));
             return erro;
         },
         1},
    };
    // A real full file system where the test may mount one, and the stand-in in any case.
    for (const bool montar : {true, false}) {
        for (const Caso& c : casos) grava(pasta + c.arquivo, QByteArray("antigo ") + c.nome);
        const QStringList antes = QDir(pasta).entryList(QDir::Files | QDir::Hidden);

        testsupport::DiscoCheio disco(pasta, montar);
        if (montar && !disco.montado()) continue;
        disco.encher();
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.nome) + (montar ? " (tmpfs)" : " (stand-in)"));
            dialogos.mensagens.clear();
            const QString arquivo = pasta + c.arquivo;
            const QString erro = c.salva(arquivo);
            EXPECT_EQ(erro, plat::saveErrorText(arquivo, ENOSPC));
            EXPECT_EQ(conteudo(arquivo), QByteArray("antigo ") + c.nome);
            ASSERT_EQ(dialogos.mensagens.size(), c.mensagens);
            for (const QString& m : dialogos.mensagens) EXPECT_TRUE(m.contains(erro));
        }
        // No temporary file is left beside them (the filler is the full disk's own).
        QStringList depois = QDir(pasta).entryList(QDir::Files | QDir::Hidden);
        depois.removeAll(QStringLiteral(".enchimento"));
        EXPECT_EQ(depois, antes);
    }
}

// Through a run: the log of the run before stays whole when the new one cannot be saved, and
// the parameters file that cannot be written refuses the run before any file is written.
TEST_F(Gerador, ARunOnAFullDiskKeepsTheOldLogAndTheOldParameters) {
    iniciar(2020);
    TFrmGerador& j = abrirJanela();
    testsupport::preencherJanela(j, opcoes(QStringLiteral("00"), 1));
    const QString log = dm().getCaminhoLogXML();
    const QString parametros = TdmGerador::arquivoParametros();
    grava(log, "log antigo");
    grava(parametros, "[VESKO]\r\nCAMINHO=/antigo\r\n");
    {
        // The program's folder is full: the run's files are written, its log is not.
        testsupport::DiscoCheio disco(programa);
        grava(log, "log antigo");
        disco.encher();
        dialogos.mensagens.clear();
        j.RzBitBtn1->click();
        ASSERT_EQ(dialogos.mensagens.size(), 2);
        EXPECT_EQ(dialogos.mensagens[0], plat::saveErrorText(log, ENOSPC));
        EXPECT_EQ(dialogos.mensagens[1], QStringLiteral("Arquivos gerados com erros Indicativos!"));
        EXPECT_EQ(conteudo(log), "log antigo");
    }
    {
        // The year folder is full: one message naming NOVRAPARAM.INI, no period folder.
        QDir(saida).removeRecursively();
        QDir().mkpath(saida);
        testsupport::DiscoCheio disco(QFileInfo(parametros).path());
        grava(parametros, "[VESKO]\r\nCAMINHO=/antigo\r\n");
        disco.encher();
        dialogos.mensagens.clear();
        j.RzBitBtn1->click();
        ASSERT_EQ(dialogos.mensagens.size(), 1);
        EXPECT_TRUE(dialogos.mensagens[0].contains(plat::saveErrorText(parametros, ENOSPC)))
            << dialogos.mensagens[0].toStdString();
        EXPECT_EQ(conteudo(parametros), "[VESKO]\r\nCAMINHO=/antigo\r\n");
        EXPECT_TRUE(QDir(saida).isEmpty());
        EXPECT_EQ(dialogos.relatorios, 1);  // the first run's report alone
    }
}

// A line break pasted into the controller's name never reaches the parameters file: the
// name is kept on one line, the edit shows it so, and the user is told.
TEST_F(Gerador, AControllersNameWithALineBreakIsSavedOnOneLine) {
    iniciar(2020);
    TFrmGerador& j = abrirJanela();
    auto o = opcoes(QStringLiteral("00"), 1);
    o.controlador = QStringLiteral("Maria\r\nda Silva\n");
    testsupport::preencherJanela(j, o);
    dialogos.mensagens.clear();
    j.RzBitBtn1->click();
    ASSERT_EQ(dialogos.mensagens.size(), 2);
    EXPECT_EQ(dialogos.mensagens[0],
              QString::fromUtf8("O nome do(a) controlador(a) interno(a) tinha quebra de linha, "
                                "que foi retirada. Fica gravado como: Maria da Silva"));
    EXPECT_EQ(dialogos.mensagens[1], QStringLiteral("Arquivos gerados com erros Indicativos!"));
    EXPECT_EQ(j.edtNomeContrInterno->text(), QStringLiteral("Maria da Silva"));
    const plat::IniFile ini(TdmGerador::arquivoParametros());
    EXPECT_EQ(ini.readString(QStringLiteral("CONTROLADOR INTERNO"), QStringLiteral("NOME"), {}),
              QStringLiteral("Maria da Silva"));
    EXPECT_EQ(ini.readSection(QStringLiteral("VESKO")).size(), 2);
    EXPECT_EQ(conteudo(TdmGerador::arquivoParametros()).count("[VESKO]"), 1);
}
