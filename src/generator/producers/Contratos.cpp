// The contracts, agreements and amendments files of the period.
#include "generator/layouts/Contratos.h"

#include "core/Geral.h"
#include "generator/DmGerador.h"
#include "generator/producers/Licitacoes.h"
#include "generator/producers/LicitacoesConsultas.h"
#include "generator/producers/Preenchimento.h"
#include "platform/RecordSet.h"

using licitacoes::kProprios;
using licitacoes::preencherColunas;

namespace {

// The supplier's number: a CNPJ of 14 digits for a company, else a CPF of 11.
void preencherCredor(plat::RecordSet& layout, plat::RecordSet& consulta, int campo) {
    // Writes INSMF as an integer field whose width larguraCredor derives from CODTIP. It returns
    // nothing, so each caller must step past campo itself afterwards.
    definirCampo(layout, campo, "I", larguraCredor(textoColuna(consulta, "CODTIP")),
                 textoColuna(consulta, "INSMF"));
}

}  // namespace

// Hands gerarArquivoDoPeriodo the file name, layout and period query, plus two callbacks: one
// checks a row and reports missing publication data, the other fills the record. Filling is
// positional, so campo always carries the next field index.
void TdmGerador::geraContratos() {
    licitacoes::gerarArquivoDoPeriodo(
        *this, QStringLiteral("Contratos.xml"), layouts::Contratos,
        licitacoes::sqlContratos(dtini, dtfim),
        [this](plat::RecordSet& consulta) {
            // The contract number named in every message of this row.
            const QString contrato = textoColuna(consulta, "contrato_ZORP");
            const QString publicacoes = QStringLiteral(
                "Informar em Módulo Contas >> Cadastros Auxiliares >> Contratos >> Cadastro >> "
                "Aba Publicações");
            // Logs severity "E" with "<field> do Contrato <n> não foi informada!" and the given
            // correction. Example: an empty description on contract 12 gives "Descrição do
            // Contrato 12 não foi informada!".
            const auto erro = [&](const char* campo, const QString& correcao) {
                gravarErro(QStringLiteral("E"),
                           QString::fromUtf8(campo) + QStringLiteral(" do Contrato ") + contrato +
                               QStringLiteral(" não foi informada!"),
                           correcao);
            };
            if (DataVazia(textoColuna(consulta, "DATAPUBLICACAOCONTRATO")))
                erro("Data da Publicação", publicacoes);
            // The vehicle is tested after veiculoPublicacao maps the VEICPUB code, so a code that
            // maps to blank is reported too.
            if (licitacoes::veiculoPublicacao(textoColuna(consulta, "VEICPUB")).trimmed().isEmpty())
                erro("Veículo da Publicação", publicacoes);
            if (textoColuna(consulta, "DESCRICAOCONTRATO").trimmed().isEmpty())
                erro("Descrição",
                     QStringLiteral("Informar em Módulo Contas >> Cadastros Auxiliares >> "
                                    "Contratos >> Cadastro >> Objeto Completo"));
        },
        [](plat::RecordSet& layout, plat::RecordSet& consulta) {
            // Starts at kProprios and returns the index after the last field it filled. The nine
            // columns come first, then the vehicle, value, creditor and the rest.
            int campo = preencherColunas(layout, consulta, kProprios,
                                         {
                                             {"NUMEROLICITACAO", "I", 10},
                                             {"NUMPROCESSOLICITACAO", "I", 10},
                                             {"NUMLOTELICITADO", "I", 10},
                                             {"NUMITEMLICITADO", "I", 10},
                                             {"NUMEROCONTRATO", "I", 10},
                                             {"OBJETOCONTRATO", "S", 2000},
                                             {"DATACONTRATO", "D", 10},
                                             {"PRAZOVIGENCIACONTRATO", "D", 10},
                                             {"DATAPUBLICACAOCONTRATO", "D", 10},
                                         });
            // The vehicle is converted, not copied from a column, so it is set by hand between the
            // publication date and the value. campo++ steps past it.
            definirCampo(layout, campo++, "S", 200,
                         licitacoes::veiculoPublicacao(textoColuna(consulta, "VEICPUB")));
            // Returns the index after VALORCONTRATO, which the creditor takes before campo++ moves
            // on.
            campo = preencherColunas(layout, consulta, campo, {{"VALORCONTRATO", "V", 2}});
            preencherCredor(layout, consulta, campo++);
            preencherColunas(layout, consulta, campo,
                             {
                                 {"QUANTIDADEADITIVOS", "I", 4},
                                 {"NUMOBRA", "S", 15},
                                 {"DESCRICAOCONTRATO", "S", 2000},
                             });
        });
}

// Passes nullptr as the check, so this file reports no row errors. The vehicle is a plain column
// here.
void TdmGerador::geraConvenios() {
    licitacoes::gerarArquivoDoPeriodo(
        *this, QStringLiteral("Convenios.xml"), layouts::Convenios,
        licitacoes::sqlConvenios(dtini, dtfim), nullptr,
        [](plat::RecordSet& layout, plat::RecordSet& consulta) {
            const int campo = preencherColunas(layout, consulta, kProprios,
                                               {
                                                   {"NUMEROLICITACAO", "I", 10},
                                                   {"NUMPROCESSOLICITACAO", "I", 10},
                                                   {"NUMEROCONVENIO", "I", 12},
                                                   {"OBJETOCONVENIO", "S", 2000},
                                                   {"DATACONVENIO", "D", 10},
                                                   {"PRAZOVIGENCIACONVENIO", "D", 10},
                                                   {"DATAPUBLICACAOCONVENIO", "D", 10},
                                                   {"VEICULOPUBLICACAOCONVENIO", "S", 200},
                                                   {"VALORCONVENIO", "V", 2},
                                                   {"VALORCONTRAPARTIDA", "V", 2},
                                               });
            // campo is const, so the creditor takes campo and the next fill starts at campo + 1.
            preencherCredor(layout, consulta, campo);
            preencherColunas(layout, consulta, campo + 1,
                             {
                                 {"QUANTIDADEADITIVOS", "I", 4},
                                 {"OBJETOCONVENIO", "S", 2000},  // the description is the object
                             });
        });
}

// The same pattern as agreements: no row checks, and the creditor sits between the instrument
// number and the amendment number.
void TdmGerador::geraAditivos() {
    licitacoes::gerarArquivoDoPeriodo(
        *this, QStringLiteral("Aditivos.xml"), layouts::Aditivos,
        licitacoes::sqlAditivos(dtini, dtfim), nullptr,
        [](plat::RecordSet& layout, plat::RecordSet& consulta) {
            const int campo = preencherColunas(layout, consulta, kProprios,
                                               {
                                                   {"NUMEROLICITACAO", "I", 10},
                                                   {"NUMPROCESSOLICITACAO", "I", 10},
                                                   {"TIPOINSTRUMENTO", "S", 1},
                                                   {"NUMEROINSTRUMENTO", "I", 12},
                                               });
            preencherCredor(layout, consulta, campo);
            preencherColunas(layout, consulta, campo + 1,
                             {
                                 {"NUMEROADITIVO", "I", 5},
                                 {"OBJETOADITIVO", "S", 2000},
                                 {"DATAADITIVO", "D", 10},
                                 {"DATAPUBLICACAOADITIVO", "D", 10},
                                 {"VEICULOPUBLICACAOCONVENIO", "S", 200},
                                 {"VALORADITIVO", "V", 2},
                                 {"OBJETOADITIVO", "S", 2000},  // the description is the object
                             });
        });
}
