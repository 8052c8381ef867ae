/*
 * Bank-account classification screen. Its module reads every column of DESCON and writes back to
 * that table. The window shows eight columns, of which TIPO_QV and CLASS_QV are mapping columns.
 * These two carry their own titles in edit mode and after the first edit, and are filled from the
 * fixed-code look-ups with F2 and F3.
 */
#include "ui/FrmContaBancaria.h"

TdmContaBancaria::TdmContaBancaria(plat::FbConnection& conexao, QObject* owner)
    : TdmGradeEdicao(conexao, owner) {
    // The fields are those of the table's columns.
    SQLTela = QStringLiteral("SELECT A.* FROM DESCON A");
    Tabela = QStringLiteral("DESCON");
    MsgFalhaSalvar = QStringLiteral("Erro ao Gravar.");
}

TFrmContaBancaria::TFrmContaBancaria(plat::FbConnection& conexao, QWidget* parent)
    : TFrmMapeamento(
          conexao, QString::fromUtf8("   Classificação da Conta Bancária"),
          {{QStringLiteral("BANCO"), QStringLiteral("Banco")},
           {QStringLiteral("AGENCIA"), QString::fromUtf8("Agência")},
           {QStringLiteral("CONTA"), QStringLiteral("Conta")},
           {QStringLiteral("RECUR"), QString::fromUtf8("Descrição")},
           {QStringLiteral("BALCO"), QStringLiteral("Plano Contas")},
           {QStringLiteral("EMPRESA"), QStringLiteral("Ent.")},
           {QStringLiteral("TIPO_QV"), QStringLiteral("Tipo SICAP"),
            QStringLiteral("Tipo SICAP(F2)"), QStringLiteral("Tipo SICAP"), true},
           {QStringLiteral("CLASS_QV"), QStringLiteral("Class. SICAP"),
            QStringLiteral("Classif. SICAP(F3)"), QStringLiteral("Classif. SICAP"), true}},
          parent) {
    setObjectName(QStringLiteral("FrmContaBancaria"));
    resize(820, 480);
}

// Relies on modulo() being the module made by criaModulo below, which is always a
// TdmContaBancaria.
TdmContaBancaria* TFrmContaBancaria::_dmContaBancaria() const {
    return static_cast<TdmContaBancaria*>(modulo());
}

TdmGradeEdicao* TFrmContaBancaria::criaModulo() {
    return new TdmContaBancaria(conexao(), this);
}

// F2 fills TIPO_QV from the tag-1 list, and F3 fills CLASS_QV from the tag-2 list. Any other key
// does nothing.
void TFrmContaBancaria::abreConsulta(int tecla) {
    if (tecla == Qt::Key_F2) escolheCodigoFixo(1, QStringLiteral("TIPO_QV"));
    if (tecla == Qt::Key_F3) escolheCodigoFixo(2, QStringLiteral("CLASS_QV"));
}
