// Creation and destruction of the generation module, its record sets, and the forwarding to
// the court file's writer and normaliser.
#include "generator/DmGerador.h"

#include "core/EvCheckCPF.h"
#include "generator/Acp.h"
#include "generator/CourtXml.h"
#include "generator/FrameFluxo.h"
#include "generator/TabelaProdutores.h"
#include "platform/FbRowStream.h"
#include "platform/FbStatement.h"
#include "platform/Provider.h"
#include "platform/RecordSet.h"

namespace {

// The error log's four text columns with their widths in characters: the file, the error kind
// ("Indicativo" or "Impeditivo" as gravarErro writes it), the problem and its correction.
std::vector<plat::FieldDef> camposLog() {
    return {plat::FieldDef::string(QStringLiteral("ARQUIVO"), 100),
            plat::FieldDef::string(QStringLiteral("TIPOERRO"), 30),
            plat::FieldDef::string(QStringLiteral("PROBLEMA"), 255),
            plat::FieldDef::string(QStringLiteral("CORRECAO"), 255)};
}

}  // namespace

TdmGerador::TdmGerador(plat::FbConnection& conexao, QObject* owner)
    : TdmBase(owner),
      conexao_(conexao),
      cdsGeral_(std::make_unique<plat::RecordSet>(QStringLiteral("CdsGeral"))),
      cdsUA_(std::make_unique<plat::RecordSet>(QStringLiteral("cdsUA"))),
      cdsLog_(std::make_unique<plat::RecordSet>(QStringLiteral("CdsLog"))),
      cdsXML_(std::make_unique<plat::RecordSet>(QStringLiteral("cdsXML"))),
      cdsVer_(std::make_unique<plat::RecordSet>(QStringLiteral("cdsVer"))),
      cdsEnt_(std::make_unique<plat::RecordSet>(QStringLiteral("CdsEnt"))),
      _dmACP(std::make_unique<TACP>()),
      checkCPF_(std::make_unique<TEvCheckCPF>()) {
    setObjectName(QStringLiteral("dmGerador"));
    // A run calls these producers in the table's order; tests may replace the vector after
    // construction.
    Produtores = tabelaProdutores();
    // Only the fields are set here: the log gets its data set from the first gravarErro, so a run
    // without errors leaves it inactive and gravarArquivoLog then removes the old log file.
    cdsLog_->setFieldDefs(camposLog());
}

TdmGerador::~TdmGerador() = default;

void TdmGerador::abrir(plat::RecordSet& rs, const QString& sql) {
    plat::Provider(conexao_).open(rs, sql);
}

QVariant TdmGerador::valorConsulta(const QString& sql) {
    plat::FbStatement st(conexao_);
    st.execute(sql);
    QVariant v;
    // Only the first column of the first row is read; with no rows `v` stays invalid.
    if (st.next()) v = st.value(0);
    st.close();
    return v;
}

QString TdmGerador::formatarCampo(const QString& tipo, int tamanho, const QString& valor) {
    // The "::" picks the free normaliser; without it the call would recurse into this static
    // member.
    return ::formatarCampo(tipo, tamanho, valor);
}

bool TdmGerador::gerarXML(const QString& pasta, const QString& nomeArquivo, plat::RecordSet& cds) {
    // Cancelar goes by reference, so a cancel set while messages are processed is seen before the
    // file, each record and each field.
    return ::gerarXML(pasta, nomeArquivo, cds, Cancelar);
}
