// Database errors, transactions and locations against real embedded databases.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>

#include "platform/Exceptions.h"
#include "platform/FbRowStream.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "support/ErrorText.h"
#include "support/LocaleDaBibliotecaC.h"
#include "support/ServidorMudo.h"
#include "support/TempDatabase.h"

using plat::FbConnection;
using plat::FbStatement;
using plat::FbTransaction;
using plat::SqlError;
using testsupport::TempDatabase;

namespace {

// Each test gets a new empty database with a parent table and a child table. The child carries a
// primary key, a foreign key, a check, a not-null column and a five-character VARCHAR. Parent 1
// and child 1 are inserted, so a single statement can break each rule.
class FbErrors : public ::testing::Test {
protected:
    void SetUp() override {
        db.exec(QStringLiteral(
            "CREATE TABLE PAI (ID INTEGER NOT NULL, CONSTRAINT PK_PAI PRIMARY KEY (ID))"));
        db.exec(QStringLiteral(
            "CREATE TABLE FILHO (ID INTEGER NOT NULL, PAI INTEGER, NOME VARCHAR(5) NOT NULL, "
            "VALOR NUMERIC(15,2), CONSTRAINT PK_FILHO PRIMARY KEY (ID), "
            "CONSTRAINT FK_FILHO_PAI FOREIGN KEY (PAI) REFERENCES PAI (ID), "
            "CONSTRAINT CHK_FILHO_VALOR CHECK (VALOR >= 0))"));
        db.exec(QStringLiteral("INSERT INTO PAI (ID) VALUES (1)"));
        db.exec(QStringLiteral("INSERT INTO FILHO (ID, PAI, NOME) VALUES (1, 1, 'a')"));
    }
    // Runs sql expecting it to fail and returns the SqlError it threw. If nothing is thrown, it
    // records a failure and returns an empty error.
    SqlError errorOf(const QString& sql) {
        try {
            db.exec(sql);
        } catch (const SqlError& e) {
            return e;
        }
        ADD_FAILURE() << "no error for " << sql.toStdString();
        return SqlError({});
    }
    TempDatabase db{TempDatabase::Schema::Empty};
};

}  // namespace

TEST_F(FbErrors, ConstraintAndStatementErrorsCarryTheirCodesAndTexts) {
    struct Case {
        const char* sql;
        std::int64_t code;     // found anywhere in the vector
        std::int64_t deeper;   // a second code of the vector, 0 for none
        const char* fragment;  // part of the client's text
    };
    // Each statement breaks one rule against the inserted rows: a duplicate ID 1, a missing parent
    // 9, deleting a parent that has a child, a negative VALOR, a null NOME, an unknown column, an
    // unknown table, and a twelve-character name in a VARCHAR(5).
    const Case cases[] = {
        {"INSERT INTO FILHO (ID, PAI, NOME) VALUES (1, 1, 'b')", 335544665, 0,
         "violation of PRIMARY or UNIQUE KEY constraint \"PK_FILHO\" on table \"FILHO\""},
        {"INSERT INTO FILHO (ID, PAI, NOME) VALUES (2, 9, 'b')", 335544466, 335544838,
         "violation of FOREIGN KEY constraint \"FK_FILHO_PAI\" on table \"FILHO\""},
        {"DELETE FROM PAI", 335544466, 335544839, "FK_FILHO_PAI"},
        {"INSERT INTO FILHO (ID, PAI, NOME, VALOR) VALUES (3, 1, 'b', -1)", 335544558, 0,
         "Operation violates CHECK constraint CHK_FILHO_VALOR on view or table FILHO"},
        {"INSERT INTO FILHO (ID, PAI) VALUES (4, 1)", 335544347, 0,
         "validation error for column \"FILHO\".\"NOME\", value \"*** null ***\""},
        {"SELECT NADA FROM FILHO", 335544569, 0, "Column unknown\nNADA"},
        {"SELECT * FROM NENHUMA", 335544569, 335544580, "Table unknown\nNENHUMA"},
        {"INSERT INTO FILHO (ID, PAI, NOME) VALUES (5, 1, 'longo demais')", 335544321, 0,
         "string right truncation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const SqlError e = errorOf(QString::fromUtf8(c.sql));
        EXPECT_TRUE(e.hasCode(c.code));
        if (c.deeper) {
            EXPECT_TRUE(e.hasCode(c.deeper));
        }
        // The message keeps the client's text but strips each line's leading dash, so no line may
        // start with '-'.
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.fragment))) << e.what();
        EXPECT_FALSE(e.message().startsWith(QLatin1Char('-')));
        EXPECT_FALSE(e.message().contains(QLatin1String("\n-")));
        EXPECT_NE(e.sqlCode(), 0);
        // An SQLSTATE has five characters by the SQL standard.
        EXPECT_EQ(e.sqlState().size(), 5);
    }
    // For the duplicate key on PAI, the exact sqlCode is checked as well, not only that it is
    // nonzero.
    EXPECT_EQ(errorOf(QStringLiteral("INSERT INTO PAI (ID) VALUES (1)")).sqlCode(), -803);
}

