// The producer frame: each file's line in the file list with its own progress bar, the query
// with the optional entity filter, the record-by-record progress, the error-log rows, the
// writing of the file and the completion of its line.
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QProgressBar>
#include <QTreeWidget>
#include <exception>

#include "core/ArquivoLog.h"
#include "core/Geral.h"
#include "core/RelLog.h"
#include "generator/Acp.h"
#include "generator/CourtXml.h"
#include "generator/DmGerador.h"
#include "generator/ImagensEstado.h"
#include "platform/Application.h"
#include "platform/Convert.h"
#include "platform/DataPacket.h"
#include "platform/RecordSet.h"
#include "platform/ReportRecordSet.h"
#include "platform/Value.h"

namespace {

enum Coluna { colArquivo, colStatus, colTipo, colRegistros, colData, colTamanho };

// Deletes every file of the folder whose name is this one in any case of its letters: the
// suite's folders were made where Orgao.XML and Orgao.xml are one file.
void apagarArquivo(const QString& pasta, const QString& nome) {
    QDir dir(pasta);
    if (!dir.exists()) return;
    const QStringList arquivos = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& a : arquivos)
        if (a.compare(nome, Qt::CaseInsensitive) == 0) dir.remove(a);
}

void estiloBarraArquivo(QProgressBar* pb) {
    pb->setTextVisible(true);
    pb->setAlignment(Qt::AlignCenter);
    pb->setStyleSheet(QStringLiteral(
        "QProgressBar { border: none; color: teal; font-family: Tahoma; background: white; }"
        "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #008080, stop:1 #000000); }"));
}

}  // namespace

void TdmGerador::iniciarArquivo(const QString& tipoArq, const QString& nomeArquivo) {
    if (Cancelar) return;
    apagarArquivo(Caminho, nomeArquivo);
    Arquivo = nomeArquivo;

    ilst = nullptr;
    pb = nullptr;
    auto* lista = qobject_cast<QTreeWidget*>(tela.lstArqs);
    if (lista) {
        ilst = new QTreeWidgetItem(lista, {nomeArquivo, QString(), tipoArq});
        lista->scrollToItem(ilst);
        // The bar covers the line's Status cell (placed once the list has scrolled).
        pbRect = lista->visualItemRect(ilst);
        const int esquerda = lista->header()->sectionViewportPosition(colStatus);
        pbRect.setLeft(esquerda);
        pbRect.setWidth(lista->header()->sectionSize(colStatus));
        pb = new QProgressBar(lista->viewport());
        estiloBarraArquivo(pb);
        pb->setGeometry(pbRect);
        pb->hide();
    }
    atualizarTela();
    if (lista) lista->setFocus();
    Erro = false;
    ErroTipo.clear();
}

plat::RecordSet& TdmGerador::abrirLayout(const DefinicaoLayout& definicao) {
    return _dmACP->abrirVazio(definicao);
}

void TdmGerador::abrirConsulta(const QString& sql, bool filtroEntidade) {
    atualizarTela();
    plat::RecordSet& rs = *cdsGeral_;
    rs.setFiltered(false);
    rs.setFilter(QString());
    rs.close();
    abrir(rs, sql);
    if (filtroEntidade) {
        if (Entidade.isEmpty()) Entidade = QStringLiteral("0");
        static const QRegularExpression outroDigito(QStringLiteral("[1-9]"));
        if (Entidade.contains(outroDigito)) {
            rs.setFilter(QStringLiteral("EMPRESA IN (") + Entidade + QStringLiteral(") "));
            rs.setFiltered(true);
            rs.first();
        }
    }
    pbTotal_ = rs.recordCount();
    pbPosicao_ = 0;
    pbPercentual_ = -1;
    if (pb) {
        pb->setRange(0, std::max(pbTotal_, 1));
        pb->setValue(0);
        pbPercentual_ = 0;
        pb->show();
    }
}

void TdmGerador::avancarBarraArquivo() {
    ++pbPosicao_;
    if (!pb || !AtualizarJanela) return;
    // Repaint only when the shown percentage changes: one repaint per row would cost more
    // than the row itself on long files.
    const int percentual = pbTotal_ > 0 ? int(qint64(pbPosicao_) * 100 / pbTotal_) : 0;
    if (percentual != pbPercentual_) {
        pbPercentual_ = percentual;
        pb->setValue(std::min(pbPosicao_, pb->maximum()));
    }
}

void TdmGerador::proximoRegistro() {
    cdsGeral_->next();
    if (AtualizarJanela) atualizarTela();
    avancarBarraArquivo();
}

void TdmGerador::gravarErro(const QString& tipo, const QString& problema, const QString& correcao) {
    const QString kind = tipo.left(1);
    Erro = true;
    ErroGeral = true;
    ErroTipo = kind;
    if (ErroTipoGeral != QLatin1String("E")) ErroTipoGeral = kind;

    plat::RecordSet& log = *cdsLog_;
    if (!log.active()) log.createDataSet();
    log.append();
    log.fieldByName(QStringLiteral("ARQUIVO")).setValue(Arquivo);
    QString tipoErro;
    if (kind == QLatin1String("I"))
        tipoErro = QStringLiteral("Indicativo");
    else if (kind == QLatin1String("E"))
        tipoErro = QStringLiteral("Impeditivo");
    log.fieldByName(QStringLiteral("TIPOERRO")).setValue(tipoErro);
    log.fieldByName(QStringLiteral("PROBLEMA")).setValue(problema);
    log.fieldByName(QStringLiteral("CORRECAO")).setValue(correcao);
    log.post();
}

