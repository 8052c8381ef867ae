/*
 * Builds the main data module and publishes it in the global DM. It owns two connections: Conexao
 * for the year's database and ConexaoPCASP for the events database, each with statements, record
 * sets and providers bound to it. Each connection's BeforeConnect hook reads the settings, tests
 * the database through TestaConexao with a throw-away connection, and only then fills the
 * connection's parameters. A failed test shows a fatal message and asks the program to end, except
 * for a reconnection of Conexao (tag 33). AbreConsulta pairs each owned record set with its
 * provider and connection and opens that connection on demand.
 */
#include "core/DM.h"

#include "core/CadCli.h"
#include "core/Caminhos.h"
#include "core/ComponentesBanco.h"
#include "core/CaminhoLocal.h"
#include "core/ConfiguracaoZorp.h"
#include "core/EvCheckCNPJ.h"
#include "core/EvCheckCPF.h"
#include "core/Mensagens.h"
#include "core/RelLog.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/FbClient.h"
#include "platform/Provider.h"
#include "platform/RecordSet.h"
#include "platform/Tag.h"

// The destructor clears it only when it still points to the module being destroyed.
TDM* DM = nullptr;

namespace {
QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

const QString kErroBase = u("Erro na Base de Dados");
constexpr int kTagReconexao = 33;

// The messages that end the program; the client's reason, when there is one, follows on a
// line of its own.
void erroBase(const QString& texto, const QString& motivo = {}) {
    // The reason goes after a carriage return, the line break the messages here use.
    MensagemErroFatal(motivo.isEmpty() ? texto : texto + QLatin1Char('\r') + motivo, kErroBase);
}

// A server that did not answer the database test would not answer the open that follows
// either: the open fails at once with the test's error instead of waiting a second time.
void naoEsperaDeNovo(const std::exception_ptr& falhaDoTeste) {
    // Any other failure of the test returns here, and the caller goes on to the open.
    if (plat::isConnectTimeout(falhaDoTeste)) std::rethrow_exception(falhaDoTeste);
}
}  // namespace

TDM::TDM(QObject* owner) : QObject(owner) {
    setObjectName(QStringLiteral("DM"));
    DM = this;
    Conexao = new TConexao(QStringLiteral("Conexao"), this);
    // The hooks call through this; the connections are children of the module and go with it.
    Conexao->BeforeConnect = [this] { ConexaoBeforeConnect(); };
    ConexaoPCASP = new TConexao(QStringLiteral("ConexaoPCASP"), this);
    ConexaoPCASP->BeforeConnect = [this] { ConexaoPCASPBeforeConnect(); };
    // The events connection sets trimChar once here; the main connection sets its own in
    // ConexaoBeforeConnect.
    ConexaoPCASP->Params().trimChar = false;

    QrAux = new TConsultaSql(QStringLiteral("QrAux"), this);
    QrGeral = new TConsultaSql(QStringLiteral("QrGeral"), this);
    sqlVer = new TConsultaSql(QStringLiteral("sqlVer"), this);
    QrAtualiza = new TConsultaSql(QStringLiteral("QrAtualiza"), this);
    qrLogo = new TConsultaSql(QStringLiteral("qrLogo"), this, QStringLiteral("select * from logo"));
    // Binding registers each statement with the connection, which makes them release their
    // prepared statements before it closes.
    for (TConsultaSql* q : {QrAux, QrGeral, sqlVer, QrAtualiza, qrLogo})
        q->setSQLConnection(Conexao);
    sqlEventos = new TConsultaSql(
        QStringLiteral("sqlEventos"), this,
        QStringLiteral("SELECT EVENTO, NOME, SEQ_EVENTO FROM EVENTO WHERE ANO =? AND UF =? "
                       "ORDER BY SEQ_EVENTO"));
    sqlEventos->setSQLConnection(ConexaoPCASP);

    CdsAux = std::make_unique<plat::RecordSet>(QStringLiteral("CdsAux"));
    CdsGeral = std::make_unique<plat::RecordSet>(QStringLiteral("CdsGeral"));
    cdsVer = std::make_unique<plat::RecordSet>(QStringLiteral("cdsVer"));
    CdsXml = std::make_unique<plat::RecordSet>(QStringLiteral("CdsXml"));

    cdsEventos = std::make_unique<plat::RecordSet>(QStringLiteral("cdsEventos"));
    plat::FieldDef evento = plat::FieldDef::string(QStringLiteral("EVENTO"), 10);
    evento.required = true;
    evento.providerFlags |= plat::pfInKey;
    cdsEventos->setFieldDefs(
        {evento, plat::FieldDef::string(QStringLiteral("NOME"), 255),
         plat::FieldDef::ofType(QStringLiteral("SEQ_EVENTO"), plat::FieldType::Float)});
    cdsEventos->addIndexDef({QStringLiteral("cdsEventosIndex1"), QStringLiteral("evento"), 0});

    CdsLog = std::make_unique<plat::RecordSet>(QStringLiteral("CdsLog"));
    CdsLog->setFieldDefs({plat::FieldDef::string(QStringLiteral("ARQUIVO"), 100),
                          plat::FieldDef::string(QStringLiteral("TIPOERRO"), 30),
                          plat::FieldDef::string(QStringLiteral("PROBLEMA"), 255),
                          plat::FieldDef::string(QStringLiteral("CORRECAO"), 255)});
    RelLog = std::make_unique<::RelLog>();

    DspAux = std::make_unique<plat::Provider>(Conexao->fb());
    DspGeral = std::make_unique<plat::Provider>(Conexao->fb());
    dspVer = std::make_unique<plat::Provider>(Conexao->fb());
    dspEventos = std::make_unique<plat::Provider>(ConexaoPCASP->fb());

    checkCPF = new TEvCheckCPF(this);
    checkCNPJ = new TEvCheckCNPJ(this);

    // Created only when no TCadCli exists yet; the destructor deletes it whichever module created
    // it.
    if (!CadCli) CadCli = new TCadCli(Conexao, -1);
}

