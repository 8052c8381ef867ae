/*
 * Tests that the error-log report exports a PDF with one page per ARQUIVO value, each page
 * carrying the title, the column labels and every row's type, problem and solution, and that
 * preview opens a single dialog captioned with the title. The helpers build one set of rows:
 * `errorLog` returns them as a report table, and `fillErrorLog` copies them into a record set. The
 * first test exports through the record set, and the second passes a table directly. The second
 * test strips whitespace from the extracted text to check that overlong words are broken without
 * losing characters, and it also checks word boxes against the page margins.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <map>

#include "core/RelLog.h"
#include "platform/RecordSet.h"
#include "platform/ReportData.h"
#include "support/PdfText.h"
#include "support/ScriptedDialogs.h"

namespace {

// Three rows over two ARQUIVO values: Orgao.XML twice (Impeditivo, then Indicativo) and
// Empenho.XML once. The Indicativo problem ends in FIMTEXTO, so a wrap that cut the text would
// drop that marker.
plat::ReportTable errorLog() {
    plat::ReportTable log({"ARQUIVO", "TIPOERRO", "PROBLEMA", "CORRECAO"});
    log.append({"Orgao.XML", "Impeditivo", "Órgão 02 sem código de unidade",
                "Cadastre o código do órgão na tabela de órgãos"});
    log.append({"Orgao.XML", "Indicativo",
                "Descrição muito longa que ocupa várias linhas do relatório porque "
                "o texto do problema chega perto dos duzentos e cinquenta e cinco caracteres "
                "do campo e precisa quebrar em palavras sem perder nenhuma delas no fim FIMTEXTO",
                "Corrija a descrição"});
    log.append({"Empenho.XML", "Impeditivo", "Empenho 2024000123 sem credor",
                "Informe o credor do empenho"});
    return log;
}

// The error-log record set with the same rows, as the generator records them.
void fillErrorLog(plat::RecordSet& cds) {
    using plat::FieldDef;
    // Field definitions must be set before `createDataSet`. Values below are copied by field name,
    // so the record set's field order need not match the table's columns.
    cds.setFieldDefs({FieldDef::string("ARQUIVO", 100), FieldDef::string("TIPOERRO", 30),
                      FieldDef::string("PROBLEMA", 255), FieldDef::string("CORRECAO", 255)});
    cds.createDataSet();
    const plat::ReportTable rows = errorLog();
    for (int r = 0; r < rows.rowCount(); ++r) {
        cds.append();
        for (int f = 0; f < cds.fieldCount(); ++f)
            cds.field(f).setValue(rows.value(r, cds.field(f).name()));
        // Each appended row is posted before the next `append`; otherwise only the row being
        // edited would hold values.
        cds.post();
    }
}

}  // namespace

TEST(RelLogTest, OnePagePerFileWithTitleLabelsAndTexts) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("log.pdf");
    plat::RecordSet cdsLog("CdsLog");
    fillErrorLog(cdsLog);
    ASSERT_TRUE(RelLog().exportPdf(pdf, cdsLog));
    const QStringList pages = testsupport::pdfPages(pdf);
    // The two distinct ARQUIVO values give exactly two pages.
    ASSERT_EQ(pages.size(), 2);
    // `simplified` collapses line breaks and runs of blanks, so phrases that wrapped across lines
    // still match with single spaces.
    const QString p1 = pages[0].simplified(), p2 = pages[1].simplified();
    for (const QString& p : {p1, p2}) {
        EXPECT_TRUE(p.contains("Log de Erros da Geração de Arquivos do NOVRA"));
        EXPECT_TRUE(p.contains("Problema"));
        EXPECT_TRUE(p.contains("Solução"));
        EXPECT_TRUE(p.contains("Tipo de Erro: Impeditivo"));
    }
    EXPECT_TRUE(p1.contains("Arquivo: Orgao.XML"));
    EXPECT_TRUE(p1.contains("Órgão 02 sem código de unidade"));
    EXPECT_TRUE(p1.contains("Tipo de Erro: Indicativo"));
    EXPECT_TRUE(p1.contains("FIMTEXTO"));  // a long problem wraps, nothing is cut
    EXPECT_TRUE(p1.contains("Corrija a descrição"));
    // Rows of another file must not spill onto the first file's page.
    EXPECT_FALSE(p1.contains("Empenho"));
    EXPECT_TRUE(p2.contains("Arquivo: Empenho.XML"));
    EXPECT_TRUE(p2.contains("Empenho 2024000123 sem credor"));
    EXPECT_TRUE(p2.contains("Informe o credor do empenho"));
}

// A supplier's name of 237 characters without a blank is wider than the problem's column: it
// is broken across lines, and the code and the words after it still print, in order, inside
// the page, with the solution below the grown problem. Forty such rows run over several
// pages.
TEST(RelLogTest, AWordWiderThanTheColumnIsBrokenAndEveryCharacterPrints) {
    QString nome;
    // The letters cycle A to Z: 237 = 9 × 26 + 3, so the name is nine full alphabets followed by
    // "ABC", with no blank anywhere to break at.
    for (int i = 0; i < 237; ++i) nome += QChar(u'A' + i % 26);
    plat::ReportTable log({"ARQUIVO", "TIPOERRO", "PROBLEMA", "CORRECAO"});
    QStringList esperados;
    // Codes 1000 to 1039 make each row's expected text distinct, so the ordered search below
    // cannot match one row twice.
    for (int i = 0; i < 40; ++i) {
        const QString problema =
            QStringLiteral("CEP do Fornecedor %1 (Cod:%2) não pode ser vazio!!!")
                .arg(nome)
                .arg(1000 + i);
        log.append({"Credor.xml", "Impeditivo", problema, "Informe o CEP do fornecedor"});
        // Blanks are removed from the expectation because the extracted text is compared with all
        // whitespace stripped.
        esperados << QString(problema).remove(QLatin1Char(' '));
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath("longo.pdf");
    ASSERT_TRUE(RelLog().exportPdf(pdf, log));

    QString impresso = testsupport::pdfPages(pdf).join(QString());
    // Stripping every whitespace character also removes the line breaks inserted where the long
    // name was broken.
    impresso.remove(QRegularExpression(QStringLiteral("\\s")));
    qsizetype desde = 0;
    for (const QString& e : esperados) {
        // Searching from just past the previous match requires the 40 problems to appear in row
        // order.
        const qsizetype em = impresso.indexOf(e, desde);
        // On a miss, the message shows the last 40 characters of the missing problem.
        ASSERT_GE(em, 0) << e.right(40).toStdString();
        desde = em + e.size();
    }

    // Every word inside the margins (6.35 mm = 18 points) of the A4 page (595 x 842 points);
    // on every page each problem's last words lie below its label and above its solution.
    std::map<int, std::vector<testsupport::PdfWord>> marcos;
    for (const testsupport::PdfWord& w : testsupport::pdfWords(pdf)) {
        // 17.5 is slightly under the 18-point margin, and 595.3 and 841.9 are the page width and
        // height, which leaves room for rounding in the extracted boxes.
        EXPECT_GE(w.box.left(), 17.5) << w.text.toStdString();
        EXPECT_LE(w.box.right(), 595.3 - 17.5) << w.text.toStdString();
        EXPECT_LE(w.box.bottom(), 841.9 - 17.5) << w.text.toStdString();
        // The three markers for each row are the "Problema" label, the problem's last word, and
        // the "Solução" label.
        if (w.text == "Problema" || w.text == "vazio!!!" || w.text == QString::fromUtf8("Solução"))
            marcos[w.page].push_back(w);
    }
    // Forty rows with grown problems must fill at least three pages.
    EXPECT_GE(marcos.size(), 3u);
    for (auto& [pagina, palavras] : marcos) {
        SCOPED_TRACE(pagina);
        // Sorting by top puts each page's markers in reading order.
        std::sort(palavras.begin(), palavras.end(),
                  [](const auto& a, const auto& b) { return a.box.top() < b.box.top(); });
        // A count that is a multiple of three means no row's label, last words and solution are
        // split across pages.
        ASSERT_EQ(palavras.size() % 3, 0u);
        for (size_t i = 0; i < palavras.size(); i += 3) {
            EXPECT_EQ(palavras[i].text, "Problema");
            EXPECT_EQ(palavras[i + 1].text, "vazio!!!");
            EXPECT_EQ(palavras[i + 2].text, QString::fromUtf8("Solução"));
            // The 0.5-point tolerance lets the solution touch the problem's last line, but it may
            // not start above it.
            EXPECT_GE(palavras[i + 2].box.top(), palavras[i + 1].box.bottom() - 0.5);
        }
    }
}

TEST(RelLogTest, PreviewIsCaptionedWithTheTitle) {
    // Dialogs are recorded instead of shown while this object lives.
    testsupport::ScriptedDialogs dialogs;
    // Preview is given the table directly and a null parent.
    RelLog().preview(errorLog(), nullptr);
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].kind, testsupport::DialogRecord::ReportPreview);
    EXPECT_EQ(dialogs.records()[0].caption, RelLog::titulo());
}
