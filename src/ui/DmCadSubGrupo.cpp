/*
 * Configures the base maintenance form for sub-groups. The constructor sets the table, the listing
 * and detail queries, the key fields and error handling. The overridden hooks decide when a row
 * may be changed or deleted, what a new row starts with, and whether a typed group is accepted.
 */
#include "ui/DmCadSubGrupo.h"

#include "core/CriaIndicesOrdenacao.h"
#include "core/TabelasModulo.h"
#include "core/TrataErroBanco.h"
#include "platform/Exceptions.h"
#include "platform/Field.h"
#include "ui/MarcadoresVinculo.h"

TdmCadSubGrupo::TdmCadSubGrupo(plat::FbConnection& conexao, QObject* owner)
    : TdmFormulario(conexao, owner) {
    setObjectName(QStringLiteral("dmCadSubGrupo"));
    namespace T = TabelasModulo::Tamanho;
    Tabela = QString::fromLatin1(TabelasModulo::NOVRA_SUBGRUPO);
    SQL = QStringLiteral("SELECT GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA FROM NOVRA_SUBGRUPO");
    Ordem = QStringLiteral(" ORDER BY GRUPO, SUBGRUPO");
    // The detail query's two parameters follow the key order GRUPO, SUBGRUPO, which is also the
    // order of ChaveVazia.
    SQLDetalhe = SQL + QStringLiteral(" WHERE GRUPO = ? AND SUBGRUPO = ?");
    ChaveVazia = {QStringLiteral("0000"), QStringLiteral("00")};
    TipoSemRegistro = QStringLiteral("Alerta");

    plat::RecordSet& cds = cdsDetalhe();
    cds.setName(QStringLiteral("CdsSubGrupo"));
    cds.setFieldDefs({campoChave("GRUPO", T::GRUPO), campoChave("SUBGRUPO", T::SUBGRUPO),
                      plat::FieldDef::string(QStringLiteral("DESCRICAO"), T::DESCRICAO_SUBGRUPO),
                      plat::FieldDef::string(QStringLiteral("TCE"), 1),
                      plat::FieldDef::string(QStringLiteral("DESDOBRA"), 1)});
    // Both post and delete errors are reported through TrataErroBanco and abort the operation.
    const auto trata = [](plat::RecordSet&, const plat::EDatabaseError& e) {
        TrataErroBanco(e.message());
        return plat::DataAction::Fail;
    };
    cds.events.onPostError = trata;
    cds.events.onDeleteError = trata;
    resolver_.tableName = Tabela;
}

void TdmCadSubGrupo::iniciaForm() {
    TdmFormulario::iniciaForm();
    CriaIndicesOrdenacao(cdsVis());
}

bool TdmCadSubGrupo::permiteAlterar() {
    // Change and delete are refused for rows that linhaDoTribunal flags, each with its own
    // message.
    return !linhaDoTribunal("Desdobro não pode ser alterado, pois foi definido pelo NOVRA");
}

bool TdmCadSubGrupo::permiteExcluir() {
    return !linhaDoTribunal("Exclusão não permitida.\rSubGrupo definido pelo TCE.");
}

bool TdmCadSubGrupo::verificaCampos() {
    if (!camposPreenchidos({
            {"GRUPO", "Campo \"Grupo\" não pode ser vazio", tela.dbEdit1},
            {"SUBGRUPO", "Campo \"SubGrupo\" não pode ser vazio", tela.dbEdit2},
            {"DESCRICAO", "Campo \"Descrição\" não pode ser vazio", tela.dbEdit4},
        }))
        return false;

    // Typing cannot place a sub-group where the group look-up would not.
    if (!novoOuMudou({"GRUPO"})) return true;
    const QString grupo = CdsSubGrupo().fieldByName(QStringLiteral("GRUPO")).text().trimmed();
    // The look-up is consulted only for new rows or a changed GRUPO. When avisa returns false
    // nothing was refused and the save goes on; otherwise focus returns to the group edit and the
    // save stops.
    if (!MarcadoresVinculo::avisa(MarcadoresVinculo::recusaGrupoDigitado(conexao(), grupo)))
        return true;
    comandoFoco(QStringLiteral("FOCO"), tela.dbEdit1);
    return false;
}

void TdmCadSubGrupo::valoresPadrao() {
    plat::RecordSet& cds = CdsSubGrupo();
    // Every new row starts as the entity's own, with DESDOBRA set to the yes value.
    cds.fieldByName(QStringLiteral("TCE"))
        .setText(QString::fromLatin1(TabelasModulo::TCE_ENTIDADE));
    cds.fieldByName(QStringLiteral("DESDOBRA"))
        .setText(QString::fromLatin1(TabelasModulo::DESDOBRA_SIM));
}

void TdmCadSubGrupo::erroDaLinha(const plat::RowError& erro) {
    // Row errors go to the same reporting as post and delete errors.
    TrataErroBanco(erro.message);
}
