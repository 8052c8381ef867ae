// Qt's own texts in Portuguese, installed as the program installs them at start: the widgets
// built afterwards read them, with and without Qt's own translation file; the data-access
// layer's English texts still reach the exception handler's rules.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <memory>

#include "controls/EvDateEdit.h"
#include "core/TratadorExcecao.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/RecordSet.h"
#include "platform/TextosPtBr.h"
#include "support/ScriptedDialogs.h"
#include "ui/InicioNovra.h"

namespace {

QString u(const char* s) {
    return QString::fromUtf8(s);
}

QStringList textos(std::initializer_list<const char*> lista) {
    QStringList r;
    for (const char* s : lista) r << u(s);
    return r;
}

// Installs as the program does; the translators go with the test, so that the other tests of
// this program see Qt as it comes.
class TextosPlataforma : public ::testing::Test {
protected:
    void TearDown() override { qDeleteAll(qApp->findChildren<QTranslator*>()); }
};

// Runs `olha` on the modal dialog of class D once it is open, then closes it.
template <class D>
void aoAbrir(std::function<void(D&)> olha, int tentativas = 100) {
    QTimer::singleShot(10, [olha, tentativas] {
        auto* dialogo = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!dialogo) {
            if (tentativas > 0) aoAbrir<D>(olha, tentativas - 1);
            return;
        }
        olha(*dialogo);
        static_cast<QDialog*>(dialogo)->done(QDialog::Rejected);
    });
}

// The texts of a menu's entries, without their shortcut texts.
QStringList entradas(QMenu& menu) {
    QStringList r;
    for (const QAction* a : menu.actions())
        if (!a->isSeparator()) r << a->text().section(QLatin1Char('\t'), 0, 0);
    return r;
}

QStringList botoesDe(const QDialogButtonBox& caixa) {
    QStringList r;
    for (const QAbstractButton* b : caixa.buttons()) r << b->text();
    return r;
}

// The standard buttons, by their own texts.
void confereBotoesPadrao() {
    const struct {
        QDialogButtonBox::StandardButton botao;
        const char* texto;
    } casos[] = {
        {QDialogButtonBox::Ok, "OK"},           {QDialogButtonBox::Cancel, "Cancelar"},
        {QDialogButtonBox::Abort, "Abortar"},   {QDialogButtonBox::Help, "&Ajuda"},
        {QDialogButtonBox::Close, "&Fechar"},   {QDialogButtonBox::Yes, "&Sim"},
        {QDialogButtonBox::No, "&Não"},         {QDialogButtonBox::Retry, "&Repetir"},
        {QDialogButtonBox::Ignore, "&Ignorar"}, {QDialogButtonBox::YesToAll, "Sim para &Todos"},
        {QDialogButtonBox::NoToAll, "N&ão para Todos"},
    };
    for (const auto& c : casos) {
        QDialogButtonBox caixa(c.botao);
        EXPECT_EQ(caixa.button(c.botao)->text(), u(c.texto)) << c.texto;
    }
}

std::unique_ptr<QWidget> criaEdicao(const char* tipo) {
    const QString t = QLatin1String(tipo);
    if (t == QLatin1String("data")) return std::make_unique<TEvDateEdit>();
    if (t == QLatin1String("memo")) return std::make_unique<QPlainTextEdit>();
    return std::make_unique<QLineEdit>();
}

std::unique_ptr<QMenu> menuDe(QWidget& edicao) {
    if (auto* memo = qobject_cast<QPlainTextEdit*>(&edicao))
        return std::unique_ptr<QMenu>(memo->createStandardContextMenu());
    return std::unique_ptr<QMenu>(qobject_cast<QLineEdit*>(&edicao)->createStandardContextMenu());
}

