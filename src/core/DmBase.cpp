/*
 * Gives every screen's data module its shared plumbing. One connection pointer is pushed by
 * setConexao into the four general statements, the audit-log module and every statement the module
 * owns. Record sets registered by name through registraCds are written by their resolvers inside
 * one transaction on that connection. Construction creates the statements, then DataModuleCreate
 * builds the log and binds the module to DM's main connection when DM exists. The message fields
 * collect text for the screen: Tratar_Erro_Base merges error texts into them, and
 * FormataComMascara turns numbers into display text.
 */
#include "core/DmBase.h"

#include <cmath>

#include "core/ComponentesBanco.h"
#include "core/DM.h"
#include "core/DmNewLog.h"
#include "platform/DataPacket.h"
#include "platform/Exceptions.h"
#include "platform/FbTransaction.h"
#include "platform/FormatSettings.h"
#include "platform/RecordSet.h"
#include "platform/Resolver.h"
#include "platform/Value.h"

TdmBase* dmBase = nullptr;

TdmBase::TdmBase(QObject* owner) : QObject(owner) {
    sqlAux = new TConsultaSql(QStringLiteral("sqlAux"), this);
    sqlValida = new TConsultaSql(QStringLiteral("sqlValida"), this);
    sqlBusca = new TConsultaSql(QStringLiteral("sqlBusca"), this);
    sqlAtualiza = new TConsultaSql(QStringLiteral("sqlAtualiza"), this);
    // Each statement takes the module's connection again just before it opens.
    for (TConsultaSql* q : {sqlAux, sqlValida, sqlBusca, sqlAtualiza})
        q->BeforeOpen = [this, q] { q->setSQLConnection(conexao_); };
    DataModuleCreate();
}

TdmBase::~TdmBase() {
    TD.reset();
    // The global is cleared only when it points at this instance, so destroying any other module
    // leaves it in place.
    if (dmBase == this) dmBase = nullptr;
}

void TdmBase::DataModuleCreate() {
    if (!_Log) _Log = new TdmNewLog(this);
    // Without DM the module stays unbound, with a null connection, until setConexao is called.
    if (DM) setConexao(DM->Conexao);
}

void TdmBase::setConexao(TConexao* conexao) {
    // The transaction was started on the old connection, so a change of connection drops it;
    // _Salvar creates a new one on its next call.
    if (conexao_ != conexao) TD.reset();
    conexao_ = conexao;
    if (_Log) _Log->setConexaoProjeto(conexao);
    for (TConsultaSql* q : {sqlAux, sqlValida, sqlBusca, sqlAtualiza}) q->setSQLConnection(conexao);
    // Every statement the module owns, its audit-log module's excepted (it takes the
    // connection through its own setter above).
    for (TConsultaSql* q : findChildren<TConsultaSql*>())
        if (!_Log || q->parent() != _Log) q->setSQLConnection(conexao);
}

TConsultaSql* TdmBase::criaConsulta(const QString& nome, const QString& sql) {
    auto* q = new TConsultaSql(nome, this, sql);
    q->setSQLConnection(conexao_);
    return q;
}

void TdmBase::registraCds(plat::RecordSet& cds, plat::Resolver& resolver) {
    cds_.push_back({&cds, &resolver});
}

TdmBase::CdsRegistrado TdmBase::cdsPorNome(const QString& nome) const {
    // Names match case-insensitively, and with duplicates the first registered wins. An unknown
    // name raises before _Salvar touches any record set.
    for (const CdsRegistrado& r : cds_)
        if (r.cds->name().compare(nome, Qt::CaseInsensitive) == 0) return r;
    throw plat::EDatabaseError(objectName() + QStringLiteral(": Component '") + nome +
                               QStringLiteral("' not found"));
}

