// A file that cannot be written or read names its reason in Portuguese, whatever the system's
// language; a reason without a Portuguese text keeps the system's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cerrno>
#include <csignal>
#include <functional>
#include <memory>

#include "platform/DataPacket.h"
#include "platform/MotivoDoSistema.h"
#include "platform/RecordSet.h"
#include "platform/SafeFile.h"
#include "support/DiscoCheio.h"
#include "support/ErrorText.h"
#include "support/PastaSomenteLeitura.h"

namespace {

QString u(const char* texto) {
    return QString::fromUtf8(texto);
}

// Undoes a change to the process or the file system when the case ends.
using Desfaz = std::shared_ptr<void>;
Desfaz aoFim(std::function<void()> f) {
    return Desfaz(nullptr, [f = std::move(f)](void*) { f(); });
}

// A resource limit lowered for the case.
Desfaz limite(int recurso, rlim_t valor) {
    rlimit antes{};
    ::getrlimit(recurso, &antes);
    rlimit novo = antes;
    novo.rlim_cur = valor;
    ::setrlimit(recurso, &novo);
    return aoFim([recurso, antes] { ::setrlimit(recurso, &antes); });
}

// Every descriptor the process may still open, taken: the next open fails with EMFILE.
Desfaz semDescritores() {
    std::vector<int> abertos;
    rlimit antes{};
    ::getrlimit(RLIMIT_NOFILE, &antes);
    rlimit novo = antes;
    novo.rlim_cur = 64;  // well above what the test itself holds
    ::setrlimit(RLIMIT_NOFILE, &novo);
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) abertos.push_back(fd);
    return aoFim([abertos, antes] {
        for (int fd : abertos) ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &antes);
    });
}

}  // namespace

