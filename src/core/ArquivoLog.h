#pragma once
// Where the generation's error log LOG_NOVRA.XML lives: beside the program while the
// program's folder can be written, otherwise (a program installed in a system folder) in the
// user's data folder for this program. The run that writes the log and "Log de Erros" that
// shows it both ask here, so they always meet.
#include <QString>

// The file (its name found in any case of its letters).
QString ArquivoLogErros();
