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

}  // namespace plat