// A value the database puts into its message comes in the connection's character set and
// reads as written, beside the client's own words, in the users' locale as in any other.
TEST_F(FbErrors, ValuesInTheMessagesReadAsWritten) {
    db.exec(QStringLiteral("CREATE TABLE NOMES (NOME VARCHAR(20) NOT NULL PRIMARY KEY)"));
    // The exception text and the stored key hold characters outside ASCII, and the messages must
    // return them unchanged.
    db.exec(QString::fromUtf8(
        "CREATE EXCEPTION E_BLOQUEIO 'Operação não permitida, banco de dados bloqueado!'"));
    db.exec(QStringLiteral("CREATE TRIGGER NOMES_BLOQUEIO FOR NOMES BEFORE DELETE AS "
                           "BEGIN EXCEPTION E_BLOQUEIO; END"));
    db.exec(QString::fromUtf8("INSERT INTO NOMES (NOME) VALUES ('Ação Nº 5 €')"));
    // The same two failures under every C library locale. The duplicate value and the exception
    // text must come back as stored, whatever the locale.
    for (const char* locale : testsupport::kLocalesDaBibliotecaC) {
        testsupport::LocaleDaBibliotecaC emVigor(locale);
        EXPECT_TRUE(errorOf(QString::fromUtf8("INSERT INTO NOMES (NOME) VALUES ('Ação Nº 5 €')"))
                        .message()
                        .contains(QString::fromUtf8("\"NOME\" = 'Ação Nº 5 €'")))
            << locale;
        // The trigger's exception arrives as its name, a line break, and then its text.
        EXPECT_TRUE(errorOf(QStringLiteral("DELETE FROM NOMES"))
                        .message()
                        .contains(QString::fromUtf8(
                            "E_BLOQUEIO\nOperação não permitida, banco de dados bloqueado!")))
            << locale;
    }
}

TEST_F(FbErrors, AFailedStatementLeavesTheTransactionForARollback) {
    FbTransaction tx(db.connection());
    tx.start();
    FbStatement st(db.connection(), &tx);
    st.execute(QStringLiteral("INSERT INTO PAI (ID) VALUES (2)"));
    // The duplicate of ID 1 fails inside the transaction without ending it.
    EXPECT_THROW(st.execute(QStringLiteral("INSERT INTO PAI (ID) VALUES (1)")), SqlError);
    EXPECT_TRUE(tx.inTransaction());
    tx.rollback();
    EXPECT_FALSE(tx.inTransaction());
    // The rollback also undoes ID 2, leaving only the row inserted in SetUp.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PAI")), QVariant(qlonglong(1)));
}

TEST_F(FbErrors, ExplicitCommitAndRollbackAndImplicitCommit) {
    FbTransaction tx(db.connection());
    tx.start();
    FbStatement st(db.connection(), &tx);
    st.execute(QStringLiteral("INSERT INTO PAI (ID) VALUES (2)"));
    EXPECT_EQ(st.rowsAffected(), 1);
    tx.commit();
    // Without an active transaction the statement commits its own work.
    st.execute(QStringLiteral("INSERT INTO PAI (ID) VALUES (3)"));
    tx.start();
    st.execute(QStringLiteral("UPDATE PAI SET ID = ID + 10 WHERE ID > 1"));
    // IDs 2 and 3 match ID > 1.
    EXPECT_EQ(st.rowsAffected(), 2);
    tx.rollback();
    auto other = db.connect();
    FbStatement count(*other);
    count.execute(QStringLiteral("SELECT SUM(ID) FROM PAI"));
    ASSERT_TRUE(count.next());
    // The count is read on a second connection, which sees only committed rows. ID 2 was committed
    // and ID 3 committed itself, while the update to 12 and 13 was rolled back, so the sum is 1 +
    // 2 + 3 = 6.
    EXPECT_EQ(count.value(0), QVariant(qlonglong(6)));
}

