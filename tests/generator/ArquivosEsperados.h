#pragma once
// What the court-file family tests share: a written file against its expected twin, the
// error log and the file list read back as text.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTreeWidget>

#include "generator/DmGerador.h"
#include "platform/RecordSet.h"

namespace arquivosesperados {

inline QByteArray ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file written equals the expected one byte for byte and is well-formed.
inline void conferir(const QString& escrito, const QString& esperado) {
    ASSERT_TRUE(QFile::exists(escrito)) << escrito.toStdString();
    EXPECT_EQ(ler(escrito), ler(esperado)) << esperado.toStdString();
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), escrito});
    ASSERT_TRUE(xmllint.waitForFinished());
    EXPECT_EQ(xmllint.exitCode(), 0)
        << escrito.toStdString() << " " << xmllint.readAllStandardError().toStdString();
}

// The error log as "file|type|problem|correction".
inline QStringList log(TdmGerador& dm) {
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
inline QStringList linhas(const QTreeWidget& lista) {
    QStringList out;
    for (int i = 0; i < lista.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = lista.topLevelItem(i);
        out << QStringList{it->text(0), it->text(1), it->text(3)}.join(QLatin1Char('|'));
    }
    return out;
}

}  // namespace arquivosesperados
