// The planning files of the initial budget: the budget laws, the multi-year plan's targets,
// the budgeted revenue and expense with their schedules, and the fiscal targets of the
// guidelines law read from the suite's packet LDOMETAS.XML.
#include "generator/layouts/Planejamento.h"

#include <QFileInfo>
#include <QProgressBar>
#include <map>

#include "core/CaminhoLocal.h"
#include "core/Caminhos.h"
#include "core/Geral.h"
#include "generator/NivelConta.h"
#include "generator/producers/ArquivoPorLinha.h"
#include "generator/producers/PlanejamentoConsultas.h"
#include "generator/producers/Preenchimento.h"
#include "platform/DataPacket.h"
#include "platform/Exceptions.h"
#include "platform/Value.h"

namespace {

// First field number the producers write themselves; geraPpa and geraLoaReceita use the literal 4
// for the same place.
constexpr int kProprios = 4;

// Records the "E" row when the trimmed column is empty.
void exigir(TdmGerador& dm, plat::RecordSet& consulta, const char* coluna, const QString& problema,
            const QString& correcao) {
    // Trimming makes a column of blanks count as empty too.
    if (textoColuna(consulta, coluna).trimmed().isEmpty())
        dm.gravarErro(QStringLiteral("E"), problema, correcao);
}

// A row's physical or financial targets of the four plan years written from field `campo`
// on, followed by their total (summed as floating-point numbers, as the court's total is).
void metasComTotal(plat::RecordSet& layout, int campo, plat::RecordSet& consulta,
                   const char* const (&colunas)[4]) {
    // Fields campo to campo+3 get the four years' texts and campo+4 the total; from campo 8 that
    // is 8 to 11 and total 12, so the next group starts at 13. The fields keep each column's text,
    // while the total comes from asFloat and is formatted by fieldText.
    double total = 0;
    for (const char* c : colunas) {
        definirCampo(layout, campo++, "V", 2, textoColuna(consulta, c));
        total += consulta.fieldByName(QLatin1String(c)).asFloat();
    }
    definirCampo(layout, campo, "V", 2, plat::fieldText(QVariant(total)));
}

}  // namespace

void TdmGerador::geraLeisOrcamentarias() {
    if (!podeGerarArquivo()) return;
    // correcao indexes correcoes: 0 PPA, 1 LDO, 2 budget parameters.
    struct Lei {
        const char* coluna;
        const char* problema;
        int correcao;
    };
    // The order matters: the writing loop reads leis[i].coluna and makes every third entry (the
    // law numbers NUMLEIPPA, NUMLDO, NUMLOA) a 20-character text and the others 10-character
    // dates.
    static const Lei leis[] = {
        {"NUMLEIPPA", "Número da Lei do PPA não pode ser vazio!!!", 0},
        {"DATALEIPPA", "Data da Lei do PPA não pode ser vazio!!!", 0},
        {"DATAPUBLEIPPA", "Data da Publicação da Lei do PPA não pode ser vazio!!!", 0},
        {"NUMLDO", "Número da Lei de Diretrizes Orçamentárias não pode ser vazio!!!", 1},
        {"DATALDO", "Data da Lei de Diretrizes Orçamentárias não pode ser vazio!!!", 1},
        {"DATAPUBLDO",
         "Data da Publicação da Lei de Diretrizes Orçamentárias não pode ser vazio!!!", 1},
        {"NUMLOA", "Número da Lei Orçamentária Anual não pode ser vazio!!!", 2},
        {"DATALOA", "Data da Lei Orçamentária Anual não pode ser vazio!!!", 2},
        {"DATAPUBLOA", "Data da Publicação da Lei Orçamentária Anual não pode ser vazio!!!", 2}};
    static const char* const correcoes[] = {
        "Verificar no módulo PPA/LDO >> PPA >> Lei do PPA",
        "Verificar no módulo PPA/LDO >> LDO >> Lei LDO",
        "Verificar no módulo CONTAS >> Parâmetros >> Orçamentário"};
    gerarPorRegistro(*this, QStringLiteral("LeisOrcamentarias.xml"), layouts::LeisOrcamentarias,
                     planejamento::sqlLeisOrcamentarias(),
                     [this](plat::RecordSet& layout, plat::RecordSet& consulta) {
                         // The checks only record errors; the record is written either way.
                         for (const Lei& l : leis)
                             exigir(*this, consulta, l.coluna, QString::fromUtf8(l.problema),
                                    QString::fromUtf8(correcoes[l.correcao]));
                         definirCamposComuns(*this, layout, consulta);
                         int campo = kProprios;
                         // An empty text at field 4, the nine law fields at 5 to 13, the
                         // percentages at 14 to 17.
                         definirCampo(layout, campo++, "S", 255, QString());
                         for (int i = 0; i < 9; ++i)
                             definirCampo(layout, campo++, i % 3 == 0 ? "S" : "D",
                                          i % 3 == 0 ? 20 : 10,
                                          textoColuna(consulta, leis[i].coluna));
                         // The layout's four characters cut the percentages: 25 is written 25.0.
                         for (const char* c : {"PERCCREDITOADICIONAL", "PERCOPCREDITOANTECIPACAO",
                                               "PERCOPCREDITOINTERNO", "PERCOPCREDITOEXTERNO"})
                             definirCampo(layout, campo++, "V", 2, textoColuna(consulta, c));
                     });
}

