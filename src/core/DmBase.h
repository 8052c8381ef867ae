#pragma once
// The base of every screen's data module: four general statements bound to the main
// connection, the module's own transaction, an audit-log module, an edit state with its
// message fields, and the common save, error-text and number-format operations.
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

class TConexao;
class TConsultaSql;
class TdmNewLog;
namespace plat {
class FbTransaction;
}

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

    QString MsgSucesso, MsgErro, MsgPergunta, ComponenteFocus, TabFocus, TabFocus2,
        ComponenteClick;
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

    // A statement of a derived module, owned by it and bound at once to its connection
    // (statements created otherwise are bound by the next setConexao).
    TConsultaSql* criaConsulta(const QString& nome, const QString& sql = {});

protected:
    void DataModuleCreate();

private:
    TConexao* conexao_ = nullptr;
};

// The plain instance created at start-up.
extern TdmBase* dmBase;
