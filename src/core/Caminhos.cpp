/*
 * Maps a short code to a suite folder or database location, reading section ZORP of the settings
 * file into a Configuracao on every call. With Servidor set, remoto joins server names to paths
 * with ":" and separates parts by SO_Servidor's convention; otherwise local builds everything
 * under Caminho_Base_Dados. Codes of other years shift the settings year through outroAno, which
 * rejects non-numbers and years outside four digits with the platform's conversion error. Several
 * codes create their working folders as they are asked for. LocalizaArquivoIni decides whether the
 * settings file is read beside the program or from a per-user copy.
 */
#include "core/Caminhos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/CaminhoLocal.h"
#include "core/TratadorExcecao.h"
#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"

namespace {

const QString kSecao = QStringLiteral("ZORP");
const QString kIni = QStringLiteral("ZORP.INI");

// The platform's integer conversion, and its error for a settings value that is no number or
// lies outside the range its use allows.
[[noreturn]] void naoInteiro(const QString& texto) {
    throw plat::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(texto));
}

int inteiro(const QString& texto) {
    bool ok = false;
    const int n = texto.toInt(&ok);
    if (!ok) naoInteiro(texto);
    return n;
}

// The years the suite's year folders are named after: four digits, as the generator asks of
// the client's fiscal year. The settings year and every year computed from it are checked
// before they are used, so no sum with a year can overflow.
constexpr qint64 kPrimeiroAno = 1000;
constexpr qint64 kUltimoAno = 9999;

// The sum is range-checked in 64 bits before narrowing to int, so a shift by any int cannot wrap;
// e.g. 2024 - 3000 = -976 is rejected.
int anoValido(qint64 ano, const QString& texto) {
    if (ano < kPrimeiroAno || ano > kUltimoAno) naoInteiro(texto);
    return int(ano);
}

// The settings year moved by a number of years, for the codes of other years; the error
// names the year, or the code's number when the sum leaves the range.
QString outroAno(const QString& ano, qint64 anos, const QString& textoAnos) {
    // The settings year is checked first, so a bad year is reported by its own text even when the
    // shift is fine. E.g. ano "2024", anos -2 gives "2022".
    const int y = anoValido(inteiro(ano), ano);
    return QString::number(anoValido(y + anos, textoAnos));
}

// The path up to and including the first "ZORP_8" (found without regard to case, written
// "ZORP_8"); the whole path when it has none.
QString raiz(const QString& caminho) {
    // E.g. "D:\X\zorp_8\ARQ\" gives "D:\X\ZORP_8": the separator after it is not kept, so callers
    // add one through comSeparador.
    const qsizetype i = caminho.indexOf(QLatin1String("ZORP_8"), 0, Qt::CaseInsensitive);
    if (i < 0) return caminho;
    return caminho.left(i) + QStringLiteral("ZORP_8");
}

QString comSeparador(const QString& caminho, const QString& separador) {
    return caminho.endsWith(separador) ? caminho : caminho + separador;
}

// The extension of a file name, from its last point after the last separator.
QString extensao(const QString& arquivo) {
    // Points inside a folder name do not count: "C:\a.b\FOTOS" has no extension, while
    // "X:FOTOS.FDB" gives ".FDB"; a name with no point gives the empty text.
    const qsizetype ponto = arquivo.lastIndexOf(QLatin1Char('.'));
    const qsizetype separador =
        std::max({arquivo.lastIndexOf(QLatin1Char('\\')), arquivo.lastIndexOf(QLatin1Char('/')),
                  arquivo.lastIndexOf(QLatin1Char(':'))});
    return ponto > separador ? arquivo.mid(ponto) : QString();
}

// The fields hold the key texts as read; only the fallbacks at the end of leConfiguracao fill
// empty ones.
struct Configuracao {
    QString ano, srv, srf, srt, soServidor, cbd, cbf, dsv, cbt, dst, dsf;
};

