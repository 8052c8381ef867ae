// Appends, posts and reads back rows of ten fields through the record set, the way the
// producers fill their layouts, and reports time and peak memory per row.
//   bench_recordset [rows]   (default one million)
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

#include "BenchSupport.h"
#include "platform/RecordSet.h"
#include "platform/Value.h"

using namespace plat;

namespace {

long peakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
    const long baseKb = peakKb();

    RecordSet rs(QStringLiteral("Layout"));
    const auto f = bench::layoutReceita(rs, 15, FieldDef::string(QStringLiteral("Realizada"), 15));

    QElapsedTimer t;
    t.start();
    for (long r = 0; r < rows; ++r) {
        rs.append();
        // Fresh texts, as the normaliser hands them over (no shared literals).
        f[0]->setText(QString::fromLatin1("12345678000190"));
        f[1]->setText(QString::fromLatin1("0001"));
        f[2]->setText(QString::number(r % 6 + 1));
        f[3]->setText(QString::fromLatin1("2024"));
        f[4]->setText(QString::number(41120000000000000LL + r));
        f[5]->setText(QString::fromLatin1("RECEITA CORRENTE DE CONTRIBUICOES"));
        f[6]->setText(QString::fromLatin1("1234.56"));
        f[7]->setText(QString::fromLatin1("1300.00"));
        f[8]->setText(QString::fromLatin1("05"));
        f[9]->setText(QString::number(r % 100000) + QStringLiteral(".25"));
        rs.post();
    }
    const qint64 fillMs = t.restart();

    qint64 chars = 0;
    for (rs.first(); !rs.eof(); rs.next())
        for (Field* field : f) chars += field->text().size();
    const qint64 readMs = t.elapsed();

    const long peak = peakKb() - baseKb;
    std::printf("rows: %ld (ten fields)\n", rows);
    std::printf("append+post: %lld ms (%.2f us/row, %.0f rows/s)\n", (long long)fillMs,
                1000.0 * fillMs / rows, rows * 1000.0 / std::max<qint64>(fillMs, 1));
    std::printf("read back:   %lld ms (%.2f us/row), %lld characters\n", (long long)readMs,
                1000.0 * readMs / rows, (long long)chars);
    std::printf("peak memory: %.1f MB above start (%.0f bytes/row)\n", peak / 1024.0,
                peak * 1024.0 / rows);
    return 0;
}
