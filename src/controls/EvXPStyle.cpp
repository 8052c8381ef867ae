#include "controls/EvXPStyle.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QHoverEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

#include "controls/EvXPDesenho.h"
#include "controls/EvXPEstiloQt.h"
#include "platform/RecordSet.h"
#include "platform/RecordSetModel.h"
#include "platform/Tag.h"

namespace {

// Marks kept on the widgets themselves: a control given the look, a window already processed.
const char* const kMarcaControle = "evxpRestilizado";
const char* const kMarcaJanela = "evxpJanelaProcessada";

bool marcado(const QWidget* w, const char* marca) {
    return w && w->property(marca).toBool();
}

bool reconhecido(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QPushButton*>(w) || qobject_cast<const QCheckBox*>(w) ||
           qobject_cast<const QRadioButton*>(w) || qobject_cast<const QToolButton*>(w) ||
           qobject_cast<const QGroupBox*>(w) || qobject_cast<const QProgressBar*>(w) ||
           qobject_cast<const QTabWidget*>(w) || qobject_cast<const QTabBar*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QStatusBar*>(w) ||
           qobject_cast<const QHeaderView*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// A window of the program: a top-level window or dialog, or the contents of an MDI child.
bool ehJanela(const QWidget* w) {
    if (qobject_cast<const QMdiSubWindow*>(w->parentWidget())) return true;
    if (!w->isWindow()) return false;
    const Qt::WindowType tipo = w->windowType();
    return tipo == Qt::Window || tipo == Qt::Dialog;
}

// Whether the widget or one of its ancestors up to its window carries the skip tag.
bool dentroDeSaltado(const QObject* o, int skipTag) {
    if (skipTag == 0) return false;
    for (const QObject* x = o; x; x = x->parent()) {
        if (plat::tag(x) == skipTag) return true;
        const auto* w = qobject_cast<const QWidget*>(x);
        if (w && w->isWindow()) break;
    }
    return false;
}

// The control whose mark counts for a part drawn by a widget of its own (a view's header, a
// tab widget's bar, a combo's line edit).
const QWidget* donoDoDesenho(const QWidget* w) {
    if (!w) return nullptr;
    if (qobject_cast<const QHeaderView*>(w) && w->parentWidget()) return w->parentWidget();
    if (qobject_cast<const QTabBar*>(w) && qobject_cast<const QTabWidget*>(w->parentWidget()))
        return w->parentWidget();
    return w;
}

// A focused view whose current item is not in sight (none yet, or scrolled away) has nothing
// its items could mark: the focus rectangle goes round its area, drawn after the view's own
// painting. Every view but a drop-down's list, the program's grids that keep Fusion included.
QAbstractItemView* vistaSemItemVisivel(QObject* alvo) {
    auto* area = qobject_cast<QWidget*>(alvo);
    auto* vista = area ? qobject_cast<QAbstractItemView*>(area->parentWidget()) : nullptr;
    if (!vista || vista->viewport() != area || vista->window()->windowType() == Qt::Popup)
        return nullptr;
    return vista;
}

bool marcaPelaMoldura(const QAbstractItemView* vista) {
    if (!vista->hasFocus()) return false;
    const QModelIndex atual = vista->currentIndex();
    return !atual.isValid() || !vista->viewport()->rect().intersects(vista->visualRect(atual));
}

// Whether the view's area carries the focus rectangle now; kept so that the paint that takes
// it away (or brings it) repaints the whole area, not only what scrolled into sight.
const char* const kMolduraFoco = "evxpMolduraFoco";

void marcaFocoVista(QAbstractItemView* vista) {
    QWidget* area = vista->viewport();
    QPainter p(area);
    const xp::Ret r = xp::Ret::of(area->rect()).inset(1);
    xp::DrawFocusRect(p, r, xp::corFoco(area->palette().color(area->backgroundRole())));
}

QPointer<TEvXPStyle>& componente() {
    static QPointer<TEvXPStyle> atual;
    return atual;
}

}  // namespace

TEvXPStyle::TEvXPStyle(QObject* owner) : QObject(owner) {
    setObjectName(QStringLiteral("EvXPStyle1"));
    componente() = this;
    auto* estilo = new EvXPEstiloQt;
    QApplication::setStyle(estilo);
    qApp->installEventFilter(this);
}

TEvXPStyle::~TEvXPStyle() {
    if (qApp) {
        qApp->removeEventFilter(this);
        if (estiloInstalado())
            QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
}

void TEvXPStyle::setActive(bool ativo) {
    if (ativo == FActive) return;
    FActive = ativo;
    if (ativo) InitAll();
}

void TEvXPStyle::setSkipTag(int tag) {
    FSkipTag = tag;
    if (EvXPEstiloQt* e = estiloInstalado()) e->skipTag = tag;
}

void TEvXPStyle::ChangeColor(const QString& nome, const QColor& cor) {
    xp::mudarCor(nome, cor);
}

void TEvXPStyle::InitControls(QWidget* janela) {
    if (!janela) return;
    for (QObject* o : janela->children()) {
        auto* k = qobject_cast<QWidget*>(o);
        if (!k || k->isWindow()) continue;
        if (FSkipTag != 0 && plat::tag(k) == FSkipTag) continue;
        if (reconhecido(k) && !marcado(k, kMarcaControle)) {
            k->setProperty(kMarcaControle, true);
            k->setAttribute(Qt::WA_Hover);
            k->update();
        }
        InitControls(k);
    }
}

void TEvXPStyle::InitMenus(QWidget* janela) {
    if (!janela) return;
    const auto marcar = [this](QWidget* menu) {
        if (FSkipTag != 0 && plat::tag(menu) == FSkipTag) return;
        menu->setProperty(kMarcaControle, true);
        // Items measured before the mark are measured again with the look's sizes.
        QEvent mudanca(QEvent::StyleChange);
        QCoreApplication::sendEvent(menu, &mudanca);
        menu->update();
    };
    for (QMenuBar* barra : janela->findChildren<QMenuBar*>()) marcar(barra);
    for (QMenu* menu : janela->findChildren<QMenu*>()) marcar(menu);
}

void TEvXPStyle::InitAll() {
    for (QWidget* w : QApplication::allWidgets()) {
        if (!ehJanela(w)) continue;
        w->setProperty(kMarcaJanela, true);
        InitControls(w);
        InitMenus(w);
    }
}

bool TEvXPStyle::eventFilter(QObject* alvo, QEvent* evento) {
    // Qt tells no control of a window a modal box blocks that the mouse left it: a hot
    // control is left now, or it would stay hot after the box until entered and left again.
    if (evento->type() == QEvent::WindowBlocked && alvo->isWidgetType()) {
        auto* w = static_cast<QWidget*>(alvo);
        if (w->testAttribute(Qt::WA_UnderMouse)) {
            QEvent saida(QEvent::Leave);
            QCoreApplication::sendEvent(w, &saida);
            if (w->testAttribute(Qt::WA_Hover)) {
                const QPointF global = QCursor::pos();
                QHoverEvent fim(QEvent::HoverLeave, QPointF(-1, -1), global,
                                w->mapFromGlobal(global));
                QCoreApplication::sendEvent(w, &fim);
            }
            w->update();
        }
    }
    // The focus rectangle round a view's area comes and goes with the focus.
    if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)
        if (auto* vista = qobject_cast<QAbstractItemView*>(alvo)) vista->viewport()->update();
    if (evento->type() == QEvent::Paint && !FPintandoVista) {
        if (QAbstractItemView* vista = vistaSemItemVisivel(alvo)) {
            QWidget* area = vista->viewport();
            const bool moldura = marcaPelaMoldura(vista);
            const bool tinha = area->property(kMolduraFoco).toBool();
            const QRegion pintada = static_cast<QPaintEvent*>(evento)->region();
            const bool inteira = (QRegion(area->rect()) - pintada).isEmpty();
            if (moldura != tinha || (moldura && !inteira)) {
                area->setProperty(kMolduraFoco, moldura);
                area->update();
            }
            if (moldura) {
                bool feito = false;
                {
                    const QScopedValueRollback<bool> pintando(FPintandoVista, true);
                    feito = QCoreApplication::sendEvent(alvo, evento);
                }
                marcaFocoVista(vista);
                return feito;
            }
        }
    }
    // A window gets the look when it is first shown while the look is active.
    if (evento->type() == QEvent::Show && FActive && alvo->isWidgetType()) {
        auto* w = static_cast<QWidget*>(alvo);
        if (ehJanela(w) && !marcado(w, kMarcaJanela)) {
            w->setProperty(kMarcaJanela, true);
            InitControls(w);
            InitMenus(w);
        }
    }
    return false;
}

bool TEvXPStyle::restilizado(const QWidget* w) {
    const QWidget* dono = donoDoDesenho(w);
    if (!marcado(dono, kMarcaControle)) return false;
    const EvXPEstiloQt* estilo = estiloInstalado();
    return estilo && !dentroDeSaltado(dono, estilo->skipTag);
}

bool menuRestilizado(const QWidget* w) {
    return TEvXPStyle::restilizado(w) &&
           (qobject_cast<const QMenu*>(w) || qobject_cast<const QMenuBar*>(w));
}

int TEvXPStyle::GridSortState(const QTableView* grade, int coluna) {
    const auto* modelo =
        grade ? qobject_cast<const plat::RecordSetModel*>(grade->model()) : nullptr;
    const plat::RecordSet* ds = modelo ? modelo->dataSet() : nullptr;
    if (!ds) return 0;
    const plat::Field* f = modelo->columnField(coluna);
    if (!f) return 0;
    const QString campo = f->name();
    if (ds->indexFieldNames().compare(campo, Qt::CaseInsensitive) == 0) return 1;
    if (ds->indexName().isEmpty()) return 0;
    for (const plat::IndexDef& def : ds->indexDefs()) {
        if (def.name != ds->indexName()) continue;
        if (def.fields.compare(campo, Qt::CaseInsensitive) != 0) return 0;
        return (def.options & plat::ixDescending) ? 2 : 1;
    }
    return 0;
}
