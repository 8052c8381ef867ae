/*
 * Turns every exception that reaches the application's handler into a Portuguese message box and,
 * when the connection was lost, reopens the main database connection. `trata` rethrows the
 * exception and picks a rule by its class. Client errors go to the code table (`TrataErroIB`) or
 * to the connection message, record-set errors go to `trataErroDataSet`, and the rest go to
 * `trataErroGeral`. Those rules report whether to reopen, which is kept in `reabre`. `reconecta`
 * then finds the "dm" module among the application's children, closes its events connection, and
 * closes and reopens "Conexao", feeding any failure of its own back into `trata` with reconnection
 * off. `acaoAvisada` is shared between calls and limits the connection message to one per user
 * action. `InstalaTratadorExcecao` must run first, to create the window and register the handler.
 */
#include "core/TratadorExcecao.h"

#include <QCoreApplication>

#include "core/ComponentesBanco.h"
#include "core/TextoErro.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Tag.h"
#include "platform/UserAction.h"

using textoerro::ateQuebra;
using textoerro::copia;
using textoerro::maiusculasAscii;
using textoerro::pos;
using textoerro::resto;

// The single handler window. It is null until `InstalaTratadorExcecao` creates it, and null again
// once the post routine has deleted it at application end.
TfrmAppException* frmAppException = nullptr;