Configuracao leConfiguracao() {
    // ArquivoIniZorp locates the file anew, possibly copying it to the per-user folder first.
    const plat::IniFile ini(ArquivoIniZorp());
    auto le = [&](const char* chave) {
        return ini.readString(kSecao, QString::fromLatin1(chave), QString());
    };
    Configuracao c;
    c.ano = le("Ano");
    c.srv = le("Servidor");
    c.srf = le("ServidorFOTOS");
    c.srt = le("ServidorTABDEF");
    c.soServidor = ini.readString(kSecao, QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS"));
    c.cbd = le("Caminho_Base_Dados");
    c.cbf = le("Caminho_Base_Fotos");
    c.dsv = le("Diretorio_Servidor");
    c.cbt = le("Caminho_Base_Dados_TABDEF");
    c.dst = le("Diretorio_Servidor_TABDEF");
    c.dsf = le("Diretorio_Servidor_FOTOS");
    // These two fall back to Diretorio_Servidor when blank, spaces counting as blank; the two
    // below test isEmpty, so a value of spaces is kept.
    if (c.dst.trimmed().isEmpty()) c.dst = c.dsv;
    if (c.dsf.trimmed().isEmpty()) c.dsf = c.dsv;
    // Without its own key, the TABDEF base is Caminho_Base_Dados cut after its ZORP_8.
    if (c.cbt.isEmpty()) c.cbt = raiz(c.cbd);
    if (c.srt.isEmpty()) c.srt = c.srv;
    return c;
}

// The year of a two-letter prefix code: Y - 1 (or Y + 1 for the following-year codes) when
// nothing follows the letters, else Y - n (Y + n).
QString anoDoPrefixo(const QString& codigo, const QString& ano, bool seguinte) {
    // E.g. year "2024": "BA" gives 2023, "BA3" gives 2021, "DS2" gives 2026; a rest that is no
    // whole number, as in "BAX", raises naming "X".
    const QString resto = codigo.mid(2);
    const qint64 passo = seguinte ? 1 : -1;
    if (resto.isEmpty()) return outroAno(ano, passo, ano);
    return outroAno(ano, passo * inteiro(resto), resto);
}

// A prefix test: any text may follow, so "B3AX" still means three years back.
bool anteriorFixo(const QString& codigo, int* anos) {
    for (int k = 2; k <= 4; ++k)
        if (codigo.startsWith(QStringLiteral("B%1A").arg(k))) {
            *anos = k;
            return true;
        }
    return false;
}

QString remoto(const Configuracao& c, const QString& codigo) {
    // Only the exact text "LINUX" selects "/"; any other value, other case included, gives "\". w
    // is "\" in every case.
    const QString s =
        c.soServidor == QLatin1String("LINUX") ? QStringLiteral("/") : QStringLiteral("\\");
    const QString w = QStringLiteral("\\");
    // The year as written in the settings; only the codes of other years compute with it.
    auto y = [&] { return c.ano; };
    // E.g. Servidor "srv", Caminho_Base_Dados "/dados/", Ano "2024" on LINUX: code B gives
    // "srv:/dados/ARQ2024/".
    auto base = [&] { return c.srv + QLatin1Char(':') + c.cbd + QStringLiteral("ARQ"); };
    auto fotos = [&](const QString& prefixo) {
        // A Caminho_Base_Fotos that already names an .FDB file is taken as the database; otherwise
        // FOTOS, a separator and ZORPFOTOS.FDB are appended to it.
        if (extensao(c.cbf).trimmed().toUpper() == QLatin1String(".FDB")) return prefixo + c.cbf;
        return prefixo + c.cbf + QStringLiteral("FOTOS") + s + QStringLiteral("ZORPFOTOS.FDB");
    };
    int anos = 0;
    // The plain codes use the year text unchecked, so only the year-shifting codes can raise the
    // conversion error.
    if (codigo == QLatin1String("D")) return c.dsv + QStringLiteral("ARQ") + y() + w;
    if (codigo == QLatin1String("DF")) return c.dsf + QStringLiteral("FOTOS") + w;
    if (codigo == QLatin1String("B")) return base() + y() + s;
    if (codigo == QLatin1String("BF")) return fotos(c.srf + QLatin1Char(':'));
    if (codigo.startsWith(QLatin1String("DA")))
        return c.dsv + QStringLiteral("ARQ") + anoDoPrefixo(codigo, c.ano, false) + w;
    if (codigo.startsWith(QLatin1String("DS")))
        return c.dsv + QStringLiteral("ARQ") + anoDoPrefixo(codigo, c.ano, true) + w;
    if (codigo.startsWith(QLatin1String("BA")))
        return base() + anoDoPrefixo(codigo, c.ano, false) + s;
    if (codigo.startsWith(QLatin1String("BS")))
        return base() + anoDoPrefixo(codigo, c.ano, true) + s;
    if (anteriorFixo(codigo, &anos)) return base() + outroAno(c.ano, -anos, c.ano) + s;
    if (codigo == QLatin1String("TD")) {
        // The TABDEF folder is built beside the ZORP_8 root of Diretorio_Servidor_TABDEF and
        // created, with parents, on every call.
        const QString r = comSeparador(raiz(c.dst), w) + QStringLiteral("TABDEF") + w;
        CriaDiretorio(r, true);
        return r;
    }
    if (codigo == QLatin1String("TB"))
        return comSeparador(c.srt + QLatin1Char(':') + c.cbt, s) + QStringLiteral("TABDEF") + s;
    // The BK codes use Caminho_Base_Dados without the "server:" prefix.
    if (codigo == QLatin1String("BK")) return c.cbd + QStringLiteral("ARQ") + y() + s;
    if (codigo == QLatin1String("BKF")) return fotos(QString());
    if (codigo == QLatin1String("BKA"))
        return c.cbd + QStringLiteral("ARQ") + outroAno(c.ano, -1, c.ano) + s;
    if (codigo == QLatin1String("BKT"))
        return c.cbd + QStringLiteral("ARQ") + y() + s + QStringLiteral("TEMP") + s;
    // The working folders: the result on the server, the folder made on the workstation.
    auto trabalho = [&](const QString& raizResultado, const QString& pasta, bool comPais) {
        const QString sufixo = QStringLiteral("ARQ") + y() + w + pasta + w;
        CriaDiretorio(c.dsv + sufixo, comPais);
        return raizResultado + sufixo;
    };
    if (codigo == QLatin1String("BKAD")) return trabalho(c.dsv, QStringLiteral("BCK"), true);
    if (codigo == QLatin1String("BKAB")) return trabalho(c.cbd, QStringLiteral("BCK"), true);
    if (codigo == QLatin1String("AP")) return c.dsv;
    // TEMP is made with mkdir only, so ARQ followed by the year must already exist under
    // Diretorio_Servidor or the code raises.
    if (codigo == QLatin1String("TPD")) return trabalho(c.dsv, QStringLiteral("TEMP"), false);
    if (codigo == QLatin1String("TPB")) return trabalho(c.cbd, QStringLiteral("TEMP"), false);
    if (codigo == QLatin1String("DE")) return trabalho(c.dsv, QStringLiteral("EXPORTA"), true);
    if (codigo == QLatin1String("DI")) return trabalho(c.dsv, QStringLiteral("IMPORTA"), true);
    if (codigo == QLatin1String("RTM")) {
        const QString r = c.dsv + QStringLiteral("RTM") + w;
        CriaDiretorio(r, false);
        return r;
    }
    // A code that matches none of the tests above gives the empty text.
    if (codigo == QLatin1String("EXE")) return comSeparador(raiz(c.dsv), w);
    return {};
}

QString local(const Configuracao& c, const QString& codigo) {
    const QString s =
        c.soServidor == QLatin1String("LINUX") ? QStringLiteral("/") : QStringLiteral("\\");
    // E.g. Caminho_Base_Dados "C:\Z\" and year "2024" on WINDOWS: ano("2024") is "C:\Z\ARQ2024\".
    auto ano = [&](const QString& a) { return c.cbd + QStringLiteral("ARQ") + a + s; };
    auto trabalho = [&](const QString& pasta, bool comPais) {
        const QString r = ano(c.ano) + pasta + s;
        CriaDiretorio(r, comPais);
        return r;
    };
    int anos = 0;
    // Locally the database and folder codes coincide: everything lives under Caminho_Base_Dados.
    if (codigo == QLatin1String("B") || codigo == QLatin1String("D") ||
        codigo == QLatin1String("BK"))
        return ano(c.ano);
    // Only the previous-year prefixes are known here. DS and BS, like TD, TB and every other
    // unmatched code, fall through to the TABDEF folder at the end.
    if (codigo.startsWith(QLatin1String("BA")) || codigo.startsWith(QLatin1String("DA")))
        return ano(anoDoPrefixo(codigo, c.ano, false));
    if (anteriorFixo(codigo, &anos)) return ano(outroAno(c.ano, -anos, c.ano));
    if (codigo == QLatin1String("AP")) return c.cbd;
    if (codigo == QLatin1String("BKAD") || codigo == QLatin1String("BKAB"))
        return trabalho(QStringLiteral("BCK"), true);
    if (codigo == QLatin1String("TPB") || codigo == QLatin1String("TPD"))
        return trabalho(QStringLiteral("TEMP"), false);
    if (codigo == QLatin1String("DE")) return trabalho(QStringLiteral("EXPORTA"), true);
    if (codigo == QLatin1String("DI")) return trabalho(QStringLiteral("IMPORTA"), true);
    if (codigo == QLatin1String("RTM")) {
        const QString r = c.cbd + QStringLiteral("RTM") + s;
        CriaDiretorio(r, false);
        return r;
    }
    if (codigo == QLatin1String("EXE")) return comSeparador(raiz(c.cbd), s);
    return comSeparador(raiz(c.cbd), s) + QStringLiteral("TABDEF") + s;
}

}  // namespace

