#pragma once
// Reading back a written court file in the generator tests.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>

#include "generator/DmGerador.h"
#include "platform/FbScript.h"
#include "platform/RecordSet.h"
#include "platform/Win1252.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDatabase.h"

namespace testegerador {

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

// The file list's lines as "file|status|count".
inline QStringList linhasDaLista(const QTreeWidget& lista) {
    QStringList out;
    for (int i = 0; i < lista.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = lista.topLevelItem(i);
        out << QStringList{it->text(0), it->text(1), it->text(3)}.join(QLatin1Char('|'));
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
    explicit ArquivosDaFamilia(const QString& fixtures) : fixtures_(fixtures) {}

    // Loads the family's cadastros.sql with the installation record of the year and makes the
    // module.
    void carregarModulo(int ano) {
        plat::runScriptFile(db.connection(), fixtures_ + QStringLiteral("cadastros.sql"));
        db.exec(QStringLiteral("INSERT INTO CADCLI (MEXER, EMPRESA) VALUES (?, 1)"),
                {QString::number(ano)});
        lista.setColumnCount(6);
        dm = std::make_unique<TdmGerador>(db.connection());
        dm->tela.lstArqs = &lista;
        dm->tela.p3 = &barra;
        dm->Hoje = [] { return QDate(2021, 7, 15); };
        dm->Ano = QString::number(ano);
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

}  // namespace testegerador
