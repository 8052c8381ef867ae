// The bank-account register, the transfers and the extra-budget movements written by the
// generation module against a fixture municipality: the second bimester of 2024 for one
// entity, compared byte for byte with the expected files under both decimal separators, with
// their error-log rows and lines; the closing period's years and consolidation.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "ArquivoTeste.h"
#include "generator/DmGerador.h"
#include "platform/FormatSettings.h"

namespace {

// The fixture folder is a literal joined at compile time from the NOVRA_FIXTURES_DIR macro and
// "/contas/".
const QString kFixtures = QStringLiteral(NOVRA_FIXTURES_DIR "/contas/");
// The order follows gerarTres, so the closing test reads the list lines by index 0, 1 and 2 in
// this order, and kArquivos[0] is the register file.
const char* const kArquivos[] = {"ContaDisponibilidade.xml", "Transferencias.xml",
                                 "RecDespExtraOrcamentarias.xml"};

class ContasBancarias : public testegerador::ArquivosDaFamilia {
protected:
    ContasBancarias() : ArquivosDaFamilia(kFixtures) {}

    // Each test starts from the module loaded for the year 2024, with 10 May 2024 as the run's
    // date.
    void SetUp() override { carregarModulo(2024, QDate(2024, 5, 10)); }

    // The entity is always "1", and the year is passed to definirPeriodo as text.
    void periodo(const QString& bim, int ano, const QString& dtini, const QString& dtfim) {
        definirPeriodo(bim, QString::number(ano), QStringLiteral("1"), dtini, dtfim);
    }

    // The call order decides the order of the list lines and of the error-log rows that the tests
    // expect.
    void gerarTres() {
        dm->geraContaDisponibilidade();
        dm->geraTransferencias();
        dm->geraRecDespExtraOrcamentarias();
    }

    void conferir(const QString& arquivo) {
        ArquivosDaFamilia::conferir(QStringLiteral("bimestre2024_entidade1/"), arquivo);
    }
};

// Builds an impeditive log row, e.g. linhaLog("Transferencias.xml", "P", "C") gives
// "Transferencias.xml|Impeditivo|P|C".
QString linhaLog(const char* arquivo, const QString& problema, const QString& correcao) {
    return QLatin1String(arquivo) + QStringLiteral("|Impeditivo|") + problema + u'|' + correcao;
}

TEST_F(ContasBancarias, SecondBimesterOf2024ForOneEntityUnderBothSeparators) {
    // Each pass runs the whole generation under one decimal separator, with the other character as
    // the grouping separator, e.g. ',' decimal and '.' grouping. The expected files are the same
    // under both.
    for (const QChar sep : {QLatin1Char(','), QLatin1Char('.')}) {
        SCOPED_TRACE(sep.toLatin1());
        plat::ScopedSeparators separadores(
            sep, sep == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(','));
        // The list is emptied each pass, so the second pass sees its own three lines and not six.
        lista.clear();
        dm->CdsLog().close();
        periodo(QStringLiteral("02"), 2024, QStringLiteral("01.03.2024"),
                QStringLiteral("30.04.2024"));
        gerarTres();
        for (const char* a : kArquivos) conferir(QLatin1String(a));
        // All three files carry the impeditive status, because every expected log row below is of
        // type Impeditivo.
        EXPECT_EQ(linhas(),
                  (QStringList{"ContaDisponibilidade.xml|Arquivo com Erros Impeditivos|5",
                               "Transferencias.xml|Arquivo com Erros Impeditivos|3",
                               "RecDespExtraOrcamentarias.xml|Arquivo com Erros Impeditivos|8"}));

        const QString tipoConta =
            QStringLiteral("Clique no botão \"Tipo Conta Banc.\" no Módulo Gerador e informe!!!");
        const QString banco = QStringLiteral(
            "Entre no Módulo Contas, informe o Banco e a Agência da Conta Bancária e efetue o "
            "acerto.");
        const QString tipoExtra =
            QStringLiteral("Clique no botão \"Tipo Extra\" no Módulo Gerador e informe!!!");
        // Account 5555-5 has neither bank nor agency code. It yields the same two rows in each
        // file that names it: bank first, then agency.
        const auto semBanco = [&](const char* arquivo) {
            return QStringList{
                linhaLog(
                    arquivo,
                    QStringLiteral("Código do Banco da Conta Bancária inválido (Conta: 5555-5)"),
                    banco),
                linhaLog(
                    arquivo,
                    QStringLiteral("Código da Agência da Conta Bancária inválido (Conta: 5555-5)"),
                    banco)};
        };
        // The rows follow the producers' run order: the register's type and class rows for account
        // 0006-9 come first. Within the extra-budget file, the commitment 104 row comes before the
        // bank rows and the revenue 5003 row after them.
        QStringList esperado{
            linhaLog("ContaDisponibilidade.xml",
                     QStringLiteral("Tipo (TCE) da Conta Bancária não Informado (Conta: 0006-9)"),
                     tipoConta),
            linhaLog("ContaDisponibilidade.xml",
                     QStringLiteral(
                         "Classificação (TCE) da Conta Bancária não Informado (Conta: 0006-9)"),
                     tipoConta)};
        esperado << semBanco("ContaDisponibilidade.xml") << semBanco("Transferencias.xml")
                 << linhaLog("RecDespExtraOrcamentarias.xml",
                             QStringLiteral(
                                 "Classificação (TCE) da Ficha Extra não Informado (Empenho: 104)"),
                             tipoExtra)
                 << semBanco("RecDespExtraOrcamentarias.xml")
                 << linhaLog(
                        "RecDespExtraOrcamentarias.xml",
                        QStringLiteral(
                            "Classificação (TCE) da Ficha Extra não Informado (Receita: 5003)"),
                        tipoExtra);
        EXPECT_EQ(log(), esperado);
    }
}

// The closing period: no register before 2020, no movements before 2021; the register of a
// consolidated closing lists every entity's accounts, the movements stay the entity's. The
// fixture's movements are dated 2024: the year decides the rule, the dates the rows.
TEST_F(ContasBancarias, ClosingPeriodByYearAndConsolidation) {
    // Column 3 of each list line is compared as text. In 2019 every file has 0 records, in 2020
    // only the register has records, and from 2021 all three do. Consolidation adds one account (6
    // against 5) and leaves the movements unchanged.
    const struct {
        int ano;
        bool consolidado;
        const char* contas;
        const char* transferencias;
        const char* extra;
    } casos[] = {{2019, false, "0", "0", "0"},
                 {2020, false, "5", "0", "0"},
                 {2021, false, "5", "4", "10"},
                 {2021, true, "6", "4", "10"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ano);
        SCOPED_TRACE(c.consolidado);
        lista.clear();
        periodo(QStringLiteral("07"), c.ano, QStringLiteral("01.01.2024"),
                QStringLiteral("31.12.2024"));
        // The flag is set on every case, so the consolidated case does not carry over to other
        // cases.
        dm->remessa7Consolidado = c.consolidado;
        gerarTres();
        ASSERT_EQ(lista.topLevelItemCount(), 3);
        EXPECT_EQ(lista.topLevelItem(0)->text(3), QLatin1String(c.contas));
        EXPECT_EQ(lista.topLevelItem(1)->text(3), QLatin1String(c.transferencias));
        EXPECT_EQ(lista.topLevelItem(2)->text(3), QLatin1String(c.extra));
        // Each file must exist even when its count is 0.
        for (const char* a : kArquivos)
            EXPECT_TRUE(QFile::exists(dm->Caminho + QLatin1String(a))) << a;
    }
}

// The bank rule on codes that are none: "00000" and a row naming the account, the run going
// on; a cash account's codes are never read.
TEST_F(ContasBancarias, BankAndAgencyCodesThatAreNone) {
    // Each case gives the plan account, the raw bank and agency text, the five-digit codes
    // expected in the XML, and whether an error row is expected for each code. For example, " 12 "
    // is written as "00012" and "12.3-4" as "01234". "1.5" is refused as a bank code, while "AG 7"
    // gives agency "00007". Account 311110200 writes "00000" for both codes with no row.
    const struct {
        const char* balco;
        const char* banco;
        const char* agencia;
        const char* codBanco;
        const char* codAgencia;
        bool erroBanco;
        bool erroAgencia;
    } casos[] = {
        {"111111901", "7", "0001", "00007", "00001", false, false},
        {"111111901", " 12 ", "12.3-4", "00012", "01234", false, false},
        {"111111901", "ABC", "", "00000", "00000", true, true},
        {"111111901", "1.5", "AG 7", "00000", "00007", true, false},
        // Beyond 32 bits; eight digits are a number, cut to five.
        {"111111901", "-1", "9876543210", "00000", "00000", true, true},
        {"111111901", "237", "12345678", "00237", "12345", false, false},
        {"311110200", "XX", "YY", "00000", "00000", false, false},
    };
    // Only the inserted accounts remain, numbered 101 to 107 in table order.
    db.exec(QStringLiteral("DELETE FROM DESCON"));
    int conta = 100;
    for (const auto& c : casos)
        db.exec(
            QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BALCO, BALCO_TCE, BANCO, "
                           "AGENCIA, TIPO_QV, CLASS_QV) VALUES (?, 1, ?, '1', ?, ?, '2', '1')"),
            {++conta, QLatin1String(c.balco), QLatin1String(c.banco), QLatin1String(c.agencia)});
    periodo(QStringLiteral("02"), 2024, QStringLiteral("01.03.2024"), QStringLiteral("30.04.2024"));
    dm->geraContaDisponibilidade();

