/*
 * CaminhoLocal rewrites a path text one part at a time. It checks each part on disk and, when the
 * exact name is absent, falls back to a case-blind scan of the parent folder through
 * entradaSemCaixa. ArquivoNoDiretorio applies the same exists-then-scan test to a file name inside
 * an already converted folder. CriaDiretorio creates whatever CaminhoLocal yields. LocalBancoDados
 * hands a location the connection layer calls remote back untouched.
 */
#include "core/CaminhoLocal.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/Exceptions.h"
#include "platform/FbConnection.h"

namespace {

// The entry of a folder whose name matches without regard to case; empty when none.
QString entradaSemCaixa(const QString& pasta, const QString& nome) {
    // An empty folder means the current one, which is what a relative path starts from in
    // CaminhoLocal.
    const QDir dir(pasta.isEmpty() ? QStringLiteral(".") : pasta);
    const QStringList entradas =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // When several entries differ only in case, the first in listing order wins.
    for (const QString& e : entradas)
        if (e.compare(nome, Qt::CaseInsensitive) == 0) return e;
    return {};
}

}  // namespace

QString CaminhoLocal(const QString& caminho) {
    QString p = caminho;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The lookahead drops a drive only when a separator or the end follows: "C:\A\b" becomes
    // "/A/b", but "C:foo" keeps its letters.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:(?=/|$)"));
    p.remove(drive);
    if (p.isEmpty()) return p;
    const bool absoluto = p.startsWith(QLatin1Char('/'));
    const bool barraFinal = p.endsWith(QLatin1Char('/'));
    const QStringList partes = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString atual = absoluto ? QStringLiteral("/") : QString();
    bool existe = true;  // every part so far exists on disk
    for (qsizetype i = 0; i < partes.size(); ++i) {
        QString parte = partes[i];
        // Once a part is missing nothing below it can be listed, so later parts are copied as
        // written; "." and ".." are never looked up.
        if (existe && parte != QLatin1String(".") && parte != QLatin1String("..")) {
            if (!QFileInfo::exists(atual + parte)) {
                const QString achada = entradaSemCaixa(atual, parte);
                if (achada.isEmpty())
                    existe = false;
                else
                    parte = achada;
            }
        }
        atual += parte;
        // Empty parts were skipped, so "a//b/" gives "a/b/": one separator between parts, and one
        // at the end only when the input had one.
        if (i + 1 < partes.size() || barraFinal) atual += QLatin1Char('/');
    }
    return atual;
}

QString ArquivoNoDiretorio(const QString& pasta, const QString& nomeArquivo) {
    QString local = CaminhoLocal(pasta);
    if (!local.isEmpty() && !local.endsWith(QLatin1Char('/'))) local += QLatin1Char('/');
    if (QFileInfo::exists(local + nomeArquivo)) return local + nomeArquivo;
    const QString achado = entradaSemCaixa(local, nomeArquivo);
    return local + (achado.isEmpty() ? nomeArquivo : achado);
}

void CriaDiretorio(const QString& pasta, bool comPais) {
    const QString local = CaminhoLocal(pasta);
    if (QFileInfo(local).isDir()) return;
    const bool criado = comPais ? QDir().mkpath(local) : QDir().mkdir(local);
    if (!criado)
        throw plat::Exception(QStringLiteral("Não é possível criar o diretório: ") + pasta);
}

QString LocalBancoDados(const QString& localizacao) {
    return plat::FbConnection::isRemote(localizacao) ? localizacao : CaminhoLocal(localizacao);
}
