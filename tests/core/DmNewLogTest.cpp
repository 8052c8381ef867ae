/*
 * Tests TdmNewLog, which writes audit rows to LOG_DB over a project connection. It covers value
 * texts that do not depend on the program's separators, message and SQL rows with the program's
 * path bound as parameters, and the version text. It also covers row-change entries that list the
 * key and fields. Each test uses its own temporary database and reads LOG_DB back in PK_LOG_DB
 * order.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include "core/CadCli.h"
#include "core/ComponentesBanco.h"
#include "core/DM.h"
#include "core/DmNewLog.h"
#include "platform/Application.h"
#include "platform/FormatSettings.h"
#include "platform/Value.h"
#include "support/TempDatabase.h"

using testsupport::TempDatabase;

TEST(DmNewLog, ValueTextsIgnoreTheProgramSeparators) {
    // The program uses ',' for decimals here, yet the log texts keep '.'; the check at the end
    // shows the settings are left as they were.
    plat::ScopedSeparators virgula(QLatin1Char(','), QLatin1Char('.'));
    struct Caso {
        QVariant valor;
        const char* texto;
    };
    // Null and empty strings read "Em branco"; 12.5 gives 12.50 but 1.1234567 gives 1.12346;
    // Decimal{123456, 2} gives 1234.56; dates are written day first.
    const Caso casos[] = {
        {QVariant(), "Em branco"},
        {QString(), "Em branco"},
        {QStringLiteral("abc"), "abc"},
        {qlonglong(42), "42"},
        {12.5, "12.50"},
        {1.1234567, "1.12346"},
        {-3.0, "-3.00"},
        {QVariant::fromValue(plat::Decimal{123456, 2}), "1234.56"},
        {true, "True"},
        {QDate(2020, 2, 29), "29/02/2020"},
        {QTime(7, 8, 9), "07:08:09"},
        {QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)), "02/01/2020 03:04:05"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TdmNewLog::FormataValorLog(c.valor), QString::fromUtf8(c.texto));
    EXPECT_EQ(plat::formatSettings().decimalSeparator, QLatin1Char(','));
    EXPECT_EQ(plat::formatSettings().thousandSeparator, QLatin1Char('.'));
}

TEST(DmNewLog, WritesOneRowWithTheProgramBoundAsParameters) {
    TempDatabase db;
    // A program folder with a quote in its name: bound, never pasted into the statement.
    const QString pasta = db.folder() + QStringLiteral("/d'Oeste/");
    QDir().mkpath(pasta);
    // The log records this path in CAMINHOARQ and its last part in NOMEARQ; it is reset after the
    // block so later tests see none.
    plat::setProgramFilePath(pasta + QStringLiteral("novra"));
    TConexao conexao(QStringLiteral("Conexao"), nullptr);
    conexao.Params() = db.params();
    conexao.Open();
    {
        TdmNewLog log;
        log.setConexaoProjeto(&conexao);
        // The user is trimmed and cut to 30 characters: 3 spaces, 40 'u' and 2 spaces give 30 'u'.
        log.Log_Msg(QStringLiteral("   ") + QString(40, QLatin1Char('u')) + QStringLiteral("  "),
                    QStringLiteral("texto"));
        // The SQL is followed by a parameters heading and one name=value line per parameter.
        log.Log_ExecSQL(
            QStringLiteral("ana"), QStringLiteral("UPDATE X"),
            {{QStringLiteral("A"), qlonglong(1)}, {QStringLiteral("B"), QStringLiteral("z")}});
        // With IgnoraLog set, the next Log_Msg writes nothing.
        log.IgnoraLog = true;
        log.Log_Msg(QStringLiteral("ninguem"), QStringLiteral("nada"));
    }
    plat::setProgramFilePath({});
    plat::FbStatement q(db.connection());
    q.execute(
        QStringLiteral("SELECT USUARIO, ACAO, TABELA, LOG, SQL, CAMINHOARQ, NOMEARQ, "
                       "VERSAOARQ FROM LOG_DB ORDER BY PK_LOG_DB"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QString(30, QLatin1Char('u')));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("MSG"));
    // A message has no table, so TABELA is null.
    EXPECT_FALSE(q.value(2).isValid());
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("texto"));
    EXPECT_EQ(q.value(5).toString(), pasta + QStringLiteral("novra"));
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("novra"));
    EXPECT_EQ(q.value(7).toString(), TdmNewLog::VersaoExecutavel());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("EXECUTOU"));
    EXPECT_EQ(q.value(3).toString(),
              QString::fromUtf8("UPDATE X\r\n\r\n---[ Parâmetros ]---\r\n\r\nA=1\r\nB=z"));
    EXPECT_FALSE(q.next());  // IgnoraLog wrote nothing
    q.close();
}

TEST(DmNewLog, VersionText) {
    // The version has four parts, so it has three dots; given a name, the text becomes "NOVRA (" +
    // version + ")".
    const QString v = TdmNewLog::VersaoExecutavel();
    EXPECT_EQ(v.count(QLatin1Char('.')), 3);
    EXPECT_EQ(TdmNewLog::VersaoExecutavel(QStringLiteral("NOVRA")),
              QStringLiteral("NOVRA (") + v + QStringLiteral(")"));
    // textoAcao turns an action value into its upper-case word.
    EXPECT_EQ(textoAcao(acImplanta), QStringLiteral("IMPLANTA"));
}

TEST(DmNewLog, RowChangesWithTheirKeyAndFields) {
    TempDatabase db;
    // T_SEM_CHAVE has no primary key, unlike CONFIG_ZORP.
    db.exec(QStringLiteral("CREATE TABLE T_SEM_CHAVE (A INTEGER)"));
    TConexao conexao(QStringLiteral("Conexao"), nullptr);
    conexao.Params() = db.params();
    conexao.Open();
    TdmNewLog log;
    log.setConexaoProjeto(&conexao);

    plat::RecordSet cds(QStringLiteral("CdsConfig"));
    cds.setFieldDefs({plat::FieldDef::string(QStringLiteral("MODULO"), 20),
                      plat::FieldDef::string(QStringLiteral("PARAMETRO"), 40),
                      plat::FieldDef::string(QStringLiteral("VALOR"), 255),
                      plat::FieldDef::ofType(QStringLiteral("TAXA"), plat::FieldType::Float)});
    cds.createDataSet();
    // The loaded row counts as the original; the edit then nulls VALOR and sets TAXA to 12.5, and
    // an appended row follows, so two rows are pending.
    cds.loadRow({QStringLiteral("CONTAS"), QStringLiteral("X"), QStringLiteral("1"), 2.0});
    cds.first();
    cds.edit();
    cds.setValue(2, QVariant());
    cds.setValue(3, 12.5);
    cds.post();
    cds.append();
    cds.setValue(0, QStringLiteral("NOVO"));
    cds.setValue(1, QStringLiteral("Y"));
    cds.post();
    const auto linhas = cds.pendingRows();
    ASSERT_EQ(linhas.size(), 2u);

    // Modified: the old key first, then each changed field's old and new value; null reads
    // "Apagou" and floats keep two decimals.
    log.Log(QStringLiteral("ana"), QStringLiteral("config_zorp"), cds, *linhas[0],
            plat::UpdateStatus::Modified);
    // Inserted: the new key, then the fields that have values; VALOR and TAXA, left unset, are
    // omitted.
    log.Log(QStringLiteral("ana"), QStringLiteral("config_zorp"), cds, *linhas[1],
            plat::UpdateStatus::Inserted);
    // With no key to read for T_SEM_CHAVE, the entry starts with the failure text instead of a key
    // and still lists the row's fields.
    log.Log(QStringLiteral("ana"), QStringLiteral("t_sem_chave"), cds, *linhas[1],
            plat::UpdateStatus::Deleted);

    plat::FbStatement q(db.connection());
    q.execute(QStringLiteral("SELECT ACAO, TABELA, LOG FROM LOG_DB ORDER BY PK_LOG_DB"));
    const QString crlf = QStringLiteral("\r\n");
    struct Esperado {
        const char* acao;
        const char* tabela;
        QString log;
    };
    const Esperado esperados[] = {
        {"ALTEROU", "CONFIG_ZORP",
         QStringLiteral("Old PK: MODULO=CONTAS PARAMETRO=X") + crlf + crlf +
             QStringLiteral("---[ Campo(s) Alterado(s) ]---") + crlf + crlf +
             QStringLiteral("VALOR -> Old=1 -> New=Apagou") + crlf +
             QStringLiteral("TAXA -> Old=2.00 -> New=12.50")},
        {"INCLUIU", "CONFIG_ZORP",
         QStringLiteral(" -> New PK: MODULO=NOVO PARAMETRO=Y") + crlf + crlf +
             QString::fromUtf8("---[ Registro Incluído ]---") + crlf + crlf +
             QStringLiteral("MODULO=NOVO") + crlf + QStringLiteral("PARAMETRO=Y")},
        {"EXCLUIU", "T_SEM_CHAVE",
         QString::fromUtf8("Tabela não existe... Erro no processo de LOG") + crlf + crlf +
             QString::fromUtf8("---[ Registro Excluído ]---") + crlf + crlf +
             QStringLiteral("MODULO=NOVO") + crlf + QStringLiteral("PARAMETRO=Y")},
    };
    for (const auto& e : esperados) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QLatin1String(e.acao));
        // The table name is stored in upper case.
        EXPECT_EQ(q.value(1).toString(), QLatin1String(e.tabela));
        EXPECT_EQ(q.value(2).toString(), e.log);
    }
    q.close();
}
