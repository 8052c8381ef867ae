/*
 * Implements the helpers the execution files share. gerarArquivoExecucao wraps the caller's filler
 * in a lambda that builds a fresh CamposEmOrdem for each row, so the field counter restarts at 0
 * for every record. The column readers turn row text into numbers for the commitment number.
 */
#include "generator/producers/ArquivoExecucao.h"

#include "generator/Acp.h"
#include "generator/producers/ArquivoPorLinha.h"
#include "generator/producers/NumeroEmpenho.h"
#include "generator/producers/Preenchimento.h"
#include "platform/RecordSet.h"

void CamposEmOrdem::operator()(const char* tipo, int tamanho, const QString& valor) {
    // The post-increment writes the current field and then advances, so calls must follow the
    // layout's order.
    definirCampo(layout_, campo_++, tipo, tamanho, valor);
}

void CamposEmOrdem::texto(const QString& valor) {
    layout_.field(campo_++).setText(valor);
}

void gerarArquivoExecucao(TdmGerador& dm, const QString& nomeArquivo,
                          const DefinicaoLayout& definicao, const QString& sql, bool filtroEntidade,
                          const PreencherExecucao& preencher) {
    gerarPorRegistro(dm, nomeArquivo, nomeArquivo, definicao, sql, filtroEntidade,
                     [&](plat::RecordSet& layout, plat::RecordSet& consulta) {
                         CamposEmOrdem campos(layout);
                         preencher(campos, consulta);
                     });
}

qlonglong inteiroColuna(plat::RecordSet& consulta, const char* coluna) {
    // toLongLong gives 0 for empty or non-numeric text.
    return textoColuna(consulta, coluna).toLongLong();
}

QString numeroEmpenhoColunas(plat::RecordSet& consulta, const char* ano, const char* mes,
                             const char* numero, const QString& formatoEmp) {
    return numeroEmpenhoTce(inteiroColuna(consulta, ano), inteiroColuna(consulta, mes),
                            inteiroColuna(consulta, numero), formatoEmp);
}

void camposComuns(TdmGerador& dm, CamposEmOrdem& campos, plat::RecordSet& consulta) {
    definirCamposComuns(dm, campos.layout(), consulta);
    // definirCamposComuns fills fields 0 to 3 directly, so the counter skips past them and the
    // next call writes field 4.
    campos.pular(4);
}
