/*
 * Reads the installation's number format once through a statement, then builds numbers with pure
 * functions: numeroEmpenhoTce pads year and month and pads the sequence that getNumeroEmpenho
 * picks from the format.
 */
#include "generator/producers/NumeroEmpenho.h"

#include "platform/FbStatement.h"
#include "platform/Value.h"

QString lerFormatoEmp(plat::FbConnection& conexao) {
    plat::FbStatement st(conexao);
    // Only the first row is read; without a row formato stays an empty QString.
    st.execute(QStringLiteral("SELECT COALESCE(FORMATO_EMP, 'P') AS FORMATO_EMP FROM CADCLI"));
    QString formato;
    if (st.next()) formato = plat::fieldText(st.value(0));
    st.close();
    return formato;
}

// With "D", the number 20230015 is written "20230015", characters 5 to 8 are "0015", and the
// result is 15.
qlonglong getNumeroEmpenho(qlonglong numero, const QString& formatoEmp) {
    // "Inside 'D, M'" as the suite tests it: an empty format is inside no text.
    if (!formatoEmp.isEmpty() && QStringLiteral("D, M").contains(formatoEmp))
        return zerosAEsquerda(numero, 8).mid(4, 4).toLongLong();
    return numero;
}

QString numeroEmpenhoTce(qlonglong ano, qlonglong mes, qlonglong numero,
                         const QString& formatoEmp) {
    // Year 2024, month 3, number 15 under "P" gives "2024" + "03" + "0000015".
    return zerosAEsquerda(ano, 4) + zerosAEsquerda(mes, 2) +
           zerosAEsquerda(getNumeroEmpenho(numero, formatoEmp), 7);
}

QString zerosAEsquerda(qlonglong numero, int digitos) {
    // A positive field width right-aligns the number and fills the left with '0'.
    return QStringLiteral("%1").arg(numero, digitos, 10, QLatin1Char('0'));
}
