// The revenue files: realised revenue by month and code level, the revenue balance of the
// period, the collections with the account that received them, and the closing's
// consolidated revenue and revenue balance from the revenue-by-level procedure.
#include "generator/layouts/Receitas.h"

#include <map>
#include <optional>
#include <set>

#include "generator/DmGerador.h"
#include "generator/producers/ArquivoPorLinha.h"
#include "generator/producers/Centavos.h"
#include "generator/producers/NiveisReceita.h"
#include "generator/producers/Preenchimento.h"
#include "generator/producers/ReceitasConsultas.h"
#include "generator/producers/SomasReceita.h"
#include "platform/FbStatement.h"
#include "platform/RecordSet.h"

namespace {

using receitas::Valores;

// The closing before 2021 writes the level files without records.
bool encerramentoAntesDe2021(const TdmGerador& dm) {
    // "07" is the closing period. anoDoEstado gives 0 for a year that is not a number, and 0 is
    // below 2021, so a closing with an unreadable year also writes no records.
    return dm.Bim == QLatin1String("07") && anoDoEstado(dm) < 2021;
}

// A code column; null stays null (no code).
QString codigoColuna(plat::RecordSet& consulta, const char* coluna) {
    const QVariant v = consulta.fieldByName(QLatin1String(coluna)).value();
    // An invalid value and a null value both give a null QString, which the sums and Vinculos use
    // as the key for "no code".
    return !v.isValid() || v.isNull() ? QString() : plat::fieldText(v);
}

int empresaColuna(plat::RecordSet& consulta) {
    // A null entity reads as 0.
    return consulta.fieldByName(QStringLiteral("EMPRESA")).value().toInt();
}

// An amounts statement read through the frame's query (the chosen entity only) into sums.
receitas::SomasReceita lerSomas(TdmGerador& dm, const QString& sql,
                                const std::function<Valores(plat::RecordSet&)>& valores) {
    // The sums copy every row before returning, because the next statement opened through
    // abrirConsulta, such as the one in Vinculos, reuses the same CdsGeral set.
    receitas::SomasReceita somas;
    dm.abrirConsulta(sql, true);
    plat::RecordSet& c = dm.CdsGeral();
    for (; !c.eof(); c.next())
        somas.somar(empresaColuna(c), codigoColuna(c, "CODRE"), codigoColuna(c, "CODRE_ORIGEM"),
                    valores(c));
    return somas;
}

// A row of a level's codes: the reporting code, its level code and whether its origin is a
// synthetic code.
struct CodigoNivel {
    int nivel;
    int empresa;
    QString codigo;
    QString codigoNivel;
    bool origemSintetica;
};

// Every level's codes from 1 to 10 (chosen entity), one call per row; false when cancelled.
bool porNivel(TdmGerador& dm,
              const std::function<void(plat::RecordSet&, const CodigoNivel&)>& porLinha) {
    // Adapts each row of every level into a CodigoNivel. The origin counts as synthetic only when
    // the column reads exactly "S".
    return ::porNivel(dm, receitas::sqlCodigosNivel, true, [&](int n, plat::RecordSet& c) {
        const QString codigo = codigoColuna(c, "CODRE");
        porLinha(c, {n, empresaColuna(c), codigo, receitas::codigoNivel(codigo, n),
                     textoColuna(c, "ORIGEM_SINTETICA") == QLatin1String("S")});
    });
}

// The court's funding code of a level code: that of the first account (own entity's first,
// then by account) whose revenue has the level code as origin; the ordinary link when there
// is none or it has none.
class Vinculos {
public:
    // Accounts are appended in the statement's order (by FICHA), so each list's front is the
    // account with the lowest FICHA for that origin code.
    explicit Vinculos(TdmGerador& dm) {
        dm.abrirConsulta(receitas::sqlVinculos(), false);
        plat::RecordSet& c = dm.CdsGeral();
        for (; !c.eof(); c.next())
            contas_[codigoColuna(c, "CODRE_ORIGEM")].push_back(
                {empresaColuna(c), codigoColuna(c, "VINCULO_TCE")});
    }

