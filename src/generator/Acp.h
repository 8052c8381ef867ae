#pragma once
// The court-file layouts: one in-memory record set per file, its fields declared by a table
// (element name, kind, size, label) that lives with its family under layouts/. A producer
// asks for its layout by its table, which registers it on first use, and opens it empty.
#include <QString>
#include <map>
#include <memory>
#include <vector>

namespace plat {
class RecordSet;
}

// One field of a court layout. `rotulo` empty: the element is named after the field.
struct CampoLayout {
    // Inteiro64: a whole number that may pass 2^31 (asset numbers).
    enum class Tipo { Texto, Inteiro, Inteiro64 };
    const char* nome;
    Tipo tipo;
    int tamanho;
    const char* rotulo = "";
};

// A layout: its name (the record set's name) and its fields in file order.
struct DefinicaoLayout {
    const char* nome;
    std::vector<CampoLayout> campos;
};

class TACP {
public:
    TACP();
    ~TACP();
    TACP(const TACP&) = delete;
    TACP& operator=(const TACP&) = delete;

    // Creates the layout's record set (closed) unless one of that name exists.
    plat::RecordSet& registrar(const DefinicaoLayout& definicao);
    // The layout registered under that name (without regard to case); raises
    // plat::Exception naming it when there is none.
    plat::RecordSet& layout(const QString& nome);
    bool registrado(const QString& nome) const;

    // Closes the layout, creates it and opens it empty: the start of every file.
    plat::RecordSet& abrirVazio(const DefinicaoLayout& definicao);
    static void abrirVazio(plat::RecordSet& layout);

private:
    std::map<QString, std::unique_ptr<plat::RecordSet>> layouts_;  // upper-case name
};
