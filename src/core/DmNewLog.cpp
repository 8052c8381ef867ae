/*
 * Writes the audit trail: every writer ends in grava, which rebuilds the LOG_DB insert for the
 * current database structure and binds user, action, table and text plus the program's path, name
 * and version. It runs on the connection that setConexaoProjeto sets. Row changes get their text
 * from ChavePrimariaLog, which reads the table's primary-key columns from the system tables
 * through qrPK, and from CamposAlteradosLog, with every value passed through FormataValorLog. When
 * IgnoraLog is true, each public writer returns before writing. Static helpers report the host
 * name, its IPv4 address and the user account for login rows.
 */
#include "core/DmNewLog.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QSysInfo>
#include <cmath>

#include "Version.h"
#include "core/CadCli.h"
#include "core/ComponentesBanco.h"
#include "core/DM.h"
#include "platform/Application.h"
#include "platform/FormatSettings.h"
#include "platform/Value.h"
#include "platform/Win1252.h"

TdmNewLog* dmNewLog = nullptr;

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// The primary-key columns of a table, from the system tables.
const char* kSqlPK =
    "SELECT S.RDB$RELATION_NAME AS TABELA, I.RDB$FIELD_NAME AS CAMPO, "
    "I.RDB$FIELD_POSITION AS POSICAO, F.RDB$FIELD_TYPE AS TIPO, T.RDB$TYPE_NAME AS TIPO_NOME, "
    "F.RDB$FIELD_LENGTH AS TAMANHO "
    "FROM RDB$INDEX_SEGMENTS I "
    "JOIN RDB$RELATION_CONSTRAINTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
    "AND S.RDB$RELATION_NAME = ? AND S.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
    "LEFT JOIN RDB$RELATION_FIELDS R ON R.RDB$RELATION_NAME = S.RDB$RELATION_NAME "
    "AND R.RDB$FIELD_NAME = I.RDB$FIELD_NAME "
    "LEFT JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
    "LEFT JOIN RDB$TYPES T ON T.RDB$TYPE = F.RDB$FIELD_TYPE "
    "AND T.RDB$FIELD_NAME = 'RDB$FIELD_TYPE' "
    "ORDER BY I.RDB$FIELD_POSITION";

// "0.00###": two to five decimals, "." as the separator, no thousands separator.
QString numeroLog(double v) {
    // Worked: 2.5 gives "2.50000", and trailing zeros are cut while more than two digits follow
    // the point, leaving "2.50". 3.14159265 stays "3.14159". -0.000001 rounds to "-0.00000", trims
    // to "-0.00" and is written "0.00".
    QString t = QString::number(v, 'f', 5);
    while (t.endsWith(QLatin1Char('0')) && t.size() - t.indexOf(QLatin1Char('.')) > 3) t.chop(1);
    if (t == QLatin1String("-0.00")) t = QStringLiteral("0.00");
    return t;
}
}  // namespace

QString textoAcao(TAcao acao) {
    static const char* const textos[] = {"INCLUIU", "ALTEROU", "EXCLUIU", "EXECUTOU",
                                         "ENTROU",  "SAIU",    "SQL",     "ERRO",
                                         "MSG",     "LAYOUT",  "IMPLANTA"};
    // The table follows TAcao's declaration order, so an enumerator added or moved there must be
    // matched here.
    return QString::fromLatin1(textos[acao]);
}

TdmNewLog::TdmNewLog(QObject* owner) : QObject(owner) {
    setObjectName(QStringLiteral("dmNewLog"));
    qrPK = new TConsultaSql(QStringLiteral("qrPK"), this, QString::fromLatin1(kSqlPK));
    sqlLog = new TConsultaSql(QStringLiteral("sqlLog"), this);
    IgnoraLog = false;
    // Only the statement text is set here, so no connection is needed at construction.
    logEstruturaDB();
}

TdmNewLog::~TdmNewLog() {
    if (dmNewLog == this) dmNewLog = nullptr;
}

void TdmNewLog::setConexaoProjeto(TConexao* conexao) {
    conexao_ = conexao;
    qrPK->setSQLConnection(conexao);
    sqlLog->setSQLConnection(conexao);
}

TCadCli* TdmNewLog::_CadCli() const {
    return DM ? DM->CadCli : nullptr;
}

