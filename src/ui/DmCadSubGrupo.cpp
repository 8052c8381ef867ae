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
    SQLDetalhe = SQL + QStringLiteral(" WHERE GRUPO = ? AND SUBGRUPO = ?");
    ChaveVazia = {QStringLiteral("0000"), QStringLiteral("00")};
    TipoSemRegistro = QStringLiteral("Alerta");

    plat::RecordSet& cds = cdsDetalhe();
    cds.setName(QStringLiteral("CdsSubGrupo"));
    auto chave = [](const char* nome, int tamanho) {
        plat::FieldDef d = plat::FieldDef::string(QLatin1String(nome), tamanho);
        d.required = true;
        d.providerFlags |= plat::pfInKey;
        return d;
    };
    cds.setFieldDefs({chave("GRUPO", T::GRUPO), chave("SUBGRUPO", T::SUBGRUPO),
                      plat::FieldDef::string(QStringLiteral("DESCRICAO"), T::DESCRICAO_SUBGRUPO),
                      plat::FieldDef::string(QStringLiteral("TCE"), 1),
                      plat::FieldDef::string(QStringLiteral("DESDOBRA"), 1)});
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
    if (!TabelasModulo::linhaDoTribunal(CdsSubGrupo().fieldByName(QStringLiteral("TCE")).value()))
        return true;
    exibeMensagem(QString::fromUtf8("Desdobro não pode ser alterado, pois foi definido pelo NOVRA"),
                  QStringLiteral("Alerta"));
    return false;
}

bool TdmCadSubGrupo::permiteExcluir() {
    if (!TabelasModulo::linhaDoTribunal(CdsSubGrupo().fieldByName(QStringLiteral("TCE")).value()))
        return true;
    exibeMensagem(QString::fromUtf8("Exclusão não permitida.\rSubGrupo definido pelo TCE."),
                  QStringLiteral("Alerta"));
    return false;
}

bool TdmCadSubGrupo::verificaCampos() {
    if (!camposPreenchidos({
            {"GRUPO", "Campo \"Grupo\" não pode ser vazio", tela.dbEdit1},
            {"SUBGRUPO", "Campo \"SubGrupo\" não pode ser vazio", tela.dbEdit2},
            {"DESCRICAO", "Campo \"Descrição\" não pode ser vazio", tela.dbEdit4},
        }))
        return false;
    plat::RecordSet& cds = CdsSubGrupo();

    // Typing cannot place a sub-group where the group look-up would not.
    plat::Field& grupo = cds.fieldByName(QStringLiteral("GRUPO"));
    const bool novo = cds.state() == plat::DataSetState::Insert ||
                      cds.updateStatus() == plat::UpdateStatus::Inserted;
    if (!novo && grupo.text().trimmed() == cds.oldValue(grupo.index()).toString().trimmed())
        return true;
    const QString recusa =
        MarcadoresVinculo::recusaGrupoDigitado(conexao(), grupo.text().trimmed());
    if (recusa.isEmpty()) return true;
    MarcadoresVinculo::avisa(recusa);
    comandoFoco(QStringLiteral("FOCO"), tela.dbEdit1);
    return false;
}

void TdmCadSubGrupo::valoresPadrao() {
    plat::RecordSet& cds = CdsSubGrupo();
    cds.fieldByName(QStringLiteral("TCE"))
        .setText(QString::fromLatin1(TabelasModulo::TCE_ENTIDADE));
    cds.fieldByName(QStringLiteral("DESDOBRA"))
        .setText(QString::fromLatin1(TabelasModulo::DESDOBRA_SIM));
}

void TdmCadSubGrupo::erroDaLinha(const plat::RowError& erro) {
    TrataErroBanco(erro.message);
}
