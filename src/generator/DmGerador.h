#pragma once
// The generation data module: one class told by role. Its window commands and parameters
// file (DmGeradorTela.cpp), its producer frame and error log (DmGeradorFrame.cpp), its run
// state and run driver (DmGeradorRun.cpp, TabelaProdutores.cpp), its pre-checks against the
// daily ledger (DmGeradorPreChecks.cpp) and one producer operation per court file
// (producers/<family>.cpp). It never knows the window's class: the window hands it the
// record `tela` with its controls, and the module drives them by command.
#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QRect>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "core/DmBase.h"

class QProgressBar;
class QTreeWidgetItem;
class TACP;
struct EntradaProdutor;
class TEvCheckCPF;
class TConexao;
struct DefinicaoLayout;

namespace plat {
class FbConnection;
class FbRowStream;
class RecordSet;
}  // namespace plat
class ArquivoSequencial;
class ContagemParalela;

// The window's controls, in the window's order; each an untyped reference.
struct TTela {
    QObject* lstArqs = nullptr;              // file list (QTreeWidget)
    QObject* p3 = nullptr;                   // overall progress bar
    QObject* cbRef = nullptr;                // period list
    QObject* cbEnt = nullptr;                // entity list
    QObject* edtLocal = nullptr;             // output folder
    QObject* edtNomeContrInterno = nullptr;  // controller's name
    QObject* edtCpfContrInterno = nullptr;   // controller's CPF (masked edit)
    QObject* evDataIni = nullptr;            // start date of a closing before 2020
    QObject* evDataFim = nullptr;            // end date of the same
    QObject* sb = nullptr;                   // folder button
    QObject* rzbitbtn1 = nullptr;            // "&Gerar Arquivos"
};

class TdmGerador : public TdmBase {
    Q_OBJECT
public:
    // `conexao` is the main connection to the accounting database (open): the database
    // module's in the program, a test database's in tests.
    explicit TdmGerador(plat::FbConnection& conexao, QObject* owner = nullptr);
    ~TdmGerador() override;

    plat::FbConnection& conexao() const { return conexao_; }

    // ---- window commands and parameters file
    TTela tela;

    void comandoProgresso(const QString& verbo, const QVariant& valor, QObject* barra);
    void comandoLista(const QString& verbo, QObject* lista);
    void comandoBotao(const QString& verbo, const QVariant& valor, QObject* botao);
    void comandoEdit(const QString& verbo, const QVariant& valor, QVariant& resultado,
                     QObject* edit);
    void comandoCombo(const QString& verbo, const QVariant& valor, QString& resultado,
                      QObject* combo);

    // Fills the period and entity lists, selects the installation's entity, reads the
    // parameters file.
    void iniciaForm();
    void lerParametros();
    void gravarParametros();
    // The folder edit's text with a trailing "/".
    QString getCaminhoArquivos();
    // The parameters file NOVRAPARAM.INI (local path).
    static QString arquivoParametros();

    // ---- run state
    QString Bim;
    QString Ano;
    QString Entidade;
    QString Mes1, Mes2;
    QString dtini, dtfim;
    QString dtIniMes1, dtFimMes1, dtIniMes2, dtFimMes2;
    QString dtinisem, dtfimsem;  // the payables run's semester
    QString PODER_RECEITA, UNIDADE_RECEITA;
    bool remessa7Consolidado = false;
    bool Cancelar = false;
    QString Caminho;
    QString Pasta;
    QString Tipo_Arq;

    // ---- frame state
    QString Arquivo;
    bool Erro = false;
    QString ErroTipo;
    bool ErroGeral = false;
    QString ErroTipoGeral;
    QTreeWidgetItem* ilst = nullptr;
    QProgressBar* pb = nullptr;
    QRect pbRect;

    // Record sets of the module.
    plat::RecordSet& CdsGeral() { return *cdsGeral_; }
    plat::RecordSet& cdsUA() { return *cdsUA_; }
    plat::RecordSet& CdsLog() { return *cdsLog_; }
    plat::RecordSet& cdsXML() { return *cdsXML_; }
    plat::RecordSet& cdsVer() { return *cdsVer_; }
    plat::RecordSet& CdsEnt() { return *cdsEnt_; }
    TACP& dmACP() { return *_dmACP; }

    // ---- producer frame
    // How a layout keeps its records: in memory until salvarArquivo (a producer that
    // locates, updates or re-sorts them), or written to the file as each is posted (a
    // layout only appended to; it holds no record). The "design" copy keeps them in memory.
    enum class Gravacao { EmMemoria, AoPostar };
    // How CdsGeral reads the query: every row at once (a producer that goes back or looks
    // up rows), or forward only, one row at a time as the cursor gives it.
    enum class Leitura { Completa, Sequencial };

