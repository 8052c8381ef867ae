/*
 * Builds one A4 portrait layout for the error log in the constructor and hands every preview,
 * print and PDF export to it with the rows given. The page header carries the title; an outer
 * group on ARQUIVO starts each file on a new page; an inner group on TIPOERRO heads each error
 * type; the detail band holds the problem and its correction; a summary band closes with a rule.
 * The record-set overloads wrap the set in a RecordSetReportData and call the ReportData ones, so
 * both paths use the same layout.
 */
#include "core/RelLog.h"

#include "platform/ReportRecordSet.h"

namespace {

// Arial at a fractional point size; bold is used only for the title and the file header.
QFont fonte(double points, bool bold = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

using plat::ReportElement;

}  // namespace

RelLog::RelLog() {
    // All positions below share the unit of the A4 width of 210, so the usable width is 210 - 2 ×
    // 6.35 = 197.3.
    constexpr double margem = 6.35;
    constexpr double largura = 210.0 - 2 * margem;  // A4 portrait
    // Each label spans 0 to 22 and its field starts at 22 with the remaining 175.3 as width, so
    // the values line up in one column.
    constexpr double rotulo = 22;                   // width of the labels' column
    report_.pageSize = QPageSize::A4;
    report_.orientation = QPageLayout::Portrait;
    report_.margins = QMarginsF(margem, margem, margem, margem);

    report_.pageHeader.height = 14;
    ReportElement titulo =
        ReportElement::label(RelLog::titulo(), {0, 0, largura, 10}, fonte(20, true));
    titulo.alignment = Qt::AlignHCenter | Qt::AlignTop;
    report_.pageHeader.add(titulo);

    // Pushed before the type group, so the file is the outer grouping and the type is nested in
    // it.
    plat::ReportGroup arquivo;
    arquivo.field = QStringLiteral("ARQUIVO");
    arquivo.startNewPage = true;
    arquivo.header.height = 9;
    arquivo.header.add(ReportElement::line(0, 1, largura));
    arquivo.header.add(
        ReportElement::label(QStringLiteral("Arquivo:"), {0, 2.5, rotulo, 5}, fonte(10, true)));
    arquivo.header.add(ReportElement::field(QStringLiteral("ARQUIVO"),
                                            {rotulo, 2.5, largura - rotulo, 5}, fonte(10, true)));
    report_.groups.push_back(arquivo);

    plat::ReportGroup tipo;
    tipo.field = QStringLiteral("TIPOERRO");
    // keepTogether is set only here; the file group needs no such flag because it already starts
    // its own page.
    tipo.keepTogether = true;
    tipo.header.height = 7;
    tipo.header.add(
        ReportElement::label(QStringLiteral("Tipo de Erro:"), {0, 1, rotulo, 5}, fonte(9)));
    tipo.header.add(ReportElement::field(QStringLiteral("TIPOERRO"),
                                         {rotulo, 1, largura - rotulo, 5}, fonte(9)));
    report_.groups.push_back(tipo);

    // The correction starts below the problem, so a long problem pushes it down.
    plat::ReportBand& detalhe = report_.detail;
    // Detail geometry: dotted rule at 0.5, problem from 1.5 to 5.5, solution from 6 to 10, fitting
    // the band height of 11.
    detalhe.height = 11;
    detalhe.add(ReportElement::line(0, 0.5, largura, plat::ReportLineStyle::Dotted, Qt::gray));
    detalhe.add(ReportElement::label(QStringLiteral("Problema"), {0, 1.5, rotulo, 4}, fonte(8)));
    detalhe.add(ReportElement::field(QStringLiteral("PROBLEMA"), {rotulo, 1.5, largura - rotulo, 4},
                                     fonte(8), Qt::red, true));
    detalhe.add(ReportElement::label(QStringLiteral("Solução"), {0, 6, rotulo, 4}, fonte(8)));
    detalhe.add(ReportElement::field(QStringLiteral("CORRECAO"), {rotulo, 6, largura - rotulo, 4},
                                     fonte(8), Qt::blue, true));

    // A closing solid rule at 1 in a band of height 3.
    report_.summary.height = 3;
    report_.summary.add(ReportElement::line(0, 1, largura));
}

// Static, so the preview caption and the page header show the same text.
QString RelLog::titulo() {
    return QStringLiteral("Log de Erros da Geração de Arquivos do NOVRA");
}

void RelLog::preview(const plat::ReportData& log, QWidget* owner) const {
    report_.preview(titulo(), log, owner);
}

int RelLog::print(QPrinter* printer, const plat::ReportData& log) const {
    return report_.print(printer, log);
}

bool RelLog::exportPdf(const QString& fileName, const plat::ReportData& log) const {
    return report_.exportPdf(fileName, log);
}

// Each record-set overload builds a temporary RecordSetReportData over `log` for the duration of
// the call only.
void RelLog::preview(const plat::RecordSet& log, QWidget* owner) const {
    preview(plat::RecordSetReportData(log), owner);
}

int RelLog::print(QPrinter* printer, const plat::RecordSet& log) const {
    return print(printer, plat::RecordSetReportData(log));
}

bool RelLog::exportPdf(const QString& fileName, const plat::RecordSet& log) const {
    return exportPdf(fileName, plat::RecordSetReportData(log));
}
