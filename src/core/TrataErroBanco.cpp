/*
 * Turns a database error text into message boxes for the user. TrataErroBanco upper-cases the
 * ASCII letters once and tests that copy against each rule in turn; several rules can match in one
 * call, each showing its own box, and the generic box appears only when none set tratado. Two
 * rules read the database (CONFIG_ZORP parameters, the CADCLI lock) through a query connection,
 * and when that read throws they do not count as handled. Exceptions in the handler are swallowed
 * and the function returns true in every case.
 */
#include "core/TrataErroBanco.h"

#include <QCoreApplication>
#include <optional>

#include "core/ConfiguracaoZorp.h"
#include "core/DM.h"
#include "core/TextoErro.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/FbConnection.h"
#include "platform/FbStatement.h"
#include "platform/Value.h"

using textoerro::maiusculasAscii;

namespace {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

const QString kAtencao = u("Atenção");

void caixa(const QString& texto, const QString& titulo, plat::MsgIcon icone) {
    // Pending events are processed before the modal box opens.
    plat::processMessages();
    plat::dialogs().messageBox(texto, titulo, icone, plat::mbOK, 0);
}
void caixaErro(const QString& texto) {
    caixa(texto, u("Erro"), plat::MsgIcon::Error);
}

// A line feed and the error text from `posicao` (from 1) up to and including the first
// double quote after it, or to the end.
QString CopiaAteAspas(const QString& erro, qsizetype posicao) {
    // Because maiusculasAscii keeps the length, a position found in the upper-cased copy points at
    // the same character of `erro`; for `... "FK_X" on table "T"` with the position of FK_, the
    // piece is `FK_X"`, including the closing quote.
    const QString resto = textoerro::resto(erro, posicao);
    const qsizetype aspas = resto.indexOf(QLatin1Char('"'));
    return QLatin1Char('\n') + (aspas < 0 ? resto : resto.left(aspas + 1));
}

QString valorConfig(plat::FbStatement& q, const char* parametro) {
    // The parameter name is put into the SQL text; RetornaFiltroDB's filter on alias A is joined
    // with AND. Only the first row's VALOR is read, trimmed; no row gives the empty text.
    q.execute(u("SELECT A.* FROM CONFIG_ZORP A WHERE A.modulo = 'CONTAS' AND A.parametro = '") +
              QLatin1String(parametro) + u("' ") +
              RetornaFiltroDB(QStringLiteral("A"), QStringLiteral("AND")));
    QString valor;
    if (q.next()) valor = plat::fieldText(q.value(QStringLiteral("VALOR"))).trimmed();
    q.close();
    return valor;
}

// Rule 1's parameters; nothing when the look-up fails.
std::optional<std::pair<QString, QString>> parametrosDesconto() {
    try {
        auto cnx = abreConexaoConsulta();
        plat::FbStatement q(*cnx);
        std::pair<QString, QString> r;
        r.first = valorConfig(q, "RECEITA_DETALHE");
        r.second = valorConfig(q, "CTA_PAG_DESCO");
        return r;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

struct Bloqueio {
    QString banco, nome, msg;
};

// A CADCLI without rows still yields a Bloqueio, with empty fields, so BLOQBANCO is not "S" and
// the raw error is shown.
std::optional<Bloqueio> bloqueioCadCli() {
    try {
        auto cnx = abreConexaoConsulta();
        plat::FbStatement q(*cnx);
        q.execute(QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
        Bloqueio b;
        if (q.next()) {
            b.banco = plat::fieldText(q.value(0));
            b.nome = plat::fieldText(q.value(1));
            b.msg = plat::fieldText(q.value(2));
        }
        q.close();
        return b;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

bool TrataErroBanco(const QString& erro) {
    try {
        // Only a to z are raised, so accented letters keep their case; that is why the lock
        // patterns below contain lower-case ç, ã and ó.
        const QString mai = maiusculasAscii(erro);
        auto contem = [&](const QString& s) { return mai.contains(s); };
        bool tratado = false;

        // All four constraint and index names must appear for the unique-detail rule.
        if (contem(u("UNQ1_DESCON_DETALHE")) && contem(u("_RECEIT_DESCON_DETALHE")) &&
            contem(u("_DESCSUB")) && contem(u("_SUBORD"))) {
            if (const auto p = parametrosDesconto()) {
                // The special box shows when RECEITA_DETALHE is "N" or "ME" or CTA_PAG_DESCO is
                // "N"; otherwise, or when the look-up fails, this rule leaves tratado as it was.
                if (p->first == QLatin1String("N") || p->first == QLatin1String("ME") ||
                    p->second == QLatin1String("N")) {
                    caixa(u("Violação de Chave Única de Detalhamento ao inserir descontos de "
                            "pagamento!\r\rConforme parametrizado, o sistema está controlando "
                            "o saldo financeiro do desconto pelo Detalhamento da Ficha de "
                            "Receita. \r\rVerifique se existe Detalhamento da Conta Corrente "
                            "igual o Detalhamento da Ficha de Receita. \r\rOBS: Esta "
                            "verificação ocorre independente do Detalhamento da Conta Corrente "
                            "possuir data de encerramento. \r\rDescrição do problema: \r") +
                              erro,
                          kAtencao, plat::MsgIcon::Warning);
                    tratado = true;
                }
            }
        }
        if (contem(u("DEADLOCK"))) {
            caixa(u("Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se "
                    "persistir o problema entre em contato com seu representante ou suporte "
                    "técnico, informando o problema abaixo.\r\rDescrição do problema: \r") +
                      erro,
                  kAtencao, plat::MsgIcon::Warning);
            tratado = true;
            // Termination is requested after the box closes; the remaining rules still run in this
            // call.
            plat::requestTerminate(1);
        }
        // pos returns 0 when absent, so the condition is false and p is used only when found.
        if (const qsizetype p = textoerro::pos(u("VALOR_MENOR_ANULADO"), mai)) {
            caixaErro(u("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá "
                        "ficar negativo devido já existir uma anulação! \rA Operação será "
                        "cancelada.\r\r Checagem:") +
                      CopiaAteAspas(erro, p));
            tratado = true;
        }
        // Matches "FK_" anywhere in the upper-cased text, not only inside a constraint name.
        if (const qsizetype p = textoerro::pos(u("FK_"), mai)) {
            caixaErro(u("Atenção!!! \r\rExistem Registros que dependem do Registro que você "
                        "está tentando alterar ou excluir...\rA Operação será cancelada.\r\r "
                        "Erro de chave estrangeira:") +
                      CopiaAteAspas(erro, p));
            tratado = true;
        }
        // This box shows the upper-cased copy `mai`, not the original text.
        if (contem(u("UNIQUE INDEX")) || contem(u("PK_"))) {
            caixaErro(u("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA "
                        "Operação será cancelada.\r") +
                      mai);
            tratado = true;
        }
        if (contem(u("MUST HAVE A VALUE"))) {
            caixaErro(
                u("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar "
                  "um Valor"));
            tratado = true;
        }
        if (contem(u("COLUMN UNKNOWN"))) {
            caixaErro(u("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de "
                        "Dados...\rEfetuar Atualização do TABDEF...\r\rPode ser Necessário "
                        "Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não "
                        "Encontrado:") +
                      mai);
            tratado = true;
        }
        if (contem(u("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!")) ||
            contem(u("FALHA CATASTRóFICA"))) {
            // When the CADCLI read fails, tratado is set to false, even if an earlier rule set it
            // true, so the generic box follows.
            if (const auto b = bloqueioCadCli()) {
                if (b->banco == QLatin1String("S"))
                    caixaErro(u("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado "
                                "para manutenção!\r\rA Operação será cancelada.\r\rUsuário "
                                "responsável pelo bloqueio: ") +
                              b->nome + u("\r") + u("Mensagem do usuário: ") + b->msg + u("\r") +
                              u("\r") + u("Erro:") + erro);
                else
                    caixaErro(erro);
                tratado = true;
            } else {
                tratado = false;
            }
        }
        // The generic box carries the original text, not the upper-cased one.
        if (!tratado) caixaErro(u("Ocorreram Problemas...\r") + erro);
    } catch (...) {
        // The translator reports; it never raises to its caller.
    }
    // Reached after every path, including a swallowed exception, so callers always get true.
    return true;
}