QString TdmGerador::getCodigoUA(const QVariant& entidade) {
    plat::RecordSet& ua = *cdsUA_;
    if (!ua.active()) abrir(ua, QStringLiteral("SELECT EMPRESA, CGC, CODAUDESP FROM TABEMPRESA"));
    if (!ua.locate(QStringLiteral("EMPRESA"), {entidade})) return QStringLiteral("0000");
    return ZerosDireita(ua.fieldByName(QStringLiteral("CODAUDESP")).text().left(4), 4);
}

bool TdmGerador::podeGerarArquivo() {
    bool ok = false;
    int ano = Ano.toInt(&ok);
    if (!ok) ano = 0;
    int entidade = Entidade.trimmed().toInt(&ok);
    if (!ok) entidade = 0;
    if (ano < 2021 || entidade != 0) return true;
    comandoProgresso(QStringLiteral("INCREMENTAR"), 0, tela.p3);
    return false;
}

void TdmGerador::salvarArquivo(const QString& tipoArq, const QString& nomeArquivo,
                               plat::RecordSet& cds, int registros) {
    Q_UNUSED(tipoArq);
    if (Cancelar) return;

    if (plat::commandLineArguments().value(2) == QLatin1String("design")) {
        const QString qv = QDir::tempPath() + QStringLiteral("/QV/");
        QDir().mkpath(qv);
        plat::datapacket::saveToFile(cds, qv + nomeArquivo);
    }

    apagarArquivo(Caminho, nomeArquivo);
    QString erroEscrita;
    const bool gravado = ::gerarXML(
        Caminho, nomeArquivo, cds, [this] { return Cancelar; }, &erroEscrita);
    // Cancelled while writing: the line keeps its bar and gets no status, like any file the
    // cancel stops.
    if (!gravado && Cancelar) return;
    if (!gravado)
        gravarErro(QStringLiteral("E"),
                   QStringLiteral("O arquivo %1 não foi gerado: %2").arg(nomeArquivo, erroEscrita),
                   QStringLiteral("Verifique se o local onde os arquivos são gerados existe e "
                                  "permite gravação, e gere os arquivos novamente."));

    double kb = 0;
    const QFileInfo info(Caminho + nomeArquivo);
    if (gravado && info.exists()) kb = double(info.size()) / 1024.0;
    const QString tamanho = plat::floatToFixed(kb, 3) + QStringLiteral(" Kb");

    if (pb) pb->hide();
    if (ilst) {
        ilst->setText(colRegistros, QString::number(registros));
        ilst->setText(colData, dataAtual().toString(QStringLiteral("dd/MM/yyyy")));
        ilst->setText(colTamanho, tamanho);
        QString status = QStringLiteral("Arquivo Gerado com Sucesso");
        int imagem = 1;
        if (ErroTipo == QLatin1String("I")) {
            status = QStringLiteral("Arquivo com Erros Indicativos");
            imagem = 0;
        } else if (ErroTipo == QLatin1String("E")) {
            status = QStringLiteral("Arquivo com Erros Impeditivos");
            imagem = 4;
        }
        if (registros == 0) {
            status = QStringLiteral("Arquivo sem Registros");
            imagem = 2;
        }
        if (!gravado) {
            status = QStringLiteral("Arquivo não Gerado");
            imagem = 4;
        }
        ilst->setText(colStatus, status);
        ilst->setData(colArquivo, Qt::UserRole, imagem);
        ilst->setIcon(colArquivo, imagemEstado(imagem));
    }
    comandoProgresso(QStringLiteral("INCREMENTAR"), 0, tela.p3);
    atualizarTela();
    Erro = false;
}

void TdmGerador::arquivoNaoImplementado(const QString& nomeArquivo) {
    if (Cancelar) return;
    if (auto* lista = qobject_cast<QTreeWidget*>(tela.lstArqs)) {
        auto* item = new QTreeWidgetItem(
            lista, {nomeArquivo, QStringLiteral("Arquivo não implementado"), Tipo_Arq});
        lista->scrollToItem(item);
    }
    // The period is not complete without it: the run must not end as a success.
    Arquivo = nomeArquivo;
    gravarErro(QStringLiteral("I"),
               QStringLiteral("Arquivo ") + nomeArquivo +
                   QString::fromUtf8(" não é gerado por esta versão do módulo."),
               QString::fromUtf8("Gere este arquivo por uma versão do módulo que o produza."));
    comandoProgresso(QStringLiteral("INCREMENTAR"), 0, tela.p3);
    atualizarTela();
}

void TdmGerador::atualizarTela() {
    plat::processMessages();
}

QString TdmGerador::getCaminhoLogXML() const {
    return ArquivoLogErros();
}

QString TdmGerador::gravarArquivoLog() {
    const QString arquivo = getCaminhoLogXML();
    QFile::remove(arquivo);
    if (!cdsLog_->active()) return {};
    // The user's data folder may not exist yet; a folder that cannot be made shows as the
    // save's own failure.
    QDir().mkpath(QFileInfo(arquivo).path());
    try {
        plat::datapacket::saveToFile(*cdsLog_, arquivo);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

void TdmGerador::imprimirLog() {
    if (!cdsLog_->active()) cdsLog_->createDataSet();
    RelLog rel;
    rel.preview(plat::RecordSetReportData(*cdsLog_));
}
