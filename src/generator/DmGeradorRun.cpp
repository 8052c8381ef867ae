// The generation run: input checks, run state and period table, pre-checks, the producers in
// the table's order, and the end of the run in all its ways.
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>

#include "controls/DateRules.h"
#include "core/EvCheckCPF.h"
#include "core/Geral.h"
#include "core/Mensagens.h"
#include "generator/DmGerador.h"
#include "generator/TabelaProdutores.h"
#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/FbStatement.h"
#include "platform/MotivoDoSistema.h"
#include "platform/RecordSet.h"
#include "platform/SafeFile.h"
#include "platform/Value.h"

namespace {

using plat::MsgDlgType;

// Writes a date as DD.MM.YYYY, the form that dtini and dtfim keep and that the pre-checks parse
// back with the same pattern.
QString pontos(const QDate& d) {
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// The platform's day count of a date edit as a date; invalid for none.
QDate dataDoValor(const QVariant& v) {
    // A value that does not convert to a number gives an invalid QDate. A double always converts,
    // so calls from preencherPeriodo always go through DateValueToDate.
    bool ok = false;
    const double dias = v.toDouble(&ok);
    return ok ? DateValueToDate(dias) : QDate();
}

}  // namespace

// Gives the progress bar's total. produzir skips entries with the same quando(bim, ano) test, so
// the count matches the producers actually run.
int TdmGerador::totalArquivos(const QString& bim, int ano) const {
    int total = 0;
    for (const EntradaProdutor& p : Produtores)
        if (p.quando(bim, ano)) ++total;
    return total;
}

// Fills Ano from CADCLI.MEXER, Bim from the first two characters of the reference combo, and
// Entidade from the first five characters of the entity combo. A bad year shows a message and
// returns false, but a non-numeric entity throws EConvertError.
bool TdmGerador::lerEstado() {
    Ano = plat::fieldText(valorConsulta(QStringLiteral("SELECT MEXER FROM CADCLI"))).trimmed();
    // Takes four digits with no leading zero: "2019" passes, while "0219" and "19" fail. Later
    // Ano.toInt() calls rely on this.
    static const QRegularExpression anoValido(QStringLiteral("^[1-9][0-9]{3}$"));
    if (!anoValido.match(Ano).hasMatch()) {
        Mensagem(QString::fromUtf8("O exercício do cadastro do cliente (CADCLI.MEXER) não é um "
                                   "ano de quatro dígitos: \"%1\". Corrija-o antes de gerar "
                                   "os arquivos.")
                     .arg(Ano),
                 MsgDlgType::Error, plat::mbOK);
        return false;
    }
    QString texto;
    comandoCombo(QStringLiteral("PEGA_TEXTO"), {}, texto, tela.cbRef);
    Bim = texto.left(2);
    comandoCombo(QStringLiteral("PEGA_TEXTO"), {}, texto, tela.cbEnt);
    bool ok = false;
    // For example, "00012 - X" gives "00012", which converts to 12, so Entidade becomes "12" with
    // its leading zeros dropped.
    const int entidade = texto.left(5).trimmed().toInt(&ok);
    if (!ok)
        throw plat::EConvertError(
            QStringLiteral("'%1' is not a valid integer value").arg(texto.left(5)));
    Entidade = QString::number(entidade);
    return true;
}

// Checks run in a fixed order and stop at the first failure: reference, controller name, CPF
// given, CPF valid, run state, reference not "..", closing-period dates, and last the folder. Most
// failures show a message and move focus to the control at fault.
bool TdmGerador::verificarEntradas() {
    QString texto;
    comandoCombo(QStringLiteral("PEGA_TEXTO"), {}, texto, tela.cbRef);
    if (texto.trimmed().isEmpty()) {
        Mensagem(QString::fromUtf8("Selecione o Bimestre de Referência!"), MsgDlgType::Warning,
                 plat::mbOK);
        comandoCombo(QStringLiteral("FOCO"), {}, texto, tela.cbRef);
        return false;
    }
    QVariant nada;
    if (textoEdit(tela.edtNomeContrInterno).trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe o nome do(a) controlador(a) interno(a)!"),
                 MsgDlgType::Warning, plat::mbOK);
        comandoEdit(QStringLiteral("FOCO"), {}, nada, tela.edtNomeContrInterno);
        return false;
    }
    const QString cpf = textoEdit(tela.edtCpfContrInterno);
    // Only the digits count, so a CPF field holding nothing but mask characters is reported as not
    // given rather than as invalid.
    if (SomenteNumeros(cpf).isEmpty()) {
        Mensagem(QStringLiteral("Informe o CPF do(a) controlador(a) interno(a)!"),
                 MsgDlgType::Warning, plat::mbOK);
        comandoEdit(QStringLiteral("FOCO"), {}, nada, tela.edtCpfContrInterno);
        return false;
    }
    if (!checkCPF_->IsValid(cpf)) {
        Mensagem(QString::fromUtf8("CPF do(a) controlador(a) interno(a) inválido!"),
                 MsgDlgType::Warning, plat::mbOK);
        comandoEdit(QStringLiteral("FOCO"), {}, nada, tela.edtCpfContrInterno);
        return false;
    }
    // lerEstado is what sets Bim, so it has to run before the ".." and "07" tests below.
    if (!lerEstado()) return false;
    if (Bim == QLatin1String("..")) {
        Mensagem(QString::fromUtf8("Selecione uma Referência Válida para Geração dos Arquivos!"),
                 MsgDlgType::Error, plat::mbOK);
        return false;
    }
    // Before 2020 the closing reference ("07") uses dates the user enters. Both must fall in the
    // exercise year (compared as four-digit year text) and be in order. From 2020 on, fixed months
    // are used instead (see preencherPeriodo).
    if (Bim == QLatin1String("07") && Ano.toInt() < 2020) {
        auto erro = [](const char* m) {
            Mensagem(QString::fromUtf8(m), MsgDlgType::Error, plat::mbOK);
            return false;
        };
        if (DataVazia(textoEdit(tela.evDataIni)))
            return erro("É necessário informar uma data Inicial!");
        if (DataVazia(textoEdit(tela.evDataFim)))
            return erro("É necessário informar uma data Final!");
        QVariant vIni, vFim;
        comandoEdit(QStringLiteral("PEGA_DATA"), {}, vIni, tela.evDataIni);
        comandoEdit(QStringLiteral("PEGA_DATA"), {}, vFim, tela.evDataFim);
        const QDate ini = dataDoValor(vIni), fim = dataDoValor(vFim);
        auto ano4 = [](const QDate& d) { return d.toString(QStringLiteral("yyyy")); };
        if (ano4(ini) != Ano) return erro("Data Inicial fora do Exercício Corrente!");
        if (ano4(fim) != Ano) return erro("Data Final fora do Exercício Corrente!");
        if (ini > fim) return erro("Data Inicial não pode ser maior que a Data Final!");
    }
    return verificarPasta();
}

