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

// One pass over the rows, page by page.
class Renderer {
public:
    Renderer(const Report& report, const ReportData& data, QPrinter* printer, QPainter& painter)
        : report_(report),
          data_(data),
          printer_(printer),
          painter_(painter),
          pxPerMm_(printer->resolution() / 25.4),
          pageHeight_(printer->pageLayout().paintRectPixels(printer->resolution()).height()) {
        const int rows = data_.rowCount();
        keys_.resize(size_t(rows));
        for (int r = 0; r < rows; ++r)
            for (const ReportGroup& g : report_.groups)
                keys_[size_t(r)].append(fieldText(data_.value(r, g.field)));
    }

    int run() {
        const int rows = data_.rowCount();
        const int levels = int(report_.groups.size());
        startPage(0);
        for (int row = 0; row < rows; ++row) {
            for (int g = breakLevel(row); g < levels; ++g) {
                const ReportGroup& group = report_.groups[size_t(g)];
                if (group.startNewPage && pageHasBody_) newPage(row);
                // A header never stays alone at the foot of a page; a group kept together
                // moves whole when it fits on a page of its own.
                double need = headersFrom(g, row) + height(report_.detail, row);
                if (group.keepTogether) {
                    const double whole = groupHeight(g, row);
                    if (whole <= bodyHeight_) need = whole;
                }
                fit(need, row);
                draw(group.header, row);
            }
            fit(height(report_.detail, row), row);
            draw(report_.detail, row);
        }
        if (!report_.summary.isEmpty()) {
            const int last = std::max(rows - 1, 0);
            fit(height(report_.summary, last), last);
            draw(report_.summary, last);
        }
        return pages_;
    }

private:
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

    void draw(const ReportBand& band, int row) {
        double h = 0;
        const std::vector<Placed> placed = layout(band, row, &h);
        for (const Placed& p : placed) {
            const ReportElement& e = *p.element;
            const QRectF r = p.rect.translated(0, y_);
            if (e.background.isValid()) painter_.fillRect(r, e.background);
            if (e.kind == ReportElement::Line) {
                QPen pen(e.color, std::max(1.0, px(e.lineWidth)), penStyle(e.lineStyle));
                painter_.setPen(pen);
                painter_.drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.top()));
                continue;
            }
            painter_.setFont(e.font);
            painter_.setPen(e.color);
            if (!p.lines) {
                painter_.drawText(r, int(e.alignment), p.text);
                continue;
            }
            double top = r.top();
            if (e.alignment & Qt::AlignBottom) top = r.bottom() - p.linesHeight;
            if (e.alignment & Qt::AlignVCenter) top += (r.height() - p.linesHeight) / 2;
            p.lines->draw(&painter_, QPointF(r.left(), top));
        }
        y_ += h;
        if (&band != &report_.pageHeader) pageHasBody_ = true;
    }

    void startPage(int row) {
        ++pages_;
        y_ = 0;
        pageHasBody_ = false;
        draw(report_.pageHeader, row);
        bodyHeight_ = pageHeight_ - y_;
    }

    void newPage(int row) {
        printer_->newPage();
        startPage(row);
    }

    // Starts a new page when the height does not fit the rest of this one; a band taller
    // than a whole page is drawn on the page it starts (and cut by the paper).
    void fit(double need, int row) {
        if (pageHasBody_ && y_ + need > pageHeight_) newPage(row);
    }

    const Report& report_;
    const ReportData& data_;
    QPrinter* printer_;
    QPainter& painter_;
    const double pxPerMm_;
    const double pageHeight_;
    std::vector<QStringList> keys_;  // group values per row
    mutable std::map<std::pair<const ReportBand*, int>, double> heights_;
    double y_ = 0;
    double bodyHeight_ = 0;
    bool pageHasBody_ = false;
    int pages_ = 0;
};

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

int Report::render(QPrinter* printer, const ReportData& data) const {
    checkFields(*this, data);
    printer->setFullPage(false);
    printer->setPageOrientation(orientation);
    printer->setPageSize(QPageSize(pageSize));
    printer->setPageMargins(margins, QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(printer)) return 0;
    Renderer renderer(*this, data, printer, painter);
    const int pages = renderer.run();
    painter.end();
    return pages;
}

bool Report::exportPdf(const QString& fileName, const ReportData& data) const {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    return render(&printer, data) > 0;
}

void Report::preview(const QString& title, const ReportData& data, QWidget* owner) const {
    // Layout faults are raised here, before the preview's paint requests run in Qt's loop.
    checkFields(*this, data);
    dialogs().previewReport(
        title, [this, &data](QPrinter* printer) { render(printer, data); }, owner);
}

}  // namespace plat
