#pragma once
// The Portuguese texts that replace the toolkit's own English ones: each row the context in
// which the text is looked up, the English text and the Portuguese one. The program's message
// dialog reads its captions and buttons here; core/MsgPTBR hands the rest to Qt's translation.
#include <QString>
#include <span>

namespace plat {

// A row holds whatever disambiguation Qt gives the text.
struct TextoPtBr {
    const char* contexto;
    const char* ingles;
    const char* texto;  // UTF-8
};

// Context of the program's own message dialog (Dialogs.h). Its "OK" reads "Ok", while a
// standard button of Qt (context "QPlatformTheme") reads "OK".
inline constexpr char kContextoMensagem[] = "MessageDlg";

// Every row, in a fixed order.
std::span<const TextoPtBr> textosPtBr();

// The Portuguese text of a row; the English text itself when the table has no such row.
QString textoPtBr(const char* contexto, const char* ingles);

}  // namespace plat
