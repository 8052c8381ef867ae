// The window command protocol (the module drives the window's controls only through `tela`)
// and the module parameters file NOVRAPARAM.INI.
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "controls/EvDateEdit.h"
#include "core/CaminhoLocal.h"
#include "core/Caminhos.h"
#include "core/Geral.h"
#include "core/Mensagens.h"
#include "generator/DmGerador.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "platform/RecordSet.h"
#include "platform/Value.h"

namespace {

// Section names shared by lerParametros and gravarParametros, so a value is read back from the
// same section it was written to.
const QString kSecaoVesko = QStringLiteral("VESKO");
const QString kSecaoControlador = QStringLiteral("CONTROLADOR INTERNO");

// The whole number a command value holds; the platform's conversion error otherwise.
int inteiro(const QVariant& valor) {
    // Integer and boolean variants convert directly (a boolean gives 0 or 1); anything else goes
    // through its text. For example " 12 " trims to 12, while "abc" or an empty value throws.
    if (valor.typeId() == QMetaType::Int || valor.typeId() == QMetaType::LongLong ||
        valor.typeId() == QMetaType::Bool)
        return valor.toInt();
    bool ok = false;
    const int n = valor.toString().trimmed().toInt(&ok);
    if (!ok)
        throw plat::EConvertError(
            QStringLiteral("'%1' is not a valid integer value").arg(valor.toString()));
    return n;
}

// Compares the object's exact meta-object, so a subclass of `classe` does not match. This is
// unlike qobject_cast, which accepts subclasses.
bool exatamente(const QObject* o, const QMetaObject& classe) {
    return o->metaObject() == &classe;
}

}  // namespace

// Does nothing unless `barra` is a QProgressBar; unknown verbs are ignored. INCREMENTAR and
// POSICAO go through QProgressBar::setValue, which leaves the value unchanged when it falls
// outside the range.
void TdmGerador::comandoProgresso(const QString& verbo, const QVariant& valor, QObject* barra) {
    auto* p = qobject_cast<QProgressBar*>(barra);
    if (!p) return;
    if (verbo == QLatin1String("TOTAL")) {
        p->setRange(0, inteiro(valor));
        // After a reset a QProgressBar holds minimum - 1 (-1 for a 0-based range); this starts the
        // new total at 0 instead.
        if (p->value() < 0) p->setValue(0);
    } else if (verbo == QLatin1String("POSICAO")) {
        p->setValue(inteiro(valor));
    } else if (verbo == QLatin1String("INCREMENTAR")) {
        // Counting from the minimum means a bar still at its reset value of -1 with minimum 0 goes
        // to 1, not 0. The first increment therefore always shows one step.
        p->setValue(std::max(p->value(), p->minimum()) + 1);
    }
}

void TdmGerador::comandoLista(const QString& verbo, QObject* lista) {
    auto* l = qobject_cast<QTreeWidget*>(lista);
    // LIMPAR is the only verb; anything else, or a control that is not a QTreeWidget, leaves the
    // list alone.
    if (!l || verbo != QLatin1String("LIMPAR")) return;
    // The per-file bars are the list's own children over the Status cells.
    const auto barras = l->viewport()->findChildren<QProgressBar*>(Qt::FindDirectChildrenOnly);
    // Only direct children of the viewport are deleted, so the bars go before `clear()` removes
    // the rows they sit over.
    for (QProgressBar* b : barras) delete b;
    l->clear();
    // Nulled together with the list's contents, so later use of ilst and pb starts from null
    // rather than from the emptied list.
    ilst = nullptr;
    pb = nullptr;
}

void TdmGerador::comandoBotao(const QString& verbo, const QVariant& valor, QObject* botao) {
    if (!botao) return;
    // Only the bit button and the rapid-fire button, not a class derived from them.
    if (!exatamente(botao, QPushButton::staticMetaObject) &&
        !exatamente(botao, QToolButton::staticMetaObject))
        return;
    // The exact-type check above leaves only QPushButton or QToolButton, both QAbstractButton,
    // which is what makes this static_cast valid.
    auto* b = static_cast<QAbstractButton*>(botao);
    if (verbo == QLatin1String("CLICK"))
        b->click();
    else if (verbo == QLatin1String("HABILITAR"))
        b->setEnabled(valor.toBool());
}

