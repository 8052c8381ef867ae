#pragma once
// The database module: the main connection (accounting database of the year), the events
// connection, the shared statements and record sets that several screens use, and the
// tax-number validators. Created first, before any window; its connections open later.
#include <QObject>
#include <QString>
#include <QVariant>
#include <exception>
#include <memory>

class RelLog;
class TCadCli;
class TConexao;
class TConsultaSql;
class TEvCheckCNPJ;
class TEvCheckCPF;
class TEvXPStyle;
namespace plat {
class Provider;
class RecordSet;
}  // namespace plat

class TDM : public QObject {
    Q_OBJECT
public:
    // DataModuleCreate: the installation-record reader with database number -1; nothing
    // opens yet.
    explicit TDM(QObject* owner = nullptr);
    // DataModuleDestroy.
    ~TDM() override;

    QString CNX_VRS_FIREBIRD;
    QString DB_VRS_FIREBIRD;
    QString ano;
    QString mExercicio;
    QString Delimitador;
    TCadCli* CadCli = nullptr;

    TConexao* Conexao;
    TConexao* ConexaoPCASP;
    TConsultaSql* QrAux;
    TConsultaSql* QrGeral;
    TConsultaSql* sqlVer;
    TConsultaSql* QrAtualiza;
    TConsultaSql* qrLogo;
    TConsultaSql* sqlEventos;

    // In-memory record sets: CdsAux and CdsGeral take the command text their caller gives
    // (through AbreConsulta), CdsXml is filled from data packets, CdsLog holds the error log
    // shown by RelLog.
    std::unique_ptr<plat::RecordSet> CdsAux;
    std::unique_ptr<plat::RecordSet> CdsGeral;
    std::unique_ptr<plat::RecordSet> cdsVer;
    std::unique_ptr<plat::RecordSet> CdsXml;
    std::unique_ptr<plat::RecordSet> cdsEventos;
    std::unique_ptr<plat::RecordSet> CdsLog;
    std::unique_ptr<::RelLog> RelLog;
    // The providers of CdsAux, CdsGeral, cdsVer (main connection) and cdsEventos (events).
    std::unique_ptr<plat::Provider> DspAux;
    std::unique_ptr<plat::Provider> DspGeral;
    std::unique_ptr<plat::Provider> dspVer;
    std::unique_ptr<plat::Provider> dspEventos;

    // Closes the record set and opens it on the statement through its provider, opening
    // the provider's connection first when it is closed (CdsAux, CdsGeral, cdsVer,
    // cdsEventos).
    void AbreConsulta(plat::RecordSet& cds, const QString& sql, const QVariantList& params = {});

    TEvCheckCPF* checkCPF;
    TEvCheckCNPJ* checkCNPJ;

    // Run by the connections just before they open.
    void ConexaoBeforeConnect();
    void ConexaoPCASPBeforeConnect();

    // The suite's current company, login, user and code: never set in this program.
    QString getZORP_Empresa() const { return {}; }
    QString getZORP_Login() const { return {}; }
    QString getZORP_Usuario() const { return {}; }
    QString getZORP_Codigo() const { return {}; }

    // The program's own look, owned by this module (created by the start-up, which knows the
    // control kit); null in tests that do not install it.
    TEvXPStyle* EvXPStyle1 = nullptr;
};

extern TDM* DM;

// True when a throw-away connection to the file in the folder of the code opens ("D" is
// asked as "B", "TD" as "TB"). When it does not, *motivo (if given) receives the client's
// reason and *erro (if given) the error itself.
bool TestaConexao(const QString& arquivo, const QString& codigo, QString* motivo = nullptr,
                  std::exception_ptr* erro = nullptr);
// The installation filter of DM's reader; empty when there is no DM or reader.
QString RetornaFiltroDB(const QString& alias, const QString& conector);
