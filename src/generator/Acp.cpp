/*
 * Keeps one in-memory record set per court layout in a map keyed by the upper-cased name, so
 * lookups ignore case. `registrar` builds the set once from the layout's field table; a later call
 * with the same name returns the existing set unchanged, even if its fields differ. `abrirVazio`
 * registers the layout and then recreates it empty, while `layout` throws for a name never
 * registered.
 */
#include "generator/Acp.h"

#include "platform/Exceptions.h"
#include "platform/RecordSet.h"

TACP::TACP() = default;
TACP::~TACP() = default;

plat::RecordSet& TACP::registrar(const DefinicaoLayout& definicao) {
    const QString nome = QString::fromUtf8(definicao.nome);
    // `operator[]` inserts an empty slot for a new name, which the check below fills.
    auto& slot = layouts_[nome.toUpper()];
    if (!slot) {
        slot = std::make_unique<plat::RecordSet>(nome);
        std::vector<plat::FieldDef> defs;
        defs.reserve(definicao.campos.size());
        for (const CampoLayout& c : definicao.campos) {
            const QString campo = QString::fromUtf8(c.nome);
            // `Inteiro` maps to Integer, `Inteiro64` to LargeInt, and every other kind to a string
            // field of `tamanho` characters.
            plat::FieldDef d = c.tipo == CampoLayout::Tipo::Inteiro
                                   ? plat::FieldDef::ofType(campo, plat::FieldType::Integer)
                               : c.tipo == CampoLayout::Tipo::Inteiro64
                                   ? plat::FieldDef::ofType(campo, plat::FieldType::LargeInt)
                                   : plat::FieldDef::string(campo, c.tamanho);
            d.displayLabel = QString::fromUtf8(c.rotulo);
            defs.push_back(std::move(d));
        }
        slot->setFieldDefs(std::move(defs));
    }
    return *slot;
}

plat::RecordSet& TACP::layout(const QString& nome) {
    auto it = layouts_.find(nome.toUpper());
    if (it == layouts_.end())
        throw plat::Exception(QStringLiteral("Layout '%1' não registrado").arg(nome));
    return *it->second;
}

bool TACP::registrado(const QString& nome) const {
    return layouts_.count(nome.toUpper()) != 0;
}

plat::RecordSet& TACP::abrirVazio(const DefinicaoLayout& definicao) {
    plat::RecordSet& rs = registrar(definicao);
    abrirVazio(rs);
    return rs;
}

void TACP::abrirVazio(plat::RecordSet& layout) {
    // Closing first drops any open data before the empty set is created.
    layout.close();
    layout.createDataSet();
}
