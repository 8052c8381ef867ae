#pragma once
// What the procurement and contract files share: the court's code tables and the sequence
// of a file of the period's movements.
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>

class TdmGerador;
struct DefinicaoLayout;
namespace plat {
class RecordSet;
}

namespace licitacoes {

// The court's modality by the prefix of the suite's modality code (case-sensitive); "99"
// for any other and for none.
QString modalidadeLicitacao(const std::optional<QString>& modlic);
// The procurement type by the judgement text: "1" lowest price, "2" best technique, "3"
// technique and price, "4" highest price; empty for any other and for none.
QString tipoLicitacao(const std::optional<QString>& discr7);
// The judgement criterion: "0" not by lowest price, "2" lowest global price with every
// item in a lot, "1" lowest global price with an item outside the lots, "3" lowest price by
// item and also no judgement text.
QString criterioJulgamento(const std::optional<QString>& discr7, bool itemForaDeLote);
// The publication vehicle's name by its code 1 to 9; empty for any other.
QString veiculoPublicacao(const QString& veicpub);

// The text of a query column, or none when it is null.
std::optional<QString> textoOuNulo(plat::RecordSet& consulta, const char* coluna);

// A query column written as it comes: its kind and width for the normaliser.
struct Coluna {
    const char* nome;
    const char* tipo;
    int tamanho;
};
// Sets the layout's fields from `primeiro` on from these columns; returns the next field.
int preencherColunas(plat::RecordSet& layout, plat::RecordSet& consulta, int primeiro,
                     std::initializer_list<Coluna> colunas);

// The first field after the four every file opens with.
constexpr int kProprios = 4;

// Checks run on the query's row before its record is appended; filling sets the fields
// after the four common ones.
using Verificar = std::function<void(plat::RecordSet& consulta)>;
using Preencher = std::function<void(plat::RecordSet& layout, plat::RecordSet& consulta)>;

// A file of the period: asks whether it applies to the entity choice, starts its line, and
// unless the period is the closing "07" writes one record per row of the query (filtered on
// the chosen entity), the row's checks first. The query names the entity in EMPRESA and its
// CNPJ in CODUNDGESTORA.
void gerarArquivoDoPeriodo(TdmGerador& dm, const QString& arquivo, const DefinicaoLayout& definicao,
                           const QString& sql, const Verificar& verificar,
                           const Preencher& preencher);

}  // namespace licitacoes
