// The classification files: the court's funding links in use, the revenue and expense codes,
// the attributes of the court's chart of accounts and, before 2018, the accounting events
// per account. Alike in every period.
#include "generator/layouts/Classificacao.h"

#include "core/ComponentesBanco.h"
#include "core/DM.h"
#include "core/Geral.h"
#include "generator/NivelConta.h"
#include "generator/producers/ArquivoPorLinha.h"
#include "generator/producers/ClassificacaoConsultas.h"
#include "generator/producers/Preenchimento.h"
#include "platform/Exceptions.h"
#include "platform/Provider.h"

namespace {

// Index of the first field each file sets itself. The fields before it are the common ones that
// definirCamposComuns fills, and the CampoConta, CampoTransferencia and CampoExtra enums start at
// the same 4.
constexpr int kProprios = 4;

// Appends a record, sets the common fields and lets `proprios` set the rest.
template <typename F>
PorLinha registro(TdmGerador& dm, F proprios) {
    // dm is captured by reference, so it must outlive the returned callable; here it is always
    // *this. proprios is captured by value because the lambdas passed in are temporaries that end
    // when registro returns.
    return [&dm, proprios](plat::RecordSet& layout, plat::RecordSet& consulta) {
        // The record is appended before any field is set and posted only after proprios has filled
        // its own fields, so each query row gives exactly one record.
        layout.append();
        definirCamposComuns(dm, layout, consulta);
        proprios(layout, consulta);
        layout.post();
    };
}

}  // namespace

void TdmGerador::geraRecursoVinculado() {
    // One correction text serves both checks below. The lambda captures it by value, and registro
    // copies that lambda again.
    const QString correcao =
        QStringLiteral("Clique no botão Cadatro de Vinculos e efetue o acerto.");
    gerarPorLinha(
        *this, QStringLiteral("RecursoVinculado.xml"), layouts::RecursoVinculado,
        classificacao::sqlRecursoVinculado(),
        registro(*this, [this, correcao](plat::RecordSet& layout, plat::RecordSet& consulta) {
            const QString codigo = textoColuna(consulta, "CODRECVINCULADO");
            definirCampo(layout, kProprios, "I", 9, codigo);
            definirCampo(layout, kProprios + 1, "S", 100, textoColuna(consulta, "NOME"));
            const QString finalidade = textoColuna(consulta, "FINALIDADE");
            const QString tipo = textoColuna(consulta, "TIPO");
            definirCampo(layout, kProprios + 2, "S", 255, finalidade);
            // The purpose is written before the check, so a blank one still fills the record. A
            // text of spaces counts as blank because of trimmed(), and it adds an "I" row, while a
            // blank type adds an "E" row.
            if (finalidade.trimmed().isEmpty())
                gravarErro(QStringLiteral("I"),
                           QStringLiteral("Finalidade do Vinculo do NOVRA (") + codigo +
                               QStringLiteral(") vazio!!!"),
                           correcao);
            definirCampo(layout, kProprios + 3, "I", 1, tipo);
            if (tipo.trimmed().isEmpty())
                gravarErro(QStringLiteral("E"),
                           QStringLiteral("Tipo do Vinculo do NOVRA (") + codigo +
                               QStringLiteral(") não pode ser vazio!!!"),
                           correcao);
        }));
}

void TdmGerador::geraRubricasRecDesp() {
    // The width is read once, before the rows, and captured by value for every code.
    const int largura = larguraCodigoConta(*this);
    gerarPorLinha(
        *this, QStringLiteral("RubricasRecDesp.xml"), layouts::RubricasRecDesp,
        classificacao::sqlRubricasRecDesp(),
        registro(*this, [largura](plat::RecordSet& layout, plat::RecordSet& consulta) {
            const QString grupo = textoColuna(consulta, "GRUPO");
            const QString codigo = textoColuna(consulta, "CODRUBRICA");
            definirCampo(layout, kProprios, "S", 1, grupo);
            definirCampo(layout, kProprios + 1, "I", largura, SomenteNumeros(codigo));
            definirCampo(layout, kProprios + 2, "S", 255, textoColuna(consulta, "ESPECIFICACAO"));
            definirCampo(layout, kProprios + 3, "S", 1, textoColuna(consulta, "TIPONIVELCONTA"));
            // A level that is not a whole number ("X", or none) comes from the code: the
            // expense rule read a revenue code's points as its segments and fitted nothing.
            QString numero = nivelInformado(textoColuna(consulta, "NIVEL"));
            // Expense rows of sqlRubricasRecDesp always carry NIVEL 'X', so they always take the
            // level from nivelContaDespesa. Revenue rows ("R") fall back to nivelContaReceita only
            // when RECTAB's level is not a whole number.
            if (numero.isEmpty())
                numero = grupo == QLatin1String("R") ? nivelContaReceita(codigo)
                                                     : nivelContaDespesa(codigo);
            definirCampo(layout, kProprios + 4, "I", 2, numero);
        }));
}

