/*
 * Checks how TfrmAppException turns exceptions into message boxes. Each case wraps an exception in
 * an exception_ptr and passes it to AppException while ScriptedDialogs records every dialog. The
 * test then compares the single recorded box's text, caption and icon with the expected values.
 * Record-set errors are matched by English phrases in their message. Client errors are matched by
 * numeric code, and driver errors by the lines that follow "Table unknown" or "Column unknown".
 * Some cases expect no box at all: an abort, an empty record-set message and an unlisted client
 * code. Truncated or malformed texts must still give exactly one box and never crash.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "core/TratadorExcecao.h"
#include "platform/Exceptions.h"
#include "support/ScriptedDialogs.h"

using plat::MsgIcon;
using testsupport::DialogRecord;

namespace {
// Decodes the literal as UTF-8 so that accented Portuguese expectations compare equal to the
// handler's text.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// Builds E from the arguments and wraps it as the exception_ptr that AppException receives, so
// each case can carry any exception type.
template <class E, class... A>
std::exception_ptr erro(A&&... args) {
    return std::make_exception_ptr(E(std::forward<A>(args)...));
}

// One expected outcome per exception. Unless a case overrides them, the caption is "Atenção", the
// icon is Information and the text must match exactly.
struct Caso {
    const char* nome;
    std::exception_ptr erro;
    QString texto;  // empty: no box at all
    QString titulo = u("Atenção");
    MsgIcon icone = MsgIcon::Information;
    bool inicioApenas = false;  // the text is only the start of the box's text
};

// Uses a fresh ScriptedDialogs and handler for each case so that records from an earlier case
// cannot be counted. An empty expected text means no dialog may be recorded.
void confere(const Caso& c) {
    SCOPED_TRACE(c.nome);
    testsupport::ScriptedDialogs dlg;
    TfrmAppException tratador;
    tratador.AppException(nullptr, c.erro);
    if (c.texto.isEmpty()) {
        EXPECT_TRUE(dlg.records().empty());
        return;
    }
    // ASSERT rather than EXPECT, so front() is never called on an empty record list.
    ASSERT_EQ(dlg.records().size(), 1u);
    const DialogRecord& r = dlg.records().front();
    EXPECT_EQ(r.kind, DialogRecord::MessageBox);
    // Prefix matching serves the structure errors, whose box goes on past the known start.
    if (c.inicioApenas)
        EXPECT_TRUE(r.text.startsWith(c.texto)) << r.text.toStdString();
    else
        EXPECT_EQ(r.text, c.texto);
    EXPECT_EQ(r.caption, c.titulo);
    EXPECT_EQ(r.icon, c.icone);
}
}  // namespace

// "Key violation" on its own gives a fixed warning, while a longer text containing it gets a
// different message with the original appended. Field names, values and range bounds are cut out
// of the English message and placed in the Portuguese one.
TEST(TratadorExcecao, RecordSetErrorsByTheirPhrases) {
    const QString estrutura = QStringLiteral("ERRO DE ESTRUTURA");
    const Caso casos[] = {
        {"campo ausente", erro<plat::EDatabaseError>(u("QrAux: Field 'NOME' not found")),
         u("O Campo \"NOME\" não foi encontrado na tabela QrAux!! \rAtualize a estrutura dos "
           "arquivos!!!\r"),
         estrutura, MsgIcon::Information, true},
        {"tipo alterado",
         erro<plat::EDatabaseError>(u("CdsX: Field 'VALOR' is not of the expected type")),
         u("O Tipo do Campo \"VALOR\" foi modificado !!  \r"), estrutura, MsgIcon::Information,
         true},
        {"chave exata", erro<plat::EDatabaseError>(u("Key violation")),
         u("Não foi possível inserir este Registro. Violação de Chave!!"), u("Atenção"),
         MsgIcon::Warning},
        {"chave longa", erro<plat::EDatabaseError>(u("Key violation in CdsX.")),
         u("Violação de chave primária! Código já existe! Verifique! \rKey violation in CdsX.")},
        {"obrigatorio", erro<plat::EDatabaseError>(u("Field 'NOME' must have a value")),
         u("O Campo 'NOME' deve ser preenchido!!")},
        {"valor requerido", erro<plat::EDatabaseError>(u("Field value required. Field: CODIGO")),
         u("O Campo CODIGO deve ser preenchido!!")},
        {"faixa",
         erro<plat::EDatabaseError>(
             u("'150' is not a valid value for field 'PercConsumo'. The allowed range is 0 to "
               "100.")),
         u("O Valor Informado de: <'150'%> é Inválido!!  O Valor do Campo  <Percentual de "
           "Consumo>  deve estar entre  <0>  e  <100.%>")},
        {"tabela inexistente",
         erro<plat::EDatabaseError>(u("Table does not exist. File: C:\\X\\T.DB")),
         u("O Arquivo não existe. -> C:\\X\\T.DB")},
        {"registro apagado", erro<plat::EDatabaseError>(u("Record/Key deleted")),
         u("Este registro foi excluído por outro usuário!!")},
        {"dataset fechado",
         erro<plat::EDatabaseError>(u("Cannot perform this operation on a closed dataset")),
         u("Um Arquivo utilizado por esta janela não está Aberto!!")},
        {"vazio", erro<plat::EDatabaseError>(QString()), QString()},
        {"outro", erro<plat::EDatabaseError>(u("Something else")), u("Something else")},
    };
    for (const auto& c : casos) confere(c);
}

// Client errors are chosen by code: 335544665 gives a fixed text, 335544706 appends the
// exception's message, and 335544999 gives no box. A plain std::exception is handled like the
// platform's generic Exception.
TEST(TratadorExcecao, ConversionClientAndOtherErrors) {
    const QString estrutura = QStringLiteral("ERRO DE ESTRUTURA");
    const Caso casos[] = {
        {"conversao", erro<plat::EConvertError>(u("'abc' is not a valid integer value")),
         u("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa "
           "permitida! O seguinte Erro Ocorreu:'abc' is not a valid integer value")},
        {"cliente na tabela", erro<plat::EClientError>(u("violation"), 335544665),
         u("Chave Primária já existente. Regitro não pode ser duplicado")},
        {"cliente com mensagem", erro<plat::EClientError>(u("srv?"), 335544706),
         u("O Nome do Servidor não foi Encontrado srv?")},
        {"cliente fora da tabela", erro<plat::EClientError>(u("x"), 335544999), QString()},
        {"tabela desconhecida",
         erro<plat::SqlError>(u("Dynamic SQL Error\nSQL error code = -204\nTable unknown\nFOO\n"
                                "At line 1, column 15")),
         u("A Tabela \"FOO\" não foi encontrada no banco de dados !! \r"), estrutura,
         MsgIcon::Information, true},
        {"coluna desconhecida",
         erro<plat::SqlError>(u("Dynamic SQL Error\nSQL error code = -206\nColumn unknown\n"
                                "NOMEX\nAt line 1, column 8")),
         u("O Campo \"NOMEX\" não foi encontrado na tabela !! \r"), estrutura, MsgIcon::Information,
         true},
        {"generica", erro<plat::Exception>(u("Não é possível criar o diretório: /x")),
         u("O seguinte erro ocorreu...\rErro:Não é possível criar o diretório: /x")},
        {"std", erro<std::runtime_error>("boom"), u("O seguinte erro ocorreu...\rErro:boom")},
        {"abort", std::make_exception_ptr(plat::EAbort()), QString()},
    };
    for (const auto& c : casos) confere(c);
}

// Each text runs once as a record-set error and once as a driver error. Every phrase here is cut
// short or out of order, so any parser reading past the end of the text would show up here.
TEST(TratadorExcecao, MalformedTextsNeverReadOutsideTheText) {
    // Phrases at the very end, missing companions, odd order: always one box, no crash.
    const char* textos[] = {
        "Field",
        "Field NOT FOUND",
        "xField'",
        "must have a value",
        "Field value required",
        "is not a valid value for field",
        "The allowed range is is not a valid value for field",
        "x is not a valid value for field 'A'. The allowed range is",
        "x is not a valid value for field 'A'. The allowed range is 1",
        "Table does not exist",
        "Table unknown",
        "COLUMN UNKNOWN",
        "unknown column unknown",
        "Unable to complete",
    };
    for (const char* t : textos) {
        for (int tipo = 0; tipo < 2; ++tipo) {
            // The trace names the text and the error type, so a failing assertion points to the
            // exact combination.
            SCOPED_TRACE(std::string(t) + (tipo ? " (driver)" : " (record set)"));
            testsupport::ScriptedDialogs dlg;
            TfrmAppException tratador;
            tratador.AppException(
                nullptr, tipo ? erro<plat::SqlError>(u(t)) : erro<plat::EDatabaseError>(u(t)));
            EXPECT_EQ(dlg.records().size(), 1u);
        }
    }
}

// Every prefix of one text is tried, from empty to whole, so each phrase, apostrophe and line
// break is cut at every position.
TEST(TratadorExcecao, EveryCutOfAPhraseRichTextGivesOneBox) {
    // Each prefix ends a phrase, an apostrophe or a line early somewhere.
    const QString texto =
        u("CdsX: Field 'NOME' not found; Field value required. Field: COD; 'Field 'V' must have "
          "a value'; '9' is not a valid value for field 'PercPerda'. The allowed range is 0 to 9."
          "; Table does not exist. File: T\nTable unknown\nT1\nColumn unknown\nC1\n");
    testsupport::ScriptedDialogs dlg;
    TfrmAppException tratador;
    // n runs up to size() inclusive, so the complete text is also tested.
    for (qsizetype n = 0; n <= texto.size(); ++n) {
        const QString corte = texto.left(n);
        // The same recorder serves all prefixes, so it is cleared before each pair of calls.
        dlg.clear();
        tratador.AppException(nullptr, erro<plat::EDatabaseError>(corte));
        tratador.AppException(nullptr, erro<plat::SqlError>(corte));
        // For the empty prefix only one box appears: an empty record-set message shows none, as
        // the "vazio" case shows, while the driver error still shows its box.
        EXPECT_EQ(dlg.records().size(), corte.isEmpty() ? 1u : 2u) << n;
    }
}
