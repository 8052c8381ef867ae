#include "core/ArquivoLog.h"

#include <QFileInfo>
#include <QStandardPaths>

#include "core/CaminhoLocal.h"
#include "platform/Application.h"

QString PastaLogErros() {
    const QString programa = plat::programFolder();
    if (QFileInfo(programa).isWritable()) return programa;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Vantrell/NOVRA/");
}

QString ArquivoLogErros() {
    return ArquivoNoDiretorio(PastaLogErros(), QStringLiteral("LOG_NOVRA.XML"));
}