QString LeVariavelAmbiente(const QString& nome) {
    return plat::environmentVariable(nome);
}

QString PastaUsuarioIni(const QString& appData, const QString& dominio,
                        const QString& pastaPrograma) {
    QString base = appData;
    // The trim only tests blankness; a nonblank APPDATA is used with its spaces.
    if (base.trimmed().isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The separator follows what the base already uses: any "/" means "/" throughout, else "\".
    const QString sep =
        base.contains(QLatin1Char('/')) ? QStringLiteral("/") : QStringLiteral("\\");
    QString pasta = base + sep + QStringLiteral("Vantrell") + sep;
    // In that domain one more level is added: the third item from the end after splitting. E.g.
    // "C:\src\proj\bin\" splits into C:, src, proj, bin and an empty item, so "proj" is inserted.
    // Spaces become "_" first.
    if (dominio.trimmed().toUpper() == QLatin1String(kDominioDesenvolvimento)) {
        // The name of the folder that holds the program's folder.
        QString programa = pastaPrograma;
        programa.replace(QLatin1Char(' '), QLatin1Char('_'));
        programa = programa.trimmed();
        programa.replace(QLatin1Char('/'), QLatin1Char('\\'));
        const QStringList itens = programa.split(QLatin1Char('\\'));
        if (itens.size() > 2 && !itens.at(itens.size() - 3).trimmed().isEmpty())
            pasta += itens.at(itens.size() - 3).trimmed() + sep;
    }
    return pasta + QStringLiteral("ZORP_8") + sep;
}

QString LocalizaArquivoIni(const QString& nomeArquivo, bool forcar) {
    const QString programa = QFileInfo(plat::programFilePath()).completeBaseName();
    // Every program except the server program (by trimmed, lower-cased base name) installs the
    // handler here, before any settings are read.
    if (programa.trimmed().toLower() != QLatin1String(kProgramaServidor)) InstalaTratadorExcecao();

    const QString pastaPrograma = plat::programFolder();
    const QString pastaUsuario =
        PastaUsuarioIni(LeVariavelAmbiente(QStringLiteral("APPDATA")),
                        LeVariavelAmbiente(QStringLiteral("USERDOMAIN")), pastaPrograma);
    // The TERMINAL_SERVICES switch is read from the file beside the program, never from the
    // per-user copy.
    const QString aoLado = ArquivoNoDiretorio(pastaPrograma, nomeArquivo);
    const bool porUsuario =
        plat::IniFile(aoLado)
            .readString(kSecao, QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N"))
            .trimmed() == QLatin1String("S");
    if (!porUsuario) return pastaPrograma;

    // forcar asks for a fresh copy even when the per-user file exists.
    if (!QFileInfo::exists(ArquivoNoDiretorio(pastaUsuario, nomeArquivo)) || forcar) {
        const QString destino = CaminhoLocal(pastaUsuario);
        // A copy that fails for any reason falls back to the program's folder.
        if (!QDir().mkpath(destino)) return pastaPrograma;
        if (!QFile::copy(aoLado, ArquivoNoDiretorio(pastaUsuario, nomeArquivo)))
            return pastaPrograma;
    }
    // The result is checked on disk once more, so the caller gets either a folder holding the file
    // or the program's folder.
    return QFileInfo::exists(ArquivoNoDiretorio(pastaUsuario, nomeArquivo)) ? pastaUsuario
                                                                            : pastaPrograma;
}

QString ArquivoIniZorp() {
    // Each call goes through LocalizaArquivoIni, so it may copy the file and calls
    // InstalaTratadorExcecao for programs other than the server.
    return ArquivoNoDiretorio(LocalizaArquivoIni(kIni, false), kIni);
}

QString RetornaCaminho(const QString& codigo) {
    const Configuracao c = leConfiguracao();
    // Codes match in upper case, so "bk" and "BK" are the same; an empty Servidor key selects
    // local mode.
    const QString cod = codigo.toUpper();
    return c.srv.isEmpty() ? local(c, cod) : remoto(c, cod);
}