void TdmGerador::geraPpa() {
    if (!podeGerarArquivo()) return;
    // Captured by value, so the lambda keeps its own copy.
    const QString correcao = QStringLiteral("Verificar no módulo PPA/LDO >> PPA >> Programas!");
    gerarPorRegistro(
        *this, QStringLiteral("Ppa.xml"), layouts::Ppa, planejamento::sqlPpa(),
        [this, correcao](plat::RecordSet& layout, plat::RecordSet& consulta) {
            static const char* const fisicas[4] = {"META1", "META2", "META3", "META4"};
            static const char* const financeiras[4] = {"ANO1", "ANO2", "ANO3", "ANO4"};
            definirCamposComuns(*this, layout, consulta);
            definirCampo(layout, 4, "I", 2, textoColuna(consulta, "CODORGAO"));
            definirCampo(layout, 5, "I", 4, textoColuna(consulta, "CODUNDORCAMENTARIA"));
            definirCampo(layout, 6, "I", 4, textoColuna(consulta, "CODPROGRAMA"));
            definirCampo(layout, 7, "I", 4, textoColuna(consulta, "CODPROJATIVIDADE"));
            // Physical targets at fields 8 to 12, financial at 13 to 17.
            metasComTotal(layout, 8, consulta, fisicas);
            metasComTotal(layout, 13, consulta, financeiras);

            const QString p = textoColuna(consulta, "CODPROGRAMA");
            const QString a = textoColuna(consulta, "CODPROJATIVIDADE");
            const QString onde =
                QStringLiteral("Programa: ") + p + QStringLiteral(" ProjetoAtiv: ") + a;
            exigir(*this, consulta, "CODORGAO",
                   QStringLiteral("Campo Poder não pode ser vazio. ") + onde, correcao);
            exigir(*this, consulta, "CODUNDORCAMENTARIA",
                   QStringLiteral("Campo Orgão e Unidade não podem ser vazios. ") + onde, correcao);
            exigir(*this, consulta, "CODPROGRAMA",
                   QStringLiteral("Campo Programa não pode ser vazio."), correcao);
            exigir(*this, consulta, "CODPROJATIVIDADE",
                   QStringLiteral("Campo Projativ não pode ser vazio."), correcao);
            // A year is flagged only when its target is zero and its value positive: META2 = 0
            // with ANO2 = 1500 records one error for year 2; a negative value is not flagged.
            for (int n = 1; n <= 4; ++n) {
                const double fisica = consulta.fieldByName(QLatin1String(fisicas[n - 1])).asFloat();
                const double financeira =
                    consulta.fieldByName(QLatin1String(financeiras[n - 1])).asFloat();
                if (fisica == 0 && financeira > 0)
                    gravarErro(
                        QStringLiteral("E"),
                        onde + QStringLiteral(" - Se o Campo \"Meta\" para o Ano %1 for Igual a "
                                              "Zero ou Vazio, Não poderá haver Valor no Campo "
                                              "\"Valor\" para o ano %1!, Inválido!!!")
                                   .arg(n),
                        QStringLiteral("Entre no Módulo PPA/LDO, em \"Programas PPA\" acesse "
                                       "\"Programas\"> Preencha os Campo Necessários!"));
            }
        });
}