TEST_F(TextosPlataforma, QtDialogsMenusAndKeysReadPortuguese) {
    SubstituiTextosPlataforma();

    // Every row of the program over Qt's: where Qt's file reads otherwise, the row wins.
    for (const plat::TextoPtBr& t : plat::textosPtBr()) {
        if (qstrcmp(t.contexto, plat::kContextoMensagem) != 0) {
            EXPECT_EQ(QCoreApplication::translate(t.contexto, t.ingles), u(t.texto))
                << t.contexto << " " << t.ingles;
        }
    }
    confereBotoesPadrao();

    // The context menu of every edit, memo and date edit (Qt's file words the memo's paste
    // on its own).
    const struct {
        const char* tipo;
        const char* colar;
    } edicoes[] = {{"edição", "C&olar"}, {"data", "C&olar"}, {"memo", "Co&lar"}};
    for (const auto& e : edicoes) {
        const QStringList esperado = textos({"&Desfazer", "&Refazer", "Recor&tar", "&Copiar",
                                             e.colar, "Excluir", "Selecionar tudo"});
        const std::unique_ptr<QWidget> edicao = criaEdicao(e.tipo);
        const std::unique_ptr<QMenu> menu = menuDe(*edicao);
        EXPECT_EQ(entradas(*menu).mid(0, esperado.size()), esperado) << e.tipo;
    }

    // The system menu of a child window such as the generator's.
    QMdiArea area;
    QMdiSubWindow* filha = area.addSubWindow(new QWidget);
    const QStringList sistema = entradas(*filha->systemMenu());
    for (const char* e : {"&Restaurar", "Mi&nimizar", "Ma&ximizar", "Fe&char"})
        EXPECT_TRUE(sistema.contains(u(e))) << e << " in " << sistema.join('|').toStdString();

    // Key names in shortcut texts: Qt's words; Tab, Esc, Del, Ctrl and Shift stay.
    const struct {
        QKeyCombination tecla;
        const char* texto;
    } teclas[] = {
        {Qt::CTRL | Qt::Key_Space, "Ctrl+Espaço"}, {Qt::ALT | Qt::Key_Left, "Alt+Esquerda"},
        {Qt::SHIFT | Qt::Key_Up, "Shift+Acima"},   {QKeyCombination(Qt::Key_Tab), "Tab"},
        {QKeyCombination(Qt::Key_Escape), "Esc"},  {Qt::CTRL | Qt::Key_Delete, "Ctrl+Del"},
    };
    for (const auto& t : teclas)
        EXPECT_EQ(QKeySequence(t.tecla).toString(QKeySequence::NativeText), u(t.texto));

    // The generator's folder dialog.
    QTemporaryDir pasta;
    QStringList botoesPasta, rotulos;
    aoAbrir<QFileDialog>([&](QFileDialog& d) {
        if (auto* caixa = d.findChild<QDialogButtonBox*>()) botoesPasta = botoesDe(*caixa);
        for (const QLabel* l : d.findChildren<QLabel*>()) rotulos << l->text();
    });
    plat::QtDialogService qt;
    EXPECT_TRUE(qt.selectFolder(u("Selecione onde o Arquivo será Gerado"), pasta.path()).isEmpty());
    EXPECT_EQ(botoesPasta, textos({"Es&colher", "Cancelar"}));
    EXPECT_TRUE(rotulos.contains(u("Procurar em:"))) << rotulos.join('|').toStdString();
    EXPECT_TRUE(rotulos.contains(u("Pasta:"))) << rotulos.join('|').toStdString();
    // Its type column (Qt asks with a disambiguation the row does not name).
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(pasta.path())), u("Pasta"));

    // The report preview's toolbar.
    QStringList acoes;
    aoAbrir<QPrintPreviewDialog>([&](QPrintPreviewDialog& d) {
        for (const QAction* a : d.findChildren<QAction*>()) acoes << a->text();
    });
    qt.previewReport(
        u("Log de Erros"), QPageLayout(), [](QPrinter*) {}, nullptr);
    for (const char* a : {"Próxima página", "Imprimir"})
        EXPECT_TRUE(acoes.contains(u(a))) << a << " in " << acoes.join('|').toStdString();

    // The message dialog through the program's seam: "Ok" there, "OK" on a standard button.
    struct Caixa {
        QString titulo;
        QStringList botoes;
    };
    const auto mostra = [](plat::MsgDlgType tipo, plat::MsgDlgButtons botoes) {
        Caixa vista;
        aoAbrir<QMessageBox>([&vista](QMessageBox& d) {
            vista.titulo = d.windowTitle();
            for (const QAbstractButton* b : d.buttons()) vista.botoes << b->text();
        });
        plat::dialogs().messageDlg(QStringLiteral("Texto"), tipo, botoes, 0);
        return vista;
    };
    const Caixa aviso = mostra(plat::MsgDlgType::Warning, plat::mbOK);
    EXPECT_EQ(aviso.titulo, u("Aviso"));
    EXPECT_EQ(aviso.botoes, textos({"Ok"}));
    const Caixa pergunta = mostra(plat::MsgDlgType::Confirmation, plat::mbYesNo);
    EXPECT_EQ(pergunta.titulo, u("Confirme"));
    EXPECT_EQ(pergunta.botoes, textos({"&Sim", "&Não"}));
}

// Qt's file missing: the program's rows still apply, Qt's other texts stay English, and one
// line goes to the standard error output; the start goes on.
TEST_F(TextosPlataforma, WithoutQtsFileTheProgramsRowsStillApply) {
    QTemporaryDir vazia;
    static QStringList avisos;
    avisos.clear();
    const QtMessageHandler anterior =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
            avisos << m;
        });
    SubstituiTextosPlataforma(vazia.path());
    qInstallMessageHandler(anterior);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].contains(vazia.path())) << avisos[0].toStdString();

    confereBotoesPadrao();
    QLineEdit edicao;
    const std::unique_ptr<QMenu> menu(edicao.createStandardContextMenu());
    EXPECT_EQ(entradas(*menu).value(0), QStringLiteral("&Undo"));
}

// The record set's errors never pass through a translation: the exception handler's rules,
// which match their English texts, still give their Portuguese messages.
TEST_F(TextosPlataforma, DataAccessErrorsStayEnglishForTheHandler) {
    SubstituiTextosPlataforma();
    testsupport::ScriptedDialogs dialogos;
    InstalaTratadorExcecao();

    plat::RecordSet rs;
    plat::FieldDef codigo = plat::FieldDef::string(QStringLiteral("CODIGO"), 10);
    codigo.required = true;
    rs.setFieldDefs({codigo});
    rs.createDataSet();
    rs.addIndexDef({QStringLiteral("PK"), QStringLiteral("CODIGO"), plat::ixPrimary});
    rs.append();
    rs.field(0).setText(QStringLiteral("A"));
    rs.post();

    const struct {
        const char* nome;
        QString valor;
        const char* mensagem;
    } casos[] = {
        {"chave repetida", QStringLiteral("A"),
         "Não foi possível inserir este Registro. Violação de Chave!!"},
        {"campo obrigatório", QString(), "O Campo 'CODIGO' deve ser preenchido!!"},
    };
    for (const auto& c : casos) {
        dialogos.clear();
        rs.append();
        rs.field(0).setText(c.valor);
        EXPECT_FALSE(plat::runGuarded([&] { rs.post(); })) << c.nome;
        rs.cancel();
        ASSERT_EQ(dialogos.records().size(), 1u) << c.nome;
        EXPECT_EQ(dialogos.records()[0].text, u(c.mensagem)) << c.nome;
    }
    plat::setExceptionHandler(nullptr);
}

}  // namespace
