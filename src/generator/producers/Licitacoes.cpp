// The procurement files: the processes of the period with their budget classification,
// notice publication, modality and judgement, and the items of the lots registered in it.
#include "generator/producers/Licitacoes.h"

#include "core/Geral.h"
#include "generator/DmGerador.h"
#include "generator/layouts/Licitacoes.h"
#include "generator/producers/LicitacoesConsultas.h"
#include "generator/producers/Preenchimento.h"
#include "platform/RecordSet.h"

namespace {

using licitacoes::kProprios;
using licitacoes::preencherColunas;

// An empty field of the process, its message and where to mend it.
struct Exigencia {
    // Name of the query column that is tested.
    const char* coluna;
    // Chooses the test: DataVazia for date columns, blank text after trimming for the rest.
    bool data;
    // Message prefix; the process number is appended to it.
    const char* problema;
    // Where in the suite the user mends the field.
    const char* correcao;
};

// Correction texts shared by several requirements in the table below.
const char* const kItens =
    "VERIFICAR SE AS FICHAS DE DOTAÇÃO FORAM VINCULADAS AOS ITENS DO PROCESSO (COMPRAS >> "
    "LICITAÇÕES >> FASES DA LICITAÇÃO >> ITENS)";
const char* const kPublicacoes =
    "VERIFICAR AS PUBLICAÇÕES DO PROCESSO (COMPRAS >> LICITAÇÕES >> FASES DA LICITAÇÃO >> "
    "PUBLICAÇÕES)";
const char* const kInformacoes =
    "VERIFICAR EM: COMPRAS >> LICITAÇÕES >> FASES DA LICITAÇÃO >> CADASTRO DE LICITAÇÃO >> "
    "INFORMAÇÕES";

// Each empty field records its own error, in table order. A process missing all eight
// classification columns gets eight errors with the same correction. Column names, DATAADJUDCACAO
// included, must match the query's columns as spelled.
const Exigencia kExigencias[] = {
    {"CODORGAO", false, "CAMPO ÓRGÃO NÃO PODE SER VAZIO. PROCESSO NRO: ", kItens},
    {"CODUNDORCAMENTARIA", false,
     "CAMPO UNIDADE ORÇAMENTÁRIA NÃO PODE SER VAZIO. PROCESSO NRO: ", kItens},
    {"CODFUNCAO", false, "CAMPO FUNÇÃO NÃO PODE SER VAZIO. PROCESSO NRO: ", kItens},
    {"CODSUBFUNCAO", false, "CAMPO SUBFUNÇÃO NÃO PODE SER VAZIO. PROCESSO NRO: ", kItens},
    {"CODPROGRAMA", false, "CAMPO PROGRAMA NÃO PODE SER VAZIO. PROCESSO NRO: ", kItens},
    {"CODPROJATIVIDADE", false,
     "CAMPO PROJETO/ATIVIDADE NÃO PODE SER VAZIO. PROCESSO NRO: ", kItens},
    {"CODCONTADESPESA", false,
     "CAMPO CONTA DA DESPESA ORÇAMENTÁRIA NÃO PODE SER VAZIO. PROCESSO NRO: ", kItens},
    {"CODRECVINCULADO", false,
     "CAMPO RECURSO VINCULADO NÃO PODE SER VAZIO. PROCESSO NRO: ", kItens},
    {"DATAPUBLICACAOEDITAL", true,
     "CAMPO DATA DE PUBLICAÇÃO DO EDITAL NÃO PODE SER VAZIO. PROCESSO NRO: ", kPublicacoes},
    {"VEICULOPUBLICACAOEDITAL", false,
     "CAMPO VEÍCULO DE PUBLICAÇÃO DO EDITAL NÃO PODE SER VAZIO. PROCESSO NRO: ", kPublicacoes},
    {"REFERENCIALEGAL", false, "CAMPO REFERÊNCIA LEGAL NÃO PODE SER VAZIO. PROCESSO NRO: ",
     "VERIFICAR EM: COMPRAS >> LICITAÇÕES >> FASES DA LICITAÇÃO >> CADASTRO DE LICITAÇÃO >> "
     "ENQUADRAMENTO >> ARTIGO/INCISO"},
    {"DATAHOMOLOGACAO", true,
     "CAMPO DATA DA HOMOLOGAÇÃO NÃO PODE SER VAZIO. PROCESSO NRO: ", kInformacoes},
    {"DATAADJUDCACAO", true,
     "CAMPO DATA DA ADJUDICAÇÃO NÃO PODE SER VAZIO. PROCESSO NRO: ", kInformacoes},
    {"DESCRICAOLICITACAO", false, "CAMPO DESCRIÇÃO DA LICITAÇÃO NÃO PODE SER VAZIO. PROCESSO NRO: ",
     "VERIFICAR EM: COMPRAS >> LICITAÇÕES >> FASES DA LICITAÇÃO >> CADASTRO DE LICITAÇÃO >> "
     "OBJETO >> DETALHAMENTO DO OBJETO"},
};

}  // namespace

