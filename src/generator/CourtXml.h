#pragma once
// The court's XML file and the normaliser through which the producers pass every value before
// it goes into a layout field. The generation data module forwards to these.
#include <QString>

// The normalised text of a value for one layout field. Kinds, without regard to case:
// "I" digits padded with zeros to the width; "S" text cut to the width, accents and listed
// symbols replaced, line breaks removed; "V" amount with two decimals (one when the width is
// 1) and "." as decimal point; "D" date "DD/MM/YYYY". A "V" value that is not a number or a
// "D" value that is not a date raises plat::EConvertError naming the value.
QString formatarCampo(const QString& tipo, int tamanho, const QString& valor);

// The text from its first "-" or digit 1 to 9 on, at most 20 characters; empty without one.
QString removerZerosEsquerda(const QString& texto);
