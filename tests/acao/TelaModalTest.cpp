// Clicks and keys in the program's modal screens while the tests' own server is killed and
// restarted, given as the user gives them: posted to the widgets, so that the loop running at
// the time (the main one, or the screen's own) delivers each as a user action of its own.
// A failed reconnection in one click must not silence the next: the pending edit is saved
// once the server is back, each loss gets its message and its reopen, and the screen can
// always be left.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <initializer_list>
#include <vector>

#include "Sessao.h"
#include "SuiteUi.h"
#include "UnidadeNoServidor.h"
#include "controls/DBControles.h"
#include "core/ComponentesBanco.h"
#include "core/DM.h"
#include "platform/Field.h"
#include "platform/RecordSet.h"
#include "ui/DmFormulario.h"
#include "ui/DmGradeEdicao.h"
#include "ui/FrmCadSubGrupo.h"
#include "ui/FrmCadVinculo.h"
#include "ui/FrmLocSubGrupo.h"
#include "ui/FrmPrincipal.h"
#include "ui/FrmUnidOrc.h"
#include "ui/InicioNovra.h"

namespace {

// Besides, a link of the entity's own (so that the court's are not imported for the year),
// its type given and its purpose empty.
void umVinculoProprio(testsupport::TempDatabase& db) {
    umaUnidade(db);
    executa(
        db,
        {"INSERT INTO NOVRA_GRUPO (GRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('1', 'G', 'S', 'S')",
         "INSERT INTO NOVRA_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA) "
         "VALUES ('1', '01', 'S', 'S', 'S')",
         "INSERT INTO NOVRA_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, ANO, DESCRICAO, TIPO, TCE) "
         "VALUES ('1', '01', '001', '2020', 'PRÓPRIO', '03 - Municipal', 'N')"});
}

const QString kFinalidade = QStringLiteral(
    "SELECT FINALIDADE FROM NOVRA_VINCULO WHERE GRUPO = '1' AND SUBGRUPO = '01' "
    "AND DESDOBRO = '001'");

}  // namespace

// The unit screen kept open throughout: an identifier confirmed with the server killed stays
// pending, every Confirmar while it is down costs its messages and leaves the screen usable,
// the first Confirmar once it is back saves it; the server restarted twice under the open
// screen gets a message and a reopen each time; Esc then leaves the screen.
TEST(TelaModal, AnEditConfirmedWhileTheServerIsDownIsSavedOnceItIsBack) {
    ProgramaNoServidor programa(umaUnidade);
    testsupport::ScriptedDialogs& dialogos = programa.suite.dialogos;
    dialogos.runModalWindows = true;
    testsupport::ServidorFirebird& servidor = programa.servidor;
    TFrmUnidOrc* tela = nullptr;
    std::vector<std::function<void()>> passos{
        [&] { clica(programa.principal->SpeedButton2); },
        [&] {
            ASSERT_NE(tela = aberta<TFrmUnidOrc>(), nullptr);
            EXPECT_EQ(tela->modulo()->Cds().recordCount(), 1);
        },
    };
    auto mais = [&passos](std::initializer_list<std::function<void()>> outros) {
        passos.insert(passos.end(), outros);
    };
    // Alterar, the identifier typed into the current cell, Confirmar.
    auto confirma = [&](int id) {
        mais({[&] { clica(tela->BtnAlterar); },
              [&, id] { tecla(tela->DBGrid1, Qt::Key_0 + id, QString::number(id)); },
              [&] {
                  dialogos.clear();
                  clica(tela->BtnOk);
              }});
    };
    auto salvo = [&](int id) {
        mais({[&, id] {
            EXPECT_TRUE(programa.caixas().empty()) << programa.caixas().front().toStdString();
            EXPECT_FALSE(tela->EmEdicao());
            EXPECT_EQ(programa.leNoServidor(kIdentificador), QVariant(id));
        }});
    };
    mais({[&] { servidor.para(); }});
    confirma(7);
    mais({
        [&] {
            const std::vector<QString> caixas = programa.caixas();
            ASSERT_EQ(caixas.size(), 2u);
            for (const QString& t : caixas) EXPECT_TRUE(t.startsWith(kFalha)) << t.toStdString();
            EXPECT_TRUE(tela->EmEdicao());
            EXPECT_EQ(tela->modulo()->Cds().fieldByName(QStringLiteral("CODAUDESP")).value(),
                      QVariant(7));
            // Still down: the next Confirmar tries again, with its own message.
            dialogos.clear();
            clica(tela->BtnOk);
        },
        [&] {
            const std::vector<QString> caixas = programa.caixas();
            ASSERT_GE(caixas.size(), 1u);
            EXPECT_LE(caixas.size(), 2u);
            EXPECT_TRUE(caixas[0].startsWith(kFalha)) << caixas[0].toStdString();
            EXPECT_TRUE(tela->EmEdicao());
            servidor.inicia();
            dialogos.clear();
            clica(tela->BtnOk);
        },
    });
    salvo(7);
    // Restarted twice under the open screen: each loss is told and reopened, and the edit
    // it kept pending is saved by the next Confirmar.
    for (int id : {3, 4}) {
        mais({[&] { servidor.para(); }, [&] { servidor.inicia(); }});
        confirma(id);
        mais({[&] {
            const std::vector<QString> caixas = programa.caixas();
            ASSERT_EQ(caixas.size(), 1u);
            EXPECT_TRUE(caixas[0].startsWith(kFalha)) << caixas[0].toStdString();
            EXPECT_TRUE(DM->Conexao->Connected());
            EXPECT_TRUE(tela->EmEdicao());
            dialogos.clear();
            clica(tela->BtnOk);
        }});
        salvo(id);
    }
    mais(
        {[&] { tecla(tela, Qt::Key_Escape); }, [&] { EXPECT_EQ(aberta<TFrmUnidOrc>(), nullptr); }});
    sessao(passos);
}