    // Trace: if the accounts of a code are [(entity 2, "A"), (entity 1, null)], then entity 1
    // picks the second account and gets the ordinary link because its link is null. Entity 3 has
    // no account of its own, so it takes the front account and gets "A".
    QString de(const QString& codigoNivel, int empresa) const {
        const auto it = contas_.find(codigoNivel);
        if (it == contas_.end() || it->second.empty()) return QStringLiteral("001000000");
        const Conta* escolhida = &it->second.front();
        for (const Conta& c : it->second)
            if (c.empresa == empresa) {
                escolhida = &c;
                break;
            }
        return escolhida->vinculo.isNull() ? QStringLiteral("001000000") : escolhida->vinculo;
    }

private:
    struct Conta {
        int empresa;
        QString vinculo;
    };
    // Keyed by origin code, each list holding the accounts in FICHA order.
    std::map<QString, std::vector<Conta>> contas_;
};

// Sets the layout's field of that name, when the year's layout has it.
void definir(plat::RecordSet& layout, const char* nome, const char* tipo, int tamanho,
             const QString& valor) {
    // fieldIndex is negative when the year's layout lacks the field, so one producer serves
    // layouts of several years.
    const int i = layout.fieldIndex(QLatin1String(nome));
    if (i >= 0) definirCampo(layout, i, tipo, tamanho, valor);
}

// The opening of every revenue record, with the revenue code.
void abertura(TdmGerador& dm, plat::RecordSet& layout, const QString& cgc, const QVariant& empresa,
              const QString& orgao, const QString& unidade, const QString& codigo) {
    aberturaOrcamentaria(dm, layout, cgc, empresa, orgao, unidade);
    // The width of the revenue code depends on the frame, through larguraCodigoConta.
    definirCampo(layout, 6, "I", larguraCodigoConta(dm), codigo);
}

// The same from the query's columns.
void aberturaConsulta(TdmGerador& dm, plat::RecordSet& layout, plat::RecordSet& consulta) {
    abertura(dm, layout, textoColuna(consulta, "CODUNDGESTORA"),
             consulta.fieldByName(QStringLiteral("EMPRESA")).value(),
             textoColuna(consulta, "CODORGAO"), textoColuna(consulta, "CODUNDORCAMENTARIA"),
             textoColuna(consulta, "CODCONTARECEITA"));
}

// The balances list their records by revenue code, whatever the order they came in.
const QString kPorCodigo = QStringLiteral("CodContaReceita");

// One impeditive row for each deduction posting of the year without its revenue account.
void conferirDeducoes(TdmGerador& dm) {
    plat::FbStatement st(dm.conexao());
    // The only bound parameter is the last month, Mes2.
    st.execute(receitas::sqlDeducoesSemFicha(), {dm.Mes2.toInt()});
    QStringList lancamentos;
    while (st.next()) lancamentos << plat::fieldText(st.value(QStringLiteral("NLANC")));
    // The statement is closed before any error is written.
    st.close();
    for (const QString& nlanc : lancamentos)
        dm.gravarErro(QStringLiteral("E"),
                      QStringLiteral("Lançamento da Receita de Dedução com Problema, Nº Lanc. ") +
                          nlanc +
                          QStringLiteral(", sem informação de Retenção da Ficha de Receita!!!"),
                      QStringLiteral("Entre no Módulo Contas, clique no botão "
                                     "\"Receitas/Lançamento\" e efetue o acerto."));
}

}  // namespace

bool TdmGerador::temReceitaAnalitica(const QString& codigo, const QString& nivel) {
    // The prefix length depends on the level. A length of 0 gives an empty prefix, and every code
    // starts with it.
    const QString prefixo = codigo.left(receitas::prefixoNivel(nivel.toInt()));
    plat::RecordSet& lista = cdsVer();
    const int iCodigo = lista.fieldIndex(QStringLiteral("CODRE"));
    const int iTipo = lista.fieldIndex(QStringLiteral("TIPO"));
    // The text filter is cleared so that only the predicate decides which rows remain.
    lista.setFilter(QString());
    lista.setFilterPredicate([=](const plat::RecordSet::Row& r) {
        return plat::fieldText(r.cur[iCodigo]).startsWith(prefixo) &&
               plat::fieldText(r.cur[iTipo]) == QLatin1String("A");
    });
    // The filter stays on after return, so a later user of cdsVer sees only the matching rows
    // until it resets it.
    lista.setFiltered(true);
    return !lista.isEmpty();
}

