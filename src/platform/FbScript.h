#pragma once
// Runs an SQL script as isql does: statements end with the terminator (";" until SET TERM
// changes it), quoted texts and comments are skipped, COMMIT and ROLLBACK end the script's
// transaction, data definition is committed at once, and isql's own SET commands are
// ignored. Used for the schemas and the demo database.
#include <QString>
#include <vector>

namespace plat {

class FbConnection;

struct FbScriptStatement {
    QString text;  // without the terminator
    int line = 0;  // line of its first character, from 1
};

// Splits a script into its statements, SET TERM applied and left out.
std::vector<FbScriptStatement> splitScript(const QString& script);

// Runs the script on an open connection. A failing statement raises SqlError whose text
// ends with the line where the statement begins; the work of the failing transaction is
// rolled back.
void runScript(FbConnection& connection, const QString& script);
void runScriptFile(FbConnection& connection, const QString& path);

}  // namespace plat
