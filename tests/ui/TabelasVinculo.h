#pragma once
// The module tables as a municipality well into 2024 has them, for the link and sub-group
// registers: the court's groups and sub-groups (one group and one sub-group closed to the
// entity's own, the sub-group "XX"), an own sub-group under group "09", and links of 2023
// and 2024 with the same codes: a court link (completed in 2023 only) and an own link.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <memory>

#include "controls/DBControles.h"
#include "controls/WidgetDriver.h"
#include "platform/RecordSet.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDatabase.h"

inline void insereTabelasVinculo(testsupport::TempDatabase& db) {
    const char* linhas[] = {
        "INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2024', 'PREFEITURA')",
        "INSERT INTO NOVRA_GRUPO (GRUPO, DESCRICAO, TCE, DESDOBRA) VALUES "
        "('01', 'Recursos Ordinários', 'S', 'N')",
        "INSERT INTO NOVRA_GRUPO (GRUPO, DESCRICAO, TCE, DESDOBRA) VALUES "
        "('02', 'Educação', 'S', 'S')",
        "INSERT INTO NOVRA_GRUPO (GRUPO, DESCRICAO, TCE, DESDOBRA) VALUES "
        "('09', 'Outras Vinculações', 'S', NULL)",
        "INSERT INTO NOVRA_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA) VALUES "
        "('01', '01', 'Não Vinculados', 'S', 'N')",
        "INSERT INTO NOVRA_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA) VALUES "
        "('02', '02', 'FUNDEB', 'S', 'S')",
        "INSERT INTO NOVRA_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA) VALUES "
        "('09', 'XX', 'A Detalhar', 'S', 'S')",
        "INSERT INTO NOVRA_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA) VALUES "
        "('09', '50', 'Convênios do Município', 'N', 'S')",
        "INSERT INTO NOVRA_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, ANO, DESCRICAO, TCE, TIPO, "
        "FINALIDADE) VALUES ('02', '02', '070', '2023', 'Magistério', 'S', '01 - Federal', "
        "'Remuneração')",
        "INSERT INTO NOVRA_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, ANO, DESCRICAO, TCE) VALUES "
        "('02', '02', '070', '2024', 'Magistério', 'S')",
        "INSERT INTO NOVRA_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, ANO, DESCRICAO, TCE, TIPO) VALUES "
        "('09', '50', '001', '2023', 'Convênio da Praça', 'N', '03 - Municipal')",
        "INSERT INTO NOVRA_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, ANO, DESCRICAO, TCE, TIPO) VALUES "
        "('09', '50', '001', '2024', 'Convênio da Praça', 'N', '03 - Municipal')",
    };
    for (const char* l : linhas) db.exec(QString::fromUtf8(l));
}

// A register window of type J shown offscreen on those tables, its dialogs scripted.
template <class J>
class TelaVinculoTest : public ::testing::Test {
protected:
    TelaVinculoTest() { insereTabelasVinculo(db); }
    ~TelaVinculoTest() override { janela.reset(); }

    J& abre() {
        janela = std::make_unique<J>(db.connection());
        controlstest::activate(janela.get());
        return *janela;
    }
    // Opens the row of the list with those key values as a double-click does.
    void abreLinha(const QString& campos, const QStringList& chave) {
        plat::RecordSet& lista = janela->modulo()->cdsVis();
        std::vector<QVariant> valores(chave.begin(), chave.end());
        ASSERT_TRUE(lista.locate(campos, valores)) << chave.join(QLatin1Char('/')).toStdString();
        janela->DBGrid1DblClick();
    }
    // Types into an edit as a user does, over what it holds.
    void digita(QWidget* w, const QString& texto) {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
        controlstest::type(w, texto);
    }
    QStringList titulosDaGrade() {
        QStringList titulos;
        for (int c = 0; c < janela->DBGrid1->model()->columnCount(); ++c)
            titulos << janela->DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
        return titulos;
    }

    testsupport::TempDatabase db;
    testsupport::ScriptedDialogs dialogos;
    std::unique_ptr<J> janela;
};
