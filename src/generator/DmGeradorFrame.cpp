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
#include "generator/FrameFluxo.h"
#include "generator/ImagensEstado.h"
#include "platform/Application.h"
#include "platform/Convert.h"
#include "platform/DataPacket.h"
#include "platform/Exceptions.h"
#include "platform/FbRowStream.h"
#include "platform/Provider.h"
#include "platform/RecordSet.h"
#include "platform/ReportRecordSet.h"
#include "platform/UserFolders.h"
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
    descartarArquivo();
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

plat::RecordSet& TdmGerador::abrirLayout(const DefinicaoLayout& definicao, Gravacao gravacao) {
    sequencial_.reset();
    plat::RecordSet& layout = _dmACP->abrirVazio(definicao);
    // The "design" copy is saved from the records, so they stay in memory.
    if (gravacao == Gravacao::AoPostar && !Cancelar && !comCopiaDepuracao())
        sequencial_ = std::make_unique<ArquivoSequencial>(Caminho, Arquivo, layout);
    return layout;
}

namespace {

// The entity filter's list as whole numbers ("1, 2, 3"); empty when it holds anything else.
QString listaEntidades(const QString& entidade) {
    QStringList codigos;
    for (const QString& parte : entidade.split(QLatin1Char(','))) {
        bool ok = false;
        const qlonglong codigo = parte.trimmed().toLongLong(&ok);
        if (!ok) return {};
        codigos << QString::number(codigo);
    }
    return codigos.join(QStringLiteral(", "));
}

}  // namespace

void TdmGerador::abrirConsulta(const QString& sql, bool filtroEntidade, Leitura leitura) {
    atualizarTela();
    plat::RecordSet& rs = *cdsGeral_;
    rs.setFiltered(false);
    rs.setFilter(QString());
    rs.close();
    encerrarConsulta();
    auto fluxo = std::make_unique<plat::FbRowStream>(conexao_);
    fluxo->open(sql);
    rs.setFieldDefs(plat::Provider::fieldDefsOf(fluxo->columns()), false);
    bool filtrado = false;
    if (filtroEntidade) {
        if (Entidade.isEmpty()) Entidade = QStringLiteral("0");
        static const QRegularExpression outroDigito(QStringLiteral("[1-9]"));
        if (Entidade.contains(outroDigito)) {
            rs.setFilter(QStringLiteral("EMPRESA IN (") + Entidade + QStringLiteral(") "));
            rs.setFiltered(true);
            filtrado = true;
        }
    }
    pbPosicao_ = 0;
    pbPercentual_ = -1;
    if (leitura == Leitura::Sequencial) {
        fluxo_ = std::move(fluxo);
        rs.openForwardOnly([this](std::vector<QVariant>& valores) {
            if (!fluxo_ || !proximaLinha(*fluxo_)) return false;
            for (int c = 0; c < int(valores.size()); ++c) valores[c] = fluxo_->value(c);
            return true;
        });
        // The bar's total: the stream's own once the engine has given every row; a count run
        // beside the rows only while the engine has time to spare (the rows wait for the
        // producer) or is done: the engine does the count's work on top of the query's, and
        // a file the engine itself holds back would take half as long again.
        pbTotal_ = -1;
        const QString lista = filtrado ? listaEntidades(Entidade) : QString();
        if (!filtrado || !lista.isEmpty())
            sqlContagem_ = ContagemParalela::sql(sql, lista);
    } else {
        rs.createDataSet();
        carregarConsulta(rs, *fluxo);
        fluxo.reset();
        rs.first();
        pbTotal_ = rs.recordCount();
    }
    if (pb) {
        pb->setRange(0, std::max(pbTotal_, 1));
        pb->setValue(0);
        pbPercentual_ = 0;
        pb->show();
    }
}

void TdmGerador::carregarConsulta(plat::RecordSet& rs, plat::FbRowStream& fluxo) {
    plat::ControlsDisabled quieto(rs);
    const int n = rs.fieldCount();
    while (proximaLinha(fluxo)) {
        std::vector<QVariant> valores(n);
        for (int c = 0; c < n; ++c) valores[c] = fluxo.value(c);
        rs.loadRow(std::move(valores));
        atualizarTelaNoPrazo();
    }
    // A cancel while loading leaves the query without rows: the producer ends as it would
    // at its next row.
    if (Cancelar) rs.emptyDataSet();
}

bool TdmGerador::proximaLinha(plat::FbRowStream& fluxo) {
    for (;;) {
        if (Cancelar) {
            fluxo.cancel();
            return false;
        }
        switch (fluxo.next(AtualizarJanela ? PrazoEventosMs : 1000)) {
            case plat::FbRowStream::Wait::Row:
                return true;
            case plat::FbRowStream::Wait::End:
                return false;
            case plat::FbRowStream::Wait::Timeout:
                // The engine is still working (a sort, an aggregate): the window goes on.
                if (AtualizarJanela) atualizarTela();
                break;
        }
    }
}

void TdmGerador::avancarBarraArquivo() {
    ++pbPosicao_;
}

