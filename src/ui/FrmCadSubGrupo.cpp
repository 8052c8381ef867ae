/*
 * Builds the sub-group register on top of the record form. The top panel has a label row and one
 * row of edits for group, sub-group and description, with the look-up button next to the group.
 * The description column stretches with the window. The list shows group, sub-group, description
 * and the DESDOBRA flag. The group can come from the group look-up, which copies only GRUPO into
 * the detail record after the chosen group's DESDOBRA value passes MarcadoresVinculo's check.
 */
#include "ui/FrmCadSubGrupo.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include "controls/DBControles.h"
#include "platform/Application.h"
#include "ui/DmCadSubGrupo.h"
#include "ui/FrmLocGrupo.h"
#include "ui/MarcadoresVinculo.h"

TFrmCadSubGrupo::TFrmCadSubGrupo(plat::FbConnection& conexao, QWidget* parent)
    : TFormFormulario(parent), conexao_(conexao) {
    setObjectName(QStringLiteral("FrmCadSubGrupo"));
    preparaJanela(600, 420);
    setTitulo(QStringLiteral("   Cadastro de SubGrupo"));

    auto* grade = new QGridLayout(Panel1);
    grade->setContentsMargins(8, 6, 8, 8);
    grade->setHorizontalSpacing(6);
    grade->setVerticalSpacing(2);
    grade->addWidget(new QLabel(QStringLiteral("Grupo"), Panel1), 0, 0);
    grade->addWidget(new QLabel(QStringLiteral("SubGrupo"), Panel1), 0, 2);
    grade->addWidget(new QLabel(QString::fromUtf8("Descrição"), Panel1), 0, 3);
    SpeedButton1 = botaoConsulta(QStringLiteral("Consulta tabela de SubGrupo"));
    DBEdit1 = edita(QStringLiteral("DBEdit1"), QStringLiteral("GRUPO"), 50);
    DBEdit2 = edita(QStringLiteral("DBEdit2"), QStringLiteral("SUBGRUPO"), 40);
    DBEdit4 = edita(QStringLiteral("DBEdit4"), QStringLiteral("DESCRICAO"), 0);
    grade->addWidget(DBEdit1, 1, 0);
    grade->addWidget(SpeedButton1, 1, 1);
    grade->addWidget(DBEdit2, 1, 2);
    grade->addWidget(DBEdit4, 1, 3);
    grade->setColumnStretch(3, 1);
    // The look-up button is left out, so Enter and Down go from the group straight to the
    // sub-group.
    navegaComTeclas({DBEdit1, DBEdit2, DBEdit4});

    DBGrid1->setDataSource(dsVis, {{QStringLiteral("GRUPO"), QStringLiteral("Grupo")},
                                   {QStringLiteral("SUBGRUPO"), QStringLiteral("SubGrupo")},
                                   {QStringLiteral("DESCRICAO"), QString::fromUtf8("Descrição")},
                                   {QStringLiteral("DESDOBRA"), QStringLiteral("Desdobra")}});

    connect(SpeedButton1, &QToolButton::clicked, this,
            plat::guarded([this](bool) { SpeedButton1Click(); }));
}

TFrmCadSubGrupo::~TFrmCadSubGrupo() = default;

TdmCadSubGrupo* TFrmCadSubGrupo::_dmCadSubGrupo() const {
    return static_cast<TdmCadSubGrupo*>(modulo());
}

TdmFormulario* TFrmCadSubGrupo::criaModulo() {
    return new TdmCadSubGrupo(conexao_, this);
}

void TFrmCadSubGrupo::preencheTela() {
    TTelaSubGrupo& t = _dmCadSubGrupo()->tela;
    // The module receives the three edits only after FormShow has created it, which is when the
    // base calls preencheTela.
    t.dbEdit1 = DBEdit1;
    t.dbEdit2 = DBEdit2;
    t.dbEdit4 = DBEdit4;
}

QStringList TFrmCadSubGrupo::camposChave() const {
    // Same order as SetCds takes them: group, then sub-group.
    return {QStringLiteral("GRUPO"), QStringLiteral("SUBGRUPO")};
}

void TFrmCadSubGrupo::aposAlterar() {
    DBEdit1->setFocus(Qt::OtherFocusReason);
}

void TFrmCadSubGrupo::aposInserir() {
    // Both Alterar and Inserir start at the group edit.
    DBEdit1->setFocus(Qt::OtherFocusReason);
}

void TFrmCadSubGrupo::SpeedButton1Click() {
    // The look-up lives only for this click; copiaDaConsulta runs it modally and copies the chosen
    // row before it is destroyed.
    TFrmLocGrupo consulta(conexao_, this);
    copiaDaConsulta(consulta,
                    [](plat::RecordSet& grupo) {
                        // A true answer from avisa means a refusal was shown, and then nothing is
                        // copied.
                        return MarcadoresVinculo::avisa(MarcadoresVinculo::recusaGrupo(
                            grupo.fieldByName(QStringLiteral("DESDOBRA")).value()));
                    },
                    {QStringLiteral("GRUPO")});
}
