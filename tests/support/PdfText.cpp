/*
 * Runs pdftotext on a PDF and parses its output. pdfPages splits the layout text into pages at
 * form feeds. pdfWords reads the -bbox output line by line, counting pages and pulling each word
 * and its box out with a regular expression.
 */
#include "support/PdfText.h"

#include <QProcess>
#include <QRegularExpression>

namespace testsupport {

namespace {

QString runPdfToText(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    // Returns an empty string when the tool cannot start, runs for longer than 60 seconds, or
    // exits with a non-zero status.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

QStringList pdfPages(const QString& pdfFile) {
    const QString text = runPdfToText({QStringLiteral("-layout"), QStringLiteral("-enc"),
                                       QStringLiteral("UTF-8"), pdfFile, QStringLiteral("-")});
    QStringList pages = text.split(QLatin1Char('\f'));
    // pdftotext ends every page with a form feed.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

std::vector<PdfWord> pdfWords(const QString& pdfFile) {
    const QString html = runPdfToText({QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                       QStringLiteral("UTF-8"), pdfFile, QStringLiteral("-")});
    std::vector<PdfWord> words;
    int page = 0;
    static const QRegularExpression pageRe(QStringLiteral("<page "));
    static const QRegularExpression wordRe(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (const QString& line : html.split(QLatin1Char('\n'))) {
        // The page count rises at each "<page " line, so the first page's words get 1. A word line
        // that came before any page line would get 0.
        if (line.contains(pageRe)) ++page;
        const auto m = wordRe.match(line);
        if (!m.hasMatch()) continue;
        const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
        const double x1 = m.captured(3).toDouble(), y1 = m.captured(4).toDouble();
        // xMin/yMin and xMax/yMax are opposite corners, so the rectangle spans the word's box.
        words.push_back({page, m.captured(5), QRectF(QPointF(x0, y0), QPointF(x1, y1))});
    }
    return words;
}

}  // namespace testsupport