void TdmGerador::geraReceita() {
    const QString arquivo = QStringLiteral("Receita.xml");
    iniciarArquivo(Tipo_Arq, arquivo);
    plat::RecordSet& layout = abrirLayout(layouts::Receita);
    if (!encerramentoAntesDe2021(*this)) {
        // Months covered: 12 at closing, otherwise two per bimester. Bim "03" gives 6, and a
        // non-numeric Bim gives 0, leaving every month at zero.
        const int meses = Bim == QLatin1String("07") ? 12 : std::clamp(2 * Bim.toInt(), 0, 12);
        const receitas::SomasReceita somas =
            lerSomas(*this, receitas::sqlRealizadaPorMes(meses), [](plat::RecordSet& c) {
                Valores v{};
                const int mes = c.fieldByName(QStringLiteral("MES")).value().toInt();
                // A month outside 1 to 12 adds nothing.
                if (mes >= 1 && mes <= 12) v[mes - 1] = centavos(c, "VALOR");
                return v;
            });
        // One record per level code and entity, in code order, then by entity.
        struct Registro {
            QString cgc;
            QVariant empresa;
            QString codigoNivel;  // normalised once, when written (a null code gives "0")
            std::array<std::optional<qint64>, 12> meses;
        };
        std::map<std::pair<QString, int>, Registro> registros;
        // Caches per level code and level whether a synthetic code has analytic codes under it, so
        // cdsVer is filtered once per pair.
        std::map<std::pair<QString, int>, bool> analiticas;
        const int largura = larguraCodigoConta(*this);
        const bool concluiu = porNivel(*this, [&](plat::RecordSet& c, const CodigoNivel& k) {
            if (textoColuna(c, "TIPO") == QLatin1String("S")) {
                // A synthetic ("S") row is written only when some analytic code shares its prefix.
                // The level goes in as two digits, so level 3 is passed as "03".
                const auto [it, novo] = analiticas.try_emplace({k.codigoNivel, k.nivel}, false);
                if (novo)
                    it->second = temReceitaAnalitica(
                        k.codigoNivel, QStringLiteral("%1").arg(k.nivel, 2, 10, QLatin1Char('0')));
                if (!it->second) return;
            }
            // The key is the code as it will be written, so two level codes that normalise alike
            // merge into one record, and the map sorts by that written form.
            const QString chave = formatarCampo(QStringLiteral("I"), largura, k.codigoNivel);
            const auto [it, novo] = registros.try_emplace({chave, k.empresa});
            if (novo) {
                it->second.cgc = textoColuna(c, "CODUNDGESTORA");
                it->second.empresa = c.fieldByName(QStringLiteral("EMPRESA")).value();
                it->second.codigoNivel = k.codigoNivel;
            }
            const Valores v = somas.somas(k.empresa, k.nivel, k.codigo, k.origemSintetica);
            // Each row assigns the months it covers, so a record holds the sums of the last row of
            // its key. Months after `meses` stay empty and are written as 0.
            for (int m = 0; m < meses; ++m) it->second.meses[m] = v[m];
        });
        // On cancel no file is saved.
        if (!concluiu) return;
        for (const auto& [chave, r] : registros) {
            layout.append();
            // PODER_RECEITA and UNIDADE_RECEITA are members that this method does not set; the
            // balance producers set them.
            abertura(*this, layout, r.cgc, r.empresa, PODER_RECEITA, UNIDADE_RECEITA,
                     r.codigoNivel);
            for (int m = 0; m < 12; ++m)
                definirCampo(layout, 7 + m, "V", 2, textoCentavos(r.meses[m].value_or(0)));
            layout.post();
        }
        // The deduction check runs after the records are built and adds to the error list, not to
        // the file.
        conferirDeducoes(*this);
        layout.first();
    }
    // It also runs when the closing is before 2021, which saves a file with no records.
    salvarArquivo(Tipo_Arq, arquivo, layout, layout.recordCount());
}

