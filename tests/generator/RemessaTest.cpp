// End to end: the initial budget of 2020 and the third bimester of 2021 on the structure
// fixture, through the window offscreen, compared with the expected files byte for byte.
// Files whose producer is not built yet are listed as such and have no expected file to meet.
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "GeradorTeste.h"
#include "core/RelLog.h"
#include "platform/Convert.h"
#include "platform/FbScript.h"

using namespace testegerador;

namespace {

// Reads the whole file, or gives an empty array when it cannot be opened, so an unreadable file
// fails the byte comparison instead of throwing.
QByteArray ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the external xmllint with --noout; true only if it finishes within ten seconds, exits
// normally and returns 0, so a missing xmllint or a timeout also counts as not well formed.
bool bemFormado(const QString& caminho) {
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), caminho});
    return xmllint.waitForFinished(10000) && xmllint.exitStatus() == QProcess::NormalExit &&
           xmllint.exitCode() == 0;
}

}  // namespace

TEST_F(Gerador, StructureFilesAndSubmissionHeaderMatchTheExpectedFiles) {
    const QString fixtures = QStringLiteral(NOVRA_FIXTURES_DIR "/estrutura/");
    struct Caso {
        const char* script;
        int ano;
        const char* periodo;
        const char* pasta;
        // The number of lines the run lists, which is also where the general progress position
        // must end.
        int total;
    } casos[] = {{"orcamento2020.sql", 2020, "00", "ORC_INICIAL", 17},
                 {"bimestre2021.sql", 2021, "03", "BIM032021", 34}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pasta);
        // Each case gets its own database, so the 2020 and 2021 scripts never share data.
        testsupport::TempDatabase banco;
        plat::runScriptFile(banco.connection(), fixtures + QStringLiteral("cadastros.sql"));
        plat::runScriptFile(banco.connection(), fixtures + QString::fromLatin1(c.script));
        const QString pastaSaida = tmp.path() + QStringLiteral("/saida") + QString::number(c.ano);
        QDir().mkpath(pastaSaida);
        testsupport::prepararPastaPrograma(tmp.path() + QStringLiteral("/prog"),
                                           tmp.path() + QStringLiteral("/dados"), c.ano);
        testsupport::OpcoesGeracao o;
        o.periodo = QString::fromLatin1(c.periodo);
        o.entidade = 1;
        o.pastaSaida = pastaSaida + QLatin1Char('/');
        o.controlador = QString::fromUtf8("Cláudia Simões");
        o.cpf = QStringLiteral("012.345.678-90");
        o.hoje = QDate(2021, 7, 15);
        // Cleared per case so the check at the end sees only this run's messages.
        dialogos.mensagens.clear();
        const auto r = testsupport::executarGeracao(banco.connection(), o);

        ASSERT_EQ(int(r.linhas.size()), c.total);
        EXPECT_EQ(r.posicaoGeral, c.total);
        const QString gerados = o.pastaSaida + QString::fromLatin1(c.pasta) + QLatin1Char('/');
        const QString esperados = fixtures + QString::fromLatin1(c.pasta) + QLatin1Char('/');
        for (const auto& linha : r.linhas) {
            // These files have no producer yet, so there is nothing to check.
            if (linha.status == QString::fromUtf8("Arquivo não implementado")) continue;
            SCOPED_TRACE(linha.arquivo.toStdString());
            // The listed name is used as a filter pattern; when nothing matches, the listed name
            // itself is kept, so the assertion below reports it as missing.
            const QString nome =
                QDir(gerados).entryList({linha.arquivo}, QDir::Files).value(0, linha.arquivo);
            const QString arquivo = gerados + nome;
            ASSERT_TRUE(QFile::exists(arquivo));
            EXPECT_TRUE(bemFormado(arquivo));
            EXPECT_EQ(linha.data, QStringLiteral("15/07/2021"));
            const QByteArray bytes = ler(arquivo);
            // The size shown is bytes over 1024 with three decimals, e.g. 2048 bytes gives 2 and "
            // Kb".
            EXPECT_EQ(linha.tamanho,
                      plat::floatToFixed(bytes.size() / 1024.0L, 3) + QStringLiteral(" Kb"));
            // Records are counted as opening tags named after the file's base name, e.g.
            // "<Receita>" in Receita.xml.
            EXPECT_EQ(linha.registros.toInt(),
                      bytes.count("<" + QFileInfo(nome).baseName().toLatin1() + ">"));
            const QString esperado = esperados + nome;
            // Only files with an expected counterpart are compared byte for byte.
            if (QFile::exists(esperado)) EXPECT_EQ(bytes, ler(esperado));
        }
        EXPECT_FALSE(dialogos.mensagens.isEmpty());
    }
}
