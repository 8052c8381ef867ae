// The submission header: one record per entity with the period the submission covers, the
// day it was generated and the entity's manager, the internal controller and the accountant.
#include "generator/layouts/InfoRemessa.h"

#include "generator/Acp.h"
#include "generator/DmGerador.h"
#include "generator/producers/EstruturaConsultas.h"
#include "generator/producers/Preenchimento.h"
#include "platform/RecordSet.h"
#include "platform/Value.h"

namespace {

// A run-state date (DD.MM.YYYY) as the date normaliser reads it.
QString comBarras(QString data) {
    return data.replace(QLatin1Char('.'), QLatin1Char('/'));
}

}  // namespace

void TdmGerador::geraInfoRemessa(bool semestre) {
    const QString arquivo = QStringLiteral("InfoRemessa.xml");
    iniciarArquivo(Tipo_Arq, arquivo);
    plat::RecordSet& layout = abrirLayout(layouts::InfoRemessa);
    // The consolidated closing lists every entity, also those without a court code.
    const bool consolidado = Bim == QLatin1String("07") && remessa7Consolidado;
    abrirConsulta(estrutura::sqlInfoRemessa(), !consolidado);

    // The initial budget covers 1 January alone.
    QString inicio, fim;
    if (Bim == QLatin1String("00")) {
        inicio = fim = QStringLiteral("01/01/") + Ano;
    } else if (semestre) {
        inicio = comBarras(dtinisem);
        fim = comBarras(dtfimsem);
    } else {
        inicio = comBarras(dtini);
        fim = comBarras(dtfim);
    }
    const QString hoje = plat::fieldText(QVariant(dataAtual()));

    plat::RecordSet& consulta = CdsGeral();
    const auto coluna = [&](const char* nome) { return textoColuna(consulta, nome); };
    const auto textoJanela = [this](QObject* edit) {
        QVariant resultado;
        comandoEdit(QStringLiteral("PEGA_TEXTO"), QVariant(), resultado, edit);
        return resultado.toString();
    };
    while (!consulta.eof()) {
        layout.append();
        definirCampo(layout, 0, "I", 14, coluna("CGC"));
        definirCampo(layout, 1, "I", 4,
                     getCodigoUA(consulta.fieldByName(QStringLiteral("EMPRESA")).value()));
        definirCampo(layout, 2, "I", 1, Bim);
        definirCampo(layout, 3, "I", 4, Ano);
        definirCampo(layout, 4, "D", 10, inicio);
        definirCampo(layout, 5, "D", 10, fim);
        definirCampo(layout, 6, "D", 10, hoje);
        definirCampo(layout, 7, "I", 11, coluna("CPFGESTOR"));
        definirCampo(layout, 8, "S", 40, coluna("NOMEGESTOR"));
        // The controller is asked of the window for every record.
        definirCampo(layout, 9, "I", 11, textoJanela(tela.edtCpfContrInterno));
        definirCampo(layout, 10, "S", 40, textoJanela(tela.edtNomeContrInterno));
        definirCampo(layout, 11, "I", 11, coluna("CPFCONTADOR"));
        definirCampo(layout, 12, "S", 40, coluna("NOMECONTADOR"));
        layout.post();
        proximoRegistro();
        if (Cancelar) return;
    }
    salvarArquivo(Tipo_Arq, arquivo, layout, layout.recordCount());
}
