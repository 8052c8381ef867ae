#include "platform/MotivoDoSistema.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>
#include <cwchar>

#include "platform/Win1252.h"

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
    return textoDoErro(codigo);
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

QString textoDoSistema(const char* texto) {
    QString out;
    if (!texto) return out;
    // Texts that quote a file name carry the name's own bytes, UTF-8 on every desktop, also
    // under a C library locale that reads only ASCII: valid UTF-8 is read as such, as the
    // client's messages are; anything else as the locale writes it.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    out = utf8(QByteArrayView(texto));
    if (!utf8.hasError()) return out;
    out.clear();
    static_assert(sizeof(wchar_t) == sizeof(char32_t), "wchar_t holds a Unicode code point");
    std::mbstate_t estado{};
    const char* p = texto;
    std::size_t resta = std::strlen(texto);
    while (resta > 0) {
        wchar_t c = 0;
        const std::size_t n = std::mbrtowc(&c, p, resta, &estado);
        if (n == std::size_t(-1) || n == std::size_t(-2)) {
            out.append(win1252::decodeByte(static_cast<unsigned char>(*p)));
            ++p;
            --resta;
            estado = std::mbstate_t{};
            continue;
        }
        if (n == 0) break;
        const char32_t u = static_cast<char32_t>(c);
        out.append(QString::fromUcs4(&u, 1));
        p += n;
        resta -= n;
    }
    return out;
}

QString textoDoErro(int codigo) {
    char buffer[256];
    return textoDoSistema(strerror_r(codigo, buffer, sizeof buffer));
}

}  // namespace plat
