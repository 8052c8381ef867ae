// The settings file's location and the path registry: the path cases under the suite's
// own rules as one table, the folders they create really created in a temporary tree, and the
// boundary to local paths.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/CaminhoLocal.h"
#include "core/Caminhos.h"
#include "core/TratadorExcecao.h"
#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/Win1252.h"

namespace {

// Each test gets a temporary tree, and the program path points into prog/, so the settings file is
// looked up there. APPDATA and USERDOMAIN are cleared, so the per-user and domain rules apply only
// when a test sets them. XDG_CONFIG_HOME points into the tree.
class Caminhos : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        QDir().mkpath(programa);
        plat::setProgramFilePath(programa + QStringLiteral("NOVRA"));
        qunsetenv("APPDATA");
        qunsetenv("USERDOMAIN");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(raiz + QStringLiteral("config")));
    }
    void TearDown() override {
        plat::setProgramFilePath({});
        // The folder goes with the test: later tests write in the process's own again.
        qputenv("XDG_CONFIG_HOME", configAnterior);
    }

    // Writes the settings file beside the program (UTF-8 text, CR LF).
    void ini(const QString& corpo, const QString& nome = QStringLiteral("ZORP.INI")) {
        escreve(programa + nome, corpo);
    }
    // Each body gets the "[ZORP]" section header, so callers write only key lines. The text is
    // encoded with the platform's Windows-1252 encoder.
    static void escreve(const QString& arquivo, const QString& corpo) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(plat::win1252::encode(QStringLiteral("[ZORP]\r\n") + corpo));
    }

    QTemporaryDir tmp;
    // Members initialise in declaration order, so tmp exists before raiz reads its path, and raiz
    // exists before programa.
    QString raiz = tmp.path() + QLatin1Char('/');
    QString programa = raiz + QStringLiteral("prog/");
    // Captured at construction, before SetUp replaces it, so TearDown can put it back.
    const QByteArray configAnterior = qgetenv("XDG_CONFIG_HOME");
};

}  // namespace

