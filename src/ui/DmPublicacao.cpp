/*
 * Configures the form base for NOVRA_PUBL: the list and detail statements, a key that matches no
 * row, the detail fields with three required key columns, and the resolver's table. verificaCampos
 * checks the required fields in screen order and stops at the first blank one, showing its message
 * and focusing its edit.
 */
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
    // botaoInserir opens the detail set with this key, so it must match no stored row; otherwise
    // that row would open alongside the new record.
    ChaveVazia = {QStringLiteral("XXX"), QStringLiteral("1"), QStringLiteral("2000")};

    plat::RecordSet& cds = cdsDetalhe();
    cds.setName(QStringLiteral("CdsPubl"));
    // Does what the base's campoChave does with obrigatorio true: the field is required and
    // flagged as part of the resolver's key.
    auto chave = [](const char* nome, int tamanho) {
        plat::FieldDef d = plat::FieldDef::string(QLatin1String(nome), tamanho);
        d.required = true;
        d.providerFlags |= plat::pfInKey;
        return d;
    };
    // The key fields come in the same order as SQLDetalhe's parameters and ChaveVazia's values.
    cds.setFieldDefs({chave("TIPO", 4), chave("BIMESTRE", 1), chave("EXERCICIO", 4),
                      plat::FieldDef::string(QStringLiteral("LOCAL"), 255),
                      plat::FieldDef::ofType(QStringLiteral("DATA"), plat::FieldType::Date),
                      plat::FieldDef::ofType(QStringLiteral("TEXTO"), plat::FieldType::Memo)});
    resolver_.tableName = Tabela;
}

bool TdmPublicacao::verificaCampos() {
    const struct {
        const char* campo;
        const char* mensagem;
        // A pointer to a member of TTelaPublicacao, read from tela when the check runs, so edits
        // wired after construction are the ones used.
        QWidget* TTelaPublicacao::*foco;
    } campos[] = {
        {"TIPO", "Campo \"Tipo\" não pode ser vazio.", &TTelaPublicacao::dbcombobox1},
        {"BIMESTRE", "Campo \"Bimestre\" não pode ser vazio.", &TTelaPublicacao::dbedit1},
        {"EXERCICIO", "Campo \"Exercicio\" não pode ser vazio.", &TTelaPublicacao::dbedit2},
        {"DATA", "Campo \"Data Publicação\" não pode ser vazio.", &TTelaPublicacao::EvDBDateEdit1},
        {"LOCAL", "Campo \"Local de Publicação\" não pode ser vazio.", &TTelaPublicacao::dbedit3},
    };
    plat::RecordSet& cds = cdsDetalhe();
    for (const auto& c : campos) {
        // The checks run in array order, so with both Tipo and Data blank only the Tipo message
        // appears and the combo box gets focus.
        if (!cds.fieldByName(QLatin1String(c.campo)).text().trimmed().isEmpty()) continue;
        exibeMensagem(QString::fromUtf8(c.mensagem), QStringLiteral("Alerta"));
        // When the edit in tela is null, nothing gets focus, but the message is still shown.
        comandoFoco(QStringLiteral("FOCO"), tela.*c.foco);
        return false;
    }
    return true;
}
