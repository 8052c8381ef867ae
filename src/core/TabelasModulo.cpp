#include "core/TabelasModulo.h"

namespace TabelasModulo {

namespace {
QString texto(const QVariant& v) {
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}
}  // namespace

bool linhaDoTribunal(const QVariant& tce) {
    return texto(tce) == QLatin1String(TCE_TRIBUNAL);
}

bool permiteDesdobramento(const QVariant& desdobra) {
    return texto(desdobra) != QLatin1String(DESDOBRA_NAO);
}

bool subgrupoAceitaVinculo(const QVariant& subgrupo) {
    return texto(subgrupo).trimmed() != QLatin1String(SUBGRUPO_FECHADO);
}

bool vinculoMapeavel(const QVariant& desdobro) {
    return texto(desdobro).trimmed() != QLatin1String(DESDOBRO_A_DETALHAR);
}

bool vazio(const QVariant& valor) {
    return texto(valor).trimmed().isEmpty();
}

const std::vector<QString>& tiposVinculo() {
    static const std::vector<QString> tipos{QStringLiteral("01 - Federal"),
                                            QStringLiteral("02 - Estadual"),
                                            QStringLiteral("03 - Municipal")};
    return tipos;
}

int codigoTipoVinculo(const QString& tipo) {
    for (const auto& t : tiposVinculo())
        if (t == tipo) return t.at(1).digitValue();
    return 0;
}

bool tipoPublicacaoValido(const QString& tipo) {
    return tipo == QLatin1String(PUBL_RGF) || tipo == QLatin1String(PUBL_RREO);
}

bool bimestrePublicacaoValido(const QString& bimestre) {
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

QString nomeOpcao(const std::vector<Opcao>& lista, const QString& codigo) {
    for (const auto& o : lista)
        if (o.codigo == codigo) return o.nome;
    return {};
}

bool tipoExtraValido(const QVariant& tipo) {
    bool ok = false;
    const int n = texto(tipo).trimmed().toInt(&ok);
    return ok && n >= TIPO_EXTRA_MIN && n <= TIPO_EXTRA_MAX;
}

QVariant inteiroOuNulo(const QString& texto, bool* ok) {
    if (ok) *ok = true;
    const QString t = texto.trimmed();
    if (t.isEmpty()) return {};
    bool convertido = false;
    const int n = t.toInt(&convertido);
    if (!convertido) {
        if (ok) *ok = false;
        return {};
    }
    return QVariant(qlonglong(n));
}

}  // namespace TabelasModulo