// Writes one record per procurement process of the period. Fields 4 to 28 are filled in three
// runs, and the modality, type and criterion codes are set between the second and third runs.
void TdmGerador::geraProcedimentoLicitatorio() {
    licitacoes::gerarArquivoDoPeriodo(
        *this, QStringLiteral("ProcedimentoLicitatorio.xml"), layouts::ProcedimentoLicitatorio,
        licitacoes::sqlProcedimentoLicitatorio(dtini, dtfim),
        [this](plat::RecordSet& consulta) {
            // Read once per row so that every message for this process ends with its number.
            const QString processo = textoColuna(consulta, "nroProcesso_ZORP");
            for (const Exigencia& e : kExigencias) {
                const QString valor = textoColuna(consulta, e.coluna);
                // Errors are only recorded: the record is still appended and filled afterwards,
                // even with empty fields.
                if (e.data ? DataVazia(valor) : valor.trimmed().isEmpty())
                    gravarErro(QStringLiteral("E"), QString::fromUtf8(e.problema) + processo,
                               QString::fromUtf8(e.correcao));
            }
        },
        [](plat::RecordSet& layout, plat::RecordSet& consulta) {
            // The 17 columns fill fields 4 to 20, so campo comes back as 21. The modality then
            // takes 21, the type 22 and the criterion 23.
            int campo = preencherColunas(
                layout, consulta, kProprios,
                {
                    {"CODORGAO", "I", 2},
                    {"CODUNDORCAMENTARIA", "I", 4},
                    {"CODFUNCAO", "I", 2},
                    {"CODSUBFUNCAO", "I", 3},
                    {"CODPROGRAMA", "I", 4},
                    {"CODPROJATIVIDADE", "I", 4},
                    {"CODCONTADESPESA", "I", 17},
                    {"CODRECVINCULADO", "I", 9},
                    {"NUMEROLICITACAO", "I", 10},
                    {"NUMPROCESSOLICITACAO", "I", 10},
                    {"OBJETOLICITACAO", "S", 2000},
                    {"NUMPROCESSOLICITACAO", "I", 10},  // the notice's number is the process's
                    {"DATAPUBLICACAOEDITAL", "D", 10},
                    {"VEICULOPUBLICACAOEDITAL", "S", 200},
                    {"DATALICITACAO", "D", 10},
                    {"VALORLICITACAO", "V", 2},
                    {"REGISTRODEPRECO", "S", 1},
                });
            // Read once as an optional so that a null judgement text reaches both the type and the
            // criterion lookups unchanged.
            const auto discr7 = licitacoes::textoOuNulo(consulta, "DISCR7");
            // True when the query counts at least one item outside a lot. This moves a global
            // lowest-price criterion from "2" to "1".
            const bool foraDeLote =
                consulta.fieldByName(QStringLiteral("ITENSFORADELOTE")).asInteger() > 0;
            definirCampo(
                layout, campo++, "I", 2,
                licitacoes::modalidadeLicitacao(licitacoes::textoOuNulo(consulta, "MODLIC")));
            definirCampo(layout, campo++, "I", 1, licitacoes::tipoLicitacao(discr7));
            definirCampo(layout, campo++, "I", 1,
                         licitacoes::criterioJulgamento(discr7, foraDeLote));
            // The last five columns take fields 24 to 28. The returned index is not needed.
            preencherColunas(layout, consulta, campo,
                             {
                                 {"REFERENCIALEGAL", "S", 50},
                                 {"QUANTIDADELOTES", "V", 2},
                                 {"DATAHOMOLOGACAO", "D", 10},
                                 {"DATAADJUDCACAO", "D", 10},
                                 {"DESCRICAOLICITACAO", "S", 2000},
                             });
        });
}

// Writes one record per item row of the lots of the period's processes.
void TdmGerador::geraLotesLicitacao() {
    licitacoes::gerarArquivoDoPeriodo(
        *this, QStringLiteral("LotesLicitacao.xml"), layouts::LotesLicitacao,
        licitacoes::sqlLotesLicitacao(dtini, dtfim),
        [this](plat::RecordSet& consulta) {
            // The item is named by its product code, since its description is the field found
            // empty.
            if (textoColuna(consulta, "DESCRICAOITEM").trimmed().isEmpty())
                gravarErro(QStringLiteral("E"),
                           QStringLiteral("CAMPO DESCRIÇÃO DO ITEM NÃO PODE SER VAZIO. ITEM: ") +
                               textoColuna(consulta, "CADPRO"),
                           QStringLiteral("VERIFICAR EM: COMPRAS >> CADASTROS >> PRODUTOS >> "
                                          "CADASTRO DE PRODUTOS"));
        },
        [](plat::RecordSet& layout, plat::RecordSet& consulta) {
            // Seven columns fill fields 4 to 10. The process number is written in both the process
            // and notice positions, as in the process file.
            preencherColunas(
                layout, consulta, kProprios,
                {
                    {"NUMEROLICITACAO", "I", 10},
                    {"NUMPROCESSOLICITACAO", "I", 10},
                    {"NUMPROCESSOLICITACAO", "I", 10},  // the notice's number is the process's
                    {"NUMEROLOTE", "I", 10},
                    {"QUANTIDADEITENS", "V", 2},
                    {"NUMEROITEM", "I", 10},
                    {"DESCRICAOITEM", "S", 2000},
                });
        });
}
