#pragma once
// What a text control may take: characters of Windows-1252 only (the connection's
// character set; any other would be stored as "?" while the screen still showed it) and at
// most the field's length. A refused character never enters the control; pasted or dropped
// text keeps its other characters and is cut at the length.
#include <QValidator>

#include "platform/RecordSetModel.h"

class QLineEdit;
class QPlainTextEdit;

namespace plat {
class Field;
}

// The most characters a control may hold for a field: a text field's size, else 0 (none).
int TamanhoTexto(const plat::Field* campo);

// The text without the characters Windows-1252 lacks.
QString TextoWin1252(const QString& texto);

// Takes out of an edit's new text what the code page lacks, then cuts what passes the
// length from the end of what was just inserted (before the cursor), as a length limit does.
class TValidadorTexto : public QValidator {
public:
    TValidadorTexto(int maximo, QObject* parent);
    int maximo() const { return maximo_; }
    void setMaximo(int maximo) { maximo_ = maximo; }
    State validate(QString& texto, int& pos) const override;

private:
    int maximo_;  // 0: no limit
};

// Makes the edit take only what a field of that length can hold (again: a new length).
void LimitaTexto(QLineEdit* edit, int maximo);
// A memo takes any length; typed characters the code page lacks are refused. Pasted text
// goes through TextoWin1252 in the memo's own insertFromMimeData.
void LimitaTexto(QPlainTextEdit* memo);

// The grid's cell painter whose editors take only what the cell's field can hold.
class TDelegateCelula : public plat::RecordSetDelegate {
public:
    using plat::RecordSetDelegate::RecordSetDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
};
