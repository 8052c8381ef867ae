// The execution files up to payment written by the generation module against a fixture
// municipality, compared byte for byte with files computed by hand: the third bimester of
// 2021 (six files), the second bimester of 2019 (the accounting-account elements) and the
// closing of 2020; the commitment number's sequence; the type, modality and document tables;
// the entity filter and the closing periods without records.
#include <gtest/gtest.h>

#include <QStringList>

#include "ArquivoTeste.h"
#include "generator/DmGerador.h"
#include "generator/producers/NumeroEmpenho.h"

namespace {

const QString kFixtures = QStringLiteral(NOVRA_FIXTURES_DIR "/execucao/");

const QStringList kSeis{QStringLiteral("Empenho.xml"),
                        QStringLiteral("Liquidacao.xml"),
                        QStringLiteral("ComprovanteLiquidacao.xml"),
                        QStringLiteral("Pagamento.xml"),
                        QStringLiteral("PagamentoFinanceiro.xml"),
                        QStringLiteral("DepositoPagamento.xml")};

class ExecucaoArquivos : public testegerador::ArquivosDaFamilia {
protected:
    ExecucaoArquivos() : ArquivosDaFamilia(kFixtures) {}

    void carregar(const QString& cenario) {
        rodarScript(QStringLiteral("cadastros.sql"));
        if (!cenario.isEmpty()) rodarScript(cenario);
        iniciarModulo(QDate(2021, 7, 15));
    }

    void periodo(const QString& bim, const QString& ano, const QString& entidade,
                 const QString& dtfim) {
        definirPeriodo(bim, ano, entidade, {}, dtfim);
        arquivosDoBimestre();
    }

    // The six producers in the run's order.
    void gerarSeis() {
        dm->geraEmpenho();
        dm->geraLiquidacao();
        dm->geraComprovanteLiquidacao();
        dm->geraPagamento();
        dm->geraPagamentoFinanceiro();
        dm->geraDepositoPagamento();
    }