    const QString xml =
        QString::fromLatin1(testegerador::ler(dm->Caminho + QLatin1String(kArquivos[0])));
    // The pattern expects CRLF between the two elements, so each match pairs one account's bank
    // code with its agency code.
    static const QRegularExpression codigos(QStringLiteral(
        "<CodBanco>([^<]*)</CodBanco>\\r\\n<CodAgenciaBanco>([^<]*)</CodAgenciaBanco>"));
    QStringList escritos, esperados, errosEsperados;
    // The matches come out in file order, which the comparison requires to be the insertion order.
    for (auto m = codigos.globalMatch(xml); m.hasNext();) {
        const auto r = m.next();
        escritos << r.captured(1) + u'/' + r.captured(2);
    }
    const QString correcao = QStringLiteral(
        "Entre no Módulo Contas, informe o Banco e a Agência da Conta Bancária e efetue o acerto.");
    // The counter restarts at 100, so the numbers in the rows match the accounts inserted above.
    conta = 100;
    for (const auto& c : casos) {
        esperados << QLatin1String(c.codBanco) + u'/' + QLatin1String(c.codAgencia);
        const QString numero = QString::number(++conta);
        // For one account, the bank row is expected before the agency row.
        if (c.erroBanco)
            errosEsperados << linhaLog("ContaDisponibilidade.xml",
                                       QStringLiteral("Código do Banco da Conta Bancária inválido "
                                                      "(Conta: ") +
                                           numero + u')',
                                       correcao);
        if (c.erroAgencia)
            errosEsperados << linhaLog("ContaDisponibilidade.xml",
                                       QStringLiteral("Código da Agência da Conta Bancária "
                                                      "inválido (Conta: ") +
                                           numero + u')',
                                       correcao);
    }
    EXPECT_EQ(escritos, esperados);
    EXPECT_EQ(log(), errosEsperados);
}

}  // namespace
