#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/RelLog.h"
#include "platform/RecordSet.h"
#include "platform/ReportData.h"
#include "support/PdfText.h"
#include "support/ScriptedDialogs.h"

namespace {

plat::ReportTable errorLog() {
    plat::ReportTable log({"ARQUIVO", "TIPOERRO", "PROBLEMA", "CORRECAO"});
    log.append({"Orgao.XML", "Impeditivo", "Órgão 02 sem código de unidade",
                "Cadastre o código do órgão na tabela de órgãos"});
    log.append({"Orgao.XML", "Indicativo",
                "Descrição muito longa que ocupa várias linhas do relatório porque "
                "o texto do problema chega perto dos duzentos e cinquenta e cinco caracteres "
                "do campo e precisa quebrar em palavras sem perder nenhuma delas no fim FIMTEXTO",
                "Corrija a descrição"});
    log.append({"Empenho.XML", "Impeditivo", "Empenho 2024000123 sem credor",
                "Informe o credor do empenho"});
    return log;
}

// The error-log record set with the same rows, as the generator records them.
void fillErrorLog(plat::RecordSet& cds) {
    using plat::FieldDef;
    cds.setFieldDefs({FieldDef::string("ARQUIVO", 100), FieldDef::string("TIPOERRO", 30),
                      FieldDef::string("PROBLEMA", 255), FieldDef::string("CORRECAO", 255)});
    cds.createDataSet();
    const plat::ReportTable rows = errorLog();
    for (int r = 0; r < rows.rowCount(); ++r) {
        cds.append();
        for (int f = 0; f < cds.fieldCount(); ++f)
            cds.field(f).setValue(rows.value(r, cds.field(f).name()));
        cds.post();
    }
}

}  // namespace

TEST(RelLogTest, OnePagePerFileWithTitleLabelsAndTexts) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("log.pdf");
    plat::RecordSet cdsLog("CdsLog");
    fillErrorLog(cdsLog);
    ASSERT_TRUE(RelLog().exportPdf(pdf, cdsLog));
    const QStringList pages = testsupport::pdfPages(pdf);
    ASSERT_EQ(pages.size(), 2);
    const QString p1 = pages[0].simplified(), p2 = pages[1].simplified();
    for (const QString& p : {p1, p2}) {
        EXPECT_TRUE(p.contains("Log de Erros da Geração de Arquivos do NOVRA"));
        EXPECT_TRUE(p.contains("Problema"));
        EXPECT_TRUE(p.contains("Solução"));
        EXPECT_TRUE(p.contains("Tipo de Erro: Impeditivo"));
    }
    EXPECT_TRUE(p1.contains("Arquivo: Orgao.XML"));
    EXPECT_TRUE(p1.contains("Órgão 02 sem código de unidade"));
    EXPECT_TRUE(p1.contains("Tipo de Erro: Indicativo"));
    EXPECT_TRUE(p1.contains("FIMTEXTO"));  // a long problem wraps, nothing is cut
    EXPECT_TRUE(p1.contains("Corrija a descrição"));
    EXPECT_FALSE(p1.contains("Empenho"));
    EXPECT_TRUE(p2.contains("Arquivo: Empenho.XML"));
    EXPECT_TRUE(p2.contains("Empenho 2024000123 sem credor"));
    EXPECT_TRUE(p2.contains("Informe o credor do empenho"));
}

TEST(RelLogTest, PreviewIsCaptionedWithTheTitle) {
    testsupport::ScriptedDialogs dialogs;
    RelLog().preview(errorLog());
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].kind, testsupport::DialogRecord::ReportPreview);
    EXPECT_EQ(dialogs.records()[0].caption, RelLog::titulo());
}
