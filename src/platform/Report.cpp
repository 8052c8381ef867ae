#include "platform/Report.h"

#include <QPainter>
#include <QPrinter>
#include <QTextLayout>
#include <algorithm>
#include <map>
#include <memory>

#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/ReportData.h"
#include "platform/Value.h"

namespace plat {

ReportElement ReportElement::label(const QString& text, const QRectF& mm, const QFont& font,
                                   const QColor& color) {
    ReportElement e;
    e.kind = Label;
    e.text = text;
    e.rect = mm;
    e.font = font;
    e.color = color;
    return e;
}

ReportElement ReportElement::field(const QString& name, const QRectF& mm, const QFont& font,
                                   const QColor& color, bool wordWrap) {
    ReportElement e = label(name, mm, font, color);
    e.kind = Field;
    e.wordWrap = wordWrap;
    return e;
}

ReportElement ReportElement::line(double x, double y, double width, ReportLineStyle style,
                                  const QColor& color) {
    ReportElement e;
    e.kind = Line;
    e.rect = QRectF(x, y, width, 0);
    e.color = color;
    e.lineStyle = style;
    return e;
}

namespace {

struct Placed {
    const ReportElement* element;
    QRectF rect;  // device pixels, relative to the band's top
    QString text;
    std::unique_ptr<QTextLayout> lines;  // a word-wrapped text, laid out
    double linesHeight = 0;
};

// A band of a row where the pagination put it.
struct PlacedBand {
    const ReportBand* band;
    int row;
    double y;  // device pixels from the top of the printable area
};
using Page = std::vector<PlacedBand>;

Qt::PenStyle penStyle(ReportLineStyle style) {
    switch (style) {
        case ReportLineStyle::Dotted:
            return Qt::DotLine;
        case ReportLineStyle::Dashed:
            return Qt::DashLine;
        case ReportLineStyle::Solid:
            break;
    }
    return Qt::SolidLine;
}

// Lays out a word-wrapped text at a width, as QPainter would (a carriage return is a blank, a
// line feed breaks the line), but a word longer than the line is broken inside it instead
// of running past the edge. Returns the text's height.
double wrapText(QTextLayout& layout, double width, Qt::Alignment alignment) {
    QString text = layout.text();
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(text);
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (line.lineNumber() > 0) y += line.leading();
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

// Breaks the rows into pages, then paints the pages it is asked for.
class Renderer {
public:
    Renderer(const Report& report, const ReportData& data, QPrinter* printer)
        : report_(report),
          data_(data),
          printer_(printer),
          pxPerMm_(printer->resolution() / 25.4),
          pageHeight_(report.pageLayout().paintRectPixels(printer->resolution()).height()) {
        const int rows = data_.rowCount();
        keys_.resize(size_t(rows));
        for (int r = 0; r < rows; ++r)
            for (const ReportGroup& g : report_.groups)
                keys_[size_t(r)].append(fieldText(data_.value(r, g.field)));
        paginate();
    }

    int pageCount() const { return int(pages_.size()); }

    void paintPage(QPainter& painter, int page) const {
        for (const PlacedBand& b : pages_[size_t(page) - 1]) paint(painter, b);
    }

private:
    void paginate() {
        const int rows = data_.rowCount();
        const int levels = int(report_.groups.size());
        startPage(0);
        for (int row = 0; row < rows; ++row) {
            for (int g = breakLevel(row); g < levels; ++g) {
                const ReportGroup& group = report_.groups[size_t(g)];
                if (group.startNewPage && pageHasBody_) startPage(row);
                // A header never stays alone at the foot of a page; a group kept together
                // moves whole when it fits on a page of its own.
                double need = headersFrom(g, row) + height(report_.detail, row);
                if (group.keepTogether) {
                    const double whole = groupHeight(g, row);
                    if (whole <= bodyHeight_) need = whole;
                }
                fit(need, row);
                place(group.header, row);
            }
            fit(height(report_.detail, row), row);
            place(report_.detail, row);
        }
        if (!report_.summary.isEmpty()) {
            const int last = std::max(rows - 1, 0);
            fit(height(report_.summary, last), last);
            place(report_.summary, last);
        }
    }

    double px(double mm) const { return mm * pxPerMm_; }

    // The first group level whose value changes at this row; every level at the first row,
    // none (the number of levels) when the row continues all groups.
    int breakLevel(int row) const {
        if (row == 0) return 0;
        const QStringList& a = keys_[size_t(row)];
        const QStringList& b = keys_[size_t(row) - 1];
        for (int g = 0; g < a.size(); ++g)
            if (a[g] != b[g]) return g;
        return int(a.size());
    }

    double headersFrom(int level, int row) const {
        double h = 0;
        for (size_t g = size_t(level); g < report_.groups.size(); ++g)
            h += height(report_.groups[g].header, row);
        return h;
    }

    // Height of the group of this level that starts at the row: its header, the headers of
    // the groups nested in it and its details.
    double groupHeight(int level, int first) const {
        double h = 0;
        for (int row = first; row < data_.rowCount(); ++row) {
            const int brk = breakLevel(row);
            if (row > first && brk <= level) break;
            h += headersFrom(row == first ? level : std::max(level, brk), row) +
                 height(report_.detail, row);
        }
        return h;
    }

    // Lays out a band for a row: wrapped elements grow, elements below them move down.
    std::vector<Placed> layout(const ReportBand& band, int row, double* bandHeight) const {
        std::vector<Placed> placed;
        std::vector<double> growth;
        for (const ReportElement& e : band.elements) {
            QRectF r(px(e.rect.x()), px(e.rect.y()), px(e.rect.width()), px(e.rect.height()));
            QString text;
            if (e.kind == ReportElement::Label) text = e.text;
            if (e.kind == ReportElement::Field && row < data_.rowCount())
                text = fieldText(data_.value(row, e.text));
            Placed p{&e, r, text, nullptr};
            double grow = 0;
            if (e.wordWrap && !text.isEmpty()) {
                p.lines = std::make_unique<QTextLayout>(text, e.font, printer_);
                p.linesHeight = wrapText(*p.lines, r.width(), e.alignment);
                grow = std::max(0.0, p.linesHeight - r.height());
            }
            placed.push_back(std::move(p));
            growth.push_back(grow);
        }
        // An element that starts at or below the bottom of another moves down by as much as
        // that one moved and grew.
        std::vector<size_t> order(placed.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return placed[a].rect.top() < placed[b].rect.top();
        });
        std::vector<double> shift(placed.size(), 0);
        const double eps = 0.01 * pxPerMm_;
        for (size_t k = 0; k < order.size(); ++k)
            for (size_t m = 0; m < k; ++m) {
                const size_t i = order[k], j = order[m];
                if (placed[j].rect.bottom() <= placed[i].rect.top() + eps)
                    shift[i] = std::max(shift[i], shift[j] + growth[j]);
            }
        double h = px(band.height);
        for (size_t i = 0; i < placed.size(); ++i) {
            placed[i].rect.translate(0, shift[i]);
            placed[i].rect.setHeight(placed[i].rect.height() + growth[i]);
            h = std::max(h, placed[i].rect.bottom());
        }
        *bandHeight = h;
        return placed;
    }

    // Heights are asked for again by keep-together and page breaks: measured once.
    double height(const ReportBand& band, int row) const {
        const auto key = std::make_pair(&band, row);
        const auto it = heights_.find(key);
        if (it != heights_.end()) return it->second;
        double h = 0;
        layout(band, row, &h);
        heights_.emplace(key, h);
        return h;
    }

    void place(const ReportBand& band, int row) {
        pages_.back().push_back({&band, row, y_});
        y_ += height(band, row);
        if (&band != &report_.pageHeader) pageHasBody_ = true;
    }

    void paint(QPainter& painter, const PlacedBand& b) const {
        double h = 0;
        for (const Placed& p : layout(*b.band, b.row, &h)) {
            const ReportElement& e = *p.element;
            const QRectF r = p.rect.translated(0, b.y);
            if (e.background.isValid()) painter.fillRect(r, e.background);
            if (e.kind == ReportElement::Line) {
                QPen pen(e.color, std::max(1.0, px(e.lineWidth)), penStyle(e.lineStyle));
                painter.setPen(pen);
                painter.drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.top()));
                continue;
            }
            painter.setFont(e.font);
            painter.setPen(e.color);
            if (!p.lines) {
                painter.drawText(r, int(e.alignment), p.text);
                continue;
            }
            double top = r.top();
            if (e.alignment & Qt::AlignBottom) top = r.bottom() - p.linesHeight;
            if (e.alignment & Qt::AlignVCenter) top += (r.height() - p.linesHeight) / 2;
            p.lines->draw(&painter, QPointF(r.left(), top));
        }
    }

