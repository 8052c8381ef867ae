// The server's machine gone (power lost, cable cut) while the program is attached to the
// tests' own server: every packet to and from its port is dropped in a network of the test's
// own, so nothing answers, not even a reset. A click, or a run, must not wait for the
// kernel's quarter of an hour: it answers within the connection's limits (about 15 s, plus
// the reopen's wait), with at most two boxes, and the program works again once the packets
// flow. The limits are generous here: without them a test waits for its network's own limit
// (60 s), then fails.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QThread>
#include <QToolButton>
#include <thread>

#include "Sessao.h"
#include "SuiteUi.h"
#include "UnidadeNoServidor.h"
#include "controls/DBControles.h"
#include "core/ComponentesBanco.h"
#include "core/DM.h"
#include "generator/Acp.h"
#include "generator/DmGerador.h"
#include "generator/FrmGerador.h"
#include "generator/TabelaProdutores.h"
#include "platform/RecordSet.h"
#include "platform/UserAction.h"
#include "support/GeracaoHeadless.h"
#include "support/RedePrivada.h"
#include "ui/FrmPrincipal.h"
#include "ui/FrmUnidOrc.h"

namespace {

// Within the limits: the lost connection's box, then the reopen's, which waited once.
void perdeuEReabriu(const ProgramaNoServidor& programa, const testsupport::RedePrivada& rede) {
    EXPECT_FALSE(rede.esgotou()) << "waited until the test shut the connection";
    const std::vector<QString> caixas = programa.caixas();
    ASSERT_EQ(caixas.size(), 2u);
    for (const QString& t : caixas) EXPECT_TRUE(t.startsWith(kFalha)) << t.toStdString();
    EXPECT_TRUE(caixas[1].contains(QString::fromUtf8("O servidor não respondeu em 2 segundos")))
        << caixas[1].toStdString();
}

}  // namespace

// The unit screen: Alterar, 3 typed, then Confirmar with the server's packets dropped
// (the connection idle until then); once they flow, the next Confirmar saves the edit.
TEST(MaquinaFora, AClickAnswersWithinTheBoundAndTheNextConfirmarSavesOnceThePacketsFlow) {
    testsupport::RedePrivada rede;
    if (!rede.motivo().isEmpty()) GTEST_SKIP() << rede.motivo().toStdString();
    ProgramaNoServidor programa(umaUnidade);
    testsupport::ScriptedDialogs& dialogos = programa.suite.dialogos;
    dialogos.runModalWindows = true;
    TFrmUnidOrc* tela = nullptr;
    sessao({
        [&] { clica(programa.principal->SpeedButton2); },
        [&] {
            ASSERT_NE(tela = aberta<TFrmUnidOrc>(), nullptr);
            clica(tela->BtnAlterar);
        },
        [&] { tecla(tela->DBGrid1, Qt::Key_3, QStringLiteral("3")); },
        [&] {
            rede.corta(programa.servidor.porta());
            dialogos.clear();
            clica(tela->BtnOk);
        },
        [&] {
            perdeuEReabriu(programa, rede);
            EXPECT_TRUE(tela->EmEdicao());
            rede.religa();
            dialogos.clear();
            clica(tela->BtnOk);
        },
        [&] {
            EXPECT_TRUE(programa.caixas().empty()) << programa.caixas().front().toStdString();
            EXPECT_FALSE(tela->EmEdicao());
            EXPECT_EQ(programa.leNoServidor(kIdentificador), QVariant(3));
            tecla(tela, Qt::Key_Escape);
        },
        [&] { EXPECT_EQ(aberta<TFrmUnidOrc>(), nullptr); },
    });
}

namespace {

// The run's second producer drops the packets while the server works on its statement.
std::function<void()> aoConsultar;

void produtor(TdmGerador& m, const char* arquivo, bool consultaLonga) {
    static const DefinicaoLayout layout{"Maquina", {{"Campo", CampoLayout::Tipo::Texto, 50}}};
    const QString nome = QString::fromLatin1(arquivo);
    m.iniciarArquivo(m.Tipo_Arq, nome);
    plat::RecordSet& cds = m.abrirLayout(layout, TdmGerador::Gravacao::AoPostar);
    cds.append();
    cds.fieldByName(QStringLiteral("Campo")).setValue(QStringLiteral("registro"));
    cds.post();
    if (consultaLonga) aoConsultar();
    // Minutes of work on the server: its answer is awaited, the request long acknowledged.
    m.abrirConsulta(consultaLonga ? QStringLiteral("EXECUTE BLOCK RETURNS (N INTEGER) AS BEGIN "
                                                   "N = 0; WHILE (N < 2000000000) DO N = N + 1; "
                                                   "SUSPEND; END")
                                  : QStringLiteral("SELECT CLNT1 FROM CADCLI"),
                    false);
    m.salvarArquivo(m.Tipo_Arq, nome, cds, cds.recordCount());
}

}  // namespace

// A run whose server's machine goes while the server works on a statement: the run ends
// with its message and leaves the file it was writing unwritten (no half file, no temporary
// file), the file written before it whole.
TEST(MaquinaFora, ARunEndsWithItsMessageAndNoHalfFile) {
    testsupport::RedePrivada rede;
    if (!rede.motivo().isEmpty()) GTEST_SKIP() << rede.motivo().toStdString();
    ProgramaNoServidor programa(umaUnidade);
    std::thread corte;
    aoConsultar = [&] {
        corte = std::thread([&] {
            QThread::msleep(1000);
            rede.corta(programa.servidor.porta());
        });
    };
    testsupport::OpcoesGeracao o;
    o.entidade = 1;
    o.pastaSaida = programa.suite.raiz() + QStringLiteral("saida/");
    QDir().mkpath(o.pastaSaida);
    o.antes = [](TFrmGerador& janela) {
        const auto sempre = [](const QString&, int) { return true; };
        std::vector<EntradaProdutor>& p = janela.dmGerador()->Produtores;
        p = {{"geraPrimeiro", "Primeiro.xml", true, sempre,
              [](TdmGerador& m) { produtor(m, "Primeiro.xml", false); }},
             {"geraSegundo", "Segundo.xml", true, sempre,
              [](TdmGerador& m) { produtor(m, "Segundo.xml", true); }}};
    };
    programa.suite.dialogos.clear();
    {
        const plat::UserAction clique;
        const testsupport::ResultadoGeracao r = executarGeracao(DM->Conexao->fb(), o);
        EXPECT_TRUE(r.recusa.isEmpty()) << r.recusa.toStdString();
    }
    if (corte.joinable()) corte.join();
    aoConsultar = nullptr;
    perdeuEReabriu(programa, rede);
    QStringList escritos;
    for (QDirIterator i(o.pastaSaida, QDir::Files, QDirIterator::Subdirectories); i.hasNext();)
        escritos << QFileInfo(i.next()).fileName();
    EXPECT_EQ(escritos, QStringList{QStringLiteral("Primeiro.xml")});
}