void TdmGerador::geraBalanceteReceita() {
    const QString arquivo = QStringLiteral("BalanceteReceita.xml");
    iniciarArquivo(Tipo_Arq, arquivo);
    const int ano = anoDoEstado(*this);
    plat::RecordSet& layout = abrirLayout(layouts::balanceteReceita(ano));
    layout.setIndexFieldNames(kPorCodigo);
    if (!encerramentoAntesDe2021(*this)) {
        // These members are shared with geraReceita, whose records use them.
        PODER_RECEITA = QStringLiteral("99");
        UNIDADE_RECEITA = QStringLiteral("9999");
        // The index of each column is the index in Valores: 0 budgeted, 1 to 3 alterations, 4 and
        // 5 the months, 6 the bimester, 7 accumulated.
        static const char* const colunas[] = {"ORCADO", "ALT_ATUAL", "ALT_MES1", "ALT_MES2",
                                              "MES1",   "MES2",      "BIMESTRE", "ACUMULADA"};
        const receitas::SomasReceita somas = lerSomas(
            *this,
            receitas::sqlSaldosReceita({dtini, dtfim, dtIniMes1, dtFimMes1, dtIniMes2, dtFimMes2}),
            [](plat::RecordSet& c) {
                Valores v{};
                for (int i = 0; i < 8; ++i) v[i] = centavos(c, colunas[i]);
                return v;
            });
        const Vinculos vinculos(*this);
        // The rows are distinct: a second row equal in every column adds no record.
        std::set<QStringList> vistas;
        const bool concluiu = porNivel(*this, [&](plat::RecordSet& c, const CodigoNivel& k) {
            const Valores v = somas.somas(k.empresa, k.nivel, k.codigo, k.origemSintetica);
            const QString tipo = textoColuna(c, "TIPO");
            const QString vinculo = vinculos.de(k.codigoNivel, k.empresa);
            const QString cgc = textoColuna(c, "CODUNDGESTORA");
            const QString nome = textoColuna(c, "NOMRE");
            const QString nivel = textoColuna(c, "NIVEL");
            QStringList linha{QString::number(k.empresa), cgc, k.codigoNivel, nome, nivel, tipo,
                              vinculo};
            for (int i = 0; i < 8; ++i) linha << QString::number(v[i]);
            // The full row, sums included, is the identity, so only an exact repeat is dropped.
            if (!vistas.insert(linha).second) return;
            layout.append();
            abertura(*this, layout, cgc, c.fieldByName(QStringLiteral("EMPRESA")).value(),
                     PODER_RECEITA, UNIDADE_RECEITA, k.codigoNivel);
            definir(layout, "TituloContaReceita", "S", 255, nome);
            definir(layout, "PrevInicialReceita", "V", 2, textoCentavos(v[0]));
            if (ano >= 2021)
                definir(layout, "PrevAtualizadaReceita", "V", 2, textoCentavos(v[0] + v[1]));
            definir(layout, "PrevAtualReceitaMes1", "V", 2, textoCentavos(v[0] + v[2]));
            definir(layout, "PrevAtualReceitaMes2", "V", 2, textoCentavos(v[0] + v[3]));
            if (ano >= 2021) definir(layout, "ReceitaRealizada", "V", 2, textoCentavos(v[6]));
            definir(layout, "RecRealizadaMes1", "V", 2, textoCentavos(v[4]));
            definir(layout, "RecRealizadaMes2", "V", 2, textoCentavos(v[5]));
            definir(layout, "RecRealizadaBimestre", "V", 2, textoCentavos(v[6]));
            definir(layout, "RecRealizadaAcumulada", "V", 2, textoCentavos(v[7]));
            definir(layout, "MetaArrecadacaoBimestral", "V", 2, textoCentavos(v[6]));
            definir(layout, "TipoNivelConta", "S", 1, tipo);
            definir(layout, "NumNivelConta", "I", 2, nivel);
            // Only analytic codes carry their link. Other codes get nine zeros written as text,
            // outside the normaliser.
            if (tipo == QLatin1String("A"))
                definir(layout, "CodRecVinculado", "I", 9, vinculo);
            else
                layout.fieldByName(QStringLiteral("CodRecVinculado"))
                    .setText(QStringLiteral("000000000"));
            // The title cut by the field's nine characters.
            const int descricao = layout.fieldIndex(QStringLiteral("Descricao"));
            if (descricao >= 0)
                layout.field(descricao).setText(
                    formatarCampo(QStringLiteral("S"), 255, nome).left(9));
            layout.post();
        });
        // On cancel no file is saved.
        if (!concluiu) return;
    }
    salvarArquivo(Tipo_Arq, arquivo, layout, layout.recordCount());
}

