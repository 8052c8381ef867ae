// The mapping screens on a grid (unit identifiers, bank-account types, funding links,
// extra-budgetary types, revenue deductions) on one fixture database, their dialogs scripted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <functional>

#include "controls/DBControles.h"
#include "controls/WidgetDriver.h"
#include "core/EstadoEdicao.h"
#include "platform/FbStatement.h"
#include "platform/RecordSet.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDatabase.h"
#include "ui/FrmContaBancaria.h"
#include "ui/FrmExtra.h"
#include "ui/FrmListaReceitaDeducao.h"
#include "ui/FrmListaVinculo.h"
#include "ui/FrmLocIdentificador.h"
#include "ui/FrmReceitaDed.h"
#include "ui/FrmUnidOrc.h"
#include "ui/FrmVinculo.h"

using controlstest::activate;
using controlstest::key;
using plat::DataSetState;

namespace {

// Converts a UTF-8 literal, since expected titles and messages carry accented characters.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// Run in this order by the fixture's constructor, so referenced rows, such as the units of DESDIS,
// go in before the rows that use them. The rows are chosen so that each screen's list keeps some
// and leaves others out.
const char* const kCadastros[] = {
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CAMARA')",
    "INSERT INTO TABPODER (PODER, NOME) VALUES ('01', 'CAMARA')",
    "INSERT INTO TABPODER (PODER, NOME) VALUES ('02', 'PREFEITURA')",
    // Units: by a budgetary appropriation, by a plan action, by an extra one only, by none.
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP, CODLO) "
    "VALUES ('02', '01', '01', 'GABINETE', NULL, '020101')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP, CODLO) "
    "VALUES ('02', '02', '01', 'OBRAS', NULL, '020201')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP, CODLO) "
    "VALUES ('01', '01', '01', 'SECRETARIA DA CAMARA', 2, '010101')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP, CODLO) "
    "VALUES ('02', '03', '01', 'ESPORTES', NULL, '020301')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP, CODLO) "
    "VALUES ('02', '01', '02', 'FUNDO', 1, '020102')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, VINGRUPO, VINCODIGO) "
    "VALUES (1, 1, 'N', '02', '01', '01', '01', '110000')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE) "
    "VALUES (2, 1, 'S', '02', '02', '01')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, VINGRUPO, VINCODIGO) "
    "VALUES (3, 1, 'N', '02', '01', '02', '02', '220000')",
    "INSERT INTO PPA_ACOES (CODACAO, EMPRESA, PODER, ORGAO, UNIDADE) "
    "VALUES (1, 2, '01', '01', '01')",
    // Funding codes: by an appropriation, a revenue, an account; one by none.
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, NOME, VINCODIGONOME, VINCULO_TCE) "
    "VALUES ('02', '220000', 'ENSINO', 'ENSINO', NULL)",
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, NOME, VINCODIGONOME, VINCULO_TCE) "
    "VALUES ('01', '110000', 'ORDINARIOS', 'ORDINARIOS', '010101000')",
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, NOME, VINCODIGONOME, VINCULO_TCE) "
    "VALUES ('03', '310000', 'SAUDE', 'SAUDE', NULL)",
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, NOME, VINCODIGONOME, VINCULO_TCE) "
    "VALUES ('04', '400000', 'ASSISTENCIA', 'ASSISTENCIA', NULL)",
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, NOME, VINCODIGONOME, VINCULO_TCE) "
    "VALUES ('09', '900000', 'SEM USO', 'SEM USO', NULL)",
    // Revenue codes: valid, valid (revenue extra only), not valid.
    "INSERT INTO RECTAB (CODRE, NOMRE, NIVEL, TIPO, VALIDO) VALUES ('R1', 'COTA FPM', '5', 'A', "
    "'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, NIVEL, TIPO, VALIDO) VALUES ('R2', 'ICMS', 'X', 'A', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, NIVEL, TIPO, VALIDO) VALUES ('R3', 'VELHA', '5', 'A', 'N')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, VINGRUPO, VINCODIGO) "
    "VALUES (101, 1, 'R1', 'N', '03', '310000')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (102, 2, 'R1', 'N')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (103, 1, 'R2', 'S')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (104, 1, 'R3', 'N')",
    "INSERT INTO RECORC_DEDUCOES (CODRE_REF, FICHA, EMPRESA, CODRE, COD_TCE) "
    "VALUES ('9510.01', 101, 1, 'R1', NULL)",
    "INSERT INTO RECORC_DEDUCOES (CODRE_REF, FICHA, EMPRESA, CODRE, COD_TCE) "
    "VALUES ('9520.01', 101, 1, 'R1', NULL)",
    "INSERT INTO RECORC_DEDUCOES (CODRE_REF, FICHA, EMPRESA, CODRE, COD_TCE) "
    "VALUES ('9510.02', 103, 1, 'R2', NULL)",
    "INSERT INTO RECORC_DEDUCOES (CODRE_REF, FICHA, EMPRESA, CODRE, COD_TCE) "
    "VALUES ('9510.03', 104, 1, 'R3', NULL)",
    "INSERT INTO RECORC_DEDUCOES (CODRE_REF, FICHA, EMPRESA, CODRE, COD_TCE) "
    "VALUES ('9510.04', 105, 1, 'R1', '9172.01.01.02.06.00.00')",
    // Bank accounts: type filled and classification empty; both empty.
    "INSERT INTO DESCON (CONTA, EMPRESA, NOME, BALCO, BANCO, AGENCIA, VINGRUPO, VINCODIGO, "
    "TIPO_QV, CLASS_QV, RECUR) VALUES (1, 1, 'BANCO A', '11111', '001', '0001', '04', '400000', "
    "'2', NULL, 'MOVIMENTO')",
    "INSERT INTO DESCON (CONTA, EMPRESA, NOME, BALCO, BANCO, AGENCIA, TIPO_QV, CLASS_QV, RECUR) "
    "VALUES (2, 2, 'CAIXA', '11112', NULL, NULL, NULL, NULL, NULL)",
    // Extra-budgetary entries of two entities, balances with cents.
    "INSERT INTO EXTRA (EMPRESA, EXTRA, DESCRICAO, BALCO, SALDO_INICIAL, CREDIT, DEBIT, SALDO, "
    "TIPO_TCE) VALUES (2, 2, 'INSS', '21881', 0.1, 2203.37, 1500.01, 703.46, NULL)",
    "INSERT INTO EXTRA (EMPRESA, EXTRA, DESCRICAO, BALCO, SALDO_INICIAL, CREDIT, DEBIT, SALDO, "
    "TIPO_TCE) VALUES (1, 1, 'IRRF', '21882', 10.3, 0.7, 0.2, 10.8, 2)",
    // Court links of two years; one still to be broken down.
    "INSERT INTO NOVRA_GRUPO (GRUPO, DESCRICAO, TCE, DESDOBRA) VALUES ('0101', 'G', 'S', 'S')",
    "INSERT INTO NOVRA_SUBGRUPO (GRUPO, SUBGRUPO, DESCRICAO, TCE, DESDOBRA) "
    "VALUES ('0101', '01', 'S', 'S', 'S')",
    "INSERT INTO NOVRA_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, ANO, DESCRICAO, TIPO, TCE) "
    "VALUES ('0101', '01', '000', '2023', 'GERAL', '03 - Municipal', 'S')",
    "INSERT INTO NOVRA_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, ANO, DESCRICAO, TIPO, TCE) "
    "VALUES ('0101', '01', 'XXX', '2024', 'A DESDOBRAR', '03 - Municipal', 'S')",
    "INSERT INTO NOVRA_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, ANO, DESCRICAO, TIPO, TCE) "
    "VALUES ('0101', '01', '001', '2024', 'PROPRIO', '03 - Municipal', 'N')",
};