void TdmNewLog::logEstruturaDB() {
    sqlLog->Close();
    TCadCli* cadcli = _CadCli();
    // With no DM or no reader the old layout is used and numeroDB_ is -1.
    estruturaNova_ = cadcli && cadcli->EstruturaDB();
    numeroDB_ = estruturaNova_ ? cadcli->DB() : -1;
    // The program's path, name and version are bound like every other value.
    const QString usuario =
        QStringLiteral("TRIM(SUBSTRING(TRIM(CAST(? AS VARCHAR(8191))) FROM 1 FOR 30))");
    // The new layout has two more columns in front, PK_LOG_DB and DB, so it takes ten parameters
    // against eight, and grava must push the same count in the same order. The user expression
    // trims the bound text and keeps at most 30 characters, inside the database.
    if (estruturaNova_)
        sqlLog->SQL = QStringLiteral(
                          "INSERT INTO LOG_DB (PK_LOG_DB, DB, USUARIO, ACAO, TABELA, "
                          "LOG, SQL, CAMINHOARQ, NOMEARQ, VERSAOARQ) VALUES (?, ?, ") +
                      usuario + QStringLiteral(", ?, ?, ?, ?, ?, ?, ?)");
    else
        sqlLog->SQL = QStringLiteral(
                          "INSERT INTO LOG_DB (USUARIO, ACAO, TABELA, LOG, SQL, "
                          "CAMINHOARQ, NOMEARQ, VERSAOARQ) VALUES (") +
                      usuario + QStringLiteral(", ?, ?, ?, ?, ?, ?, ?)");
    parametros_.clear();
}

void TdmNewLog::grava(const QString& usuario, const QString& acao, const QVariant& tabela,
                      const QString& log) {
    // Rebuilding on each write picks up any change of the reader's structure flag since the last
    // row.
    logEstruturaDB();
    vPlataforma.clear();
    const QFileInfo programa(plat::programFilePath());
    parametros_.clear();
    if (estruturaNova_) parametros_ << qlonglong(-1) << qlonglong(numeroDB_);
    // The order here is the column order of the insert; the SQL column always gets an empty text.
    parametros_ << usuario << acao << tabela << (vPlataforma + log) << QString()
                << programa.absoluteFilePath().trimmed() << programa.fileName().trimmed()
                << VersaoExecutavel().trimmed();
    sqlLog->ExecSQL(parametros_);
    sqlLog->Close();
}

namespace {
bool alterado(const plat::RecordSet::Row& linha, int i, plat::UpdateStatus tipo) {
    // For an insertion any valid value counts as changed. Otherwise both the value and its
    // validity are compared, so a null becoming a value, or the reverse, counts as a change.
    if (tipo == plat::UpdateStatus::Inserted) return linha.cur[i].isValid();
    return !(linha.cur[i] == linha.original(i) &&
             linha.cur[i].isValid() == linha.original(i).isValid());
}
bool comTexto(const QVariant& v) {
    // The value must also give non-empty text once converted, so an empty string counts as no
    // value.
    return v.isValid() && !v.isNull() && !plat::fieldText(v).isEmpty();
}
}  // namespace

QString TdmNewLog::ChavePrimariaLog(const QString& tabela, const plat::RecordSet& cds,
                                    const plat::RecordSet::Row& linha, plat::UpdateStatus tipo) {
    QStringList chaves;
    // The name is compared exactly with RDB$RELATION_NAME, and Log passes it upper-cased. A table
    // with no primary key yields the error text below instead of a key.
    qrPK->Open({tabela});
    while (qrPK->statement().next())
        chaves << plat::fieldText(qrPK->statement().value(QStringLiteral("CAMPO"))).trimmed();
    qrPK->Close();
    if (chaves.isEmpty()) return QString::fromUtf8("Tabela não existe... Erro no processo de LOG");

    using plat::UpdateStatus;
    QString r;
    if (tipo == UpdateStatus::Modified || tipo == UpdateStatus::Deleted) {
        // Example: with key ID modified from 5 to 7, the result is "Old PK: ID=5 -> New PK: ID=7";
        // with the key unchanged only the Old part is written. Key columns missing from the record
        // set are shown as -1.
        r = QStringLiteral("Old PK:");
        for (const QString& c : chaves) {
            const int i = cds.fieldIndex(c);
            r += QLatin1Char(' ') + c + QLatin1Char('=') +
                 (i < 0 ? QStringLiteral("-1") : FormataValorLog(linha.original(i)));
        }
    }
    if (tipo == UpdateStatus::Modified || tipo == UpdateStatus::Inserted) {
        const int primeira = cds.fieldIndex(chaves.first());
        if (primeira < 0) {
            r += QStringLiteral(" -> New PK:");
            for (const QString& c : chaves) r += QLatin1Char(' ') + c + QStringLiteral("=-1");
        } else if (alterado(linha, primeira, tipo) && comTexto(linha.cur[primeira])) {
            r += QStringLiteral(" -> New PK:");
            for (const QString& c : chaves) {
                const int i = cds.fieldIndex(c);
                const QVariant novo =
                    i >= 0 && alterado(linha, i, tipo) ? linha.cur[i] : QVariant();
                r += QLatin1Char(' ') + c + QLatin1Char('=') + FormataValorLog(novo);
            }
        }
    }
    return r;
}

