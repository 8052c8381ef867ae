#include "controls/LarguraColunas.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTreeView>
#include <algorithm>
#include <cmath>

#include "platform/Field.h"
#include "platform/RecordSetModel.h"

namespace {

// Longer texts than this are names and descriptions; codes and keys are shorter.
constexpr int kTextoLongo = 30;
// The original's dialog font: its letters' average width in pixels.
constexpr double kLetraOriginal = 6.0;

bool textoLongo(const plat::RecordSetModel& modelo, int coluna) {
    const plat::Field* f = modelo.columnField(coluna);
    return f && (f->type() == plat::FieldType::Memo ||
                 (f->type() == plat::FieldType::String && f->size() > kTextoLongo));
}

// Keeps the columns of one view: their base widths, which of them take the spare room, and
// whether those may narrow below their bases (down to their titles) when room is short.
class Distribuidor : public QObject {
public:
    Distribuidor(QAbstractItemView* vista, QHeaderView* cabecalho)
        : QObject(cabecalho), vista_(vista), cabecalho_(cabecalho) {
        cabecalho_->setStretchLastSection(false);
        vista_->viewport()->installEventFilter(this);
        connect(cabecalho_, &QHeaderView::sectionResized, this,
                [this](int coluna, int, int largura) {
                    if (aplicando_) return;
                    if (coluna >= int(base_.size())) base_.resize(coluna + 1, 0);
                    base_[size_t(coluna)] = largura;
                });
    }

    static Distribuidor* de(QAbstractItemView* vista, QHeaderView* cabecalho) {
        for (QObject* filho : cabecalho->children())
            if (auto* d = dynamic_cast<Distribuidor*>(filho)) return d;
        return new Distribuidor(vista, cabecalho);
    }

    // `atuais`: the columns' present widths become their bases.
    void define(std::vector<int> elasticas, bool encolhe, bool atuais) {
        elasticas_ = std::move(elasticas);
        encolhe_ = encolhe;
        base_.resize(size_t(cabecalho_->count()), 0);
        for (int c = 0; c < cabecalho_->count(); ++c)
            if (atuais || base_[size_t(c)] == 0) base_[size_t(c)] = cabecalho_->sectionSize(c);
    }

    // The width the columns may take: the viewport's, less a vertical scroll bar that the
    // rows will need but that the view has not shown yet.
    int larguraUtil() const {
        int largura = vista_->viewport()->width();
        QScrollBar* barra = vista_->verticalScrollBar();
        if (auto* grade = qobject_cast<QTableView*>(vista_.data()))
            if (!barra->isVisible() &&
                grade->verticalHeader()->length() > grade->viewport()->height())
                largura -= grade->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grade);
        return largura;
    }

    int somaBases() const {
        int soma = 0;
        for (int c = 0; c < cabecalho_->count() && c < int(base_.size()); ++c)
            if (!cabecalho_->isSectionHidden(c)) soma += base_[size_t(c)];
        return soma;
    }

    void aplica() {
        const int n = cabecalho_->count();
        if (int(base_.size()) < n) define(elasticas_, encolhe_, false);
        std::vector<int> elasticas;
        int somaElasticas = 0, soma = 0;
        for (int c = 0; c < n; ++c) {
            if (cabecalho_->isSectionHidden(c)) continue;
            soma += base_[size_t(c)];
            if (std::find(elasticas_.begin(), elasticas_.end(), c) != elasticas_.end()) {
                elasticas.push_back(c);
                somaElasticas += base_[size_t(c)];
            }
        }
        const int sobra = larguraUtil() - soma;
        const bool distribui = somaElasticas > 0 && (sobra > 0 || encolhe_);
        // Shares in proportion to the bases, summed as they go so that they add up to the
        // whole room.
        qint64 acumulado = 0, dado = 0;
        aplicando_ = true;
        for (int c = 0; c < n; ++c) {
            if (cabecalho_->isSectionHidden(c)) continue;
            int largura = base_[size_t(c)];
            const bool elastica =
                std::find(elasticas.begin(), elasticas.end(), c) != elasticas.end();
            if (elastica && distribui) {
                acumulado += base_[size_t(c)];
                const qint64 ate = qint64(sobra) * acumulado / somaElasticas;
                largura = int(std::max<qint64>(largura + ate - dado,
                                               cabecalho_->sectionSizeHint(c)));
                dado = ate;
            }
            cabecalho_->resizeSection(c, largura);
        }
        aplicando_ = false;
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::Resize && alvo == vista_->viewport()) aplica();
        return false;
    }

private:
    QPointer<QAbstractItemView> vista_;
    QHeaderView* cabecalho_;
    std::vector<int> base_;
    std::vector<int> elasticas_;
    bool encolhe_ = false;
    bool aplicando_ = false;
};

// A grid's text columns: its long ones, or its last when it has none.
std::vector<int> colunasDeTexto(const QTableView& grade) {
    std::vector<int> texto;
    const auto* modelo = qobject_cast<const plat::RecordSetModel*>(grade.model());
    const int n = grade.horizontalHeader()->count();
    for (int c = 0; c < n; ++c)
        if (modelo && !grade.isColumnHidden(c) && textoLongo(*modelo, c)) texto.push_back(c);
    if (texto.empty())
        for (int c = n - 1; c >= 0; --c)
            if (!grade.isColumnHidden(c)) {
                texto.push_back(c);
                break;
            }
    return texto;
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

void encaixa(QTableView* grade, bool atuais) {
    // The row header's width follows the rows just loaded.
    grade->doItemsLayout();
    Distribuidor* d = Distribuidor::de(grade, grade->horizontalHeader());
    d->define(colunasDeTexto(*grade), true, atuais);
    d->aplica();
}

}  // namespace

int LarguraNaFonte(int largura, const QFont& fonte) {
    static const QString letras =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const double letra = QFontMetricsF(fonte).horizontalAdvance(letras) / letras.size();
    return int(std::lround(largura * std::max(1.0, letra / kLetraOriginal)));
}

void DistribuiColunas(QTreeView* lista, const std::vector<int>& larguras,
                      const std::vector<int>& texto) {
    QHeaderView* cabecalho = lista->header();
    Distribuidor* d = Distribuidor::de(lista, cabecalho);
    for (int c = 0; c < int(larguras.size()) && c < cabecalho->count(); ++c)
        lista->setColumnWidth(c, std::max(LarguraNaFonte(larguras[size_t(c)], lista->font()),
                                          cabecalho->sectionSizeHint(c)));
    d->define(texto, false, true);
    d->aplica();
}

void AjustaLarguraColunas(QTableView* grade) {
    grade->horizontalHeader()->setStretchLastSection(false);
    grade->resizeColumnsToContents();
    alargaCodigos(grade);
    encaixa(grade, true);
}

void EncaixaColunas(QTableView* grade) {
    encaixa(grade, false);
}

int FaltaParaAsColunas(QTableView* grade) {
    const Distribuidor* d = Distribuidor::de(grade, grade->horizontalHeader());
    return std::max(0, d->somaBases() - d->larguraUtil());
}
