/*
 * Chooses the folder for the error log and names the log's file in it.
 */
#include "core/ArquivoLog.h"

#include <QFileInfo>
#include <QStandardPaths>

#include "core/CaminhoLocal.h"
#include "platform/Application.h"

namespace {

QString pastaLogErros() {
    const QString programa = plat::programFolder();
    // The program's own folder comes first; otherwise the user's data location is used.
    if (QFileInfo(programa).isWritable()) return programa;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Vantrell/NOVRA/");
}

}  // namespace

QString ArquivoLogErros() {
    return ArquivoNoDiretorio(pastaLogErros(), QStringLiteral("LOG_NOVRA.XML"));
}
