#pragma once
// What the court-file family tests share: reading a written or expected file, the xmllint
// check, the error log and the file lines as comparable texts.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

#include "generator/DmGerador.h"
#include "platform/RecordSet.h"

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

// The written file equals the expected one and xmllint accepts it.
inline void conferirArquivo(const QString& escrito, const QString& esperado) {
    EXPECT_EQ(ler(escrito), ler(esperado)) << escrito.toStdString();
    EXPECT_EQ(queixaXmllint(escrito), QString()) << escrito.toStdString();
}

// The error log as "file|type|problem|correction".
inline QStringList linhasDoLog(TdmGerador& dm) {
    QStringList out;
    plat::RecordSet& l = dm.CdsLog();
    if (!l.active()) return out;
    for (l.first(); !l.eof(); l.next())
        out << QStringList{l.field(0).text(), l.field(1).text(), l.field(2).text(),
                           l.field(3).text()}
                   .join(QLatin1Char('|'));
    return out;
}

// Each line of the file list as "file|status|count".
inline QStringList linhasDaLista(const QTreeWidget& lista) {
    QStringList out;
    for (int i = 0; i < lista.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = lista.topLevelItem(i);
        out << QStringList{it->text(0), it->text(1), it->text(3)}.join(QLatin1Char('|'));
    }
    return out;
}

}  // namespace testegerador
