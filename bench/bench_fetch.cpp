// Fetch speed of the access layer: one million rows of twelve columns, embedded, every
// value read as a QVariant. Usage: bench_fetch [rows]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "platform/FbStatement.h"
#include "support/PastasDoTeste.h"
#include "support/TempDatabase.h"

int main(int argc, char** argv) {
    // Lock files, settings and caches in folders of its own, as a test's.
    const testsupport::PastasDoTeste pastas;
    QCoreApplication app(argc, argv);
    // The default is one million rows, and a non-numeric argument gives 0.
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    // The schema starts empty, so the only table is the one created below.
    testsupport::TempDatabase db(testsupport::TempDatabase::Schema::Empty);
    db.exec(QStringLiteral(
        "CREATE TABLE B (ID INTEGER NOT NULL, EMPRESA INTEGER, CODIGO CHAR(6), NOME VARCHAR(60), "
        "VALOR NUMERIC(15,2), SALDO NUMERIC(15,2), DATA DATE, TIPO CHAR(1), CONTA VARCHAR(21), "
        "QTD INTEGER, TAXA DOUBLE PRECISION, HIST VARCHAR(120))"));
    QElapsedTimer timer;
    timer.start();
    // Rows I = 0 to N-1 are written in one server-side block, and every column gets a value.
    db.exec(QStringLiteral("EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 0; BEGIN "
                           "WHILE (I < N) DO BEGIN "
                           "INSERT INTO B VALUES (:I, MOD(:I, 7), LPAD(MOD(:I, 9999), 6, '0'), "
                           "'Fornecedor ação ' || :I, :I * 1.25, -:I * 0.5, DATEADD(MOD(:I, 365) "
                           "DAY TO DATE '2020-01-01'), "
                           "'E', '1.1.1.1.1.01.' || MOD(:I, 50), MOD(:I, 100), :I / 3.0, "
                           "'Histórico do lançamento'); "
                           "I = I + 1; END END"),
            {rows});
    std::printf("insert: %d rows in %lld ms\n", rows, static_cast<long long>(timer.elapsed()));

    plat::FbStatement st(db.connection());
    timer.restart();
    st.execute(QStringLiteral("SELECT * FROM B"));
    qint64 count = 0;
    qint64 checksum = 0;
    while (st.next()) {
        // Every column of every row is converted, so the fetch time includes building the
        // QVariants.
        for (int c = 0; c < st.columnCount(); ++c) {
            const QVariant v = st.value(c);
            // The sum counts valid values and is printed beside the row count; each row adds at
            // most columnCount, which is 12 here.
            checksum += v.isValid() ? 1 : 0;
        }
        ++count;
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    // The rate divides the row count by the time of the fetch and the reads together; the insert
    // was timed separately above.
    std::printf("fetch: %lld rows, %lld values in %.2f s: %.0f rows/s\n",
                static_cast<long long>(count), static_cast<long long>(checksum), seconds,
                double(count) / seconds);
    return 0;
}