// What the tests know of each screen.
struct Tela {
    // Used as the trace name for each screen in looped tests.
    const char* nome;
    // Builds the screen on the given connection. abre(Tela) passes the raw pointer to janela,
    // which owns it from then on.
    std::function<TFrmMapeamento*(plat::FbConnection&)> cria;
    const char* tabela;
    const char* mapeamento;           // the first mapping column
    // The column poe writes into when a case types a value instead of using a look-up.
    int colunaMapeamento;             // its index in the grid
    // The texts differ only in their trailing punctuation, so each screen keeps its own.
    const char* falha;                // the failure message of a save
    std::vector<const char*> linhas;  // the grid's first column, in order (DISTINCT: any order)
};

// Indices are fixed: 0 units, 1 bank accounts, 2 funding links, 3 extra-budgetary, 4 deductions.
// Test cases refer to screens by these numbers. Of the five units, only the three used by a
// non-extra appropriation or a plan action are listed. Funding group 09, used by nothing, is left
// out.
std::vector<Tela> telas() {
    return {
        {"UnidOrc",
         [](plat::FbConnection& c) { return new TFrmUnidOrc(c); },
         "TABUNIDADE",
         "CODAUDESP",
         2,
         "Erro ao Gravar",
         {"010101", "020101", "020102"}},
        {"ContaBancaria",
         [](plat::FbConnection& c) { return new TFrmContaBancaria(c); },
         "DESCON",
         "TIPO_QV",
         6,
         "Erro ao Gravar.",
         {"001", ""}},
        {"Vinculo",
         [](plat::FbConnection& c) { return new TFrmVinculo(c); },
         "VINCODIGO",
         "VINCULO_TCE",
         3,
         "Erro ao Gravar",
         {"01", "02", "03", "04"}},
        {"Extra",
         [](plat::FbConnection& c) { return new TFrmExtra(c); },
         "EXTRA",
         "TIPO_TCE",
         4,
         "Erro ao Gravar!",
         {"1", "2"}},
        {"ReceitaDed",
         [](plat::FbConnection& c) { return new TFrmReceitaDed(c); },
         "RECORC_DEDUCOES",
         "COD_TCE",
         4,
         "Erro ao Gravar",
         {"R1", "R1"}},
    };
}

// Each test gets a new fixture instance, and so its own database loaded with kCadastros.
class MapeamentoTest : public ::testing::Test {
protected:
    MapeamentoTest() {
        // Statements are run one by one, in array order.
        for (const char* sql : kCadastros) db.exec(QString::fromUtf8(sql));
    }
    // The window is released in the destructor body, before db and dialogos are destroyed as
    // members.
    ~MapeamentoTest() override { janela.reset(); }

