// To hook a producer, give its entry the operation: [](TdmGerador& m) { m.geraX(); }.
#include "generator/TabelaProdutores.h"

#include "generator/DmGerador.h"

namespace {

// Files written in every run, whatever the period and year.
bool sempre(const QString&, int) {
    return true;
}
// Only runs for years up to 2017.
bool antesDe2018(const QString&, int ano) {
    return ano < 2018;
}
// The period "00" is the initial budget; no bimester test accepts it.
bool orcamento(const QString& bim, int) {
    return bim == QLatin1String("00");
}
// The budget period, from 2020 on; for example "00" with 2019 gives false.
bool orcamentoDesde2020(const QString& bim, int ano) {
    return orcamento(bim, ano) && ano >= 2020;
}
// Plain string comparison of two characters: "01" to "07" pass, "00" and "08" fail, and "7" fails
// on its length even though it sorts between the bounds.
bool bimestreOuEncerramento(const QString& bim, int) {
    return bim >= QLatin1String("01") && bim <= QLatin1String("07") && bim.size() == 2;
}
// The bimester range only before 2021: "03" in 2020 passes, "03" in 2021 does not.
bool bimestreAntesDe2021(const QString& bim, int ano) {
    return bimestreOuEncerramento(bim, ano) && ano < 2021;
}
// Only period "07" from 2020 on. Since "07" also passes the bimester range, a 2021 run of "07"
// writes both the plain balances and the consolidated ones.
bool encerramentoDesde2020(const QString& bim, int ano) {
    return bim == QLatin1String("07") && ano >= 2020;
}
// "01" to "06"; "07" before 2021.
bool movimentos(const QString& bim, int ano) {
    // "07" is decided by the year alone: 2020 gives true, 2021 false. Any other value goes to the
    // range test, so "01" to "06" pass in every year.
    if (bim == QLatin1String("07")) return ano < 2021;
    return bimestreOuEncerramento(bim, ano);
}

}  // namespace

