#pragma once
// The module's own tables and the mapping columns it keeps in the suite's tables: names,
// markers and value sets, in one place for the import, the screens and the producers.
#include <QString>
#include <QVariant>
#include <vector>

namespace TabelasModulo {

// Tables of the module.
inline constexpr const char* NOVRA_GRUPO = "NOVRA_GRUPO";
inline constexpr const char* NOVRA_SUBGRUPO = "NOVRA_SUBGRUPO";
inline constexpr const char* NOVRA_VINCULO = "NOVRA_VINCULO";
inline constexpr const char* NOVRA_PUBL = "NOVRA_PUBL";

// Column sizes of the module tables (characters).
namespace Tamanho {
inline constexpr int GRUPO = 4;
inline constexpr int SUBGRUPO = 2;
inline constexpr int DESDOBRO = 3;
inline constexpr int ANO = 4;
inline constexpr int DESCRICAO_GRUPO = 255;
inline constexpr int DESCRICAO_SUBGRUPO = 255;
inline constexpr int DESCRICAO_VINCULO = 150;
inline constexpr int FINALIDADE = 255;
inline constexpr int TIPO_VINCULO = 20;
inline constexpr int VINCULO_TCE = 9;
inline constexpr int BALCO = 21;
inline constexpr int TIPO_PUBL = 4;
inline constexpr int BIMESTRE = 1;
inline constexpr int EXERCICIO = 4;
inline constexpr int LOCAL = 255;
}  // namespace Tamanho

// Markers carried by the rows.
inline constexpr const char* TCE_TRIBUNAL = "S";       // row defined by the court's files
inline constexpr const char* TCE_ENTIDADE = "N";       // row created on a screen
inline constexpr const char* DESDOBRA_NAO = "N";       // no sub-group or link of the entity's own
inline constexpr const char* DESDOBRA_SIM = "S";       // written by the sub-group register
inline constexpr const char* SUBGRUPO_FECHADO = "XX";  // takes no link of the entity's own
inline constexpr const char* DESDOBRO_A_DETALHAR = "XXX";  // never a mapping target

// A row whose TCE is "S" came from the court and is protected on the screens.
bool linhaDoTribunal(const QVariant& tce);
// A group or sub-group whose DESDOBRA is "N" takes nothing of the entity's own; any other
// value (null included) allows it.
bool permiteDesdobramento(const QVariant& desdobra);
// The sub-group "XX" takes no link of the entity's own.
bool subgrupoAceitaVinculo(const QVariant& subgrupo);
// A link whose breakdown is "XXX" may not be chosen as a mapping target.
bool vinculoMapeavel(const QVariant& desdobro);

// A cell counts as empty when it is null or blank after trimming.
bool vazio(const QVariant& valor);

// A code of a fixed list with its name, as the screens show it.
struct Opcao {
    QString codigo;
    QString nome;
};

// NOVRA_VINCULO.TIPO: the items of the link register's list, stored exactly as shown.
const std::vector<QString>& tiposVinculo();
// The court's one-digit type code of a TIPO value: its second character as a number; 0 when
// the value is not one of the list.
int codigoTipoVinculo(const QString& tipo);

// NOVRA_PUBL.TIPO.
inline constexpr const char* PUBL_RGF = "RGF";
inline constexpr const char* PUBL_RREO = "RREO";
bool tipoPublicacaoValido(const QString& tipo);
// NOVRA_PUBL.BIMESTRE: "1" to "6".
bool bimestrePublicacaoValido(const QString& bimestre);

// DESCON.TIPO_QV (bank-account type) and DESCON.CLASS_QV (classification).
const std::vector<Opcao>& tiposConta();
const std::vector<Opcao>& classificacoesConta();
// The name of a code in a list; the empty text for a code the list does not hold.
QString nomeOpcao(const std::vector<Opcao>& lista, const QString& codigo);

// TABUNIDADE.CODAUDESP: the executing unit's identifier, "01" to "14" as the look-up shows
// them; a stored identifier is accepted when it is one of them.
const std::vector<Opcao>& identificadoresUnidade();
bool identificadorUnidadeValido(const QVariant& valor);

// EXTRA.TIPO_TCE names, "1" to "7".
const std::vector<Opcao>& tiposExtra();

// The fixed code lists of the identifier look-up by its tag: 0 unit identifiers, 1
// bank-account types, 2 bank-account classifications, 3 extra-budgetary types; any other
// tag, none.
const std::vector<Opcao>& listaFixa(int tag);

// RECORC_DEDUCOES.COD_TCE: the court's eighteen deduction codes in the order of the list,
// with their kind ("S" summary, "A" analytic).
struct CodigoDeducao {
    QString codigo;
    QString tipo;
    QString descricao;
};
const std::vector<CodigoDeducao>& codigosDeducao();

// EXTRA.TIPO_TCE: 1 to 7.
inline constexpr int TIPO_EXTRA_MIN = 1;
inline constexpr int TIPO_EXTRA_MAX = 7;
bool tipoExtraValido(const QVariant& tipo);

// Mapping columns kept in the suite's tables; each is written by one screen only.
struct ColunaMapeamento {
    const char* tabela;
    const char* coluna;
};
inline constexpr ColunaMapeamento UNIDADE_CODAUDESP{"TABUNIDADE", "CODAUDESP"};
inline constexpr ColunaMapeamento CONTA_TIPO_QV{"DESCON", "TIPO_QV"};
inline constexpr ColunaMapeamento CONTA_CLASS_QV{"DESCON", "CLASS_QV"};
inline constexpr ColunaMapeamento VINCODIGO_VINCULO_TCE{"VINCODIGO", "VINCULO_TCE"};
inline constexpr ColunaMapeamento EXTRA_TIPO_TCE{"EXTRA", "TIPO_TCE"};
inline constexpr ColunaMapeamento DEDUCAO_COD_TCE{"RECORC_DEDUCOES", "COD_TCE"};
inline constexpr ColunaMapeamento EMPRESA_CODAUDESP{"TABEMPRESA", "CODAUDESP"};
// Text widths of the text mapping columns.
inline constexpr int TAMANHO_VINCODIGO_VINCULO_TCE = 15;
inline constexpr int TAMANHO_COD_TCE = 25;

// The value to store in an integer mapping column from the text the user left: a cleared
// column is stored as null, never as 0. Text that is not a whole number gives null too and
// sets *ok to false.
QVariant inteiroOuNulo(const QString& texto, bool* ok = nullptr);

}  // namespace TabelasModulo
