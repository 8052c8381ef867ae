#include "platform/MotivoDoSistema.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <cerrno>

namespace plat {

namespace {

struct Motivo {
    int codigo;
    const char* texto;
};

const Motivo kMotivos[] = {
    {ENOENT, "Não existe o arquivo ou pasta"},
    {ENOTDIR, "Parte do caminho não é uma pasta"},
    {EISDIR, "Há uma pasta com esse nome"},
    {EEXIST, "Já existe um arquivo com esse nome"},
    {EACCES, "Permissão negada"},
    {EPERM, "Permissão negada"},
    {EROFS, "Sistema de arquivos somente para leitura"},
    {ENOSPC, "Não há espaço livre no disco"},
    {EDQUOT, "Cota de disco esgotada"},
    {EFBIG, "Arquivo grande demais"},
    {ENAMETOOLONG, "Nome de arquivo longo demais"},
    {EMFILE, "Arquivos abertos demais"},
    {ENFILE, "Arquivos abertos demais"},
    {EIO, "Erro de entrada e saída no disco"},
};

}  // namespace

QString motivoDoSistema(int codigo) {
    for (const Motivo& m : kMotivos)
        if (m.codigo == codigo) return QString::fromUtf8(m.texto);
    return qt_error_string(codigo);
}

QString motivoDoArquivo(const QFileDevice& arquivo) {
    const QString texto = arquivo.errorString();
    // Qt's own words for opening a folder to read it.
    if (texto == QCoreApplication::translate("QIODevice", "file to open is a directory"))
        return motivoDoSistema(EISDIR);
    for (const Motivo& m : kMotivos)
        if (texto == qt_error_string(m.codigo)) return QString::fromUtf8(m.texto);
    return texto;
}

}  // namespace plat
