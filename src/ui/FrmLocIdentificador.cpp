/*
 * Fixed-code look-up. The tag chosen at construction selects the window title, the code column's
 * title and the TabelasModulo list that fills the in-memory set. The set is indexed on
 * Identificador, and Identificador() returns the chosen code after an OK.
 */
#include "ui/FrmLocIdentificador.h"

#include "core/EstadoEdicao.h"
#include "core/TabelasModulo.h"
#include "platform/Tag.h"

namespace {

// Both texts are UTF-8 literals and are converted with QString::fromUtf8 where used.
struct Aparencia {
    const char* titulo;
    const char* coluna;
};

// Title of the window and of the code column by tag; other tags show an empty list.
Aparencia aparencia(int tag) {
    switch (tag) {
        case 0:
            return {"   Identificador da Unidade Executora", "Identificador"};
        case 1:
            return {"   Tipo de Conta Bancária", "Tipo"};
        case 2:
            return {"   Classificação de Conta Bancária", "Classif."};
        case 3:
            return {"   Tipo de Ficha Extra", "Tipo"};
        default:
            return {"", ""};
    }
}

}  // namespace

// The index on Identificador orders the rows by code, whatever order listaFixa returns them in.
// The code field holds two characters.
TdmLocIdentificador::TdmLocIdentificador(plat::FbConnection& conexao, QObject* owner, int tag)
    : TdmListaFixa(conexao, owner,
                   {plat::FieldDef::string(QStringLiteral("Identificador"), 2),
                    plat::FieldDef::string(QStringLiteral("Descricao"), 100)}),
      tag_(tag) {
    cds_->addIndexDef({QStringLiteral("CdsIdentIndex1"), QStringLiteral("Identificador"), 0});
    cds_->setIndexName(QStringLiteral("CdsIdentIndex1"));
}

// One row per option, holding the code and the name.
std::vector<QStringList> TdmLocIdentificador::linhas() const {
    std::vector<QStringList> linhas;
    for (const TabelasModulo::Opcao& o : TabelasModulo::listaFixa(tag_))
        linhas.push_back({o.codigo, o.nome});
    return linhas;
}

// The same tag picks the title, the column title and the module's list, so the three always agree.
// The tag is also stored on the window.
TFrmLocIdentificador::TFrmLocIdentificador(plat::FbConnection& conexao, int tag, QWidget* parent)
    : TFrmConsulta(
          QString::fromUtf8(aparencia(tag).titulo),
          [&conexao, tag](QObject* dono) { return new TdmLocIdentificador(conexao, dono, tag); },
          {{QStringLiteral("Identificador"), QString::fromUtf8(aparencia(tag).coluna)},
           {QStringLiteral("Descricao"), QString::fromUtf8("Descrição")}},
          parent) {
    setObjectName(QStringLiteral("FrmLocIdentificador"));
    plat::setTag(this, tag);
    PintaJanela(this, CorFaceBotao());
}

// Reads the current row, so it is meaningful only after escolhe returned true.
QString TFrmLocIdentificador::Identificador() {
    return Registros().fieldByName(QStringLiteral("Identificador")).asString();
}
