#include "controls/DBControles.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QMimeData>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyleOptionFrame>
#include <QStyleOptionHeader>
#include <QToolTip>

#include "controls/Contraste.h"
#include "controls/EvXPDesenho.h"
#include "controls/LimiteTexto.h"
#include "platform/Application.h"
#include "platform/RecordSet.h"

bool TeclaAlteraTexto(const QKeyEvent* event, bool memo) {
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)) return true;
    const int key = event->key();
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) return true;
    if (key == Qt::Key_Insert && (event->modifiers() & Qt::ShiftModifier)) return true;
    if (memo && (key == Qt::Key_Return || key == Qt::Key_Enter)) return true;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString t = event->text();
    return !t.isEmpty() && t.at(0).isPrint();
}

bool GravaAoSair(QWidget* controle, plat::FieldDataLink& link, QFocusEvent* event) {
    const Qt::FocusReason r = event->reason();
    // Losing the window's activation, a popup, or the control going away is no exit.
    if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason || !controle->isVisible())
        return true;
    try {
        link.updateRecord();
        return true;
    } catch (...) {
        if (auto* e = qobject_cast<QLineEdit*>(controle)) e->selectAll();
        controle->setFocus(Qt::OtherFocusReason);
        plat::handleException(std::current_exception());
        return false;
    }
}

// ---- TDBEdit

TDBEdit::TDBEdit(QWidget* parent) : TControleDB<QLineEdit>(parent) {
    setReadOnly(true);
    LimitaTexto(this, 0);
    FDataLink.onDataChange = [this] { DataChange(); };
    FDataLink.onEditingChange = [this] { setReadOnly(!FDataLink.editing()); };
    FDataLink.onUpdateData = [this] {
        if (plat::Field* f = FDataLink.field()) f->setText(text());
    };
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!FMostrando) FDataLink.modified();
    });
}

void TDBEdit::DataChange() {
    const QScopedValueRollback<bool> guarda(FMostrando, true);
    const plat::Field* f = FDataLink.field();
    LimitaTexto(this, TamanhoTexto(f));
    // The same text is not set again: the key that started editing keeps its place.
    const QString t = f ? f->text() : QString();
    if (t != text()) {
        setText(t);
        setCursorPosition(0);
    }
    if (hasFocus() && !FDataLink.editing()) SelecionaDoInicio();
}

void TDBEdit::SelecionaDoInicio() {
    // Selected backwards, the caret stands at the first character and the start shows.
    setSelection(int(text().size()), -int(text().size()));
}

bool TDBEdit::TextoCortado() const {
    QStyleOptionFrame opcao;
    initStyleOption(&opcao);
    const QRect area = style()
                           ->subElementRect(QStyle::SE_LineEditContents, &opcao, this)
                           .marginsRemoved(textMargins());
    // QLineEdit keeps two pixels clear on each side of its text.
    return fontMetrics().horizontalAdvance(displayText()) > area.width() - 4;
}

bool TDBEdit::event(QEvent* e) {
    // Disabled while browsing, it still answers the hover.
    if (e->type() == QEvent::ToolTip && toolTip().isEmpty() && TextoCortado()) {
        QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text(), this, rect());
        return true;
    }
    return TControleDB<QLineEdit>::event(e);
}

void TDBEdit::focusInEvent(QFocusEvent* e) {
    TControleDB<QLineEdit>::focusInEvent(e);
    // Entered by Tab, QLineEdit selects the whole text with the caret at its end.
    if (!text().isEmpty() && selectedText() == text()) SelecionaDoInicio();
}

void TDBEdit::focusOutEvent(QFocusEvent* e) {
    TControleDB<QLineEdit>::focusOutEvent(e);
    if (!hasFocus() && e->reason() != Qt::PopupFocusReason &&
        e->reason() != Qt::ActiveWindowFocusReason)
        setCursorPosition(0);
}

void TDBEdit::keyPressEvent(QKeyEvent* event) {
    if (isReadOnly() && TeclaAlteraTexto(event)) FDataLink.edit();
    QLineEdit::keyPressEvent(event);
}

// ---- TDBComboBox

TDBComboBox::TDBComboBox(QWidget* parent) : TControleDB<QComboBox>(parent) {
    setEditable(false);
    FDataLink.onDataChange = [this] { DataChange(); };
    FDataLink.onUpdateData = [this] {
        if (plat::Field* f = FDataLink.field()) f->setText(currentText());
    };
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!FMostrando) FDataLink.modified();
    });
}

void TDBComboBox::DataChange() {
    const QScopedValueRollback<bool> guarda(FMostrando, true);
    const plat::Field* f = FDataLink.field();
    setCurrentIndex(f ? findText(f->text()) : -1);
}

bool TDBComboBox::PodeMudar() {
    return FDataLink.editing() || FDataLink.edit();
}

void TDBComboBox::showPopup() {
    if (PodeMudar()) QComboBox::showPopup();
}

void TDBComboBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Space:
        case Qt::Key_F4:
            if (!PodeMudar()) return event->accept();
            break;
        default:
            if (TeclaAlteraTexto(event) && !PodeMudar()) return event->accept();
    }
    QComboBox::keyPressEvent(event);
}

