#pragma once
// What the generation tests share: a fresh suite database with its installation record and
// entities, a program folder with its settings file, scripted answers, and the window.
#include <gtest/gtest.h>

#include <QDir>
#include <QPointer>
#include <memory>

#include "generator/Acp.h"
#include "generator/DmGerador.h"
#include "generator/FrmGerador.h"
#include "generator/TabelaProdutores.h"
#include "platform/Application.h"
#include "platform/RecordSet.h"
#include "support/GeracaoHeadless.h"
#include "support/ScriptedDialogs.h"
#include "support/SuiteTemporaria.h"
#include "support/TempDatabase.h"

namespace testegerador {

class Gerador : public ::testing::Test {
protected:
    // The installation's year and entity; entities 1 "PREFEITURA" (court code 12),
    // 2 "CAMARA" (5) and 3 "AUTARQUIA" (none).
    void iniciar(int ano, int empresa = 1) {
        ano_ = ano;
        programa = suite.pastaPrograma();
        saida = suite.raiz() + QStringLiteral("saida/");
        QDir().mkpath(saida);
        suite.iniPadrao({}, ano);
        suite.pastaDoAno(ano);
        db.exec(QStringLiteral("INSERT INTO CADCLI (MEXER, EMPRESA) VALUES (?, ?)"),
                {QString::number(ano), empresa});
        db.exec(
            QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, CODAUDESP) VALUES "
                           "(1, 'PREFEITURA', '11.111.111/0001-11', 12)"));
        db.exec(
            QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, CODAUDESP) VALUES "
                           "(2, 'CAMARA', '22.222.222/0001-22', 5)"));
        db.exec(
            QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC) VALUES "
                           "(3, 'AUTARQUIA', '33.333.333/0001-33')"));
    }

    // n more entities, codes from 10 on, named "E" and their code (long queries).
    void maisEntidades(int n) {
        db.exec(QStringLiteral(
                    "EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 10; BEGIN WHILE "
                    "(I < N + 10) DO BEGIN INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (:I, "
                    "'E' || :I); I = I + 1; END END"),
                {n});
    }

    void TearDown() override {
        if (janela) {
            delete janela.data();
        }
        plat::setCommandLineArguments({});
    }

    // The window shown, with its module created. Its producers list their files as not
    // built, so that the run's mechanism is seen apart from what the producers record: each
    // such file has an indicative row, and the run ends with the indicative message.
    TFrmGerador& abrirJanela() {
        janela = new TFrmGerador(db.connection());
        janela->resize(1200, 800);
        janela->show();
        semProdutores(*janela);
        return *janela;
    }
    static void semProdutores(TFrmGerador& j) {
        for (EntradaProdutor& p : j.dmGerador()->Produtores) p.gera = nullptr;
    }
    TdmGerador& dm() { return *janela->dmGerador(); }
    // The module of a window shown for the year, writing into the output folder; with
    // `entidades` more entities (EMPRESA 10 on) for files of many rows.
    TdmGerador& moduloNaSaida(int ano, int entidades = 0) {
        iniciar(ano);
        if (entidades > 0) maisEntidades(entidades);
        abrirJanela();
        dm().Caminho = saida;
        return dm();
    }

    // Options of a valid run into the output folder.
    testsupport::OpcoesGeracao opcoes(const QString& periodo, int entidade = -1) {
        testsupport::OpcoesGeracao o;
        o.periodo = periodo;
        o.entidade = entidade;
        o.pastaSaida = saida;
        o.hoje = QDate(2021, 7, 15);
        o.antes = semProdutores;
        return o;
    }

    testsupport::TempDatabase db;
    testsupport::SuiteTemporaria suite;
    testsupport::RespostasGeracao dialogos;
    QPointer<TFrmGerador> janela;
    QString programa, saida;
    int ano_ = 0;
};

// A producer for the tests: one record in "Unico.xml", with an error row of the kind
// `gTipoErro` (none when empty).
inline QString gTipoErro;
inline void produtorDeTeste(TdmGerador& m) {
    static const DefinicaoLayout layout{"Unico", {{"Campo", CampoLayout::Tipo::Texto, 5}}};
    m.iniciarArquivo(m.Tipo_Arq, QStringLiteral("Unico.xml"));
    plat::RecordSet& cds = m.abrirLayout(layout);
    cds.append();
    cds.fieldByName(QStringLiteral("Campo")).setValue(QStringLiteral("X"));
    cds.post();
    if (!gTipoErro.isEmpty())
        m.gravarErro(gTipoErro, QStringLiteral("Problema de teste"),
                     QStringLiteral("Correção de teste"));
    m.salvarArquivo(m.Tipo_Arq, QStringLiteral("Unico.xml"), cds, 1);
}

}  // namespace testegerador
