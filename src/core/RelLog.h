#pragma once
// The error-log report: the rows of an error log (ARQUIVO, TIPOERRO, PROBLEMA, CORRECAO) one
// file per page, grouped by type, each problem in red with its correction in blue.
#include <QString>

#include "platform/Report.h"

class QPrinter;
class QWidget;
namespace plat {
class RecordSet;
class ReportData;
}  // namespace plat

class RelLog {
public:
    RelLog();

    // The report's title, also the preview window's caption.
    static QString titulo();

    const plat::Report& layout() const { return report_; }

    // The maximized screen preview at 100 %, from which the user may print; it belongs to
    // `owner`, the window that opens it.
    void preview(const plat::ReportData& log, QWidget* owner) const;
    // Prints on the report's own page.
    int print(QPrinter* printer, const plat::ReportData& log) const;
    bool exportPdf(const QString& fileName, const plat::ReportData& log) const;

    // The same over an error-log record set, in its rows' order.
    void preview(const plat::RecordSet& log, QWidget* owner) const;
    int print(QPrinter* printer, const plat::RecordSet& log) const;
    bool exportPdf(const QString& fileName, const plat::RecordSet& log) const;

private:
    plat::Report report_;
};