TEST_F(Caminhos, PathCodesAsTheSuiteWritesThem) {
    const QString dsv = raiz + QStringLiteral("srv/zorp_8/cidade/");
    // With a server set, "B" codes give server + ":" + Caminho_Base_Dados + "ARQ" + year, and
    // LINUX makes the separator '/'. A count before or after the A moves that many years back:
    // "BA2" gives 2020 - 2 = 2018 and "B3A" gives 2017. S moves forward: "BS2" gives 2022. "BK"
    // drops the server prefix, "D" codes use Diretorio_Servidor ending in backslashes, and unknown
    // codes give an empty string.
    const QString remotoLinux =
        QStringLiteral(
            "Servidor=srv\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=/dados/ZORP_8/x/"
            "\r\nAno=2020\r\n"
            "Diretorio_Servidor=%1\r\nCaminho_Base_Fotos=/f/fotos.fdb\r\nServidorFOTOS=sf\r\n")
            .arg(dsv);
    // "linux" in lower case is not taken as LINUX, so separators stay backslashes. The photo path
    // here gains FOTOS\ZORPFOTOS.FDB, while the LINUX case returns its photo path as written.
    const QString remotoWindows =
        QStringLiteral(
            "Servidor=srv\r\nSO_Servidor=linux\r\nCaminho_Base_Dados=d:\\base\\zorp_8\\cid\\\r\n"
            "Ano=2020\r\nDiretorio_Servidor=%1\r\nDiretorio_Servidor_TABDEF=  \r\n"
            "Caminho_Base_Fotos=e:\\img\\\r\nServidorFOTOS=sf\r\n")
            .arg(dsv);
    // When Caminho_Base_Dados_TABDEF is given, it is used with TABDEF/ appended; "/t" and "/t/"
    // both give "/t/TABDEF/".
    const QString tabdef = QStringLiteral(
        "Servidor=srv\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=/dados/ZORP_8/x/\r\n"
        "Caminho_Base_Dados_TABDEF=%1\r\nAno=2020\r\n");
    // With no server the paths are local: "B" and "D" both give the base + ARQ + year. "TD", "TB",
    // "BS" and unknown codes all give the same upper-case TABDEF folder under the drive, and "EXE"
    // gives its parent.
    const QString localWin =
        QStringLiteral("Caminho_Base_Dados=C:\\zorp_8\\cidade\\\r\nAno=2019\r\n");
    struct Caso {
        QString config;
        const char* codigo;
        QString esperado;
    };
    const Caso casos[] = {
        {remotoLinux, "B", QStringLiteral("srv:/dados/ZORP_8/x/ARQ2020/")},
        {remotoLinux, "b", QStringLiteral("srv:/dados/ZORP_8/x/ARQ2020/")},
        {remotoLinux, "BA2", QStringLiteral("srv:/dados/ZORP_8/x/ARQ2018/")},
        {remotoLinux, "BA", QStringLiteral("srv:/dados/ZORP_8/x/ARQ2019/")},
        {remotoLinux, "B3A", QStringLiteral("srv:/dados/ZORP_8/x/ARQ2017/")},
        {remotoLinux, "B4AXYZ", QStringLiteral("srv:/dados/ZORP_8/x/ARQ2016/")},
        {remotoLinux, "BS", QStringLiteral("srv:/dados/ZORP_8/x/ARQ2021/")},
        {remotoLinux, "BS2", QStringLiteral("srv:/dados/ZORP_8/x/ARQ2022/")},
        {remotoLinux, "D", dsv + QStringLiteral("ARQ2020\\")},
        {remotoLinux, "DA", dsv + QStringLiteral("ARQ2019\\")},
        {remotoLinux, "DS", dsv + QStringLiteral("ARQ2021\\")},
        {remotoLinux, "DF", dsv + QStringLiteral("FOTOS\\")},
        {remotoLinux, "BF", QStringLiteral("sf:/f/fotos.fdb")},
        {remotoLinux, "BKF", QStringLiteral("/f/fotos.fdb")},
        {remotoLinux, "BK", QStringLiteral("/dados/ZORP_8/x/ARQ2020/")},
        {remotoLinux, "BKA", QStringLiteral("/dados/ZORP_8/x/ARQ2019/")},
        {remotoLinux, "BKT", QStringLiteral("/dados/ZORP_8/x/ARQ2020/TEMP/")},
        {remotoLinux, "BKAB", QStringLiteral("/dados/ZORP_8/x/ARQ2020\\BCK\\")},
        {remotoLinux, "TPB", QStringLiteral("/dados/ZORP_8/x/ARQ2020\\TEMP\\")},
        {remotoLinux, "AP", dsv},
        {remotoLinux, "TB", QStringLiteral("srv:/dados/ZORP_8/TABDEF/")},
        {remotoLinux, "XYZ", QString()},
        {remotoLinux, "", QString()},
        // "linux" in lower case keeps the Windows separator.
        {remotoWindows, "B", QStringLiteral("srv:d:\\base\\zorp_8\\cid\\ARQ2020\\")},
        {remotoWindows, "BF", QStringLiteral("sf:e:\\img\\FOTOS\\ZORPFOTOS.FDB")},
        {remotoWindows, "TB", QStringLiteral("srv:d:\\base\\ZORP_8\\TABDEF\\")},
        {tabdef.arg(QStringLiteral("/t/")), "TB", QStringLiteral("srv:/t/TABDEF/")},
        {tabdef.arg(QStringLiteral("/t")), "TB", QStringLiteral("srv:/t/TABDEF/")},
        {localWin, "D", QStringLiteral("C:\\zorp_8\\cidade\\ARQ2019\\")},
        {localWin, "B", QStringLiteral("C:\\zorp_8\\cidade\\ARQ2019\\")},
        {localWin, "TD", QStringLiteral("C:\\ZORP_8\\TABDEF\\")},
        {localWin, "TB", QStringLiteral("C:\\ZORP_8\\TABDEF\\")},
        {localWin, "EXE", QStringLiteral("C:\\ZORP_8\\")},
        {localWin, "B2A", QStringLiteral("C:\\zorp_8\\cidade\\ARQ2017\\")},
        {localWin, "DA3", QStringLiteral("C:\\zorp_8\\cidade\\ARQ2016\\")},
        {localWin, "AP", QStringLiteral("C:\\zorp_8\\cidade\\")},
        {localWin, "BS", QStringLiteral("C:\\ZORP_8\\TABDEF\\")},
        {localWin, "XYZ", QStringLiteral("C:\\ZORP_8\\TABDEF\\")},
        {QStringLiteral("Caminho_Base_Dados=/srv/base/\r\nSO_Servidor=LINUX\r\nAno=2019\r\n"),
         "EXE", QStringLiteral("/srv/base/")},
        {QStringLiteral("Caminho_Base_Dados=/srv/base\r\nSO_Servidor=LINUX\r\nAno=2019\r\n"), "TD",
         QStringLiteral("/srv/base/TABDEF/")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        SCOPED_TRACE(c.config.toStdString());
        // The settings file is rewritten for each case, and each call reads the new one.
        ini(c.config);
        EXPECT_EQ(RetornaCaminho(QString::fromLatin1(c.codigo)), c.esperado);
    }
}

TEST_F(Caminhos, WorkingFoldersAreCreatedOnTheWorkstation) {
    const QString dsv = raiz + QStringLiteral("srv/zorp_8/cidade/");
    QDir().mkpath(dsv);
    // Remote mode with no reference-tables folder set; the data folder already exists in lower
    // case.
    ini(QStringLiteral("Servidor=srv\r\nCaminho_Base_Dados=/dados/\r\nAno=2020\r\n"
                       "Diretorio_Servidor=%1\r\n")
            .arg(dsv));
    // Remote "TD" with a blank reference-tables folder: the root of the data folder.
    EXPECT_EQ(RetornaCaminho(QStringLiteral("TD")), raiz + QStringLiteral("srv/ZORP_8\\TABDEF\\"));
    // The folder is made inside the existing zorp_8, while the returned text keeps its own
    // spelling.
    EXPECT_TRUE(QFileInfo(raiz + QStringLiteral("srv/zorp_8/TABDEF")).isDir());
    // These codes are called only to create their folders; the loop below checks three of them
    // under the year folder.
    for (const char* codigo : {"BKAD", "BKAB", "DE", "DI"})
        RetornaCaminho(QString::fromLatin1(codigo));
    for (const char* pasta : {"ARQ2020/BCK", "ARQ2020/EXPORTA", "ARQ2020/IMPORTA"})
        EXPECT_TRUE(QFileInfo(dsv + QString::fromLatin1(pasta)).isDir()) << pasta;
    // One level only: TEMP needs its year folder, which exists now.
    EXPECT_EQ(RetornaCaminho(QStringLiteral("TPD")), dsv + QStringLiteral("ARQ2020\\TEMP\\"));
    EXPECT_TRUE(QFileInfo(dsv + QStringLiteral("ARQ2020/TEMP")).isDir());
    // RTM sits directly under the workstation folder and is created there.
    EXPECT_EQ(RetornaCaminho(QStringLiteral("RTM")), dsv + QStringLiteral("RTM\\"));
    EXPECT_TRUE(QFileInfo(dsv + QStringLiteral("RTM")).isDir());

    // Local mode, a folder that exists in another case is used, not made again.
    const QString base = raiz + QStringLiteral("Base/");
    QDir().mkpath(base + QStringLiteral("Arq2021"));
    // The settings give "base/", but only "Base/Arq2021" exists. The returned path keeps the
    // settings' spelling, while the folder is made inside the existing one, and no "base" folder
    // appears.
    ini(QStringLiteral("Caminho_Base_Dados=%1\r\nSO_Servidor=LINUX\r\nAno=2021\r\n")
            .arg(raiz + QStringLiteral("base/")));
    EXPECT_EQ(RetornaCaminho(QStringLiteral("DE")), raiz + QStringLiteral("base/ARQ2021/EXPORTA/"));
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("Arq2021/EXPORTA")).isDir());
    EXPECT_FALSE(QFileInfo::exists(raiz + QStringLiteral("base")));
}

