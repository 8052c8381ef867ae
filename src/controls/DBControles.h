#pragma once
// The data-aware edit, drop-down list, memo and grid of the maintenance windows. Each shows
// one field (the grid: the rows) of a data source's record set through a field link:
// read-only until the record edits; the first key typed into a browsing record puts it
// into edit state (when the data source edits automatically) and is kept; the control's
// text goes into the field on leaving the control and before every post. The edits, the
// memo and the grid's cell editors take only what the field can hold (LimiteTexto.h).
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

#include "platform/FieldDataLink.h"
#include "platform/RecordSetModel.h"

class QFocusEvent;
class QKeyEvent;

// Whether a key changes a control's text (and so must first put the record into edit
// state): printable text, Backspace, Delete, paste and cut; Enter too for a memo.
bool TeclaAlteraTexto(const QKeyEvent* event, bool memo = false);

// On leaving a control for another one, its text goes into the field; false when the
// field refused it and the control keeps the focus.
bool GravaAoSair(QWidget* controle, plat::FieldDataLink& link, QFocusEvent* event);

// What every data-aware control holds: its field link, by data source and field name.
template <class Base>
class TControleDB : public Base {
public:
    using Base::Base;
    // The link's callbacks call into the derived control, already destroyed by now.
    ~TControleDB() override { FDataLink.leaveDataSource(); }

    plat::DataSource* DataSource() const { return FDataLink.dataSource(); }
    void setDataSource(plat::DataSource* source) { FDataLink.setDataSource(source); }
    QString DataField() const { return FDataLink.fieldName(); }
    void setDataField(const QString& name) { FDataLink.setFieldName(name); }
    plat::Field* Field() const { return FDataLink.field(); }
    plat::FieldDataLink& DataLink() { return FDataLink; }

protected:
    void focusOutEvent(QFocusEvent* event) override {
        if (GravaAoSair(this, FDataLink, event)) Base::focusOutEvent(event);
    }

    plat::FieldDataLink FDataLink;
    bool FMostrando = false;  // the control shows the field's value; the user is not typing
};

// Its text shows from the first character (browsing, entered by Tab with the whole text
// selected, and after it is left), and a text the edit cuts shows whole on hover.
class TDBEdit : public TControleDB<QLineEdit> {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget* parent = nullptr);

    // Whether the edit's width cuts its text.
    bool TextoCortado() const;

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void DataChange();
    void SelecionaDoInicio();
};

// A drop-down list (no typing of its own): the field holds the chosen item's text; a text
// that is no item shows no item.
class TDBComboBox : public TControleDB<QComboBox> {
    Q_OBJECT
public:
    explicit TDBComboBox(QWidget* parent = nullptr);

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void DataChange();
    bool PodeMudar();
};

// A memo over a long-text field; it keeps Enter. Lines are stored with CR LF, as the
// suite's other programs write them.
class TDBMemo : public TControleDB<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit TDBMemo(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void DataChange();
};

// A grid over a data source: a table view on the record-set model, whose current row and
// the record set's cursor follow each other. Keys move as in a grid: Up, Down, PgUp, PgDn
// between rows (Home and End too while whole rows are selected), Left, Right and Tab
// between cells, never round from the last cell to the first; typing searches nothing.
// An open cell editor is written into its field before the grid moves elsewhere and by
// GravaEditor (Enter and Tab in the editor write it too); a text the field refuses keeps
// the editor open with that text and the grid where it was. The editor losing the focus
// writes nothing by itself. The vertical header is the record indicator.
class TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* parent = nullptr);
    ~TDBGrid() override;

    plat::DataSource* DataSource() const { return FModel ? FModel->dataSource() : nullptr; }
    // Binds the grid (and its columns, when given) to a data source.
    void setDataSource(plat::DataSource* source, std::vector<plat::GridColumn> columns = {});
    plat::RecordSetModel* Modelo() const { return FModel; }

    // The open cell editor, or nullptr.
    QWidget* Editor() const;
    // Writes the open cell editor's text into its field and closes the editor; false when
    // the field refused it (the editor stays open, focused, with the text). True when no
    // editor is open.
    bool GravaEditor();
    // Closes the open cell editor, dropping its text.
    void DescartaEditor();
    using QTableView::edit;

signals:
    void DblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyboardSearch(const QString& search) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

protected slots:
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;

private:
    plat::RecordSetModel* FModel = nullptr;
    QPersistentModelIndex FCelula;  // the cell whose editor is open
    bool FRecusou = false;          // the last commit was refused
    QWidget* FGravando = nullptr;   // the editor whose text is being written
    bool FRepassando = false;       // the editor's focus-out is passed to it alone
};

// A control's text is written into its field when the focus leaves it for another control
// of the window: a refusal keeps the text selected and the focus, and goes on to the
// program's exception handler. False when it was refused.
bool GravaAoSair(QWidget* controle, plat::FieldDataLink& link, QFocusEvent* event);
