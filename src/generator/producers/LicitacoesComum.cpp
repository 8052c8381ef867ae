/*
 * Holds the court's code tables and the sequence shared by the period files. The three judgement
 * lookups take the optional text that textoOuNulo returns, so a null column stays apart from an
 * empty one. preencherColunas writes consecutive fields and returns the next index, so a caller
 * can go on numbering from there. gerarArquivoDoPeriodo first checks the entity choice. It then
 * passes each query row, through percorrerLinhas, to a callback that runs the checks, appends a
 * record, sets the common fields and then the file's own fields, and posts.
 */
#include "generator/Acp.h"
#include "generator/DmGerador.h"
#include "generator/producers/ArquivoPorLinha.h"
#include "generator/producers/Licitacoes.h"
#include "generator/producers/Preenchimento.h"
#include "platform/RecordSet.h"

namespace licitacoes {

// The first prefix in table order that the code starts with wins, and the test is case-sensitive:
// "PE01" gives "07", while "pe01" or a missing code gives "99".
QString modalidadeLicitacao(const std::optional<QString>& modlic) {
    static const struct {
        const char* prefixo;
        const char* codigo;
    } tabela[] = {{"INE", "01"}, {"DIS", "02"}, {"CCO", "03"}, {"TOM", "04"}, {"CON", "05"},
                  {"PP", "06"},  {"PE", "07"},  {"CS", "08"},  {"LEIL", "09"}};
    if (modlic)
        for (const auto& m : tabela)
            if (modlic->startsWith(QLatin1String(m.prefixo))) return QLatin1String(m.codigo);
    return QStringLiteral("99");
}

// The first text in table order that appears anywhere in the judgement wins: "MELHOR TECNICA E
// PRECO" contains "MELHOR TECNICA" before "TECNICA E PRECO" is tried, so it gives "2".
QString tipoLicitacao(const std::optional<QString>& discr7) {
    static const struct {
        const char* texto;
        const char* tipo;
    } tabela[] = {{"MENOR PRECO", "1"},
                  {"MELHOR TECNICA", "2"},
                  {"TECNICA E PRECO", "3"},
                  {"MAIOR PRECO", "4"}};
    if (discr7)
        for (const auto& t : tabela)
            if (discr7->contains(QLatin1String(t.texto))) return QLatin1String(t.tipo);
    return {};
}

QString criterioJulgamento(const std::optional<QString>& discr7, bool itemForaDeLote) {
    // A null text fails every test, the negative one too.
    if (!discr7) return QStringLiteral("3");
    // "GLOBAL" is only looked at once "MENOR PRECO" is found. For example, "MENOR PRECO GLOBAL"
    // with an item outside a lot gives "1", "MENOR PRECO POR ITEM" gives "3", and an empty but
    // non-null text gives "0".
    if (!discr7->contains(QLatin1String("MENOR PRECO"))) return QStringLiteral("0");
    if (discr7->contains(QLatin1String("GLOBAL")))
        return itemForaDeLote ? QStringLiteral("1") : QStringLiteral("2");
    return QStringLiteral("3");
}

QString veiculoPublicacao(const QString& veicpub) {
    static const char* const nomes[] = {"DOU",
                                        "Jornal de Grande Circulação Nacional",
                                        "Outros Sites",
                                        "Jornal de Grande Circulação Regional/Municipal",
                                        "DOE",
                                        "Site da Administração Direta na Internet",
                                        "DOM",
                                        "Quadro ou mural de acesso rápido",
                                        "DJE (Diário da Justiça Eletrônico)"};
    bool ok = false;
    // Trimming first lets " 3 " read as 3, which gives nomes[2], "Outros Sites". Empty or
    // non-numeric text leaves ok false.
    const int codigo = veicpub.trimmed().toInt(&ok);
    if (!ok || codigo < 1 || codigo > 9) return {};
    return QString::fromUtf8(nomes[codigo - 1]);
}

int preencherColunas(plat::RecordSet& layout, plat::RecordSet& consulta, int primeiro,
                     std::initializer_list<Coluna> colunas) {
    // Each column takes the next field. Starting at 4 with 17 columns fills fields 4 to 20 and
    // returns 21.
    for (const Coluna& c : colunas)
        definirCampo(layout, primeiro++, c.tipo, c.tamanho, textoColuna(consulta, c.nome));
    return primeiro;
}

std::optional<QString> textoOuNulo(plat::RecordSet& consulta, const char* coluna) {
    plat::Field& f = consulta.fieldByName(QLatin1String(coluna));
    // Only SQL null becomes none. An empty text is returned as a present empty string.
    if (f.isNull()) return std::nullopt;
    return f.text();
}

void gerarArquivoDoPeriodo(TdmGerador& dm, const QString& arquivo, const DefinicaoLayout& definicao,
                           const QString& sql, const Verificar& verificar,
                           const Preencher& preencher) {
    // When podeGerarArquivo refuses, the file is not started and nothing is written.
    if (!dm.podeGerarArquivo()) return;
    // The closing period has no records: the file is written empty, without a query.
    const QString consulta = dm.Bim != QLatin1String("07") ? sql : QString();
    percorrerLinhas(dm, arquivo, arquivo, definicao, consulta, true, true,
                    [&](plat::RecordSet& layout, plat::RecordSet& linha) {
                        // An empty Verificar is allowed and skipped, but preencher is always
                        // called, so every caller must pass one.
                        if (verificar) verificar(linha);
                        layout.append();
                        // The common fields go first because the file's own filling starts at
                        // kProprios, right after them.
                        definirCamposComuns(dm, layout, linha);
                        preencher(layout, linha);
                        layout.post();
                    });
}

}  // namespace licitacoes
