#pragma once
// A small banded report engine on QPainter. A report is a page header drawn at the top of
// every page, groups (outermost first) whose header prints where the group field's value
// changes in the rows' order, one detail band per row and a summary after the last row.
// Geometry is in millimetres from the top-left of the page's printable area (inside the
// margins); fonts and colours are per element. Word-wrapped elements grow with their text
// and push down every element that starts below them, and the band grows with them; a word
// longer than the element's width is broken across lines, so no character is lost.
#include <QColor>
#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <vector>

class QPrinter;
class QWidget;

namespace plat {

class ReportData;

enum class ReportLineStyle { Solid, Dotted, Dashed };

struct ReportElement {
    enum Kind { Label, Field, Line };

    Kind kind = Label;
    QString text;  // Label: the text shown; Field: the field's name
    QRectF rect;   // millimetres within the band; a line lies along the rect's top edge
    QFont font;
    QColor color = Qt::black;
    QColor background;  // filled behind the element when valid
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;  // the text wraps at the rect's width and may grow its height
    ReportLineStyle lineStyle = ReportLineStyle::Solid;
    double lineWidth = 0.25;  // millimetres

    static ReportElement label(const QString& text, const QRectF& mm, const QFont& font,
                               const QColor& color = Qt::black);
    static ReportElement field(const QString& name, const QRectF& mm, const QFont& font,
                               const QColor& color = Qt::black, bool wordWrap = false);
    static ReportElement line(double x, double y, double width,
                              ReportLineStyle style = ReportLineStyle::Solid,
                              const QColor& color = Qt::black);
};

struct ReportBand {
    double height = 0;  // millimetres; the least height, grown by wrapped elements
    std::vector<ReportElement> elements;

    ReportBand& add(const ReportElement& element) {
        elements.push_back(element);
        return *this;
    }
    bool isEmpty() const { return height <= 0 && elements.empty(); }
};

struct ReportGroup {
    QString field;  // the group breaks where this field's text changes; rows are not sorted
    ReportBand header;
    bool startNewPage = false;  // every group after the first on the page begins a new page
    bool keepTogether = false;  // moved whole to the next page when it does not fit the rest
};

class Report {
public:
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};  // millimetres
    ReportBand pageHeader;
    std::vector<ReportGroup> groups;  // outermost first
    ReportBand detail;
    ReportBand summary;

    // The report's own page: paper, orientation and margins.
    QPageLayout pageLayout() const;
    // Paints the report's pages, broken as on its own page whatever the printer's, so that
    // the pages printed are those of the preview: each is laid on the printer's printable
    // area, scaled down to fit a smaller paper or another orientation (every character on the
    // paper). What a print dialog chose holds: the page range, the page order and the copies
    // the printer does not make itself. Returns the number of pages painted, 0 when none was
    // (the printer cannot be painted on, or the range holds no page).
    int render(QPrinter* printer, const ReportData& data) const;
    // Sets the printer to the report's page, then renders.
    int print(QPrinter* printer, const ReportData& data) const;
    // Writes the report to a PDF file on its own page; false when the file cannot be written.
    bool exportPdf(const QString& fileName, const ReportData& data) const;
    // Shows the report on its own page in the print preview (through the dialog seam), from
    // which the user may print; the preview belongs to `owner`, the window that opens it.
    // The data must outlive the call.
    void preview(const QString& title, const ReportData& data, QWidget* owner) const;
};

}  // namespace plat