// Sets Caminho to the base folder. criarPastaPeriodo later appends the period folder to it, so
// this must run first. When the folder is missing, it triggers the tela.sb button.
bool TdmGerador::verificarPasta() {
    if (textoEdit(tela.edtLocal).trimmed().isEmpty()) {
        Mensagem(QString::fromUtf8("Local onde o Arquivo será gerado deve ser informado!"),
                 MsgDlgType::Warning, plat::mbOK);
        QVariant nada;
        comandoEdit(QStringLiteral("FOCO"), {}, nada, tela.edtLocal);
        return false;
    }
    Caminho = getCaminhoArquivos();
    if (!QDir(Caminho).exists()) {
        Mensagem(QString::fromUtf8("Local onde o Arquivo será gerado Inexistente!"),
                 MsgDlgType::Warning, plat::mbOK);
        comandoBotao(QStringLiteral("CLICK"), {}, tela.sb);
        return false;
    }
    return true;
}

// Turns the two combos, the folder edit and both buttons on or off together. They are disabled in
// prepararExecucao and re-enabled in encerrarExecucao.
void TdmGerador::habilitarControles(bool habilitar) {
    QString r;
    QVariant nada;
    comandoCombo(QStringLiteral("HABILITAR"), habilitar, r, tela.cbRef);
    comandoCombo(QStringLiteral("HABILITAR"), habilitar, r, tela.cbEnt);
    comandoEdit(QStringLiteral("HABILITAR"), habilitar, nada, tela.edtLocal);
    comandoBotao(QStringLiteral("HABILITAR"), habilitar, tela.sb);
    comandoBotao(QStringLiteral("HABILITAR"), habilitar, tela.rzbitbtn1);
}

