// The declarations that the fiscal reports of the bimester were published, as the user
// registered them: one file per report, at most one record, empty in the closing period.
#include "generator/layouts/Alteracoes.h"
#include "generator/producers/AlteracoesConsultas.h"
#include "generator/producers/ArquivoPorLinha.h"
#include "generator/producers/Preenchimento.h"

namespace {

void gerarDeclaracao(TdmGerador& dm, const QString& tipo, const QString& nomeLista,
                     const DefinicaoLayout& definicao) {
    if (!dm.podeGerarArquivo()) return;
    const QString sql = dm.Bim == QLatin1String("07")
                            ? QString()
                            : alteracoes::sqlDeclaracaoPublicacao(tipo, dm.Bim.toInt(),
                                                                  dm.Entidade.trimmed().toInt());
    gerarPorRegistro(
        dm, nomeLista, QStringLiteral("DeclaracaoPublicacao") + tipo + QStringLiteral(".xml"),
        definicao, sql, false, [&dm](plat::RecordSet& layout, plat::RecordSet& consulta) {
            // The declaration as the user wrote it: accents and line breaks kept; the
            // writer escapes what XML needs.
            layout.field(0).setText(textoColuna(consulta, "TEXTO"));
            definirCampo(layout, 1, "S", 255, textoColuna(consulta, "LOCAL"));
            definirCampo(layout, 2, "D", 10, textoColuna(consulta, "DATA"));
            definirCampo(layout, 3, "I", 14, textoColuna(consulta, "CGC"));
            definirCampo(layout, 4, "I", 1, dm.Bim);
            definirCampo(layout, 5, "S", 4, dm.Ano);
            definirCampo(layout, 6, "S", 4,
                         dm.getCodigoUA(consulta.fieldByName(QStringLiteral("EMPRESA")).value()));
        });
}

}  // namespace

void TdmGerador::geraDeclaracaoPublicacaoRGF() {
    gerarDeclaracao(*this, QStringLiteral("RGF"), QStringLiteral("DeclaracaoPublicacaoRGF.xml"),
                    layouts::DeclaracaoPublicacaoRGF);
}

void TdmGerador::geraDeclaracaoPublicacaoRREO() {
    gerarDeclaracao(*this, QStringLiteral("RREO"), QStringLiteral("DeclaracaoPublicacaoRREO.XML"),
                    layouts::DeclaracaoPublicacaoRREO);
}