    // The one record of Pagamento.xml whose NumProcesso is `empenho`: its liquidation and
    // order numbers (13 digits as written) and, when given, its value.
    void conferirPagamento(int empenho, const char* liquidacao, const char* pagamento,
                           const char* valor = nullptr) const {
        SCOPED_TRACE(empenho);
        const QString arquivo = QStringLiteral("Pagamento.xml");
        const QStringList processos = valores(arquivo, QStringLiteral("NumProcesso"));
        const QString numero = QString::number(empenho).rightJustified(30, '0');
        ASSERT_EQ(processos.count(numero), 1);
        const qsizetype i = processos.indexOf(numero);
        EXPECT_EQ(valores(arquivo, QStringLiteral("NumLiquidacao"))[i],
                  QString::fromLatin1(liquidacao).rightJustified(13, '0'));
        EXPECT_EQ(valores(arquivo, QStringLiteral("NumPagamento"))[i],
                  QString::fromLatin1(pagamento).rightJustified(13, '0'));
        if (valor) {
            EXPECT_EQ(valores(arquivo, QStringLiteral("Valor"))[i], QLatin1String(valor));
        }
    }
};

TEST_F(ExecucaoArquivos, ThirdBimesterOf2021ForOneEntity) {
    carregar(QStringLiteral("bimestre2021.sql"));
    periodo(QStringLiteral("03"), QStringLiteral("2021"), QStringLiteral("1"),
            QStringLiteral("30.06.2021"));
    gerarSeis();
    for (const QString& a : kSeis) conferir(QStringLiteral("BIM032021/"), a);
    EXPECT_EQ(linhas(), (QStringList{"Empenho.xml|Arquivo Gerado com Sucesso|5",
                                     "Liquidacao.xml|Arquivo Gerado com Sucesso|5",
                                     "ComprovanteLiquidacao.xml|Arquivo com Erros Indicativos|5",
                                     "Pagamento.xml|Arquivo Gerado com Sucesso|4",
                                     "PagamentoFinanceiro.xml|Arquivo Gerado com Sucesso|4",
                                     "DepositoPagamento.xml|Arquivo Gerado com Sucesso|1"}));
    EXPECT_EQ(log(),
              (QStringList{"ComprovanteLiquidacao.xml|Indicativo|Autorização da Nota Fiscal não "
                           "pode ser vazio (Empenho: 45 - Liq: 2)|Altere a liquidação e informe "
                           "a Autorização na tela de Nota Fiscal!!!",
                           "ComprovanteLiquidacao.xml|Indicativo|Número de Série da Nota Fiscal "
                           "não pode ser vazio (Empenho: 45 - Liq: 2)|Altere a liquidação e "
                           "informe o Número de Série na tela de Nota Fiscal!!!"}));
}

// Before 2020 the commitments carry the accounting account and 16-digit expense accounts;
// so do the withheld amounts.
TEST_F(ExecucaoArquivos, SecondBimesterOf2019) {
    carregar(QStringLiteral("exercicio2019.sql"));
    periodo(QStringLiteral("02"), QStringLiteral("2019"), QStringLiteral("1"),
            QStringLiteral("30.04.2019"));
    gerarSeis();
    conferir(QStringLiteral("BIM022019/"), QStringLiteral("Empenho.xml"));
    conferir(QStringLiteral("BIM022019/"), QStringLiteral("DepositoPagamento.xml"));
}

// The closing of 2020 lists the whole year's commitments; its payment files have no records.
TEST_F(ExecucaoArquivos, ClosingOf2020) {
    carregar(QStringLiteral("exercicio2020.sql"));
    periodo(QStringLiteral("07"), QStringLiteral("2020"), QStringLiteral("1"),
            QStringLiteral("31.12.2020"));
    gerarSeis();
    for (const char* a :
         {"Empenho.xml", "Pagamento.xml", "PagamentoFinanceiro.xml", "DepositoPagamento.xml"})
        conferir(QStringLiteral("BIM072020/"), QLatin1String(a));
    EXPECT_EQ(linhas(), (QStringList{"Empenho.xml|Arquivo Gerado com Sucesso|1",
                                     "Liquidacao.xml|Arquivo Gerado com Sucesso|1",
                                     "ComprovanteLiquidacao.xml|Arquivo Gerado com Sucesso|1",
                                     "Pagamento.xml|Arquivo sem Registros|0",
                                     "PagamentoFinanceiro.xml|Arquivo sem Registros|0",
                                     "DepositoPagamento.xml|Arquivo sem Registros|0"}));

    // The closing of 2021 has payments; before 2020 the closing has no commitments either.
    // Neither reads the database when it has no records: a period without end date would fail.
    db.exec(QStringLiteral("UPDATE CADCLI SET MEXER = '2019'"));
    lista.clear();
    periodo(QStringLiteral("07"), QStringLiteral("2019"), QStringLiteral("1"), QString());
    gerarSeis();
    for (const QString& l : linhas())
        EXPECT_TRUE(l.endsWith(QLatin1String("|0"))) << l.toStdString();
    EXPECT_EQ(lista.topLevelItemCount(), 6);
}

TEST(NumeroEmpenho, SequenceByTheInstallationsFormat) {
    struct Caso {
        const char* formato;
        qlonglong numero, sequencia;
    } casos[] = {
        {"D", 45, 45},
        {"D", 20210045, 45},
        {"D", 1234567, 4567},
        {"M", 45, 45},
        {"M", 20210045, 45},
        {"M", 1234567, 4567},
        {"P", 45, 45},
        {"P", 20210045, 20210045},
        {"P", 1234567, 1234567},
        {"", 45, 45},
        {"", 20210045, 20210045},
        {"", 1234567, 1234567},
        // Literally inside "D, M": a comma counts, a lower-case letter does not.
        {",", 20210045, 45},
        {"d", 20210045, 20210045},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(getNumeroEmpenho(c.numero, QString::fromLatin1(c.formato)), c.sequencia)
            << c.formato << " " << c.numero;
    EXPECT_EQ(numeroEmpenhoTce(2021, 3, 45, QStringLiteral("P")), QStringLiteral("2021030000045"));
    EXPECT_EQ(numeroEmpenhoTce(2021, 3, 20210045, QStringLiteral("M")),
              QStringLiteral("2021030000045"));
    // Over seven digits the number is kept whole; the field cuts it.
    EXPECT_EQ(numeroEmpenhoTce(2021, 3, 20210045, QStringLiteral("P")),
              QStringLiteral("20210320210045"));
}

TEST_F(ExecucaoArquivos, FormatReadFromTheInstallation) {
    carregar(QString());
    EXPECT_EQ(lerFormatoEmp(db.connection()), QString());
    db.exec(QStringLiteral("INSERT INTO CADCLI (MEXER) VALUES ('2021')"));
    EXPECT_EQ(lerFormatoEmp(db.connection()), QStringLiteral("P"));
    db.exec(QStringLiteral("UPDATE CADCLI SET FORMATO_EMP = 'D'"));
    EXPECT_EQ(lerFormatoEmp(db.connection()), QStringLiteral("D"));
}

// Commitment type and procurement modality, each row of their tables through the database.
TEST_F(ExecucaoArquivos, CommitmentTypeAndModalityTables) {
    carregar(QString());
    db.exec(QStringLiteral("INSERT INTO CADCLI (MEXER, EMPRESA) VALUES ('2021', 1)"));
    db.exec(QStringLiteral(
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (40, 1, 'N', '321110000')"));
    // Parents of annulments.
    for (const auto& [pai, tipo] : {std::pair{900, "GL"}, {901, "ES"}, {902, "OR"}})
        db.exec(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CODIF, "
                               "TPEM) VALUES (?, ?, '2021-01-04', 10, 11, 1, ?)"),
                {pai, pai, QString::fromLatin1(tipo)});
    struct Caso {
        int ficha;
        const char *tpem, *resto;
        double vadem;
        int pai;
        const char *licit, *tipo, *modalidade;
    } casos[] = {
        {40, "XX", "GL", 5, 0, nullptr, "1", "01"},
        {11, "GL", nullptr, 5, 0, "", "1", "01"},
        {11, "AN", nullptr, -5, 900, "DISPENSA", "1", "01"},
        {40, "XX", "ES", 5, 0, "INEXIGIBILIDADE", "2", "02"},
        {11, "ES", nullptr, 5, 0, "CONVITE", "2", "03"},
        {11, "AN", nullptr, -5, 901, "TOMADA DE PREÇOS", "2", "04"},
        {40, "XX", "OR", 5, 0, "CONCORRÊNCIA", "3", "05"},
        {11, "OR", nullptr, 5, 0, "PREGÃO PRESENCIAL", "3", "07"},
        {11, "AN", nullptr, -5, 902, "PREGÃO ELETRÔNICO", "3", "08"},
        {11, "AD", nullptr, 5, 0, "pregão eletrônico", "3", "99"},
        {11, "DA", nullptr, -5, 0, "Dispensa", "3", "99"},
        // A carried-over kind outside account 3211, an advance annulled, no kind at all.
        {11, "XX", "GL", 5, 0, "LEILÃO", "0", "99"},
        {11, "AD", nullptr, -5, 0, nullptr, "0", "01"},
        {11, "DA", nullptr, 5, 0, nullptr, "0", "01"},
    };
    int pkemp = 1;
    for (const Caso& c : casos) {
        db.exec(QStringLiteral("INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, VADEM, FICHA, "
                               "CODIF, TPEM, TPEM_RESTO, LICIT) VALUES (?, ?, ?, '2021-03-01', "
                               "?, ?, 1, ?, ?, ?)"),
                {pkemp, c.pai ? QVariant(c.pai) : QVariant(), pkemp, c.vadem, c.ficha,
                 QString::fromLatin1(c.tpem),
                 c.resto ? QVariant(QString::fromLatin1(c.resto)) : QVariant(),
                 c.licit ? QVariant(QString::fromUtf8(c.licit)) : QVariant()});
        ++pkemp;
    }
    periodo(QStringLiteral("03"), QStringLiteral("2021"), QStringLiteral("1"),
            QStringLiteral("30.06.2021"));
    dm->geraEmpenho();
    // The three parents come after the cases (numbers 900 to 902).
    const QStringList tipos = valores(QStringLiteral("Empenho.xml"), QStringLiteral("Tipo"));
    const QStringList modalidades =
        valores(QStringLiteral("Empenho.xml"), QStringLiteral("ModalLicita"));
    ASSERT_EQ(tipos.size(), int(std::size(casos)) + 3);
    for (size_t i = 0; i < std::size(casos); ++i) {
        EXPECT_EQ(tipos[i], QLatin1String(casos[i].tipo)) << "case " << i;
        EXPECT_EQ(modalidades[i], QLatin1String(casos[i].modalidade)) << "case " << i;
    }
}

// Document type, number, date and value of the vouchers; the invoice number under an
// installation numbering per day; null numbers read as 0.
TEST_F(ExecucaoArquivos, VoucherDocumentTable) {
    carregar(QString());
    db.exec(
        QStringLiteral("INSERT INTO CADCLI (MEXER, EMPRESA, FORMATO_EMP) VALUES ('2021', 1, 'D')"));
    db.exec(
        QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CODIF, TPEM) VALUES "
                       "(7001, 20210045, '2021-03-01', 1000, 11, 1, 'OR')"));
    db.exec(
        QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CODIF, TPEM) VALUES "
                       "(7002, NULL, '2021-03-01', 1000, 11, 1, 'OR')"));
    const char* docs[] = {"NOTA FISCAL",   "RECIBO",      "DIÁRIA", "FOLHA", "BILHETE",
                          "BILHETE AÉREO", "nota fiscal", "CUPOM",  nullptr, "RECIBO DA NOTA"};
    int numsub = 1;
    for (const char* d : docs) {
        db.exec(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, DOC) "
                               "VALUES (7001, ?, ?, '2021-03-10', 10, ?)"),
                {numsub, numsub, d ? QVariant(QString::fromUtf8(d)) : QVariant()});
        ++numsub;
    }
    db.exec(QStringLiteral(
        "INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, DTLAN, AUTORIZANF, SERIE, VALOR) VALUES "
        "(7001, 1, 'NF998877', '2021-03-09', 'A1', 'S1', 9.5)"));
    // The second ticket lacks its own data: the liquidation's stands in.
    db.exec(
        QStringLiteral("INSERT INTO DESPESAD (PKEMP, NUMSUB, NUMBILH, DATABILH, VALORBILH) VALUES "
                       "(7001, 5, 'BIL-1', '2021-03-08', 7.25)"));
    db.exec(
        QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, DOC) "
                       "VALUES (7002, 1, NULL, '2021-03-10', 3, 'RECIBO')"));
    periodo(QStringLiteral("03"), QStringLiteral("2021"), QStringLiteral("1"),
            QStringLiteral("30.06.2021"));
    dm->geraComprovanteLiquidacao();
    const QString arquivo = QStringLiteral("ComprovanteLiquidacao.xml");
    // The commitment without number comes first.
    EXPECT_EQ(valores(arquivo, QStringLiteral("TipoDocumento")),
              (QStringList{"2", "1", "2", "3", "4", "5", "5", "9", "9", "9", "1"}));
    EXPECT_EQ(valores(arquivo, QStringLiteral("NumDocumento")),
              (QStringList{"0.1", "7001998877", "20210045.2", "20210045.3", "20210045.4", "BIL-1",
                           "20210045.6", "20210045.7", "20210045.8", "20210045.9", ""}));
    EXPECT_EQ(valores(arquivo, QStringLiteral("DataDocumento")).mid(1, 6),
              (QStringList{"09/03/2021", "10/03/2021", "10/03/2021", "10/03/2021", "08/03/2021",
                           "10/03/2021"}));
    EXPECT_EQ(valores(arquivo, QStringLiteral("Valor")),
              (QStringList{"3.00", "9.50", "10.00", "10.00", "10.00", "7.25", "10.00", "10.00",
                           "10.00", "10.00", "0.00"}));
    // Numbers: the sequence of 20210045 under "D" is 45; a null number is 0.
    EXPECT_EQ(valores(arquivo, QStringLiteral("NumEmpenho")).mid(0, 2),
              (QStringList{"2021030000000", "2021030000045"}));
    EXPECT_EQ(valores(arquivo, QStringLiteral("NumLiquidacao")).first(),
              QStringLiteral("0000000000001"));
    // The invoice without NOTA row (the last) records both rows and is written.
    EXPECT_EQ(valores(arquivo, QStringLiteral("AutorizacaoNotaFiscal")).last(), QString());
    EXPECT_EQ(log().size(), 2);
    EXPECT_TRUE(log().first().contains(QStringLiteral("(Empenho: 20210045 - Liq: 10)")));
}