// The run reads this table top to bottom, and each file's entry carries its own period test. For
// example, with "00" and 2021 the run calls the always entries, the budget ones and InfoRemessa.
// With "07" and 2021 it calls the always entries, the bimester ones, the consolidated ones and
// InfoRemessa. It skips the before-2018, before-2021 and movement entries.
const std::vector<EntradaProdutor>& tabelaProdutores() {
    // Built once, on the first call, as a function-local static. Only the first eleven entries
    // carry true for the relational type. InfoRemessa stays last and runs in every period, calling
    // its operation with false.
    static const std::vector<EntradaProdutor> tabela = {
        {"geraOrgao", "Orgao.XML", true, sempre, [](TdmGerador& m) { m.geraOrgao(); }},
        {"geraUndOrcamentaria", "UndOrcamentaria.xml", true, sempre,
         [](TdmGerador& m) { m.geraUndOrcamentaria(); }},
        {"geraFuncao", "Funcao.xml", true, sempre, [](TdmGerador& m) { m.geraFuncao(); }},
        {"geraSubFuncao", "SubFuncao.xml", true, sempre, [](TdmGerador& m) { m.geraSubFuncao(); }},
        {"geraPrograma", "Programa.xml", true, sempre, [](TdmGerador& m) { m.geraPrograma(); }},
        {"geraProjetoAtividade", "ProjetoAtividade.xml", true, sempre,
         [](TdmGerador& m) { m.geraProjetoAtividade(); }},
        {"geraRecursoVinculado", "RecursoVinculado.xml", true, sempre,
         [](TdmGerador& m) { m.geraRecursoVinculado(); }},
        {"geraRubricasRecDesp", "RubricasRecDesp.xml", true, sempre,
         [](TdmGerador& m) { m.geraRubricasRecDesp(); }},
        {"geraAtribContContabeis", "AtribContContabeis.xml", true, sempre,
         [](TdmGerador& m) { m.geraAtribContContabeis(); }},
        {"geraCredor", "Credor.xml", true, sempre, [](TdmGerador& m) { m.geraCredor(); }},
        {"geraRelEventosContabeis", "RelEventosContabeis.xml", true, antesDe2018,
         [](TdmGerador& m) { m.geraRelEventosContabeis(); }},

        {"geraLeisOrcamentarias", "LeisOrcamentarias.xml", false, orcamento, nullptr},
        {"geraPpa", "Ppa.xml", false, orcamento, nullptr},
        {"geraLoaReceita", "LoaReceita.xml", false, orcamento, nullptr},
        {"geraLoaDespesa", "LoaDespesa.xml", false, orcamento, nullptr},
        {"geraLdoMetasFiscaisAnexoI", "LdoMetasFiscaisAnexoI.xml", false, orcamento, nullptr},
        {"geraAtivoPermanente", "AtivoPermanente.xml", false, orcamentoDesde2020, nullptr},

        {"geraBalanceteDespesa", "BalanceteDespesa.xml", false, bimestreOuEncerramento,
         [](TdmGerador& m) { m.geraBalanceteDespesa(); }},
        {"geraBalanceteReceita", "BalanceteReceita.xml", false, bimestreOuEncerramento, nullptr},
        {"geraEmpenho", "Empenho.xml", false, bimestreOuEncerramento,
         [](TdmGerador& m) { m.geraEmpenho(); }},
        {"geraLiquidacao", "Liquidacao.xml", false, bimestreOuEncerramento,
         [](TdmGerador& m) { m.geraLiquidacao(); }},
        {"geraComprovanteLiquidacao", "ComprovanteLiquidacao.xml", false, bimestreOuEncerramento,
         [](TdmGerador& m) { m.geraComprovanteLiquidacao(); }},
        {"geraPagamento", "Pagamento.xml", false, bimestreOuEncerramento,
         [](TdmGerador& m) { m.geraPagamento(); }},
        {"geraPagamentoFinanceiro", "PagamentoFinanceiro.xml", false, bimestreOuEncerramento,
         [](TdmGerador& m) { m.geraPagamentoFinanceiro(); }},
        {"geraDepositoPagamento", "DepositoPagamento.xml", false, bimestreOuEncerramento,
         [](TdmGerador& m) { m.geraDepositoPagamento(); }},
        {"geraContaDisponibilidade", "ContaDisponibilidade.xml", false, bimestreOuEncerramento,
         [](TdmGerador& m) { m.geraContaDisponibilidade(); }},
        {"geraReceita", "Receita.xml", false, bimestreOuEncerramento, nullptr},
        {"geraRecDespExtraOrcamentarias", "RecDespExtraOrcamentarias.xml", false,
         bimestreOuEncerramento, [](TdmGerador& m) { m.geraRecDespExtraOrcamentarias(); }},
        {"geraTransferencias", "Transferencias.xml", false, bimestreOuEncerramento,
         [](TdmGerador& m) { m.geraTransferencias(); }},
        {"geraDecretoAltOrcamentaria", "DecretoAltOrcamentaria.xml", false, bimestreAntesDe2021,
         [](TdmGerador& m) { m.geraDecretoAltOrcamentaria(); }},
        {"geraDeclaracaoPublicacaoRGF", "DeclaracaoPublicacaoRGF.xml", false, bimestreAntesDe2021,
         [](TdmGerador& m) { m.geraDeclaracaoPublicacaoRGF(); }},
        {"geraDeclaracaoPublicacaoRREO", "DeclaracaoPublicacaoRREO.XML", false, bimestreAntesDe2021,
         [](TdmGerador& m) { m.geraDeclaracaoPublicacaoRREO(); }},

        {"geraBalanceteVerificacaoConsolidado", "BalanceteVerificacaoConsolidado.xml", false,
         encerramentoDesde2020, [](TdmGerador& m) { m.geraBalanceteVerificacaoConsolidado(); }},
        {"geraBalanceteDespesaConsolidado", "BalanceteDespesaConsolidado.xml", false,
         encerramentoDesde2020, [](TdmGerador& m) { m.geraBalanceteDespesaConsolidado(); }},
        {"geraBalanceteReceitaConsolidado", "BalanceteReceitaConsolidado.xml", false,
         encerramentoDesde2020, nullptr},
        {"geraReceitaConsolidada", "ReceitaConsolidada.xml", false, encerramentoDesde2020, nullptr},

        {"geraAlteracoesLeis", "AlteracoesLeis.xml", false, movimentos,
         [](TdmGerador& m) { m.geraAlteracoesLeis(); }},
        {"geraAlteracaoOrcamentaria", "AlteracaoOrcamentaria.xml", false, movimentos,
         [](TdmGerador& m) { m.geraAlteracaoOrcamentaria(); }},
        {"geraBalanceteVerificacao", "BalanceteVerificacao.xml", false, movimentos,
         [](TdmGerador& m) { m.geraBalanceteVerificacao(); }},
        {"geraReceitaArrecadada", "ReceitaArrecadada.xml", false, movimentos, nullptr},
        {"geraAlteracoesAtivoPermanente", "AlteracoesAtivoPermanente.xml", false, movimentos,
         nullptr},
        {"geraBemVinculado", "BemVinculado.xml", false, movimentos, nullptr},
        {"geraProcedimentoLicitatorio", "ProcedimentoLicitatorio.xml", false, movimentos,
         [](TdmGerador& m) { m.geraProcedimentoLicitatorio(); }},
        {"geraLotesLicitacao", "LotesLicitacao.xml", false, movimentos,
         [](TdmGerador& m) { m.geraLotesLicitacao(); }},
        {"geraContratos", "Contratos.xml", false, movimentos,
         [](TdmGerador& m) { m.geraContratos(); }},
        {"geraConvenios", "Convenios.xml", false, movimentos,
         [](TdmGerador& m) { m.geraConvenios(); }},
        {"geraAditivos", "Aditivos.xml", false, movimentos,
         [](TdmGerador& m) { m.geraAditivos(); }},

        {"geraInfoRemessa", "InfoRemessa.xml", false, sempre,
         [](TdmGerador& m) { m.geraInfoRemessa(false); }},
    };
    // The same vector is returned on every call, so callers hold a reference and never a copy.
    return tabela;
}
