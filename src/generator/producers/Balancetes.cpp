// The trial balances (the bimester's from the daily ledger, the closing's from the monthly
// balances) and the expense balances (the period's and the closing's consolidated twin).
#include "generator/layouts/Balancetes.h"

#include "core/Geral.h"
#include "generator/DmGerador.h"
#include "generator/producers/ArquivoPorLinha.h"
#include "generator/producers/BalancetesConsultas.h"
#include "generator/producers/Centavos.h"
#include "generator/producers/Preenchimento.h"
#include "platform/Exceptions.h"
#include "platform/FbStatement.h"
#include "platform/RecordSet.h"
#include "platform/Value.h"

namespace {

// The account's code, 17 digits with leading zeros.
void contaBalancete(plat::RecordSet& layout, int campo, plat::RecordSet& consulta) {
    definirCampo(layout, campo, "I", 17,
                 ZerosEsquerda(textoColuna(consulta, "CODCONTABALANCETE"), 17));
}

// A synthetic account's nature comes from its class: odd debit, even credit. The class is
// the code's first character read as a whole number, which fails as the platform's did.
bool naturezaDevedora(plat::RecordSet& consulta) {
    // An analytic account, meaning any type other than S, takes its nature from D_C. Only 'D' is
    // debit, so NULL or any other letter counts as credit.
    if (textoColuna(consulta, "TIPONIVELCONTA") != QLatin1String("S"))
        return textoColuna(consulta, "D_C") == QLatin1String("D");
    // For example, a code starting with '3' gives class 3, which is odd and so debit. A code
    // starting with '2' gives credit. An empty code or a non-digit throws.
    const QString primeiro = textoColuna(consulta, "CODCONTABALANCETE").left(1);
    bool ok = false;
    const int classe = primeiro.toInt(&ok);
    if (!ok)
        throw plat::EConvertError(
            QStringLiteral("'%1' is not a valid integer value").arg(primeiro));
    return classe % 2 != 0;
}

// The expense balance's records; the consolidated one has no schedule fields.
void gerarBalanceteDespesa(TdmGerador& dm, const QString& arquivo, const DefinicaoLayout& definicao,
                           bool consultar, const QString& dtfim, bool filtroEntidade) {
    // The schedule fields 34 and 35 are written only when the layout has more than 34 fields. The
    // same flag asks the statement for the two CRONODESENMENSAL columns, so the record and the
    // query stay in step.
    const bool cronograma = definicao.campos.size() > 34;
    const int larguraConta = larguraCodigoConta(dm);
    // Fields 14 to 22: the nine kinds of additional credit.
    static const char* const creditos[] = {
        "CSUPLSUPEFINANCEIRO", "CSUPLEXCARRECADACAO", "CSUPLOPECREDITO",
        "CSUPLREDDOTACAO",     "CESPSUPEFINANCEIRO",  "CESPEXCARRECADACAO",
        "CESPOPECREDITO",      "CESPREDDOTACAO",      "CEXTRAORDINARIO"};
    static const char* const execucao[] = {
        "SUPLRECVINCULADO", "REDRECVINCULADO",  "VALOREMPENHADO", "VALORLIQUIDADO",
        "VALORPAGO",        "VALORLIMITADOLRF", "VALORRECLRF",    "VALORPREVLRF"};
    // Streamed, one record per row. When `consultar` is false no statement is passed, and the file
    // is written without records.
    gerarPorRegistro(
        dm, arquivo, definicao,
        consultar ? balancetes::sqlBalanceteDespesa(dtfim, cronograma) : QString(),
        [&dm, cronograma, larguraConta](plat::RecordSet& layout, plat::RecordSet& consulta) {
            aberturaOrcamentaria(dm, layout, textoColuna(consulta, "CODUNDGESTORA"),
                                 consulta.fieldByName(QStringLiteral("EMPRESA")).value(),
                                 textoColuna(consulta, "CODORGAO"),
                                 textoColuna(consulta, "CODUNDORCAMENTARIA"));
            definirCampo(layout, 6, "I", 2, textoColuna(consulta, "CODFUNCAO"));
            definirCampo(layout, 7, "I", 3, textoColuna(consulta, "CODSUBFUNCAO"));
            definirCampo(layout, 8, "I", 4, textoColuna(consulta, "CODPROGRAMA"));
            definirCampo(layout, 9, "I", 4, textoColuna(consulta, "CODPROJATIVIDADE"));
            definirCampo(layout, 10, "I", larguraConta, textoColuna(consulta, "CODRUBRICA"));
            definirCampo(layout, 11, "I", 9, textoColuna(consulta, "CODRECVINCULADO"));
            definirCampo(layout, 12, "V", 2, textoColuna(consulta, "DOTACAOINICIAL"));
            definirCampo(layout, 13, "V", 2, textoColuna(consulta, "ATUALIZACAOMONETARIA"));
            // The updated appropriation: the initial one, its monetary update and every
            // additional credit, less the reductions.
            qint64 atualizada = centavos(consulta, "DOTACAOINICIAL") +
                                centavos(consulta, "ATUALIZACAOMONETARIA") -
                                centavos(consulta, "REDDOTORCAMENTARIA");
            // The credits fill fields 14 to 22 in the order of `creditos`, and each is also added
            // to the updated appropriation. Example: initial 1000.00, update 0, reductions 100.00
            // and one credit of 50.00 give 950.00 in field 24.
            int campo = 14;
            for (const char* c : creditos) {
                definirCampo(layout, campo++, "V", 2, textoColuna(consulta, c));
                atualizada += centavos(consulta, c);
            }
            definirCampo(layout, 23, "V", 2, textoColuna(consulta, "REDDOTORCAMENTARIA"));
            definirCampo(layout, 24, "V", 2, textoCentavos(atualizada));
            campo = 25;
            for (const char* c : execucao)
                definirCampo(layout, campo++, "V", 2, textoColuna(consulta, c));
            // Field 33 is the part still uncommitted, the updated appropriation less what was
            // committed. With the example above and 400.00 committed, it is 550.00.
            definirCampo(layout, 33, "V", 2,
                         textoCentavos(atualizada - centavos(consulta, "VALOREMPENHADO")));
            if (cronograma) {
                definirCampo(layout, 34, "V", 2, textoColuna(consulta, "CRONODESENMENSAL1"));
                definirCampo(layout, 35, "V", 2, textoColuna(consulta, "CRONODESENMENSAL2"));
            }
        },
        filtroEntidade);
}

}  // namespace