    void iniciarArquivo(const QString& tipoArq, const QString& nomeArquivo);
    // The layout of that definition closed, created and opened empty.
    plat::RecordSet& abrirLayout(const DefinicaoLayout& definicao,
                                 Gravacao gravacao = Gravacao::EmMemoria);
    void abrirConsulta(const QString& sql, bool filtroEntidade,
                       Leitura leitura = Leitura::Completa);
    void proximoRegistro();
    void gravarErro(const QString& tipo, const QString& problema, const QString& correcao);
    QString getCodigoUA(const QVariant& entidade);
    bool podeGerarArquivo();
    void salvarArquivo(const QString& tipoArq, const QString& nomeArquivo, plat::RecordSet& cds,
                       int registros);
    void atualizarTela();
    QString getCaminhoLogXML() const;
    void imprimirLog();
    // The "design" argument (the program's second): every layout is also saved as a data
    // packet, under its file's name, in a QV folder of the user's own.
    static bool comCopiaDepuracao();
    static QString pastaCopiaDepuracao();

    // The court file's writer and normaliser, as the producers call them.
    static QString formatarCampo(const QString& tipo, int tamanho, const QString& valor);
    bool gerarXML(const QString& pasta, const QString& nomeArquivo, plat::RecordSet& cds);

    // Today, as the files and the file list write it (tests fix it).
    std::function<QDate()> Hoje;
    QDate dataAtual() const { return Hoje ? Hoje() : QDate::currentDate(); }

    // Whether the frame lets the window repaint and process messages while it works (every
    // PrazoEventosMs milliseconds in every long phase); off only to measure what the window
    // costs.
    bool AtualizarJanela = true;
    static constexpr int PrazoEventosMs = 25;

    // ---- run driver
    // One generation run from the window's inputs.
    void botaoGerarArquivos();
    // The semester payables report and its header, into the output folder itself.
    void botaoGerarExigibilidade();
    // True from the first disabled control to the end of a run.
    bool emExecucao() const { return executando_; }
    // The producers a run calls, in order: the producer table (tests may plug their own).
    std::vector<EntradaProdutor> Produtores;
    // Files the run accounts for in the overall bar, by period and year.
    int totalArquivos(const QString& bim, int ano) const;
    // Fills the period fields of the run state for `Bim` and `Ano` (and, for a closing
    // before 2020, the two dates as day counts).
    void preencherPeriodo(double dataInicial, double dataFinal);
    // Reads Ano, Bim and Entidade from the window; raises the conversion error for an
    // entity line that is not a number. False, after its message, for a fiscal year that is
    // not of four digits: folders and files are named after it.
    bool lerEstado();

    // ---- pre-checks against the daily ledger
    // True when paid payment orders lack their allocation to commitments (message shown).
    bool pagamentosSemRateio();
    bool confereReceitas(const QString& dataInicial, const QString& dataFinal);
    bool confereDespesas(const QString& dataInicial, const QString& dataFinal);
    // The pre-checks' statements for an entity choice: the unallocated payments (month and
    // year as parameters), then the revenue and expense totals of the module and the ledger
    // (the two dates as parameters).
    static std::vector<QString> consultasPreChecks(const QString& entidade);

    // ---- producers (one per court file; defined by family under producers/)
    void geraOrgao();
    void geraUndOrcamentaria();
    void geraFuncao();
    void geraSubFuncao();
    void geraPrograma();
    void geraProjetoAtividade();
    void geraRecursoVinculado();
    void geraRubricasRecDesp();
    void geraAtribContContabeis();
    void geraCredor();
    void geraRelEventosContabeis();
    void geraLeisOrcamentarias();
    void geraPpa();
    void geraLoaReceita();
    void geraLoaDespesa();
    void geraLdoMetasFiscaisAnexoI();
    void geraAtivoPermanente();
    void geraBalanceteDespesa();
    void geraBalanceteReceita();
    void geraEmpenho();
    void geraLiquidacao();
    void geraComprovanteLiquidacao();
    void geraPagamento();
    void geraPagamentoFinanceiro();
    void geraDepositoPagamento();
    void geraContaDisponibilidade();
    void geraReceita();
    void geraRecDespExtraOrcamentarias();
    void geraTransferencias();
    void geraDecretoAltOrcamentaria();
    void geraDeclaracaoPublicacaoRGF();
    void geraDeclaracaoPublicacaoRREO();
    void geraBalanceteVerificacaoConsolidado();
    void geraBalanceteDespesaConsolidado();
    void geraBalanceteReceitaConsolidado();
    void geraReceitaConsolidada();
    void geraAlteracoesLeis();
    void geraAlteracaoOrcamentaria();
    void geraBalanceteVerificacao();
    void geraReceitaArrecadada();
    void geraAlteracoesAtivoPermanente();
    void geraBemVinculado();
    void geraProcedimentoLicitatorio();
    void geraLotesLicitacao();
    void geraContratos();
    void geraConvenios();
    void geraAditivos();
    void geraInfoRemessa(bool semestre);
    // The payables report file (payables run).
    void geraRelExigibilidades();

