/*
 * Installs Portuguese texts: Qt's own qtbase_pt_BR file from a folder, and an in-memory translator
 * that answers from rows keyed by context and English text. InstalaMsgPTBR loads the platform's
 * rows into that table and replaces any translators installed by an earlier call. It installs the
 * program translator after Qt's file, so the program's rows take precedence.
 */
#include "core/MsgPTBR.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <utility>

#include "platform/TextosPtBr.h"

namespace {

using Chave = std::pair<QByteArray, QByteArray>;  // context, English text

// Built on first use, so TrocaMensagem can fill it before or after installation.
QHash<Chave, QString>& textos() {
    static QHash<Chave, QString> t;
    return t;
}

// Answers from the program's rows, nothing else: Qt then asks the translators installed
// before it.
class TradutorPtBr : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* contexto, const char* ingles, const char*,
                      int) const override {
        // An empty answer makes Qt go on to the next installed translator.
        if (!contexto || !ingles) return {};
        const auto it = textos().constFind(
            Chave(QByteArray::fromRawData(contexto, qsizetype(qstrlen(contexto))),
                  QByteArray::fromRawData(ingles, qsizetype(qstrlen(ingles)))));
        return it == textos().constEnd() ? QString() : *it;
    }

    bool isEmpty() const override { return false; }
};

const QString kArquivoQt = QStringLiteral("qtbase_pt_BR");

QPointer<QTranslator> g_traducaoQt;
QPointer<QTranslator> g_tradutorPrograma;

}  // namespace

void TrocaMensagem(const char* contexto, const char* ingles, const QString& texto) {
    // The key bytes are copied here, and a second row with the same key replaces the first.
    textos().insert(Chave(QByteArray(contexto), QByteArray(ingles)), texto);
}

QString PastaTraducoesQt() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool InstalaMsgPTBR(const QString& pasta) {
    QCoreApplication* app = QCoreApplication::instance();
    // Qt cannot take a translation before the application object exists.
    Q_ASSERT(app);
    if (!app) return false;
    for (const plat::TextoPtBr& t : plat::textosPtBr())
        TrocaMensagem(t.contexto, t.ingles, QString::fromUtf8(t.texto));

    // Deleting a translator also uninstalls it.
    delete g_traducaoQt;
    delete g_tradutorPrograma;

    auto* traducaoQt = new QTranslator(app);
    const bool carregada = traducaoQt->load(kArquivoQt, pasta);
    if (carregada) {
        QCoreApplication::installTranslator(traducaoQt);
        g_traducaoQt = traducaoQt;
    } else {
        qWarning().noquote() << QStringLiteral("NOVRA: tradução do Qt não encontrada ou ilegível (%1); "
                                               "textos do Qt em inglês")
                                    .arg(QDir(pasta).filePath(kArquivoQt + QStringLiteral(".qm")));
        delete traducaoQt;
    }
    // Installed last, so asked first.
    g_tradutorPrograma = new TradutorPtBr(app);
    QCoreApplication::installTranslator(g_tradutorPrograma);
    // Reports only whether Qt's file loaded; the program's rows are installed either way.
    return carregada;
}
