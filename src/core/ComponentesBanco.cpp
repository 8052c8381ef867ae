#include "core/ComponentesBanco.h"

#include "platform/Exceptions.h"
#include "platform/UserAction.h"

namespace {
// The user action in which a connection failed to open; 0: none.
std::uint64_t acaoSemConexao = 0;

// A connection failed to open in the running user action (never outside one).
bool conexaoFalhouNestaAcao() {
    const std::uint64_t acao = plat::UserAction::current();
    return acao != 0 && acao == acaoSemConexao;
}
}  // namespace

EConexaoIndisponivel::EConexaoIndisponivel()
    : plat::EAbort(QString::fromUtf8(
          "A conexão com a base de dados falhou nesta operação; tente novamente.")) {}

TConexao::TConexao(const QString& nome, QObject* owner) : QObject(owner) {
    setObjectName(nome);
    // A statement on a closed connection opens it as Open does: a screen's statements keep
    // working after a reconnection that failed once.
    fb_.setReopen([this] { Open(); });
}

TConexao::~TConexao() {
    // Statements owned elsewhere (often siblings deleted after us) drop their prepared
    // statements while the connection still exists.
    while (!consultas_.empty()) consultas_.back()->setSQLConnection(nullptr);
    fb_.close();
}

void TConexao::Open() {
    if (fb_.isOpen()) return;
    if (conexaoFalhouNestaAcao()) throw EConexaoIndisponivel();
    try {
        abre();
    } catch (...) {
        acaoSemConexao = plat::UserAction::current();
        throw;
    }
}

void TConexao::abre() {
    if (BeforeConnect && !preparando_) {
        // The preparation closes the connection itself: no second preparation from there.
        preparando_ = true;
        try {
            BeforeConnect();
        } catch (...) {
            preparando_ = false;
            throw;
        }
        preparando_ = false;
    }
    if (fb_.params().database.isEmpty())
        throw plat::Exception(QStringLiteral("Database name is missing"));
    fb_.open();
}

void TConexao::Close() {
    fb_.close();
}

TConsultaSql::TConsultaSql(const QString& nome, QObject* owner, const QString& sql)
    : QObject(owner), SQL(sql) {
    setObjectName(nome);
}

TConsultaSql::~TConsultaSql() {
    setSQLConnection(nullptr);
}

void TConsultaSql::setSQLConnection(TConexao* conexao) {
    if (conexao == conexao_) return;
    stmt_.reset();
    if (conexao_) std::erase(conexao_->consultas_, this);
    conexao_ = conexao;
    if (conexao_) conexao_->consultas_.push_back(this);
}

plat::FbStatement& TConsultaSql::statement() {
    if (!conexao_)
        throw plat::EDatabaseError(objectName() +
                                   QStringLiteral(": Missing SQLConnection property"));
    if (!stmt_) stmt_ = std::make_unique<plat::FbStatement>(conexao_->fb());
    return *stmt_;
}

void TConsultaSql::Open(const QVariantList& params) {
    if (BeforeOpen) BeforeOpen();
    plat::FbStatement& st = statement();
    if (!conexao_->Connected()) conexao_->Open();
    st.close();
    st.execute(SQL, params);
}

void TConsultaSql::Close() {
    if (stmt_) stmt_->close();
}
