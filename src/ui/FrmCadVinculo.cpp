/*
 * Builds the link register on top of the record form. The top panel has group, sub-group (with the
 * sub-group look-up button), unfolding and description edits in one row, and the type combo and
 * purpose edit in a second row. The list shows the court link, year and description. The look-up
 * copies GRUPO and SUBGRUPO after checking the chosen sub-group's DESDOBRA and SUBGRUPO values.
 * When the module marks the current record as a court link (`tce`), Alterar disables every control
 * except the type and purpose.
 */
#include "ui/FrmCadVinculo.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include "controls/DBControles.h"
#include "core/TabelasModulo.h"
#include "platform/Application.h"
#include "platform/Field.h"
#include "ui/DmCadVinculo.h"
#include "ui/FrmLocSubGrupo.h"
#include "ui/MarcadoresVinculo.h"

TFrmCadVinculo::TFrmCadVinculo(plat::FbConnection& conexao, QWidget* parent)
    : TFormFormulario(parent), conexao_(conexao) {
    setObjectName(QStringLiteral("FrmCadVinculo"));
    preparaJanela(680, 500);
    setTitulo(QString::fromUtf8("   Cadastro de Vínculos do NOVRA"));

    auto* grade = new QGridLayout(Panel1);
    grade->setContentsMargins(8, 6, 8, 8);
    grade->setHorizontalSpacing(6);
    grade->setVerticalSpacing(2);
    const auto rotulo = [&](const char* texto, int linha, int coluna) {
        // Labels are read as UTF-8 so the accented captions come out right.
        grade->addWidget(new QLabel(QString::fromUtf8(texto), Panel1), linha, coluna);
    };
    rotulo("Grupo", 0, 0);
    rotulo("SubGrupo", 0, 1);
    rotulo("Desdobro", 0, 3);
    rotulo("Descrição", 0, 4);
    rotulo("Tipo", 2, 0);
    rotulo("Finalidade", 2, 4);

    DBEdit1 = edita(QStringLiteral("DBEdit1"), QStringLiteral("GRUPO"), 50);
    DBEdit2 = edita(QStringLiteral("DBEdit2"), QStringLiteral("SUBGRUPO"), 40);
    SpeedButton1 = botaoConsulta(QStringLiteral("Consulta tabela de SubGrupo"));
    DBEdit3 = edita(QStringLiteral("DBEdit3"), QStringLiteral("DESDOBRO"), 45);
    DBEdit4 = edita(QStringLiteral("DBEdit4"), QStringLiteral("DESCRICAO"), 0);
    DBComboBox1 = new TDBComboBox(Panel1);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    // The combo's choices come from TabelasModulo::tiposVinculo and are added before it is bound
    // to TIPO.
    for (const QString& tipo : TabelasModulo::tiposVinculo()) DBComboBox1->addItem(tipo);
    DBComboBox1->setDataField(QStringLiteral("TIPO"));
    DBComboBox1->setDataSource(DsDetalhe);
    DBEdit5 = edita(QStringLiteral("DBEdit5"), QStringLiteral("FINALIDADE"), 0);

    grade->addWidget(DBEdit1, 1, 0);
    grade->addWidget(DBEdit2, 1, 1);
    grade->addWidget(SpeedButton1, 1, 2);
    grade->addWidget(DBEdit3, 1, 3);
    grade->addWidget(DBEdit4, 1, 4);
    // The type combo spans columns 0 to 3 of the second row, so the purpose edit lines up under
    // the stretching description column.
    grade->addWidget(DBComboBox1, 3, 0, 1, 4);
    grade->addWidget(DBEdit5, 3, 4);
    grade->setColumnStretch(4, 1);
    // The look-up button is left out of the chain, so Enter moves from the sub-group to the
    // unfolding edit.
    navegaComTeclas({DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBComboBox1, DBEdit5});

    // The year tells apart the court's links of the same codes delivered again each year.
    DBGrid1->setDataSource(dsVis, {{QStringLiteral("VINCULO_TCE"), QString::fromUtf8("Vínculo")},
                                   {QStringLiteral("ANO"), QStringLiteral("Ano")},
                                   {QStringLiteral("DESCRICAO"), QString::fromUtf8("Descrição")}});

    connect(SpeedButton1, &QToolButton::clicked, this,
            plat::guarded([this](bool) { SpeedButton1Click(); }));
}

TFrmCadVinculo::~TFrmCadVinculo() = default;

TdmCadVinculo* TFrmCadVinculo::_dmCadVinculo() const {
    return static_cast<TdmCadVinculo*>(modulo());
}

TdmFormulario* TFrmCadVinculo::criaModulo() {
    return new TdmCadVinculo(conexao_, this);
}

void TFrmCadVinculo::preencheTela() {
    TTelaVinculo& t = _dmCadVinculo()->tela;
    t.dbEdit1 = DBEdit1;
    t.dbEdit2 = DBEdit2;
    t.dbEdit3 = DBEdit3;
    t.dbEdit4 = DBEdit4;
    t.dbComboBox1 = DBComboBox1;
}

QStringList TFrmCadVinculo::camposChave() const {
    // Four key fields, in SetCds's order; on a double-click they are read from the list set,
    // including GRUPO, SUBGRUPO and DESDOBRO, which the grid does not show.
    return {QStringLiteral("GRUPO"), QStringLiteral("SUBGRUPO"), QStringLiteral("DESDOBRO"),
            QStringLiteral("ANO")};
}

void TFrmCadVinculo::aposAlterar() {
    // An ordinary link keeps every control enabled and starts at the description.
    if (!_dmCadVinculo()->tce) {
        DBEdit4->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Of a court link only the type and the purpose can be changed.
    for (QWidget* w :
         std::initializer_list<QWidget*>{DBEdit1, DBEdit2, DBEdit3, DBEdit4, SpeedButton1})
        w->setEnabled(false);
    DBComboBox1->setFocus(Qt::OtherFocusReason);
}

void TFrmCadVinculo::aposInserir() {
    // The focus goes through the module's tela, whose dbEdit3 preencheTela set to the unfolding
    // edit.
    _dmCadVinculo()->tela.dbEdit3->setFocus(Qt::OtherFocusReason);
}

void TFrmCadVinculo::SpeedButton1Click() {
    // The look-up is local to the click and runs modally inside copiaDaConsulta.
    TFrmLocSubGrupo consulta(conexao_, this);
    copiaDaConsulta(consulta,
                    [](plat::RecordSet& sub) {
                        // The chosen sub-group is refused on its DESDOBRA and SUBGRUPO values
                        // together; otherwise GRUPO is checked for emptiness and both codes are
                        // copied.
                        return MarcadoresVinculo::avisa(MarcadoresVinculo::recusaSubGrupo(
                            sub.fieldByName(QStringLiteral("DESDOBRA")).value(),
                            sub.fieldByName(QStringLiteral("SUBGRUPO")).value()));
                    },
                    {QStringLiteral("GRUPO"), QStringLiteral("SUBGRUPO")});
}