    template <class J>
    J& abre() {
        // Replacing janela deletes the previous window first, so a test can open several screens
        // in turn.
        janela = std::make_unique<J>(db.connection());
        activate(janela.get());
        // The cast is sound because janela was just built as a J.
        return static_cast<J&>(*janela);
    }
    TFrmMapeamento& abre(const Tela& t) {
        // Same as the template, for a screen known only through its Tela entry.
        janela.reset(t.cria(db.connection()));
        activate(janela.get());
        return *janela;
    }
    // The record set behind the grid, owned by the screen's module.
    plat::RecordSet& cds() { return janela->modulo()->Cds(); }
    plat::RecordSetModel& modelo() { return *janela->DBGrid1->Modelo(); }
    QString titulo(int coluna) { return modelo().headerData(coluna, Qt::Horizontal).toString(); }
    // Types into a cell as the grid's editor does.
    bool poe(int linha, int coluna, const QString& valor) {
        // Returns the model's verdict. It is false for a value the field rejects, such as "2,5" in
        // a whole-number column.
        return modelo().setData(modelo().index(linha, coluna), valor);
    }
    std::vector<QString> coluna(int c) {
        std::vector<QString> v;
        // Reads every row of column c as the grid shows it, top to bottom.
        for (int r = 0; r < modelo().rowCount(); ++r) v.push_back(modelo().cellText(r, c));
        return v;
    }
    QVariant valor(const QString& sql, const QVariantList& p = {}) { return db.scalar(sql, p); }
    // Answers the next look-up by choosing the row where `campo` is `codigo`.
    void escolhe(const char* campo, const QString& codigo, QString* titulo = nullptr) {
        // Registered before the key that opens the look-up. campo, codigo and titulo are copied,
        // so the string titulo points to must stay alive until the dialog opens.
        dialogos.onModal([=](QDialog& d) {
            auto& consulta = dynamic_cast<TFrmConsulta&>(d);
            activate(&consulta);
            if (titulo) *titulo = consulta.PnTitulo->text();
            EXPECT_TRUE(consulta.Registros().locate(QLatin1String(campo), {codigo}))
                << codigo.toStdString();
            // OK closes the look-up, and its result, read next, is what the screen receives.
            consulta.BtnOk->click();
            return d.result();
        });
    }

    testsupport::TempDatabase db;
    testsupport::ScriptedDialogs dialogos;
    std::unique_ptr<TFrmMapeamento> janela;
};

}  // namespace

TEST_F(MapeamentoTest, EachScreenListsTheRowsOfItsStatement) {
    for (const Tela& t : telas()) {
        SCOPED_TRACE(t.nome);
        abre(t);
        std::vector<QString> esperadas;
        for (const char* l : t.linhas) esperadas.push_back(QLatin1String(l));
        // The grid's first column must match in content and order. For the deductions both rows
        // show "R1".
        EXPECT_EQ(coluna(0), esperadas);
        // These screens only change existing rows, so Incluir and Excluir stay hidden.
        EXPECT_TRUE(janela->pnlBtnIncluir->isHidden());
        EXPECT_TRUE(janela->pnlBtnExcluir->isHidden());
        EXPECT_FALSE(janela->pnlBtnAlterar->isHidden());
        EXPECT_FALSE(janela->pnlBtnSair->isHidden());
    }
    // The deductions kept once each: the two under 9510 of the valid budgetary revenue.
    abre(telas()[4]);
    std::vector<QString> contas;
    for (int r = 1; r <= cds().recordCount(); ++r) {
        cds().setRecNo(r);
        contas.push_back(cds().fieldByName(QStringLiteral("CODRE_REF")).asString());
    }
    std::sort(contas.begin(), contas.end());
    EXPECT_EQ(contas, (std::vector<QString>{QStringLiteral("9510.01"), QStringLiteral("9510.04")}));
    // A funding code of six characters reads whole.
    abre(telas()[2]);
    // The funding code column shows all six characters, such as "110000".
    EXPECT_EQ(coluna(1).front(), QStringLiteral("110000"));
}

TEST_F(MapeamentoTest, TitlesBeforeInAndAfterEditMode) {
    const std::vector<Tela> ts = telas();
    struct Caso {
        int tela;
        int coluna;
        const char* antes;
        const char* edicao;
        const char* depois;
    };
    // In edit mode the hint key joins the mapping column's title. The unit screen shows "(F2)"
    // always. Bank-account column 7 switches from "Class." to "Classif." once edited and keeps the
    // longer form.
    const Caso casos[] = {
        {0, 2, "Identificador (F2)", "Identificador (F2)", "Identificador (F2)"},
        {1, 6, "Tipo SICAP", "Tipo SICAP(F2)", "Tipo SICAP"},
        {1, 7, "Class. SICAP", "Classif. SICAP(F3)", "Classif. SICAP"},
        {2, 3, "Vinculo TCE", "Vinculo TCE (F2)", "Vinculo TCE"},
        {3, 4, "Tipo SICAP", "Tipo SICAP(F2)", "Tipo SICAP"},
        {4, 4, "Código TCE", "Código TCE (F2)", "Código TCE"},
    };
    const char* const titulos[] = {
        "   Classificação do Identificador da Unidade Executora",
        "   Classificação da Conta Bancária",
        "   Classificação do Vínculo do TCE com o Vínculo do ZORP",
        "   Classificação da Extra",
        "   Relacionamento das Receitas de Dedução",
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.antes);
        TFrmMapeamento& j = abre(ts[size_t(c.tela)]);
        EXPECT_EQ(j.PnTitulo->text(), u(titulos[c.tela]));
        EXPECT_TRUE(j.windowTitle().startsWith(QStringLiteral("NOVRA (Vrs. ")));
        EXPECT_EQ(titulo(c.coluna), u(c.antes));
        // F2 and F3 in browse mode open nothing.
        dialogos.clear();
        // In browse mode F2 and F3 open no look-up, so no dialog is recorded.
        key(j.DBGrid1, Qt::Key_F2);
        key(j.DBGrid1, Qt::Key_F3);
        EXPECT_TRUE(dialogos.records().empty());
        j.BtnAlterar->click();
        EXPECT_EQ(titulo(c.coluna), u(c.edicao));
        j.BtnCancel->click();
        EXPECT_EQ(titulo(c.coluna), u(c.depois));
        // OK with nothing changed still leaves edit mode and restores the title.
        j.BtnAlterar->click();
        j.BtnOk->click();
        EXPECT_FALSE(j.EmEdicao());
        EXPECT_EQ(titulo(c.coluna), u(c.depois));
    }
}