QString TdmNewLog::CamposAlteradosLog(const plat::RecordSet& cds, const plat::RecordSet::Row& linha,
                                      plat::UpdateStatus tipo) {
    using plat::UpdateStatus;
    QStringList linhas;
    for (int i = 0; i < cds.fieldCount(); ++i) {
        const QString nome = cds.fieldDefs()[i].name;
        // Insertions and deletions list every field that has text, using current values for an
        // insert and original ones for a delete. Modifications list only changed fields, with
        // "Apagou" when the new value has no text, e.g. "NOME -> Old=X -> New=Apagou".
        if (tipo == UpdateStatus::Inserted || tipo == UpdateStatus::Deleted) {
            const QVariant& v = tipo == UpdateStatus::Inserted ? linha.cur[i] : linha.original(i);
            if (comTexto(v)) linhas << nome + QLatin1Char('=') + FormataValorLog(v);
        } else if (alterado(linha, i, tipo)) {
            linhas << nome + QStringLiteral(" -> Old=") + FormataValorLog(linha.original(i)) +
                          QStringLiteral(" -> New=") +
                          (comTexto(linha.cur[i]) ? FormataValorLog(linha.cur[i])
                                                  : QStringLiteral("Apagou"));
        }
    }
    return linhas.join(kCrLf);
}

void TdmNewLog::Log(const QString& usuario, const QString& tabela, const plat::RecordSet& cds,
                    const plat::RecordSet::Row& linha, plat::UpdateStatus tipo) {
    if (IgnoraLog) return;
    using plat::UpdateStatus;
    // The upper-cased name is what qrPK looks up and also what reaches the TABELA column.
    const QString t = tabela.toUpper();
    QString acao = textoAcao(acExecutou), log;
    const char* cabecalho = nullptr;
    switch (tipo) {
        case UpdateStatus::Modified:
            acao = textoAcao(acAlterou);
            cabecalho = "---[ Campo(s) Alterado(s) ";
            break;
        case UpdateStatus::Inserted:
            acao = textoAcao(acIncluiu);
            cabecalho = "---[ Registro Incluído ";
            break;
        case UpdateStatus::Deleted:
            acao = textoAcao(acExcluiu);
            cabecalho = "---[ Registro Excluído ";
            break;
        default:
            break;
    }
    // The text is the key line, a blank line, the header, another blank line and the field lines,
    // all separated by CR LF.
    if (cabecalho)
        log = ChavePrimariaLog(t, cds, linha, tipo) + kCrLf + kCrLf + QString::fromUtf8(cabecalho) +
              QStringLiteral("]---") + kCrLf + kCrLf + CamposAlteradosLog(cds, linha, tipo);
    grava(usuario, acao, t, log);
}

void TdmNewLog::Log_SQL(const QString& usuario, const QString& texto, TAcao acao) {
    if (IgnoraLog) return;
    // Log_Msg and Log_Implanta come through here, so this IgnoraLog check covers them too.
    grava(usuario, textoAcao(acao), QVariant(), texto);
}

void TdmNewLog::Log_Msg(const QString& usuario, const QString& texto) {
    Log_SQL(usuario, texto, acMsg);
}

void TdmNewLog::Log_Implanta(const QString& usuario, const QString& texto) {
    Log_SQL(usuario, texto, acImplanta);
}

void TdmNewLog::Log_ExecSQL(const QString& usuario, const QString& texto,
                            const std::vector<std::pair<QString, QVariant>>& parametros) {
    if (IgnoraLog) return;
    QString log = texto;
    // Parameters are written with plat::fieldText, not FormataValorLog, as one "name=value" line
    // each under the header.
    if (!parametros.empty()) {
        log +=
            kCrLf + kCrLf + QString::fromUtf8("---[ Parâmetros ") + QStringLiteral("]---") + kCrLf;
        for (const auto& [nome, valor] : parametros)
            log += kCrLf + nome + QLatin1Char('=') + plat::fieldText(valor);
    }
    grava(usuario, textoAcao(acExecutou), QVariant(), log);
}

QString TdmNewLog::linhasLogin(const QString& computador, const QString& ip,
                               const QString& usuarioWindows) const {
    return QStringLiteral("Computador utilizado: ") + computador + QStringLiteral(" (") + ip +
           QStringLiteral(")") + kCrLf + QString::fromUtf8("Usuário do Windows: ") +
           usuarioWindows + kCrLf;
}

void TdmNewLog::Log_Login(const QString& usuario) {
    Log_Login_Completo(usuario, NomeComputador(), EnderecoIP(), UsuarioWindows());
}

void TdmNewLog::Log_Login_Completo(const QString& usuario, const QString& computador,
                                   const QString& ip, const QString& usuarioWindows) {
    if (IgnoraLog) return;
    grava(usuario, textoAcao(acEntrou), QVariant(), linhasLogin(computador, ip, usuarioWindows));
}

