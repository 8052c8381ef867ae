#pragma once
// The court's commitment number: the commitment's year (4 digits), month (2) and sequence (7),
// 13 digits in all. The sequence depends on how the installation numbers its commitments
// (CADCLI.FORMATO_EMP): "D" and "M" restart the last four of the eight digits every day or
// month, any other format numbers the whole year.
#include <QString>

namespace plat {
class FbConnection;
}

// The installation's commitment-number format, 'P' when null (empty without installation row).
// Producers read it once per file: a look-up per row would cost tens of seconds per hundred
// thousand rows.
QString lerFormatoEmp(plat::FbConnection& conexao);

// The sequence part of the court's number for the suite's commitment number (DESPES.NEMPG)
// under that format: with "D" or "M" (a text found inside "D, M"), characters 5 to 8 of the
// number written with eight digits; otherwise the whole number.
qlonglong getNumeroEmpenho(qlonglong numero, const QString& formatoEmp);

// Year "0000", month "00" and the sequence "0000000", joined (longer parts are kept whole:
// the court-file field cuts the text).
QString numeroEmpenhoTce(qlonglong ano, qlonglong mes, qlonglong numero, const QString& formatoEmp);

// A whole number zero-padded to `digitos` (the pattern "000...").
QString zerosAEsquerda(qlonglong numero, int digitos);
