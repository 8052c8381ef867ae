// The statements of the structure files against a real suite database: which codes each file
// lists at the initial budget and at the other periods.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "generator/producers/EstruturaConsultas.h"
#include "platform/FbStatement.h"
#include "platform/Value.h"
#include "support/TempDatabase.h"

using testsupport::TempDatabase;

namespace {

// Two entities, their codes, and a small budget, plan and appropriation set:
// - budget lines (DESORC): entity 1 power 01 unit 01.02.01, function 04, sub-function 122,
//   programme 0001, activity 2001; entity 2 power 02 unit 02.01.01, function 01, 031, 0002,
//   2002;
// - plan actions: "NV" (any date) power 03 / function 10 / programme 0003 (through the plan's
//   register, CODPROG 30) / project 1003; "IN" whose law took effect on 1 January: power 04,
//   function 12, programme 0004, activity 2004; "IN" effective on 2 January: power 05,
//   function 20, programme 0005, activity 2005 (left out);
// - appropriations (DESDIS): entity 1 power 01 (budgeted), power 06 (not budgeted),
//   power 07 (extra-budget); entity 2 power 02 with a unit code no budget line uses.
class EstruturaConsultas : public ::testing::Test {
protected:
    // Fills the code tables first, then the budget, plan and appropriation rows that refer to
    // them. Each test adds its own rows on top of these, so every expected value in the tests
    // depends on what is inserted here.
    void SetUp() override {
        db.exec(QStringLiteral("INSERT INTO CADCLI (MEXER) VALUES ('2021')"));
        db.exec(
            QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) "
                           "VALUES (1, 'Prefeitura', '12.345.678/0001-90', 1, 5)"));
        db.exec(
            QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) "
                           "VALUES (2, 'Câmara', '98.765.432/0001-10', 8, 12)"));
        // Each of the seven powers gets a TABPODER row named "Poder NN" and one unit, organ 01
        // unit 01. That unit's CODAUDESP is the power read as an integer: "06" gives 6, the
        // IDENTIFICADOR 6 in the expected row "1:06|0101|6|".
        for (const char* p : {"01", "02", "03", "04", "05", "06", "07"}) {
            db.exec(QStringLiteral("INSERT INTO TABPODER (PODER, NOME) VALUES (?, ?)"),
                    {QString::fromLatin1(p), QStringLiteral("Poder ") + QString::fromLatin1(p)});
            db.exec(
                QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP) "
                               "VALUES (?, '01', '01', ?, ?)"),
                {QString::fromLatin1(p), QStringLiteral("Unidade ") + QString::fromLatin1(p),
                 QString::fromLatin1(p).toInt()});
        }
        db.exec(
            QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODAUDESP) "
                           "VALUES ('01', '02', '01', 'Gabinete', 7)"));
        // Function 20 and sub-function 999 are used only by the plan action whose law takes effect
        // on 2 January and by the entity 0 rows added in RowsComeByEntityThenByCode.
        for (const char* f : {"04", "01", "10", "12", "20"})
            db.exec(QStringLiteral("INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES (?, 'F')"),
                    {QString::fromLatin1(f)});
        for (const char* s : {"122", "031", "301", "361", "999"})
            db.exec(QStringLiteral("INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES (?, 'S')"),
                    {QString::fromLatin1(s)});
        for (const char* g : {"0001", "0002", "0003", "0004", "0005"})
            db.exec(QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES (?, 'P')"),
                    {QString::fromLatin1(g)});
        // TIPO 2, 3 and 1 are the values that come out in TIPOPROGRAMA as "2", "0" and "1" in
        // ProjectsMapEntityAndProjectTypes.
        const struct {
            const char* codigo;
            int tipo;
        } projetos[] = {{"2001", 2}, {"2002", 3}, {"1003", 1}, {"2004", 4}, {"2005", 2}};
        for (const auto& p : projetos)
            db.exec(
                QStringLiteral("INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES (?, 'A', ?)"),
                {QString::fromLatin1(p.codigo), p.tipo});
        // Project 2004 is inserted with type 4 and then has its TIPO nulled, so its row expects an
        // empty TIPOPROGRAMA ("1:2004|02|").
        db.exec(QStringLiteral("UPDATE TABPROJATIV SET TIPO = NULL WHERE PROJATIV = '2004'"));

        // One budget line per entity. The CODLO values 0102 and 0201 are the unit codes that the
        // other-period statements compare appropriations against.
        orcamento(1, 1, "01", "02", "01", "0102", "04", "122", "0001", "2001");
        orcamento(2, 2, "02", "01", "01", "0201", "01", "031", "0002", "2002");

        // Two plan laws whose DTINIALT differ by one day. The initial-budget statements take the
        // "IN" action of the first law and not the one of the second.
        db.exec(QStringLiteral(
            "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, DTINIALT) VALUES (1, 'PPA', '01.01.2021')"));
        db.exec(QStringLiteral(
            "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, DTINIALT) VALUES (2, 'PPA', '02.01.2021')"));
        // CODPROG 30, 40 and 50 map to programmes 0003, 0004 and 0005 (g = 3 gives 30 and "0003").
        // Actions carry only CODPROG, so an expected "1:0003" shows that the statement resolved
        // the code through this table.
        for (int g = 3; g <= 5; ++g)
            db.exec(QStringLiteral("INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA) VALUES (?, ?)"),
                    {g * 10, QStringLiteral("000%1").arg(g)});
        // Action 1 is "NV" under the later law and is still listed. Action 2 is "IN" under law 1
        // and is listed. Action 3 is "IN" under law 2 and is not listed.
        acao(1, "NV", 2, "03", "10", "301", 30, "1003");
        acao(2, "IN", 1, "04", "12", "361", 40, "2004");
        acao(3, "IN", 2, "05", "20", "999", 50, "2005");

        dotacao(10, 1, "N", "01", "02", "01", "0102", "04", "122", "0001", "2001");
        dotacao(11, 1, "N", "06", "01", "01", "0601", "10", "301", "0003", "1003");
        dotacao(12, 1, "S", "07", "01", "01", "0701", "12", "361", "0004", "2004");
        dotacao(13, 2, "N", "02", "01", "01", "0299", "01", "031", "0002", "2002");
    }

    // Every code is bound as a Latin-1 string; FICHA and EMPRESA are bound as integers.
    void orcamento(int ficha, int empresa, const char* poder, const char* orgao,
                   const char* unidade, const char* codlo, const char* funcao,
                   const char* subfuncao, const char* programa, const char* projativ) {
        db.exec(QStringLiteral(
                    "INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, "
                    "FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {ficha, empresa, QString::fromLatin1(poder), QString::fromLatin1(orgao),
                 QString::fromLatin1(unidade), QString::fromLatin1(codlo),
                 QString::fromLatin1(funcao), QString::fromLatin1(subfuncao),
                 QString::fromLatin1(programa), QString::fromLatin1(projativ)});
    }

    void dotacao(int ficha, int empresa, const char* extra, const char* poder, const char* orgao,
                 const char* unidade, const char* codlo, const char* funcao, const char* subfuncao,
                 const char* programa, const char* projativ) {
        db.exec(
            QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, "
                           "CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {ficha, empresa, QString::fromLatin1(extra), QString::fromLatin1(poder),
             QString::fromLatin1(orgao), QString::fromLatin1(unidade), QString::fromLatin1(codlo),
             QString::fromLatin1(funcao), QString::fromLatin1(subfuncao),
             QString::fromLatin1(programa), QString::fromLatin1(projativ)});
    }

    // Always inserts for entity 1, organ 01 and unit 01. The bound list follows the column order,
    // so codprog and projativ are bound before codlei and tipo, although the parameters are
    // declared in another order.
    void acao(int codacao, const char* tipo, int codlei, const char* poder, const char* funcao,
              const char* subfuncao, int codprog, const char* projativ) {
        db.exec(QStringLiteral("INSERT INTO PPA_ACOES (CODACAO, EMPRESA, PODER, ORGAO, UNIDADE, "
                               "FUNCAO, SUBFUNCAO, CODPROG, PROJATIV, CODLEI, TIPO_LANC) "
                               "VALUES (?, 1, ?, '01', '01', ?, ?, ?, ?, ?, ?)"),
                {codacao, QString::fromLatin1(poder), QString::fromLatin1(funcao),
                 QString::fromLatin1(subfuncao), codprog, QString::fromLatin1(projativ), codlei,
                 QString::fromLatin1(tipo)});
    }

    // Each row as "EMPRESA:col1|col2..." over the named columns, in the query's order.
    std::vector<QString> rows(const QString& sql, const QStringList& columns) {
        plat::FbStatement st(db.connection());
        st.execute(sql);
        std::vector<QString> out;
        while (st.next()) {
            QStringList values;
            // A null field comes out empty, as the trailing "|" of the expected "1:06|0101|6|"
            // shows for a null CODLO.
            for (const QString& c : columns) values << plat::fieldText(st.value(c));
            // The entity prefix is always read from EMPRESA, so each statement checked must return
            // that column. With no columns, as for sqlInfoRemessa in RowsComeByEntityThenByCode,
            // an entity 0 row reads just "0:".
            out.push_back(plat::fieldText(st.value(QStringLiteral("EMPRESA"))) + QLatin1Char(':') +
                          values.join(QLatin1Char('|')));
        }
        return out;
    }
    // Drops order and duplicates. Tests use rows instead wherever a row listed twice or the order
    // of rows must be noticed.
    std::set<QString> set(const QString& sql, const QStringList& columns) {
        auto r = rows(sql, columns);
        return {r.begin(), r.end()};
    }

    // Each TEST_F builds its own fixture, so each test gets its own TempDatabase object and runs
    // SetUp again.
    TempDatabase db;
};