namespace {

const QString kAtencao = QString::fromUtf8("Atenção");
const QString kEstrutura = QStringLiteral("ERRO DE ESTRUTURA");
// The connection message's prefix; `falhaDeConexao` appends the error text right after the
// exclamation marks, with no separator.
const QString kFalhaConexao = QString::fromUtf8("FALHA DE CONEXÃO. TENTE NOVAMENTE!!");
const QChar kAspas = QLatin1Char('"');

// Every box of the handler: pending messages first, so the window is painted behind it.
void caixa(const QString& texto, const QString& titulo = kAtencao,
           plat::MsgIcon icone = plat::MsgIcon::Information) {
    plat::processMessages();
    plat::dialogs().messageBox(texto, titulo, icone, plat::mbOK, 0);
}

// Shorthand used for every literal that holds accented Portuguese, which the source keeps as
// UTF-8.
QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The user action in which the connection message was shown; 0: none.
std::uint64_t acaoAvisada = 0;

// The lost connection's message, before its reconnection. Shown once per user action: the
// rest of the action shows no second one and reopens nothing (`calaRepetida`); a
// reconnection's own failure is always shown.
bool falhaDeConexao(const QString& msg, bool calaRepetida) {
    // The id of the running user action; 0 means none is running, and then the message is never
    // silenced, even with `calaRepetida`.
    const std::uint64_t acao = plat::UserAction::current();
    // Silenced only when `calaRepetida` is set and the same nonzero action has already shown the
    // message; the false result tells the caller not to reopen.
    if (calaRepetida && acao != 0 && acao == acaoAvisada) return false;
    // Recorded even for action 0, which can never silence a later call, because the check above
    // needs a nonzero id.
    acaoAvisada = acao;
    caixa(kFalhaConexao + msg);
    return true;
}

// The field name between the apostrophes that follow "Field ".
QString campoAposField(const QString& msg) {
    // `p + 7` skips the five letters of "Field", the space and the opening apostrophe, so for "X:
    // Field 'Nome' not found" the rest starts at "Nome'".
    const qsizetype p = pos(QStringLiteral("Field"), msg);
    const QString depois = resto(msg, p + 7);
    const qsizetype apos = depois.indexOf(QLatin1Char('\''));
    // With no closing apostrophe, the whole rest of the text is taken as the field name.
    return apos < 0 ? depois : depois.left(apos);
}

QString campoNaoEncontrado(const QString& msg) {
    const qsizetype p = pos(QStringLiteral("Field"), msg);
    // Characters 1 to p − 3 are the record set's name; for "X: Field …", "F" is at 4 and one
    // character, "X", is kept, dropping the ": " before "Field".
    const QString dataset = copia(msg, 1, p - 3);
    return u("O Campo ") + kAspas + campoAposField(msg) + kAspas +
           u(" não foi encontrado na tabela ") + dataset + u("!! ") + u("\r") +
           u("Atualize a estrutura dos arquivos!!!") + u("\r") +
           u("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de "
             "Dados\" !!!") +
           u("\r") + u("\r") +
           u("Caso a atualização não resolver o problema, atualize a \"Definição das "
             "tabelas\"-\"TABDEF\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site.");
}

QString tipoModificado(const QString& msg) {
    return u("O Tipo do Campo ") + kAspas + campoAposField(msg) + kAspas +
           u(" foi modificado !!  ") + u("\r") + u("Atualize a estrutura dos arquivos!!!") +
           u("\r") +
           u("Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de "
             "Dados\" - \"Correção da Estrutura\"!!!") +
           u("\r") + u("\r") +
           u("Caso a atualização não resolver o problema, atualize a \"Definição das "
             "tabelas\" pela internet no site.");
}

QString valorForaDaFaixa(const QString& msg) {
    // `a` and `b` are positions of fixed English phrases; the value is everything before the first
    // phrase and is trimmed when the message is built.
    const qsizetype a = pos(QStringLiteral("is not a valid value for field"), msg);
    const qsizetype b = pos(QStringLiteral("The allowed range is"), msg);
    const QString valor = copia(msg, 1, a - 1);
    // The field name starts 32 past `a` (the phrase's 30 characters and two more) and ends four
    // characters before "The allowed range is".
    QString campo = copia(msg, a + 32, b - 4 - (a + 32) + 1);
    QString menor, maior;
    if (b > 0) {
        // The "to" is looked for only after the 20-character "The allowed range is", so a "to"
        // earlier in the text is not taken as the range separator.
        const qsizetype t = pos(QStringLiteral("to"), msg, b + 20);
        // Without a "to", the whole rest is the lower bound and the upper bound stays empty; with
        // no range phrase at all, both bounds stay empty.
        menor = t > 0 ? copia(msg, b + 20, t - (b + 20)) : resto(msg, b + 20);
        maior = t > 0 ? resto(msg, t + 2) : QString();
    }
    campo = campo.trimmed();
    // Two known field names get readable Portuguese labels; any other name is shown as read.
    if (campo == QLatin1String("PercConsumo")) campo = u("Percentual de Consumo");
    if (campo == QLatin1String("PercPerda")) campo = u("Percentual da Perda");
    return u("O Valor Informado de: <") + valor.trimmed() +
           u("%> é Inválido!!  O Valor do Campo  <") + campo + u(">  deve estar entre  <") +
           menor.trimmed() + u(">  e  <") + maior.trimmed() + u("%>");
}

// Errors of the record set, its provider and resolver. Returns true when the connection is
// to be reopened (without the reconnection mark).
bool trataErroDataSet(const QString& msg, bool calaRepetida) {
    // Only the checks on `mai` ignore case; each check on `msg` is case-sensitive.
    const QString mai = maiusculasAscii(msg);
    auto contem = [&](const char* s) { return msg.contains(QLatin1String(s)); };
    auto igual = [&](const char* s) { return msg == QLatin1String(s); };

    // The first rule that matches wins, so order matters: the exact "Key violation" is tested
    // before the form that merely contains it, and the "Field" rules come first of all. Only the
    // connection rule can return true.
    if (contem("Field") && mai.contains(QLatin1String("NOT FOUND")))
        caixa(campoNaoEncontrado(msg), kEstrutura);
    else if (contem("Field") && mai.contains(QLatin1String("IS NOT OF THE EXPECTED TYPE")))
        caixa(tipoModificado(msg), kEstrutura);
    else if (igual("Key violation"))
        caixa(u("Não foi possível inserir este Registro. Violação de Chave!!"), kAtencao,
              plat::MsgIcon::Warning);
    else if (igual("Master has detail records. Cannot delete or modify."))
        caixa(
            u("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) "
              "cadastro(s).\r\rVerifique e tente novamente..."));
    else if (contem("a valid date"))
        caixa(u("Data inválida, favor redigitá-la."));
    else if (contem("must have a value")) {
        // The field name is characters 7 to q − 2 inclusive: the first six characters and the two
        // just before the phrase are dropped.
        const qsizetype q = pos(QStringLiteral("must have a value"), msg);
        caixa(u("O Campo ") + copia(msg, 7, q - 2 - 7 + 1) + u(" deve ser preenchido!!"));
    } else if (contem("Record locked by another user"))
        caixa(
            u("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro "
              "usuário.\r\rVerifique, ou tente mais tarde."));
    else if (igual("Record/Key deleted"))
        caixa(u("Este registro foi excluído por outro usuário!!"));
    else if (contem("Field value required")) {
        // The name is read starting seven past "Field:", which skips its six characters and one
        // more.
        const qsizetype p = pos(QStringLiteral("Field:"), msg);
        caixa(u("O Campo ") + copia(msg, p + 7, p + 27) + u(" deve ser preenchido!!"));
    } else if (igual("Cannot perform this operation on a closed dataset"))
        caixa(u("Um Arquivo utilizado por esta janela não está Aberto!!"));
    else if (contem("There is no default printer currently selected"))
        caixa(u("ATENÇÃO! Não existe impressora instala ou definida como padrão."));
    else if (contem("Table does not exist"))
        caixa(u("O Arquivo não existe. -> ") + resto(msg, pos(QStringLiteral("File:"), msg) + 6));
    else if (contem("Dataset not in edit or insert mode"))
        caixa(u("O Arquivo não está em modo edição ou inserção!!"));
    else if (contem("Cannot focus a disable"))
        caixa(u("Não é possível focar uma janela invisível ou inexistente!!"));
    else if (contem("empty dataset"))
        caixa(u("Operação inválida em uma tabela vazia!!"));
    else if (contem("Circular datalinks are not"))
        caixa(u("Ocorreu um Circular Datalink!!"));
    else if (contem("is not a valid floating point"))
        caixa(u("Número inválido favor redigitá-lo!"));
    else if (contem("Key violation"))
        caixa(u("Violação de chave primária! Código já existe! Verifique! \r") + msg);
    else if (contem("Invalid input value."))
        caixa(
            u("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para "
              "retornar o conteúdo anterior"));
    else if (contem("is not a valid value for field"))
        caixa(valorForaDaFaixa(msg));
    else if (mai.contains(QLatin1String("UNABLE TO COMPLETE")))
        return falhaDeConexao(msg, calaRepetida);
    else if (!msg.isEmpty())
        caixa(msg);
    // Every rule except the connection one ends here: a box may have been shown, but there is
    // nothing to reopen. An empty message shows no box at all.
    return false;
}

// Any other exception (the access layer's errors among them). Returns true when the
// connection is to be reopened with the reconnection mark.
bool trataErroGeral(const QString& msg, bool calaRepetida) {
    const QString mai = maiusculasAscii(msg);
    // `pos` gives 0 when the text is absent, so this branch runs only on a match; the table name
    // is read from 14 past it (the 13 characters and one separator) up to the line break.
    if (const qsizetype p = pos(QStringLiteral("TABLE UNKNOWN"), mai)) {
        caixa(u("A Tabela ") + kAspas + ateQuebra(msg, p + 14) + kAspas +
                  u(" não foi encontrada no banco de dados !! ") + u("\r") +
                  u("Atualize a estrutura dos arquivos!!!") + u("\r") +
                  u("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de "
                    "Dados\" !!!") +
                  u("\r") + u("\r") +
                  u("Caso a atualização não resolver o problema, atualize a \"Definição das "
                    "tabelas\"-\"TABDEF\" pelo atualizador automático ou pela internet no site. "),
              kEstrutura);
    } else if (mai.contains(QLatin1String("COLUMN UNKNOWN"))) {
        // The column name is read from 8 past "UNKNOWN" (its seven letters and one separator) up
        // to the line break, capped at 19999 characters.
        const qsizetype p = pos(QStringLiteral("UNKNOWN"), mai);
        caixa(u("O Campo ") + kAspas + ateQuebra(msg, p + 8).left(19999) + kAspas +
                  u(" não foi encontrado na tabela !! ") + u("\r") +
                  u("Atualize a estrutura dos arquivos!!!") + u("\r") +
                  u("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de "
                    "Dados\" !!!") +
                  u("\r") + u("\r") +
                  u("Caso a atualização não resolver o problema, atualize a \"Definição das "
                    "tabelas\"-\"TABDEF\" através do módulo \"atualizador automático via "
                    "internet\" ou pelo site."),
              kEstrutura);
    } else if (mai.contains(QLatin1String("UNABLE TO COMPLETE"))) {
        return falhaDeConexao(msg, calaRepetida);
    } else {
        // The fallback for every other text, including the empty one from an unknown exception,
        // which leaves only the prefix in the box.
        caixa(u("O seguinte erro ocorreu...\rErro:") + msg);
    }
    return false;
}

// One row of the client error table: a code and its Portuguese text.
struct MensagemIB {
    std::int64_t codigo;
    const char* texto;
    bool comMensagem;  // the error's own message follows
};

// Searched in order by `TrataErroIB`; each code appears only once, so the first match is the only
// match.
const MensagemIB kMensagensIB[] = {
    {335544321, "Expressão numérica inválida ou string truncada. Contate Suporte", false},
    {335544324, "Endereço inválido para o Banco de dados. Conexão não está Ativa", true},
    {335544346, "Tabelas de Sistema Corrompidas", false},
    {335544363, "Operação inválida. Transação inválida ou Nula. Reinicie o Computador ", false},
    {335544375,
     "O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi "
     "instalado\r(*) O Interbase Server foi desinstalado do Servidor\r(*) O Serviço do "
     "Interbase Server não está sendo ativado na inicalização do Windows\rdigite CTRL+ALT+DEL "
     "Verifique se o serviço INTERBASE SERVER está ativo",
     false},
    {335544402, "Internal ERROR. ", true},
    {335544404,
     "Foi detecado corrupção no Banco de Dados.\rAnote o módulo que você está operando e o que "
     "estava fazendo,\rnão continue trabalhando nesta base e entre em contato com o suporte "
     "técnico.",
     false},
    {335544415, "Internal ERROR. ", true},
    {335544451,
     "A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo "
     "atualizado por outro Usuário",
     false},
    {335544466,
     "Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não "
     "foram excluídos",
     false},
    {335544472, "Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador",
     true},
    {335544517, "Exceção encontrata no banco de dados. ", true},
    {335544531, "Voce não pode entrar com um Registro NULO.", false},
    {335544665, "Chave Primária já existente. Regitro não pode ser duplicado", false},
    {335544676, "Falta de Memória no Servidor Interbase", false},
    {335544706, "O Nome do Servidor não foi Encontrado ", true},
    {335544721, "O servidor de rede selecionado no SetupServer não foi encontrado ", true},
    {335544722, "Erro na Conexão de Rede Local ", true},
    {335544726, "Erro Lendo dados da Conexão. Contate o Adminstrador da Rede", false},
    {335544741,
     "Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na "
     "\rlocalidade selecionada ou tente mais tarde.",
     false},
    {335544751, "O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido",
     false},
    {335544753, "Usuário Já Existente no Interbase", false},
    {335544754, "Erro Adicionando Usuário", false},
    {335544755, "Erro Modificando dados do Usuário", false},
    {335544756, "Erro deletando Usuário do Servidor Interbase", false},
};

}  // namespace