void TdmGerador::geraAtribContContabeis() {
    // The same account-code width as the revenue and expense codes, read once per file.
    const int largura = larguraCodigoConta(*this);
    gerarPorLinha(*this, QStringLiteral("AtribContContabeis.xml"), layouts::AtribContContabeis,
                  classificacao::sqlAtribContContabeis(),
                  registro(*this, [largura](plat::RecordSet& layout, plat::RecordSet& consulta) {
                      const QString conta = textoColuna(consulta, "BALCO");
                      definirCampo(layout, kProprios, "I", largura, SomenteNumeros(conta));
                      definirCampo(layout, kProprios + 1, "S", 255, textoColuna(consulta, "TITCO"));
                      definirCampo(layout, kProprios + 2, "S", 1, textoColuna(consulta, "TIPO"));
                      // The level goes in through setText exactly as nivelContaContabil returns
                      // it, not through definirCampo.
                      layout.field(kProprios + 3).setText(nivelContaContabil(conta));
                      // The query has already turned these three columns into single letters (S/N,
                      // P/O/C, N or the identifier), so no mapping happens here.
                      definirCampo(layout, kProprios + 4, "S", 1,
                                   textoColuna(consulta, "ESCRITURACAO"));
                      definirCampo(layout, kProprios + 5, "S", 1,
                                   textoColuna(consulta, "NATUREZAINFORMACAO"));
                      definirCampo(layout, kProprios + 6, "S", 1,
                                   textoColuna(consulta, "INDICADORSUPERAVITFINANCEIRO"));
                  }));
}

plat::RecordSet& TdmGerador::cdsEventos() {
    // The set and its field definitions are built on the first call only, and later calls return
    // the same object. EVENTO is required and flagged as key, and geraRelEventosContabeis indexes
    // it for findKey.
    if (!cdsEventos_) {
        cdsEventos_ = std::make_unique<plat::RecordSet>(QStringLiteral("cdsEventos"));
        plat::FieldDef evento = plat::FieldDef::string(QStringLiteral("EVENTO"), 10);
        evento.required = true;
        evento.providerFlags |= plat::pfInKey;
        cdsEventos_->setFieldDefs(
            {evento, plat::FieldDef::string(QStringLiteral("NOME"), 255),
             plat::FieldDef::ofType(QStringLiteral("SEQ_EVENTO"), plat::FieldType::Float)});
    }
    return *cdsEventos_;
}

void TdmGerador::geraRelEventosContabeis() {
    // When no file may be generated, it returns before opening the events connection or reading
    // anything.
    if (!podeGerarArquivo()) return;
    // The events list is read once in the module's life, on the events connection, which
    // opens then (its preparation reports a missing database and ends the program).
    plat::RecordSet& eventos = cdsEventos();
    // Once the list is active it is kept, so later calls skip the query and keep the rows read for
    // the Ano of the first call.
    if (!eventos.active()) {
        // The module's own connection is used first, then DM's. With neither present it throws
        // before any query runs.
        TConexao* conexao = ConexaoPCASP ? ConexaoPCASP : (DM ? DM->ConexaoPCASP : nullptr);
        if (!conexao)
            throw plat::Exception(QStringLiteral(
                "Base de Dados com os Eventos Contábeis não encontrada TCE_PCASP.FDB!!!"));
        if (!conexao->Connected()) conexao->Open();
        eventos.close();
        plat::Provider(conexao->fb())
            .open(eventos,
                  QStringLiteral("SELECT EVENTO, NOME, SEQ_EVENTO FROM EVENTO WHERE ANO = ? "
                                 "AND UF = ? ORDER BY SEQ_EVENTO"),
                  {Ano.toInt(), QStringLiteral("SP")});
        // The index on EVENTO is what lets findKey below look up an event by its code.
        eventos.setIndexFieldNames(QStringLiteral("evento"));
        eventos.first();
    }
    gerarPorLinha(
        *this, QStringLiteral("RelEventosContabeis.xml"), layouts::RelEventosContabeis,
        classificacao::sqlRelEventosContabeis(),
        [this, &eventos](plat::RecordSet& layout, plat::RecordSet& consulta) {
            // No registro here: this layout's first four fields are its own (the unit's CNPJ, the
            // UA code, year and bimester) rather than the common ones.
            layout.append();
            definirCampo(layout, 0, "I", 14, textoColuna(consulta, "CODUNDGESTORA"));
            definirCampo(layout, 1, "I", 4,
                         getCodigoUA(consulta.fieldByName(QStringLiteral("EMPRESA")).value()));
            definirCampo(layout, 2, "I", 4, Ano);
            definirCampo(layout, 3, "I", 1, Bim);
            // An event the list lacks gets sequence "0" and the balance/adjustment name. This can
            // include the 0 that the query puts on a ledger row with no event.
            if (eventos.findKey({textoColuna(consulta, "EVENTO")})) {
                definirCampo(layout, 4, "I", 6, textoColuna(eventos, "SEQ_EVENTO"));
                definirCampo(layout, 5, "S", 255, textoColuna(eventos, "NOME"));
            } else {
                definirCampo(layout, 4, "I", 6, QStringLiteral("0"));
                definirCampo(layout, 5, "S", 255, QStringLiteral("SALDO BALANÇO/AJUSTES"));
            }
            definirCampo(layout, 6, "S", 1, textoColuna(consulta, "D_C"));
            // The account goes into the 17-digit field as the ledger holds it, without the
            // ZerosEsquerda padding that codigoConta applies in the bank files.
            definirCampo(layout, 7, "I", 17, textoColuna(consulta, "BALCO"));
            layout.post();
        });
}
