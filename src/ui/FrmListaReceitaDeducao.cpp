/*
 * Look-up of the deduction codes. The rows come from TabelasModulo's deduction list rather than
 * the database, and they are shown as code, type and description. A label added to the bottom bar
 * gives the caller a place to name the revenue being mapped.
 */
#include "ui/FrmListaReceitaDeducao.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>

#include "core/EstadoEdicao.h"
#include "core/TabelasModulo.h"

TdmListaReceitaDeducao::TdmListaReceitaDeducao(plat::FbConnection& conexao, QObject* owner)
    : TdmListaFixa(conexao, owner,
                   {plat::FieldDef::string(QStringLiteral("Codigo"), 30),
                    plat::FieldDef::string(QStringLiteral("Tipo"), 1),
                    plat::FieldDef::string(QStringLiteral("Descricao"), 255)}) {}

// One row per deduction code, in the order TabelasModulo gives them. The three texts fill Codigo,
// Tipo and Descricao by position.
std::vector<QStringList> TdmListaReceitaDeducao::linhas() const {
    std::vector<QStringList> linhas;
    for (const TabelasModulo::CodigoDeducao& c : TabelasModulo::codigosDeducao())
        linhas.push_back({c.codigo, c.tipo, c.descricao});
    return linhas;
}

// The connection is captured by reference, so it must outlive the window, which creates its module
// on first show.
TFrmListaReceitaDeducao::TFrmListaReceitaDeducao(plat::FbConnection& conexao, QWidget* parent)
    : TFrmConsulta(
          QString::fromUtf8("   Listagem de Receitas de Dedução"),
          [&conexao](QObject* dono) { return new TdmListaReceitaDeducao(conexao, dono); },
          {{QStringLiteral("Codigo"), QStringLiteral("Codigo")},
           {QStringLiteral("Tipo"), QStringLiteral("Tipo")},
           {QStringLiteral("Descricao"), QStringLiteral("Descricao")}},
          parent) {
    setObjectName(QStringLiteral("FrmListaReceitaDeducao"));
    resize(760, 420);
    PintaJanela(this, QColor(0xEC, 0xE9, 0xD8));
    // Shows "..." until the caller sets its text.
    lblReceita = new QLabel(QStringLiteral("..."), PnConf);
    lblReceita->setObjectName(QStringLiteral("lblReceita"));
    // Index 0 puts the label before the stretch of TFrmConsulta's bottom bar. Its stretch of 1
    // lets it take the free width while the buttons stay at the right.
    static_cast<QBoxLayout*>(PnConf->layout())->insertWidget(0, lblReceita, 1);
}
