/*
 * Drives one generation the way a person would, with no person present. RespostasGeracao installs
 * itself as the dialog service and records and answers each dialog. preencherJanela sets the
 * window's combos, fields and checkbox from OpcoesGeracao and collects each option the window does
 * not offer. executarGeracao builds and shows the window and fills it. If anything was refused, it
 * stops there; otherwise it clicks the generate or payables button and reads back the file list
 * and the overall progress bar.
 */
#include "support/GeracaoHeadless.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPageLayout>
#include <QPointer>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include "controls/DateRules.h"
#include "controls/EvDateEdit.h"
#include "core/Geral.h"
#include "generator/DmGerador.h"
#include "generator/FrmGerador.h"

namespace testsupport {

// Installs this object as the dialog service for as long as it lives, and the destructor sets the
// service back to null.
RespostasGeracao::RespostasGeracao(bool s) : sim(s), anterior_(&plat::dialogs()) {
    plat::setDialogs(this);
}

RespostasGeracao::~RespostasGeracao() {
    plat::setDialogs(nullptr);
}

int RespostasGeracao::messageDlg(const QString& text, plat::MsgDlgType, plat::MsgDlgButtons buttons,
                                 unsigned defaultButton) {
    mensagens << text;
    botoesPadrao.push_back(defaultButton);
    if (aoMostrar) aoMostrar(text);
    // Only a dialog that offers Yes is answered with the `sim` choice: with sim false, a Yes/No
    // question gets mrNo. Every other dialog gets mrOk.
    if (buttons & plat::mbYes) return sim ? plat::mrYes : plat::mrNo;
    return plat::mrOk;
}

int RespostasGeracao::messageBox(const QString& text, const QString&, plat::MsgIcon,
                                 plat::MsgDlgButtons buttons, unsigned defaultButton) {
    return messageDlg(text, plat::MsgDlgType::Custom, buttons, defaultButton);
}

QString RespostasGeracao::selectFolder(const QString& caption, const QString&) {
    pastasPedidas << caption;
    return {};
}

void RespostasGeracao::previewReport(const QString&, const QPageLayout& page,
                                     const std::function<void(QPrinter*)>& render, QWidget* owner) {
    ++relatorios;
    donoRelatorio = owner;
    // The wrapper sets the page layout on the printer before rendering, as the preview does. It
    // holds `page` and `render` by reference, so it is valid only while onPreview runs.
    if (onPreview)
        onPreview([&page, &render](QPrinter* printer) {
            printer->setPageLayout(page);
            render(printer);
        });
}

int RespostasGeracao::execModal(QDialog&) {
    // Every modal dialog is cancelled without being shown.
    return plat::mrCancel;
}

std::vector<LinhaArquivo> linhasDaLista(const TFrmGerador& janela) {
    std::vector<LinhaArquivo> linhas;
    for (int i = 0; i < janela.lstArqs->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = janela.lstArqs->topLevelItem(i);
        LinhaArquivo l{it->text(0), it->text(1), it->text(2),
                       it->text(3), it->text(4), it->text(5)};
        const QVariant imagem = it->data(0, Qt::UserRole);
        // An item whose column 0 has no UserRole data gets imagem -1.
        l.imagem = imagem.isValid() ? imagem.toInt() : -1;
        linhas.push_back(l);
    }
    return linhas;
}

QString preencherJanela(TFrmGerador& janela, const OpcoesGeracao& o) {
    // Replaces the module's date source only when a date is given; an invalid `hoje` keeps the
    // real date.
    if (o.hoje.isValid()) janela.dmGerador()->Hoje = [d = o.hoje] { return d; };
    janela.dmGerador()->AtualizarJanela = o.atualizarJanela;
    const QString ano = janela.dmGerador()->Ano;
    QStringList recusas;
    const auto escolher = [](QComboBox* cb, const QString& prefixo) {
        for (int i = 0; i < cb->count(); ++i)
            if (cb->itemText(i).startsWith(prefixo)) {
                cb->setCurrentIndex(i);
                return true;
            }
        return false;
    };
    // Combo items are matched by prefix, so periodo "03" selects the first item that starts with
    // "03 - ".
    if (!escolher(janela.CbRef, o.periodo + QStringLiteral(" - ")))
        recusas << QStringLiteral("period %1 is not offered in %2").arg(o.periodo, ano);
    // Entity codes are padded to five digits, so 12 is looked up as "00012". An entidade of -1
    // leaves the combo as it is.
    if (o.entidade >= 0 && !escolher(janela.CbEnt, ZerosEsquerda(QString::number(o.entidade), 5)))
        recusas << QStringLiteral("entity %1 is not offered in %2").arg(o.entidade).arg(ano);
    janela.EdtLocal->setText(o.pastaSaida);
    janela.edtNomeContrInterno->setText(o.controlador);
    janela.edtCpfContrInterno->setText(o.cpf);
    // Dates are refused, not ignored, when the date panel is hidden for the chosen period.
    if ((o.dataInicial.isValid() || o.dataFinal.isValid()) && janela.pnlData->isHidden())
        recusas << QStringLiteral("start and end dates are not offered for period %1 in %2")
                       .arg(o.periodo, ano);
    if (o.dataInicial.isValid()) janela.EvDataIni->setDateValue(DateToDateValue(o.dataInicial));
    if (o.dataFinal.isValid()) janela.EvDataFim->setDateValue(DateToDateValue(o.dataFinal));
    // A hidden checkbox only refuses a request for a non-consolidated run; a consolidated request
    // passes unchanged.
    if (!janela.chkConsolidado->isHidden())
        janela.chkConsolidado->setChecked(o.consolidado);
    else if (!o.consolidado)
        recusas
            << QStringLiteral("the consolidated closing's option is not offered in %1").arg(ano);
    if (o.exigibilidade && !janela.BtnExigibilidade->isEnabled())
        recusas << QStringLiteral("the payables run is not offered for period %1").arg(o.periodo);
    return recusas.join(QStringLiteral("; "));
}

ResultadoGeracao executarGeracao(plat::FbConnection& conexao, const OpcoesGeracao& o) {
    // QPointer lets the aCadaArquivo callback reach the window through a pointer that becomes null
    // if the window is destroyed.
    QPointer<TFrmGerador> janela = new TFrmGerador(conexao);
    janela->resize(1200, 800);
    janela->show();
    ResultadoGeracao r;
    r.recusa = preencherJanela(*janela, o);
    // A refused run deletes the window without clicking anything, and returns only the refusal
    // text.
    if (!r.recusa.isEmpty()) {
        delete janela.data();
        return r;
    }
    if (o.antes) o.antes(*janela);
    QMetaObject::Connection aCada;
    if (o.aCadaArquivo)
        aCada = QObject::connect(janela->lstArqs->model(), &QAbstractItemModel::rowsInserted,
                                 janela, [&o, &janela] { o.aCadaArquivo(*janela); });
    (o.exigibilidade ? janela->BtnExigibilidade : janela->RzBitBtn1)->click();
    r.linhas = linhasDaLista(*janela);
    r.totalGeral = janela->p3->maximum();
    r.posicaoGeral = janela->p3->value();
    // Disconnects before closing, so the callback is not called while the window is being closed
    // and deleted.
    QObject::disconnect(aCada);
    janela->close();
    delete janela.data();
    return r;
}

}  // namespace testsupport