// `resultado` is written only by PEGA_DATA and PEGA_TEXTO; for other verbs or rejected controls it
// keeps whatever the caller passed in.
void TdmGerador::comandoEdit(const QString& verbo, const QVariant& valor, QVariant& resultado,
                             QObject* edit) {
    if (!edit) return;
    // Handled before the exact-type filter, so any TEvDateEdit, subclass included, can report its
    // date.
    if (verbo == QLatin1String("PEGA_DATA")) {
        if (auto* d = qobject_cast<TEvDateEdit*>(edit)) resultado = d->DateValue();
        return;
    }
    // The plain edit and the masked edit (both QLineEdit here) and the date edit.
    const bool dataEdit = exatamente(edit, TEvDateEdit::staticMetaObject);
    // Any other exact type, such as a QLineEdit subclass, gets no command at all.
    if (!dataEdit && !exatamente(edit, QLineEdit::staticMetaObject)) return;
    auto* e = static_cast<QLineEdit*>(edit);
    if (verbo == QLatin1String("PEGA_TEXTO"))
        resultado = dataEdit ? static_cast<TEvDateEdit*>(e)->DateText() : e->text();
    else if (verbo == QLatin1String("FOCO"))
        e->setFocus();
    else if (verbo == QLatin1String("HABILITAR"))
        e->setEnabled(valor.toBool());
}

// `resultado` is cleared first, so every verb except PEGA_INDEX and PEGA_TEXTO, and any control
// that is not a QComboBox, hands back an empty string.
void TdmGerador::comandoCombo(const QString& verbo, const QVariant& valor, QString& resultado,
                              QObject* combo) {
    resultado.clear();
    auto* c = qobject_cast<QComboBox*>(combo);
    if (!c) return;
    if (verbo == QLatin1String("LIMPAR"))
        c->clear();
    else if (verbo == QLatin1String("ADD_ITEM"))
        c->addItem(valor.toString());
    else if (verbo == QLatin1String("SET_INDEX"))
        c->setCurrentIndex(inteiro(valor));
    else if (verbo == QLatin1String("PEGA_INDEX"))
        resultado = QString::number(c->currentIndex());
    else if (verbo == QLatin1String("PEGA_TEXTO"))
        resultado = c->currentText();
    else if (verbo == QLatin1String("FOCO"))
        c->setFocus();
    else if (verbo == QLatin1String("HABILITAR"))
        c->setEnabled(valor.toBool());
}

