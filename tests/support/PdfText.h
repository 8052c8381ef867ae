#pragma once
// Reads back a PDF the program wrote, through poppler's pdftotext: the text of each page,
// and the boxes of words for checks of what lies below what.
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

namespace testsupport {

// The text of every page, in order (pdftotext -layout); empty when the file cannot be read.
QStringList pdfPages(const QString& pdfFile);

struct PdfWord {
    int page;  // 1-based
    QString text;
    QRectF box;  // points, y growing downwards
};
// Every word with its box (pdftotext -bbox).
std::vector<PdfWord> pdfWords(const QString& pdfFile);

}  // namespace testsupport
