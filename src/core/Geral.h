#pragma once
// General text, number and date operations shared by the generator, its producers and the
// maintenance windows. None keeps state and none fails on any text.
#include <QString>

// True when the date text stands for no date: after trimming blanks and control characters
// it is one of the empty spellings (empty mask, zero date of the date-time type, zeros).
bool DataVazia(const QString& data);

// The text left-padded with "0" to the width; a longer text is never cut.
QString ZerosEsquerda(const QString& texto, int tamanho);

// The trimmed text cut to the width and left-padded with "0" to it (width first).
QString AjustaZerosEsquerda(int tamanho, const QString& texto);

// The text cut to the width and right-padded with "0" to it.
QString ZerosDireita(const QString& texto, int tamanho);

// The text without carriage returns and line feeds.
QString RemoveQuebraLinha(const QString& texto);

// The text in Windows-1252 with accented letters made plain and listed symbols made blanks;
// the length is kept. A character the code page lacks becomes "?" and so a blank.
QString RemoveAcentos(const QString& texto);

// RemoveQuebraLinha(RemoveAcentos(texto)) in one pass.
QString RemoveAcentosEQuebras(QStringView texto);

// The ASCII digits of the text, in order.
QString SomenteNumeros(const QString& texto);

// The value rounded to that many decimals through its fixed-point text (18 significant
// digits, halves away from zero) and back.
long double Arredonda(int casas, long double valor);

// The program's file version: major.minor.release.build.
QString VersaoArquivo();

// Gregorian leap year.
bool AnoBissexto(int ano);
