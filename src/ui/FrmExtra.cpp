/*
 * Extra-budgetary entry classification screen. Its module reads all of EXTRA ordered by EXTRA,
 * with the field list declared explicitly, and writes back to that table. The window shows entity,
 * entry, plan account and description next to one mapping column, TIPO_TCE. That column is filled
 * from the tag-3 fixed-code look-up with F2, or typed.
 */
#include "ui/FrmExtra.h"

#include "core/EstadoEdicao.h"

// Rows come in EXTRA order, so the grid lists entries by number across every entity.
TdmExtra::TdmExtra(plat::FbConnection& conexao, QObject* owner) : TdmGradeEdicao(conexao, owner) {
    SQLTela = QStringLiteral("SELECT * FROM EXTRA ORDER BY EXTRA");
    Tabela = QStringLiteral("EXTRA");
    MsgFalhaSalvar = QStringLiteral("Erro ao Gravar!");
    using T = plat::FieldType;
    // The balances are floating point: a row is found again by them as they were read.
    Cds().setFieldDefs({campo("EMPRESA", T::Integer, true),
                        campo("EXTRA", T::Integer, true),
                        campo("CODIF", T::Integer),
                        texto("BALCO", 6),
                        texto("BALCO_TCE", 20),
                        texto("DESCRICAO", 80),
                        campo("SALDO_INICIAL", T::Float),
                        campo("CREDIT", T::Float),
                        campo("DEBIT", T::Float),
                        campo("SALDO", T::Float),
                        texto("SEQ_TCE", 10),
                        texto("VINGRUPO", 3),
                        texto("VINCODIGO", 3),
                        campo("FUNDO", T::Integer),
                        campo("EXTRA_ANT", T::Integer),
                        texto("RPROC", 1),
                        campo("TIPO_TCE", T::Integer),
                        campo("SUBTIPO_TCE", T::Integer),
                        campo("CREDI_INDEPEND", T::Float),
                        campo("DEBIT_INDEPEND", T::Float),
                        texto("LICITA", 1)});
}

// TIPO_TCE has an edit-mode title but an empty after-edit title. So after the first edit
// tituloColunas falls back to "Tipo SICAP", the title shown before editing.
TFrmExtra::TFrmExtra(plat::FbConnection& conexao, QWidget* parent)
    : TFrmMapeamento(conexao, QString::fromUtf8("   Classificação da Extra"),
                     {{QStringLiteral("EMPRESA"), QStringLiteral("Ent.")},
                      {QStringLiteral("EXTRA"), QStringLiteral("Ficha")},
                      {QStringLiteral("BALCO"), QStringLiteral("Plano TCE")},
                      {QStringLiteral("DESCRICAO"), QString::fromUtf8("Descrição")},
                      {QStringLiteral("TIPO_TCE"),
                       QStringLiteral("Tipo SICAP"),
                       QStringLiteral("Tipo SICAP(F2)"),
                       {},
                       true}},
                     parent) {
    setObjectName(QStringLiteral("FrmExtra"));
    PintaJanela(this, CorFaceBotao());
    resize(720, 480);
}

// Relies on modulo() being the TdmExtra made by criaModulo.
TdmExtra* TFrmExtra::_dmExtra() const {
    return static_cast<TdmExtra*>(modulo());
}

TdmGradeEdicao* TFrmExtra::criaModulo() {
    return new TdmExtra(conexao(), this);
}

// Only F2 is handled, and it writes the chosen tag-3 code into TIPO_TCE.
void TFrmExtra::abreConsulta(int tecla) {
    if (tecla == Qt::Key_F2) escolheCodigoFixo(3, QStringLiteral("TIPO_TCE"));
}