TEST_F(MapeamentoTest, ChoicesAndTypedCodesAreStoredAndReadBack) {
    const std::vector<Tela> ts = telas();
    struct Caso {
        int tela;
        int linha;
        int tecla;             // 0: typed into the cell
        const char* campo;     // chosen in the look-up by this field
        const char* codigo;    // chosen or typed
        const char* consulta;  // the look-up's title
        const char* leitura;   // statement reading the stored value
        QVariant esperado;
    };
    // Each case either picks a code through a look-up or types it (tecla 0). For example, the link
    // 0101/01/001 picked by its desdobro is stored as "010101001". An empty typed value is stored
    // as NULL. The extra case's query also checks that balances with cents survive the save.
    const Caso casos[] = {
        {0, 1, Qt::Key_F2, "Identificador", "07", "   Identificador da Unidade Executora",
         "SELECT CODAUDESP FROM TABUNIDADE WHERE CODLO = '020101'", 7},
        {0, 2, 0, nullptr, "", nullptr, "SELECT CODAUDESP FROM TABUNIDADE WHERE CODLO = '020102'",
         QVariant()},
        {1, 1, Qt::Key_F2, "Identificador", "9", "   Tipo de Conta Bancária",
         "SELECT TIPO_QV FROM DESCON WHERE CONTA = 2", QStringLiteral("9")},
        {1, 0, Qt::Key_F3, "Identificador", "3", "   Classificação de Conta Bancária",
         "SELECT CLASS_QV FROM DESCON WHERE CONTA = 1", QStringLiteral("3")},
        {2, 0, Qt::Key_F2, "DESDOBRO", "001", "   Listagem de Vinculos do NOVRA",
         "SELECT VINCULO_TCE FROM VINCODIGO WHERE VINCODIGO = '110000'",
         QStringLiteral("010101001")},
        {2, 1, 0, nullptr, "0202070", nullptr,
         "SELECT VINCULO_TCE FROM VINCODIGO WHERE VINCODIGO = '220000'", QStringLiteral("0202070")},
        {3, 1, Qt::Key_F2, "Identificador", "7", "   Tipo de Ficha Extra",
         "SELECT TIPO_TCE FROM EXTRA WHERE EXTRA = 2 AND SALDO_INICIAL = 0.1 AND CREDIT = 2203.37",
         7},
        {3, 0, 0, nullptr, "", nullptr, "SELECT TIPO_TCE FROM EXTRA WHERE EXTRA = 1", QVariant()},
        {4, 0, Qt::Key_F2, "Codigo", "9172.02.01.01.05.00.00", "   Listagem de Receitas de Dedução",
         "SELECT COD_TCE FROM RECORC_DEDUCOES WHERE CODRE_REF = '9510.01' AND FICHA = 101",
         QStringLiteral("9172.02.01.01.05.00.00")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(ts[size_t(c.tela)].nome) + " " + c.codigo);
        // Each case on the fixture as loaded.
        db.exec(
            QStringLiteral("UPDATE RECORC_DEDUCOES SET COD_TCE = NULL WHERE CODRE_REF <> "
                           "'9510.04'"));
        const Tela& t = ts[size_t(c.tela)];
        TFrmMapeamento& j = abre(t);
        j.BtnAlterar->click();
        // For the deductions the row is found by its account, whatever the order.
        int linha = c.linha;
        if (c.tela == 4) {
            // recNo counts from 1, so the grid row is one less.
            ASSERT_TRUE(cds().locate(QStringLiteral("CODRE_REF"), {QStringLiteral("9510.01")}));
            linha = cds().recNo() - 1;
        }
        // Makes the case's row current, so the key and the check act on it.
        cds().setRecNo(linha + 1);
        if (c.tecla) {
            QString titulo;
            escolhe(c.campo, QLatin1String(c.codigo), &titulo);
            // Opens the look-up, which the handler from escolhe answers.
            key(j.DBGrid1, c.tecla);
            EXPECT_EQ(titulo, u(c.consulta));
            // The choice puts the row in edit state without posting it.
            EXPECT_EQ(cds().state(), DataSetState::Edit);
        } else {
            ASSERT_TRUE(poe(linha, t.colunaMapeamento, QLatin1String(c.codigo)));
        }
        dialogos.clear();
        j.BtnOk->click();
        EXPECT_TRUE(dialogos.records().empty()) << dialogos.texts().front().toStdString();
        EXPECT_FALSE(j.EmEdicao());
        const QVariant lido = valor(QLatin1String(c.leitura));
        // A null expectation means the column must be NULL, not an empty string.
        if (c.esperado.isNull())
            EXPECT_TRUE(lido.isNull()) << lido.toString().toStdString();
        else
            EXPECT_EQ(lido.toString(), c.esperado.toString());
    }
}