TEST_F(FbErrors, AConflictingUpdateWaitsThenFailsAtTheLockTimeout) {
    FbTransaction first(db.connection());
    first.start();
    FbStatement a(db.connection(), &first);
    // An update that changes nothing still locks row 1 for this transaction.
    a.execute(QStringLiteral("UPDATE PAI SET ID = 1 WHERE ID = 1"));
    auto second = db.connect();  // lock timeout 2 s
    FbTransaction tx(*second);
    tx.start();
    FbStatement b(*second, &tx);
    QElapsedTimer timer;
    timer.start();
    try {
        b.execute(QStringLiteral("UPDATE PAI SET ID = 1 WHERE ID = 1"));
        FAIL() << "no conflict";
    } catch (const SqlError& e) {
        EXPECT_TRUE(e.hasCode(335544336));  // deadlock
        EXPECT_TRUE(e.hasCode(335544451));  // update conflict
        EXPECT_TRUE(e.message().toUpper().contains(QLatin1String("DEADLOCK")));
    }
    EXPECT_GE(timer.elapsed(), 1000);  // the lock manager counts whole seconds loosely
    // The upper bound shows that the wait ends at the lock timeout rather than lasting until the
    // first transaction ends, which here it never does.
    EXPECT_LT(timer.elapsed(), 20000);
    tx.rollback();
}

TEST(FbLocations, AServerLocationWithoutAServerFailsPromptlyWithTheNetworkError) {
    FbConnection c;
    // No server is listening at this location. The open must fail within ten seconds with
    // 335544721, the code these tests treat as a network error, and leave the connection closed.
    c.params().database = testsupport::servidorAusente() + QStringLiteral(":/dados/nenhum.fdb");
    QElapsedTimer timer;
    timer.start();
    try {
        c.open();
        FAIL() << "opened";
    } catch (const SqlError& e) {
        EXPECT_TRUE(e.hasCode(335544721)) << e.what();
        EXPECT_FALSE(e.message().isEmpty());
    }
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_FALSE(c.isOpen());
}

TEST(FbLocations, AMissingFileFailsWithTheEnginesError) {
    FbConnection c;
    c.params().database = QStringLiteral("/nonexistent/folder/ZORP2007.FDB");
    try {
        c.open();
        FAIL() << "opened";
    } catch (const SqlError& e) {
        EXPECT_FALSE(e.hasCode(335544721)) << e.what();  // not a network error
        // A missing local file is reported by the engine, with the path in the message.
        EXPECT_TRUE(e.message().contains(QLatin1String("/nonexistent/folder/ZORP2007.FDB")))
            << e.what();
    }
}

// Under the users' locale the client writes the system's reason in Portuguese UTF-8, and the
// path comes back as it was given: both read whole.
TEST(FbLocations, TheSystemsReasonAndThePathReadWholeInTheUsersLocale) {
    testsupport::LocaleDaBibliotecaC usuario("pt_BR.UTF-8");
    QTemporaryDir raiz;
    // An accented folder holding a directory named like a database file. Opening that directory
    // fails with EISDIR, and opening the absent ZORP2019.FDB fails with ENOENT.
    const QString pasta = raiz.path() + QString::fromUtf8("/Exercício");
    QDir().mkpath(pasta + QStringLiteral("/ZORP2020.FDB"));
    const struct {
        QString banco;
        int motivo;
    } casos[] = {{pasta + QStringLiteral("/ZORP2019.FDB"), ENOENT},
                 {pasta + QStringLiteral("/ZORP2020.FDB"), EISDIR}};
    for (const auto& c : casos) {
        // The ASSERT requires the system's reason to carry a non-ASCII character in this locale.
        // Without one, the check could not tell whole UTF-8 from damaged text.
        const QString motivo = testsupport::systemText(c.motivo);
        ASSERT_TRUE(std::any_of(motivo.begin(), motivo.end(),
                                [](QChar ch) { return ch.unicode() > 127; }))
            << "the reason has no accent here: " << motivo.toStdString();
        FbConnection conexao;
        conexao.params().database = c.banco;
        try {
            conexao.open();
            ADD_FAILURE() << "opened " << c.banco.toStdString();
        } catch (const SqlError& e) {
            // The path must appear in quotes exactly as given, accent included, and the system's
            // reason must close the message on its own line.
            EXPECT_TRUE(e.message().contains(QLatin1Char('"') + c.banco + QLatin1Char('"')))
                << e.what();
            EXPECT_TRUE(e.message().endsWith(QLatin1Char('\n') + motivo)) << e.what();
        }
    }
}