    // The run's revenue-code list (`cdsVer`: CODRE, NIVEL, TIPO), opened by every run.
    void abrirListaReceitas();
    // True when the list holds an analytic code under the prefix of `codigo` at `nivel`
    // ("01" to "10"); the list stays filtered on that prefix.
    bool temReceitaAnalitica(const QString& codigo, const QString& nivel);

    // A producer that is not built yet: its line says so, the error log holds an indicative
    // row for its file and the overall bar advances.
    void arquivoNaoImplementado(const QString& nomeArquivo);

    // ---- events list of the accounting-events file
    // The events connection; null: the database module's ConexaoPCASP.
    TConexao* ConexaoPCASP = nullptr;
    // The year's events of the state, opened by the first accounting-events file and kept
    // open for the module's life.
    plat::RecordSet& cdsEventos();

private:
    // Runs a short query into `rs` on the main connection.
    void abrir(plat::RecordSet& rs, const QString& sql);
    // The first column of the first row of a query (invalid without rows).
    QVariant valorConsulta(const QString& sql);
    QString textoEdit(QObject* edit);
    // An edit's text without line breaks, which the parameters file cannot hold; when it had
    // any, the edit is given the text kept and a warning says so.
    QString textoSemQuebras(QObject* edit, const char* oQue);
    void habilitarControles(bool habilitar);
    bool verificarEntradas();
    // Runs a run's input checks. One that refuses leaves the window as it was; an error
    // raised while checking (the database gone) ends the run as any later error does, so
    // the earlier run's result goes from the window first.
    bool verificar(const std::function<bool()>& verificacoes);
    // Empties the file list and the overall bar. Once a run has passed its checks nothing of
    // an earlier run may stay on screen: a run that stops at its first statement would
    // otherwise show the earlier run's success under its own folder.
    void limparResultadoAnterior();
    // The output folder is given and exists (messages and focus otherwise); sets `Caminho`.
    bool verificarPasta();
    // Start of a run: controls, list and log, state, parameters, period, pre-checks; false
    // when a pre-check stops it.
    bool prepararExecucao();
    // The period's sub-folder of the output folder, made when missing; false (its message
    // shown) when it cannot be made or written.
    bool criarPastaPeriodo();
    // The message when the debug copies' folder cannot be made or is not the user's own;
    // empty when it can be used (or there are no copies).
    QString falhaPastaDepuracao() const;
    // A run's check of that folder, before the run touches a file: false, its message
    // shown, when it cannot be used.
    bool pastaDepuracaoPronta();
    void produzir();
    void encerrarExecucao(bool produziu, bool concluiu);
    bool perguntarProsseguir();
    // Saves the error log where it lives; the reason when it could not (empty when saved).
    QString gravarArquivoLog();
    void avancarBarraArquivo();
    // Lets the window process messages when the time budget since the last time is spent.
    void atualizarTelaNoPrazo();
    // The in-memory query read through the row stream, with messages and cancel.
    void carregarConsulta(plat::RecordSet& rs, plat::FbRowStream& fluxo);
    // Waits for the stream's next row while processing messages; false at the end or on a
    // cancel (the statement is cancelled in the engine).
    bool proximaLinha(plat::FbRowStream& fluxo);
    // The first column of a statement's first row (invalid without one), waiting with the
    // window's messages; invalid too when the run is cancelled meanwhile.
    QVariant valorComEventos(const QString& sql, const QVariantList& parametros);
    // Lets go of the current query's stream and count (those still running are kept aside).
    void encerrarConsulta();
    // Ends what a cancelled or finished file left behind (its temporary file, its streams).
    void descartarArquivo();

    plat::FbConnection& conexao_;
    std::unique_ptr<plat::RecordSet> cdsGeral_, cdsUA_, cdsLog_, cdsXML_, cdsVer_, cdsEnt_;
    std::unique_ptr<TACP> _dmACP;
    std::unique_ptr<plat::RecordSet> cdsEventos_;
    std::unique_ptr<TEvCheckCPF> checkCPF_;
    bool executando_ = false;
    // The per-file bar's count, total and the percentage it shows.
    int pbPosicao_ = 0;
    int pbTotal_ = 0;
    int pbPercentual_ = -1;
    QElapsedTimer ultimaAtualizacao_;
    // Court codes by entity, read once with cdsUA.
    QHash<qlonglong, QString> codigosUA_;
    // The forward-only query's rows and the layout written as its records are posted.
    std::unique_ptr<plat::FbRowStream> fluxo_;
    std::unique_ptr<ArquivoSequencial> sequencial_;
    // The count of the forward-only query's rows for the bar, and its statement: started
    // only while the engine has time to spare or once filtered rows are all read (otherwise
    // the bar's total is the stream's own number of rows).
    std::unique_ptr<ContagemParalela> contagem_;
    QString sqlContagem_;
    // Counts still running for files that ended; waited for when the module goes.
    std::vector<std::unique_ptr<ContagemParalela>> contagensAntigas_;
};