TEST_F(MapeamentoTest, ARowChangedMeanwhileFailsStoresNothingAndStaysPending) {
    const std::vector<Tela> ts = telas();
    struct Caso {
        int tela;
        const char* outro;  // the second user's change of the first row
        const char* leitura;
    };
    const Caso casos[] = {
        {0, "UPDATE TABUNIDADE SET NOME = 'OUTRO' WHERE CODLO = '010101'",
         "SELECT COUNT(*) FROM TABUNIDADE WHERE CODAUDESP = 5"},
        {1, "UPDATE DESCON SET NOME = 'OUTRO' WHERE CONTA = 1",
         "SELECT COUNT(*) FROM DESCON WHERE TIPO_QV = '5'"},
        {2, "UPDATE VINCODIGO SET VINCODIGONOME = 'OUTRO' WHERE VINCODIGO = '110000'",
         "SELECT COUNT(*) FROM VINCODIGO WHERE VINCULO_TCE = '5'"},
        {3, "UPDATE EXTRA SET SALDO = 1.01 WHERE EXTRA = 1",
         "SELECT COUNT(*) FROM EXTRA WHERE TIPO_TCE = 5"},
        {4, "UPDATE RECORC_DEDUCOES SET COD_TCE = 'X' WHERE CODRE_REF = '9510.01'",
         "SELECT COUNT(*) FROM RECORC_DEDUCOES WHERE COD_TCE = '5'"},
    };
    for (const Caso& c : casos) {
        const Tela& t = ts[size_t(c.tela)];
        SCOPED_TRACE(t.nome);
        TFrmMapeamento& j = abre(t);
        j.BtnAlterar->click();
        // Row 0 is changed first, except for deductions, where the 9510.01 row is located because
        // the order is not fixed.
        int primeira = 0;
        if (c.tela == 4) {
            ASSERT_TRUE(cds().locate(QStringLiteral("CODRE_REF"), {QStringLiteral("9510.01")}));
            primeira = cds().recNo() - 1;
        }
        const int outra = primeira == 0 ? 1 : 0;
        ASSERT_TRUE(poe(primeira, t.colunaMapeamento, QStringLiteral("5")));
        // Two rows changed, so two changes are pending.
        ASSERT_TRUE(poe(outra, t.colunaMapeamento, QStringLiteral("5")));
        {
            const auto conexao = db.connect();
            // Another connection changes the first row's own data in its own block, before the
            // save.
            plat::FbStatement(*conexao).execute(QLatin1String(c.outro));
        }
        dialogos.clear();
        j.BtnOk->click();
        ASSERT_EQ(dialogos.records().size(), 1u);
        // The save fails with the screen's own text and an error icon.
        EXPECT_EQ(dialogos.records()[0].text, QLatin1String(t.falha));
        EXPECT_EQ(dialogos.records()[0].icon, plat::MsgIcon::Error);
        EXPECT_TRUE(j.EmEdicao());
        // Both changes stay pending, and the count of 0 below shows the untouched row was not
        // written either: the save stores all rows or none.
        EXPECT_EQ(cds().changeCount(), 2);
        EXPECT_EQ(valor(QLatin1String(c.leitura)).toInt(), 0);
    }
}