// Builds the file directly instead of through percorrerLinhas, because porNivel opens ten
// statements in turn. Every level appends to the same layout, which is written once after the last
// level.
void TdmGerador::geraBalanceteVerificacao() {
    if (!podeGerarArquivo()) return;
    const QString arquivo = QStringLiteral("BalanceteVerificacao.xml");
    iniciarArquivo(Tipo_Arq, arquivo);
    plat::RecordSet& layout = abrirLayout(layouts::BalanceteVerificacao);
    // The closing, bimester 07, runs no statement, so its file is written without records.
    if (Bim != QLatin1String("07")) {
        bool ok = false;
        // Entidade must be a whole number apart from surrounding spaces; otherwise the conversion
        // error is raised before any query runs.
        const int entidade = Entidade.trimmed().toInt(&ok);
        if (!ok)
            throw plat::EConvertError(
                QStringLiteral("'%1' is not a valid integer value").arg(Entidade));
        // primeiroBimestre is set when the first month is January; the statement then takes the
        // prior balance from entries of kind 1 or lower only.
        const balancetes::Periodo periodo{
            dtini, dtfim, dtIniMes1, dtFimMes1, dtIniMes2, dtFimMes2, Mes1 == QLatin1String("01")};
        // The entity's CNPJ and code; "0" and "0000" when it has no row (all entities).
        QString cgc;
        QVariant empresa;
        {
            // The statement is parameterised with the entity, and only its first row is read.
            plat::FbStatement st(conexao());
            st.execute(QStringLiteral("SELECT TABEMPRESA.CGC, TABEMPRESA.EMPRESA FROM TABEMPRESA "
                                      "WHERE TABEMPRESA.EMPRESA = ?"),
                       {entidade});
            if (st.next()) {
                cgc = plat::fieldText(st.value(0));
                empresa = st.value(1);
            }
            st.close();
        }
        // The entity filter is off because each level's statement already limits the ledger to the
        // entity's UG.
        const bool concluiu = porNivel(
            *this,
            [&](int nivel) {
                return balancetes::sqlBalanceteVerificacao(nivel, entidade, periodo);
            },
            false,
            [&](int, plat::RecordSet& consulta) {
                // Balances are read from the account's natural side. Example: a debit account with
                // prior debits 500.00, prior credits 200.00, bimester debits 100.00 and bimester
                // credits 50.00 gives 300.00 in field 8 and 350.00 in field 17.
                const qint64 d0 = centavos(consulta, "SALDOANTCONTADEVEDORA");
                const qint64 c0 = centavos(consulta, "SALDOANTCONTACREDORA");
                const qint64 dm = centavos(consulta, "MOVCONTADEVEDORA_BIMESTRE");
                const qint64 cm = centavos(consulta, "MOVCONTACREDORA_BIMESTRE");
                const bool devedora = naturezaDevedora(consulta);
                const qint64 anterior = devedora ? d0 - c0 : c0 - d0;
                const qint64 atual = (devedora ? dm - cm : cm - dm) + anterior;
                // The record is appended by hand, with organ and unit fixed at 99 and 9999 for
                // every account.
                layout.append();
                aberturaOrcamentaria(*this, layout, cgc, empresa, QStringLiteral("99"),
                                     QStringLiteral("9999"));
                contaBalancete(layout, 6, consulta);
                definirCampo(layout, 7, "S", 255, textoColuna(consulta, "DESCRICAO"));
                definirCampo(layout, 8, "V", 2, textoCentavos(anterior));
                static const char* const movimentos[] = {
                    "MOVCONTADEVEDORA_MES1",     "MOVCONTADEVEDORA_MES2",
                    "MOVCONTADEVEDORA_BIMESTRE", "MOVCONTADEVEDORA_ATEMES2",
                    "MOVCONTACREDORA_MES1",      "MOVCONTACREDORA_MES2",
                    "MOVCONTACREDORA_BIMESTRE",  "MOVCONTACREDORA_ATEMES2"};
                int campo = 9;
                for (const char* m : movimentos)
                    definirCampo(layout, campo++, "V", 2, textoColuna(consulta, m));
                definirCampo(layout, 17, "V", 2, textoCentavos(atual));
                definirCampo(layout, 18, "S", 1, textoColuna(consulta, "TIPONIVELCONTA"));
                layout.post();
            });
        // A cancel leaves the file unwritten.
        if (!concluiu) return;
    }
    salvarArquivo(Tipo_Arq, arquivo, layout, layout.recordCount());
}

