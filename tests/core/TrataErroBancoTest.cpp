// The database-error translator and the exception handler over real Firebird errors.
#include <gtest/gtest.h>

#include "core/TrataErroBanco.h"
#include "core/TratadorExcecao.h"
#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "support/ScriptedDialogs.h"
#include "support/SuiteTemporaria.h"

using testsupport::ScriptedDialogs;
using testsupport::SuiteTemporaria;
using testsupport::TempDatabase;

namespace {
// Builds a QString from UTF-8, because the expected messages contain accented characters.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// The expected opening of each translator box. Each box shows its fixed text followed by the part
// of the raw error it reports.
const QString kFk =
    u("Atenção!!! \r\rExistem Registros que dependem do Registro que você está "
      "tentando alterar ou excluir...\rA Operação será cancelada.\r\r Erro de "
      "chave estrangeira:");
const QString kPk =
    u("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA "
      "Operação será cancelada.\r");
const QString kColuna =
    u("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de "
      "Dados...\rEfetuar Atualização do TABDEF...\r\rPode ser Necessário "
      "Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não "
      "Encontrado:");
// The prefix used when no pattern matches; the box is this prefix followed by the whole raw text.
const QString kFallback = u("Ocorreram Problemas...\r");
const QString kDeadlock =
    u("Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! "
      "Se persistir o problema entre em contato com seu representante ou "
      "suporte técnico, informando o problema abaixo.\r\rDescrição do "
      "problema: \r");

// The text of the error a statement raises.
QString erroDe(TempDatabase& db, const QString& sql) {
    // Returns the message of the SqlError that the statement raises. If nothing is raised, the
    // test is marked failed and an empty string is returned.
    try {
        db.exec(sql);
    } catch (const plat::SqlError& e) {
        return e.message();
    }
    ADD_FAILURE() << "no error from " << sql.toStdString();
    return {};
}

struct Suite : SuiteTemporaria {
    TempDatabase& db;
    // `db` is bound after the base constructor has built the folders, so the year database exists
    // before the settings are written.
    Suite() : db(bancoDoAno()) {
        iniPadrao();
        // The single CADCLI row is not blocked ('N'); the lock test flips it to 'S' so the
        // translator can name the user "Ana" and quote the message.
        db.exec(
            QStringLiteral("INSERT INTO CADCLI (MEXER, BLOQBANCO, BLOQNOME, BLOQMSG) VALUES "
                           "('2020', 'N', 'Ana', 'Fechamento do mês')"));
        db.exec(
            u("CREATE EXCEPTION E_BLOQUEIO 'Operação não permitida, banco de dados "
              "bloqueado!'"));
        db.exec(u("CREATE EXCEPTION E_FALHA 'Falha catastrófica na gravação'"));
        // The check constraint is named VALOR_MENOR_ANULADO so that a negative value raises the
        // error the translator recognises by that name.
        db.exec(
            QStringLiteral("CREATE TABLE T_ANULA (VALOR INTEGER, CONSTRAINT "
                           "VALOR_MENOR_ANULADO CHECK (VALOR >= 0))"));
    }
};
}  // namespace

