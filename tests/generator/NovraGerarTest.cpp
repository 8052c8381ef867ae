// The headless runner as a child process: what the window does not offer for the year is
// refused, naming it; the exit status tells a run that reached its end (0) from one that
// stopped or was refused (1) and from bad arguments (2).
#include <QProcess>

#include "GeradorTeste.h"

using namespace testegerador;

namespace {

class NovraGerar : public Gerador {
protected:
    struct Resultado {
        int status = -1;
        QString saida, erros;
    };

    // Runs the runner on the fixture's database (closed here first: one process at a time
    // may open it) with the arguments after the database, settings and output folders.
    Resultado executar(const QStringList& argumentos) {
        db.disconnect();
        QProcess processo;
        processo.start(QStringLiteral(NOVRA_GERAR),
                       QStringList{QStringLiteral("--banco"), db.path(), QStringLiteral("--config"),
                                   programa, QStringLiteral("--saida"), saida} +
                           argumentos);
        Resultado r;
        if (!processo.waitForFinished(240000)) return r;
        r.status = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
        r.saida = QString::fromUtf8(processo.readAllStandardOutput());
        r.erros = QString::fromUtf8(processo.readAllStandardError());
        return r;
    }
};

TEST_F(NovraGerar, RefusesWhatTheWindowDoesNotOfferAndBadArguments) {
    iniciar(2020);
    const QStringList de2020{QStringLiteral("--ano"), QStringLiteral("2020")};
    const struct {
        QStringList argumentos;
        int status;
        const char* nomeia;
    } casos[] = {
        // The consolidated line exists from 2021 only: no silent run of another entity.
        {{"--periodo", "03", "--entidade", "0"}, 1, "entity 0"},
        {{"--periodo", "03", "--entidade", "7"}, 1, "entity 7"},
        {{"--periodo", "08"}, 1, "period 08"},
        {{"--periodo", "03", "--inicio", "01/03/2020", "--fim", "30/04/2020"}, 1, "dates"},
        {{"--periodo", "01", "--exigibilidade"}, 1, "payables run"},
        {{"--periodo", "3"}, 2, "--periodo"},
        {{"--periodo", "03", "--entidade", "um"}, 2, "--entidade"},
        {{"--periodo", "03", "--razao", "talvez"}, 2, "--razao"},
        {{"--periodo", "03", "--desconhecida"}, 2, "desconhecida"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.argumentos.join(QLatin1Char(' ')).toStdString());
        const Resultado r = executar(de2020 + c.argumentos);
        EXPECT_EQ(r.status, c.status) << r.erros.toStdString();
        EXPECT_TRUE(r.erros.contains(QLatin1String(c.nomeia))) << r.erros.toStdString();
        EXPECT_TRUE(r.saida.isEmpty()) << r.saida.toStdString();
    }
    // Another fiscal year than the database's, or no year at all.
    EXPECT_EQ(executar({QStringLiteral("--ano"), QStringLiteral("2019"),
                        QStringLiteral("--periodo"), QStringLiteral("03")})
                  .status,
              2);
    EXPECT_EQ(executar({QStringLiteral("--periodo"), QStringLiteral("03")}).status, 2);
    // Nothing was written for a refused run.
    EXPECT_TRUE(QDir(saida).isEmpty());
}

// A run that reached its end exits 0 whatever rows it recorded; one stopped by the window's
// checks exits 1, with the message printed.
TEST_F(NovraGerar, ExitStatusOfARunThatEndedAndOfOneThatStopped) {
    iniciar(2020);
    const Resultado fim =
        executar({QStringLiteral("--ano"), QStringLiteral("2020"), QStringLiteral("--periodo"),
                  QStringLiteral("00"), QStringLiteral("--entidade"), QStringLiteral("1")});
    EXPECT_EQ(fim.status, 0) << fim.erros.toStdString() << fim.saida.toStdString();
    EXPECT_TRUE(fim.saida.contains(QStringLiteral("InfoRemessa.xml")));

    const Resultado parou =
        executar({QStringLiteral("--ano"), QStringLiteral("2020"), QStringLiteral("--periodo"),
                  QStringLiteral("00"), QStringLiteral("--cpf"), QStringLiteral("111.444.777-30")});
    EXPECT_EQ(parou.status, 1) << parou.erros.toStdString();
    EXPECT_TRUE(
        parou.saida.contains(QString::fromUtf8("# CPF do(a) controlador(a) interno(a) inválido!")))
        << parou.saida.toStdString();
}

}  // namespace