void TdmGerador::geraLoaReceita() {
    if (!podeGerarArquivo()) return;
    gerarPorRegistro(
        *this, QStringLiteral("LoaReceita.xml"), layouts::LoaReceita, planejamento::sqlLoaReceita(),
        [this](plat::RecordSet& layout, plat::RecordSet& consulta) {
            const QString codigo = textoColuna(consulta, "CODCONTARECEITA");
            // One error when either column is blank; the record is still written.
            if (textoColuna(consulta, "CODORGAO").trimmed().isEmpty() ||
                textoColuna(consulta, "CODUNDORCAMENTARIA").trimmed().isEmpty())
                gravarErro(
                    QStringLiteral("E"),
                    QStringLiteral("Campo Poder/Órgão/Unidade não pode ser vazio! Cód.Receita: ") +
                        codigo,
                    QStringLiteral("Verificar no Módulo Orçamento >> Receita >> Orçamento"));
            definirCamposComuns(*this, layout, consulta);
            definirCampo(layout, 4, "I", 2, textoColuna(consulta, "CODORGAO"));
            definirCampo(layout, 5, "I", 4, textoColuna(consulta, "CODUNDORCAMENTARIA"));
            definirCampo(layout, 6, "I", 9, textoColuna(consulta, "CODRECVINCULADO"));
            definirCampo(layout, 7, "I", 17, codigo);
            definirCampo(layout, 8, "V", 2, textoColuna(consulta, "VALORRECEITAORCADA"));
            definirCampo(layout, 9, "S", 255, textoColuna(consulta, "DESCRICAO"));
            definirCampo(layout, 10, "S", 1, textoColuna(consulta, "TIPONIVELCONTA"));
            // A whole-number level in two digits ("5" is 05, not 50); "X" from the code.
            const QString nivel = textoColuna(consulta, "NIVEL");
            // A level from nivelInformado is used as it is; only when it is empty does the code
            // fall back to ZerosDireita, with nivelContaReceita for "X".
            QString numero = nivelInformado(nivel);
            if (numero.isEmpty())
                numero = ZerosDireita(
                    nivel.trimmed() == QLatin1String("X") ? nivelContaReceita(codigo) : nivel, 2);
            definirCampo(layout, 11, "I", 2, numero);
            // The six bimonthly targets fill fields 12 to 17.
            int campo = 12;
            for (const char* meta : {"META1BIMESTRE", "META2BIMESTRE", "META3BIMESTRE",
                                     "META4BIMESTRE", "META5BIMESTRE", "META6BIMESTRE"})
                definirCampo(layout, campo++, "V", 2, textoColuna(consulta, meta));
        });
}