// The consolidated closing lists every entity's commitments; the payments keep the entity.
TEST_F(ExecucaoArquivos, ConsolidatedClosingFiltersOnlyThePayments) {
    carregar(QStringLiteral("bimestre2021.sql"));
    db.exec(QStringLiteral("UPDATE CADCLI SET MEXER = '2021'"));
    periodo(QStringLiteral("07"), QStringLiteral("2021"), QStringLiteral("1"),
            QStringLiteral("31.12.2021"));
    dm->remessa7Consolidado = true;
    gerarSeis();
    // July's commitment and the other entity's join; RD and extra-budget stay out.
    EXPECT_EQ(
        valores(QStringLiteral("Empenho.xml"), QStringLiteral("NumProcesso")),
        (QStringList{"000000000000012", "000000000000045", "000000000000046", "000000000000047",
                     "000000000000048", "000000000000050", "000000000000051"}));
    EXPECT_EQ(valores(QStringLiteral("Liquidacao.xml"), QStringLiteral("Bimestre")).size(), 7);
    EXPECT_EQ(valores(QStringLiteral("Pagamento.xml"), QStringLiteral("Bimestre")),
              (QStringList{"7", "7", "7", "7"}));
    EXPECT_EQ(valores(QStringLiteral("PagamentoFinanceiro.xml"), QStringLiteral("Valor")),
              (QStringList{"4000.00", "100.00", "2375.00", "1500.00"}));
}