// Cancelar or Esc after a failed Confirmar, with the server still down, in a mapping screen
// and in a record-form screen: the screen cannot read its rows again, so it closes after its
// message (no empty grid left with the buttons of the edit); nothing was written; once the
// server is back, the screen opens as before.
TEST(TelaModal, CancelarOrEscAfterAFailureClosesTheScreenAfterItsMessage) {
    ProgramaNoServidor programa(umVinculoProprio);
    testsupport::ScriptedDialogs& dialogos = programa.suite.dialogos;
    dialogos.runModalWindows = true;
    TFrmPrincipalNOVRA2018& p = *programa.principal;
    struct Caso {
        const char* nome;
        QToolButton* botao;
        std::function<std::vector<std::function<void()>>(TFormBase*&)> edita;
        bool esc;
        QString leitura;  // the value edited, empty before
    };
    const auto unidade = [](TFormBase*& tela) {
        return std::vector<std::function<void()>>{
            [&tela] { clica(tela->BtnAlterar); },
            [&tela] {
                tecla(static_cast<TFrmUnidOrc*>(tela)->DBGrid1, Qt::Key_5, QStringLiteral("5"));
            },
        };
    };
    const auto vinculo = [](TFormBase*& tela) {
        return std::vector<std::function<void()>>{
            [&tela] {
                // A double-click on the list's row opens it for editing.
                TDBGrid* lista = static_cast<TFrmCadVinculo*>(tela)->DBGrid1;
                const QModelIndex linha = lista->model()->index(0, 0);
                clica(lista->viewport(), lista->visualRect(linha).center(), true);
            },
            [&tela] {
                auto* v = static_cast<TFrmCadVinculo*>(tela);
                ASSERT_TRUE(v->EmEdicao());
                v->DBEdit5->setFocus();
                tecla(v, Qt::Key_X, QStringLiteral("X"));
            },
        };
    };
    const Caso casos[] = {
        {"Tipo Unid.Orçam., Esc", p.SpeedButton2, unidade, true, kIdentificador},
        {"Cad. Vinculo, Cancelar", p.SpeedButton6, vinculo, false, kFinalidade},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TFormBase* tela = nullptr;
        std::vector<std::function<void()>> passos{
            [&] { clica(c.botao); },
            [&] { ASSERT_NE(tela = aberta<TFormBase>(), nullptr); },
        };
        const std::vector<std::function<void()>> edicao = c.edita(tela);
        passos.insert(passos.end(), edicao.begin(), edicao.end());
        // The server stopped, Confirmar fails; Cancelar or Esc closes the screen after its
        // message; with the server back, the screen opens as before.
        const std::vector<std::function<void()>> falhaESai{
            [&] {
                programa.servidor.para();
                dialogos.clear();
                clica(tela->BtnOk);
            },
            [&] {
                EXPECT_EQ(programa.caixas().size(), 2u);
                EXPECT_TRUE(tela->EmEdicao());
                dialogos.clear();
                if (c.esc)
                    tecla(tela, Qt::Key_Escape);
                else
                    clica(tela->BtnCancel);
            },
            [&] {
                EXPECT_EQ(aberta<TFormBase>(), nullptr);
                const std::vector<QString> caixas = programa.caixas();
                ASSERT_GE(caixas.size(), 1u);
                EXPECT_LE(caixas.size(), 2u);
                EXPECT_TRUE(caixas[0].startsWith(kFalha)) << caixas[0].toStdString();
                programa.servidor.inicia();
                dialogos.clear();
                clica(c.botao);
            },
            [&] {
                TFormBase* outra = aberta<TFormBase>();
                ASSERT_NE(outra, nullptr);
                EXPECT_FALSE(outra->EmEdicao());
                EXPECT_TRUE(programa.caixas().empty()) << programa.caixas().front().toStdString();
                clica(outra->BtnSair);
            },
        };
        passos.insert(passos.end(), falhaESai.begin(), falhaESai.end());
        sessao(passos);
        EXPECT_TRUE(programa.leNoServidor(c.leitura).toString().isEmpty());
    }
}