// A code that is not in the table shows nothing at all.
void TrataErroIB(const plat::EClientError& erro) {
    for (const auto& m : kMensagensIB) {
        if (m.codigo != erro.errorCode()) continue;
        // With `comMensagem`, the error's own message is appended right after the table text.
        caixa(m.comMensagem ? u(m.texto) + erro.message() : u(m.texto));
        return;
    }
}

// A plain widget that carries the handler's methods; this code never shows it.
TfrmAppException::TfrmAppException(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmAppException"));
    setWindowTitle(QStringLiteral("frmAppException"));
    resize(234, 160);
}

// The sender is not used; every exception arriving here may lead to a reconnection.
void TfrmAppException::AppException(QObject* /*sender*/, std::exception_ptr erro) {
    trata(erro, true);
}

void TfrmAppException::trata(const std::exception_ptr& erro, bool reconectar) {
    if (!erro) return;
    int reabre = 0;  // 0 none, 1 without the mark, 33 with it
    try {
        // The inner try picks a rule by class and the outer one swallows anything a rule or a box
        // throws. The catch clauses are tried top to bottom, so a more derived class has to stay
        // above its base.
        try {
            std::rethrow_exception(erro);
        } catch (const plat::EAbort&) {
            // An operation ended on purpose (a before event said no): nothing to show.
        } catch (const plat::EClientError& e) {
            // The client error class belongs to the record-set family (its numeric code is
            // only tried first): its lost connection reopens as that family's does.
            if (plat::isLostConnection({e.errorCode()})) {
                // A lost-connection code skips the table entirely; it reopens without the mark, as
                // the record-set errors do.
                if (falhaDeConexao(e.message(), reconectar)) reabre = 1;
            } else {
                // Any other client error is looked up by its code only; an unknown code ends
                // silently.
                TrataErroIB(e);
            }
        } catch (const plat::EDatabaseError& e) {
            // 1 means reopen without the mark.
            if (trataErroDataSet(e.message(), reconectar)) reabre = 1;
        } catch (const plat::EConvertError& e) {
            // Conversion errors are only shown; they never reopen.
            caixa(u("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da "
                    "faixa permitida! O seguinte Erro Ocorreu:") +
                  e.message());
        } catch (const plat::SqlError& e) {
            // The Firebird 3 client's lost connection never reads "Unable to complete": its
            // codes tell it.
            if (e.lostConnection()) {
                // 33 means reopen with the mark.
                if (falhaDeConexao(e.message(), reconectar)) reabre = 33;
            } else if (trataErroGeral(e.message(), reconectar)) {
                reabre = 33;
            }
        } catch (const plat::Exception& e) {
            if (trataErroGeral(e.message(), reconectar)) reabre = 33;
        } catch (const std::exception& e) {
            // The standard exception's text comes through `plat::textOf`.
            if (trataErroGeral(plat::textOf(e), reconectar)) reabre = 33;
        } catch (...) {
            // An unknown exception carries no text; the rule's result is ignored, so it never
            // reopens.
            trataErroGeral(QString(), reconectar);
        }
    } catch (...) {
        // Showing a box must never let an exception out of the handler.
        return;
    }
    // The reopen happens after the box and outside the try. With `reconectar` false, while a
    // reconnection's own failure is being reported, nothing reopens, so a failing reopen cannot
    // loop.
    if (reabre && reconectar) reconecta(reabre == 33);
}