TEST_F(Caminhos, FailuresRaiseTheirErrors) {
    // A folder that cannot be made: one level under a missing parent.
    ini(QStringLiteral("Caminho_Base_Dados=%1\r\nSO_Servidor=LINUX\r\nAno=2020\r\n")
            .arg(raiz + QStringLiteral("falta/")));
    try {
        RetornaCaminho(QStringLiteral("TPD"));
        FAIL() << "no error";
    } catch (const plat::Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não é possível criar o diretório: ") + raiz +
                                   QStringLiteral("falta/ARQ2020/TEMP/"));
    }
    // A year that is not a whole number, in the settings or after the prefix: only the
    // codes that compute another year convert it; the others write the year as it is.
    ini(QStringLiteral("Caminho_Base_Dados=/b/\r\nAno=20x\r\n"));
    EXPECT_THROW(RetornaCaminho(QStringLiteral("BA")), plat::EConvertError);
    EXPECT_THROW(RetornaCaminho(QStringLiteral("B2A")), plat::EConvertError);
    EXPECT_EQ(RetornaCaminho(QStringLiteral("B")), QStringLiteral("/b/ARQ20x\\"));
    EXPECT_EQ(RetornaCaminho(QStringLiteral("AP")), QStringLiteral("/b/"));
    // No Ano at all: B and D write "ARQ" with nothing after it, and BKA still has to convert and
    // throws.
    ini(QStringLiteral("Servidor=srv\r\nCaminho_Base_Dados=/b/\r\nDiretorio_Servidor=/w/\r\n"));
    EXPECT_EQ(RetornaCaminho(QStringLiteral("B")), QStringLiteral("srv:/b/ARQ\\"));
    EXPECT_EQ(RetornaCaminho(QStringLiteral("D")), QStringLiteral("/w/ARQ\\"));
    EXPECT_THROW(RetornaCaminho(QStringLiteral("BKA")), plat::EConvertError);
    ini(QStringLiteral("Caminho_Base_Dados=/b/\r\nAno=2020\r\n"));
    // Here the text after A is converted, and "X" is not a number.
    EXPECT_THROW(RetornaCaminho(QStringLiteral("DAX")), plat::EConvertError);
    // No settings file: every key at its default.
    QFile::remove(programa + QStringLiteral("ZORP.INI"));
    // With no file every key takes its default, so only the fixed TABDEF part remains.
    EXPECT_EQ(RetornaCaminho(QStringLiteral("TD")), QStringLiteral("\\TABDEF\\"));
}

