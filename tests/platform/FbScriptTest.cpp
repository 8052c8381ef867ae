// The script runner: terminators, comments, quoted texts, triggers and procedures.
#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "platform/FbScript.h"
#include "support/TempDatabase.h"

using testsupport::TempDatabase;

// splitScript drops the leading comment line even though it holds a ';', returns no part for
// either SET TERM line, and keeps ';' inside single-quoted texts (with '' doubled), inside
// double-quoted names and inside the trigger body while '^' is the terminator; that leaves five
// parts.
TEST(FbScript, SplitsOnTheTerminatorOutsideTextsAndComments) {
    const auto parts = plat::splitScript(
        QStringLiteral("-- a comment; not a statement\n"
                       "CREATE TABLE A (X VARCHAR(10));\n"
                       "/* block; comment */ INSERT INTO A VALUES ('a;b''c');\n"
                       "SET TERM ^ ;\n"
                       "CREATE TRIGGER T FOR A BEFORE INSERT AS BEGIN NEW.X = 'x;'; END^\n"
                       "SET TERM ; ^\n"
                       "COMMIT;\n"
                       "SELECT \"X;\" FROM A"));
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_EQ(parts[0].text, QStringLiteral("CREATE TABLE A (X VARCHAR(10))"));
    EXPECT_EQ(parts[0].line, 2);
    EXPECT_EQ(parts[1].text, QStringLiteral("INSERT INTO A VALUES ('a;b''c')"));
    EXPECT_EQ(parts[1].line, 3);
    EXPECT_EQ(parts[2].text,
              QStringLiteral("CREATE TRIGGER T FOR A BEFORE INSERT AS BEGIN NEW.X = 'x;'; END"));
    EXPECT_EQ(parts[2].line, 5);
    EXPECT_EQ(parts[3].text, QStringLiteral("COMMIT"));
    // The last statement has no terminator before the end of the input and is still returned.
    EXPECT_EQ(parts[4].text, QStringLiteral("SELECT \"X;\" FROM A"));
}

TEST(FbScript, RunsDefinitionsTriggersAndDataAndReportsTheFailingLine) {
    TempDatabase db(TempDatabase::Schema::Empty);
    plat::runScript(
        db.connection(),
        QStringLiteral("SET SQL DIALECT 3;\n"
                       "CREATE TABLE A (ID INTEGER NOT NULL PRIMARY KEY, X VARCHAR(10));\n"
                       "SET TERM ^ ;\n"
                       "CREATE TRIGGER A_BI FOR A BEFORE INSERT AS BEGIN NEW.X = 'ação'; END^\n"
                       "SET TERM ; ^\n"
                       "INSERT INTO A (ID) VALUES (1);\n"
                       "COMMIT;\n"));
    // The trigger ran on the insert and its accented literal came back unchanged.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT X FROM A")), QStringLiteral("ação"));
    try {
        plat::runScript(
            db.connection(),
            QStringLiteral("INSERT INTO A (ID) VALUES (2);\n\nINSERT INTO A (ID) VALUES (1);\n"));
        FAIL() << "no error";
    } catch (const plat::SqlError& e) {
        EXPECT_TRUE(e.hasCode(335544665));
        // The error carries the server's code for the failing insert, and its message ends with
        // the script line, counted as splitScript counts it.
        EXPECT_TRUE(e.message().endsWith(QLatin1String("At line 3"))) << e.what();
    }
    // The failing transaction's work is gone.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM A")), QVariant(qlonglong(1)));
}