void TDM::AbreConsulta(plat::RecordSet& cds, const QString& sql, const QVariantList& params) {
    struct Par {
        plat::RecordSet* cds;
        plat::Provider* dsp;
        TConexao* conexao;
    };
    // Each owned record set is paired with the provider and connection built for it; any other
    // record set raises EDatabaseError below.
    const Par pares[] = {{CdsAux.get(), DspAux.get(), Conexao},
                         {CdsGeral.get(), DspGeral.get(), Conexao},
                         {cdsVer.get(), dspVer.get(), Conexao},
                         {cdsEventos.get(), dspEventos.get(), ConexaoPCASP}};
    for (const Par& p : pares) {
        if (p.cds != &cds) continue;
        // Opening goes through TConexao::Open, so BeforeConnect runs, and a connection that
        // already failed in this user action raises at once.
        if (!p.conexao->Connected()) p.conexao->Open();
        p.dsp->open(cds, sql, params);
        return;
    }
    throw plat::EDatabaseError(cds.name() +
                               QStringLiteral(": Missing data provider or data packet"));
}

TDM::~TDM() {
    // Deleted in the body, while Conexao, a child, still exists; the children go after this body
    // ends.
    delete CadCli;
    CadCli = nullptr;
    if (DM == this) DM = nullptr;
}

