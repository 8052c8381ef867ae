#pragma once
// Reading back a written court file in the generator tests.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>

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

}  // namespace testegerador
