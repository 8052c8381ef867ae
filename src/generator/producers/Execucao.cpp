// The execution files up to liquidation: commitments, liquidations and the vouchers of each
// liquidation. Cumulative from 1 January to the period's end; before 2020 the closing period
// has none.
#include "generator/layouts/Execucao.h"

#include <QDate>

#include "generator/DmGerador.h"
#include "generator/producers/ArquivoExecucao.h"
#include "generator/producers/ExecucaoConsultas.h"
#include "generator/producers/NumeroEmpenho.h"
#include "generator/producers/Preenchimento.h"
#include "platform/RecordSet.h"

namespace {

// Written in place of a note's authorization and model when the voucher's type is not "1", and in
// place of an empty access key.
const QString kNaoSeAplica = QStringLiteral("Não se aplica");

// The statement of a file, or none when the period has no records: the closing before 2020.
QString consultaDoPeriodo(const TdmGerador& dm, QString (*sql)(const QString&)) {
    // A year before 2020 with period "07" returns an empty string without building the statement.
    // For example, Ano "2019" with Bim "07" gives none, while "2020" with "07" or "2019" with "06"
    // gets the statement for dtfim.
    if (dm.Ano.toInt() < 2020 && dm.Bim == QLatin1String("07")) return {};
    // Only the end date is passed, because the statements bound the start by the fiscal year
    // themselves.
    return sql(dm.dtfim);
}

// The first text of a table found inside `texto` (case-sensitive) gives its code.
// The texts are built once, not per row.
struct Contem {
    // Searched for as a substring of the whole text, matching case.
    QString trecho;
    // The code returned on a match; it points at a string literal that outlives the table.
    const char* codigo;
};
// N is deduced from the array, so each table is passed without a size, and the order of its
// entries sets precedence.
template <size_t N>
QString primeiroContido(const QString& texto, const Contem (&tabela)[N], const char* senao) {
    // Stops at the first entry found in table order, so a text holding two keys takes the earlier
    // one's code.
    for (const Contem& c : tabela)
        if (texto.contains(c.trecho)) return QLatin1String(c.codigo);
    // Reached when nothing matches, including an empty text, which contains none of the non-empty
    // keys.
    return QLatin1String(senao);
}

// The court's procurement modality of the commitment's modality text.
QString modalidadeLicitacao(const QString& licit) {
    // "PREGÃO ELETRÔNICO Nº 12" matches none of the first six entries and gives "08".
    // "CONCORRÊNCIA" matches "CONCORR" and gives "05". "Convite" in lower case matches nothing and
    // gives "99".
    static const Contem tabela[] = {{QStringLiteral("DISPENSA"), "01"},
                                    {QStringLiteral("INEX"), "02"},
                                    {QStringLiteral("CONVITE"), "03"},
                                    {QStringLiteral("TOMADA"), "04"},
                                    {QStringLiteral("CONCORR"), "05"},
                                    {QStringLiteral("PREGÃO PRESENCIAL"), "07"},
                                    {QStringLiteral("PREGÃO ELETRÔNICO"), "08"}};
    // An empty text is taken as "01", the same code as a dispensa, whereas a non-empty text
    // matching no entry gives "99".
    if (licit.isEmpty()) return QStringLiteral("01");
    return primeiroContido(licit, tabela, "99");
}

// The court's document type of a liquidation's document text.
QString tipoDocumento(const QString& doc) {
    // Order matters here. "RECIBO DE DIÁRIA" contains both RECIBO and DIÁRIA and gives "2". "NOTA"
    // comes first, so any text containing it gives "1".
    static const Contem tabela[] = {
        {QStringLiteral("NOTA"), "1"},  {QStringLiteral("RECIBO"), "2"},
        {QStringLiteral("DIÁRIA"), "3"}, {QStringLiteral("FOLHA"), "4"},
        {QStringLiteral("BILHETE"), "5"}};
    // Any other document text, including an empty one, gives "9".
    return primeiroContido(doc, tabela, "9");
}

// The commitment type: ordinary 3, estimated 2, global 1; a carried-over payable (account
// 3211...) by its former kind, an annulment by its parent's kind; empty when nothing holds.
QString tipoEmpenho(plat::RecordSet& q) {
    const QString tpem = textoColuna(q, "TPEM").trimmed();
    const QString resto = textoColuna(q, "TPEM_RESTO").trimmed();
    const QString pai = textoColuna(q, "TPEM_PAI").trimmed();
    const bool restos = textoColuna(q, "BALCO").startsWith(QLatin1String("3211"));
    const double vadem = q.fieldByName(QStringLiteral("VADEM")).asFloat();
    // The sign of VADEM as -1, 0 or 1. A positive value is tested on its own kind and a negative
    // one on the parent's kind. Zero is tested on neither, which leaves only the carried-over
    // test.
    const int sinal = (vadem > 0) - (vadem < 0);
    static const struct {
        const char* tipo;
        const char* codigo;
    } tipos[] = {{"GL", "1"}, {"ES", "2"}, {"OR", "3"}};
    for (const auto& t : tipos) {
        const QLatin1String k(t.tipo);
        if ((restos && resto == k) || (sinal > 0 && tpem == k) || (sinal < 0 && pai == k))
            return QLatin1String(t.codigo);
    }
    // "AD" on a positive row and "DA" on a negative row count as ordinary, but only after no kind
    // in the table has matched.
    if (sinal > 0 && tpem == QLatin1String("AD")) return QStringLiteral("3");
    if (sinal < 0 && tpem == QLatin1String("DA")) return QStringLiteral("3");
    // Nothing matched, so an empty code is written.
    return {};
}

// A date field, or the court's "no date" when the document it belongs to is missing.
void dataOuSemData(CamposEmOrdem& campos, const QString& numero, const QString& data) {
    // Without a document number, the fixed no-date text is written through texto, whatever the
    // date column holds. Otherwise the date goes through the usual 10-wide date field.
    if (numero.isEmpty())
        campos.texto(QStringLiteral("31/12/9999"));
    else
        campos("D", 10, data);
}

// An empty value becomes `digitos` zeros, e.g. 9 gives "000000000". A non-empty value is returned
// unchanged, not padded.
QString ouZeros(const QString& valor, int digitos) {
    return valor.isEmpty() ? QString(digitos, QLatin1Char('0')) : valor;
}

}  // namespace