using Linhas = std::set<QString>;

TEST_F(EstruturaConsultas, InitialBudgetListsTheBudgetAndTheYearsPlanActions) {
    // Budget codes of both entities; the plan's "NV" action and the "IN" action whose law
    // took effect on 1 January; not the one of 2 January.
    struct Caso {
        QString sql;
        QString coluna;
        Linhas esperado;
    } casos[] = {
        {estrutura::sqlFuncao(true), QStringLiteral("CODFUNCAO"), {"1:04", "2:01", "1:10", "1:12"}},
        {estrutura::sqlSubFuncao(true),
         QStringLiteral("CODSUBFUNCAO"),
         {"1:122", "2:031", "1:301", "1:361"}},
        {estrutura::sqlPrograma(true),
         QStringLiteral("CODPROGRAMA"),
         {"1:0001", "2:0002", "1:0003", "1:0004"}},
        {estrutura::sqlProjetoAtividade(true),
         QStringLiteral("CODPROJATIVIDADE"),
         {"1:2001", "2:2002", "1:1003", "1:2004"}},
        {estrutura::sqlOrgao(true),
         QStringLiteral("ORGAO"),
         {"1:01", "2:02", "1:03", "1:04", "1:99", "2:99"}},
    };
    // Function 10 comes from the "NV" action and 12 from the "IN" action of law 1. The organ
    // statement adds a 99 row for each entity, although no table holds power 99.
    for (const auto& c : casos)
        EXPECT_EQ(set(c.sql, {c.coluna}), c.esperado) << c.sql.toStdString();

    // A code that the budget and the plan share is listed once.
    acao(4, "NV", 1, "01", "04", "122", 30, "2001");
    EXPECT_EQ(rows(estrutura::sqlFuncao(true), {QStringLiteral("CODFUNCAO")}).size(), 4u);
    // Still six organs, because the action's power 01 is already the budget's. Entity 1's 99 row
    // is named "EXTRA ORÇAMENTÁRIA".
    const auto orgaos =
        rows(estrutura::sqlOrgao(true), {QStringLiteral("ORGAO"), QStringLiteral("NOME")});
    EXPECT_EQ(orgaos.size(), 6u);
    EXPECT_NE(std::find(orgaos.begin(), orgaos.end(), QStringLiteral("1:99|EXTRA ORÇAMENTÁRIA")),
              orgaos.end());
}

