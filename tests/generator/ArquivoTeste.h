#pragma once
// Reading back a written court file in the generator tests.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <initializer_list>
#include <memory>

#include "generator/DmGerador.h"
#include "platform/FbScript.h"
#include "platform/RecordSet.h"
#include "platform/Win1252.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDatabase.h"

namespace testegerador {

// A size of the file list worked out by hand: kilobytes with three decimals, halves up.
inline QString tamanhoAMao(qint64 bytes, QChar separador) {
    const qint64 milesimos = (bytes * 2000 + 1024) / 2048;
    return QString::number(milesimos / 1000) + separador +
           QStringLiteral("%1 Kb").arg(milesimos % 1000, 3, 10, QLatin1Char('0'));
}

// The file's bytes; empty when it cannot be read.
inline QByteArray ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What xmllint says against the file: empty when it is well-formed.
inline QString queixaXmllint(const QString& caminho) {
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), caminho});
    if (!xmllint.waitForFinished()) return QStringLiteral("xmllint did not run");
    if (xmllint.exitCode() == 0) return {};
    return QString::fromLocal8Bit(xmllint.readAllStandardError()) + QStringLiteral(" (exit ") +
           QString::number(xmllint.exitCode()) + QLatin1Char(')');
}

// The written file equals the expected one byte for byte and is well-formed.
inline void conferirArquivo(const QString& escrito, const QString& esperado) {
    EXPECT_EQ(ler(escrito), ler(esperado)) << escrito.toStdString();
    EXPECT_EQ(queixaXmllint(escrito), QString()) << escrito.toStdString();
}

// The texts of every element of that name in a written file, in order.
inline QStringList valoresDoElemento(const QString& caminho, const QString& elemento) {
    const QString texto = plat::win1252::decode(ler(caminho));
    const QRegularExpression re(QStringLiteral("<%1>(.*)</%1>").arg(elemento));
    QStringList out;
    for (auto it = re.globalMatch(texto); it.hasNext();) out << it.next().captured(1);
    return out;
}

// The file list's lines as "file|status|count", or as the columns named joined by '|'
// ({0, 1, 2, 3, 4}: "file|status|type|count|date").
inline QStringList linhasDaLista(const QTreeWidget& lista,
                                 std::initializer_list<int> colunas = {0, 1, 3}) {
    QStringList out;
    for (int i = 0; i < lista.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = lista.topLevelItem(i);
        QStringList textos;
        for (int c : colunas) textos << it->text(c);
        out << textos.join(QLatin1Char('|'));
    }
    return out;
}

// The error log's rows as "file|type|problem|correction".
inline QStringList linhasDoLog(plat::RecordSet& log) {
    QStringList out;
    if (!log.active()) return out;
    for (log.first(); !log.eof(); log.next())
        out << QStringList{log.field(0).text(), log.field(1).text(), log.field(2).text(),
                           log.field(3).text()}
                   .join(QLatin1Char('|'));
    return out;
}

inline QStringList linhasDoLog(TdmGerador& dm) {
    return linhasDoLog(dm.CdsLog());
}

// A test of a family of files against its fixture folder: a fresh database, the generation
// module whose window is a file list and an overall bar, an output folder.
class ArquivosDaFamilia : public ::testing::Test {
protected:
    explicit ArquivosDaFamilia(const QString& fixtures = {}) : fixtures_(fixtures) {}

    // Runs one of the family's scripts on the database.
    void rodarScript(const QString& nome) {
        plat::runScriptFile(db.connection(), fixtures_ + nome);
    }

    // The installation record of the year, of entity 1.
    void instalarAno(int ano) {
        db.exec(QStringLiteral("INSERT INTO CADCLI (MEXER, EMPRESA) VALUES (?, 1)"),
                {QString::number(ano)});
    }

    // Loads the family's cadastros.sql with the installation record of the year and makes the
    // module, dated `hoje`.
    void carregarModulo(int ano, const QDate& hoje = QDate(2021, 7, 15)) {
        rodarScript(QStringLiteral("cadastros.sql"));
        instalarAno(ano);
        iniciarModulo(hoje);
        dm->Ano = QString::number(ano);
    }

    // The module on the database, dated `hoje`, writing relational files to the folder; the
    // overall bar empty.
    void iniciarModulo(const QDate& hoje) {
        lista.setColumnCount(6);
        barra.setRange(0, 100);
        barra.setValue(0);
        dm = std::make_unique<TdmGerador>(db.connection());
        dm->tela.lstArqs = &lista;
        dm->tela.p3 = &barra;
        dm->Hoje = [hoje] { return hoje; };
        dm->Tipo_Arq = QStringLiteral("Relacional");
        dm->Caminho = saida.path() + QLatin1Char('/');
    }

    // The period as the run driver leaves it: bimester ("00" to "07"), year, entity, dates.
    // The run state of a period as the run driver fills it.
    void periodoDaExecucao(const QString& bim, const QString& ano, const QString& entidade) {
        dm->Bim = bim;
        dm->Ano = ano;
        dm->Entidade = entidade;
        dm->preencherPeriodo(0, 0);
    }

    void definirPeriodo(const QString& bim, const QString& ano, const QString& entidade,
                        const QString& dtini, const QString& dtfim) {
        dm->Bim = bim;
        dm->Ano = ano;
        dm->Entidade = entidade;
        dm->dtini = dtini;
        dm->dtfim = dtfim;
    }

    // The files go to `pasta` below the output folder, created.
    void gravarEm(const QString& pasta) {
        dm->Caminho = saida.path() + QLatin1Char('/') + pasta;
        QDir().mkpath(dm->Caminho);
    }

    // A bimester run's files: typed "03º Bimestre" and written to `pasta`, by default the
    // run's folder of the period ("BIM032021/").
    void arquivosDoBimestre(const QString& pasta = {}) {
        dm->Tipo_Arq = dm->Bim + QStringLiteral("º Bimestre");
        gravarEm(pasta.isEmpty() ? pastaDoBimestre() : pasta);
    }
    QString pastaDoBimestre() const {
        return QStringLiteral("BIM") + dm->Bim + dm->Ano + QLatin1Char('/');
    }

    // The written file against its expected twin in the fixture's folder `pasta`.
    void conferir(const QString& pasta, const QString& arquivo) {
        conferirArquivo(dm->Caminho + arquivo, fixtures_ + pasta + arquivo);
    }
    QStringList linhas() const { return linhasDaLista(lista); }
    QStringList log() const { return linhasDoLog(dm->CdsLog()); }
    QStringList valores(const QString& arquivo, const QString& elemento) const {
        return valoresDoElemento(dm->Caminho + arquivo, elemento);
    }

    testsupport::ScriptedDialogs dialogos;
    testsupport::TempDatabase db;
    QTemporaryDir saida;
    QTreeWidget lista;
    QProgressBar barra;
    std::unique_ptr<TdmGerador> dm;

private:
    QString fixtures_;
};

// The families' tests that need no fixture folder.
using ArquivosTeste = ArquivosDaFamilia;

}  // namespace testegerador