// Writes Empenho.xml by passing each row of the period's statement to the lambda, which calls the
// field writer once per field in a fixed sequence. The year is given both to the layout and to the
// lambda, which uses it for the rubric width and for an extra field before 2020.
void TdmGerador::geraEmpenho() {
    const int ano = Ano.toInt();
    // The numbering format is read once per file, not per row. It decides how the commitment's
    // year, month and number combine into its number.
    const QString formato = lerFormatoEmp(conexao());
    // The consolidated closing covers every entity.
    const bool filtro = !(Bim == QLatin1String("07") && remessa7Consolidado);
    gerarArquivoExecucao(
        *this, QStringLiteral("Empenho.xml"), layouts::Empenhos(ano),
        consultaDoPeriodo(*this, execucao::sqlEmpenhos), filtro,
        [&](CamposEmOrdem& c, plat::RecordSet& q) {
            camposComuns(*this, c, q);
            // Year and month come from dataDoNumero in the statement: the parent's date for
            // reinforcements and annulments, so these are numbered under the original commitment.
            c("I", 13,
              numeroEmpenhoColunas(q, "ANOEMPENHO", "MESEMPENHO", "NUMEROEMPENHO", formato));
            c("D", 10, textoColuna(q, "DATA"));
            c("V", 2, textoColuna(q, "VALOR"));
            c("S", 1, textoColuna(q, "SINAL"));
            // May be empty when tipoEmpenho finds no kind.
            c("I", 1, tipoEmpenho(q));
            c("I", 2, textoColuna(q, "CODORGAO"));
            c("I", 4, textoColuna(q, "CODUNDORCAMENTARIA"));
            c("I", 2, textoColuna(q, "CODFUNCAO"));
            c("I", 3, textoColuna(q, "CODSUBFUNCAO"));
            c("I", 4, textoColuna(q, "CODPROGRAMA"));
            c("I", 4, textoColuna(q, "CODPROJATIVIDADE"));
            // 16 digits before 2021 and 17 from 2021. CODRUBRICA is the element code without dots,
            // followed by nine zeros.
            c("I", ano < 2021 ? 16 : 17, textoColuna(q, "CODRUBRICA"));
            // Before 2020, this fixed value is written as an extra field right after the rubric.
            if (ano < 2020) c("I", 17, QStringLiteral("62213010000000000"));
            c("I", 9, textoColuna(q, "CODRECVINCULADO"));
            c("I", 9, ouZeros(textoColuna(q, "CONTRAPARTIDA"), 9));
            // The width depends on the creditor's type code.
            c("I", larguraCredor(textoColuna(q, "CODTIP")), textoColuna(q, "CODCREDOR"));
            c("I", 2, modalidadeLicitacao(textoColuna(q, "LICIT")));
            c("S", 1, textoColuna(q, "REGISTROPRECO"));
            c("S", 50, QStringLiteral("sem referencia"));
            // NUMPROCESSO is the commitment number in the statement, read as an integer and
            // left-padded to 15.
            c("S", 15, zerosAEsquerda(inteiroColuna(q, "NUMPROCESSO"), 15));
            c("D", 10, textoColuna(q, "DATAPROCESSO"));
            const QString contrato = textoColuna(q, "NUMCONTRATO");
            // A contract with no number is written as 15 zeros, with the no-date text as its date;
            // the agreement below follows the same rule.
            c("I", 15, ouZeros(contrato, 15));
            dataOuSemData(c, contrato, textoColuna(q, "DATACONTRATO"));
            const QString convenio = textoColuna(q, "NUMCONVENIO");
            c("I", 15, ouZeros(convenio, 15));
            dataOuSemData(c, convenio, textoColuna(q, "DATACONVENIO"));
            c("I", 15, ouZeros(textoColuna(q, "NUMOBRA"), 15));
            c("S", 255, textoColuna(q, "HISTORICO"));
        });
}

