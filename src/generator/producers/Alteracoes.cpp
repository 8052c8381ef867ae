// The budget alterations: the period's decrees and plan-alteration laws, and every movement
// of the year up to the period's end that a decree authorises, in the court's current layout
// and, before 2021, in its older one. The closing period writes the three files empty.
#include "generator/layouts/Alteracoes.h"

#include "core/Geral.h"
#include "generator/producers/AlteracoesConsultas.h"
#include "generator/producers/ArquivoPorLinha.h"
#include "generator/producers/Preenchimento.h"

namespace {

// These are the layout indices of the appropriation columns: cCodOrgao is 4 and cCodRecVinculado
// 11. Fields 0 to 3 are set by definirCamposComuns. Both movement layouts place these columns at
// the same positions, and their own fields follow from 12, numbered literally.
enum CampoMovimento {
    cCodOrgao = 4,
    cCodUndOrcamentaria,
    cCodFuncao,
    cCodSubFuncao,
    cCodPrograma,
    cCodProjAtividade,
    cCodConta,
    cCodRecVinculado
};

// This is the correction hint attached to each missing-date error in geraAlteracaoOrcamentaria.
const char* const kCorrecaoDecreto =
    "Verificar no Módulo Contas >> Despesa >> Manutenção de Dotação >> Créditos Adicionais "
    "(Suplementar/Especial/Extraordinário com origem de Recurso)";

// The closing period writes the file without records: no statement at all.
QString consulta(const TdmGerador& dm, const QString& sql) {
    // When Bim is "07", the statement is replaced by an empty string, which is what makes the
    // three files come out without records. Any other period passes the statement through
    // unchanged.
    return dm.Bim == QLatin1String("07") ? QString() : sql;
}

// An appropriation whose link has an empty court code (a null one counts as the default).
void conferirVinculo(TdmGerador& dm, plat::RecordSet& consulta) {
    // The code is trimmed first, so one made only of spaces counts as empty. The query turns a
    // missing link into '001000000', so only a link registered with a blank code reaches the
    // error. The error is only recorded: the record is still filled and written.
    if (!textoColuna(consulta, "CODRECVINCULADO").trimmed().isEmpty()) return;
    dm.gravarErro(QStringLiteral("E"),
                  QStringLiteral("Vinculo ") + textoColuna(consulta, "VINGRUPO") + u'.' +
                      textoColuna(consulta, "VINCODIGO") +
                      QString::fromUtf8(" sem informação do vinculo do NOVRA!!!"),
                  QString::fromUtf8("Entre no Módulo NOVRA, clique no botão \"Classif.Vinculo\" "
                                    "e efetue o acerto."));
}

// The appropriation's organ to project: zero-padded ("I") or as stored ("S").
void definirDotacao(plat::RecordSet& layout, plat::RecordSet& consulta, const char* tipo) {
    // The widths are 2, 4, 2, 3, 4 and 4 characters for fields 4 to 9. The caller picks "I" for
    // the current layout and "S" for the older one.
    definirCampo(layout, cCodOrgao, tipo, 2, textoColuna(consulta, "CODORGAO"));
    definirCampo(layout, cCodUndOrcamentaria, tipo, 4, textoColuna(consulta, "CODUNDORCAMENTARIA"));
    definirCampo(layout, cCodFuncao, tipo, 2, textoColuna(consulta, "CODFUNCAO"));
    definirCampo(layout, cCodSubFuncao, tipo, 3, textoColuna(consulta, "CODSUBFUNCAO"));
    definirCampo(layout, cCodPrograma, tipo, 4, textoColuna(consulta, "CODPROGRAMA"));
    definirCampo(layout, cCodProjAtividade, tipo, 4, textoColuna(consulta, "CODPROJATIVIDADE"));
}

}  // namespace

// The entity code is trimmed and converted with toInt. Text that is not a number gives 0, which
// the statement's plan-law part matches with no entity.
void TdmGerador::geraAlteracoesLeis() {
    if (!podeGerarArquivo()) return;
    const QString arquivo = QStringLiteral("AlteracoesLeis.xml");
    gerarPorRegistro(
        *this, arquivo, layouts::AlteracoesLeis,
        consulta(*this, alteracoes::sqlAlteracoesLeis(dtini, dtfim, Entidade.trimmed().toInt())),
        [this](plat::RecordSet& layout, plat::RecordSet& consulta) {
            definirCamposComuns(*this, layout, consulta);
            definirCampo(layout, 4, "S", 20, textoColuna(consulta, "DOCUMENTO"));
            definirCampo(layout, 5, "D", 10, textoColuna(consulta, "DATADOCUMENTO"));
            definirCampo(layout, 6, "D", 10, textoColuna(consulta, "DATAPUBLEIALTERACAO"));
            definirCampo(layout, 7, "I", 1, textoColuna(consulta, "LEIALTERADA"));
            definirCampo(layout, 8, "S", 20, textoColuna(consulta, "NUMLEIALTERACAO"));
            // Accents and line breaks are stripped so the history fits one text field of up to
            // 2000 characters.
            definirCampo(layout, 9, "S", 2000,
                         RemoveQuebraLinha(RemoveAcentos(textoColuna(consulta, "HISTORICO"))));
        });
}

