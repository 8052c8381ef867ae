/*
 * Splits an isql-style script into statements and runs them on a connection. splitScript scans the
 * text one character at a time and counts lines as it goes. It drops comments and copies quoted
 * runs whole, so a terminator inside them never cuts a statement. It cuts at the current
 * terminator and applies SET TERM statements instead of returning them. runScript runs the
 * statements in one FbTransaction that it starts only when needed, and handles COMMIT, ROLLBACK
 * and isql settings itself. A failing statement rolls the transaction back and its error is raised
 * again with the statement's line.
 */
#include "platform/FbScript.h"

#include <QFile>
#include <QRegularExpression>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/FbConnection.h"
#include "platform/FbTransaction.h"

namespace plat {

namespace {

// isql's own SET commands; "SET GENERATOR" and "SET STATISTICS" are SQL.
bool isIsqlSetting(const QString& upper) {
    // Compiled once. The trailing \b keeps a longer word from matching: "SET NAMESPACE" is not a
    // setting.
    static const QRegularExpression re(QStringLiteral(
        "^SET\\s+(SQL\\s+DIALECT|NAMES|AUTODDL|ECHO|BAIL|LIST|WARNINGS|HEADING|COUNT|STATS|"
        "PLAN|PLANONLY|TIME|BLOBDISPLAY|BLOB|WIDTH|ROWCOUNT|KEEP_TRAN_PARAMS)\\b"));
    return re.match(upper).hasMatch();
}

// A statement matching here makes runScript commit right after it, together with anything still
// uncommitted before it.
bool isDefinition(const QString& upper) {
    static const QRegularExpression re(
        QStringLiteral("^(CREATE|ALTER|DROP|RECREATE|DECLARE|COMMENT|GRANT|REVOKE|SET\\s+GENERATOR|"
                       "SET\\s+STATISTICS)\\b"));
    return re.match(upper).hasMatch();
}

}  // namespace

std::vector<FbScriptStatement> splitScript(const QString& script) {
    std::vector<FbScriptStatement> out;
    QString terminator = QStringLiteral(";");
    QString current;
    // line counts from 1; startLine 0 means the statement has no first character yet.
    int line = 1;
    int startLine = 0;
    const qsizetype n = script.size();
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (qsizetype i = 0; i < n;) {
        const QChar c = script.at(i);
        // Comments are kept out of the statement text.
        if (c == QLatin1Char('-') && i + 1 < n && script.at(i + 1) == QLatin1Char('-')) {
            while (i < n && script.at(i) != QLatin1Char('\n')) ++i;
            // The newline is not consumed here, so the line count still sees it below.
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && script.at(i + 1) == QLatin1Char('*')) {
            i += 2;
            while (i < n && !(script.at(i) == QLatin1Char('*') && i + 1 < n &&
                              script.at(i + 1) == QLatin1Char('/'))) {
                if (script.at(i) == QLatin1Char('\n')) ++line;
                ++i;
            }
            // This may step past the end of an unclosed comment; the loop bound stops there.
            i += 2;
            current += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            if (startLine == 0) startLine = line;
            const qsizetype begin = i++;
            while (i < n && script.at(i) != c) {
                if (script.at(i) == QLatin1Char('\n')) ++line;
                ++i;
            }
            // 'it''s' reads as 'it' then 's', and both runs are copied, so the text stays 'it''s'.
            ++i;  // a doubled quote reads as two quoted runs side by side
            current += script.mid(begin, i - begin);
            continue;
        }
        // Quotes and comments are handled first, so a terminator inside them never matches here.
        // Example: with "^" as terminator, "SET TERM ; ^" gives the text "SET TERM ;" and puts ";"
        // back.
        if (script.mid(i, terminator.size()) == terminator) {
            i += terminator.size();
            const QString text = current.trimmed();
            current.clear();
            // An empty statement, such as ";;", is skipped.
            if (text.isEmpty()) {
                startLine = 0;
                continue;
            }
            const auto m = setTerm.match(text);
            if (m.hasMatch())
                terminator = m.captured(1);
            else
                out.push_back({text, startLine});
            startLine = 0;
            continue;
        }
        if (c == QLatin1Char('\n')) ++line;
        if (startLine == 0 && !c.isSpace()) startLine = line;
        current += c;
        ++i;
    }
    const QString rest = current.trimmed();
    if (!rest.isEmpty()) out.push_back({rest, startLine});
    return out;
}

void runScript(FbConnection& connection, const QString& script) {
    FbTransaction tx(connection);
    for (const FbScriptStatement& s : splitScript(script)) {
        // The whole upper-cased text is compared, so only the exact words COMMIT or COMMIT WORK
        // end the transaction.
        const QString upper = s.text.toUpper();
        if (isIsqlSetting(upper)) continue;
        if (upper == QLatin1String("COMMIT") || upper == QLatin1String("COMMIT WORK")) {
            if (tx.inTransaction()) tx.commit();
            continue;
        }
        if (upper == QLatin1String("ROLLBACK") || upper == QLatin1String("ROLLBACK WORK")) {
            // Does nothing when no transaction is active.
            tx.rollback();
            continue;
        }
        try {
            // Started lazily, so a script of settings only never opens a transaction.
            if (!tx.inTransaction()) tx.start();
            connection.executeImmediate(s.text, &tx);
            if (isDefinition(upper)) tx.commit();
        } catch (const SqlError& e) {
            tx.rollback();
            // The GDS codes, SQLCODE and SQLSTATE are kept; only the message gains the line.
            throw SqlError(e.message() + QStringLiteral("\nAt line %1").arg(s.line), e.gdsCodes(),
                           e.sqlCode(), e.sqlState());
        }
    }
    // Work after the last COMMIT or definition is committed when the script ends.
    if (tx.inTransaction()) tx.commit();
}

void runScriptFile(FbConnection& connection, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()));
    // The file is read as UTF-8 and run as a whole.
    runScript(connection, QString::fromUtf8(file.readAll()));
}

}  // namespace plat