// An allocation without its own liquidation takes its parent's first liquidation and that
// liquidation's order, once: the parent's two liquidations do not double it. An allocation
// without payment order has no entity and stays out when one entity is chosen.
TEST_F(ExecucaoArquivos, PaymentWithoutLiquidationTakesTheParentsFirstOnce) {
    carregar(QStringLiteral("bimestre2021.sql"));
    db.exec(
        QStringLiteral("INSERT INTO ORDPAG (ORDPG, EMPRESA, ORDPGSEQ, PRODU, COMP, DTPAG) VALUES "
                       "(6, 1, NULL, 'Complemento', 'S', '2021-06-10')"));
    db.exec(QStringLiteral(
        "INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NUMSUB, NEMPG, ORDPG, ORDPGSEQ, DTLAN, "
        "VALOR, CONTA, CHEQN) VALUES (7, 1, 102, NULL, 46, 6, NULL, '2021-06-10', 30, 1, '0099')"));
    db.exec(QStringLiteral(
        "INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NUMSUB, NEMPG, ORDPG, ORDPGSEQ, DTLAN, "
        "VALOR, CONTA, CHEQN) VALUES (8, 1, 103, 1, 47, 99, 99, '2021-06-11', 8, 1, '0100')"));
    periodo(QStringLiteral("03"), QStringLiteral("2021"), QStringLiteral("1"),
            QStringLiteral("30.06.2021"));
    dm->geraPagamento();
    const QString arquivo = QStringLiteral("Pagamento.xml");
    EXPECT_EQ(valores(arquivo, QStringLiteral("Valor")),
              (QStringList{"4000.00", "30.00", "100.00", "2500.00", "1500.00"}));
    EXPECT_EQ(valores(arquivo, QStringLiteral("NumLiquidacao")),
              QStringList(5, QStringLiteral("0000000000001")));
    EXPECT_EQ(valores(arquivo, QStringLiteral("NumPagamento")),
              (QStringList{"0000000000011", "0000000000011", "0000000000012", "0000000000013",
                           "0000000000014"}));
    // For every entity the allocation without order is listed, the other entity's too.
    dm->Entidade = QStringLiteral("0");
    dm->geraPagamento();
    EXPECT_EQ(valores(arquivo, QStringLiteral("Valor")).size(), 7);
    // The financial side needs the liquidation itself.
    dm->Entidade = QStringLiteral("1");
    dm->geraPagamentoFinanceiro();
    EXPECT_EQ(valores(QStringLiteral("PagamentoFinanceiro.xml"), QStringLiteral("Valor")),
              (QStringList{"4000.00", "100.00", "2375.00", "8.00", "1500.00"}));
}

