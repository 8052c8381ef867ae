// The producers that select their rows by date, against rows dated on the day before a
// period, on its first and last days and on the day after: only the period's own days reach
// the files (or their sums). A bound written "<" for "<=" (or ">" for ">=") drops a whole
// day of records without a word, so every family of dated rows has its four.
#include <gtest/gtest.h>

#include <QByteArray>
#include <algorithm>
#include <array>
#include <utility>

#include "ArquivoTeste.h"
#include "generator/DmGerador.h"

namespace {

const QString kFixtures = QStringLiteral(NOVRA_FIXTURES_DIR "/limites/");

enum Dia { Vespera, Primeiro, Ultimo, Seguinte };
const char* const kDias[] = {"véspera", "primeiro dia", "último dia", "dia seguinte"};

// A family of dated rows: its producer, its file, the element read back, and per day the text
// that shows the day's row was taken (none: no row that day). Listed rows are found by that
// text among the element's values; summed rows (`soma`) carry the amounts 1, 2, 4, 8..., and
// a day's row was added when its amount's bit is set in a value. By default the first and
// last days are in, the days around them out. The bimester's files run from 01.03.2021 to
// 30.04.2021; the cumulative ones (execution, alterations) from 01.01.2021 to 30.04.2021.
struct Familia {
    const char* nome;
    void (TdmGerador::*gera)();
    const char* arquivo;
    const char* elemento;
    std::array<const char*, 4> marcas;
    bool soma = false;
    std::array<bool, 4> dentro = {false, true, true, false};
};

constexpr std::array<const char*, 4> kDiasDoAno{"31/12/2020", "01/01/2021", "30/04/2021",
                                                "01/05/2021"};
constexpr std::array<const char*, 4> kDiasDoBimestre{"28/02/2021", "01/03/2021", "30/04/2021",
                                                     "01/05/2021"};
constexpr std::array<const char*, 4> kPagamentos{"0000000000001", "0000000000002", "0000000000003",
                                                 "0000000000004"};
constexpr std::array<const char*, 4> kBits{"1", "2", "4", "8"};
// Up to the period's end only: the day before the first day is in too.
constexpr std::array<bool, 4> kAteOFim{true, true, true, false};

const Familia kFamilias[] = {
    {"empenhos", &TdmGerador::geraEmpenho, "Empenho.xml", "DataEmpenho", kDiasDoAno},
    {"liquidações", &TdmGerador::geraLiquidacao, "Liquidacao.xml", "DataLiquidacao", kDiasDoAno},
    {"comprovantes", &TdmGerador::geraComprovanteLiquidacao, "ComprovanteLiquidacao.xml",
     "DataDocumento", kDiasDoAno},
    {"pagamentos", &TdmGerador::geraPagamento, "Pagamento.xml", "DataPagamento", kDiasDoAno},
    {"pagamentos financeiros", &TdmGerador::geraPagamentoFinanceiro, "PagamentoFinanceiro.xml",
     "NumPagamento", kPagamentos},
    {"depósitos", &TdmGerador::geraDepositoPagamento, "DepositoPagamento.xml", "NumPagamento",
     kPagamentos},
    // Decrees 1 to 4 and plan-alteration laws 11 to 14 share the file.
    {"decretos",
     &TdmGerador::geraAlteracoesLeis,
     "AlteracoesLeis.xml",
     "NumDocumentoAlteracao",
     {"1", "2", "3", "4"}},
    {"leis do plano",
     &TdmGerador::geraAlteracoesLeis,
     "AlteracoesLeis.xml",
     "NumDocumentoAlteracao",
     {"11", "12", "13", "14"}},
    {"alterações orçamentárias", &TdmGerador::geraAlteracaoOrcamentaria,
     "AlteracaoOrcamentaria.xml", "DataDocAlteracao", kDiasDoAno},
    {"receita arrecadada", &TdmGerador::geraReceitaArrecadada, "ReceitaArrecadada.xml",
     "DataArrecadacao", kDiasDoBimestre},
    {"extraorçamentárias",
     &TdmGerador::geraRecDespExtraOrcamentarias,
     "RecDespExtraOrcamentarias.xml",
     "NumerodaExtraOrcamentario",
     {"0000000000021", "0000000000022", "0000000000023", "0000000000024"}},
    {"contratos", &TdmGerador::geraContratos, "Contratos.xml", "DataContrato", kDiasDoBimestre},
    // The plan's alterations: of laws begun before the year, on its eve (1), not on its first
    // day (2).
    {"plano plurianual",
     &TdmGerador::geraPpa,
     "Ppa.xml",
     "MetaFisica1Ano",
     {"1", "2", nullptr, nullptr},
     true,
     {true, false, false, false}},
    // The previous balance ends the day before the first day.
    {"balancete: saldo anterior",
     &TdmGerador::geraBalanceteVerificacao,
     "BalanceteVerificacao.xml",
     "SaldoAnterior",
     kBits,
     true,
     {true, false, false, false}},
    {"balancete: bimestre", &TdmGerador::geraBalanceteVerificacao, "BalanceteVerificacao.xml",
     "MovDebitoNoBimestre", kBits, true},
    // Its months: 31.03 and 01.04 carry 16 and 32.
    {"balancete: mês 1",
     &TdmGerador::geraBalanceteVerificacao,
     "BalanceteVerificacao.xml",
     "MovDebitoNoMes1",
     {"1", "2", "16", "32"},
     true},
    {"balancete: mês 2",
     &TdmGerador::geraBalanceteVerificacao,
     "BalanceteVerificacao.xml",
     "MovDebitoNoMes2",
     {"16", "32", "4", "8"},
     true},
    {"balancete: até o mês 2", &TdmGerador::geraBalanceteVerificacao, "BalanceteVerificacao.xml",
     "MovDebitoAteMes2", kBits, true, kAteOFim},
    {"despesa: empenhado", &TdmGerador::geraBalanceteDespesa, "BalanceteDespesa.xml",
     "ValorEmpenhado", kBits, true},
    {"despesa: liquidado", &TdmGerador::geraBalanceteDespesa, "BalanceteDespesa.xml",
     "ValorLiquidado", kBits, true},
    {"despesa: pago", &TdmGerador::geraBalanceteDespesa, "BalanceteDespesa.xml", "ValorPago", kBits,
     true},
    // The alterations are summed up to the period's end, whatever their year.
    {"despesa: créditos", &TdmGerador::geraBalanceteDespesa, "BalanceteDespesa.xml",
     "CreditoSupExcessoArrecadacao", kBits, true, kAteOFim},
    // An appropriation without amount is listed once it has an alteration.
    {"despesa: dotações sem valor",
     &TdmGerador::geraBalanceteDespesa,
     "BalanceteDespesa.xml",
     "CodProjAtividade",
     {nullptr, nullptr, "2011", "2012"}},
};

// Whether the day's row shows among the values read.
bool tomado(const QStringList& lidos, const char* marca, bool soma) {
    if (!soma) return lidos.contains(QLatin1String(marca));
    const qint64 bit = QByteArray(marca).toLongLong();
    return std::any_of(lidos.begin(), lidos.end(),
                       [bit](const QString& v) { return (qRound64(v.toDouble()) & bit) != 0; });
}

class LimitesDoPeriodo : public testegerador::ArquivosDaFamilia {
protected:
    LimitesDoPeriodo() : ArquivosDaFamilia(kFixtures) {}
};

TEST_F(LimitesDoPeriodo, EachFamilyTakesThePeriodsOwnDaysOnly) {
    rodarScript(QStringLiteral("limites.sql"));
    instalarAno(2021);
    iniciarModulo(QDate(2021, 7, 15));
    periodoDaExecucao(QStringLiteral("02"), QStringLiteral("2021"), QStringLiteral("1"));
    arquivosDoBimestre();
    ASSERT_EQ(dm->dtini, QStringLiteral("01.03.2021"));
    ASSERT_EQ(dm->dtfim, QStringLiteral("30.04.2021"));
    // Each producer once (the families of one file stand side by side).
    void (TdmGerador::*anterior)() = nullptr;
    for (const Familia& f : kFamilias)
        if (std::exchange(anterior, f.gera) != f.gera) (dm.get()->*f.gera)();
    for (const Familia& f : kFamilias) {
        const QStringList lidos = valores(QLatin1String(f.arquivo), QLatin1String(f.elemento));
        for (const Dia dia : {Vespera, Primeiro, Ultimo, Seguinte}) {
            if (!f.marcas[dia]) continue;
            EXPECT_EQ(tomado(lidos, f.marcas[dia], f.soma), f.dentro[dia])
                << f.nome << ", " << kDias[dia] << ": " << lidos.join(u' ').toStdString();
        }
    }
}

}  // namespace