// The codes of other years work with years of four digits: a settings year outside them, or a
// year a code computes outside them, is the conversion error of a bad value, and nothing is
// summed with it first (a year near the ends of an integer overflowed).
TEST_F(Caminhos, CodesOfOtherYearsStayWithinFourDigitYears) {
    const QString remoto = QStringLiteral(
        "Servidor=srv\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=/b/\r\n"
        "Diretorio_Servidor=/w/\r\nAno=%1\r\n");
    const QString local =
        QStringLiteral("SO_Servidor=LINUX\r\nCaminho_Base_Dados=/b/\r\nAno=%1\r\n");
    // resultado is the path when the call succeeds, or the text the conversion error names.
    struct Caso {
        const QString& config;
        const char* ano;
        const char* codigo;
        const char* resultado;  // the path, or the text the error names
        bool erro;
    } casos[] = {
        {remoto, "1001", "BA", "srv:/b/ARQ1000/", false},
        {remoto, "1000", "BA", "1000", true},
        {remoto, "999", "BS", "999", true},
        {remoto, "9998", "DS", "/w/ARQ9999\\", false},
        {remoto, "9999", "BS", "9999", true},
        {remoto, "10000", "DA", "10000", true},
        {remoto, "-2147483648", "BA", "-2147483648", true},
        {remoto, "2147483647", "BS", "2147483647", true},
        {remoto, "-2147483648", "BKA", "-2147483648", true},
        {remoto, "2147483647", "B4A", "2147483647", true},
        {remoto, "2020", "BA-2147483648", "-2147483648", true},
        {remoto, "2020", "BS2147483647", "2147483647", true},
        {remoto, "2020", "BA1020", "srv:/b/ARQ1000/", false},
        {remoto, "2020", "BA1021", "1021", true},
        {remoto, "20x", "DA", "20x", true},
        {remoto, "", "BKA", "", true},
        {local, "1003", "B3A", "/b/ARQ1000/", false},
        {local, "1002", "B3A", "1002", true},
        {local, "-2147483648", "DA", "-2147483648", true},
        {local, "2020", "DA-7979", "/b/ARQ9999/", false},
        {local, "2020", "BA-7980", "-7980", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ano) + " " + c.codigo);
        ini(c.config.arg(QString::fromLatin1(c.ano)));
        const QString resultado = QString::fromLatin1(c.resultado);
        try {
            const QString caminho = RetornaCaminho(QString::fromLatin1(c.codigo));
            EXPECT_FALSE(c.erro) << caminho.toStdString();
            // When an error was expected but no throw came, EXPECT_FALSE has already failed;
            // comparing the path with itself adds no second failure.
            EXPECT_EQ(caminho, c.erro ? caminho : resultado);
        } catch (const plat::EConvertError& e) {
            EXPECT_TRUE(c.erro);
            EXPECT_EQ(e.message(),
                      QStringLiteral("'%1' is not a valid integer value").arg(resultado));
        }
    }
}

