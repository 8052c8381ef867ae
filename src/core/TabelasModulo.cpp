/*
 * Implements the module's marker checks, value checks and fixed code lists. Every check on a cell
 * first passes it through texto, so an invalid or null QVariant reads as the empty text and is
 * compared like a blank. The lists are function-local statics, built on first use and returned by
 * reference, so a caller may keep the reference for the rest of the run. listaFixa maps the
 * look-up's tag onto one of these lists.
 */
#include "core/TabelasModulo.h"

namespace TabelasModulo {

namespace {
// Both invalid and null give the empty text, so no check below has to tell them apart.
QString texto(const QVariant& v) {
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}
}  // namespace

// Compared exactly, without trimming: " S" does not count as the court's.
bool linhaDoTribunal(const QVariant& tce) {
    return texto(tce) == QLatin1String(TCE_TRIBUNAL);
}

// Not trimmed, unlike the sub-group and link checks below; a null cell gives "" and therefore
// allows the breakdown.
bool permiteDesdobramento(const QVariant& desdobra) {
    return texto(desdobra) != QLatin1String(DESDOBRA_NAO);
}

bool subgrupoAceitaVinculo(const QVariant& subgrupo) {
    // Trimmed, so "XX " counts as closed; null or blank accepts a link.
    return texto(subgrupo).trimmed() != QLatin1String(SUBGRUPO_FECHADO);
}

bool vinculoMapeavel(const QVariant& desdobro) {
    return texto(desdobro).trimmed() != QLatin1String(DESDOBRO_A_DETALHAR);
}

bool vazio(const QVariant& valor) {
    // A cell of spaces only counts as empty, as a null does.
    return texto(valor).trimmed().isEmpty();
}

const std::vector<QString>& tiposVinculo() {
    static const std::vector<QString> tipos{QStringLiteral("01 - Federal"),
                                            QStringLiteral("02 - Estadual"),
                                            QStringLiteral("03 - Municipal")};
    return tipos;
}

// Requires an exact match with a list item; for "02 - Estadual" the second character is '2',
// giving 2, while a bare "02" gives 0.
int codigoTipoVinculo(const QString& tipo) {
    for (const auto& t : tiposVinculo())
        if (t == tipo) return t.at(1).digitValue();
    return 0;
}

bool tipoPublicacaoValido(const QString& tipo) {
    // Case-sensitive: "rgf" is rejected.
    return tipo == QLatin1String(PUBL_RGF) || tipo == QLatin1String(PUBL_RREO);
}

bool bimestrePublicacaoValido(const QString& bimestre) {
    // Exactly one character: "06", "0", "7" and the empty text are all rejected.
    return bimestre.size() == 1 && bimestre.at(0) >= QLatin1Char('1') &&
           bimestre.at(0) <= QLatin1Char('6');
}

const std::vector<Opcao>& tiposConta() {
    static const std::vector<Opcao> lista{
        {QStringLiteral("1"), QStringLiteral("Caixa")},
        {QStringLiteral("2"), QStringLiteral("Banco Conta Movimento")},
        {QStringLiteral("3"), QStringLiteral("Banco Conta Aplicação")},
        {QStringLiteral("4"), QStringLiteral("Dep. Sentenças Judiciais")},
        {QStringLiteral("5"), QStringLiteral("Dep. Judiciais de Restos à Pagar")},
        {QStringLiteral("9"), QStringLiteral("Outros")},
    };
    return lista;
}

const std::vector<Opcao>& classificacoesConta() {
    static const std::vector<Opcao> lista{
        {QStringLiteral("1"), QStringLiteral("Poder Executivo")},
        {QStringLiteral("2"), QStringLiteral("Poder Legislativo")},
        {QStringLiteral("3"), QStringLiteral("RPPS")},
        {QStringLiteral("9"), QStringLiteral("Outros")},
    };
    return lista;
}

// Returns the name of the first entry whose code matches exactly, so "01" does not find "1".
QString nomeOpcao(const std::vector<Opcao>& lista, const QString& codigo) {
    for (const auto& o : lista)
        if (o.codigo == codigo) return o.nome;
    return {};
}

const std::vector<Opcao>& identificadoresUnidade() {
    static const std::vector<Opcao> lista{
        {QStringLiteral("01"), QStringLiteral("Prefeitura Municipal")},
        {QStringLiteral("02"), QStringLiteral("Câmara Municipal")},
        {QStringLiteral("03"), QStringLiteral("Secretaria da Educação")},
        {QStringLiteral("04"), QStringLiteral("Fundo Municipal")},
        {QStringLiteral("05"), QStringLiteral("RPPS (Exceto Autarquia)")},
        {QStringLiteral("06"), QStringLiteral("Autarquia (Exceto RPPS)")},
        {QStringLiteral("07"), QStringLiteral("Autarquia (RPPS)")},
        {QStringLiteral("08"), QStringLiteral("Fundação")},
        {QStringLiteral("09"), QStringLiteral("Empresa Estatal Dependente")},
        {QStringLiteral("10"), QStringLiteral("Empresa Estatal não Dependente")},
        {QStringLiteral("11"), QStringLiteral("Sociedade de Economia Mista")},
        {QStringLiteral("12"), QStringLiteral("Consórcio Intermunicípios")},
        {QStringLiteral("13"), QStringLiteral("Consórcio Público")},
        {QStringLiteral("14"), QStringLiteral("Outros")},
    };
    return lista;
}

bool identificadorUnidadeValido(const QVariant& valor) {
    bool ok = false;
    // Compared as numbers, so "1", "01" and " 7 " are accepted; "15", "abc", blank and null are
    // rejected because toInt fails or no code matches.
    const int n = texto(valor).trimmed().toInt(&ok);
    if (!ok) return false;
    for (const Opcao& o : identificadoresUnidade())
        if (o.codigo.toInt() == n) return true;
    return false;
}

const std::vector<Opcao>& tiposExtra() {
    static const std::vector<Opcao> lista{
        {QStringLiteral("1"), QStringLiteral("Restos à Pagar")},
        {QStringLiteral("2"), QStringLiteral("Serviços da Dívida")},
        {QStringLiteral("3"), QStringLiteral("Depósitos")},
        {QStringLiteral("4"), QStringLiteral("Convênios")},
        {QStringLiteral("5"), QStringLiteral("Débitos da Tesouraria")},
        {QStringLiteral("6"), QStringLiteral("Outras Operações (Realizável)")},
        {QStringLiteral("7"), QStringLiteral("Interferências Financeiras")},
    };
    return lista;
}

const std::vector<Opcao>& listaFixa(int tag) {
    // A static empty list, so an unknown tag still gets a reference that stays valid.
    static const std::vector<Opcao> nenhuma;
    switch (tag) {
        case 0:
            return identificadoresUnidade();
        case 1:
            return tiposConta();
        case 2:
            return classificacoesConta();
        case 3:
            return tiposExtra();
        default:
            return nenhuma;
    }
}

const std::vector<CodigoDeducao>& codigosDeducao() {
    // Codes and kinds are plain ASCII and read as Latin-1; descriptions carry accented letters and
    // are read as UTF-8. The lambda is made on each call, but the static list is built only on the
    // first.
    const auto c = [](const char* codigo, const char* tipo, const char* descricao) {
        return CodigoDeducao{QString::fromLatin1(codigo), QString::fromLatin1(tipo),
                             QString::fromUtf8(descricao)};
    };
    static const std::vector<CodigoDeducao> lista{
        c("9170.00.00.00.00.00.00", "S", "(R) DEDUÇÕES DAS RECEITAS DE TRANSFERÊNCIAS CORRENTES"),
        c("9172.00.00.00.00.00.00", "S",
          "(R) DEDUÇÕES DAS RECEITAS DE TRANSFERÊNCIAS INTERGOVERNAMENTAIS"),
        c("9172.01.00.00.00.00.00", "S", "(R) DEDUÇÕES DAS RECEITAS DE TRANSFERÊNCIAS DA UNIÃO"),
        c("9172.01.01.00.00.00.00", "S",
          "(R) DEDUÇÕES DAS RECEITAS DE PARTICIPAÇÃO NA RECEITA DA UNIÃO"),
        c("9172.01.01.02.00.00.00", "S",
          "(R) DEDUÇÃO DA RECEITA DO FUNDO DE PARTICIPAÇÃO DOS MUNICÍPIOS - FPM"),
        c("9172.01.01.02.06.00.00", "A", "(R) DEDUÇÃO DA RECEITA PARA FORMAÇÃO DO FUNDEB - FPM"),
        c("9172.01.01.05.00.00.00", "S",
          "(R) DEDUÇÃO DA RECEITA DO IMPOSTO SOBRE A PROPRIEDADE TERRITORIAL RURAL - ITR"),
        c("9172.01.01.05.04.00.00", "A", "(R) DEDUÇÃO DA RECEITA PARA FORMAÇÃO DO FUNDEB - ITR"),
        c("9172.01.36.00.00.00.00", "S",
          "(R) DEDUÇÃO DA RECEITA DO ICMS DESONERAÇÃO - LEI COMPLEMENTAR 87/96"),
        c("9172.01.36.00.05.00.00", "A",
          "(R) DEDUÇÃO DA RECEITA PARA FORMAÇÃO DO FUNDEB - ICMS DESONERAÇÃO - LEI COMPLEMENTAR "
          "87/96"),
        c("9172.02.00.00.00.00.00", "S", "(R) DEDUÇÕES DAS RECEITAS DE TRANSFERÊNCIAS DO ESTADO"),
        c("9172.02.01.00.00.00.00", "S",
          "(R) DEDUÇÕES DAS RECEITAS DE PARTICIPAÇÃO NA RECEITA DO ESTADO"),
        c("9172.02.01.01.00.00.00", "S", "(R) DEDUÇÃO DA RECEITA DO ICMS"),
        c("9172.02.01.01.05.00.00", "A", "(R) DEDUÇÃO DA RECEITA PARA FORMAÇÃO DO FUNDEB - ICMS"),
        c("9172.02.01.02.00.00.00", "S", "(R) DEDUÇÃO DA RECEITA DA COTA-PARTE DO IPVA"),
        c("9172.02.01.02.04.00.00", "A", "(R) DEDUÇÃO DA RECEITA PARA FORMAÇÃO DO FUNDEB - IPVA"),
        c("9172.02.01.04.00.00.00", "S", "(R) DEDUÇÃO DA RECEITA DO IPI/EXPORTAÇÃO"),
        c("9172.02.01.04.05.00.00", "A",
          "(R) DEDUÇÃO DA RECEITA PARA FORMAÇÃO DO FUNDEB - IPI/EXPORTAÇÃO"),
    };
    return lista;
}

bool tipoExtraValido(const QVariant& tipo) {
    bool ok = false;
    // Same numeric parse: "07" gives 7 and passes, "0", "8", blank and null fail.
    const int n = texto(tipo).trimmed().toInt(&ok);
    return ok && n >= TIPO_EXTRA_MIN && n <= TIPO_EXTRA_MAX;
}

QVariant inteiroOuNulo(const QString& texto, bool* ok) {
    // Set to true first, so a blank text returns null with *ok still true; only text that does not
    // parse sets it false.
    if (ok) *ok = true;
    const QString t = texto.trimmed();
    if (t.isEmpty()) return {};
    bool convertido = false;
    // Text beyond the int range fails to parse, so it gives null with *ok false; " 5 " gives 5,
    // stored as a qlonglong.
    const int n = t.toInt(&convertido);
    if (!convertido) {
        if (ok) *ok = false;
        return {};
    }
    return QVariant(qlonglong(n));
}

}  // namespace TabelasModulo