void TDBComboBox::wheelEvent(QWheelEvent* event) {
    if (PodeMudar()) QComboBox::wheelEvent(event);
}

// ---- TDBMemo

TDBMemo::TDBMemo(QWidget* parent) : TControleDB<QPlainTextEdit>(parent) {
    setReadOnly(true);
    LimitaTexto(this);
    FDataLink.onDataChange = [this] { DataChange(); };
    FDataLink.onEditingChange = [this] { setReadOnly(!FDataLink.editing()); };
    FDataLink.onUpdateData = [this] {
        if (plat::Field* f = FDataLink.field()) {
            QString t = toPlainText();
            t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
            f->setText(t);
        }
    };
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!FMostrando) FDataLink.modified();
    });
}

void TDBMemo::DataChange() {
    const QScopedValueRollback<bool> guarda(FMostrando, true);
    const plat::Field* f = FDataLink.field();
    QString t = f ? f->text() : QString();
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (t != toPlainText()) setPlainText(t);
}

void TDBMemo::keyPressEvent(QKeyEvent* event) {
    if (isReadOnly() && TeclaAlteraTexto(event, true)) FDataLink.edit();
    QPlainTextEdit::keyPressEvent(event);
}

void TDBMemo::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText()) return;
    // Pasted or dropped text keeps only what the code page holds; nothing left, nothing done.
    const QString texto = TextoWin1252(source->text());
    if (texto.isEmpty() || (isReadOnly() && !FDataLink.edit())) return;
    QMimeData limpo;
    limpo.setText(texto);
    QPlainTextEdit::insertFromMimeData(&limpo);
}

// ---- TDBGrid

namespace {

// The record indicator: on the current record's row an arrow while browsing, an I-beam
// while it is edited, an asterisk while it is inserted; the other rows show nothing.
class IndicadorRegistro : public QHeaderView {
public:
    explicit IndicadorRegistro(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {
        setFixedWidth(12);
        setSectionsClickable(false);
        setSectionResizeMode(QHeaderView::Fixed);
    }

protected:
    void paintSection(QPainter* p, const QRect& rect, int logicalIndex) const override {
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = rect;
        opt.section = logicalIndex;
        opt.text.clear();
        // The style puts back the clip it found; without one it would clip everything after.
        p->setClipRect(rect);
        style()->drawControl(QStyle::CE_Header, &opt, p, this);
        const auto* modelo = qobject_cast<const plat::RecordSetModel*>(model());
        const plat::RecordSet* ds = modelo ? modelo->dataSet() : nullptr;
        if (!ds || ds->recNo() - 1 != logicalIndex) return;
        p->save();
        p->setRenderHint(QPainter::Antialiasing, false);
        p->setPen(Qt::black);
        p->setBrush(Qt::black);
        const QPoint c = rect.center();
        switch (ds->state()) {
            case plat::DataSetState::Edit:
                p->drawLine(c.x(), c.y() - 4, c.x(), c.y() + 4);
                p->drawLine(c.x() - 2, c.y() - 4, c.x() + 2, c.y() - 4);
                p->drawLine(c.x() - 2, c.y() + 4, c.x() + 2, c.y() + 4);
                break;
            case plat::DataSetState::Insert:
                p->drawLine(c.x(), c.y() - 3, c.x(), c.y() + 3);
                p->drawLine(c.x() - 3, c.y(), c.x() + 3, c.y());
                p->drawLine(c.x() - 2, c.y() - 2, c.x() + 2, c.y() + 2);
                p->drawLine(c.x() - 2, c.y() + 2, c.x() + 2, c.y() - 2);
                break;
            default: {
                const QPoint seta[] = {{c.x() - 2, c.y() - 4}, {c.x() + 2, c.y()},
                                       {c.x() - 2, c.y() + 4}};
                p->drawPolygon(seta, 3);
                break;
            }
        }
        p->restore();
    }
};

bool teclaDeMovimento(int tecla) {
    switch (tecla) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return true;
        default:
            return false;
    }
}

// Puts the filter in front of the editor's others (the last installed is asked first): the
// delegate's own filter, installed again, would otherwise hear of the keys and the focus first.
void filtroNaFrente(QWidget* editor, QObject* filtro) {
    editor->removeEventFilter(filtro);
    editor->installEventFilter(filtro);
}

// A grid disabled while its window edits a record keeps titles that read (4.5:1) on their
// face, drawn by the look or by the platform, yet greyer than the enabled ones.
void titulosLegiveis(QHeaderView* cabecalho) {
    QPalette p = cabecalho->palette();
    const QColor cinza = CorLegivel(
        p.color(QPalette::Disabled, QPalette::ButtonText), p.color(QPalette::Active, QPalette::ButtonText),
        {xp::cor(xp::Cor::clGridHeaderFace), p.color(QPalette::Disabled, QPalette::Button)}, 4.5);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, cinza);
    cabecalho->setPalette(p);
}

}  // namespace