TEST_F(EstruturaConsultas, OtherPeriodsListTheAppropriations) {
    // Organs and units: appropriations that are not extra-budget and that no budget line
    // uses (by power, by unit code); the other files every appropriation.
    EXPECT_EQ(set(estrutura::sqlOrgao(false), {QStringLiteral("ORGAO"), QStringLiteral("NOME")}),
              (Linhas{"1:06|Poder 06"}));
    // Entity 1's row is power 06's unit 01.01, with identifier 6 and an empty CODLO. Entity 2's
    // power 02 is budgeted, yet its unit is listed, because ficha 13's CODLO 0299 matches no
    // budget line. The organ check above leaves power 02 out because it goes by power.
    // Extra-budget ficha 12 appears in neither.
    EXPECT_EQ(set(estrutura::sqlUndOrcamentaria(false, 2021, 0),
                  {QStringLiteral("CODORGAO"), QStringLiteral("CODUNDORCAMENTARIA"),
                   QStringLiteral("IDENTIFICADOR"), QStringLiteral("CODLO")}),
              (Linhas{"1:06|0101|6|", "2:02|0101|2|"}));
    // These files take every appropriation, extra-budget included: 12 comes from ficha 12 and 10
    // from ficha 11.
    EXPECT_EQ(set(estrutura::sqlFuncao(false), {QStringLiteral("CODFUNCAO")}),
              (Linhas{"1:04", "1:10", "1:12", "2:01"}));
    EXPECT_EQ(set(estrutura::sqlPrograma(false), {QStringLiteral("CODPROGRAMA")}),
              (Linhas{"1:0001", "1:0003", "1:0004", "2:0002"}));

    // A budget line without power or unit code must not empty either file.
    db.exec(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA) VALUES (99, 1)"));
    // The budget line just added has no power and no unit code. The counts must stay at one organ
    // and two units, as they were before it.
    EXPECT_EQ(rows(estrutura::sqlOrgao(false), {QStringLiteral("ORGAO")}).size(), 1u);
    EXPECT_EQ(
        rows(estrutura::sqlUndOrcamentaria(false, 2021, 0), {QStringLiteral("CODORGAO")}).size(),
        2u);

    // An appropriation without unit code is not in the budget, though a budget line lacks
    // one too: its unit (power 05, not budgeted either) is listed.
    db.exec(
        QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE) "
                       "VALUES (14, 1, 'N', '05', '01', '01')"));
    // Ficha 14 has no CODLO, and power 05 has no budget line, so its unit 01.01 joins the list
    // next to power 06's.
    EXPECT_EQ(set(estrutura::sqlUndOrcamentaria(false, 2021, 0),
                  {QStringLiteral("CODORGAO"), QStringLiteral("CODUNDORCAMENTARIA")}),
              (Linhas{"1:05|0101", "1:06|0101", "2:02|0101"}));
    // Power 05 joins the organs as well, beside 06.
    EXPECT_EQ(set(estrutura::sqlOrgao(false), {QStringLiteral("ORGAO")}), (Linhas{"1:05", "1:06"}));
}

