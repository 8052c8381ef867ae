// The structure files: organs, budget units, functions, sub-functions, programmes, projects
// and activities. At the initial budget they list the budget's and the plan's codes, at the
// other periods the codes of the appropriations.
#include "generator/layouts/Estrutura.h"

#include <functional>

#include "generator/Acp.h"
#include "generator/DmGerador.h"
#include "generator/producers/ArquivoPorLinha.h"
#include "generator/producers/EstruturaConsultas.h"
#include "generator/producers/Preenchimento.h"
#include "platform/RecordSet.h"

namespace {

// Field indexes after the four common ones.
constexpr int kProprios = 4;

// Fills one record's own fields from the query's current row and runs the file's checks.
using Preencher = std::function<void(plat::RecordSet& layout, plat::RecordSet& consulta)>;

// The sequence every structure file follows: its line, the query filtered on the chosen
// entity, one record per row after the four common fields, streamed.
void gerarEstrutura(TdmGerador& dm, const QString& nomeLista, const QString& nomeArquivo,
                    const DefinicaoLayout& definicao, const QString& sql,
                    const Preencher& preencher) {
    gerarPorRegistro(dm, nomeLista, nomeArquivo, definicao, sql, true,
                     [&](plat::RecordSet& layout, plat::RecordSet& consulta) {
                         definirCamposComuns(dm, layout, consulta);
                         preencher(layout, consulta);
                     });
}

bool orcamentoInicial(const TdmGerador& dm) {
    return dm.Bim == QLatin1String("00");
}

// A code and its name, the last two fields of the organs, functions and sub-functions.
Preencher codigoENome(const char* coluna, int tamanho) {
    return [=](plat::RecordSet& layout, plat::RecordSet& consulta) {
        definirCampo(layout, kProprios, "I", tamanho, textoColuna(consulta, coluna));
        definirCampo(layout, kProprios + 1, "S", 100, textoColuna(consulta, "NOME"));
    };
}

}  // namespace

void TdmGerador::geraOrgao() {
    // The list reads Orgao.XML, as the suite always showed it; the file is Orgao.xml.
    gerarEstrutura(*this, QStringLiteral("Orgao.XML"), QStringLiteral("Orgao.xml"), layouts::Orgao,
                   estrutura::sqlOrgao(orcamentoInicial(*this)), codigoENome("ORGAO", 2));
}

void TdmGerador::geraUndOrcamentaria() {
    bool ok = false;
    const int entidade = Entidade.toInt(&ok);
    const QString sql =
        estrutura::sqlUndOrcamentaria(orcamentoInicial(*this), Ano.toInt(), ok ? entidade : 0);
    gerarEstrutura(
        *this, QStringLiteral("UndOrcamentaria.xml"), QStringLiteral("UndOrcamentaria.xml"),
        layouts::UndOrcamentaria, sql, [this](plat::RecordSet& layout, plat::RecordSet& consulta) {
            const QString orgao = textoColuna(consulta, "CODORGAO");
            const QString unidade = textoColuna(consulta, "CODUNDORCAMENTARIA");
            definirCampo(layout, kProprios, "I", 2, orgao);
            definirCampo(layout, kProprios + 1, "I", 4, unidade);
            definirCampo(layout, kProprios + 2, "I", 14, textoColuna(consulta, "CNPJ"));
            definirCampo(layout, kProprios + 3, "S", 100, textoColuna(consulta, "NOME"));
            const QString identificador = textoColuna(consulta, "IDENTIFICADOR");
            if (!identificador.isEmpty()) {
                const qlonglong numero =
                    consulta.fieldByName(QStringLiteral("IDENTIFICADOR")).asInteger();
                definirCampo(layout, kProprios + 4, "I", 2,
                             QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0')));
            } else {
                // Only the extra-budget unit carries its appropriation's code.
                const QString codlo = textoColuna(consulta, "CODLO").trimmed();
                const QString chave = codlo.isEmpty() ? orgao + unidade : codlo;
                gravarErro(QStringLiteral("E"),
                           QStringLiteral("Identificador da Unidade Executora ") + chave +
                               QStringLiteral(" deverá ser informado!!!"),
                           QStringLiteral("Entre no Módulo NOVRA, clique no botão \"Tipo "
                                          "Unid.Orçam.\" e efetue o acerto."));
            }
            layout.field(kProprios + 5).setText(QString());
        });
}

void TdmGerador::geraFuncao() {
    gerarEstrutura(*this, QStringLiteral("Funcao.xml"), QStringLiteral("Funcao.xml"),
                   layouts::Funcao, estrutura::sqlFuncao(orcamentoInicial(*this)),
                   codigoENome("CODFUNCAO", 2));
}

void TdmGerador::geraSubFuncao() {
    gerarEstrutura(*this, QStringLiteral("SubFuncao.xml"), QStringLiteral("SubFuncao.xml"),
                   layouts::SubFuncao, estrutura::sqlSubFuncao(orcamentoInicial(*this)),
                   codigoENome("CODSUBFUNCAO", 3));
}

void TdmGerador::geraPrograma() {
    gerarEstrutura(
        *this, QStringLiteral("Programa.xml"), QStringLiteral("Programa.xml"), layouts::Programa,
        estrutura::sqlPrograma(orcamentoInicial(*this)),
        [this](plat::RecordSet& layout, plat::RecordSet& consulta) {
            const QString programa = textoColuna(consulta, "CODPROGRAMA");
            definirCampo(layout, kProprios, "I", 4, programa);
            definirCampo(layout, kProprios + 1, "S", 100, textoColuna(consulta, "NOME"));
            definirCampo(layout, kProprios + 2, "S", 255, textoColuna(consulta, "OBJETIVO"));
            definirCampo(layout, kProprios + 3, "S", 255, textoColuna(consulta, "PUBLICOALVO"));
            // What was stored, after the normaliser: a text of line breaks is empty too.
            const QString correcao = QStringLiteral(
                "Entre no Módulo PPA/LDO, clique no Menu Tabelas Auxiliares > 05 - Programas.");
            if (layout.field(kProprios + 2).text().isEmpty())
                gravarErro(QStringLiteral("I"),
                           QStringLiteral("Objetivo do Programa ") + programa +
                               QStringLiteral(" vazio!!!"),
                           correcao);
            if (layout.field(kProprios + 3).text().isEmpty())
                gravarErro(QStringLiteral("I"),
                           QStringLiteral("Público Alvo do Programa ") + programa +
                               QStringLiteral(" vazio!!!"),
                           correcao);
        });
}

void TdmGerador::geraProjetoAtividade() {
    // The court renamed the file in 2020.
    const QString arquivo = Ano.toInt() >= 2020 ? QStringLiteral("ProjetoAtividade.xml")
                                                : QStringLiteral("ProjAtividade.xml");
    gerarEstrutura(
        *this, arquivo, arquivo, layouts::ProjetoAtividade,
        estrutura::sqlProjetoAtividade(orcamentoInicial(*this)),
        [](plat::RecordSet& layout, plat::RecordSet& consulta) {
            definirCampo(layout, kProprios, "I", 4, textoColuna(consulta, "CODPROJATIVIDADE"));
            definirCampo(layout, kProprios + 1, "I", 2, textoColuna(consulta, "IDENTIFICADOR"));
            definirCampo(layout, kProprios + 2, "S", 100, textoColuna(consulta, "NOME"));
            definirCampo(layout, kProprios + 3, "I", 1, textoColuna(consulta, "TIPOPROGRAMA"));
        });
}
