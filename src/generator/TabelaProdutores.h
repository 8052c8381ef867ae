#pragma once
// The run driver's producer table: every court file of a generation run in its order, with
// the periods and years in which the run calls it. A producer not built yet has no operation:
// the run lists its file as "Arquivo não implementado" and advances the overall bar.
#include <QString>
#include <vector>

class TdmGerador;

struct EntradaProdutor {
    const char* nome;     // the producer operation
    const char* arquivo;  // the file it writes
    bool relacional;      // written under the type text "Relacional"
    bool (*quando)(const QString& bim, int ano);
    void (*gera)(TdmGerador&);  // nullptr while not built
};

const std::vector<EntradaProdutor>& tabelaProdutores();