TDBGrid::TDBGrid(QWidget* parent) : QTableView(parent) {
    setVerticalHeader(new IndicadorRegistro(this));
    titulosLegiveis(horizontalHeader());
    // A title click selects no column (it would move the current cell past an open editor).
    horizontalHeader()->setSectionsClickable(false);
}

TDBGrid::~TDBGrid() {
    // The model goes while the grid is whole: as a child it would outlive the view's part.
    delete FModel;
}

void TDBGrid::setDataSource(plat::DataSource* source, std::vector<plat::GridColumn> columns) {
    delete FModel;
    FModel = new plat::RecordSetModel(source, this);
    if (!columns.empty()) FModel->setColumns(std::move(columns));
    FModel->attachView(this);
    // The same painting, with cell editors that take only what the field can hold.
    QAbstractItemDelegate* pintura = itemDelegate();
    setItemDelegate(new TDelegateCelula(this));
    delete pintura;
    connect(FModel, &plat::RecordSetModel::editRefused, this, [this] { FRecusou = true; });
    // The indicator follows the cursor and the record's state.
    QWidget* indicador = verticalHeader()->viewport();
    connect(FModel, &plat::RecordSetModel::currentRecordChanged, indicador,
            qOverload<>(&QWidget::update));
    connect(FModel, &QAbstractItemModel::dataChanged, indicador, qOverload<>(&QWidget::update));
}

QWidget* TDBGrid::Editor() const {
    return FCelula.isValid() ? indexWidget(FCelula) : nullptr;
}

bool TDBGrid::GravaEditor() {
    QWidget* editor = Editor();
    if (!editor) return true;
    commitData(editor);
    if (FRecusou) {
        editor->setFocus(Qt::OtherFocusReason);
        return false;
    }
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void TDBGrid::DescartaEditor() {
    if (QWidget* editor = Editor()) closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void TDBGrid::commitData(QWidget* editor) {
    FRecusou = false;
    FGravando = editor;
    QTableView::commitData(editor);
    FGravando = nullptr;
    // The delegate's own filter went back in front of ours while it wrote.
    filtroNaFrente(editor, this);
}

void TDBGrid::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                          const QList<int>& roles) {
    if (!FGravando) {
        QTableView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    // The row entering edit state while the editor is written would put the field's former
    // value into it: the typed text stays until the field has taken it (or refused it, with
    // the text still there to correct).
    const QMetaProperty valor = FGravando->metaObject()->userProperty();
    const QVariant digitado = valor.read(FGravando);
    QTableView::dataChanged(topLeft, bottomRight, roles);
    valor.write(FGravando, digitado);
}

void TDBGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (FRecusou && hint != QAbstractItemDelegate::RevertModelCache) {
        // The text stays for the user to correct.
        editor->setFocus(Qt::OtherFocusReason);
        return;
    }
    FRecusou = false;
    QTableView::closeEditor(editor, hint);
}

bool TDBGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!QTableView::edit(index, trigger, event)) return false;
    if (QWidget* editor = indexWidget(index)) {
        FCelula = index;
        filtroNaFrente(editor, this);
    }
    return true;
}

bool TDBGrid::eventFilter(QObject* watched, QEvent* event) {
    QWidget* editor = Editor();
    if (event->type() == QEvent::FocusOut && watched == editor && !FRepassando) {
        // Losing the focus writes nothing: the grid's moves and the window's buttons
        // (Confirmar, Cancelar) decide what becomes of the text, where the delegate would
        // write it and close the editor even when the field refused it. The editor alone
        // hears of it.
        QAbstractItemDelegate* delegado = itemDelegateForIndex(FCelula);
        const QScopedValueRollback<bool> repassando(FRepassando, true);
        editor->removeEventFilter(delegado);
        QCoreApplication::sendEvent(editor, event);
        editor->installEventFilter(delegado);
        filtroNaFrente(editor, this);
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void TDBGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // The grid given the focus while a cell is open (after a box, a button): the cell's.
    QWidget* editor = state() == EditingState ? Editor() : nullptr;
    if (editor) editor->setFocus(event->reason());
}

void TDBGrid::mousePressEvent(QMouseEvent* event) {
    if (Editor() && indexAt(event->position().toPoint()) != FCelula && !GravaEditor()) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void TDBGrid::keyPressEvent(QKeyEvent* event) {
    if (teclaDeMovimento(event->key()) && Editor() && !GravaEditor()) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

QModelIndex TDBGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex atual = currentIndex();
    const int linhas = model() ? model()->rowCount() : 0;
    const int colunas = model() ? model()->columnCount() : 0;
    if (atual.isValid() && linhas > 0 && colunas > 0) {
        if (selectionBehavior() == SelectRows && (action == MoveHome || action == MoveEnd))
            return model()->index(action == MoveHome ? 0 : linhas - 1, atual.column());
        if (action == MoveNext && atual.row() == linhas - 1 && atual.column() == colunas - 1)
            return atual;
        if (action == MovePrevious && atual.row() == 0 && atual.column() == 0) return atual;
    }
    return QTableView::moveCursor(action, modifiers);
}

void TDBGrid::keyboardSearch(const QString&) {}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    emit DblClick();
}