void TdmGerador::geraBalanceteReceitaConsolidado() {
    PODER_RECEITA = QStringLiteral("99");
    UNIDADE_RECEITA = QStringLiteral("9999");
    // The records are ordered by revenue code through kPorCodigo. Each query row adds one record.
    gerarPorLinhaOrdenado(
        *this, QStringLiteral("BalanceteReceitaConsolidado.xml"),
        layouts::BalanceteReceitaConsolidado,
        receitas::sqlBalanceteReceitaConsolidado(dtini, dtfim), kPorCodigo,
        [&](plat::RecordSet& layout, plat::RecordSet& consulta) {
            const QString nome = textoColuna(consulta, "NOMRE");
            layout.append();
            aberturaConsulta(*this, layout, consulta);
            definirCampo(layout, 7, "S", 255, nome);
            definirCampo(layout, 8, "V", 2, textoColuna(consulta, "ORCADA_INICIAL"));
            definirCampo(layout, 9, "V", 2, textoColuna(consulta, "ORCADA_ATUAL"));
            definirCampo(layout, 10, "V", 2, textoColuna(consulta, "REC_ACUMULADA"));
            definirCampo(layout, 11, "S", 1, textoColuna(consulta, "TIPO"));
            definirCampo(layout, 12, "I", 2, textoColuna(consulta, "NIVEL"));
            // Field 13 is the normalised title cut to nine characters, like Descricao in the
            // balance.
            layout.field(13).setText(formatarCampo(QStringLiteral("S"), 255, nome).left(9));
            layout.post();
        },
        !remessa7Consolidado);
}

void TdmGerador::geraReceitaConsolidada() {
    // One record per query row, with the accumulated revenue after the opening fields.
    gerarPorRegistro(
        *this, QStringLiteral("ReceitaConsolidada.xml"), layouts::ReceitaConsolidada,
        receitas::sqlReceitaConsolidada(dtini, dtfim),
        [&](plat::RecordSet& layout, plat::RecordSet& consulta) {
            aberturaConsulta(*this, layout, consulta);
            definirCampo(layout, 7, "V", 2, textoColuna(consulta, "REC_ACUMULADA"));
        },
        !remessa7Consolidado);
}

void TdmGerador::geraReceitaArrecadada() {
    if (!podeGerarArquivo()) return;
    gerarPorRegistro(
        *this, QStringLiteral("ReceitaArrecadada.xml"), layouts::ReceitaArrecadada,
        Bim == QLatin1String("07") ? QString() : receitas::sqlReceitaArrecadada(dtini, dtfim),
        [&](plat::RecordSet& layout, plat::RecordSet& consulta) {
            const QString data = textoColuna(consulta, "DATA");
            aberturaConsulta(*this, layout, consulta);
            definirCampo(layout, 7, "I", 5, textoColuna(consulta, "CODBANCO"));
            definirCampo(layout, 8, "S", 5, textoColuna(consulta, "CODAGENCIA"));
            definirCampo(layout, 9, "S", 20, textoColuna(consulta, "NUMCONTA"));
            definirCampo(layout, 10, "I", 17, textoColuna(consulta, "CODCONTAATIVO"));
            definirCampo(layout, 11, "D", 0, data);
            definirCampo(layout, 12, "V", 2, textoColuna(consulta, "VALOR"));
            definirCampo(layout, 13, "I", 9, textoColuna(consulta, "CODRECVINCULADO"));
            definirCampo(layout, 14, "I", 1, textoColuna(consulta, "FORMA_ARRECADACAO"));
            // The collection date fills both field 11 and field 15.
            definirCampo(layout, 15, "D", 0, data);
        });
}
