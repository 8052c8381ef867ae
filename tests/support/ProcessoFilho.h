#pragma once
// A test's child process: the test program itself started again to run one test (a gtest
// name), which reads what it is to do from its environment. A child may end by _exit (the
// termination watchdog), which removes nothing the child made; so its temporary folders,
// its runtime folder and the database engine's lock files lie in `pasta`, a folder of the
// parent's, which the parent removes whichever way the child ended.
#include <QProcess>
#include <QString>

namespace testsupport {

// Starts the child; its standard output is dropped, its standard error kept.
void iniciaProcessoFilho(QProcess& filho, const QString& pasta, const QString& teste,
                         const QProcessEnvironment& variaveis);

// Waits up to `ms` for the child to end; one that does not is killed, so no test leaves it.
bool terminou(QProcess& filho, int ms);

}  // namespace testsupport