// Writes Liquidacao.xml in the same way as the commitments, one row per liquidation with a
// non-zero value.
void TdmGerador::geraLiquidacao() {
    const QString formato = lerFormatoEmp(conexao());
    // Filtering by entity is off only for the consolidated closing period, as with the
    // commitments.
    const bool filtro = !(Bim == QLatin1String("07") && remessa7Consolidado);
    gerarArquivoExecucao(
        *this, QStringLiteral("Liquidacao.xml"), layouts::Liquidacao,
        consultaDoPeriodo(*this, execucao::sqlLiquidacoes), filtro,
        [&](CamposEmOrdem& c, plat::RecordSet& q) {
            camposComuns(*this, c, q);
            c("I", 13,
              numeroEmpenhoColunas(q, "ANOEMPENHO", "MESEMPENHO", "NUMEROEMPENHO", formato));
            // The liquidation's sequence within its commitment, padded to 13.
            c("I", 13, zerosAEsquerda(inteiroColuna(q, "NUMLIQUIDACAO"), 13));
            // Dates are never cut.
            c("D", 0, textoColuna(q, "DATA"));
            c("V", 2, textoColuna(q, "VALOR"));
            c("S", 1, textoColuna(q, "SINAL"));
            // Always "000", as set by the statement.
            c("S", 3, textoColuna(q, "CODOPERACAO"));
            c("S", 15, zerosAEsquerda(inteiroColuna(q, "NUMPROCESSO"), 15));
            c("I", larguraCredor(textoColuna(q, "CODTIP")), textoColuna(q, "CODCREDOR"));
            // Month and year with "/" whatever the user's date separator.
            const QDate referencia = q.fieldByName(QStringLiteral("REFERENCIA")).value().toDate();
            // REFERENCIA is the commitment's date. A null or unreadable date writes an empty
            // field.
            c("S", 7,
              referencia.isValid() ? referencia.toString(QStringLiteral("MM/yyyy")) : QString());
            c("S", 255, textoColuna(q, "HISTORICO"));
        });
}

