/*
 * Tests `Report` by exporting or rendering grouped sample tables to PDF and reading the text back
 * per page or per word. `groupedReport` builds one layout: a page header, one group on column G, a
 * 10 mm detail and a summary. `rows` builds the table, and `pageOf` finds the page a text lands
 * on. The print and preview tests drive `render` through a `QPrinter` that the test configures, or
 * through the dialog service, and check pages, order, copies and layout.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/Exceptions.h"
#include "platform/Report.h"
#include "platform/ReportData.h"
#include "support/PdfText.h"
#include "support/ScriptedDialogs.h"

using namespace plat;
using testsupport::pdfPages;
using testsupport::pdfWords;

namespace {

// Every element in these tests uses this one named family at the given point size, so text widths
// and word boxes are the same from run to run.
QFont font(double size, bool bold = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(size);
    f.setBold(bold);
    return f;
}

// Page header "HEADER", one group on G with header "Group <G>", a 10 mm detail "Row <N>".
Report groupedReport(bool newPage, bool keepTogether) {
    // With A4 portrait, the 10 mm margins leave a 277 mm body, and the page header takes 10 mm of
    // it. Each group then costs 10 mm plus 10 mm per row.
    Report r;
    r.margins = {10, 10, 10, 10};
    r.pageHeader.height = 10;
    r.pageHeader.add(ReportElement::label(QStringLiteral("HEADER"), {0, 0, 100, 8}, font(12)));
    ReportGroup g;
    g.field = QStringLiteral("G");
    g.startNewPage = newPage;
    g.keepTogether = keepTogether;
    g.header.height = 10;
    g.header.add(ReportElement::label(QStringLiteral("Group"), {0, 0, 20, 8}, font(10)));
    // The label box ends at x 20, where the field box starts, so the extracted text reads "Group
    // A", which is the string `pageOf` looks for.
    g.header.add(ReportElement::field(QStringLiteral("G"), {20, 0, 40, 8}, font(10)));
    r.groups.push_back(g);
    r.detail.height = 10;
    r.detail.add(ReportElement::field(QStringLiteral("N"), {10, 0, 60, 8}, font(10)));
    r.summary.height = 5;
    r.summary.add(ReportElement::label(QStringLiteral("THE END"), {0, 0, 50, 5}, font(10)));
    return r;
}

// Rows named "<group>-<i>" for each (group, count).
ReportTable rows(const std::vector<std::pair<QString, int>>& groups) {
    // For example, `{{"A", 2}}` gives the rows (A, A-1) and (A, A-2). An empty list gives the two
    // columns and no rows.
    ReportTable t({QStringLiteral("G"), QStringLiteral("N")});
    for (const auto& [g, n] : groups)
        for (int i = 1; i <= n; ++i) t.append({g, QStringLiteral("%1-%2").arg(g).arg(i)});
    return t;
}

// Returns the 1-based number of the first page whose whitespace-collapsed text contains `text`, or
// 0 when none does. Matching is by substring, so "A-2" would also match "A-24".
int pageOf(const QStringList& pages, const QString& text) {
    for (int i = 0; i < pages.size(); ++i)
        if (pages[i].simplified().contains(text)) return i + 1;
    return 0;
}

// Each test gets its own temporary folder, which is removed with the fixture, so equal file names
// in different tests never clash.
class ReportTest : public ::testing::Test {
protected:
    QString pdf(const QString& name) { return dir.filePath(name); }
    QTemporaryDir dir;
};

}  // namespace

// With `startNewPage` set, the three groups A, B and C make exactly three pages. The page header
// repeats on each page, and the summary follows the last group on page 3.
TEST_F(ReportTest, GroupsStartNewPagesWithThePageHeaderOnEach) {
    const ReportTable data = rows({{"A", 2}, {"B", 3}, {"C", 1}});
    ASSERT_TRUE(groupedReport(true, false).exportPdf(pdf("g.pdf"), data));
    const QStringList pages = pdfPages(pdf("g.pdf"));
    ASSERT_EQ(pages.size(), 3);
    for (const QString& p : pages) EXPECT_TRUE(p.contains("HEADER"));
    EXPECT_EQ(pageOf(pages, "Group A"), 1);
    EXPECT_EQ(pageOf(pages, "A-2"), 1);
    EXPECT_EQ(pageOf(pages, "Group B"), 2);
    EXPECT_EQ(pageOf(pages, "B-3"), 2);
    EXPECT_EQ(pageOf(pages, "Group C"), 3);
    EXPECT_EQ(pageOf(pages, "THE END"), 3);
}

TEST_F(ReportTest, GroupsBreakOnChangeInRowOrderWithoutSorting) {
    // A, B, A: three groups, the second A is a group of its own.
    const ReportTable data = rows({{"A", 1}, {"B", 1}, {"A", 1}});
    ASSERT_TRUE(groupedReport(true, false).exportPdf(pdf("o.pdf"), data));
    const QStringList pages = pdfPages(pdf("o.pdf"));
    ASSERT_EQ(pages.size(), 3);
    // `pages[2]` is the third page, where the second run of A must start as a new group.
    EXPECT_TRUE(pages[2].simplified().contains("Group A"));
}

TEST_F(ReportTest, KeepTogetherMovesAGroupThatDoesNotFitTheRestOfThePage) {
    // Body 267 mm: group A takes 10 + 20 * 10 = 210 mm, group B 10 + 10 * 10 = 110 mm.
    const ReportTable data = rows({{"A", 20}, {"B", 10}});
    // Remaining room after A is 267 - 210 = 57 mm. With `keepTogether`, B's 110 mm does not fit
    // there, so its header moves to page 2. Without it, B's header and first rows fill page 1 and
    // the rest flow on, so B-10 is on page 2 in both cases.
    struct Case {
        bool keep;
        int pageOfHeaderB;
    } cases[] = {{true, 2}, {false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keep);
        ASSERT_TRUE(groupedReport(false, c.keep).exportPdf(pdf("k.pdf"), data));
        const QStringList pages = pdfPages(pdf("k.pdf"));
        ASSERT_EQ(pages.size(), 2);
        EXPECT_EQ(pageOf(pages, "Group B"), c.pageOfHeaderB);
        EXPECT_EQ(pageOf(pages, "B-1"), c.pageOfHeaderB);
        EXPECT_EQ(pageOf(pages, "B-10"), 2);
    }
}

// B needs 10 + 40 * 10 = 410 mm, more than a 267 mm body. Keep-together cannot place it whole on
// any page, so it starts on page 1 below A and continues on page 2.
TEST_F(ReportTest, KeepTogetherOfAGroupLongerThanAPageStillFlows) {
    const ReportTable data = rows({{"A", 3}, {"B", 40}});
    ASSERT_TRUE(groupedReport(false, true).exportPdf(pdf("l.pdf"), data));
    const QStringList pages = pdfPages(pdf("l.pdf"));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pageOf(pages, "Group B"), 1);
    EXPECT_EQ(pageOf(pages, "B-40"), 2);
}

TEST_F(ReportTest, AHeaderIsNotLeftAloneAtTheFootOfAPage) {
    // 24 rows of A fill the page to 10 + 10 + 240 = 260 mm of 277: B's header (10 mm) would
    // fit, its header and first row (20 mm) do not, and go to the next page together.
    const ReportTable data = rows({{"A", 24}, {"B", 1}});
    ASSERT_TRUE(groupedReport(false, false).exportPdf(pdf("h.pdf"), data));
    const QStringList pages = pdfPages(pdf("h.pdf"));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pageOf(pages, "Group B"), 2);
}

TEST_F(ReportTest, WrappedFieldGrowsAndPushesDownWhatLiesBelow) {
    Report r;
    r.detail.height = 10;
    // `T` is only 4 mm tall and 30 mm wide. The text below is far too long for one line, so the
    // field must grow to hold it.
    r.detail.add(ReportElement::field("T", {0, 0, 30, 4}, font(8), Qt::red, true));
    // This label starts at y 5, below the field's original box, so it is expected to be pushed
    // down by the field's growth.
    r.detail.add(ReportElement::label("AFTER", {0, 5, 30, 4}, font(8)));
    // This label at x 40 lies beside the field, not under it, so its top should stay level with
    // the first line of text.
    r.detail.add(ReportElement::label("BESIDE", {40, 0, 30, 4}, font(8)));
    ReportTable data({"T"});
    data.append(
        {QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa "
                        "lambda omega")});
    ASSERT_TRUE(r.exportPdf(pdf("w.pdf"), data));
    // Word boxes are in points, with y growing downward. `lastTextBottom` starting at 0 makes a
    // missing "omega" fail the `ASSERT_GT` below.
    double lastTextBottom = 0, afterTop = 0, besideTop = -1, alphaTop = -1;
    for (const auto& w : pdfWords(pdf("w.pdf"))) {
        if (w.text == "omega") lastTextBottom = w.box.bottom();
        if (w.text == "alpha") alphaTop = w.box.top();
        if (w.text == "AFTER") afterTop = w.box.top();
        if (w.text == "BESIDE") besideTop = w.box.top();
    }
    ASSERT_GT(lastTextBottom, 0);
    EXPECT_GT(lastTextBottom - alphaTop, 20.0);  // several lines of 8 points
    EXPECT_GE(afterTop, lastTextBottom);         // moved below the grown text
    EXPECT_NEAR(besideTop, alphaTop, 2.0);       // beside it: not moved
}

// Even with no rows, and with new-page and keep-together both on, there is one page carrying the
// page header and the summary.
TEST_F(ReportTest, NoRowsGivesOnePageWithHeaderAndSummary) {
    const ReportTable data = rows({});
    ASSERT_TRUE(groupedReport(true, true).exportPdf(pdf("e.pdf"), data));
    const QStringList pages = pdfPages(pdf("e.pdf"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("HEADER"));
    EXPECT_TRUE(pages[0].contains("THE END"));
}

TEST_F(ReportTest, UnknownFieldIsRefusedBeforeAnythingIsWritten) {
    Report r = groupedReport(false, false);
    // The detail now names a column the table lacks. The export must throw `EDatabaseError` and
    // must not create the PDF, so the field check comes before the file is opened.
    r.detail.add(ReportElement::field("MISSING", {0, 0, 10, 4}, font(8)));
    try {
        r.exportPdf(pdf("u.pdf"), rows({{"A", 1}}));
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.message(), "Field 'MISSING' not found");
    }
    EXPECT_FALSE(QFile::exists(pdf("u.pdf")));
}

// A path inside a folder that does not exist makes `exportPdf` return false rather than throw.
TEST_F(ReportTest, UnwritablePdfIsReportedAsFailure) {
    EXPECT_FALSE(
        groupedReport(false, false).exportPdf(pdf("no/such/folder/x.pdf"), rows({{"A", 1}})));
}

// The report paints on the page the printer has and prints what a print dialog asked for:
// its range, its order and the copies a PDF printer does not make itself.
TEST_F(ReportTest, WhatThePrintDialogChoseIsWhatIsPrinted) {
    const ReportTable data = rows({{"A", 1}, {"B", 1}, {"C", 1}, {"D", 1}});
    const Report report = groupedReport(true, false);
    // `groups` lists, page by page, which group heading appears. Its length is also the page count
    // that `render` must return, with copies counted.
    struct Case {
        const char* choice;
        std::function<void(QPrinter&)> choose;
        QString groups;  // the group on each printed page, in order
    } cases[] = {
        {"everything", [](QPrinter&) {}, "ABCD"},
        {"pages 2 to 3",
         [](QPrinter& p) {
             p.setPrintRange(QPrinter::PageRange);
             p.setFromTo(2, 3);
         },
         "BC"},
        {"last page first", [](QPrinter& p) { p.setPageOrder(QPrinter::LastPageFirst); }, "DCBA"},
        {"two copies collated",
         [](QPrinter& p) {
             p.setCopyCount(2);
             p.setCollateCopies(true);
         },
         "ABCDABCD"},
        {"two copies, pages 3 to 4, last first, uncollated",
         [](QPrinter& p) {
             p.setCopyCount(2);
             p.setCollateCopies(false);
             p.setPrintRange(QPrinter::PageRange);
             p.setFromTo(3, 4);
             p.setPageOrder(QPrinter::LastPageFirst);
         },
         "DDCC"},
        {"a range past the end",
         [](QPrinter& p) {
             p.setPrintRange(QPrinter::PageRange);
             p.setFromTo(7, 9);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        // Rendering targets a PDF printer, so the test sees what was sent to the printer as a file
        // it can read back.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf("d.pdf"));
        printer.setPageLayout(report.pageLayout());
        // The choice is applied after the report's layout, in the same way a print dialog changes
        // the printer before printing.
        c.choose(printer);
        // Removing the previous case's file makes sure the pages read back come from this render;
        // in the range-past-the-end case, nothing should be found.
        QFile::remove(pdf("d.pdf"));
        // For example, in the fifth case: range 3–4 gives C and D, last-first reverses them to D
        // and C, and uncollated copies repeat each page before the next, giving "DDCC" and a
        // return of 4.
        EXPECT_EQ(report.render(&printer, data), int(c.groups.size()));
        QString printed;
        // Builds the printed sequence by appending, for each page in order, every group letter
        // whose heading is on it.
        for (const QString& page : pdfPages(pdf("d.pdf")))
            for (const QChar g : QStringLiteral("ABCD"))
                if (page.simplified().contains(QStringLiteral("Group ") + g)) printed += g;
        EXPECT_EQ(printed, c.groups);
    }
}

TEST_F(ReportTest, ThePagesPrintedAreThePreviewsOnAnyPaperAndWholeOnIt) {
    // Groups on pages of their own: 24 rows of 10 mm below two headers fill the first A4
    // portrait page (body 277 mm), the second holds the group B. "FIM" ends at the right
    // margin of every page.
    const ReportTable data = rows({{"A", 24}, {"B", 3}});
    Report report = groupedReport(true, false);
    // On A4 portrait the body is 210 - 20 = 190 mm wide, so a right-aligned box spanning x 150–190
    // ends at the right margin.
    ReportElement fim = ReportElement::label(QStringLiteral("FIM"), {150, 0, 40, 8}, font(12));
    fim.alignment = Qt::AlignRight | Qt::AlignTop;
    report.pageHeader.add(fim);
    const struct {
        QPageSize::PageSizeId papel;
        QPageLayout::Orientation orientacao;
    } casos[] = {{QPageSize::A4, QPageLayout::Portrait},
                 {QPageSize::A5, QPageLayout::Portrait},
                 {QPageSize::A4, QPageLayout::Landscape},
                 {QPageSize::A5, QPageLayout::Landscape}};
    for (const auto& c : casos) {
        // `QPageLayout::Portrait` is 0 and `Landscape` is 1, so the trace adds " landscape" only
        // for landscape cases.
        SCOPED_TRACE(QPageSize(c.papel).name().toStdString() + (c.orientacao ? " landscape" : ""));
        // Chosen in the print dialog's printer properties, after the report set its page.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf("o.pdf"));
        printer.setPageLayout(report.pageLayout());
        // Paper and orientation are changed after the report's layout is applied, so `render` must
        // use the printer's page, not the one it set.
        printer.setPageSize(QPageSize(c.papel));
        printer.setPageOrientation(c.orientacao);
        QFile::remove(pdf("o.pdf"));
        // On every paper, the same two pages must come out as in the A4 portrait preview: all of A
        // on page 1, and B on page 2.
        ASSERT_EQ(report.render(&printer, data), 2);
        const QStringList paginas = pdfPages(pdf("o.pdf"));
        ASSERT_EQ(paginas.size(), 2);
        EXPECT_EQ(pageOf(paginas, QStringLiteral("A-24")), 1);
        EXPECT_EQ(pageOf(paginas, QStringLiteral("B-1")), 2);
        EXPECT_EQ(printer.pageLayout().orientation(), c.orientacao);  // not undone
        // Every word on the paper: the page's last row and the end of the widest line.
        QSizeF papel = QPageSize(c.papel).sizePoints();
        if (c.orientacao == QPageLayout::Landscape) papel.transpose();
        int fins = 0;
        for (const auto& w : pdfWords(pdf("o.pdf"))) {
            EXPECT_TRUE(QRectF(QPointF(0, 0), papel).contains(w.box))
                << w.text.toStdString() << " on page " << w.page;
            fins += w.text == QStringLiteral("FIM");
        }
        // "FIM" appears once per page header on two pages. Fewer than two means a page lost the
        // end of its widest line.
        EXPECT_EQ(fins, 2);
    }
}

TEST_F(ReportTest, PreviewGoesThroughTheDialogSeamAndRendersA4WithTheMargins) {
    // While `dialogs` is alive, the preview reaches `onPreview` instead of a real dialog, and each
    // call is recorded.
    testsupport::ScriptedDialogs dialogs;
    QPageLayout layout;
    int pages = 0;
    // Stands in for the preview dialog: it runs the report's render callback on a PDF printer,
    // then keeps the resulting layout and page count.
    dialogs.onPreview = [&](const QString&, const std::function<void(QPrinter*)>& render) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf("p.pdf"));
        render(&printer);
        layout = printer.pageLayout();
        pages = int(pdfPages(pdf("p.pdf")).size());
    };
    Report r = groupedReport(true, false);
    // 6.35 mm margins, checked below against the layout that `render` leaves on the printer.
    r.margins = {6.35, 6.35, 6.35, 6.35};
    const ReportTable data = rows({{"A", 1}, {"B", 1}});
    r.preview("Title", data, nullptr);
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].kind, testsupport::DialogRecord::ReportPreview);
    EXPECT_EQ(dialogs.records()[0].caption, "Title");
    EXPECT_EQ(pages, 2);
    // Even though the test's printer started with Qt's defaults, `render` sets it to A4 portrait
    // with the report's margins.
    EXPECT_EQ(layout.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(layout.orientation(), QPageLayout::Portrait);
    EXPECT_NEAR(layout.margins(QPageLayout::Millimeter).left(), 6.35, 0.01);
    EXPECT_NEAR(layout.margins(QPageLayout::Millimeter).bottom(), 6.35, 0.01);
}

TEST_F(ReportTest, QtPreviewOpensMaximizedAtActualSize) {
    plat::QtDialogService qt;
    bool checked = false;
    int rendered = 0;
    // The zero-delay timer fires inside the modal dialog's event loop. A failing `ASSERT_NE`
    // returns from the lambda before `checked` is set, which then fails the check after the call.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* view = dialog->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Log");
        EXPECT_TRUE(dialog->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(view->zoomMode(), QPrintPreviewWidget::CustomZoom);
        EXPECT_DOUBLE_EQ(view->zoomFactor(), 1.0);
        EXPECT_EQ(view->pageCount(), 2);
        checked = true;
        // Rejecting the dialog ends its event loop, so `previewReport` returns and the test can go
        // on.
        dialog->reject();
    });
    const ReportTable data = rows({{"A", 1}, {"B", 1}});
    const Report report = groupedReport(true, false);
    qt.previewReport(
        "Log", report.pageLayout(), [&](QPrinter* p) { rendered += report.render(p, data); },
        nullptr);
    EXPECT_TRUE(checked);
    // The sum over every call to the render callback is 2, the page count of one pass over the
    // data.
    EXPECT_EQ(rendered, 2);
}
