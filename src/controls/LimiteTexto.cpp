/*
 * Keeps text controls to what Windows-1252 can encode and to a field's length. Typed keys and
 * input-method text pass an event filter that is installed once per control. The whole new text of
 * a line edit passes TValidadorTexto, which rewrites the text instead of refusing it. LimitaTexto
 * sets both on a line edit, or only the filter on a memo, and TDelegateCelula does this for each
 * grid cell editor.
 */
#include "controls/LimiteTexto.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

#include "platform/Field.h"
#include "platform/Win1252.h"

namespace {

// A literal '?' is kept; any other character fits only when it does not encode to '?', which marks
// one the code page lacks.
bool cabe(QChar c) {
    return c == QLatin1Char('?') || plat::win1252::encodeChar(c) != '?';
}

// Typed keys and input-method text reach the control without what the code page lacks.
// A key is refused whole, so that it does not replace a selection with nothing.
class FiltroTeclas : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const QString t = static_cast<QKeyEvent*>(e)->text();
            // Returning true swallows the key before the control sees it.
            if (TextoWin1252(t) != t) return true;
        } else if (e->type() == QEvent::InputMethod) {
            auto* im = static_cast<QInputMethodEvent*>(e);
            const QString limpo = TextoWin1252(im->commitString());
            // The start and length go back unchanged, so the cleaned text still replaces the same
            // pre-edit range.
            if (limpo != im->commitString())
                im->setCommitString(limpo, im->replacementStart(), im->replacementLength());
        }
        return QObject::eventFilter(alvo, e);
    }
};

const char* const kFiltrado = "novraTextoWin1252";

void filtraTeclas(QWidget* controle) {
    // The property marks the control, so a second LimitaTexto adds no second filter; the filter is
    // the control's child and goes with it.
    if (controle->property(kFiltrado).toBool()) return;
    controle->setProperty(kFiltrado, true);
    controle->installEventFilter(new FiltroTeclas(controle));
}

}  // namespace

int TamanhoTexto(const plat::Field* campo) {
    return campo && campo->type() == plat::FieldType::String && campo->size() > 0 ? campo->size()
                                                                                  : 0;
}

QString TextoWin1252(const QString& texto) {
    QString limpo;
    limpo.reserve(texto.size());
    for (QChar c : texto)
        if (cabe(c)) limpo.append(c);
    return limpo;
}

TValidadorTexto::TValidadorTexto(int maximo, QObject* parent)
    : QValidator(parent), maximo_(maximo) {}

// Never returns Invalid: the text is rewritten. With maximo 5, "abcd" and "xyz" pasted at 2, texto
// is "abxyzcd" with pos 5; two characters are over, so "yz" before the cursor go, giving "abxcd"
// with the cursor at 3.
QValidator::State TValidadorTexto::validate(QString& texto, int& pos) const {
    QString limpo;
    limpo.reserve(texto.size());
    int cursor = pos;
    for (int i = 0; i < texto.size(); ++i) {
        if (cabe(texto.at(i)))
            limpo.append(texto.at(i));
        else if (i < pos)
            --cursor;
    }
    if (maximo_ > 0 && limpo.size() > maximo_) {
        const int antes = std::min<int>(int(limpo.size()) - maximo_, cursor);
        limpo.remove(cursor - antes, antes);
        cursor -= antes;
        // When the cursor had fewer characters before it than the excess, the rest is cut from the
        // end.
        limpo.truncate(maximo_);
    }
    if (limpo != texto) {
        texto = limpo;
        pos = std::min<int>(cursor, int(limpo.size()));
    }
    return Acceptable;
}

void LimitaTexto(QLineEdit* edit, int maximo) {
    // The validator holds the length: a QLineEdit cuts pasted text at its own length before
    // the validator could take out the characters that would not be kept.
    if (auto* v = dynamic_cast<TValidadorTexto*>(const_cast<QValidator*>(edit->validator()))) {
        v->setMaximo(maximo);
        return;
    }
    edit->setValidator(new TValidadorTexto(maximo, edit));
    filtraTeclas(edit);
}

void LimitaTexto(QPlainTextEdit* memo) {
    filtraTeclas(memo);
}

QWidget* TDelegateCelula::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    QWidget* editor = plat::RecordSetDelegate::createEditor(parent, option, index);
    const auto* modelo = qobject_cast<const plat::RecordSetModel*>(index.model());
    if (auto* edit = qobject_cast<QLineEdit*>(editor); edit && modelo)
        LimitaTexto(edit, TamanhoTexto(modelo->columnField(index.column())));
    return editor;
}