// The database module: the component "dm" that the application owns.
static QObject* moduloBanco() {
    // Without an application object there is no module to search.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return nullptr;
    // Only direct children of the application are searched, with the name compared without regard
    // to case; the first match is returned.
    for (QObject* dm : app->children())
        if (dm->objectName().compare(QLatin1String("dm"), Qt::CaseInsensitive) == 0) return dm;
    return nullptr;
}

// The first child whose name matches ends the search; `qobject_cast` then gives null if that child
// is not a `TConexao`.
static TConexao* conexaoDoModulo(QObject* dm, QLatin1String nome) {
    for (QObject* c : dm->children())
        if (c->objectName().compare(nome, Qt::CaseInsensitive) == 0)
            return qobject_cast<TConexao*>(c);
    return nullptr;
}

void TfrmAppException::reconecta(bool marcaReconexao) {
    QObject* dm = moduloBanco();
    if (!dm) return;
    // The events connection was lost with the same server; closed, it opens again at its
    // next use instead of failing on the dead attachment.
    if (TConexao* eventos = conexaoDoModulo(dm, QLatin1String("ConexaoPCASP"))) eventos->Close();
    TConexao* conexao = conexaoDoModulo(dm, QLatin1String("Conexao"));
    if (!conexao) return;
    // The tag is set to 1 before closing and, with the mark, raised to 33 just before opening; the
    // meaning of these values lies in the connection's own code.
    plat::setTag(conexao, 1);
    try {
        conexao->Close();
        if (marcaReconexao) plat::setTag(conexao, 33);
        // If `Close` or `Open` throws, the catch below reports it through `trata` with
        // reconnection off: the message shows even within the same action, and no new reopen
        // follows.
        conexao->Open();
    } catch (...) {
        // Reported once, by the same rules, without reopening again.
        trata(std::current_exception(), false);
    }
}

// The window is created only once, but every call registers the handler again.
void InstalaTratadorExcecao() {
    if (!frmAppException) {
        frmAppException = new TfrmAppException;
        // Lives until the application ends.
        qAddPostRoutine([] {
            delete frmAppException;
            frmAppException = nullptr;
        });
    }
    // The handler checks the global on each call, so an exception raised after the window has been
    // deleted is dropped.
    plat::setExceptionHandler([](std::exception_ptr erro) {
        if (frmAppException) frmAppException->AppException(nullptr, erro);
    });
}