    void startPage(int row) {
        pages_.emplace_back();
        y_ = 0;
        pageHasBody_ = false;
        place(report_.pageHeader, row);
        bodyHeight_ = pageHeight_ - y_;
    }

    // Starts a new page when the height does not fit the rest of this one; a band taller
    // than a whole page is drawn on the page it starts (and cut by the paper).
    void fit(double need, int row) {
        if (pageHasBody_ && y_ + need > pageHeight_) startPage(row);
    }

    const Report& report_;
    const ReportData& data_;
    QPrinter* printer_;
    const double pxPerMm_;
    const double pageHeight_;
    std::vector<QStringList> keys_;  // group values per row
    mutable std::map<std::pair<const ReportBand*, int>, double> heights_;
    std::vector<Page> pages_;
    double y_ = 0;
    double bodyHeight_ = 0;
    bool pageHasBody_ = false;
};

// The pages a print dialog asked for, in the order they are printed: those of its page range,
// last first when it asked so, and as many copies as it asked where the printer does not
// make them itself (collated: the whole report again; otherwise each page again).
std::vector<int> printedPages(const QPrinter& printer, int pageCount) {
    const QPageRanges ranges = printer.pageRanges();
    const bool all = printer.printRange() != QPrinter::PageRange || ranges.isEmpty();
    std::vector<int> pages;
    for (int p = 1; p <= pageCount; ++p)
        if (all || ranges.contains(p)) pages.push_back(p);
    if (printer.pageOrder() == QPrinter::LastPageFirst) std::reverse(pages.begin(), pages.end());
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    std::vector<int> sheets;
    if (printer.collateCopies()) {
        for (int c = 0; c < copies; ++c) sheets.insert(sheets.end(), pages.begin(), pages.end());
    } else {
        for (int p : pages) sheets.insert(sheets.end(), size_t(copies), p);
    }
    return sheets;
}

