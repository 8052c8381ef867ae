#pragma once
// Qt's own texts in Portuguese for the whole run: the buttons of its dialogs, the folder
// dialog, the print preview and its dialogs, the context menus of edits, the system menu of a
// child window and the key names of shortcut texts. Qt's Brazilian Portuguese translation
// gives most of them; the program's rows (platform/TextosPtBr) are installed over it and win
// where the two differ. Texts of the data-access layer and of the database never pass
// through a translation and stay English, so the exception handler's rules keep matching.
#include <QString>

// Sets the text Qt shows for `ingles` in `contexto` from now on (widgets take their texts
// when they are created).
void TrocaMensagem(const char* contexto, const char* ingles, const QString& texto);

// The folder of Qt's translations.
QString PastaTraducoesQt();

// Installs Qt's Brazilian Portuguese file from `pasta`, then the program's rows over it, on
// the application object, where they stay until the program ends; an earlier installation
// is replaced. Without the file (or unreadable) the program's rows still apply and Qt's
// other texts stay English; one line goes to the standard error output. Returns whether
// Qt's file was loaded.
bool InstalaMsgPTBR(const QString& pasta = PastaTraducoesQt());