void TdmNewLog::Log_Login_Erro(const QString& usuario) {
    if (IgnoraLog) return;
    // The action here is the literal "ACESSO", which is not among TAcao's texts; the first two
    // lines repeat linhasLogin's.
    grava(usuario, QStringLiteral("ACESSO"), QVariant(),
          QStringLiteral("Computador utilizado: ") + NomeComputador() + QStringLiteral(" (") +
              EnderecoIP() + QStringLiteral(")") + kCrLf +
              QString::fromUtf8("Usuário do Windows: ") + UsuarioWindows() + kCrLf +
              QString::fromUtf8("Tentativa de acesso com usuário '") + usuario +
              QString::fromUtf8("' não cadastrado ou senha inválida.") + kCrLf);
}

void TdmNewLog::Log_Logout(const QString& usuario) {
    if (IgnoraLog) return;
    try {
        grava(usuario, textoAcao(acSaiu), QVariant(), QString());
    } catch (const std::exception&) {
        // Leaving the program is never held up by the log.
    }
}

QString TdmNewLog::FormataValorLog(const QVariant& valor) {
    const QString branco = QStringLiteral("Em branco");
    // Null and invalid values, and any value whose text comes out empty, give "Em branco".
    if (!valor.isValid() || valor.isNull()) return branco;
    QString t;
    switch (valor.typeId()) {
        case QMetaType::QString:
            t = valor.toString();
            break;
        case QMetaType::QByteArray:
            // Byte arrays are read as Windows-1252 text.
            t = plat::win1252::decode(valor.toByteArray());
            break;
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            t = QString::number(valor.toLongLong());
            break;
        case QMetaType::Bool:
            t = valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            t = numeroLog(valor.toDouble());
            break;
        case QMetaType::QDate: {
            // Dates use the program's date separator: day first, then month, then the four-digit
            // year.
            const QString s = plat::formatSettings().dateSeparator;
            t = valor.toDate().toString(QStringLiteral("dd'") + s + QStringLiteral("'MM'") + s +
                                        QStringLiteral("'yyyy"));
            break;
        }
        case QMetaType::QTime:
            t = valor.toTime().toString(QStringLiteral("HH:mm:ss"));
            break;
        case QMetaType::QDateTime: {
            const QString s = plat::formatSettings().dateSeparator;
            t = valor.toDateTime().toString(QStringLiteral("dd'") + s + QStringLiteral("'MM'") + s +
                                            QStringLiteral("'yyyy HH:mm:ss"));
            break;
        }
        // Besides plat::Decimal, any type not listed above leaves t empty and so is shown as "Em
        // branco".
        default:
            if (valor.userType() == qMetaTypeId<plat::Decimal>())
                t = numeroLog(valor.value<plat::Decimal>().toDouble());
            break;
    }
    return t.isEmpty() ? branco : t;
}

QString TdmNewLog::VersaoExecutavel(const QString& texto) {
    const QString numeros = QStringLiteral("%1.%2.%3.%4")
                                .arg(NOVRA_VERSION_MAJOR)
                                .arg(NOVRA_VERSION_MINOR)
                                .arg(NOVRA_VERSION_PATCH)
                                .arg(NOVRA_VERSION_TWEAK);
    // A text of spaces only counts as no text.
    if (texto.trimmed().isEmpty()) return numeros;
    return texto + QStringLiteral(" (") + numeros + QStringLiteral(")");
}

QString TdmNewLog::NomeComputador() {
    return QSysInfo::machineHostName();
}

QString TdmNewLog::UsuarioWindows() {
    // A buffer of 20 characters, its terminator included: a longer name is not read.
    const passwd* pw = getpwuid(geteuid());
    // The effective user's account name comes from the password database; no entry gives an empty
    // name and so "Unknown".
    const QString nome = pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
    if (nome.isEmpty() || nome.size() > 19) return QStringLiteral("Unknown");
    return nome;
}

QString TdmNewLog::EnderecoIP() {
    const QByteArray host = QSysInfo::machineHostName().toLocal8Bit();
    addrinfo dica{};
    dica.ai_family = AF_INET;
    addrinfo* lista = nullptr;
    // Only IPv4 is asked for; an empty host name or a failed lookup gives an empty text.
    if (host.isEmpty() || getaddrinfo(host.constData(), nullptr, &dica, &lista) != 0) return {};
    QString ultimo;
    // When the host resolves to several addresses, the last one listed is returned.
    for (addrinfo* a = lista; a; a = a->ai_next) {
        char texto[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
        if (inet_ntop(AF_INET, &in->sin_addr, texto, sizeof texto))
            ultimo = QString::fromLatin1(texto);
    }
    freeaddrinfo(lista);
    return ultimo;
}
