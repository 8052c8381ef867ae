/*
 * Sub-group look-up. The module reads NOVRA_SUBGRUPO ordered by group and sub-group. The bottom
 * bar gains a "&Novo" button at its left, which runs the sub-group register modally and then
 * rereads the list, so a new sub-group can be chosen at once.
 */
#include "ui/FrmLocSubGrupo.h"

#include <QFrame>
#include <QHBoxLayout>

#include "controls/DBControles.h"
#include "core/PrimeiraExibicao.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "ui/DMImg.h"
#include "ui/FormBase.h"
#include "ui/FrmCadSubGrupo.h"

TdmLocSubGrupo::TdmLocSubGrupo(plat::FbConnection& conexao, QObject* owner)
    : TdmConsulta(conexao, owner) {
    setObjectName(QStringLiteral("dmLocSubGrupo"));
    // Named CdsLoc, which is also the name of the accessor on the module.
    cds_->setName(QStringLiteral("CdsLoc"));
    SQL = QStringLiteral(
        "SELECT GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA FROM NOVRA_SUBGRUPO "
        "ORDER BY GRUPO, SUBGRUPO");
}

// The connection is kept, because "&Novo" opens the register on it long after construction.
TFrmLocSubGrupo::TFrmLocSubGrupo(plat::FbConnection& conexao, QWidget* parent)
    : TFrmConsulta(
          QStringLiteral("   Localiza SubGrupo"),
          [&conexao](QObject* dono) { return new TdmLocSubGrupo(conexao, dono); },
          {{QStringLiteral("GRUPO"), QStringLiteral("Grupo")},
           {QStringLiteral("SUBGRUPO"), QStringLiteral("SubGrupo")},
           {QStringLiteral("DESCRICAO"), QString::fromUtf8("Descrição")},
           {QStringLiteral("DESDOBRA"), QStringLiteral("Desdobra")}},
          parent),
      conexao_(conexao) {
    setObjectName(QStringLiteral("FrmLocSubGrupo"));
    // At the left of the bottom bar.
    Panel2 = new QFrame(PnConf);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* linha = new QHBoxLayout(Panel2);
    linha->setContentsMargins(0, 0, 0, 0);
    RzBitBtn1 = new TBitBtn(QStringLiteral("RzBitBtn1"), QStringLiteral("&Novo"), Panel2);
    if (DMImg) RzBitBtn1->setGlifo(DMImg->ImgCadastro26x26, 4, 5);
    linha->addWidget(RzBitBtn1);
    // Index 0 places Panel2 before the stretch, so Novo sits at the left and Confirmar and
    // Cancelar stay at the right.
    static_cast<QHBoxLayout*>(PnConf->layout())->insertWidget(0, Panel2);
    connect(RzBitBtn1, &QPushButton::clicked, this,
            plat::guarded([this](bool) { RzBitBtn1Click(); }));
}

// The inner block frees the register window before the list is reread. modulo() is null until the
// window has been shown, and then nothing is reread.
void TFrmLocSubGrupo::RzBitBtn1Click() {
    {
        TFrmCadSubGrupo cadastro(conexao_, this);
        plat::dialogs().execModal(cadastro);
    }
    // A list it could not read again closes the look-up after the message.
    if (auto* dm = static_cast<TdmLocSubGrupo*>(modulo()))
        PreparaOuFecha(*this, [dm] { dm->botaoNovo(); });
}