TEST(TrataErroBanco, RealErrorsThroughTranslatorAndHandler) {
    Suite s;
    struct Caso {
        const char* nome;
        QString sql;
        // The number of boxes is compared exactly, so an extra or missing box fails the case.
        std::vector<QString> tradutor;  // start of each translator box, in order
        QString tratador;               // start of the handler's box
    };
    // The handler's generic opening; only the unknown column and unknown table cases get the
    // structure boxes instead.
    const QString geral = u("O seguinte erro ocorreu...\rErro:");
    // Each case raises a real database error. The duplicate primary key comes from inserting the
    // same row twice in one UNION ALL statement, and the unknown foreign key comes from a
    // NOVRA_VINCULO row with no parent.
    const Caso casos[] = {
        {"chave estrangeira",
         QStringLiteral("INSERT INTO NOVRA_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, ANO) VALUES "
                        "('9', '9', '9', '2020')"),
         {kFk + u("\nFK_NOVRA_VINCULO_SUBGRUPO\"")},
         geral},
        {"chave primaria",
         QStringLiteral("INSERT INTO CONFIG_ZORP (MODULO, PARAMETRO) SELECT 'A', 'B' FROM "
                        "RDB$DATABASE UNION ALL SELECT 'A', 'B' FROM RDB$DATABASE"),
         {kPk},
         geral},
        {"checagem",
         QStringLiteral("INSERT INTO T_ANULA (VALOR) VALUES (-1)"),
         {u("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo "
            "devido já existir uma anulação! \rA Operação será cancelada.\r\r Checagem:\n"
            "VALOR_MENOR_ANULADO")},
         geral},
        {"nulo",
         QStringLiteral("INSERT INTO CONFIG_ZORP (MODULO, PARAMETRO) VALUES (NULL, 'X')"),
         {kFallback},
         geral},
        {"coluna",
         QStringLiteral("SELECT NAOHA FROM CADCLI"),
         {kColuna},
         u("O Campo \"NAOHA\" não foi encontrado na tabela !! \r")},
        {"tabela",
         QStringLiteral("SELECT * FROM NAOHA"),
         {kFallback},
         u("A Tabela \"NAOHA\" não foi encontrada no banco de dados !! \r")},
        {"bloqueio sem marca",
         QStringLiteral("EXECUTE BLOCK AS BEGIN EXCEPTION E_BLOQUEIO; END"),
         {u("Operação não permitida")},  // BLOQBANCO 'N': the text alone
         geral},
        {"falha catastrofica",
         QStringLiteral("EXECUTE BLOCK AS BEGIN EXCEPTION E_FALHA; END"),
         {u("exception")},
         geral},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString texto = erroDe(s.db, c.sql);
        ScriptedDialogs dlg;
        // The translator is expected to return true for every case here.
        EXPECT_TRUE(TrataErroBanco(texto));
        ASSERT_EQ(dlg.records().size(), c.tradutor.size()) << texto.toStdString();
        for (size_t i = 0; i < c.tradutor.size(); ++i) {
            const auto& r = dlg.records()[i];
            // Either match is accepted, because some expectations ("Operação não permitida",
            // "exception") sit inside the raw text rather than at the start of the box.
            EXPECT_TRUE(r.text.startsWith(c.tradutor[i]) || r.text.contains(c.tradutor[i]))
                << r.text.toStdString();
            EXPECT_EQ(r.caption, u("Erro"));
            EXPECT_EQ(r.icon, plat::MsgIcon::Error);
        }
        // None of these errors may request termination; only the deadlock does that.
        EXPECT_FALSE(plat::terminateRequested());

        // Clearing makes the handler's box the only record checked next.
        dlg.clear();
        TfrmAppException tratador;
        // The handler gets the same text wrapped in a SqlError, with no sender.
        tratador.AppException(nullptr, std::make_exception_ptr(plat::SqlError(texto)));
        ASSERT_EQ(dlg.records().size(), 1u);
        EXPECT_TRUE(dlg.records()[0].text.startsWith(c.tratador))
            << dlg.records()[0].text.toStdString();
        // The structure boxes have their own caption; the others the handler's usual one.
        EXPECT_EQ(dlg.records()[0].caption,
                  c.tratador == geral ? u("Atenção") : u("ERRO DE ESTRUTURA"));
        // Both kinds of handler box use the Information icon.
        EXPECT_EQ(dlg.records()[0].icon, plat::MsgIcon::Information);
    }
}