void TdmGerador::geraLoaDespesa() {
    if (!podeGerarArquivo()) return;
    // The classification's eight digits and the zeros that make the court's width: 16 up to
    // 2020, 17 from 2021.
    const int largura = larguraCodigoConta(*this);
    // largura - 8 is the count of zeros passed to the query: 8 for 16, 9 for 17.
    gerarPorRegistro(
        *this, QStringLiteral("LoaDespesa.xml"), layouts::LoaDespesa,
        planejamento::sqlLoaDespesa(largura - 8),
        [this, largura](plat::RecordSet& layout, plat::RecordSet& consulta) {
            definirCamposComuns(*this, layout, consulta);
            struct Coluna {
                const char* nome;
                int tamanho;
            };
            static const Coluna codigos[] = {{"CODORGAO", 2},    {"CODUNDORCAMENTARIA", 4},
                                             {"CODFUNCAO", 2},   {"CODSUBFUNCAO", 3},
                                             {"CODPROGRAMA", 4}, {"CODPROJATIVIDADE", 4}};
            // Codes at fields 4 to 9, the rubric at 10 with the year's width, the linked revenue
            // at 11, then the initial allotment and twelve months at 12 to 24.
            int campo = kProprios;
            for (const Coluna& c : codigos)
                definirCampo(layout, campo++, "I", c.tamanho, textoColuna(consulta, c.nome));
            definirCampo(layout, campo++, "I", largura, textoColuna(consulta, "CODRUBRICA"));
            definirCampo(layout, campo++, "I", 9, textoColuna(consulta, "CODRECVINCULADO"));
            static const char* const valores[] = {
                "DOTACAOINICIAL", "JANEIRO", "FEVEREIRO", "MARCO",   "ABRIL",    "MAIO",    "JUNHO",
                "JULHO",          "AGOSTO",  "SETEMBRO",  "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
            for (const char* v : valores)
                definirCampo(layout, campo++, "V", 2, textoColuna(consulta, v));
        });
}

namespace {

// The targets of the packet LDOMETAS.XML in the folder of code "D" by key ("1" to "8"); none
// without the file. A packet that cannot be read, or lacks COD or VCRRA, raises the load error
// naming the file.
std::map<QString, QString> metasFiscais(plat::RecordSet& cdsXML) {
    std::map<QString, QString> metas;
    const QString arquivo = ArquivoNoDiretorio(CaminhoLocal(RetornaCaminho(QStringLiteral("D"))),
                                               QStringLiteral("LDOMETAS.XML"));
    // Without the file the map is empty and cdsXML is left as it was.
    if (!QFileInfo(arquivo).isFile()) return metas;
    // Closed first so the loaded packet replaces whatever the record set held.
    cdsXML.close();
    plat::datapacket::loadFromFile(cdsXML, arquivo);
    // Checked before the rows are read, so a missing field fails with the file's name instead of
    // at fieldByName.
    for (const char* campo : {"COD", "VCRRA"})
        if (!cdsXML.findField(QLatin1String(campo)))
            throw plat::EDatabaseError(
                QStringLiteral("O arquivo \"%1\" não pôde ser lido como pacote de dados: "
                               "falta o campo %2")
                    .arg(arquivo, QLatin1String(campo)));
    // The first row of each key counts.
    for (cdsXML.first(); !cdsXML.eof(); cdsXML.next())
        metas.emplace(cdsXML.fieldByName(QStringLiteral("COD")).text().trimmed(),
                      cdsXML.fieldByName(QStringLiteral("VCRRA")).text());
    return metas;
}

}  // namespace

void TdmGerador::geraLdoMetasFiscaisAnexoI() {
    if (!podeGerarArquivo()) return;
    const QString arquivo = QStringLiteral("LdoMetasFiscaisAnexoI.xml");
    iniciarArquivo(Tipo_Arq, arquivo);
    plat::RecordSet& layout = abrirLayout(layouts::LdoMetasFiscaisAnexoI);
    // Read before the query is opened, so an unreadable packet throws before any query runs.
    const std::map<QString, QString> metas = metasFiscais(cdsXML());
    abrirConsulta(planejamento::sqlLdoMetasFiscais(), true);
    // The progress goes from 0 to 1 of 1, with one increment after the single record is posted.
    comandoProgresso(QStringLiteral("POSICAO"), 0, pb);
    comandoProgresso(QStringLiteral("TOTAL"), 1, pb);
    // One record: with several entities, the first one's.
    plat::RecordSet& consulta = CdsGeral();
    exigir(*this, consulta, "NUMLDO",
           QStringLiteral("Número da Lei de Diretrizes Orçamentárias não pode ser vazio!!!"),
           QStringLiteral("Verificar no módulo PPA/LDO >> LDO >> Lei LDO"));
    layout.append();
    definirCamposComuns(*this, layout, consulta);
    definirCampo(layout, kProprios, "S", 20, textoColuna(consulta, "NUMLDO"));
    // Keys "1" to "8" fill fields 5 to 12; a key absent from the packet writes an empty text.
    for (int chave = 1; chave <= 8; ++chave) {
        const auto it = metas.find(QString::number(chave));
        definirCampo(layout, kProprios + chave, "V", 2, it == metas.end() ? QString() : it->second);
    }
    layout.post();
    comandoProgresso(QStringLiteral("INCREMENTAR"), 0, pb);
    // Saved with a record count of 1.
    salvarArquivo(Tipo_Arq, arquivo, layout, 1);
}
