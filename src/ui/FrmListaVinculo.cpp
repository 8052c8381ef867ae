/*
 * Court-link look-up over a plain TdmConsulta whose statement is set in the factory. It reads
 * eight columns of NOVRA_VINCULO with no filter and no ORDER BY, and shows four of them. The rest
 * stay readable through Registros.
 */
#include "ui/FrmListaVinculo.h"

#include "core/EstadoEdicao.h"

// No Parametros are set, so the statement runs without parameters.
TFrmListaVinculo::TFrmListaVinculo(plat::FbConnection& conexao, QWidget* parent)
    : TFrmConsulta(
          QStringLiteral("   Listagem de Vinculos do NOVRA"),
          [&conexao](QObject* dono) {
              auto* m = new TdmConsulta(conexao, dono);
              m->SQL = QStringLiteral(
                  "SELECT VINCULO_TCE, DESCRICAO, FINALIDADE, TIPO, GRUPO, SUBGRUPO, DESDOBRO, "
                  "TCE FROM NOVRA_VINCULO");
              return m;
          },
          {{QStringLiteral("VINCULO_TCE"), QString::fromUtf8("Vínculo TCE")},
           {QStringLiteral("DESCRICAO"), QString::fromUtf8("Descrição")},
           {QStringLiteral("FINALIDADE"), QStringLiteral("Finalidade")},
           {QStringLiteral("TIPO"), QStringLiteral("Tipo")}},
          parent) {
    setObjectName(QStringLiteral("FrmListaVinculo"));
    resize(900, 460);
    PintaJanela(this, QColor(0xEC, 0xE9, 0xD8));
}
