#pragma once
// The suite's audit-trail writer: each operation inserts one row into LOG_DB (user, action,
// table, text, program path, name and version). Nothing in this program calls the writers;
// creation prepares the insert statement.
#include <QObject>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

#include "platform/RecordSet.h"

class TCadCli;
class TConexao;
class TConsultaSql;

enum TAcao {
    acIncluiu,
    acAlterou,
    acExcluiu,
    acExecutou,
    acEntrou,
    acSaiu,
    acSQL,
    acErro,
    acMsg,
    acLayout,
    acImplanta,
};
// The text written to column ACAO.
QString textoAcao(TAcao acao);

class TdmNewLog : public QObject {
    Q_OBJECT
public:
    explicit TdmNewLog(QObject* owner = nullptr);
    ~TdmNewLog() override;

    void setConexaoProjeto(TConexao* conexao);
    TConexao* conexaoProjeto() const { return conexao_; }

    QString vPlataforma;
    bool IgnoraLog = false;
    TAcao _Acao = acIncluiu;
    // The database module's installation-record reader, when there is one.
    TCadCli* _CadCli() const;

    TConsultaSql* qrPK;
    TConsultaSql* sqlLog;

    // A change of one row of a record set going to `tabela`: its key (old and new), a
    // header, and one line per field. `tipo` Modified, Inserted or Deleted; anything else
    // is written as "EXECUTOU" with an empty text.
    void Log(const QString& usuario, const QString& tabela, const plat::RecordSet& cds,
             const plat::RecordSet::Row& linha, plat::UpdateStatus tipo);
    void Log_SQL(const QString& usuario, const QString& texto, TAcao acao);
    void Log_Msg(const QString& usuario, const QString& texto);
    void Log_Implanta(const QString& usuario, const QString& texto);
    void Log_ExecSQL(const QString& usuario, const QString& texto,
                     const std::vector<std::pair<QString, QVariant>>& parametros);
    void Log_Login(const QString& usuario);
    void Log_Login_Completo(const QString& usuario, const QString& computador, const QString& ip,
                            const QString& usuarioWindows);
    void Log_Login_Erro(const QString& usuario);
    void Log_Logout(const QString& usuario);

    // Rebuilds the insert statement for the database's structure.
    void logEstruturaDB();
    // The parameters the next write binds, in statement order (for tests and the writers).
    const QVariantList& parametros() const { return parametros_; }

    // The text of a value in the log: "Em branco" for null or empty text; numbers with
    // "0.00###" and "." whatever the program's separators; dates DD/MM/YYYY.
    static QString FormataValorLog(const QVariant& valor);
    // The program's version: four numbers joined by "."; with a text, text + " (" + it + ")".
    static QString VersaoExecutavel(const QString& texto = {});
    static QString NomeComputador();
    static QString UsuarioWindows();
    static QString EnderecoIP();

private:
    // Prepares, fills the common parameters and runs one row.
    void grava(const QString& usuario, const QString& acao, const QVariant& tabela,
               const QString& log);
    QString ChavePrimariaLog(const QString& tabela, const plat::RecordSet& cds,
                             const plat::RecordSet::Row& linha, plat::UpdateStatus tipo);
    static QString CamposAlteradosLog(const plat::RecordSet& cds, const plat::RecordSet::Row& linha,
                                      plat::UpdateStatus tipo);
    QString linhasLogin(const QString& computador, const QString& ip,
                        const QString& usuarioWindows) const;

    TConexao* conexao_ = nullptr;
    bool estruturaNova_ = false;
    int numeroDB_ = -1;
    QVariantList parametros_;
};

// The instance the program entry creates.
extern TdmNewLog* dmNewLog;
