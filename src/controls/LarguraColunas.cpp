#include "controls/LarguraColunas.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <set>

#include "platform/Field.h"
#include "platform/RecordSetModel.h"

namespace {

// Longer texts than this are names and descriptions; codes and keys are shorter.
constexpr int kTextoLongo = 30;
// The average letter width, in pixels, of the 8-point font the windows' widths are designed for.
constexpr double kLetraDesenho = 6.0;

bool textoLongo(const plat::RecordSetModel& modelo, int coluna) {
    const plat::Field* f = modelo.columnField(coluna);
    return f && (f->type() == plat::FieldType::Memo ||
                 (f->type() == plat::FieldType::String && f->size() > kTextoLongo));
}

// Adds `total` to the widths of the columns in proportion to their weights, the shares
// summed as they go so that they add up to the whole.
void reparte(std::vector<int>& larguras, const std::vector<int>& pesos, int total) {
    qint64 somaPesos = 0;
    for (int p : pesos) somaPesos += p;
    if (somaPesos <= 0 || total == 0) return;
    qint64 acumulado = 0, dado = 0;
    for (size_t c = 0; c < larguras.size(); ++c) {
        if (pesos[c] <= 0) continue;
        acumulado += pesos[c];
        const qint64 ate = qint64(total) * acumulado / somaPesos;
        larguras[c] += int(ate - dado);
        dado = ate;
    }
}

// Keeps the columns of one view: their base widths, which of them take the spare room, and
// whether those may narrow below their bases (down to their titles) when room is short.
// A column is first as wide as its base and its texts need; short of room, the columns wider
// than their texts give way first, so that no text is cut while another column has room.
class Distribuidor : public QObject {
public:
    Distribuidor(QAbstractItemView* vista, QHeaderView* cabecalho)
        : QObject(cabecalho),
          vista_(vista),
          cabecalho_(cabecalho),
          area_(vista->viewport()),
          areaCabecalho_(cabecalho->viewport()) {
        cabecalho_->setStretchLastSection(false);
        area_->installEventFilter(this);
        areaCabecalho_->installEventFilter(this);
        connect(cabecalho_, &QHeaderView::sectionResized, this,
                [this](int coluna, int, int largura) {
                    if (aplicando_) return;
                    if (coluna >= int(base_.size())) base_.resize(coluna + 1, 0);
                    base_[size_t(coluna)] = largura;
                    // The user's width holds, whatever the texts need.
                    if (arrastando_) fixas_.insert(coluna);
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
        if (atuais) fixas_.clear();
        base_.resize(size_t(cabecalho_->count()), 0);
        for (int c = 0; c < cabecalho_->count(); ++c)
            if (atuais || base_[size_t(c)] == 0) base_[size_t(c)] = cabecalho_->sectionSize(c);
    }

    // The texts are measured as the rows come and change (a list that fills as it goes),
    // and the columns fitted again.
    void acompanhaTextos() {
        if (medeTextos_ || !vista_->model()) return;
        medeTextos_ = true;
        QAbstractItemModel* modelo = vista_->model();
        const auto refaz = [this] { aplica(); };
        connect(modelo, &QAbstractItemModel::rowsInserted, this, refaz);
        connect(modelo, &QAbstractItemModel::rowsRemoved, this, refaz);
        connect(modelo, &QAbstractItemModel::dataChanged, this, refaz);
        connect(modelo, &QAbstractItemModel::modelReset, this, refaz);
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

    // The column's base; its width while it has none yet.
    int base(int c) const {
        return c < int(base_.size()) ? base_[size_t(c)] : cabecalho_->sectionSize(c);
    }

    // What the column's texts and title need (a fixed column: its width).
    int necessaria(int c) const {
        if (fixas_.count(c) || !medeTextos_) return base(c);
        return std::max(cabecalho_->sectionSizeHint(c), vista_->sizeHintForColumn(c));
    }

    // Each visible column as wide as its base and what its texts need (that need, measured
    // once, into `precisa` when given).
    std::vector<int> larguras(std::vector<int>* precisa = nullptr) const {
        const size_t n = size_t(cabecalho_->count());
        std::vector<int> l(n, 0);
        if (precisa) precisa->assign(n, 0);
        for (int c = 0; c < int(n); ++c) {
            if (cabecalho_->isSectionHidden(c)) continue;
            const int texto = necessaria(c);
            if (precisa) (*precisa)[size_t(c)] = texto;
            l[size_t(c)] = std::max(base(c), texto);
        }
        return l;
    }

    int somaNecessaria() const {
        int soma = 0;
        for (int l : larguras()) soma += l;
        return soma;
    }

    void aplica() {
        const int n = cabecalho_->count();
        if (aplicando_ || n == 0) return;
        if (int(base_.size()) < n) define(elasticas_, encolhe_, false);
        const QScopedValueRollback<bool> aplicando(aplicando_, true);
        std::vector<int> precisa;
        std::vector<int> largura = larguras(&precisa);
        int soma = 0;
        for (int l : largura) soma += l;
        const int util = larguraUtil();
        if (soma > util) {
            // Short of room: what the columns have beyond their texts goes first.
            std::vector<int> folga(size_t(n), 0);
            int somaFolga = 0;
            for (int c = 0; c < n; ++c) {
                if (cabecalho_->isSectionHidden(c) || fixas_.count(c)) continue;
                folga[size_t(c)] = std::max(0, largura[size_t(c)] - precisa[size_t(c)]);
                somaFolga += folga[size_t(c)];
            }
            const int corte = std::min(somaFolga, soma - util);
            reparte(largura, folga, -corte);
            soma -= corte;
        }
        // The spare room, or (a grid) the room still short, to the text columns in proportion
        // to their bases; none narrows below its title.
        std::vector<int> pesos(size_t(n), 0);
        for (int c : elasticas_)
            if (c < n && !cabecalho_->isSectionHidden(c) && !fixas_.count(c))
                pesos[size_t(c)] = base_[size_t(c)];
        const int sobra = util - soma;
        if (sobra > 0 || (sobra < 0 && encolhe_)) {
            reparte(largura, pesos, sobra);
            for (int c = 0; c < n; ++c)
                if (pesos[size_t(c)] > 0)
                    largura[size_t(c)] =
                        std::max(largura[size_t(c)], cabecalho_->sectionSizeHint(c));
        }
        for (int c = 0; c < n; ++c)
            if (!cabecalho_->isSectionHidden(c)) cabecalho_->resizeSection(c, largura[size_t(c)]);
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        // Addresses only: the views may be going away while their areas still send events.
        if (evento->type() == QEvent::Resize && alvo == area_) aplica();
        if (alvo == areaCabecalho_) {
            if (evento->type() == QEvent::MouseButtonPress) arrastando_ = true;
            if (evento->type() == QEvent::MouseButtonRelease) arrastando_ = false;
        }
        return false;
    }

private:
    QPointer<QAbstractItemView> vista_;
    QHeaderView* cabecalho_;
    QObject* area_;           // the view's viewport
    QObject* areaCabecalho_;  // the header's
    std::vector<int> base_;
    std::vector<int> elasticas_;
    std::set<int> fixas_;  // widths the user dragged
    bool encolhe_ = false;
    bool medeTextos_ = false;
    bool aplicando_ = false;
    bool arrastando_ = false;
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
    return int(std::lround(largura * std::max(1.0, letra / kLetraDesenho)));
}

void DistribuiColunas(QTreeView* lista, const std::vector<int>& larguras,
                      const std::vector<int>& texto) {
    QHeaderView* cabecalho = lista->header();
    Distribuidor* d = Distribuidor::de(lista, cabecalho);
    for (int c = 0; c < int(larguras.size()) && c < cabecalho->count(); ++c)
        lista->setColumnWidth(c, std::max(LarguraNaFonte(larguras[size_t(c)], lista->font()),
                                          cabecalho->sectionSizeHint(c)));
    d->define(texto, false, true);
    d->acompanhaTextos();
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
    return std::max(0, d->somaNecessaria() - d->larguraUtil());
}