// The report's own page is laid on the printer's printable area: as it is when they are the
// same, else scaled down until it fits whole (a smaller paper, another orientation, wider
// margins) and centred across; never enlarged.
QTransform fitToPrinter(const Report& report, const QPrinter& printer) {
    const int dpi = printer.resolution();
    const QRectF target = printer.pageLayout().paintRectPixels(dpi);
    const QRectF own = report.pageLayout().paintRectPixels(dpi);
    if (own.isEmpty() || target.isEmpty()) return {};
    const double scale =
        std::min({1.0, target.width() / own.width(), target.height() / own.height()});
    QTransform t;
    t.translate((target.width() - own.width() * scale) / 2, 0);
    t.scale(scale, scale);
    return t;
}

void checkFields(const Report& report, const ReportData& data) {
    auto check = [&data](const ReportBand& band) {
        for (const ReportElement& e : band.elements)
            if (e.kind == ReportElement::Field && !data.hasField(e.text))
                throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(e.text));
    };
    check(report.pageHeader);
    check(report.detail);
    check(report.summary);
    for (const ReportGroup& g : report.groups) {
        if (!data.hasField(g.field))
            throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(g.field));
        check(g.header);
    }
}

}  // namespace

QPageLayout Report::pageLayout() const {
    return QPageLayout(QPageSize(pageSize), orientation, margins, QPageLayout::Millimeter);
}

int Report::render(QPrinter* printer, const ReportData& data) const {
    checkFields(*this, data);
    const Renderer renderer(*this, data, printer);
    const std::vector<int> sheets = printedPages(*printer, renderer.pageCount());
    if (sheets.empty()) return 0;
    QPainter painter;
    if (!painter.begin(printer)) return 0;
    painter.setTransform(fitToPrinter(*this, *printer));
    for (size_t i = 0; i < sheets.size(); ++i) {
        if (i > 0) printer->newPage();
        renderer.paintPage(painter, sheets[i]);
    }
    painter.end();
    return int(sheets.size());
}

int Report::print(QPrinter* printer, const ReportData& data) const {
    printer->setPageLayout(pageLayout());
    return render(printer, data);
}

bool Report::exportPdf(const QString& fileName, const ReportData& data) const {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    return print(&printer, data) > 0;
}

void Report::preview(const QString& title, const ReportData& data, QWidget* owner) const {
    // Layout faults are raised here, before the preview's paint requests run in Qt's loop.
    checkFields(*this, data);
    dialogs().previewReport(
        title, pageLayout(), [this, &data](QPrinter* printer) { render(printer, data); }, owner);
}

}  // namespace plat
