// The payables run: the semester payables report and its own submission header, written into
// the output folder itself, ended like a generation run. It shares the generation run's
// running state, so that neither run starts over the other and the window stays open.
#include <QDate>

#include "generator/DmGerador.h"
#include "platform/Application.h"
#include "platform/RecordSet.h"

namespace {
// The payables report and its submission header.
constexpr int kArquivosExigibilidade = 2;
}  // namespace

void TdmGerador::botaoGerarExigibilidade() {
    if (executando_) return;
    if (!verificar([this] { return verificarPasta() && lerEstado() && pastaDepuracaoPronta(); }))
        return;
    // "03" closes the first semester, "06" the second.
    const int ano = Ano.toInt();
    const bool segundo = Bim == QLatin1String("06");
    const auto dia = [ano](int d, int m) {
        return QDate(ano, m, d).toString(QStringLiteral("dd.MM.yyyy"));
    };
    dtinisem = segundo ? dia(1, 7) : dia(1, 1);
    dtfimsem = segundo ? dia(31, 12) : dia(30, 6);

    executando_ = true;
    try {
        habilitarControles(false);
        Cancelar = false;
        ErroGeral = false;
        ErroTipoGeral.clear();
        Erro = false;
        // The error log is this run's own.
        if (CdsLog().active()) CdsLog().emptyDataSet();
        limparResultadoAnterior();
        // Counted in files, as the generation run counts.
        comandoProgresso(QStringLiteral("TOTAL"), kArquivosExigibilidade, tela.p3);
        Tipo_Arq = QStringLiteral("Exigibilidade");
        geraRelExigibilidades();
        geraInfoRemessa(true);
        encerrarExecucao(true, !Cancelar);
    } catch (...) {
        const std::exception_ptr erro = std::current_exception();
        try {
            encerrarExecucao(true, false);
        } catch (...) {
            // The run's own error is the one to report.
        }
        executando_ = false;
        plat::handleException(erro);
    }
}
