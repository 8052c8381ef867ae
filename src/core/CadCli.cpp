/*
 * Reads and writes the one installation row of CADCLI through a single reused query. The query is
 * limited to the chosen database by the condition FiltraDB builds. Whether that condition exists
 * depends on EstruturaDB, which reads VERSAO and caches the script number. The constructor and
 * refreshConnection load the record's fields into members. The other getters query on each call,
 * except the two locks, which stay cached while they are not blank.
 */
#include "core/CadCli.h"

#include <QRegularExpression>

#include "core/ComponentesBanco.h"
#include "platform/Exceptions.h"
#include "platform/Value.h"

namespace {
constexpr int kEstruturaNova = 15344;

QString texto(plat::FbStatement& st, int coluna) {
    return plat::fieldText(st.value(coluna));
}
// Only an exact "S" counts as true; "s", empty or null give false.
bool sim(plat::FbStatement& st, int coluna) {
    return texto(st, coluna) == QLatin1String("S");
}
}  // namespace

TCadCli::TCadCli(TConexao* conexao, int numeroDB)
    : conexao_(conexao), qr_(std::make_unique<TConsultaSql>(QStringLiteral("qrCadCli"), nullptr)) {
    qr_->setSQLConnection(conexao_);
    refreshConnection(numeroDB);
}

TCadCli::~TCadCli() {
    if (aberta()) qr_->Close();
}

bool TCadCli::aberta() const {
    return conexao_ && conexao_->Connected();
}

// A negative number forgets the script number, so EstruturaDB reads VERSAO again later, and does
// not open the connection. The record is still reread when the connection is already open.
void TCadCli::refreshConnection(int numeroDB) {
    numeroDB_ = numeroDB;
    if (numeroDB < 0)
        nroScript_ = -1;
    else if (conexao_ && !conexao_->Connected())
        conexao_->Open();
    if (aberta()) LeCadCli();
}

// With DB 3, alias "B" and connector "AND" this gives "  AND B.DB = 3 ". With no alias and "WHERE"
// it gives "  WHERE DB = 3 ". The leading and trailing spaces let callers append it directly.
QString TCadCli::FiltraDB(const QString& alias, const QString& conector) {
    const int db = DB();
    if (db < 0) return {};
    QString prefixo;
    if (!conector.trimmed().isEmpty())
        prefixo = QLatin1Char(' ') + conector.trimmed() + QLatin1Char(' ');
    if (!alias.trimmed().isEmpty()) prefixo += alias.trimmed() + QLatin1Char('.');
    return QLatin1Char(' ') + prefixo + QStringLiteral("DB = ") + QString::number(db) +
           QLatin1Char(' ');
}

bool TCadCli::EstruturaDB() {
    // Once a script number is known, or while the connection is closed, the cached answer is
    // returned. If VERSAO has no row, nroScript_ stays -1 and the query runs again on the next
    // call.
    if (!aberta() || nroScript_ >= 0) return estruturaNova_;
    estruturaNova_ = false;
    qr_->SQL = QStringLiteral("SELECT NROSCRIPT FROM VERSAO");
    qr_->Open();
    plat::FbStatement& st = qr_->statement();
    if (st.next()) {
        nroScript_ = int(st.value(0).toLongLong());
        estruturaNova_ = nroScript_ >= kEstruturaNova;
    }
    qr_->Close();
    return estruturaNova_;
}

int TCadCli::DB() {
    return EstruturaDB() ? numeroDB_ : -1;
}

void TCadCli::LeCadCli() {
    if (!aberta()) return;
    const QString filtro = FiltraDB(QString(), QStringLiteral("WHERE"));
    // The probe fails when any of the later columns is missing. Each ALTER is tried on its own and
    // its failure is ignored, so the columns that already exist do not stop the others from being
    // added.
    try {
        qr_->SQL = QStringLiteral(
                       "select est, mexer, cgc, SEMXML, clnt1, CICLO_PPA, CONTROLE_RESERVA, cid, "
                       "CGC, ENDERE, PCASP from cadcli ") +
                   filtro;
        qr_->Open();
        qr_->Close();
    } catch (const std::exception&) {
        // An older record lacks the columns of later versions: add them.
        for (const char* ddl : {"ALTER TABLE CADCLI ADD SEMXML VARCHAR(1);",
                                "ALTER TABLE CADCLI ADD CICLO_PPA INTEGER;",
                                "ALTER TABLE CADCLI ADD PCASP VARCHAR(1);"}) {
            try {
                conexao_->fb().executeImmediate(QString::fromLatin1(ddl));
            } catch (const std::exception&) {
            }
        }
    }
    qr_->SQL = QStringLiteral(
                   "select est, mexer, cgc, SEMXML, clnt1, CICLO_PPA, CONTROLE_RESERVA, cid, CGC, "
                   "ENDERE, PCASP, CIDADE_IBGE from cadcli ") +
               filtro;
    qr_->Open();
    plat::FbStatement& st = qr_->statement();
    // Only the first row is read; with no row, the members keep their earlier values. Column 8
    // (the second CGC) is not used.
    if (st.next()) {
        estado_ = texto(st, 0);
        exercicio_ = texto(st, 1);
        cnpj_ = texto(st, 2);
        semXml_ = sim(st, 3);
        clnt1_ = texto(st, 4);
        cicloPpa_ = int(st.value(5).toLongLong());
        controleReserva_ = sim(st, 6);
        cidade_ = texto(st, 7);
        endereco_ = texto(st, 9);
        pcasp_ = sim(st, 10);
        cidadeIbge_ = texto(st, 11);
    }
    qr_->Close();
}