void TDM::ConexaoBeforeConnect() {
    CNX_VRS_FIREBIRD.clear();
    DB_VRS_FIREBIRD.clear();
    // A client library that cannot be loaded shows the fatal message and asks for the program to
    // end with code 1.
    if (!plat::FbClient::canLoad(leZorp(QStringLiteral("DLL"), QStringLiteral("FBCLIENT.DLL")))) {
        erroBase(
            u("Um arquivo DLL necessário para o correto funcionamento do sistema não foi "
              "encontrado (dbxfb.dlll) !!! \r\rSOLUÇÃO:\rFaça atualização do sistema "
              "utilizando o atualizador automático e marque a opção \"Biblioteca para "
              "Conexão Nova\" .\r\rO Sistema será finalizado."));
        plat::requestTerminate(1);
    }
    Conexao->Close();
    // Ano defaults to "2007" here. The database file is ZORP plus the year plus .FDB, e.g.
    // ZORP2024.FDB.
    ano = leZorp(QStringLiteral("ano"), QStringLiteral("2007"));
    mExercicio = ano;
    QString dll = leZorp(QStringLiteral("DLL"), QStringLiteral("FBCLIENT.DLL"));
    // A DLL key that is present but empty also falls back to FBCLIENT.DLL.
    if (dll.isEmpty()) dll = QStringLiteral("FBCLIENT.DLL");

    const QString arquivo = QStringLiteral("ZORP") + ano + QStringLiteral(".FDB");
    QString motivo;
    std::exception_ptr falha;
    // TestaConexao turns code "D" into "B", so the test opens the same file the parameters below
    // name.
    if (!TestaConexao(arquivo, QStringLiteral("D"), &motivo, &falha)) {
        // Tag 33 marks a reconnection: it skips the fatal message and, unless the test timed out
        // (naoEsperaDeNovo rethrows then), still sets the parameters so the open is tried.
        // Otherwise the tag is reset and no parameters are set.
        const bool reconexao = plat::tag(Conexao) == kTagReconexao;
        if (!reconexao) {
            plat::setTag(Conexao, 0);
            erroBase(u("Base de Dados do sistema não encontrada ") + arquivo +
                         u("!!! O Sistema será finalizado."),
                     motivo);
            plat::requestTerminate(1);
        }
        naoEsperaDeNovo(falha);
        if (!reconexao) return;
    }
    Conexao->Close();
    plat::FbConnectionParams& p = Conexao->Params();
    p.clientLibrary = dll;
    // E.g. remote code B "srv:/dados/ARQ2024/" gives "srv:/dados/ARQ2024/ZORP2024.FDB", passed on
    // as written.
    p.database = LocalBancoDados(RetornaCaminho(QStringLiteral("B")) + arquivo);
    p.charset = QStringLiteral("WIN1252");
    p.trimChar = true;
}

void TDM::ConexaoPCASPBeforeConnect() {
    ConexaoPCASP->Close();
    const QString dll = leZorp(QStringLiteral("DLL"), QString());
    const QString arquivo = QStringLiteral("TCE_PCASP.FDB");
    QString motivo;
    std::exception_ptr falha;
    // Tested under code TD, which TestaConexao turns into TB, the code used for the parameters
    // below.
    if (!TestaConexao(arquivo, QStringLiteral("TD"), &motivo, &falha)) {
        erroBase(u("Base de Dados com os Eventos Contábeis não encontrada ") + arquivo +
                     u("!!! O Sistema será finalizado."),
                 motivo);
        plat::requestTerminate(1);
        naoEsperaDeNovo(falha);
        return;
    }
    plat::FbConnectionParams& p = ConexaoPCASP->Params();
    // A blank DLL key selects gds32.DLL for this connection, while the main connection falls back
    // to FBCLIENT.DLL.
    p.clientLibrary = dll.trimmed().isEmpty() ? QStringLiteral("gds32.DLL") : dll;
    ConexaoPCASP->Close();
    p.charset = QStringLiteral("WIN1252");
    p.database = LocalBancoDados(RetornaCaminho(QStringLiteral("TB")) + arquivo);
}

bool TestaConexao(const QString& arquivo, const QString& codigo, QString* motivo,
                  std::exception_ptr* erro) {
    if (motivo) motivo->clear();
    if (erro) *erro = nullptr;
    try {
        const QString dll = leZorp(QStringLiteral("DLL"), QString());
        QString codigoBanco = codigo;
        // Only the first "D" is replaced: "D" gives "B", "TD" gives "TB", "DA2" gives "BA2".
        const qsizetype d = codigoBanco.indexOf(QLatin1Char('D'));
        if (d >= 0) codigoBanco[d] = QLatin1Char('B');
        const QString banco = LocalBancoDados(RetornaCaminho(codigoBanco) + arquivo);
        // A separate connection with its own parameters, so the connection being prepared is not
        // touched; it is closed before the result is returned.
        plat::FbConnection teste(parametrosConexaoTeste(banco, dll));
        teste.open();
        teste.close();
        return true;
    } catch (const std::exception& e) {
        if (motivo) *motivo = plat::textOf(e);
        if (erro) *erro = std::current_exception();
        return false;
    }
}

QString RetornaFiltroDB(const QString& alias, const QString& conector) {
    // Without a module or a client registry the filter is the empty text.
    if (!DM || !DM->CadCli) return {};
    return DM->CadCli->FiltraDB(alias, conector);
}