// Fills the period fields from Bim and Ano. "00" gives 01.01.Y for both ends. "02" gives months 03
// and 04, from 01.03.Y to 30.04.Y. "07" from 2020 gives months 01 and 12 over the whole year, with
// the month-1 and month-2 fields set to November and December. "07" before 2020 takes the entered
// dates, and its month fields are left as they were.
void TdmGerador::preencherPeriodo(double dataInicial, double dataFinal) {
    const int y = Ano.toInt();
    auto dia = [y](int d, int m) { return pontos(QDate(y, m, d)); };
    // In a leap year February ends on the 29th: for 2024, Bim "01" ends at 29.02.2024.
    const int fev = AnoBissexto(y) ? 29 : 28;
    auto fimDoMes = [&](int m) { return m == 2 ? fev : QDate(y, m, 1).daysInMonth(); };
    if (Bim == QLatin1String("00")) {
        dtini = dia(1, 1);
        dtfim = dia(1, 1);
        return;
    }
    if (Bim == QLatin1String("07") && y < 2020) {
        const QDate ini = dataDoValor(dataInicial), fim = dataDoValor(dataFinal);
        Mes1 = ini.toString(QStringLiteral("MM"));
        Mes2 = fim.toString(QStringLiteral("MM"));
        dtini = pontos(ini);
        dtfim = pontos(fim);
        return;
    }
    int m1 = 0, m2 = 0;
    if (Bim == QLatin1String("07")) {
        m1 = 1;
        m2 = 12;
        dtIniMes1 = dia(1, 11);
        dtFimMes1 = dia(30, 11);
        dtIniMes2 = dia(1, 12);
        dtFimMes2 = dia(31, 12);
    } else {
        m2 = Bim.toInt() * 2;
        m1 = m2 - 1;
        dtIniMes1 = dia(1, m1);
        dtFimMes1 = dia(fimDoMes(m1), m1);
        dtIniMes2 = dia(1, m2);
        dtFimMes2 = dia(fimDoMes(m2), m2);
    }
    // Pads the month to two digits, so 3 becomes "03". Mes2 is the month limit of the
    // unallocated-payment check.
    Mes1 = QStringLiteral("%1").arg(m1, 2, 10, QLatin1Char('0'));
    Mes2 = QStringLiteral("%1").arg(m2, 2, 10, QLatin1Char('0'));
    dtini = dia(1, m1);
    dtfim = dia(fimDoMes(m2), m2);
}

// Returns true only when the user answers Yes, which is also the default button.
bool TdmGerador::perguntarProsseguir() {
    return Pergunta(QString::fromUtf8("Se prosseguir estará gerando informações inconsistentes!"
                                      "\r\n\r\nDeseja Prosseguir?"),
                    MsgDlgType::Confirmation, plat::mbYesNo, plat::mbYes) == plat::mrYes;
}

// If any check throws, the previous run's file list and progress are cleared before the exception
// goes on. A plain false return leaves them as they are.
bool TdmGerador::verificar(const std::function<bool()>& verificacoes) {
    try {
        return verificacoes();
    } catch (...) {
        limparResultadoAnterior();
        throw;
    }
}

void TdmGerador::limparResultadoAnterior() {
    comandoLista(QStringLiteral("LIMPAR"), tela.lstArqs);
    comandoProgresso(QStringLiteral("TOTAL"), 0, tela.p3);
}

void TdmGerador::botaoGerarArquivos() {
    // A run in progress lets the window process messages: a second click must not start
    // another run over the one that is running.
    if (executando_) return;
    // The checks run before executando_ is set, so an exception from them leaves the run state
    // untouched.
    if (!verificar([this] { return verificarEntradas() && pastaDepuracaoPronta(); })) return;

    executando_ = true;
    bool produziu = false;
    try {
        // A stop while preparing re-enables the controls but saves no log and shows no result.
        if (!prepararExecucao() || !criarPastaPeriodo()) {
            encerrarExecucao(false, false);
            return;
        }
        // Set before produzir, so an exception during production still saves the log through
        // encerrarExecucao(true, false).
        produziu = true;
        produzir();
        encerrarExecucao(true, !Cancelar);
    } catch (...) {
        // The exception is captured first, so a failure inside encerrarExecucao cannot replace it.
        const std::exception_ptr erro = std::current_exception();
        try {
            encerrarExecucao(produziu, false);
        } catch (...) {
            // The run's own error is the one to report.
        }
        // Cleared here as well, because encerrarExecucao may have thrown before reaching its own
        // reset.
        executando_ = false;
        plat::handleException(erro);
    }
}

