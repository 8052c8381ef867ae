#pragma once
// The base of every screen's data module: four general statements bound to the main
// connection, the module's own transaction, an audit-log module, an edit state with its
// message fields, and the common save, error-text and number-format operations.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class TConexao;
class TConsultaSql;
class TdmNewLog;
namespace plat {
class FbTransaction;
class RecordSet;
class Resolver;
}  // namespace plat

enum tCondicao { tIndefinida, tConsultando, tIncluindo, tAlterando, tExcluindo };

class TdmBase : public QObject {
    Q_OBJECT
public:
    // DataModuleCreate: creates `_Log` and binds the module to DM.Conexao when DM exists.
    explicit TdmBase(QObject* owner = nullptr);
    ~TdmBase() override;

    TConsultaSql* sqlAux;
    TConsultaSql* sqlValida;
    TConsultaSql* sqlBusca;
    TConsultaSql* sqlAtualiza;

    TConexao* Conexao() const { return conexao_; }
    // Binds the module: `_Log`, the four statements and every statement it owns.
    void setConexao(TConexao* conexao);

    QString MsgSucesso, MsgErro, MsgPergunta, ComponenteFocus, TabFocus, TabFocus2, ComponenteClick;
    tCondicao Condicao = tIndefinida;

    QString Zorp_Empresa() const;
    QString Zorp_Usuario() const;
    QString Zorp_Codigo() const;
    QString Zorp_Login() const;
    bool Incluindo() const { return Condicao == tIncluindo; }
    bool Alterando() const { return Condicao == tAlterando; }

    // The module's own transaction on the main connection (created on first use).
    std::unique_ptr<plat::FbTransaction> TD;
    int Erros = 0;
    TdmNewLog* _Log = nullptr;

    void LimparMsgs();
    void Tratar_Erro_Base(const QString& erro);
    // The number with thousands separators and the mask's decimals, in the user's separators.
    static QString FormataComMascara(const QString& mascara, const QVariant& valor);

    // Makes one of the module's record sets known to `_Salvar` by its name, with the
    // resolver that writes its changes.
    void registraCds(plat::RecordSet& cds, plat::Resolver& resolver);
    // Saves the pending changes of the named record sets in one transaction (TD): each
    // packet given is loaded first into the record set of its position. All stored: commit,
    // and the data packet of the first record set is returned; the record sets are closed.
    // Any failure rolls back, closes the named record sets and raises.
    QByteArray _Salvar(const QStringList& nomes, const QList<QByteArray>& pacotes = {});

    // A statement of a derived module, owned by it and bound at once to its connection
    // (statements created otherwise are bound by the next setConexao).
    TConsultaSql* criaConsulta(const QString& nome, const QString& sql = {});

protected:
    void DataModuleCreate();

private:
    struct CdsRegistrado {
        plat::RecordSet* cds;
        plat::Resolver* resolver;
    };
    CdsRegistrado cdsPorNome(const QString& nome) const;

    TConexao* conexao_ = nullptr;
    std::vector<CdsRegistrado> cds_;
};

// The plain instance created at start-up.
extern TdmBase* dmBase;