QString TCadCli::leColuna(const QString& sql, const QString& coluna) {
    if (!aberta()) return {};
    qr_->SQL = sql;
    qr_->Open();
    plat::FbStatement& st = qr_->statement();
    QString valor;
    if (st.next()) valor = plat::fieldText(st.value(coluna));
    qr_->Close();
    return valor;
}

QString TCadCli::Empresa() {
    if (!aberta()) return {};
    return leColuna(QStringLiteral("select empresa from cadcli ") +
                        FiltraDB(QStringLiteral("CADCLI"), QStringLiteral("WHERE")),
                    QStringLiteral("empresa"));
}

QString TCadCli::EmpresaTipo() {
    if (!aberta()) return {};
    return leColuna(QStringLiteral("select a.tipo from tabempresa a inner join cadcli b on "
                                   "b.empresa = a.empresa ") +
                        FiltraDB(QStringLiteral("B"), QStringLiteral("AND")),
                    QStringLiteral("Tipo"));
}

QString TCadCli::CHAVE() {
    if (!aberta()) return {};
    return leColuna(
        QStringLiteral("select CHAVE FROM CADCLI ") + FiltraDB(QString(), QStringLiteral("WHERE")),
        QStringLiteral("CHAVE"));
}

QString TCadCli::GetCampo(const QString& coluna) {
    if (!aberta()) return {};
    qr_->SQL =
        QStringLiteral("select * from cadcli ") + FiltraDB(QString(), QStringLiteral("WHERE"));
    qr_->Open();
    plat::FbStatement& st = qr_->statement();
    // A negative index means no such column. The query is closed before throwing so that it is not
    // left open.
    const int i = st.columnIndex(coluna);
    if (i < 0) {
        qr_->Close();
        throw plat::Exception(QStringLiteral("Campo: ") + coluna +
                              QString::fromUtf8(" não encontrado na tabela cadcli.") +
                              QStringLiteral("\r\n") +
                              QStringLiteral("Por favor atualizar o sistema ou entra em contato "
                                             "com o nosso suporte"));
    }
    QString valor;
    if (st.next()) valor = plat::fieldText(st.value(i));
    qr_->Close();
    return valor;
}

void TCadCli::SetCampo(const QString& coluna, const QString& valor) {
    if (!aberta()) return;
    // The column is the program's; anything but a plain name is refused. The value is bound.
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!nome.match(coluna).hasMatch())
        throw plat::Exception(QString::fromUtf8("Nome de campo inválido: ") + coluna);
    const QString filtro = FiltraDB(QString(), QStringLiteral("WHERE"));
    // An empty value is stored as NULL and runs with no parameters; otherwise the value is bound
    // to the one placeholder.
    qr_->SQL =
        valor.isEmpty()
            ? QStringLiteral("UPDATE CADCLI SET ") + coluna + QStringLiteral(" = NULL ") + filtro
            : QStringLiteral("UPDATE CADCLI SET ") + coluna + QStringLiteral(" = ? ") + filtro;
    qr_->ExecSQL(valor.isEmpty() ? QVariantList{} : QVariantList{valor});
    qr_->Close();
}

// The cache is filled only while it is blank, so a blank value in the table is read again on every
// call.
QString TCadCli::leTrava(QString& cache, const QString& coluna) {
    if (aberta() && cache.trimmed().isEmpty())
        cache = leColuna(QStringLiteral("select ") + coluna + QStringLiteral(" FROM CADCLI ") +
                             FiltraDB(QString(), QStringLiteral("WHERE")),
                         coluna);
    return cache;
}

QString TCadCli::TRAVA() {
    return leTrava(trava_, QStringLiteral("TRAVA"));
}
QString TCadCli::TRAVADIARIO() {
    return leTrava(travaDiario_, QStringLiteral("TRAVADIARIO"));
}
void TCadCli::setTRAVA(const QString& valor) {
    SetCampo(QStringLiteral("TRAVA"), valor);
}
void TCadCli::setTRAVADIARIO(const QString& valor) {
    SetCampo(QStringLiteral("TRAVADIARIO"), valor);
}
