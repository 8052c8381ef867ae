#include "controls/DBControles.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>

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
    if (t != text()) setText(t);
    if (hasFocus() && !FDataLink.editing()) selectAll();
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

TDBGrid::TDBGrid(QWidget* parent) : QTableView(parent) {}

TDBGrid::~TDBGrid() = default;

void TDBGrid::setDataSource(plat::DataSource* source, std::vector<plat::GridColumn> columns) {
    delete FModel;
    FModel = new plat::RecordSetModel(source, this);
    if (!columns.empty()) FModel->setColumns(std::move(columns));
    FModel->attachView(this);
    // The same painting, with cell editors that take only what the field can hold.
    QAbstractItemDelegate* pintura = itemDelegate();
    setItemDelegate(new TDelegateCelula(this));
    delete pintura;
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    emit DblClick();
}
