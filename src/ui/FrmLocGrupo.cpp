/*
 * Group look-up. The module reads NOVRA_GRUPO in group order, and the window shows the group and
 * its description.
 */
#include "ui/FrmLocGrupo.h"

TdmLocGrupo::TdmLocGrupo(plat::FbConnection& conexao, QObject* owner)
    : TdmConsulta(conexao, owner) {
    setObjectName(QStringLiteral("dmLocGrupo"));
    cds_->setName(QStringLiteral("CdsGrupo"));
    // TCE and DESDOBRA are read but not shown. The caller can read them from the chosen row.
    SQL = QStringLiteral("SELECT GRUPO, DESCRICAO, TCE, DESDOBRA FROM NOVRA_GRUPO ORDER BY GRUPO");
}

TFrmLocGrupo::TFrmLocGrupo(plat::FbConnection& conexao, QWidget* parent)
    : TFrmConsulta(
          QStringLiteral("   Localiza Grupo"),
          [&conexao](QObject* dono) { return new TdmLocGrupo(conexao, dono); },
          {{QStringLiteral("GRUPO"), QStringLiteral("Grupo")},
           {QStringLiteral("DESCRICAO"), QString::fromUtf8("Descrição")}},
          parent) {
    setObjectName(QStringLiteral("FrmLocGrupo"));
}