TEST_F(EstruturaConsultas, ExtraBudgetUnitTakesTheFirstAppropriationByFicha) {
    // Entity 2 gets a second appropriation with a lower FICHA, inserted after the first.
    dotacao(5, 2, "N", "01", "02", "01", "0102", "04", "122", "0001", "2001");
    // Entity 2 now has fichas 4 (extra-budget, CODLO 0701), 5 (CODLO 0102) and 13 (CODLO 0299,
    // from SetUp). The expected extra row carries 0102, so ficha 5 wins over 13 even though it was
    // inserted later, and extra-budget ficha 4 is passed over.
    dotacao(4, 2, "S", "07", "01", "01", "0701", "04", "122", "0001", "2001");
    const QStringList cols{QStringLiteral("CODORGAO"), QStringLiteral("CODUNDORCAMENTARIA"),
                           QStringLiteral("IDENTIFICADOR"), QStringLiteral("CODLO"),
                           QStringLiteral("NOME")};
    // Entity 1's lowest ficha is 10: power 01, organ 02, unit 01, the Gabinete unit with CODAUDESP
    // 7 and CODLO 0102. NOME is the entity's name from TABEMPRESA.
    const QString extra1 = QStringLiteral("1:99|9999|7|0102|Prefeitura");
    const QString extra2 = QStringLiteral("2:99|9999|7|0102|Câmara");
    struct Caso {
        int ano;
        int entidade;
        std::vector<QString> extras;
    } casos[] = {
        {2021, 0, {extra1, extra2}},  // from 2021 every entity
        {2022, 1, {extra1, extra2}},
        {2020, 2, {extra2}},  // before 2021 only the run's entity
        {2020, 0, {}},        // and none for a run of all entities
    };
    for (const auto& c : casos) {
        auto linhas = set(estrutura::sqlUndOrcamentaria(true, c.ano, c.entidade), cols);
        std::vector<QString> extras;
        for (const QString& l : linhas)
            if (l.contains(QStringLiteral("|9999|"))) extras.push_back(l);
        EXPECT_EQ(extras, c.extras) << c.ano << " " << c.entidade;
        // The budget's and the plan's units are there in every case.
        EXPECT_TRUE(linhas.count(QStringLiteral("1:01|0201|7||Gabinete")));
        EXPECT_TRUE(linhas.count(QStringLiteral("1:04|0101|4||Unidade 04")));
    }
}

TEST_F(EstruturaConsultas, ProjectsMapEntityAndProjectTypes) {
    // Entity 1 rows expect IDENTIFICADOR "02" and entity 2's "01". Project types 2, 3, 1 and null
    // come out as "2", "0", "1" and empty.
    EXPECT_EQ(set(estrutura::sqlProjetoAtividade(true),
                  {QStringLiteral("CODPROJATIVIDADE"), QStringLiteral("IDENTIFICADOR"),
                   QStringLiteral("TIPOPROGRAMA")}),
              (Linhas{"1:2001|02|2", "2:2002|01|0", "1:1003|02|1", "1:2004|02|"}));
}