void TdmGerador::geraAlteracaoOrcamentaria() {
    if (!podeGerarArquivo()) return;
    const QString arquivo = QStringLiteral("AlteracaoOrcamentaria.xml");
    const QString correcao = QString::fromUtf8(kCorrecaoDecreto);
    // The account width is computed once, before the rows are read, and captured by value, so
    // every record uses the same width. The older layout uses a fixed 16.
    const int largura = larguraCodigoConta(*this);
    gerarPorRegistro(
        *this, arquivo, layouts::AlteracaoOrcamentaria,
        consulta(*this, alteracoes::sqlMovimentos(dtfim, true)),
        [this, correcao, largura](plat::RecordSet& layout, plat::RecordSet& consulta) {
            conferirVinculo(*this, consulta);
            const QString decreto = textoColuna(consulta, "NUMDOCUMENTO");
            const QString publicacao = textoColuna(consulta, "DATAPUBLICACAO");
            const QString dataLei = textoColuna(consulta, "DATALEIAUTORIZA");
            // A missing date is only logged with the hint. The record is still written, with
            // whatever date the row holds.
            if (DataVazia(publicacao))
                gravarErro(QStringLiteral("E"),
                           QString::fromUtf8("Data de Publicação do Decreto nº ") + decreto +
                               QString::fromUtf8(" não foi informado!"),
                           correcao);
            if (DataVazia(dataLei))
                gravarErro(QStringLiteral("E"),
                           QString::fromUtf8("Data da Lei do Decreto nº ") + decreto +
                               QString::fromUtf8(" não foi informado!"),
                           correcao);

            definirCamposComuns(*this, layout, consulta);
            definirDotacao(layout, consulta, "I");
            definirCampo(layout, cCodConta, "I", largura, textoColuna(consulta, "CODRUBRICA"));
            definirCampo(layout, cCodRecVinculado, "I", 9,
                         textoColuna(consulta, "CODRECVINCULADO"));
            // TIPO is the constant '2' the statement selects.
            definirCampo(layout, 12, "I", 1, textoColuna(consulta, "TIPO"));
            definirCampo(layout, 13, "S", 20, decreto);
            definirCampo(layout, 14, "D", 10, textoColuna(consulta, "DATADOCUMENTO"));
            definirCampo(layout, 15, "D", 10, publicacao);
            // The law's number whole, as the field holds it: five characters cut
            // "1.523/2019" to "1.523".
            definirCampo(layout, 16, "S", 20, textoColuna(consulta, "NUMEROLEIAUTORIZA"));
            definirCampo(layout, 17, "S", 10, dataLei);
            definirCampo(layout, 18, "S", 10, textoColuna(consulta, "DATALEIPUBLICACAO"));
            definirCampo(layout, 19, "S", 5, textoColuna(consulta, "NUMALTERACAO"));
            // This is the two-digit kind from the statement's CASE. A movement that matches none
            // of its rules yields null here.
            definirCampo(layout, 20, "I", 2, textoColuna(consulta, "TIPOALTERACAO"));
            // The statement sends the absolute value, so reductions are written as positive
            // amounts. Only the kind code tells them apart.
            definirCampo(layout, 21, "V", 2, textoColuna(consulta, "VALORALTERACAO"));
        });
}

void TdmGerador::geraDecretoAltOrcamentaria() {
    if (!podeGerarArquivo()) return;
    const QString arquivo = QStringLiteral("DecretoAltOrcamentaria.xml");
    gerarPorRegistro(*this, arquivo, layouts::AlteracaoDotacao,
                     consulta(*this, alteracoes::sqlMovimentos(dtfim, false)),
                     [this](plat::RecordSet& layout, plat::RecordSet& consulta) {
                         // In the older layout every code goes in as stored ("S"), including the
                         // shared fields.
                         definirCamposComuns(*this, layout, consulta, "S");
                         definirDotacao(layout, consulta, "S");
                         definirCampo(layout, cCodConta, "S", 16,
                                      textoColuna(consulta, "CODRUBRICA"));
                         definirCampo(layout, cCodRecVinculado, "S", 9,
                                      textoColuna(consulta, "CODRECVINCULADO"));
                         // The link check only logs, so calling it after the fields are set
                         // changes nothing in the record.
                         conferirVinculo(*this, consulta);
                         // The decree number takes 5 characters here, against 20 in the current
                         // layout.
                         definirCampo(layout, 12, "S", 5, textoColuna(consulta, "NUMDOCUMENTO"));
                         definirCampo(layout, 13, "D", 10, textoColuna(consulta, "DATADOCUMENTO"));
                         definirCampo(layout, 14, "D", 10, textoColuna(consulta, "DATAALTERACAO"));
                         definirCampo(layout, 15, "S", 5, textoColuna(consulta, "NUMALTERACAO"));
                         definirCampo(layout, 16, "S", 5, textoColuna(consulta, "TIPOALTERACAO"));
                         definirCampo(layout, 17, "V", 2, textoColuna(consulta, "VALORALTERACAO"));
                     });
}
