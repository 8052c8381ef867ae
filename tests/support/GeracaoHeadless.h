#pragma once
// One generation run through the real generation module and window, offscreen, without a
// person: the window is shown, its controls are set as a user would set them, the generate
// button is clicked and the file list is read back. Tests, the command-line runner and the
// benchmark use it.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/Dialogs.h"

namespace plat {
class FbConnection;
}
class TFrmGerador;

namespace testsupport {

// Answers the run's dialogs: questions with `sim`, everything else with OK; records the
// texts; report previews are recorded (and rendered by `onPreview` when set).
class RespostasGeracao : public plat::DialogService {
public:
    explicit RespostasGeracao(bool sim = true);
    ~RespostasGeracao() override;

    bool sim;
    QStringList mensagens;               // every message and question, in order
    std::vector<unsigned> botoesPadrao;  // the default button of each, in the same order
    QStringList pastasPedidas;
    int relatorios = 0;
    const QWidget* donoRelatorio = nullptr;  // the window the last preview belonged to
    // Renders a preview (the printer set to the report's page first, as the preview does).
    std::function<void(const std::function<void(QPrinter*)>&)> onPreview;
    // Called for every message (for example to press the window's cancel button).
    std::function<void(const QString&)> aoMostrar;

    int messageDlg(const QString& text, plat::MsgDlgType type, plat::MsgDlgButtons buttons,
                   unsigned defaultButton) override;
    int messageBox(const QString& text, const QString& caption, plat::MsgIcon icon,
                   plat::MsgDlgButtons buttons, unsigned defaultButton) override;
    QString selectFolder(const QString& caption, const QString& startFolder) override;
    void previewReport(const QString& title, const QPageLayout& page,
                       const std::function<void(QPrinter*)>& render, QWidget* owner) override;
    int execModal(QDialog& dialog) override;

private:
    plat::DialogService* anterior_;
};

struct OpcoesGeracao {
    QString periodo = QStringLiteral("00");  // "00" to "07"
    int entidade = -1;                       // entity code; 0 the consolidated line; -1 default
    QString pastaSaida;
    QString controlador = QStringLiteral("Controladora de Teste");
    QString cpf = QStringLiteral("111.444.777-35");
    QDate dataInicial, dataFinal;  // closing period before 2020
    bool consolidado = true;
    QDate hoje;  // invalid: the real date
    bool atualizarJanela = true;
    // The payables run ("Gerar Exigibilidade") instead of the generation run.
    bool exigibilidade = false;
    // Called after each file line is added (tests cancel from here).
    std::function<void(TFrmGerador&)> aCadaArquivo;
    // Called once the window is filled, before the run (to plug producers).
    std::function<void(TFrmGerador&)> antes;
};

struct LinhaArquivo {
    QString arquivo, status, tipo, registros, data, tamanho;
    int imagem = -1;
};

struct ResultadoGeracao {
    // What the window does not offer for the options (the run was not started); empty when
    // everything was offered.
    QString recusa;
    std::vector<LinhaArquivo> linhas;
    int totalGeral = 0;
    int posicaoGeral = 0;
};

// The lines of the window's file list.
std::vector<LinhaArquivo> linhasDaLista(const TFrmGerador& janela);

// Sets the window's controls from the options (the window is shown). Returns what the window
// does not offer for the database's year (a period, an entity, the dates, the consolidated
// closing's option or the payables run), naming it; empty when everything was offered.
QString preencherJanela(TFrmGerador& janela, const OpcoesGeracao& opcoes);

// Shows a new window on the connection, runs one generation and returns its lines; a run the
// window does not offer is not started (`recusa`). The window is closed and freed afterwards.
ResultadoGeracao executarGeracao(plat::FbConnection& conexao, const OpcoesGeracao& opcoes);

}  // namespace testsupport