TEST(TrataErroBanco, LockedDatabaseNamesTheBlockerFromCadCli) {
    Suite s;
    // With BLOQBANCO set to 'S', the translator reads CADCLI and adds the blocker's name and
    // message.
    s.db.exec(QStringLiteral("UPDATE CADCLI SET BLOQBANCO = 'S'"));
    const QString texto =
        erroDe(s.db, QStringLiteral("EXECUTE BLOCK AS BEGIN EXCEPTION E_BLOQUEIO; END"));
    ScriptedDialogs dlg;
    TrataErroBanco(texto);
    ASSERT_EQ(dlg.records().size(), 1u);
    // The box is the fixed lock text, then BLOQNOME and BLOQMSG from CADCLI, then "Erro:" and the
    // raw text.
    EXPECT_EQ(dlg.records()[0].text,
              u("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para "
                "manutenção!\r\rA Operação será cancelada.\r\rUsuário responsável pelo "
                "bloqueio: Ana\rMensagem do usuário: Fechamento do mês\r\rErro:") +
                  texto);

    // Without the year in the settings the look-up cannot connect: the fallback reports.
    s.ini(QStringLiteral("SO_Servidor=LINUX\r\nCaminho_Base_Dados=%1\r\n"));
    dlg.clear();
    TrataErroBanco(texto);
    ASSERT_EQ(dlg.records().size(), 1u);
    // Without Ano in the settings, the same lock text falls back to the generic box.
    EXPECT_EQ(dlg.records()[0].text, kFallback + texto);
}

TEST(TrataErroBanco, UpdateConflictIsADeadlockThatEndsTheProgram) {
    Suite s;
    // Two connections with their own transactions are needed to produce an update conflict.
    auto a = s.db.connect();
    auto b = s.db.connect();
    plat::FbTransaction ta(*a), tb(*b);
    ta.start();
    tb.start();
    // Transaction a updates every CADCLI row and holds the changes uncommitted, so b's update of
    // the same rows fails.
    plat::FbStatement(*a, &ta).execute(QStringLiteral("UPDATE CADCLI SET CID = 'A'"));
    QString texto;
    try {
        plat::FbStatement(*b, &tb).execute(QStringLiteral("UPDATE CADCLI SET CID = 'B'"));
    } catch (const plat::SqlError& e) {
        texto = e.message();
        // The raised error is expected to carry this numeric code.
        EXPECT_TRUE(e.hasCode(335544336));
    }
    // Both transactions are rolled back so that neither holds locks once the test moves on.
    ta.rollback();
    tb.rollback();
    // The translator recognises the deadlock from this word in the message.
    ASSERT_TRUE(texto.contains(QStringLiteral("deadlock"))) << texto.toStdString();

    ScriptedDialogs dlg;
    TrataErroBanco(texto);
    ASSERT_EQ(dlg.records().size(), 1u);
    EXPECT_EQ(dlg.records()[0].text, kDeadlock + texto);
    EXPECT_EQ(dlg.records()[0].caption, u("Atenção"));
    EXPECT_EQ(dlg.records()[0].icon, plat::MsgIcon::Warning);
    // Unlike every other error, the deadlock requests that the program end.
    EXPECT_TRUE(plat::terminateRequested());
}

