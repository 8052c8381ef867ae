// Normalises and writes a court file the way a producer does: every value through
// formatarCampo into a ten-field layout, then gerarXML. Reports the rate of each step and the
// file size.
//   bench_court_xml [rows]   (default one million)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "BenchSupport.h"
#include "generator/CourtXml.h"
#include "platform/FormatSettings.h"
#include "platform/RecordSet.h"

using namespace plat;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The row count comes from the first argument, and a non-numeric argument gives 0 rows.
    const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;

    RecordSet rs(QStringLiteral("Layout"));
    // The amount columns are 16 wide. The tenth column is the 10-character DataLanc, filled below
    // with a D value.
    const auto f = bench::layoutReceita(rs, 16, FieldDef::string(QStringLiteral("DataLanc"), 10));
    // Amounts are built with the installation's decimal separator, for example "1234" + sep +
    // "565", so formatarCampo receives them in the format the settings define.
    const QString sep = QString(formatSettings().decimalSeparator);

    QElapsedTimer t;
    t.start();
    for (long r = 0; r < rows; ++r) {
        rs.append();
        f[0]->setText(formatarCampo(QStringLiteral("S"), 14, QStringLiteral("12345678000190")));
        f[1]->setText(formatarCampo(QStringLiteral("I"), 4, QStringLiteral("1")));
        // Bimestre cycles through 1 to 6 by r % 6 + 1. The account code below, 41120000000 + r,
        // differs on every row.
        f[2]->setText(formatarCampo(QStringLiteral("I"), 1, QString::number(r % 6 + 1)));
        f[3]->setText(formatarCampo(QStringLiteral("S"), 4, QStringLiteral("2024")));
        f[4]->setText(formatarCampo(QStringLiteral("I"), 17, QString::number(41120000000LL + r)));
        f[5]->setText(formatarCampo(QStringLiteral("S"), 100,
                                    QString::fromUtf8("RECEITA DE CONTRIBUIÇÕES & TAXAS")));
        f[6]->setText(formatarCampo(QStringLiteral("V"), 16,
                                    QStringLiteral("1234") + sep + QStringLiteral("565")));
        f[7]->setText(formatarCampo(QStringLiteral("V"), 16,
                                    QString::number(r % 100000) + sep + QStringLiteral("25")));
        f[8]->setText(formatarCampo(QStringLiteral("I"), 2, QStringLiteral("05")));
        f[9]->setText(formatarCampo(QStringLiteral("D"), 10, QStringLiteral("15.03.2024")));
        rs.post();
    }
    // The fill time covers formatarCampo, setText and post together.
    const double fillS = t.nsecsElapsed() / 1e9;

    QTemporaryDir dir;
    // The cancel flag is a constant false, so the write is timed with no cancel requested.
    const bool cancelar = false;
    t.restart();
    const bool ok =
        gerarXML(dir.path() + QLatin1Char('/'), QStringLiteral("Receita.xml"), rs, cancelar);
    const double writeS = t.nsecsElapsed() / 1e9;
    // The file size is read back from disk and reported in millions of bytes.
    const qint64 size = QFileInfo(dir.path() + QStringLiteral("/Receita.xml")).size();

    std::printf("rows %ld\n", rows);
    std::printf("normalise+fill %.2f s  %.0f rows/s\n", fillS, rows / fillS);
    std::printf("write          %.2f s  %.0f rows/s  %s  %.1f MB\n", writeS, rows / writeS,
                ok ? "ok" : "FAILED", size / 1e6);
    // The exit status is 1 when gerarXML reports failure and 0 otherwise.
    return ok ? 0 : 1;
}
