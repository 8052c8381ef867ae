#pragma once
// The reason a file could not be read or written, in Portuguese. The system's own texts come
// in two languages (Qt translates four reasons, the C library's locale the rest or none), and
// a message that quotes them read half in English.
#include <QString>

class QFileDevice;

namespace plat {

// The reason for an errno value; a code without a row keeps the system's text.
QString motivoDoSistema(int codigo);

// The same for the last failure of a Qt file object, which keeps only the system's text: the
// text is matched back to its code.
QString motivoDoArquivo(const QFileDevice& arquivo);

// A text of the C library (strerror, dlerror, what() of the standard library's errors): UTF-8
// when it is valid UTF-8 (a quoted file name keeps its bytes whatever the locale), else in the
// encoding of the C library's locale, which Qt does not follow (it takes every 8-bit text for
// UTF-8). A byte the encoding does not read is taken as Windows-1252.
QString textoDoSistema(const char* texto);

// The C library's own text for an errno value, in its locale's language.
QString textoDoErro(int codigo);

}  // namespace plat