// TERMINAL_SERVICES is trimmed and must be upper-case S: " S " counts, while "s" and an empty
// value do not. When it counts, a per-user copy is made under APPDATA and its folder is returned.
TEST_F(Caminhos, TheSettingsFileBesideTheProgramOrThePerUserCopy) {
    const QString appData = raiz + QStringLiteral("appdata");
    qputenv("APPDATA", QFile::encodeName(appData));
    const QString usuario = appData + QStringLiteral("/Vantrell/ZORP_8/");
    struct Caso {
        const char* valor;
        bool porUsuario;
    } casos[] = {{"N", false}, {" S ", true}, {"s", false}, {"", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        QDir(appData).removeRecursively();
        ini(QStringLiteral("TERMINAL_SERVICES=%1\r\nAno=2020\r\n")
                .arg(QString::fromLatin1(c.valor)));
        EXPECT_EQ(LocalizaArquivoIni(QStringLiteral("ZORP.INI"), false),
                  c.porUsuario ? usuario : programa);
        EXPECT_EQ(QFileInfo::exists(usuario + QStringLiteral("ZORP.INI")), c.porUsuario);
    }
    // An existing per-user copy is used as it is, never overwritten.
    QDir().mkpath(usuario);
    escreve(usuario + QStringLiteral("ZORP.INI"),
            QStringLiteral("Caminho_Base_Dados=/u/\r\nAno=2001\r\n"));
    ini(QStringLiteral("TERMINAL_SERVICES=S\r\nCaminho_Base_Dados=/p/\r\nAno=2020\r\n"));
    EXPECT_EQ(RetornaCaminho(QStringLiteral("B")), QStringLiteral("/u/ARQ2001\\"));
    EXPECT_EQ(ArquivoIniZorp(), usuario + QStringLiteral("ZORP.INI"));
    // A per-user folder that cannot be made falls back to the program's folder.
    qputenv("APPDATA", QFile::encodeName(programa + QStringLiteral("ZORP.INI")));
    EXPECT_EQ(LocalizaArquivoIni(QStringLiteral("ZORP.INI"), false), programa);
    // Without APPDATA the copy goes under the user's configuration folder.
    qunsetenv("APPDATA");
    EXPECT_EQ(LocalizaArquivoIni(QStringLiteral("ZORP.INI"), false),
              raiz + QStringLiteral("config/Vantrell/ZORP_8/"));
}

TEST_F(Caminhos, TheSettingsFilesNameIsFoundWithoutRegardToCase) {
    ini(QStringLiteral("Caminho_Base_Dados=/x/\r\nAno=2020\r\n"), QStringLiteral("zorp.ini"));
    EXPECT_EQ(ArquivoIniZorp(), programa + QStringLiteral("zorp.ini"));
    EXPECT_EQ(RetornaCaminho(QStringLiteral("B")), QStringLiteral("/x/ARQ2020\\"));
}

// PastaUsuarioIni builds the folder from its arguments alone. Any other domain gets the plain
// per-user folder. The domain compared here is trimmed, and with it the program folder's parent
// name is added, its space turned into an underscore. A '/' base keeps '/' separators.
TEST_F(Caminhos, PerUserFolderAndTheDevelopmentDomain) {
    const QString appData = QStringLiteral("C:\\Users\\ana\\AppData\\Roaming");
    const QString pastaPrograma = QStringLiteral("C:\\Program Files\\Zorp Sistemas\\Novra\\");
    EXPECT_EQ(PastaUsuarioIni(appData, QStringLiteral("EMPRESA"), pastaPrograma),
              appData + QStringLiteral("\\Vantrell\\ZORP_8\\"));
    EXPECT_EQ(PastaUsuarioIni(appData, QStringLiteral(" vantrell-desenv.invalid "), pastaPrograma),
              appData + QStringLiteral("\\Vantrell\\Zorp_Sistemas\\ZORP_8\\"));
    EXPECT_EQ(PastaUsuarioIni(QStringLiteral("/home/ana/.config"), {}, {}),
              QStringLiteral("/home/ana/.config/Vantrell/ZORP_8/"));
}

TEST_F(Caminhos, LocatingInstallsTheExceptionHandlerExceptForTheServerProgram) {
    // frmAppException stays set for the rest of the process, so this test can run only before any
    // other test sets it.
    if (frmAppException) GTEST_SKIP() << "installed by an earlier test of this process";
    // The server program's name leaves the handler uninstalled; any other program name installs
    // it.
    plat::setProgramFilePath(programa + QStringLiteral("ZorpServidor.exe"));
    LocalizaArquivoIni(QStringLiteral("ZORP.INI"), false);
    EXPECT_EQ(frmAppException, nullptr);
    plat::setProgramFilePath(programa + QStringLiteral("NOVRA"));
    LocalizaArquivoIni(QStringLiteral("ZORP.INI"), false);
    EXPECT_NE(frmAppException, nullptr);
}

// CaminhoLocal drops the drive letter and turns a \\server\share path into /server/share. It turns
// backslashes into slashes and leaves an empty path empty. Existing parts take their real spelling
// on disk ("dados" becomes "Dados"), and parts that do not exist, such as TEMP, stay as written.
TEST_F(Caminhos, TheBoundaryTurnsSuitePathsIntoLocalOnes) {
    QDir().mkpath(raiz + QStringLiteral("Dados/Zorp_8/ARQ2020"));
    const QString r = raiz;
    struct Caso {
        QString suite, local;
    } casos[] = {
        {QStringLiteral("C:\\zorp_8\\x\\"), QStringLiteral("/zorp_8/x/")},
        {QStringLiteral("\\\\srv\\share\\x"), QStringLiteral("/srv/share/x")},
        {QStringLiteral("a\\b"), QStringLiteral("a/b")},
        {QString(), QString()},
        {r + QStringLiteral("dados\\ZORP_8\\arq2020\\TEMP\\"),
         r + QStringLiteral("Dados/Zorp_8/ARQ2020/TEMP/")},
        {r + QStringLiteral("DADOS/zorp_8"), r + QStringLiteral("Dados/Zorp_8")},
    };
    for (const Caso& c : casos) EXPECT_EQ(CaminhoLocal(c.suite), c.local) << c.suite.toStdString();
    EXPECT_EQ(LocalBancoDados(r + QStringLiteral("DADOS\\zorp_8\\arq2020\\ZORP2020.FDB")),
              r + QStringLiteral("Dados/Zorp_8/ARQ2020/ZORP2020.FDB"));
    // A remote "server:" path is returned unchanged.
    EXPECT_EQ(LocalBancoDados(QStringLiteral("srv:d:\\base\\ARQ2020\\ZORP2020.FDB")),
              QStringLiteral("srv:d:\\base\\ARQ2020\\ZORP2020.FDB"));
    // The folder is created inside the existing Dados/Zorp_8, not in a new "dados" tree.
    CriaDiretorio(r + QStringLiteral("dados\\zorp_8\\novo\\"), false);
    EXPECT_TRUE(QFileInfo(r + QStringLiteral("Dados/Zorp_8/novo")).isDir());
}
