// Headless runner (not installed): one generation run through the real generation module and
// window, offscreen, against a given database and settings folder; prints the file lines.
//
//   novra_gerar --banco ARQUIVO.FDB --config PASTA --saida PASTA --periodo 03 --ano 2021
//               [--entidade 1] [--razao sim|nao] [--controlador NOME] [--cpf 000.000.000-00]
//               [--inicio dd/mm/aaaa --fim dd/mm/aaaa] [--sem-consolidado] [--sem-janela]
//               [--exigibilidade]
//
// --config is the program's folder: its ZORP.INI leads to the suite's folders (the module
// parameters file), and the error log LOG_NOVRA.XML is written there (in the user's data
// folder when it is read-only). --razao answers the question asked when the ledger totals
// differ. --sem-janela switches off the window updates after every row (for measuring).
// --exigibilidade runs the semester payables report of period 03 or 06 instead of the
// generation (its files land in the output folder itself).
//
// A period, an entity or an option the window does not offer for the database's year is
// refused, naming it. Exit status: 0 when the run reached its end (with or without error
// rows), 1 when it stopped (a check, a pre-check, an error, a cancel) or was refused, 2 for
// bad arguments (missing or malformed, a database that cannot be read, another year) and
// where the database engine has no lock folder of the user's own (the message says why).
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>

#include "core/DM.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/FbConnection.h"
#include "platform/FbStatement.h"
#include "platform/UserFolders.h"
#include "platform/Value.h"
#include "support/GeracaoHeadless.h"