// Every statement orders its rows by entity, then by the file's codes: an entity 0 added
// last, whose CNPJ sorts last, comes first.
TEST_F(EstruturaConsultas, RowsComeByEntityThenByCode) {
    db.exec(
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) "
                       "VALUES (0, 'Consórcio', '99.999.999/0001-99', 1, 3)"));
    // Entity 0 gets a budget line on power 04 and an appropriation on power 05, which no budget
    // line uses. This way both the initial and the other-period statements have an entity 0 row to
    // place.
    orcamento(20, 0, "04", "01", "01", "0401", "20", "999", "0005", "2005");
    dotacao(21, 0, "N", "05", "01", "01", "0501", "20", "999", "0005", "2005");
    const QStringList unidade{QStringLiteral("CODORGAO"), QStringLiteral("CODUNDORCAMENTARIA")};
    struct Caso {
        QString sql;
        QStringList codigos;
    } casos[] = {
        {estrutura::sqlOrgao(true), {QStringLiteral("ORGAO")}},
        {estrutura::sqlOrgao(false), {QStringLiteral("ORGAO")}},
        {estrutura::sqlUndOrcamentaria(true, 2021, 0), unidade},
        {estrutura::sqlUndOrcamentaria(true, 2020, 1), unidade},
        {estrutura::sqlUndOrcamentaria(false, 2021, 0), unidade},
        {estrutura::sqlFuncao(true), {QStringLiteral("CODFUNCAO")}},
        {estrutura::sqlFuncao(false), {QStringLiteral("CODFUNCAO")}},
        {estrutura::sqlSubFuncao(true), {QStringLiteral("CODSUBFUNCAO")}},
        {estrutura::sqlSubFuncao(false), {QStringLiteral("CODSUBFUNCAO")}},
        {estrutura::sqlPrograma(true), {QStringLiteral("CODPROGRAMA")}},
        {estrutura::sqlPrograma(false), {QStringLiteral("CODPROGRAMA")}},
        {estrutura::sqlProjetoAtividade(true), {QStringLiteral("CODPROJATIVIDADE")}},
        {estrutura::sqlProjetoAtividade(false), {QStringLiteral("CODPROJATIVIDADE")}},
        {estrutura::sqlInfoRemessa(), {}},
    };
    for (const auto& c : casos) {
        const auto obtido = rows(c.sql, c.codigos);
        auto esperado = obtido;
        // Re-sorts by the entity number as an integer, so 10 would follow 2, then by the rest of
        // the text. stable_sort keeps equal rows in place, so the comparison fails only when the
        // statement's own order differs.
        std::stable_sort(esperado.begin(), esperado.end(), [](const QString& a, const QString& b) {
            const int ea = a.section(QLatin1Char(':'), 0, 0).toInt();
            const int eb = b.section(QLatin1Char(':'), 0, 0).toInt();
            return ea != eb ? ea < eb
                            : a.section(QLatin1Char(':'), 1) < b.section(QLatin1Char(':'), 1);
        });
        EXPECT_EQ(obtido, esperado) << c.sql.toStdString();
        // ASSERT ends the test on an empty result, so front() below always has a row.
        ASSERT_FALSE(obtido.empty()) << c.sql.toStdString();
        // Entity 0 was inserted last and has the CNPJ that sorts last, so only ordering by entity
        // number puts it first.
        EXPECT_TRUE(obtido.front().startsWith(QStringLiteral("0:"))) << c.sql.toStdString();
    }
}

TEST_F(EstruturaConsultas, HeaderReadsEveryEntityWithItsPeople) {
    // Only entity 2 gets the authority's and accountant's names and CPFs. Entity 1's stay null and
    // come out as four empty fields.
    db.exec(QStringLiteral(
        "UPDATE TABEMPRESA SET NOME_AUTORID = 'Ana', CPF_AUTORID = '012.345.678-90', "
        "NOME_CONT = 'Rui', CPF_CONT = '111.444.777-35' WHERE EMPRESA = 2"));
    // rows keeps the statement's order, so this also checks that entity 1 comes before entity 2.
    EXPECT_EQ(
        rows(estrutura::sqlInfoRemessa(),
             {QStringLiteral("CGC"), QStringLiteral("NOMEGESTOR"), QStringLiteral("CPFGESTOR"),
              QStringLiteral("NOMECONTADOR"), QStringLiteral("CPFCONTADOR")}),
        (std::vector<QString>{"1:12.345.678/0001-90||||",
                              "2:98.765.432/0001-10|Ana|012.345.678-90|Rui|111.444.777-35"}));
}

}  // namespace