QByteArray TdmBase::_Salvar(const QStringList& nomes, const QList<QByteArray>& pacotes) {
    std::vector<CdsRegistrado> alvos;
    for (const QString& n : nomes) alvos.push_back(cdsPorNome(n));
    auto fechaTodos = [&] {
        for (const CdsRegistrado& a : alvos) a.cds->close();
    };
    // Packets pair with names by position. Surplus packets, or names without a packet, are
    // ignored, and an empty packet leaves its record set as it is.
    for (qsizetype i = 0; i < pacotes.size() && i < qsizetype(alvos.size()); ++i)
        if (!pacotes[i].isEmpty())
            plat::datapacket::load(*alvos[i].cds, pacotes[i], alvos[i].cds->name());

    if (!conexao_) throw plat::EDatabaseError(QStringLiteral("SQLConnection property not set"));
    QString falha;
    try {
        if (!conexao_->Connected()) conexao_->Open();
        TD = std::make_unique<plat::FbTransaction>(conexao_->fb());
        TD->start();
        int erros = 0;
        for (const CdsRegistrado& a : alvos) {
            if (a.cds->changeCount() == 0) continue;
            const int n = a.resolver->apply(*a.cds, *TD);
            // Only the first failing resolver's first message is kept. Any failure makes erros
            // non-zero, so falha is set exactly when the transaction is rolled back below.
            if (n > 0 && falha.isEmpty()) falha = a.resolver->errors().front().message;
            erros += n;
        }
        if (erros == 0) {
            TD->commit();
            // Merge runs only after a successful commit, and for every named record set, changed
            // or not.
            for (const CdsRegistrado& a : alvos) a.resolver->merge(*a.cds);
        } else {
            TD->rollback();
        }
    } catch (...) {
        if (TD && TD->inTransaction()) TD->rollback();
        fechaTodos();
        throw;
    }
    if (!falha.isEmpty()) {
        // A failed save is an error the caller must see, never the packet of a closed record
        // set.
        fechaTodos();
        throw plat::EDatabaseError(falha);
    }
    // The packet is taken before the record sets are closed; with no names the result is empty.
    QByteArray pacote = alvos.empty() ? QByteArray() : plat::datapacket::save(*alvos.front().cds);
    fechaTodos();
    return pacote;
}

QString TdmBase::Zorp_Empresa() const {
    return DM ? DM->getZORP_Empresa() : QString();
}
QString TdmBase::Zorp_Usuario() const {
    return DM ? DM->getZORP_Usuario() : QString();
}
QString TdmBase::Zorp_Codigo() const {
    return DM ? DM->getZORP_Codigo() : QString();
}
QString TdmBase::Zorp_Login() const {
    return DM ? DM->getZORP_Login() : QString();
}

void TdmBase::LimparMsgs() {
    MsgSucesso.clear();
    MsgErro.clear();
    MsgPergunta.clear();
    ComponenteFocus.clear();
    ComponenteClick.clear();
    TabFocus.clear();
    TabFocus2.clear();
}

void TdmBase::Tratar_Erro_Base(const QString& erro) {
    if (erro.trimmed().isEmpty()) return;
    const QString texto =
        erro == QLatin1String("Operation aborted") ? QString::fromUtf8("Operação Cancelada") : erro;
    // A text already contained anywhere in MsgErro, even inside a longer message, is not added
    // again; "A", then "B", then "A" gives "A\r\rB".
    if (MsgErro.contains(texto)) return;
    if (MsgErro.trimmed().isEmpty())
        MsgErro = texto;
    else
        MsgErro += QStringLiteral("\r\r") + texto;
}

QString TdmBase::FormataComMascara(const QString& mascara, const QVariant& valor) {
    double v = 0;
    if (valor.isValid() && !valor.isNull()) {
        if (valor.userType() == qMetaTypeId<plat::Decimal>())
            v = valor.value<plat::Decimal>().toDouble();
        else
            v = valor.toDouble();
    }
    // The mask's decimals: '0' always written, '#' only when not zero.
    const qsizetype ponto = mascara.indexOf(QLatin1Char('.'));
    const QString decimais = ponto < 0 ? QString() : mascara.mid(ponto + 1);
    // Example with "." as the thousands and "," as the decimal separator: mask "#,##0.00#" and
    // -1234.5 give decimais "00#", fixas 2 and total 3. t is "1234.500", the fraction trims to
    // "50", the integer becomes "1.234", and the result is "-1.234,50". Only the part after the
    // mask's "." is read; the integer part always gets separators.
    const int fixas = int(decimais.count(QLatin1Char('0')));
    const int total = int(decimais.size());
    const plat::FormatSettings& fs = plat::formatSettings();

    QString t = QString::number(std::fabs(v), 'f', total);
    QString inteira = t.section(QLatin1Char('.'), 0, 0);
    QString fracao = t.section(QLatin1Char('.'), 1);
    while (fracao.size() > fixas && fracao.endsWith(QLatin1Char('0'))) fracao.chop(1);
    for (qsizetype i = inteira.size() - 3; i > 0; i -= 3) inteira.insert(i, fs.thousandSeparator);
    // A value that is zero after rounding loses its sign: -0.001 with mask "0.00" gives "0,00",
    // not "-0,00".
    const bool zero =
        inteira == QLatin1String("0") && fracao.count(QLatin1Char('0')) == fracao.size();
    QString r = inteira;
    if (!fracao.isEmpty()) r += fs.decimalSeparator + fracao;
    if (v < 0 && !zero) r.prepend(QLatin1Char('-'));
    return r;
}