namespace {

void escreve(const QString& texto) {
    std::fputs(texto.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

enum Saida { kConcluiu = 0, kParou = 1, kArgumentos = 2 };

int falha(const QString& texto, Saida saida = kArgumentos) {
    std::fputs((texto + QLatin1Char('\n')).toUtf8().constData(), stderr);
    return saida;
}

// The run reached its end: only then does it tell its result.
bool concluiu(const QStringList& mensagens) {
    static const char* const finais[] = {"Arquivos gerados com sucesso!",
                                         "Arquivos gerados com erros Indicativos!",
                                         "Arquivos gerados com erros Impeditivos!"};
    for (const char* f : finais)
        if (mensagens.contains(QLatin1String(f))) return true;
    return false;
}

// A date option: empty, or a valid dd/mm/yyyy date.
bool dataValida(const QString& texto, QDate* data) {
    *data = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    return texto.isEmpty() || data->isValid();
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The program's own folder set-up, before the application object.
    const QString semPastas = plat::prepareUserFolders();
    if (!semPastas.isEmpty()) return falha(plat::lineFeedsOf(semPastas));
    plat::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("NOVRA"));

    QCommandLineParser p;
    p.addHelpOption();
    const QCommandLineOption banco(QStringLiteral("banco"), QStringLiteral("database file"),
                                   QStringLiteral("arquivo"));
    const QCommandLineOption config(QStringLiteral("config"), QStringLiteral("program folder"),
                                    QStringLiteral("pasta"));
    const QCommandLineOption saida(QStringLiteral("saida"), QStringLiteral("output folder"),
                                   QStringLiteral("pasta"));
    const QCommandLineOption periodo(QStringLiteral("periodo"), QStringLiteral("00 to 07"),
                                     QStringLiteral("bim"));
    const QCommandLineOption ano(QStringLiteral("ano"), QStringLiteral("fiscal year"),
                                 QStringLiteral("ano"));
    const QCommandLineOption entidade(QStringLiteral("entidade"),
                                      QStringLiteral("entity code (0 consolidated)"),
                                      QStringLiteral("codigo"), QStringLiteral("-1"));
    const QCommandLineOption razao(QStringLiteral("razao"), QStringLiteral("sim or nao"),
                                   QStringLiteral("resposta"), QStringLiteral("sim"));
    const QCommandLineOption controlador(QStringLiteral("controlador"), QStringLiteral("name"),
                                         QStringLiteral("nome"),
                                         QStringLiteral("Controlador Interno"));
    const QCommandLineOption cpf(QStringLiteral("cpf"), QStringLiteral("controller's CPF"),
                                 QStringLiteral("cpf"), QStringLiteral("111.444.777-35"));
    const QCommandLineOption inicio(QStringLiteral("inicio"), QStringLiteral("start date"),
                                    QStringLiteral("data"));
    const QCommandLineOption fim(QStringLiteral("fim"), QStringLiteral("end date"),
                                 QStringLiteral("data"));
    const QCommandLineOption semConsolidado(QStringLiteral("sem-consolidado"),
                                            QStringLiteral("closing not consolidated"));
    const QCommandLineOption semJanela(QStringLiteral("sem-janela"),
                                       QStringLiteral("no window updates per row"));
    const QCommandLineOption exigibilidade(QStringLiteral("exigibilidade"),
                                           QStringLiteral("the semester payables run"));
    p.addOptions({banco, config, saida, periodo, ano, entidade, razao, controlador, cpf, inicio,
                  fim, semConsolidado, semJanela, exigibilidade});
    // An unknown option is a bad argument (the parser's own process() would exit 1).
    if (!p.parse(app.arguments())) return falha(p.errorText());
    if (p.isSet(QStringLiteral("help"))) p.showHelp(0);
    for (const auto& o : {banco, config, saida, periodo, ano})
        if (!p.isSet(o)) return falha(QStringLiteral("--%1 is required").arg(o.names().first()));
    static const QRegularExpression doisDigitos(QStringLiteral("^\\d\\d$"));
    if (!doisDigitos.match(p.value(periodo)).hasMatch())
        return falha(QStringLiteral("--periodo must be two digits: %1").arg(p.value(periodo)));
    bool entidadeOk = false;
    const int codigoEntidade = p.value(entidade).toInt(&entidadeOk);
    if (!entidadeOk || codigoEntidade < -1)
        return falha(
            QStringLiteral("--entidade must be an entity code: %1").arg(p.value(entidade)));
    if (p.value(razao) != QLatin1String("sim") && p.value(razao) != QLatin1String("nao"))
        return falha(QStringLiteral("--razao must be sim or nao: %1").arg(p.value(razao)));
    QDate dataInicial, dataFinal;
    if (!dataValida(p.value(inicio), &dataInicial) || !dataValida(p.value(fim), &dataFinal))
        return falha(QStringLiteral("--inicio and --fim must be dates dd/mm/yyyy"));

    plat::setProgramFilePath(QDir(p.value(config)).absolutePath() + QStringLiteral("/NOVRA"));
    // The database module, as the program has it: the accounting-events file of a year before
    // 2018 opens its events connection through it (from the settings file's folders).
    new TDM(&app);
    plat::FbConnectionParams params;
    params.database = p.value(banco);
    plat::FbConnection conexao(params);
    try {
        conexao.open();
        plat::FbStatement st(conexao);
        st.execute(QStringLiteral("SELECT MEXER FROM CADCLI"));
        const QString mexer = st.next() ? plat::fieldText(st.value(0)).trimmed() : QString();
        st.close();
        if (mexer != p.value(ano))
            return falha(QStringLiteral("the database's fiscal year is %1, not %2")
                             .arg(mexer, p.value(ano)));
    } catch (const std::exception& e) {
        return falha(QString::fromUtf8(e.what()));
    }

    testsupport::RespostasGeracao dialogos(p.value(razao) != QLatin1String("nao"));
    testsupport::OpcoesGeracao o;
    o.periodo = p.value(periodo);
    o.entidade = codigoEntidade;
    o.pastaSaida = p.value(saida);
    o.controlador = p.value(controlador);
    o.cpf = p.value(cpf);
    o.dataInicial = dataInicial;
    o.dataFinal = dataFinal;
    o.consolidado = !p.isSet(semConsolidado);
    o.atualizarJanela = !p.isSet(semJanela);
    o.exigibilidade = p.isSet(exigibilidade);

    QElapsedTimer relogio;
    relogio.start();
    const auto r = testsupport::executarGeracao(conexao, o);
    const qint64 ms = relogio.elapsed();
    if (!r.recusa.isEmpty()) return falha(QStringLiteral("refused: ") + r.recusa, kParou);
    for (const auto& l : r.linhas)
        escreve(QStringList{l.arquivo, l.status, l.tipo, l.registros, l.data, l.tamanho}.join(
            QLatin1Char('\t')));
    for (const QString& m : dialogos.mensagens)
        escreve(QStringLiteral("# ") + QString(m).replace(QLatin1Char('\r'), QLatin1Char(' ')));
    escreve(
        QStringLiteral("# %1/%2 arquivos, %3 ms").arg(r.posicaoGeral).arg(r.totalGeral).arg(ms));
    return concluiu(dialogos.mensagens) ? kConcluiu : kParou;
}