// In the link register, Inserir with the server down shows its messages and leaves the
// screen browsing; once the server is back, Inserir edits, and the sub-group look-up's
// "Novo" opens the sub-group register, whose list is read.
TEST(TelaModal, ALookUpsNovoOpensTheRegisterOnceTheServerIsBack) {
    ProgramaNoServidor programa;
    testsupport::ScriptedDialogs& dialogos = programa.suite.dialogos;
    dialogos.runModalWindows = true;
    TFrmCadVinculo* tela = nullptr;
    TFrmLocSubGrupo* consulta = nullptr;
    sessao({
        [&] { clica(programa.principal->SpeedButton6); },
        [&] {
            ASSERT_NE(tela = aberta<TFrmCadVinculo>(), nullptr);
            programa.servidor.para();
            dialogos.clear();
            clica(tela->BtnIncluir);
        },
        [&] {
            EXPECT_EQ(programa.caixas().size(), 2u);
            EXPECT_FALSE(tela->EmEdicao());
            EXPECT_TRUE(tela->BtnIncluir->isEnabled());
            EXPECT_TRUE(tela->BtnSair->isEnabled());
            programa.servidor.inicia();
            dialogos.clear();
            clica(tela->BtnIncluir);
        },
        [&] {
            EXPECT_TRUE(tela->EmEdicao());
            clica(tela->SpeedButton1);
        },
        [&] {
            ASSERT_NE(consulta = aberta<TFrmLocSubGrupo>(), nullptr);
            EXPECT_EQ(consulta->Registros().recordCount(), 3);
            clica(consulta->RzBitBtn1);
        },
        [&] {
            TFrmCadSubGrupo* cadastro = aberta<TFrmCadSubGrupo>();
            ASSERT_NE(cadastro, nullptr);
            EXPECT_EQ(cadastro->modulo()->cdsVis().recordCount(), 3);
            clica(cadastro->BtnSair);
        },
        [&] {
            EXPECT_EQ(aberta<TFrmLocSubGrupo>(), consulta);
            EXPECT_EQ(consulta->Registros().recordCount(), 3);
            clica(consulta->BtnCancel);
        },
        [&] { clica(tela->BtnCancel); },
        [&] {
            EXPECT_FALSE(tela->EmEdicao());
            EXPECT_TRUE(programa.caixas().empty()) << programa.caixas().front().toStdString();
            clica(tela->BtnSair);
        },
    });
}
