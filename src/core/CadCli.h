#pragma once
// Reader of the suite's installation record (the one row of CADCLI) and of the database's
// structure version (VERSAO). In the new structure one file holds several databases, told
// apart by a column DB, and `FiltraDB` builds the condition on it.
#include <QString>
#include <memory>

class TConexao;
class TConsultaSql;

class TCadCli {
public:
    // Reads the record at once when the number is not negative (opening the connection).
    TCadCli(TConexao* conexao, int numeroDB);
    ~TCadCli();
    TCadCli(const TCadCli&) = delete;
    TCadCli& operator=(const TCadCli&) = delete;

    void refreshConnection(int numeroDB);
    // The condition on the database number: empty while DB is negative.
    QString FiltraDB(const QString& alias, const QString& conector);
    QString GetCampo(const QString& coluna);
    void SetCampo(const QString& coluna, const QString& valor);

    // Filled by reading the record.
    const QString& Exercicio() const { return exercicio_; }
    const QString& Estado() const { return estado_; }
    const QString& CNPJ() const { return cnpj_; }
    bool SEMXML() const { return semXml_; }
    const QString& CLNT1() const { return clnt1_; }
    int CICLO_PPA() const { return cicloPpa_; }
    bool CONTROLE_RESERVA() const { return controleReserva_; }
    const QString& CIDADE() const { return cidade_; }
    const QString& ENDERECO() const { return endereco_; }
    bool PCASP() const { return pcasp_; }
    const QString& Cidade_IBGE() const { return cidadeIbge_; }

    // Asked on every read (empty while the connection is closed).
    QString Empresa();
    QString EmpresaTipo();
    QString CHAVE();
    // True when NROSCRIPT of VERSAO is 15344 or more; cached once known.
    bool EstruturaDB();
    // The database number in the new structure, else -1.
    int DB();
    // The structure script number; -1 while not read.
    int NroScript() const { return nroScript_; }

    QString TRAVA();
    void setTRAVA(const QString& valor);
    QString TRAVADIARIO();
    void setTRAVADIARIO(const QString& valor);

private:
    bool aberta() const;
    void LeCadCli();
    QString leColuna(const QString& sql, const QString& coluna);
    QString leTrava(QString& cache, const QString& coluna);

    TConexao* conexao_;
    std::unique_ptr<TConsultaSql> qr_;
    int numeroDB_ = -1;
    bool estruturaNova_ = false;
    int nroScript_ = -1;
    QString trava_, travaDiario_;

    QString exercicio_, estado_, cnpj_, clnt1_, cidade_, endereco_, cidadeIbge_;
    bool semXml_ = false, controleReserva_ = false, pcasp_ = false;
    int cicloPpa_ = 0;
};