TEST(FbLocations, ServerLocationsAreToldFromPlainPaths) {
    // The cases pin down the rule. A host, an optional single /port or /service, then a colon and
    // a path, is remote, and a host in brackets may hold colons. A one-letter drive, a colon after
    // a slash, two slashes or an empty part before the colon, a UNC path and an unclosed bracket
    // stay local.
    const struct {
        const char* location;
        bool remote;
    } cases[] = {
        {"srv:/dados/ZORP_8/ARQ2020/ZORP2020.FDB", true},  // host:path
        {"localhost:C:\\x.fdb", true},
        {"localhost/3094:/dados/ZORP2020.FDB", true},        // host/port:path
        {"srv.prefeitura.local/gds_db:/dados/x.fdb", true},  // host/service:path
        {"10.0.0.5/3050:D:\\ZORP_8\\x.fdb", true},
        {"[::1]:/dados/x.fdb", true},  // IPv6 host
        {"[fe80::1]/3094:/dados/x.fdb", true},
        {"/dados/ZORP2020.FDB", false},
        {"C:\\dados\\ZORP2020.FDB", false},  // a drive stays local
        {"c:/dados/ZORP2020.FDB", false},
        {"/dados/a:b/x.fdb", false},  // a colon inside a local path
        {"srv/30/50:/x.fdb", false},
        {"srv/:/x.fdb", false},
        {"\\\\srv\\share:x.fdb", false},
        {"[::1/x.fdb", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FbConnection::isRemote(QString::fromLatin1(c.location)), c.remote) << c.location;
}

// A server on another port is asked over the network, not opened as a file.
TEST(FbLocations, AServerWithAPortIsReachedOverTheNetwork) {
    FbConnection c;
    // The same absent server as above. The message must name localhost, which shows that the
    // location went to a server and was not opened as a local file.
    c.params().database = testsupport::servidorAusente() + QStringLiteral(":/dados/nenhum.fdb");
    try {
        c.open();
        FAIL() << "opened";
    } catch (const SqlError& e) {
        EXPECT_TRUE(e.hasCode(335544721)) << e.what();
        EXPECT_TRUE(e.message().contains(QLatin1String("localhost"))) << e.what();
    }
}

TEST_F(FbErrors, ClosingTheConnectionEndsItsStatementsAndTransactions) {
    FbTransaction tx(db.connection());
    tx.start();
    FbStatement st(db.connection(), &tx);
    st.execute(QStringLiteral("SELECT ID FROM PAI"));
    // Disconnecting ends the open transaction and unprepares the statement, so running it again
    // fails.
    db.disconnect();
    EXPECT_FALSE(tx.inTransaction());
    EXPECT_FALSE(st.isPrepared());
    EXPECT_THROW(st.execute(), SqlError);
}

TEST_F(FbErrors, AQueryWhoseConnectionClosedUnderItFailsInsteadOfEnding) {
    db.exec(QStringLiteral("INSERT INTO PAI (ID) VALUES (2)"));
    db.exec(QStringLiteral("INSERT INTO PAI (ID) VALUES (3)"));
    const QString sql = QStringLiteral("SELECT ID FROM PAI ORDER BY ID");
    FbStatement st(db.connection());
    st.execute(sql);
    ASSERT_TRUE(st.next());
    // Closed while the cursor still has two rows ahead.
    db.connection().close();
    // Each way of going on with the cut cursor fails; none reads as the end of the rows.
    EXPECT_THROW(st.next(), SqlError);
    EXPECT_THROW(st.value(0), SqlError);
    EXPECT_THROW(st.isNull(0), SqlError);
    EXPECT_THROW(st.execute(), SqlError);
    try {
        st.next();
    } catch (const SqlError& e) {
        // The first next above already failed, so this second call checks that the failure
        // repeats, with a message naming the closed connection.
        EXPECT_TRUE(e.message().contains(QStringLiteral("fechada"))) << e.what();
    }
    // Prepared again while its connection cannot be reopened (the server still down): the
    // prepare fails, and the statement still fails on every read.
    FbConnection& conexao = db.connection();
    conexao.close();  // connection() opened it again
    // From here on every reopen throws, so the statement cannot be prepared again.
    conexao.setReopen([] { throw SqlError(QStringLiteral("servidor fora")); });
    EXPECT_THROW(st.execute(sql), SqlError);
    EXPECT_THROW(st.next(), SqlError);
    EXPECT_THROW(st.value(0), SqlError);
    // Clearing the hook restores ordinary reopening.
    conexao.setReopen({});
    // Prepared again on the reopened connection, it reads every row.
    db.connection().open();
    st.execute(sql);
    int rows = 0;
    while (st.next()) ++rows;
    // Rows 1, 2 and 3.
    EXPECT_EQ(rows, 3);
}

// The window's thread closes the connection while the stream's worker is fetching or waits
// for room: the rows not fetched make the stream fail, never end as if they were all read.
TEST_F(FbErrors, ARowStreamWhoseConnectionClosesWhileItFetchesFailsInsteadOfEnding) {
    // Repeated twenty times because the point in the worker's fetch where the close lands varies
    // from run to run.
    for (int vez = 0; vez < 20; ++vez) {
        SCOPED_TRACE(vez);
        plat::FbRowStream fluxo(db.connection());
        // A cross join of the system table with itself yields the square of its row count, so the
        // stream still has many rows left when the connection closes.
        fluxo.open(QStringLiteral("SELECT A.RDB$TYPE FROM RDB$TYPES A, RDB$TYPES B"));
        // The first row must arrive before the close.
        ASSERT_EQ(fluxo.next(10000), plat::FbRowStream::Wait::Row);
        db.connection().close();
        bool falhou = false;
        try {
            // Reading on must throw; reaching End would let the lost rows pass for a finished
            // result.
            while (fluxo.next(10000) != plat::FbRowStream::Wait::End) {
            }
        } catch (const SqlError& e) {
            falhou = true;
            EXPECT_TRUE(e.message().contains(QStringLiteral("fechada"))) << e.what();
        }
        EXPECT_TRUE(falhou);
        // Reopened for the next round.
        db.connection().open();
    }
}

TEST(FbDatabase, CreatedAsTheProgramsUserWithDialect3Win1252AndPages8192) {
    // A new database must have the program's user as both owner and current user, the WIN1252
    // character set, SQL dialect 3 and 8192-byte pages.
    TempDatabase db(TempDatabase::Schema::Empty);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT CURRENT_USER FROM RDB$DATABASE")),
              QStringLiteral("BAALHLO2"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE")),
              QStringLiteral("WIN1252"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT MON$SQL_DIALECT FROM MON$DATABASE")),
              QVariant(qlonglong(3)));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT MON$PAGE_SIZE FROM MON$DATABASE")),
              QVariant(qlonglong(8192)));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT TRIM(MON$OWNER) FROM MON$DATABASE")),
              QStringLiteral("BAALHLO2"));
}

TEST_F(FbErrors, ALostConnectionFailsWithItsCodeClosesQuietlyAndOpensAgain) {
    FbConnection& lost = db.connection();
    // The id of this connection's own attachment.
    const QVariant id = db.scalar(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
    auto killer = db.connect();
    FbStatement kill(*killer);
    // Deleting that attachment's row in the monitoring table from a second connection cuts the
    // first one off.
    kill.execute(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?"), {id});
    try {
        db.exec(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        FAIL() << "the connection still works";
    } catch (const SqlError& e) {
        EXPECT_TRUE(e.hasCode(335544856)) << e.what();  // connection shutdown
    }
    // Closing a connection the server has already cut must not throw. After the close, the
    // connection reopens and works.
    lost.close();
    EXPECT_FALSE(lost.isOpen());
    lost.open();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PAI")), QVariant(qlonglong(1)));
}