// The order an allocation without its own takes: the lowest sequence among the orders of the
// parent's first liquidation (the entries whose NUMLIQ is its number), not the parent's
// lowest overall; none when that liquidation has no numbered order or the parent none at all.
TEST_F(ExecucaoArquivos, PaymentWithoutOrderSequenceTakesTheParentsFirstLiquidationsLowest) {
    carregar(QStringLiteral("bimestre2021.sql"));
    struct Pai {
        int pkemp;
        QList<std::tuple<int, int, QVariant>> entradas;  // NUMSUB, NUMLIQ, order's sequence
        const char* numLiquidacao;
        const char* numPagamento;
    };
    const Pai pais[] = {
        // Liquidation 3 comes first, with two numbered orders and one without; 5 has a lower.
        {401, {{5, 5, 30}, {3, 3, 32}, {3, 3, 31}, {3, 3, QVariant()}}, "3", "31"},
        // The first liquidation's only order has no number: the second's does not stand in.
        {402, {{1, 1, QVariant()}, {2, 2, 41}}, "1", "0"},
        // Liquidation 1 paid through an entry of its own (NUMSUB 2, NUMLIQ 1).
        {403, {{1, 1, QVariant()}, {2, 1, 51}, {4, 4, 50}}, "1", "51"},
        {404, {}, "0", "0"}};
    int ordem = 600;
    for (const Pai& p : pais) {
        const int filho = p.pkemp + 100;
        for (int pkemp : {p.pkemp, filho})
            db.exec(QStringLiteral("INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, VADEM, FICHA, "
                                   "CODIF, PRODU, TPEM, REFORCO, CATEC) VALUES (?, ?, ?, "
                                   "'2021-04-01', 100, 10, 1, 'Global', 'GL', ?, '3.3.90.39.99')"),
                    {pkemp, pkemp == filho ? QVariant(p.pkemp) : QVariant(), pkemp,
                     pkemp == filho ? QStringLiteral("S") : QStringLiteral("N")});
        for (const auto& [numsub, numliq, sequencia] : p.entradas) {
            db.exec(QStringLiteral(
                        "UPDATE OR INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, "
                        "VADEM) VALUES (?, ?, ?, '2021-04-02', 10) MATCHING (PKEMP, NUMSUB)"),
                    {p.pkemp, numsub, numliq});
            db.exec(QStringLiteral("INSERT INTO ORDPAG (ORDPG, EMPRESA, ORDPGSEQ, COMP, DTPAG) "
                                   "VALUES (?, 1, ?, 'S', '2021-04-03')"),
                    {++ordem, sequencia});
            db.exec(QStringLiteral("INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (?, ?, ?)"),
                    {p.pkemp, numsub, ordem});
        }
        db.exec(QStringLiteral("INSERT INTO ORDPAG (ORDPG, EMPRESA, COMP, DTPAG) VALUES "
                               "(?, 1, 'S', '2021-04-05')"),
                {filho});
        db.exec(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NEMPG, ORDPG, "
                               "DTLAN, VALOR, CONTA, CHEQN) VALUES (?, 1, ?, ?, ?, '2021-04-05', "
                               "10, 1, '0001')"),
                {filho, filho, filho, filho});
    }
    periodo(QStringLiteral("03"), QStringLiteral("2021"), QStringLiteral("1"),
            QStringLiteral("30.06.2021"));
    dm->geraPagamento();
    for (const Pai& p : pais) conferirPagamento(p.pkemp + 100, p.numLiquidacao, p.numPagamento);
}

