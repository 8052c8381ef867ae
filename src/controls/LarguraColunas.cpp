#include "controls/LarguraColunas.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <vector>

#include "platform/Field.h"
#include "platform/RecordSetModel.h"

namespace {

// Longer texts than this are names and descriptions; codes and keys are shorter.
constexpr int kTextoLongo = 30;

bool textoLongo(const plat::RecordSetModel& modelo, int coluna) {
    const plat::Field* f = modelo.columnField(coluna);
    return f && (f->type() == plat::FieldType::Memo ||
                 (f->type() == plat::FieldType::String && f->size() > kTextoLongo));
}

// The width the columns may take: the viewport's, less a vertical scroll bar that the rows
// will need but that the view has not shown yet.
int larguraUtil(QTableView& grade) {
    // The row header's width follows the rows just loaded.
    grade.doItemsLayout();
    int largura = grade.viewport()->width();
    if (!grade.verticalScrollBar()->isVisible() &&
        grade.verticalHeader()->length() > grade.viewport()->height())
        largura -= grade.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grade);
    return largura;
}

// Widths are measured with the last column at its own width, not stretched over the rest.
class SemEsticar {
public:
    explicit SemEsticar(QHeaderView* cabecalho)
        : cabecalho_(cabecalho), estica_(cabecalho->stretchLastSection()) {
        cabecalho_->setStretchLastSection(false);
    }
    ~SemEsticar() { cabecalho_->setStretchLastSection(estica_); }

private:
    QHeaderView* cabecalho_;
    bool estica_;
};

void encaixa(QTableView* grade) {
    const auto* modelo = qobject_cast<const plat::RecordSetModel*>(grade->model());
    if (!modelo) return;
    std::vector<int> longas;
    int outras = 0, somaLongas = 0;
    for (int c = 0; c < modelo->columnCount(); ++c) {
        if (grade->isColumnHidden(c)) continue;
        if (textoLongo(*modelo, c)) {
            longas.push_back(c);
            somaLongas += grade->columnWidth(c);
        } else {
            outras += grade->columnWidth(c);
        }
    }
    const int sobra = larguraUtil(*grade) - outras;
    if (longas.empty() || somaLongas <= sobra) return;
    for (int c : longas) {
        const int parte = int(qint64(std::max(sobra, 0)) * grade->columnWidth(c) / somaLongas);
        grade->setColumnWidth(c, std::max(parte, grade->horizontalHeader()->sectionSizeHint(c)));
    }
}

// Qt measures only the first thousand rows: a code or key of a later row (ficha 20999 after
// 1005) would be cut. Codes and keys are short, so every row of theirs is measured.
void alargaCodigos(QTableView* grade) {
    const auto* modelo = qobject_cast<const plat::RecordSetModel*>(grade->model());
    const int linhas = modelo ? modelo->rowCount() : 0;
    if (linhas <= grade->horizontalHeader()->resizeContentsPrecision()) return;
    const QFontMetrics medida(grade->font());
    const int margem =
        2 * (grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 1) + 1;
    for (int c = 0; c < modelo->columnCount(); ++c) {
        if (grade->isColumnHidden(c) || textoLongo(*modelo, c)) continue;
        int maior = 0;
        for (int r = 0; r < linhas; ++r)
            maior = std::max(maior, medida.horizontalAdvance(
                                        modelo->index(r, c).data(Qt::DisplayRole).toString()));
        if (maior + margem > grade->columnWidth(c)) grade->setColumnWidth(c, maior + margem);
    }
}

}  // namespace

void AjustaLarguraColunas(QTableView* grade) {
    const SemEsticar semEsticar(grade->horizontalHeader());
    grade->resizeColumnsToContents();
    alargaCodigos(grade);
    encaixa(grade);
}

void EncaixaColunas(QTableView* grade) {
    const SemEsticar semEsticar(grade->horizontalHeader());
    encaixa(grade);
}
