// Windows opened while the accounting database's server is down (the tests' own server
// stopped, or a listener on its port that never answers): one opening waits at most once,
// shows its message, and the window is not left open half set up; once the server is back,
// the next opening is set up for the suite's year.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QToolButton>
#include <functional>
#include <optional>

#include "SuiteUi.h"
#include "core/ComponentesBanco.h"
#include "core/DM.h"
#include "generator/FrmGerador.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/FbConnection.h"
#include "platform/UserAction.h"
#include "support/ServidorMudo.h"
#include "ui/FrmCadSubGrupo.h"
#include "ui/FrmListaVinculo.h"
#include "ui/FrmLocGrupo.h"
#include "ui/FrmLocSubGrupo.h"
#include "ui/FrmPrincipal.h"
#include "ui/InicioNovra.h"


namespace {

const QString kFalha = QString::fromUtf8("FALHA DE CONEXÃO. TENTE NOVAMENTE!!");

// Runs one user action.
void acao(const std::function<void()>& f) {
    const plat::UserAction a;
    f();
}

// The window's frame and then the window are freed by the event loop.
void liberaFechadas() {
    QApplication::processEvents();
    for (int i = 0; i < 2; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

TEST(ServidorFora, TheGeneratorOpenedWithTheServerDownClosesAndIsSetUpOnceTheServerIsBack) {
    ProgramaNoServidor programa;
    TFrmPrincipalNOVRA2018& p = *programa.principal;
    auto gerador = [&p]() -> TFrmGerador* {
        return p.filhaVisivel() ? qobject_cast<TFrmGerador*>(p.filhaVisivel()->widget()) : nullptr;
    };
    struct Caso {
        const char* nome;
        bool mudo;
    };
    for (const Caso c : {Caso{"mudo", true}, Caso{"nada escuta", false}}) {
        SCOPED_TRACE(c.nome);
        programa.servidor.para();
        std::optional<testsupport::ServidorMudo> mudo;
        if (c.mudo) mudo.emplace(60, programa.servidor.porta());
        programa.suite.dialogos.clear();
        acao([&] { p.SpeedButton3->click(); });
        liberaFechadas();
        EXPECT_EQ(gerador(), nullptr);
        EXPECT_TRUE(p.mdiArea->subWindowList().isEmpty());
        const std::vector<QString> caixas = programa.caixas();
        ASSERT_EQ(caixas.size(), 2u);
        EXPECT_TRUE(caixas[0].startsWith(kFalha)) << caixas[0].toStdString();
        if (c.mudo) {
            EXPECT_EQ(caixas[1],
                      QString::fromUtf8("O seguinte erro ocorreu...\rErro:O servidor não "
                                        "respondeu em 2 segundos: connection rejected by remote "
                                        "interface"));
            EXPECT_EQ(mudo->conexoes(), 1);
        } else {
            EXPECT_TRUE(caixas[1].startsWith(kFalha + QStringLiteral("Unable to complete")))
                << caixas[1].toStdString();
        }

        mudo.reset();
        programa.servidor.inicia();
        programa.suite.dialogos.clear();
        acao([&] { p.SpeedButton3->click(); });
        liberaFechadas();
        TFrmGerador* g = gerador();
        ASSERT_NE(g, nullptr);
        EXPECT_TRUE(programa.caixas().empty()) << programa.caixas().front().toStdString();
        EXPECT_EQ(g->PnTitulo->text(), QStringLiteral("   GERADOR XML (Layout versão 2020.1)"));
        EXPECT_EQ(g->CbRef->count(), 9);
        g->RzBitBtn2->click();  // closes it
        liberaFechadas();
        EXPECT_EQ(gerador(), nullptr);
    }
}

// Every window opened over the main window that reads what it shows: the maintenance
// screens, the publication declarations, the link register and the look-ups on the database
// (those on fixed lists read nothing and open).
TEST(ServidorFora, EveryScreenOpenedWithTheServerDownClosesAfterItsMessage) {
    ProgramaNoServidor programa;
    TFrmPrincipalNOVRA2018& p = *programa.principal;
    auto modal = [&p](auto cria) {
        return [&p, cria] {
            const std::unique_ptr<QDialog> j(cria(DM->Conexao->fb(), &p));
            plat::dialogs().execModal(*j);
        };
    };
    auto clica = [](QToolButton* b) { return [b] { b->click(); }; };
    const std::pair<const char*, std::function<void()>> janelas[] = {
        {"Tipo Unid.Orçam.", clica(p.SpeedButton2)},
        {"Tipo Conta Banc.", clica(p.SpeedButton4)},
        {"Vinculo NOVRA", clica(p.SpeedButton5)},
        {"Cad. Vinculo", clica(p.SpeedButton6)},
        {"Tipo Ficha Extra", clica(p.SpeedButton8)},
        {"Publ. RGF/RREO", clica(p.SpeedButton9)},
        {"Receitas Deduç.", clica(p.SpeedButton10)},
        {"Unidade Gestora", clica(p.SpeedButton11)},
        {"Localiza Grupo",
         modal([](plat::FbConnection& c, QWidget* d) { return new TFrmLocGrupo(c, d); })},
        {"Localiza SubGrupo",
         modal([](plat::FbConnection& c, QWidget* d) { return new TFrmLocSubGrupo(c, d); })},
        {"Cad. SubGrupo",
         modal([](plat::FbConnection& c, QWidget* d) { return new TFrmCadSubGrupo(c, d); })},
        {"Listagem de Vinculos",
         modal([](plat::FbConnection& c, QWidget* d) { return new TFrmListaVinculo(c, d); })},
    };
    // Opens the window as one user action; whether it is still open once its first showing
    // and what it queued have run.
    auto abre = [&programa](const std::function<void()>& abertura) {
        bool aberta = false;
        programa.suite.dialogos.clear();
        programa.suite.dialogos.onModal([&](QDialog& d) {
            d.show();
            QApplication::processEvents();
            aberta = d.isVisible();
            d.reject();
            return int(QDialog::Rejected);
        });
        acao(abertura);
        return aberta;
    };

    programa.servidor.para();
    for (const auto& [nome, abertura] : janelas) {
        SCOPED_TRACE(nome);
        EXPECT_FALSE(abre(abertura));
        const std::vector<QString> caixas = programa.caixas();
        // The first one also finds the connection lost, and says so before its reopen fails.
        ASSERT_GE(caixas.size(), 1u);
        EXPECT_LE(caixas.size(), 2u);
        for (const QString& t : caixas) EXPECT_TRUE(t.startsWith(kFalha)) << t.toStdString();
    }
    programa.servidor.inicia();
    for (const auto& [nome, abertura] : janelas) {
        SCOPED_TRACE(nome);
        EXPECT_TRUE(abre(abertura));
        EXPECT_TRUE(programa.caixas().empty()) << programa.caixas().front().toStdString();
    }
}