TEST(TrataErroBanco, PatternsInOrderAndTheirCuts) {
    Suite s;
    // A unique-key violation on UNQ1_DESCON_DETALHE. Per the cases below, it gets the detail box
    // when RECEITA_DETALHE is not "S" or CTA_PAG_DESCO is "N"; with both set to "S", or with no
    // rows, it falls back.
    const QString desconto = QStringLiteral(
        "violation of PRIMARY or UNIQUE KEY constraint \"UNQ1_DESCON_DETALHE\" on table "
        "\"X_RECEIT_DESCON_DETALHE\" X_DESCSUB X_SUBORD");
    struct Caso {
        const char* nome;
        QString texto;
        const char* receita;  // CONFIG_ZORP values; null: no row
        const char* desco;
        std::vector<QString> caixas;
        bool termina = false;
    };
    // In "fk e pk" the FK box is cut just after the closing quote of FK_A, and the PK box quotes
    // the whole text upper-cased ("X FK_A\" Y PK_B"). Without a quote, the cut runs to the end of
    // the text.
    const Caso casos[] = {
        {"fk e pk",
         QStringLiteral("x FK_A\" y PK_B"),
         nullptr,
         nullptr,
         {kFk + u("\nFK_A\""), kPk + QStringLiteral("X FK_A\" Y PK_B")}},
        {"fk sem aspas", QStringLiteral("abc FK_ZZ"), nullptr, nullptr, {kFk + u("\nFK_ZZ")}},
        {"fk com tabela",
         QStringLiteral("violation of FOREIGN KEY constraint \"FK_A\" on table \"T\""),
         nullptr,
         nullptr,
         {kFk + u("\nFK_A\"")}},
        {"deadlock minusculo",
         QStringLiteral("a deadlock here"),
         nullptr,
         nullptr,
         {kDeadlock + u("a deadlock here")},
         true},
        {"nada", QStringLiteral("whatever"), nullptr, nullptr, {kFallback + u("whatever")}},
        // Only a to z are upper-cased: the lower-case accents match the pattern, the
        // upper-case ones do not.
        {"acentos minusculos",
         u("operação não permitida, banco de dados bloqueado!"),
         nullptr,
         nullptr,
         {u("operação não permitida, banco de dados bloqueado!")}},
        {"acentos maiusculos",
         u("OPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!"),
         nullptr,
         nullptr,
         {kFallback + u("OPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!")}},
        {"desconto N", desconto, "N", "S", {u("Violação de Chave Única de Detalhamento")}},
        {"desconto ME", desconto, "ME", "S", {u("Violação de Chave Única de Detalhamento")}},
        {"desconto pagamento N",
         desconto,
         "S",
         "N",
         {u("Violação de Chave Única de Detalhamento")}},
        {"desconto S S", desconto, "S", "S", {kFallback + desconto}},
        {"desconto sem parametros", desconto, nullptr, nullptr, {kFallback + desconto}},
        {"obrigatorio",
         QStringLiteral("Field 'X' must have a value"),
         nullptr,
         nullptr,
         {u("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The deadlock case sets the terminate flag, so it is cleared before each case.
        plat::clearTerminateRequest();
        // The parameter rows are rebuilt for each case; a null `receita` leaves the table empty.
        s.db.exec(QStringLiteral("DELETE FROM CONFIG_ZORP"));
        if (c.receita) {
            s.db.exec(QStringLiteral("INSERT INTO CONFIG_ZORP VALUES ('CONTAS', "
                                     "'RECEITA_DETALHE', ?)"),
                      {QString::fromLatin1(c.receita)});
            s.db.exec(QStringLiteral("INSERT INTO CONFIG_ZORP VALUES ('CONTAS', "
                                     "'CTA_PAG_DESCO', ?)"),
                      {QString::fromLatin1(c.desco)});
        }
        ScriptedDialogs dlg;
        TrataErroBanco(c.texto);
        ASSERT_EQ(dlg.records().size(), c.caixas.size());
        for (size_t i = 0; i < c.caixas.size(); ++i)
            EXPECT_TRUE(dlg.records()[i].text.startsWith(c.caixas[i]))
                << dlg.records()[i].text.toStdString();
        // Only the lower-case deadlock case must request termination.
        EXPECT_EQ(plat::terminateRequested(), c.termina);
    }
}

TEST(TrataErroBanco, EveryCutOfAConstraintTextGivesItsBoxes) {
    // The text holds check, FK, PK and column patterns. Each prefix, from empty to the full text,
    // is tried so that every partial pattern still yields at least one box and a true result.
    const QString texto =
        QStringLiteral("x \"VALOR_MENOR_ANULADO\" y FK_Z\" PK_W\" column unknown");
    for (qsizetype n = 0; n <= texto.size(); ++n) {
        ScriptedDialogs dlg;
        EXPECT_TRUE(TrataErroBanco(texto.left(n)));
        EXPECT_GE(dlg.records().size(), 1u) << n;
    }
}