TEST_F(MapeamentoTest, UnitIdentifiersOfTheListAreAcceptedOthersRefused) {
    struct Caso {
        const char* digitado;
        bool aceito;
    };
    // Identifiers 1 to 14 pass, matching the 14 entries of the identifier look-up. 0, 15 and -1
    // are refused.
    const Caso casos[] = {{"13", true}, {"14", true},  {"1", true},
                          {"0", false}, {"15", false}, {"-1", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        // Accepted cases store their value, so the unit is cleared before each case.
        db.exec(QStringLiteral("UPDATE TABUNIDADE SET CODAUDESP = NULL WHERE CODLO = '020101'"));
        TFrmUnidOrc& j = abre<TFrmUnidOrc>();
        j.BtnAlterar->click();
        // Record 2 is the grid's row 1, unit 020101 in the sorted list 010101, 020101, 020102.
        cds().setRecNo(2);
        ASSERT_TRUE(poe(1, 2, QLatin1String(c.digitado)));
        dialogos.clear();
        j.BtnOk->click();
        const QVariant lido =
            valor(QStringLiteral("SELECT CODAUDESP FROM TABUNIDADE "
                                 "WHERE CODLO = '020101'"));
        if (c.aceito) {
            EXPECT_TRUE(dialogos.records().empty());
            EXPECT_EQ(lido.toInt(), QString::fromLatin1(c.digitado).toInt());
            // Nothing else to check for an accepted value.
            continue;
        }
        ASSERT_EQ(dialogos.records().size(), 1u);
        EXPECT_EQ(dialogos.records()[0].text, u("Identificador Inválido!"));
        EXPECT_EQ(dialogos.records()[0].icon, plat::MsgIcon::Warning);
        EXPECT_TRUE(lido.isNull());
        EXPECT_TRUE(j.EmEdicao());
        EXPECT_EQ(cds().state(), DataSetState::Edit);
        // Moving to another row warns again and keeps the row.
        dialogos.clear();
        // Trying to leave the row repeats the warning and keeps the current record at 2.
        j.DBGrid1->setCurrentIndex(modelo().index(0, 2));
        EXPECT_EQ(dialogos.texts(), std::vector<QString>{u("Identificador Inválido!")});
        EXPECT_EQ(cds().recNo(), 2);
        // Cancelar reloads the rows from the database.
        {
            const auto outro = db.connect();
            // Renamed from outside, so the check after Cancel shows the rows were read again.
            plat::FbStatement(*outro).execute(
                QStringLiteral("UPDATE TABUNIDADE SET NOME = 'RENOMEADA' WHERE CODLO = '010101'"));
        }
        j.BtnCancel->click();
        EXPECT_EQ(cds().state(), DataSetState::Browse);
        EXPECT_EQ(modelo().cellText(1, 2), QString());
        // The rename made through the other connection is now visible in the grid.
        EXPECT_EQ(modelo().cellText(0, 1), QStringLiteral("RENOMEADA"));
        db.exec(QStringLiteral("UPDATE TABUNIDADE SET NOME = 'SECRETARIA' WHERE CODLO = '010101'"));
    }
}

TEST_F(MapeamentoTest, ALinkStillToBeBrokenDownIsRefusedPickedOrTyped) {
    const QString aviso =
        u("Não é permitido a utilização de vinculo com desdobro 'XXX', "
          "efetue o desdobramento do mesmo!!!");
    TFrmVinculo& j = abre<TFrmVinculo>();
    j.BtnAlterar->click();
    // Record 2 is funding group 02, code 220000, whose link is still NULL.
    cds().setRecNo(2);
    // The look-up lists the links of every year.
    int listados = 0;
    dialogos.onModal([&](QDialog& d) {
        auto& consulta = dynamic_cast<TFrmListaVinculo&>(d);
        activate(&consulta);
        listados = consulta.Registros().recordCount();
        consulta.Registros().locate(QStringLiteral("DESDOBRO"), {QStringLiteral("XXX")});
        consulta.BtnOk->click();
        return d.result();
    });
    dialogos.clear();
    key(j.DBGrid1, Qt::Key_F2);
    // All three link rows of the fixture, both years together.
    EXPECT_EQ(listados, 3);
    ASSERT_EQ(dialogos.records().size(), 2u);  // the look-up, then the box
    EXPECT_EQ(dialogos.records()[1].text, aviso);
    EXPECT_EQ(dialogos.records()[1].caption, u("Atenção"));
    EXPECT_EQ(dialogos.records()[1].icon, plat::MsgIcon::Warning);
    // The refused pick is not written into the row: no edit state, no pending change.
    EXPECT_EQ(cds().state(), DataSetState::Browse);
    EXPECT_EQ(cds().changeCount(), 0);

    // Typed: refused at the post, the row kept in edit state, nothing written.
    ASSERT_TRUE(poe(1, 3, QStringLiteral("010101XXX")));
    dialogos.clear();
    j.BtnOk->click();
    EXPECT_EQ(dialogos.texts(), std::vector<QString>{aviso});
    EXPECT_EQ(cds().state(), DataSetState::Edit);
    EXPECT_TRUE(j.EmEdicao());
    EXPECT_TRUE(valor(QStringLiteral("SELECT VINCULO_TCE FROM VINCODIGO WHERE VINCODIGO = "
                                     "'220000'"))
                    .isNull());
    // Another code passes.
    ASSERT_TRUE(poe(1, 3, QStringLiteral("010101000")));
    dialogos.clear();
    j.BtnOk->click();
    EXPECT_TRUE(dialogos.records().empty());
    EXPECT_EQ(valor(QStringLiteral("SELECT VINCULO_TCE FROM VINCODIGO WHERE VINCODIGO = "
                                   "'220000'"))
                  .toString(),
              QStringLiteral("010101000"));
}

TEST_F(MapeamentoTest, LookUpsListTheirFixedCodes) {
    struct Caso {
        int tag;
        const char* coluna;
        int linhas;
        const char* primeiro;
        const char* ultimo;
    };
    // By tag: 14 identifiers 01 to 14, six types, four classifications, seven extra types, and an
    // empty list for tag 4.
    const Caso casos[] = {{0, "Identificador", 14, "01", "14"},
                          {1, "Tipo", 6, "1", "9"},
                          {2, "Classif.", 4, "1", "9"},
                          {3, "Tipo", 7, "1", "7"},
                          {4, "Identificador", 0, nullptr, nullptr}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tag);
        // Built directly with a tag instead of opened from a screen, so its rows can be read
        // without a modal loop.
        TFrmLocIdentificador consulta(db.connection(), c.tag);
        activate(&consulta);
        plat::RecordSet& r = consulta.Registros();
        EXPECT_EQ(r.recordCount(), c.linhas);
        EXPECT_EQ(consulta.DBGrid1->Modelo()->headerData(0, Qt::Horizontal).toString(),
                  u(c.coluna));
        EXPECT_EQ(consulta.DBGrid1->Modelo()->headerData(1, Qt::Horizontal).toString(),
                  u("Descrição"));
        // An empty list has no first or last code to check.
        if (!c.linhas) continue;
        // Identificador reads the code of the current row, the first after opening and the last
        // after last().
        EXPECT_EQ(consulta.Identificador(), QLatin1String(c.primeiro));
        r.last();
        EXPECT_EQ(consulta.Identificador(), QLatin1String(c.ultimo));
    }

    // The deduction codes, in the list's order, and the revenue named below.
    TFrmReceitaDed& j = abre<TFrmReceitaDed>();
    j.BtnAlterar->click();
    ASSERT_TRUE(cds().locate(QStringLiteral("CODRE_REF"), {QStringLiteral("9510.01")}));
    QString rotulo;
    std::vector<QString> codigos;
    dialogos.onModal([&](QDialog& d) {
        auto& consulta = dynamic_cast<TFrmListaReceitaDeducao&>(d);
        activate(&consulta);
        // The label names the revenue of the current deduction row, code and name.
        rotulo = consulta.lblReceita->text();
        plat::RecordSet& r = consulta.Registros();
        for (r.first(); !r.eof(); r.next())
            codigos.push_back(r.fieldByName(QStringLiteral("Codigo")).asString() +
                              QLatin1Char(' ') + r.fieldByName(QStringLiteral("Tipo")).asString());
        // Closed as Rejected, so nothing is written to the deduction row.
        return int(QDialog::Rejected);
    });
    key(j.DBGrid1, Qt::Key_F2);
    EXPECT_EQ(rotulo, QStringLiteral("R1 - COTA FPM"));
    // The list is fixed at 18 codes. The first is of type S, and the ones checked further down are
    // of type A.
    ASSERT_EQ(codigos.size(), 18u);
    EXPECT_EQ(codigos.front(), QStringLiteral("9170.00.00.00.00.00.00 S"));
    EXPECT_EQ(codigos[5], QStringLiteral("9172.01.01.02.06.00.00 A"));
    EXPECT_EQ(codigos.back(), QStringLiteral("9172.02.01.04.05.00.00 A"));
    EXPECT_EQ(cds().changeCount(), 0);  // cancelled: nothing written
}

