#include "generator/producers/ArquivoExecucao.h"

#include "generator/Acp.h"
#include "generator/producers/NumeroEmpenho.h"
#include "generator/producers/Preenchimento.h"
#include "platform/RecordSet.h"

void CamposEmOrdem::operator()(const char* tipo, int tamanho, const QString& valor) {
    definirCampo(layout_, campo_++, tipo, tamanho, valor);
}

void CamposEmOrdem::texto(const QString& valor) {
    layout_.field(campo_++).setText(valor);
}

void gerarArquivoExecucao(TdmGerador& dm, const QString& nomeArquivo,
                          const DefinicaoLayout& definicao, const QString& sql, bool filtroEntidade,
                          const PreencherExecucao& preencher) {
    dm.iniciarArquivo(dm.Tipo_Arq, nomeArquivo);
    // Only appended to: each record goes to the file as it is posted, rows read as they come.
    plat::RecordSet& layout = dm.abrirLayout(definicao, TdmGerador::Gravacao::AoPostar);
    if (!sql.isEmpty()) {
        dm.abrirConsulta(sql, filtroEntidade, TdmGerador::Leitura::Sequencial);
        plat::RecordSet& consulta = dm.CdsGeral();
        while (!consulta.eof()) {
            layout.append();
            CamposEmOrdem campos(layout);
            preencher(campos, consulta);
            layout.post();
            dm.proximoRegistro();
            if (dm.Cancelar) return;
        }
    }
    dm.salvarArquivo(dm.Tipo_Arq, nomeArquivo, layout, layout.recordCount());
}

qlonglong inteiroColuna(plat::RecordSet& consulta, const char* coluna) {
    return textoColuna(consulta, coluna).toLongLong();
}

QString numeroEmpenhoColunas(plat::RecordSet& consulta, const char* ano, const char* mes,
                             const char* numero, const QString& formatoEmp) {
    return numeroEmpenhoTce(inteiroColuna(consulta, ano), inteiroColuna(consulta, mes),
                            inteiroColuna(consulta, numero), formatoEmp);
}

void camposComuns(TdmGerador& dm, CamposEmOrdem& campos, plat::RecordSet& consulta) {
    campos("I", 14, textoColuna(consulta, "CODUNDGESTORA"));
    campos("I", 4, dm.getCodigoUA(consulta.fieldByName(QStringLiteral("EMPRESA")).value()));
    campos("I", 1, dm.Bim);
    campos("I", 4, dm.Ano);
}
