#include "generator/CourtXml.h"

#include "core/Geral.h"
#include "platform/Convert.h"
#include "platform/Exceptions.h"

namespace {

// The first n characters; none for a width of zero or less.
QString cut(const QString& s, int n) { return n > 0 ? s.left(n) : QString(); }

QString formatarValor(int tamanho, const QString& valor) {
    if (valor.isEmpty()) return QStringLiteral("0.00");
    plat::NumberText n;
    if (!plat::parseNumberText(valor, &n))
        throw plat::EConvertError(
            QStringLiteral("'%1' is not a valid floating point value").arg(valor));
    // Four fixed decimals, ties to even; then two (or one) decimals, halves away from zero.
    const int casas = tamanho == 1 ? 1 : 2;
    using R = plat::NumberText::Rounding;
    return n.rounded(4, R::HalfEven).rounded(casas, R::HalfAwayFromZero).toFixed(casas, QLatin1Char('.'));
}

QString formatarData(const QString& valor) {
    if (valor.isEmpty()) return {};
    QString s = valor;
    s.replace(QLatin1Char('.'), QLatin1Char('/'));
    return plat::strToDate(s).toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

QString removerZerosEsquerda(const QString& texto) {
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == QLatin1Char('-') || (c >= QLatin1Char('1') && c <= QLatin1Char('9')))
            return texto.mid(i, 20);
    }
    return {};
}

QString formatarCampo(const QString& tipo, int tamanho, const QString& valor) {
    const QString k = tipo.toUpper();
    if (k == QLatin1String("D")) return formatarData(valor);
    if (k == QLatin1String("V")) return formatarValor(tamanho, valor);
    QString r = valor;
    if (k == QLatin1String("S")) {
        r = RemoveQuebraLinha(RemoveAcentos(cut(valor, tamanho)));
    } else if (k == QLatin1String("I")) {
        const QString digitos = SomenteNumeros(valor);
        r = digitos.isEmpty() ? QStringLiteral("0")
                              : ZerosEsquerda(removerZerosEsquerda(digitos), tamanho);
    }
    return cut(r, tamanho);
}