TEST_F(MapeamentoTest, KeysEscapeAndBadNumbers) {
    TFrmExtra& j = abre<TFrmExtra>();
    // F2 in browse mode opens nothing.
    key(j.DBGrid1, Qt::Key_F2);
    key(j.DBGrid1, Qt::Key_F3);
    EXPECT_TRUE(dialogos.records().empty());
    j.BtnAlterar->click();
    // A number that is not whole: the field's Portuguese message, the row stays in edit.
    dialogos.clear();
    // The cell refuses a number that is not whole. The field's message quotes the text typed.
    EXPECT_FALSE(poe(0, 4, QStringLiteral("2,5")));
    ASSERT_EQ(dialogos.records().size(), 1u);
    EXPECT_TRUE(dialogos.records()[0].text.contains(QStringLiteral("2,5")))
        << dialogos.records()[0].text.toStdString();
    // A whole number is accepted and leaves the row in edit state.
    ASSERT_TRUE(poe(0, 4, QStringLiteral("4")));
    EXPECT_EQ(cds().state(), DataSetState::Edit);
    // Esc cancels the edit, a second Esc closes the window.
    key(j.DBGrid1, Qt::Key_Escape);
    EXPECT_FALSE(j.EmEdicao());
    EXPECT_EQ(cds().changeCount(), 0);
    EXPECT_TRUE(j.isVisible());
    key(j.DBGrid1, Qt::Key_Escape);
    EXPECT_FALSE(j.isVisible());
    EXPECT_EQ(valor(QStringLiteral("SELECT TIPO_TCE FROM EXTRA WHERE EXTRA = 1")).toInt(), 2);
}

