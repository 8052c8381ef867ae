#pragma once
// What the six execution files share: the sequence of a file (its line, the layout opened
// empty, the query unless the period has no records, one record per row, the file) and the
// filling of a record field after field in layout order.
#include <QString>
#include <functional>

#include "generator/DmGerador.h"

namespace plat {
class RecordSet;
}
struct DefinicaoLayout;

// Fills the record being appended, one field after the other in layout order.
class CamposEmOrdem {
public:
    explicit CamposEmOrdem(plat::RecordSet& layout) : layout_(layout) {}
    // The next field, through the normaliser.
    void operator()(const char* tipo, int tamanho, const QString& valor);
    // The next field as it stands.
    void texto(const QString& valor);
    // Fields set by other means: the next one is `n` further on.
    void pular(int n) { campo_ += n; }
    plat::RecordSet& layout() const { return layout_; }

private:
    plat::RecordSet& layout_;
    int campo_ = 0;
};

using PreencherExecucao = std::function<void(CamposEmOrdem& campos, plat::RecordSet& consulta)>;

// One execution file. An empty `sql` writes the file without records (no query); otherwise the
// query's rows, filtered on the chosen entity when `filtroEntidade`.
void gerarArquivoExecucao(TdmGerador& dm, const QString& nomeArquivo,
                          const DefinicaoLayout& definicao, const QString& sql, bool filtroEntidade,
                          const PreencherExecucao& preencher);

// A whole-number column of the current row; null reads as 0.
qlonglong inteiroColuna(plat::RecordSet& consulta, const char* coluna);

// The court's commitment number from the row's year, month and commitment-number columns.
QString numeroEmpenhoColunas(plat::RecordSet& consulta, const char* ano, const char* mes,
                             const char* numero, const QString& formatoEmp);

// The four fields every execution record opens with: the CNPJ, the entity's court code, the
// period and the year.
void camposComuns(TdmGerador& dm, CamposEmOrdem& campos, plat::RecordSet& consulta);
