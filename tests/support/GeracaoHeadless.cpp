#include "support/GeracaoHeadless.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include "controls/DateRules.h"
#include "controls/EvDateEdit.h"
#include "core/Geral.h"
#include "generator/DmGerador.h"
#include "generator/FrmGerador.h"

namespace testsupport {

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

void RespostasGeracao::previewReport(const QString&, const std::function<void(QPrinter*)>& render) {
    ++relatorios;
    if (onPreview) onPreview(render);
}

int RespostasGeracao::execModal(QDialog&) {
    return plat::mrCancel;
}

std::vector<LinhaArquivo> linhasDaLista(const TFrmGerador& janela) {
    std::vector<LinhaArquivo> linhas;
    for (int i = 0; i < janela.lstArqs->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = janela.lstArqs->topLevelItem(i);
        LinhaArquivo l{it->text(0), it->text(1), it->text(2),
                       it->text(3), it->text(4), it->text(5)};
        const QVariant imagem = it->data(0, Qt::UserRole);
        l.imagem = imagem.isValid() ? imagem.toInt() : -1;
        linhas.push_back(l);
    }
    return linhas;
}

void preencherJanela(TFrmGerador& janela, const OpcoesGeracao& o) {
    if (o.hoje.isValid()) janela.dmGerador()->Hoje = [d = o.hoje] { return d; };
    janela.dmGerador()->AtualizarJanela = o.atualizarJanela;
    for (int i = 0; i < janela.CbRef->count(); ++i)
        if (janela.CbRef->itemText(i).startsWith(o.periodo + QStringLiteral(" - ")))
            janela.CbRef->setCurrentIndex(i);
    if (o.entidade >= 0) {
        const QString prefixo = ZerosEsquerda(QString::number(o.entidade), 5);
        for (int i = 0; i < janela.CbEnt->count(); ++i)
            if (janela.CbEnt->itemText(i).startsWith(prefixo)) janela.CbEnt->setCurrentIndex(i);
    }
    janela.EdtLocal->setText(o.pastaSaida);
    janela.edtNomeContrInterno->setText(o.controlador);
    janela.edtCpfContrInterno->setText(o.cpf);
    if (o.dataInicial.isValid()) janela.EvDataIni->setDateValue(DateToDateValue(o.dataInicial));
    if (o.dataFinal.isValid()) janela.EvDataFim->setDateValue(DateToDateValue(o.dataFinal));
    if (!janela.chkConsolidado->isHidden()) janela.chkConsolidado->setChecked(o.consolidado);
}

ResultadoGeracao executarGeracao(plat::FbConnection& conexao, const OpcoesGeracao& o) {
    QPointer<TFrmGerador> janela = new TFrmGerador(conexao);
    janela->resize(1200, 800);
    janela->show();
    preencherJanela(*janela, o);
    if (o.antes) o.antes(*janela);
    QMetaObject::Connection aCada;
    if (o.aCadaArquivo)
        aCada = QObject::connect(janela->lstArqs->model(), &QAbstractItemModel::rowsInserted,
                                 janela, [&o, &janela] { o.aCadaArquivo(*janela); });
    (o.exigibilidade ? janela->BtnExigibilidade : janela->RzBitBtn1)->click();
    ResultadoGeracao r;
    r.linhas = linhasDaLista(*janela);
    r.totalGeral = janela->p3->maximum();
    r.posicaoGeral = janela->p3->value();
    QObject::disconnect(aCada);
    janela->close();
    delete janela.data();
    return r;
}

}  // namespace testsupport