// Orders without sequence: a commitment without parent keeps its record with no order number;
// two reinforcements of one parent each take the parent's order, each once.
TEST_F(ExecucaoArquivos, PaymentWithoutOrderSequenceWithoutParentOrSharingOne) {
    carregar(QStringLiteral("bimestre2021.sql"));
    db.exec(QStringLiteral(R"(EXECUTE BLOCK AS BEGIN
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, VADEM, FICHA, CODIF, TPEM, REFORCO, CATEC)
VALUES (501, NULL, 501, '2021-04-01', 100, 10, 1, 'GL', 'N', '3.3.90.39.99');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, VADEM, FICHA, CODIF, TPEM, REFORCO, CATEC)
VALUES (502, NULL, 502, '2021-04-01', 100, 10, 1, 'GL', 'N', '3.3.90.39.99');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, VADEM, FICHA, CODIF, TPEM, REFORCO, CATEC)
VALUES (503, 502, 503, '2021-04-01', 100, 10, 1, 'GL', 'S', '3.3.90.39.99');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, VADEM, FICHA, CODIF, TPEM, REFORCO, CATEC)
VALUES (504, 502, 504, '2021-04-01', 100, 10, 1, 'GL', 'S', '3.3.90.39.99');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (502, 1, 1, '2021-04-02', 10);
INSERT INTO ORDPAG (ORDPG, EMPRESA, ORDPGSEQ, COMP, DTPAG) VALUES (700, 1, 61, 'S', '2021-04-03');
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (502, 1, 700);
INSERT INTO ORDPAG (ORDPG, EMPRESA, COMP, DTPAG) VALUES (701, 1, 'S', '2021-04-05');
INSERT INTO ORDPAG (ORDPG, EMPRESA, COMP, DTPAG) VALUES (702, 1, 'S', '2021-04-05');
INSERT INTO ORDPAG (ORDPG, EMPRESA, COMP, DTPAG) VALUES (703, 1, 'S', '2021-04-05');
INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NEMPG, ORDPG, DTLAN, VALOR, CONTA, CHEQN)
VALUES (701, 1, 501, 501, 701, '2021-04-05', 10, 1, '0001');
INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NEMPG, ORDPG, DTLAN, VALOR, CONTA, CHEQN)
VALUES (702, 1, 503, 503, 702, '2021-04-05', 20, 1, '0002');
INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NEMPG, ORDPG, DTLAN, VALOR, CONTA, CHEQN)
VALUES (703, 1, 504, 504, 703, '2021-04-05', 30, 1, '0003');
END)"));
    periodo(QStringLiteral("03"), QStringLiteral("2021"), QStringLiteral("1"),
            QStringLiteral("30.06.2021"));
    dm->geraPagamento();
    conferirPagamento(501, "0", "0", "10.00");
    conferirPagamento(503, "1", "61", "20.00");
    conferirPagamento(504, "1", "61", "30.00");
}

}  // namespace
