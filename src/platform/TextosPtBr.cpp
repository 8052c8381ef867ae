#include "platform/TextosPtBr.h"

#include <cstring>

namespace plat {

namespace {

// Qt's rows are those where Qt's own Brazilian Portuguese translation reads otherwise
// ("Cancelar" for Abort, "Sim par&a tudo", no accelerators) or where the program's text must
// hold without that translation.
const TextoPtBr kTextos[] = {
    // The message dialog: captions of the dialog types, then the buttons.
    {kContextoMensagem, "Warning", "Aviso"},
    {kContextoMensagem, "Error", "Erro"},
    {kContextoMensagem, "Information", "Informação"},
    {kContextoMensagem, "Confirm", "Confirme"},
    {kContextoMensagem, "&Yes", "&Sim"},
    {kContextoMensagem, "&No", "&Não"},
    {kContextoMensagem, "OK", "Ok"},
    {kContextoMensagem, "Cancel", "Cancelar"},
    {kContextoMensagem, "&Abort", "&Abortar"},
    {kContextoMensagem, "&Retry", "&Repetir"},
    {kContextoMensagem, "&Ignore", "&Ignorar"},
    {kContextoMensagem, "&All", "&Todos"},
    {kContextoMensagem, "N&o to All", "N&ão para Todos"},
    {kContextoMensagem, "Yes to &All", "Sim para &Todos"},
    {kContextoMensagem, "&Help", "&Ajuda"},
    {kContextoMensagem, "&Close", "&Fechar"},
    // Standard buttons of every Qt dialog button box.
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "Cancel", "Cancelar"},
    {"QPlatformTheme", "&Yes", "&Sim"},
    {"QPlatformTheme", "&No", "&Não"},
    {"QPlatformTheme", "Help", "&Ajuda"},
    {"QPlatformTheme", "Close", "&Fechar"},
    {"QPlatformTheme", "Ignore", "&Ignorar"},
    {"QPlatformTheme", "Retry", "&Repetir"},
    {"QPlatformTheme", "Abort", "Abortar"},
    {"QPlatformTheme", "Yes to &All", "Sim para &Todos"},
    {"QPlatformTheme", "N&o to All", "N&ão para Todos"},
    // The same buttons under a GNOME desktop, whose theme words them on its own.
    {"QGnomeTheme", "&OK", "OK"},
    {"QGnomeTheme", "&Cancel", "Cancelar"},
    {"QGnomeTheme", "&Close", "&Fechar"},
    {"QFileDialog", "Open", "Abrir"},
    // The type column of the folder dialog; Qt's file has no such row.
    {"QAbstractFileIconProvider", "Folder", "Pasta"},
    {"QMdiArea", "(Untitled)", "(Sem título)"},
};

}  // namespace

std::span<const TextoPtBr> textosPtBr() {
    return kTextos;
}

QString textoPtBr(const char* contexto, const char* ingles) {
    for (const TextoPtBr& t : kTextos)
        if (std::strcmp(t.contexto, contexto) == 0 && std::strcmp(t.ingles, ingles) == 0)
            return QString::fromUtf8(t.texto);
    return QString::fromUtf8(ingles);
}

}  // namespace plat
