#pragma once
// The state images of the file list and of the window's legend, by their index: 0 indicative
// errors, 1 success, 2 no records, 4 impeditive errors (3 is not used).
#include <QIcon>

QIcon imagemEstado(int indice);