// Each way a careful save fails, brought about for real where the test can: the message names
// the file and the reason's Portuguese text.
TEST(MotivoDoSistema, EachFailureOfASaveReadsItsReasonInPortuguese) {
    QTemporaryDir raiz;
    const QString r = raiz.path() + QLatin1Char('/');
    struct Caso {
        const char* nome;
        const char* motivo;
        // Brings the failure about; returns the file to save, or the empty text to skip.
        std::function<QString(Desfaz&)> preparar;
    } casos[] = {
        {"a folder in place of the file", "Há uma pasta com esse nome",
         [&](Desfaz&) {
             QDir().mkpath(r + QStringLiteral("Orgao.xml"));
             return r + QStringLiteral("Orgao.xml");
         }},
        {"a missing folder", "Não existe o arquivo ou pasta",
         [&](Desfaz&) { return r + QStringLiteral("falta/Orgao.xml"); }},
        {"a file in place of a folder", "Parte do caminho não é uma pasta",
         [&](Desfaz&) {
             QFile(r + QStringLiteral("arquivo")).open(QIODevice::WriteOnly);
             return r + QStringLiteral("arquivo/Orgao.xml");
         }},
        {"a name too long", "Nome de arquivo longo demais",
         [&](Desfaz&) { return r + QString(300, QLatin1Char('n')) + QStringLiteral(".xml"); }},
        {"a read-only folder", "Permissão negada",
         [&](Desfaz& d) {
             QDir().mkpath(r + QStringLiteral("leitura"));
             auto pasta =
                 std::make_shared<testsupport::PastaSomenteLeitura>(r + QStringLiteral("leitura"));
             d = pasta;
             return pasta->efetiva() ? r + QStringLiteral("leitura/Orgao.xml") : QString();
         }},
        {"a read-only file system", "Sistema de arquivos somente para leitura",
         [&](Desfaz& d) {
             const QString pasta = r + QStringLiteral("montada");
             QDir().mkpath(pasta);
             const QByteArray alvo = QFile::encodeName(pasta);
             if (::mount("tmpfs", alvo.constData(), "tmpfs", MS_RDONLY, "size=64k") != 0)
                 return QString();  // only where the test may mount
             d = aoFim([alvo] { ::umount2(alvo.constData(), MNT_DETACH); });
             return pasta + QStringLiteral("/Orgao.xml");
         }},
        {"a full disk", "Não há espaço livre no disco",
         [&](Desfaz& d) {
             auto disco = std::make_shared<testsupport::DiscoCheio>(r + QStringLiteral("cheio"));
             disco->encher();
             d = disco;
             return r + QStringLiteral("cheio/Orgao.xml");
         }},
        {"a file larger than allowed", "Arquivo grande demais",
         [&](Desfaz& d) {
             // The limit's signal would end the process; ignored, the write fails instead.
             const auto sinal = std::signal(SIGXFSZ, SIG_IGN);
             d = std::make_shared<std::pair<Desfaz, Desfaz>>(
                 limite(RLIMIT_FSIZE, 16), aoFim([sinal] { std::signal(SIGXFSZ, sinal); }));
             return r + QStringLiteral("Orgao.xml.grande");
         }},
        {"too many open files", "Arquivos abertos demais",
         [&](Desfaz& d) {
             d = semDescritores();
             return r + QStringLiteral("Orgao.xml.descritores");
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString erro;
        QString arquivo;
        {
            Desfaz desfaz;
            arquivo = c.preparar(desfaz);
            if (arquivo.isEmpty()) continue;  // not here (a mount needs root)
            erro =
                testsupport::errorOf([&] { plat::SafeFile::save(arquivo, QByteArray(4096, 'x')); });
        }
        EXPECT_EQ(erro,
                  u("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, u(c.motivo)));
    }
}

// Reading goes through Qt's file object, which keeps only the system's text: it is matched
// back to the same reasons; a text that matches none is kept.
TEST(MotivoDoSistema, AFileThatCannotBeReadNamesTheSameReasons) {
    QTemporaryDir raiz;
    const QString pasta = raiz.path() + QStringLiteral("/LOG_NOVRA.XML");
    QDir().mkpath(pasta);
    const QString falta = raiz.path() + QStringLiteral("/falta/LOG_NOVRA.XML");
    plat::RecordSet log;
    for (const auto& [arquivo, motivo] : {std::pair{pasta, "Há uma pasta com esse nome"},
                                          std::pair{falta, "Não existe o arquivo ou pasta"}}) {
        EXPECT_EQ(testsupport::errorOf([&] { plat::datapacket::loadFromFile(log, arquivo); }),
                  u("O arquivo \"%1\" não pôde ser aberto: %2").arg(arquivo, u(motivo)));
    }

    QTemporaryFile temporario(falta + QStringLiteral(".XXXXXX"));
    ASSERT_FALSE(temporario.open());
    EXPECT_EQ(plat::motivoDoArquivo(temporario), u("Não existe o arquivo ou pasta"));
    QFile removido(pasta);
    ASSERT_FALSE(removido.remove());
    EXPECT_EQ(plat::motivoDoArquivo(removido), u("Há uma pasta com esse nome"));
    struct OutroMotivo : QFile {
        OutroMotivo() { setErrorString(QStringLiteral("Stale file handle")); }
    } outro;
    EXPECT_EQ(plat::motivoDoArquivo(outro), QStringLiteral("Stale file handle"));
}

// Reasons the test cannot bring about, and a code without a row, which keeps the system's
// text.
TEST(MotivoDoSistema, TheOtherReasonsAndAnUnknownCode) {
    struct Caso {
        int codigo;
        const char* motivo;
    } casos[] = {
        {EPERM, "Permissão negada"},
        {EDQUOT, "Cota de disco esgotada"},
        {ENFILE, "Arquivos abertos demais"},
        {EIO, "Erro de entrada e saída no disco"},
        {EEXIST, "Já existe um arquivo com esse nome"},
    };
    for (const Caso& c : casos) EXPECT_EQ(plat::motivoDoSistema(c.codigo), u(c.motivo)) << c.codigo;
    EXPECT_EQ(plat::motivoDoSistema(EXDEV), qt_error_string(EXDEV));
    EXPECT_FALSE(plat::motivoDoSistema(EXDEV).isEmpty());
}