// Writes ComprovanteLiquidacao.xml from the positive liquidations, taking number, date and value
// from the note, the ticket or the liquidation itself. It also records a message for each note
// missing its authorization or series.
void TdmGerador::geraComprovanteLiquidacao() {
    const QString formato = lerFormatoEmp(conexao());
    const bool filtro = !(Bim == QLatin1String("07") && remessa7Consolidado);
    gerarArquivoExecucao(
        *this, QStringLiteral("ComprovanteLiquidacao.xml"), layouts::ComprovanteLiquidacao,
        consultaDoPeriodo(*this, execucao::sqlComprovantes), filtro,
        [&](CamposEmOrdem& c, plat::RecordSet& q) {
            camposComuns(*this, c, q);
            c("I", 13, numeroEmpenhoColunas(q, "ANOEMPENHO", "MESEMPENHO", "NUMEMPENHO", formato));
            c("I", 13, zerosAEsquerda(inteiroColuna(q, "NUMLIQUIDACAO"), 13));

            const QString doc = textoColuna(q, "DOC");
            const QString tipo = tipoDocumento(doc);
            // A note wins over a ticket when both words appear. This matches tipoDocumento, where
            // NOTA comes first, so `nota` is true exactly when `tipo` is "1".
            const bool nota = doc.contains(QLatin1String("NOTA"));
            const bool bilhete = !nota && doc.contains(QLatin1String("BILHETE"));
            // The fallback number is "commitment.liquidation", e.g. 45 and 3 give "45.3", used
            // with the liquidation's own date and value.
            const QString proprio = QString::number(inteiroColuna(q, "NUMEMPENHO")) +
                                    QLatin1Char('.') +
                                    QString::number(inteiroColuna(q, "NUMLIQUIDACAO"));
            QString numero = proprio, data = textoColuna(q, "DATAE"),
                    valor = textoColuna(q, "VADEM");
            if (nota) {
                const QString nf = textoColuna(q, "NOTA");
                // Unless commitments are numbered over the whole year ('P'), the number
                // carries the commitment's key.
                numero = formato != QLatin1String("P") && !nf.isEmpty()
                             ? textoColuna(q, "PKEMP") + nf.mid(2)
                             : nf;
                // A note's date and value replace the liquidation's.
                data = textoColuna(q, "DTLAN");
                valor = textoColuna(q, "VALOR");
            } else if (bilhete) {
                const QString n = textoColuna(q, "NUMBILH"), d = textoColuna(q, "DATABILH"),
                              v = textoColuna(q, "VALORBILH");
                // Each ticket field replaces the fallback only when present, independently of the
                // others.
                if (!n.isEmpty()) numero = n;
                if (!d.isEmpty()) data = d;
                if (!v.isEmpty()) valor = v;
            }
            c("I", 1, tipo);
            c("S", 15, numero);
            c("D", 10, data);
            c("S", 255, textoColuna(q, "DESCRICAO"));
            // Both are empty outside notes, and only type "1" writes them.
            const QString autorizacao = nota ? textoColuna(q, "AUTORIZACAONOTAFISCAL") : QString();
            const QString modelo = nota ? textoColuna(q, "MODELONOTAFISCAL") : QString();
            c("S", 15, tipo == QLatin1String("1") ? autorizacao : kNaoSeAplica);
            c("S", 15, tipo == QLatin1String("1") ? modelo : kNaoSeAplica);
            c("V", 2, valor);
            const QString chave = textoColuna(q, "CHAVEACESSO");
            if (chave.isEmpty())
                c.texto(kNaoSeAplica);
            else
                c("S", 44, chave);

            // Only notes are checked, and only after all of the row's fields have been written.
            if (tipo != QLatin1String("1")) return;
            const QString onde = QStringLiteral(" (Empenho: ") + textoColuna(q, "NUMEMPENHO") +
                                 QStringLiteral(" - Liq: ") + textoColuna(q, "NUMLIQUIDACAO") +
                                 QLatin1Char(')');
            // The message is recorded, but the row has already been written with the empty value.
            // Both checks can fire for the same voucher.
            if (autorizacao.isEmpty())
                gravarErro(QStringLiteral("I"),
                           QStringLiteral("Autorização da Nota Fiscal não pode ser vazio") + onde,
                           QStringLiteral("Altere a liquidação e informe a Autorização na tela "
                                          "de Nota Fiscal!!!"));
            if (modelo.isEmpty())
                gravarErro(
                    QStringLiteral("I"),
                    QStringLiteral("Número de Série da Nota Fiscal não pode ser vazio") + onde,
                    QStringLiteral("Altere a liquidação e informe o Número de Série na "
                                   "tela de Nota Fiscal!!!"));
        });
}