void TdmGerador::atualizarTelaNoPrazo() {
    if (!AtualizarJanela) return;
    if (ultimaAtualizacao_.isValid() && ultimaAtualizacao_.elapsed() < PrazoEventosMs) return;
    if (pb) {
        if (pbTotal_ < 0) {
            if (fluxo_ && fluxo_->total() >= 0 && !cdsGeral_->filtered())
                pbTotal_ = int(fluxo_->total());
            else if (contagem_ && contagem_->total() >= 0)
                pbTotal_ = contagem_->total();
            else if (!contagem_ && !sqlContagem_.isEmpty() && fluxo_ &&
                     (fluxo_->ahead() || fluxo_->finished()))
                contagem_ = std::make_unique<ContagemParalela>(conexao_.params(), sqlContagem_);
            if (pbTotal_ >= 0) pb->setRange(0, std::max(pbTotal_, 1));
        }
        // Repaint only when the shown percentage changes.
        const int percentual = pbTotal_ > 0 ? int(qint64(pbPosicao_) * 100 / pbTotal_) : 0;
        if (percentual != pbPercentual_) {
            pbPercentual_ = percentual;
            pb->setValue(std::min(pbPosicao_, pb->maximum()));
        }
    }
    atualizarTela();
}

void TdmGerador::proximoRegistro() {
    cdsGeral_->next();
    avancarBarraArquivo();
    atualizarTelaNoPrazo();
    if (Cancelar) descartarArquivo();
}

void TdmGerador::encerrarConsulta() {
    std::erase_if(contagensAntigas_, [](const auto& c) { return c->terminou(); });
    if (contagem_ && !contagem_->terminou()) contagensAntigas_.push_back(std::move(contagem_));
    contagem_.reset();
    sqlContagem_.clear();
    // A stream is let go of only once the engine has left its statement: a stop still on
    // its way would reach the connection's next statement.
    fluxo_.reset();
}

void TdmGerador::descartarArquivo() {
    sequencial_.reset();
    encerrarConsulta();
    if (cdsGeral_->forwardOnly()) cdsGeral_->close();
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
    if (!ua.active()) {
        abrir(ua, QStringLiteral("SELECT EMPRESA, CGC, CODAUDESP FROM TABEMPRESA"));
        // The codes are read once for the module's life: kept by entity rather than
        // located on every row.
        codigosUA_.clear();
        plat::Field& empresa = ua.fieldByName(QStringLiteral("EMPRESA"));
        plat::Field& codigo = ua.fieldByName(QStringLiteral("CODAUDESP"));
        for (ua.first(); !ua.eof(); ua.next())
            if (!empresa.isNull() && !codigosUA_.contains(empresa.asInteger()))
                codigosUA_.insert(empresa.asInteger(), ZerosDireita(codigo.text().left(4), 4));
        ua.first();
    }
    bool inteiro = false;
    const int tipo = entidade.typeId();
    if (tipo == QMetaType::LongLong || tipo == QMetaType::Int) inteiro = true;
    if (inteiro) return codigosUA_.value(entidade.toLongLong(), QStringLiteral("0000"));
    // Any other value (a text, a null) is compared as the record set compares it.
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
    if (Cancelar) {
        descartarArquivo();
        return;
    }

    apagarArquivo(Caminho, nomeArquivo);
    QString erroEscrita;
    bool gravado = false;
    if (sequencial_ && &sequencial_->layout() == &cds) {
        // Written as the records were posted: the file is only put in its place.
        if (sequencial_->elemento() != elementoDoArquivo(nomeArquivo))
            throw plat::Exception(
                QStringLiteral("O arquivo %1 foi iniciado como %2: a gravação ao postar precisa "
                               "do mesmo elemento")
                    .arg(nomeArquivo, Arquivo));
        gravado = sequencial_->concluir(Caminho + nomeArquivo, &erroEscrita);
        sequencial_.reset();
        if (!gravado) avisarFalhaGravacao(elementoDoArquivo(nomeArquivo), erroEscrita);
    } else {
        // Messages go on while a long file is written, so a cancel is seen at once (the
        // clock is asked every few fields: the test runs before each one).
        int testes = 0;
        gravado = ::gerarXML(
            Caminho, nomeArquivo, cds,
            [this, &testes] {
                if ((++testes & 63) == 0) atualizarTelaNoPrazo();
                return Cancelar;
            },
            &erroEscrita);
    }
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

    // Last, once the court file is in its place and its line complete: a copy that fails
    // ends the run without costing a file of the period.
    if (comCopiaDepuracao()) {
        const QString falha = falhaPastaDepuracao();
        if (!falha.isEmpty()) throw plat::Exception(falha);
        plat::datapacket::saveToFile(cds, pastaCopiaDepuracao() + nomeArquivo);
    }
}

bool TdmGerador::comCopiaDepuracao() {
    return plat::commandLineArguments().value(2) == QLatin1String("design");
}

QString TdmGerador::pastaCopiaDepuracao() {
    return plat::userCacheFolder() + QStringLiteral("/novra/QV/");
}

QString TdmGerador::falhaPastaDepuracao() const {
    if (!comCopiaDepuracao()) return {};
    const QString motivo = plat::makePrivateFolder(pastaCopiaDepuracao());
    if (motivo.isEmpty()) return {};
    return QString::fromUtf8("Não é possível gravar no diretório: ") + pastaCopiaDepuracao() +
           QLatin1Char('\r') + motivo;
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
    ultimaAtualizacao_.restart();
}

QString TdmGerador::getCaminhoLogXML() const {
    return ArquivoLogErros();
}

QString TdmGerador::gravarArquivoLog() {
    const QString arquivo = getCaminhoLogXML();
    // A log to save replaces the old one only once it is whole on the disk.
    if (!cdsLog_->active()) {
        QFile::remove(arquivo);
        return {};
    }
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
    // It belongs to the generator's window: at the end of a run it opens right after a
    // message box, while no window is active yet.
    auto* lista = qobject_cast<QWidget*>(tela.lstArqs);
    RelLog rel;
    rel.preview(plat::RecordSetReportData(*cdsLog_), lista ? lista->window() : nullptr);
}
