/*
 * Builds a throwaway program installation inside a temporary folder. The constructor makes the
 * program, data and tabdef folders, sets the program path and the user's data folder, and clears
 * the terminate request; the destructor puts these back. The other methods write the INI file,
 * create the year and events databases linked into the suite's folders, and write data-packet
 * files of string columns.
 */
#include "support/SuiteTemporaria.h"

#include <QDir>
#include <QFile>

#include "platform/Application.h"
#include "platform/DataPacket.h"
#include "platform/Field.h"
#include "platform/RecordSet.h"
#include "platform/Win1252.h"

namespace testsupport {

SuiteTemporaria::SuiteTemporaria() : raiz_(tmp_.path() + QLatin1Char('/')) {
    QDir().mkpath(pastaPrograma());
    QDir().mkpath(pastaDados());
    QDir().mkpath(pastaTabdef());
    plat::setProgramFilePath(pastaPrograma() + QStringLiteral("novra"));
    qunsetenv("APPDATA");
    // The user's data folder inside the suite: no test writes into the real one.
    dadosUsuarioAnterior_ = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(pastaDadosUsuario()));
    plat::clearTerminateRequest();
}

SuiteTemporaria::~SuiteTemporaria() {
    // An XDG_DATA_HOME that was unset or empty before is unset again, because both read back as
    // empty.
    if (dadosUsuarioAnterior_.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", dadosUsuarioAnterior_);
    // The databases are released here, before the members (tmp_ among them) are destroyed.
    ano_.reset();
    eventos_.reset();
    plat::setProgramFilePath({});
    plat::clearTerminateRequest();
}

void SuiteTemporaria::ini(const QString& corpo) {
    const QString arquivo = pastaPrograma() + QStringLiteral("ZORP.INI");
    QFile::remove(arquivo);
    // A null corpo only removes the file, leaving the suite without an INI; an empty but non-null
    // one writes just the section header.
    if (corpo.isNull()) return;
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly))
        f.write(plat::win1252::encode(QStringLiteral("[ZORP]\r\n") + corpo.arg(pastaDados())));
}

void SuiteTemporaria::iniPadrao(const QString& extra, int ano) {
    const QString a = QString::number(ano);
    ini(QStringLiteral("Ano=") + a + QStringLiteral("\r\nano=") + a +
        QStringLiteral("\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%1\r\n") + extra);
}

// Test databases live in folders of their own; the suite's folders link to them.
TempDatabase& SuiteTemporaria::bancoDoAno(const QString& ano) {
    const QString pasta = pastaDados() + QStringLiteral("ARQ") + ano;
    // A link left by an earlier call is removed first, since QFile::link does not overwrite an
    // existing path.
    QFile::remove(pasta);
    ano_ = std::make_unique<TempDatabase>(TempDatabase::Schema::Suite,
                                          QStringLiteral("ZORP") + ano + QStringLiteral(".FDB"));
    QFile::link(ano_->folder(), pasta);
    return *ano_;
}

void SuiteTemporaria::pastaDoAno(int ano) {
    QDir().mkpath(pastaDados() + QStringLiteral("ARQ") + QString::number(ano));
}

TempDatabase& SuiteTemporaria::bancoEventos() {
    const QString arquivo = pastaTabdef() + QStringLiteral("TCE_PCASP.FDB");
    QFile::remove(arquivo);
    eventos_ = std::make_unique<TempDatabase>(TempDatabase::Schema::Events,
                                              QStringLiteral("TCE_PCASP.FDB"));
    QFile::link(eventos_->path(), arquivo);
    return *eventos_;
}

void SuiteTemporaria::pacote(const QString& arquivo, const QStringList& colunas,
                             const std::vector<QStringList>& linhas) {
    plat::RecordSet rs;
    std::vector<plat::FieldDef> defs;
    for (const QString& c : colunas) defs.push_back(plat::FieldDef::string(c, 255));
    rs.setFieldDefs(defs);
    rs.createDataSet();
    for (const QStringList& l : linhas) {
        rs.append();
        for (int i = 0; i < l.size(); ++i) rs.setText(i, l[i]);
        rs.post();
    }
    plat::datapacket::saveToFile(rs, pastaTabdef() + arquivo);
}

}  // namespace testsupport
