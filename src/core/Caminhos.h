#pragma once
// The suite's settings file and its path registry: every suite folder and database
// location comes from here by a short code. Every operation reads the settings file anew.
#include <QString>

// The value of an environment variable; the empty text when it is not set.
QString LeVariavelAmbiente(const QString& nome);

// The folder (with its trailing separator) in which the settings file of that name is to be
// opened: the program's folder, or the per-user copy when the file beside the program says
// TERMINAL_SERVICES=S (copied there when missing). Installs the exception handler first.
QString LocalizaArquivoIni(const QString& nomeArquivo, bool forcar);

// The local path of the suite's settings file "ZORP.INI", as LocalizaArquivoIni places it
// and with its name found without regard to case.
QString ArquivoIniZorp();

// The folder or database location of a code, as the suite writes it (turn it into a local
// path with CaminhoLocal before touching the disk). Creates the working folders some codes
// name. Raises "Não é possível criar o diretório: " + folder, or the conversion error when
// a code of another year meets a year or a number that is not whole, or a year (given or
// computed) outside four digits; gives the empty text for a code that remote mode does not
// know.
QString RetornaCaminho(const QString& codigo);

// The per-user folder of the settings file, from APPDATA (the user's configuration folder
// when it is blank), the user domain and the program's folder.
QString PastaUsuarioIni(const QString& appData, const QString& dominio,
                        const QString& pastaPrograma);

// The file name (without extension, trimmed, lower case) of the suite's server program, for
// which locating the settings file installs no exception handler, and the suite maker's
// development domain (one no machine has: its branch of the locator is off).
inline constexpr const char* kProgramaServidor = "zorpservidor";
inline constexpr const char* kDominioDesenvolvimento = "VANTRELL-DESENV.INVALID";