TEST_F(MapeamentoTest, ANonWholeNumberKeepsTheRowInEditWithItsText) {
    TFrmExtra& j = abre<TFrmExtra>();
    j.BtnAlterar->click();
    // Reads the open cell editor's text.
    const auto texto = [&] { return controlstest::editorText(j.DBGrid1->Editor()); };
    // However the user leaves the cell: the field's message, the text stays in the open
    // cell, the row in edit state, nothing written.
    const std::pair<const char*, std::function<void()>> saidas[] = {
        {"Down", [&] { key(j.DBGrid1->Editor(), Qt::Key_Down); }},
        {"Enter", [&] { key(j.DBGrid1->Editor(), Qt::Key_Return); }},
        {"Tab", [&] { key(j.DBGrid1->Editor(), Qt::Key_Tab); }},
        {"a click on another row",
         [&] {
             const QRect r = j.DBGrid1->visualRect(modelo().index(1, 2));
             controlstest::click(j.DBGrid1->viewport(), r.center());
         }},
        {"Confirmar",
         [&] {
             j.BtnOk->setFocus();
             j.BtnOk->click();
         }},
    };
    for (const auto& [saida, sai] : saidas) {
        SCOPED_TRACE(saida);
        // The loop returns to the same cell each time, because each exit is expected to leave it
        // there.
        j.DBGrid1->setCurrentIndex(modelo().index(0, 4));
        controlstest::typeIntoCell(j.DBGrid1, QStringLiteral("2,5"));
        ASSERT_EQ(texto(), QStringLiteral("2,5"));
        dialogos.clear();
        // Each way of leaving is tried on the same text. Every one must raise the message once and
        // keep the editor open on that cell.
        sai();
        QApplication::processEvents();
        ASSERT_EQ(dialogos.records().size(), 1u);
        EXPECT_TRUE(dialogos.records()[0].text.contains(QStringLiteral("2,5")))
            << dialogos.records()[0].text.toStdString();
        EXPECT_EQ(texto(), QStringLiteral("2,5"));
        EXPECT_EQ(QApplication::focusWidget(), j.DBGrid1->Editor());
        EXPECT_EQ(j.DBGrid1->currentIndex(), modelo().index(0, 4));
        EXPECT_EQ(cds().state(), DataSetState::Edit);
        EXPECT_TRUE(j.EmEdicao());
        // Esc drops the text.
        key(j.DBGrid1->Editor(), Qt::Key_Escape);
        // After Esc no editor is left open.
        EXPECT_EQ(j.DBGrid1->Editor(), nullptr);
    }
    // Corrected, it is stored.
    controlstest::typeIntoCell(j.DBGrid1, QStringLiteral("5"));
    dialogos.clear();
    j.BtnOk->click();
    EXPECT_TRUE(dialogos.records().empty());
    EXPECT_FALSE(j.EmEdicao());
    EXPECT_EQ(valor(QStringLiteral("SELECT TIPO_TCE FROM EXTRA WHERE EXTRA = 1")).toInt(), 5);
}

TEST_F(MapeamentoTest, CellAndGridColoursWhileEditing) {
    // Samples a point 3 pixels inside the cell's right edge at its vertical centre, after pending
    // paints have run.
    const auto pixel = [&](TFrmMapeamento& j, int linha, int coluna) {
        QApplication::processEvents();
        const QImage img = j.DBGrid1->viewport()->grab().toImage();
        const QRect r = j.DBGrid1->visualRect(modelo().index(linha, coluna));
        return QColor(img.pixel(r.right() - 3, r.center().y()));
    };
    // Samples near the bottom-right corner of the viewport, which the enlarged window leaves
    // outside any row.
    const auto vazio = [&](TFrmMapeamento& j) {
        QApplication::processEvents();
        const QImage img = j.DBGrid1->viewport()->grab().toImage();
        return QColor(img.pixel(img.width() - 5, img.height() - 5));
    };
    // Bank accounts: the type filled green, the classification empty light red; the grid
    // white while editing.
    TFrmContaBancaria& c = abre<TFrmContaBancaria>();
    // Widened so that columns 6 and 7 and an empty area below the rows all fit on screen.
    c.resize(1200, 500);
    c.BtnAlterar->click();
    // Moves the current cell to row 1, so the row 0 cells are painted with their non-current
    // colours.
    c.DBGrid1->setCurrentIndex(modelo().index(1, 0));
    EXPECT_EQ(pixel(c, 0, 6), QColor(0xC0, 0xDC, 0xC0));
    EXPECT_EQ(pixel(c, 0, 7), QColor(0xFF, 0x80, 0x80));
    EXPECT_EQ(vazio(c), CorJanela());
    // The current cell: orange when filled, pure red when empty.
    c.DBGrid1->setCurrentIndex(modelo().index(0, 6));
    EXPECT_EQ(pixel(c, 0, 6), QColor(0xFF, 0xB6, 0x6C));
    c.DBGrid1->setCurrentIndex(modelo().index(0, 7));
    EXPECT_EQ(pixel(c, 0, 7), QColor(0xFF, 0x00, 0x00));

    // Units: the grid keeps the button face while editing.
    TFrmUnidOrc& uo = abre<TFrmUnidOrc>();
    // Before edit mode the grid uses the active-grid colour, and in edit mode the button-face
    // colour. The grid stays enabled.
    EXPECT_EQ(CorDeFundo(uo.DBGrid1), CorGradeAtiva());
    uo.BtnAlterar->click();
    EXPECT_EQ(vazio(uo), CorFaceBotao());
    EXPECT_TRUE(uo.DBGrid1->isEnabled());

    // Deductions: the colours of a list, the code not coloured by its content.
    TFrmReceitaDed& rd = abre<TFrmReceitaDed>();
    // Asks the model for a cell's colours directly, without painting, for a given row, column and
    // selection state.
    const auto cor = [&](int linha, int coluna, bool selecionada) {
        return modelo().cellColors(modelo(), {linha, coluna, selecionada, false}).background;
    };
    // Rows 0 and 1 get different backgrounds, and a selected cell a third one, whatever the code
    // holds.
    EXPECT_EQ(cor(0, 4, false), QColor(0xEF, 0xEF, 0xE6));
    EXPECT_EQ(cor(1, 4, false), QColor(0xF7, 0xF7, 0xEF));
    EXPECT_EQ(cor(0, 4, true), QColor(0xF7, 0xDE, 0x9C));
    (void)rd;
}
