// The permanent-asset files: the register with every movement (initial budget from 2020), the
// movements of the period and the assets linked to commitments. They list every entity's
// assets, each record with its own entity's codes; the court's commitment number comes from
// the asset's first link.
#include "generator/layouts/AtivoPermanente.h"

#include "generator/DmGerador.h"
#include "generator/producers/ArquivoExecucao.h"
#include "generator/producers/AtivoPermanenteConsultas.h"
#include "generator/producers/NumeroEmpenho.h"
#include "generator/producers/Preenchimento.h"
#include "platform/RecordSet.h"

namespace {

enum class Arquivo { Registro, Alteracoes };

// The court's number of a commitment of the fiscal year; `senao` for another year's or none.
QString numeroEmpenho(const TdmGerador& dm, plat::RecordSet& q, const char* coluna,
                      const QString& formato, const QString& senao) {
    if (textoColuna(q, "ANOEMPENHO") != dm.Ano) return senao;
    return numeroEmpenhoColunas(q, "ANOEMPENHO", "MESEMPENHO", coluna, formato);
}

// The 23 fields of a register or movements record; the two differ in the invoice's date and
// kind, and in what stands for an empty account or date.
void camposBem(TdmGerador& dm, Arquivo arquivo, const QString& formato, CamposEmOrdem& c,
               plat::RecordSet& q) {
    const bool registro = arquivo == Arquivo::Registro;
    // Values written twice are normalised once.
    const QString numero =
        TdmGerador::formatarCampo(QStringLiteral("I"), 15, textoColuna(q, "NUMERO"));
    const QString dataTexto = textoColuna(q, "DATA_MOV");
    const QString data = TdmGerador::formatarCampo(QStringLiteral("D"), 10, dataTexto);
    const QString valor =
        TdmGerador::formatarCampo(QStringLiteral("V"), 2, textoColuna(q, "VALOR_MOV"));
    camposComuns(dm, c, q);
    c("I", 2, textoColuna(q, "CODORGAO"));
    c("I", 4, textoColuna(q, "CODUNDORCAMENTARIA"));
    c.texto(numero);
    c("S", 255, textoColuna(q, "DISCR_PAT"));
    c.texto(data);
    c("I", 13,
      registro ? numeroEmpenho(dm, q, "NUMEROEMPENHO", formato, QStringLiteral("0"))
               : numeroEmpenho(dm, q, "NUMEMPENHO", formato, QStringLiteral("9999010000001")));
    c("I", 30, QStringLiteral("0"));
    c.texto(registro ? QString() : QStringLiteral("01/01/9999"));
    c.texto(registro ? QString() : QStringLiteral("4"));
    c.texto(valor);
    c("I", 10, QStringLiteral("1"));
    c("S", 255, textoColuna(q, "NOSET_SET"));
    c.texto(numero);
    const QString conta = textoColuna(q, "CODIGO_CPL_MOV");
    if (conta.isEmpty() && !registro)
        c.texto(QString(17, QLatin1Char('0')));
    else
        c("I", 17, conta);
    c("I", 2, textoColuna(q, "ESTADOBEM"));
    c("I", 2, textoColuna(q, "TIPOMOV"));
    c.texto(dataTexto.isEmpty() && !registro ? QStringLiteral("01/01/9999") : data);
    c.texto(valor);
    c("V", 2, textoColuna(q, "PERCENTUAL_MOV"));
}

// The closing has no movements of its own: its files are written without records.
QString doPeriodo(const TdmGerador& dm, QString (*sql)(const QString&, const QString&)) {
    if (dm.Bim == QLatin1String("07")) return {};
    return sql(dm.dtini, dm.dtfim);
}

}  // namespace

void TdmGerador::geraAtivoPermanente() {
    if (!podeGerarArquivo()) return;
    const QString formato = lerFormatoEmp(conexao());
    gerarArquivoExecucao(*this, QStringLiteral("AtivoPermanente.xml"), layouts::AtivoPemanente,
                         ativo::sqlAtivoPermanente(), false,
                         [&](CamposEmOrdem& c, plat::RecordSet& q) {
                             camposBem(*this, Arquivo::Registro, formato, c, q);
                         });
}

void TdmGerador::geraAlteracoesAtivoPermanente() {
    if (!podeGerarArquivo()) return;
    const QString formato = lerFormatoEmp(conexao());
    gerarArquivoExecucao(*this, QStringLiteral("AlteracoesAtivoPermanente.xml"),
                         layouts::AlteracoesAtivoPermanente,
                         doPeriodo(*this, ativo::sqlAlteracoesAtivoPermanente), false,
                         [&](CamposEmOrdem& c, plat::RecordSet& q) {
                             camposBem(*this, Arquivo::Alteracoes, formato, c, q);
                         });
}

void TdmGerador::geraBemVinculado() {
    if (!podeGerarArquivo()) return;
    const QString formato = lerFormatoEmp(conexao());
    gerarArquivoExecucao(
        *this, QStringLiteral("BemVinculado.xml"), layouts::BemVinculado,
        doPeriodo(*this, ativo::sqlBemVinculado), false, [&](CamposEmOrdem& c, plat::RecordSet& q) {
            const QString numero = textoColuna(q, "NUMERO");
            camposComuns(*this, c, q);
            c("I", 2, textoColuna(q, "CODORGAO"));
            c("I", 4, textoColuna(q, "CODUNDORCAMENTARIA"));
            c("I", 15, numero);
            c("I", 50, numero);
            c("I", 13, numeroEmpenho(*this, q, "NUMEMPENHO", formato, QStringLiteral("0")));
        });
}
