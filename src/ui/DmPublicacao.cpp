#include "ui/DmPublicacao.h"

#include "platform/Field.h"

TdmPublicacao::TdmPublicacao(plat::FbConnection& conexao, QObject* owner)
    : TdmFormulario(conexao, owner) {
    setObjectName(QStringLiteral("dmPublicacao"));
    Tabela = QStringLiteral("NOVRA_PUBL");
    SQL = QStringLiteral("SELECT TIPO, BIMESTRE, EXERCICIO, LOCAL, DATA, TEXTO FROM NOVRA_PUBL");
    Ordem = QStringLiteral(" ORDER BY EXERCICIO, BIMESTRE, TIPO DESC");
    SQLDetalhe = QStringLiteral(
        "SELECT TIPO, BIMESTRE, EXERCICIO, LOCAL, DATA, TEXTO FROM NOVRA_PUBL "
        "WHERE TIPO = ? AND BIMESTRE = ? AND EXERCICIO = ?");
    ChaveVazia = {QStringLiteral("XXX"), QStringLiteral("1"), QStringLiteral("2000")};

    plat::RecordSet& cds = cdsDetalhe();
    cds.setName(QStringLiteral("CdsPubl"));
    cds.setFieldDefs({campoChave("TIPO", 4), campoChave("BIMESTRE", 1), campoChave("EXERCICIO", 4),
                      plat::FieldDef::string(QStringLiteral("LOCAL"), 255),
                      plat::FieldDef::ofType(QStringLiteral("DATA"), plat::FieldType::Date),
                      plat::FieldDef::ofType(QStringLiteral("TEXTO"), plat::FieldType::Memo)});
    resolver_.tableName = Tabela;
}

bool TdmPublicacao::verificaCampos() {
    return camposPreenchidos({
        {"TIPO", "Campo \"Tipo\" não pode ser vazio.", tela.dbcombobox1},
        {"BIMESTRE", "Campo \"Bimestre\" não pode ser vazio.", tela.dbedit1},
        {"EXERCICIO", "Campo \"Exercicio\" não pode ser vazio.", tela.dbedit2},
        {"DATA", "Campo \"Data Publicação\" não pode ser vazio.", tela.EvDBDateEdit1},
        {"LOCAL", "Campo \"Local de Publicação\" não pode ser vazio.", tela.dbedit3},
    });
}
