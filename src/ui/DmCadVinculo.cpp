/*
 * Configures the base maintenance form for links, keyed by group, sub-group, split and year. The
 * year comes from CADCLI.MEXER, which leAno reads once at construction, and every inserted row
 * takes it through afterInsert. The hooks let court rows be changed, flagging them in tce, but
 * never deleted. They check a typed group and sub-group only for own rows that are new or moved,
 * and they re-read a saved row so the values the database fills in appear.
 */
#include "ui/DmCadVinculo.h"

#include "core/ComponentesBanco.h"
#include "core/CriaIndicesOrdenacao.h"
#include "core/DM.h"
#include "core/TabelasModulo.h"
#include "core/TrataErroBanco.h"
#include "platform/Exceptions.h"
#include "platform/FbStatement.h"
#include "platform/Field.h"
#include "ui/MarcadoresVinculo.h"

namespace {

// CADCLI.MEXER, through the database module's general record set when the module works on
// the main connection.
QString leAno(plat::FbConnection& conexao) {
    // On the main connection the shared CdsAux is reused. It is closed before and after the query,
    // so other code using it finds it closed.
    if (DM && DM->Conexao && &DM->Conexao->fb() == &conexao) {
        plat::RecordSet& aux = *DM->CdsAux;
        aux.close();
        DM->AbreConsulta(aux, QStringLiteral("SELECT MEXER FROM CADCLI"));
        const QString ano = aux.fieldByName(QStringLiteral("MEXER")).text();
        aux.close();
        return ano;
    }
    plat::FbStatement st(conexao);
    st.execute(QStringLiteral("SELECT MEXER FROM CADCLI"));
    // With no CADCLI row the year stays empty.
    const QString ano = st.next() ? st.value(0).toString() : QString();
    st.close();
    return ano;
}

}  // namespace

TdmCadVinculo::TdmCadVinculo(plat::FbConnection& conexao, QObject* owner)
    : TdmFormulario(conexao, owner) {
    setObjectName(QStringLiteral("dmCadVinculo"));
    namespace T = TabelasModulo::Tamanho;
    Tabela = QString::fromLatin1(TabelasModulo::NOVRA_VINCULO);
    SQL = QStringLiteral("SELECT * FROM NOVRA_VINCULO");
    Ordem = QStringLiteral(" order by grupo, subgrupo, desdobro, ano");
    // The listing uses SELECT * while the detail query names its columns. Its four parameters
    // follow the key order, matching ChaveVazia.
    SQLDetalhe = QStringLiteral(
        "SELECT GRUPO, SUBGRUPO, DESDOBRO, DESCRICAO, FINALIDADE, TIPO, VINCULO_TCE, TCE, ANO "
        "FROM NOVRA_VINCULO WHERE GRUPO = ? AND SUBGRUPO = ? AND DESDOBRO = ? AND ANO = ?");
    ChaveVazia = {QStringLiteral("0000"), QStringLiteral("00"), QStringLiteral("000"),
                  QStringLiteral("0000")};
    TipoSemRegistro = QStringLiteral("Alerta");

    plat::RecordSet& cds = cdsDetalhe();
    cds.setName(QStringLiteral("CdsVinculo"));
    auto texto = [](const char* nome, int tamanho) {
        return plat::FieldDef::string(QLatin1String(nome), tamanho);
    };
    cds.setFieldDefs({campoChave("GRUPO", T::GRUPO), campoChave("SUBGRUPO", T::SUBGRUPO),
                      campoChave("DESDOBRO", T::DESDOBRO), texto("DESCRICAO", T::DESCRICAO_VINCULO),
                      texto("FINALIDADE", T::FINALIDADE), texto("TIPO", T::TIPO_VINCULO),
                      texto("VINCULO_TCE", T::VINCULO_TCE), texto("TCE", 1),
                      campoChave("ANO", T::ANO, false)});
    // Ano is read when the row is inserted, so the value set at the end of the constructor
    // applies.
    cds.events.afterInsert = [this](plat::RecordSet& r) {
        r.fieldByName(QStringLiteral("ANO")).setText(Ano);
    };
    cds.events.onPostError = [](plat::RecordSet&, const plat::EDatabaseError& e) {
        TrataErroBanco(e.message());
        return plat::DataAction::Fail;
    };
    resolver_.tableName = Tabela;

    Ano = leAno(conexao);
}

void TdmCadVinculo::iniciaForm() {
    TdmFormulario::iniciaForm();
    CriaIndicesOrdenacao(cdsVis());
}

bool TdmCadVinculo::permiteAlterar() {
    // Always allows the change. tce records whether the row is the court's for the rest of the
    // edit.
    tce = linhaDoTribunal(
        "Vínculo definido pelo NOVRA.\rSó poderá ser alterado o Tipo e a "
        "Finalidade");
    return true;
}

bool TdmCadVinculo::permiteExcluir() {
    return !linhaDoTribunal("Exclusão não permitida.\rVínculo definido pelo TCE.");
}

bool TdmCadVinculo::verificaCampos() {
    if (!camposPreenchidos({
            {"GRUPO", "Campo \"Grupo\" não pode ser vazio.", tela.dbEdit1},
            {"SUBGRUPO", "Campo \"SubGrupo\" não pode ser vazio.", tela.dbEdit2},
            {"DESDOBRO", "Campo \"Desdobro\" não pode ser vazio.", tela.dbEdit3},
            {"DESCRICAO", "Campo \"Descrição\" não pode ser vazio.", tela.dbEdit4},
            {"TIPO", "Campo \"Tipo\" não pode ser vazio.", tela.dbComboBox1},
        }))
        return false;

    // Typing cannot place an own link where the look-up would not: a new link, or one
    // moved to another group or sub-group, meets the look-up's refusals.
    plat::RecordSet& cds = CdsVinculo();
    // Court rows, and rows whose group and sub-group are unchanged, skip the look-up's refusals.
    if (TabelasModulo::linhaDoTribunal(cds.fieldByName(QStringLiteral("TCE")).value()) ||
        !novoOuMudou({"GRUPO", "SUBGRUPO"}))
        return true;
    if (!MarcadoresVinculo::avisa(MarcadoresVinculo::recusaSubGrupoDigitado(
            conexao(), cds.fieldByName(QStringLiteral("GRUPO")).text().trimmed(),
            cds.fieldByName(QStringLiteral("SUBGRUPO")).text().trimmed())))
        return true;
    // A refusal returns focus to the sub-group edit and stops the save.
    comandoFoco(QStringLiteral("FOCO"), tela.dbEdit2);
    return false;
}

void TdmCadVinculo::valoresPadrao() {
    CdsVinculo()
        .fieldByName(QStringLiteral("TCE"))
        .setText(QString::fromLatin1(TabelasModulo::TCE_ENTIDADE));
}

// Row errors are reported the same way as post errors.
void TdmCadVinculo::erroDaLinha(const plat::RowError& erro) {
    TrataErroBanco(erro.message);
}

// Runs after a save. refreshRecord re-reads the current row so the window shows what the database
// stored.
void TdmCadVinculo::aposSalvar() {
    // The database gives the link its court code.
    provDetalhe_.refreshRecord(CdsVinculo(), Tabela);
}