// Fills the period combo with fixed entries and the entity combo from TABEMPRESA, then applies the
// saved parameters. All control access goes through `tela`, so `tela` must be wired before this
// runs.
void TdmGerador::iniciaForm() {
    QString r;
    comandoCombo(QStringLiteral("LIMPAR"), {}, r, tela.cbRef);
    static const char* const periodos[] = {"00 - ORÇAMENTO",
                                           "01 - BIMESTRE",
                                           "02 - BIMESTRE",
                                           "03 - BIMESTRE",
                                           "04 - BIMESTRE",
                                           "05 - BIMESTRE",
                                           "06 - BIMESTRE",
                                           "...................................",
                                           "07 - ENCERRAMENTO DO EXERCÍCIO"};
    for (const char* p : periodos)
        comandoCombo(QStringLiteral("ADD_ITEM"), QString::fromUtf8(p), r, tela.cbRef);
    // Index -1 leaves the period combo with nothing selected until the user picks one.
    comandoCombo(QStringLiteral("SET_INDEX"), -1, r, tela.cbRef);

    const QString empresa =
        plat::fieldText(valorConsulta(QStringLiteral("SELECT EMPRESA FROM CADCLI"))).trimmed();

    comandoCombo(QStringLiteral("LIMPAR"), {}, r, tela.cbEnt);
    // From 2021 on, a consolidated entry takes row 0 and the entities start at row 1.
    const bool consolidado = Ano.toInt() >= 2021;
    if (consolidado)
        comandoCombo(QStringLiteral("ADD_ITEM"), QStringLiteral("00000 - CONSOLIDADO"), r,
                     tela.cbEnt);
    plat::RecordSet& ent = *cdsEnt_;
    abrir(ent, QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY  NOME ASC"));
    int selecionada = 0;
    // `linha` tracks the combo row of each entity because the consolidated entry, when present,
    // shifts them by one. It is advanced in the loop header together with `ent.next()`.
    int linha = consolidado ? 1 : 0;
    for (ent.first(); !ent.eof(); ent.next(), ++linha) {
        const QString codigo = ent.fieldByName(QStringLiteral("EMPRESA")).text().trimmed();
        comandoCombo(QStringLiteral("ADD_ITEM"),
                     ZerosEsquerda(codigo, 5) + QStringLiteral(" - ") +
                         ent.fieldByName(QStringLiteral("NOME")).text(),
                     r, tela.cbEnt);
        // With no stored company, or no match, `selecionada` stays 0, which selects the
        // consolidated entry or the first entity.
        if (!empresa.isEmpty() && codigo == empresa) selecionada = linha;
    }
    comandoCombo(QStringLiteral("SET_INDEX"), selecionada, r, tela.cbEnt);
    ent.close();
    // Runs last, so a valid saved UNIDADE index overrides the selection made from CADCLI.
    lerParametros();
}

// The parameters file lives in the local counterpart of the "D" path, so reads and writes use the
// same location.
QString TdmGerador::arquivoParametros() {
    return ArquivoNoDiretorio(CaminhoLocal(RetornaCaminho(QStringLiteral("D"))),
                              QStringLiteral("NOVRAPARAM.INI"));
}

// Missing keys read as empty strings, which empties the edits rather than keeping what they
// showed.
void TdmGerador::lerParametros() {
    const plat::IniFile ini(arquivoParametros());
    if (auto* e = qobject_cast<QLineEdit*>(tela.edtLocal))
        e->setText(ini.readString(kSecaoVesko, QStringLiteral("CAMINHO"), QString()));
    const QString unidade = ini.readString(kSecaoVesko, QStringLiteral("UNIDADE"), QString());
    // A value with no digits is skipped entirely and the entity selection from iniciaForm stays.
    if (!SomenteNumeros(unidade).trimmed().isEmpty()) {
        // A position that is not a whole number or lies beyond the list keeps the default.
        bool ok = false;
        const int indice = unidade.trimmed().toInt(&ok);
        auto* cb = qobject_cast<QComboBox*>(tela.cbEnt);
        // gravarParametros writes -1 when nothing is selected; reading that back fails `indice >=
        // 0`, so no selection is forced.
        if (ok && cb && indice >= 0 && indice < cb->count()) cb->setCurrentIndex(indice);
    }
    if (auto* e = qobject_cast<QLineEdit*>(tela.edtNomeContrInterno))
        e->setText(ini.readString(kSecaoControlador, QStringLiteral("NOME"), QString()));
    if (auto* e = qobject_cast<QLineEdit*>(tela.edtCpfContrInterno))
        e->setText(ini.readString(kSecaoControlador, QStringLiteral("CPF"), QString()));
}

// All four values go out in one writeStrings call. The path and name pass through textoSemQuebras,
// which may show a warning during the save.
void TdmGerador::gravarParametros() {
    auto* cb = qobject_cast<QComboBox*>(tela.cbEnt);
    plat::IniFile(arquivoParametros())
        .writeStrings({
            {kSecaoVesko, QStringLiteral("CAMINHO"),
             textoSemQuebras(tela.edtLocal, "O local onde os arquivos são gerados")},
            {kSecaoVesko, QStringLiteral("Unidade"), QString::number(cb ? cb->currentIndex() : -1)},
            {kSecaoControlador, QStringLiteral("NOME"),
             textoSemQuebras(tela.edtNomeContrInterno, "O nome do(a) controlador(a) interno(a)")},
            {kSecaoControlador, QStringLiteral("CPF"), textoEdit(tela.edtCpfContrInterno)},
        });
}

// `oQue` names the field in the warning text.
QString TdmGerador::textoSemQuebras(QObject* edit, const char* oQue) {
    const QString texto = textoEdit(edit);
    const QString linha = plat::IniFile::singleLine(texto);
    // The common case: text without line breaks is returned untouched and no message appears.
    if (linha == texto) return texto;
    // A pasted line break would start a line of its own in the file: the edit shows what is
    // kept, and the user is told.
    if (auto* e = qobject_cast<QLineEdit*>(edit)) e->setText(linha);
    Mensagem(
        QString::fromUtf8(oQue) +
            QString::fromUtf8(" tinha quebra de linha, que foi retirada. Fica gravado como: ") +
            linha,
        plat::MsgDlgType::Warning, plat::mbOK);
    return linha;
}

// An edit that comandoEdit rejects leaves `r` invalid, and its toString() is empty.
QString TdmGerador::textoEdit(QObject* edit) {
    QVariant r;
    comandoEdit(QStringLiteral("PEGA_TEXTO"), {}, r, edit);
    return r.toString();
}

// Always ends with '/', so callers can append a file name directly; an empty edit gives "/".
QString TdmGerador::getCaminhoArquivos() {
    QString caminho = textoEdit(tela.edtLocal);
    if (!caminho.endsWith(QLatin1Char('/'))) caminho += QLatin1Char('/');
    return caminho;
}