// Streamed, and its balances arrive already signed by the statement. The entity filter is off
// whenever remessa7Consolidado is set.
void TdmGerador::geraBalanceteVerificacaoConsolidado() {
    gerarPorRegistro(
        *this, QStringLiteral("BalanceteVerificacaoConsolidado.xml"),
        layouts::BalanceteVerificacaoConsolidado, balancetes::sqlBalanceteVerificacaoConsolidado(),
        [this](plat::RecordSet& layout, plat::RecordSet& consulta) {
            aberturaOrcamentaria(*this, layout, textoColuna(consulta, "CGC"),
                                 consulta.fieldByName(QStringLiteral("EMPRESA")).value(),
                                 QStringLiteral("99"), QStringLiteral("9999"));
            contaBalancete(layout, 6, consulta);
            definirCampo(layout, 7, "S", 255, textoColuna(consulta, "DESCRICAO"));
            definirCampo(layout, 8, "V", 2, textoColuna(consulta, "SALDOINI"));
            definirCampo(layout, 9, "V", 2, textoColuna(consulta, "DEBITO"));
            definirCampo(layout, 10, "V", 2, textoColuna(consulta, "CREDITO"));
            definirCampo(layout, 11, "V", 2, textoColuna(consulta, "SALDOATU"));
            definirCampo(layout, 12, "S", 1, textoColuna(consulta, "TIPONIVELCONTA"));
        },
        !remessa7Consolidado);
}

void TdmGerador::geraBalanceteDespesa() {
    // The closing before 2021 is written without records.
    const bool consultar = !(Bim == QLatin1String("07") && anoDoEstado(*this) < 2021);
    // Filtered on the entity, up to the period's end date.
    gerarBalanceteDespesa(*this, QStringLiteral("BalanceteDespesa.xml"), layouts::BalanceteDespesa,
                          consultar, dtfim, true);
}

// Always queried, up to 31 December of the suite's year; for example, Ano 2023 gives '31.12.2023'.
// The entity filter follows remessa7Consolidado, as in the consolidated trial balance.
void TdmGerador::geraBalanceteDespesaConsolidado() {
    gerarBalanceteDespesa(*this, QStringLiteral("BalanceteDespesaConsolidado.xml"),
                          layouts::BalanceteDespesaConsolidado, true,
                          QStringLiteral("31.12.") + Ano, !remessa7Consolidado);
}