// Resets the error flags, disables the controls and clears the last result and log. It then reads
// the state, saves the parameters and fills the period. For every reference except "00" it runs
// the pre-checks, and it finally opens the revenue list. A false return stops the run before any
// file is produced.
bool TdmGerador::prepararExecucao() {
    Cancelar = false;
    ErroGeral = false;
    ErroTipoGeral.clear();
    habilitarControles(false);
    limparResultadoAnterior();
    if (cdsLog_->active()) cdsLog_->emptyDataSet();
    Erro = false;
    if (!lerEstado()) return false;
    gravarParametros();

    QVariant ini, fim;
    // For the consolidated closing, Entidade becomes the joined codes of entities that have
    // CODAUDESP, such as "1, 3, 7", which then feed the IN(...) conditions. An empty list becomes
    // "0", meaning no entity condition.
    if (Bim == QLatin1String("07")) {
        if (remessa7Consolidado) {
            // The list is joined here: the server's LIST cast to 50 characters fails at
            // about a dozen entities.
            plat::FbStatement st(conexao_);
            st.execute(
                QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP IS NOT NULL"));
            QStringList codigos;
            while (st.next()) codigos << plat::fieldText(st.value(0)).trimmed();
            Entidade = codigos.isEmpty() ? QStringLiteral("0") : codigos.join(QStringLiteral(", "));
        }
        comandoEdit(QStringLiteral("PEGA_DATA"), {}, ini, tela.evDataIni);
        comandoEdit(QStringLiteral("PEGA_DATA"), {}, fim, tela.evDataFim);
    }
    // Outside "07" the variants are empty, so both values are 0. preencherPeriodo only reads them
    // for "07" before 2020.
    preencherPeriodo(ini.toDouble(), fim.toDouble());
    PODER_RECEITA = QStringLiteral("99");
    UNIDADE_RECEITA = QStringLiteral("9999");

    if (Bim != QLatin1String("00")) {
        const QString di = QString(dtini).replace(QLatin1Char('/'), QLatin1Char('.'));
        const QString df = QString(dtfim).replace(QLatin1Char('/'), QLatin1Char('.'));
        // Unallocated payments, or a cancel, stop the run without asking. A revenue or expense
        // mismatch stops it only when the user answers No.
        if (pagamentosSemRateio()) return false;
        if (!confereReceitas(di, df) && !perguntarProsseguir()) return false;
        if (!confereDespesas(di, df) && !perguntarProsseguir()) return false;
        // A cancel during the pre-checks stops the run as a stop in preparing does.
        if (Cancelar) return false;
    }
    abrirListaReceitas();
    return true;
}

// Runs the producers in table order, checking for a cancel before each one. Tipo_Arq stays
// "Relacional" until the first non-relational entry, then switches once, for good: Bim "03" gives
// "03º Bimestre", "07" gives "07 - Encerramento", and "00" gives "Orçamento". Entries with no gera
// function are reported through arquivoNaoImplementado.
void TdmGerador::produzir() {
    const int ano = Ano.toInt();
    QString r;
    comandoProgresso(QStringLiteral("TOTAL"), 0, tela.p3);
    comandoProgresso(QStringLiteral("TOTAL"), totalArquivos(Bim, ano), tela.p3);

    Tipo_Arq = QStringLiteral("Relacional");
    bool relacional = true;
    for (const EntradaProdutor& p : Produtores) {
        if (!p.quando(Bim, ano)) continue;
        if (Cancelar) return;
        if (relacional && !p.relacional) {
            relacional = false;
            if (Bim == QLatin1String("00"))
                Tipo_Arq = QString::fromUtf8("Orçamento");
            else if (Bim == QLatin1String("07"))
                Tipo_Arq = Bim + QStringLiteral(" - Encerramento");
            else
                Tipo_Arq = Bim + QString::fromUtf8("º Bimestre");
        }
        if (p.gera)
            p.gera(*this);
        else
            arquivoNaoImplementado(QString::fromUtf8(p.arquivo));
    }
}

// Appends the period folder to Caminho, so later files land in it: Bim "03" with Ano "2024" gives
// "BIM032024/", and "00" gives "ORC_INICIAL/". mkdir creates only this last level, since the base
// folder was checked in verificarPasta.
bool TdmGerador::criarPastaPeriodo() {
    Pasta = Bim == QLatin1String("00") ? QStringLiteral("ORC_INICIAL/")
                                       : QStringLiteral("BIM") + Bim + Ano + QLatin1Char('/');
    Caminho += Pasta;
    // Once here rather than a warning per file that names no cause.
    QString motivo;
    QString texto = QString::fromUtf8("Não é possível criar o diretório: ");
    // A missing folder is created with mode 0777, which the process umask narrows. An existing one
    // is checked for writing through folderError. In both cases the reason comes from the system
    // error code.
    if (!QFileInfo(Caminho).isDir()) {
        if (::mkdir(QFile::encodeName(Caminho).constData(), 0777) != 0)
            motivo = plat::motivoDoSistema(errno);
    } else {
        texto = QString::fromUtf8("Não é possível gravar no diretório: ");
        if (const int erro = plat::SafeFile::folderError(Caminho))
            motivo = plat::motivoDoSistema(erro);
    }
    if (motivo.isEmpty()) {
        // The period's files are about to be replaced: the previous header goes first, so a
        // header in the folder always belongs to a run that reached its end.
        QFile cabecalho(Caminho + QStringLiteral("InfoRemessa.xml"));
        // Succeeds when there is no header or it was removed. Otherwise the run stops with the
        // file's own reason.
        if (!cabecalho.exists() || cabecalho.remove()) return true;
        Mensagem(QString::fromUtf8("Não é possível excluir o arquivo: ") + cabecalho.fileName() +
                     QLatin1Char('\r') + plat::motivoDoArquivo(cabecalho),
                 MsgDlgType::Error, plat::mbOK);
        return false;
    }
    Mensagem(texto + Caminho + QLatin1Char('\r') + motivo, MsgDlgType::Error, plat::mbOK);
    return false;
}

// An empty text from falhaPastaDepuracao means the folder is ready. Any other text is shown as an
// error.
bool TdmGerador::pastaDepuracaoPronta() {
    const QString falha = falhaPastaDepuracao();
    if (falha.isEmpty()) return true;
    Mensagem(falha, MsgDlgType::Error, plat::mbOK);
    return false;
}

// Always discards the file, re-enables the controls and clears executando_. Only when production
// began and no cancel happened does it save the log and, if the run finished, report the result.
// An ErroTipoGeral of "I" is reported as indicative and anything else as impeditive, and on errors
// the log is printed.
void TdmGerador::encerrarExecucao(bool produziu, bool concluiu) {
    descartarArquivo();
    habilitarControles(true);
    executando_ = false;
    if (!produziu || Cancelar) return;
    // The run's result is told whatever becomes of the log's save.
    const QString falhaLog = gravarArquivoLog();
    if (!falhaLog.isEmpty()) Mensagem(falhaLog, MsgDlgType::Warning, plat::mbOK);
    if (!concluiu) return;
    if (!ErroGeral) {
        Mensagem(QStringLiteral("Arquivos gerados com sucesso!"), MsgDlgType::Information,
                 plat::mbOK);
        return;
    }
    if (ErroTipoGeral == QLatin1String("I"))
        Mensagem(QStringLiteral("Arquivos gerados com erros Indicativos!"), MsgDlgType::Warning,
                 plat::mbOK);
    else
        Mensagem(QStringLiteral("Arquivos gerados com erros Impeditivos!"), MsgDlgType::Error,
                 plat::mbOK);
    imprimirLog();
}

// Opens cdsVer_ with valid revenue codes not yet sent, where a null ENVIADO_TCE counts as not
// sent. A row qualifies if it was imported itself, or if its origin is an imported type-'S' row.
// The code taken is the row's own code when its origin is type 'S', else the origin code. V
// supplies that code's level and type, which stay null when that code is not valid.
void TdmGerador::abrirListaReceitas() {
    abrir(*cdsVer_,
          QStringLiteral(
              "SELECT DISTINCT CASE WHEN S.CODRE IS NOT NULL THEN A.CODRE ELSE A.CODRE_ORIGEM END "
              "AS CODRE, V.NIVEL, V.TIPO "
              "FROM RECTAB A "
              "LEFT JOIN RECTAB S ON S.CODRE = A.CODRE_ORIGEM AND S.TIPO = 'S' "
              "LEFT JOIN RECTAB V ON V.CODRE = CASE WHEN S.CODRE IS NOT NULL THEN A.CODRE "
              "ELSE A.CODRE_ORIGEM END AND V.VALIDO = 'S' "
              "WHERE A.VALIDO = 'S' AND COALESCE(A.ENVIADO_TCE, 'N') <> 'S' "
              "AND (A.IMPORTADO = 'S' OR (COALESCE(A.IMPORTADO, 'N') <> 'S' AND S.CODRE IS NOT "
              "NULL AND "
              "S.IMPORTADO = 'S'))"));
}
