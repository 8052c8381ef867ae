// The producers that select their rows by date, against rows dated on the day before a
// period, on its first and last days and on the day after: only the period's own days reach
// the files. A bound written "<" for "<=" (or ">" for ">=") drops a whole day of records
// without a word, so every family of dated rows has its four.
#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "ArquivoTeste.h"
#include "generator/DmGerador.h"

namespace {

const QString kFixtures = QStringLiteral(NOVRA_FIXTURES_DIR "/limites/");

enum Dia { Vespera, Primeiro, Ultimo, Seguinte };
const char* const kDias[] = {"véspera", "primeiro dia", "último dia", "dia seguinte"};

// A family of dated rows: its producer, file, the element that tells its rows apart, and that
// element's text in the row of each day. The bimester's files run from 01.03.2021 to
// 30.04.2021; the cumulative ones (execution, alterations) from 01.01.2021 to 30.04.2021.
struct Familia {
    const char* nome;
    void (TdmGerador::*gera)();
    const char* arquivo;
    const char* elemento;
    std::array<const char*, 4> marcas;
};

constexpr std::array<const char*, 4> kDiasDoAno{"31/12/2020", "01/01/2021", "30/04/2021",
                                                "01/05/2021"};
constexpr std::array<const char*, 4> kDiasDoBimestre{"28/02/2021", "01/03/2021", "30/04/2021",
                                                     "01/05/2021"};
constexpr std::array<const char*, 4> kPagamentos{"0000000000001", "0000000000002", "0000000000003",
                                                 "0000000000004"};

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
};

class LimitesDoPeriodo : public testegerador::ArquivosDaFamilia {
protected:
    LimitesDoPeriodo() : ArquivosDaFamilia(kFixtures) {}
};

TEST_F(LimitesDoPeriodo, TheFirstAndLastDaysAreInTheDaysAroundAreOut) {
    rodarScript(QStringLiteral("limites.sql"));
    instalarAno(2021);
    iniciarModulo(QDate(2021, 7, 15));
    periodoDaExecucao(QStringLiteral("02"), QStringLiteral("2021"), QStringLiteral("1"));
    arquivosDoBimestre();
    ASSERT_EQ(dm->dtini, QStringLiteral("01.03.2021"));
    ASSERT_EQ(dm->dtfim, QStringLiteral("30.04.2021"));
    // Each producer once: the decrees and the plan's laws share one.
    void (TdmGerador::*anterior)() = nullptr;
    for (const Familia& f : kFamilias)
        if (std::exchange(anterior, f.gera) != f.gera) (dm.get()->*f.gera)();
    for (const Familia& f : kFamilias) {
        const QStringList lidos = valores(QLatin1String(f.arquivo), QLatin1String(f.elemento));
        for (const Dia dia : {Vespera, Primeiro, Ultimo, Seguinte})
            EXPECT_EQ(lidos.contains(QLatin1String(f.marcas[dia])),
                      dia == Primeiro || dia == Ultimo)
                << f.nome << ", " << kDias[dia] << ": " << lidos.join(u' ').toStdString();
    }
}

}  // namespace
