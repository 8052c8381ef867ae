#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <functional>

#include "platform/Dialogs.h"

namespace {

// The real message dialog: lone carriage returns break lines, the text is never markup, and
// the Portuguese button pressed gives its modal result.
TEST(QtDialogs, MessageDialogTextAndResult) {
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    QString caption;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        format = box->textFormat();
        caption = box->windowTitle();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QString::fromUtf8("&Não")) b->click();
        if (box->isVisible()) box->done(-1);  // never leave the test waiting
    });
    plat::QtDialogService service;
    const int r = service.messageDlg(QStringLiteral("Um\rDois\r\n<b>Três</b>"),
                                     plat::MsgDlgType::Confirmation, plat::mbYesNo, plat::mbYes);
    EXPECT_EQ(r, plat::mrNo);
    EXPECT_EQ(shown, QString::fromUtf8("Um\nDois\n<b>Três</b>"));
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(caption, QStringLiteral("Confirme"));
}

// A modal window and a box give the keys back to the window they came from when they close.
TEST(QtDialogs, TheWindowBeneathIsActiveAgainAfterAModalWindowOrABox) {
    QWidget janela;
    janela.show();
    janela.activateWindow();
    QApplication::setActiveWindow(&janela);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &janela);
    plat::QtDialogService service;
    QDialog dialogo(&janela);
    QTimer::singleShot(0, &dialogo, [&] { dialogo.accept(); });
    service.execModal(dialogo);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &janela) << "after a modal window";
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    service.messageBox(QStringLiteral("Texto"), QStringLiteral("Aviso"), plat::MsgIcon::Warning,
                       plat::mbOK, plat::mbOK);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &janela) << "after a box";
}

// The report preview offers no page choice of its own that the report would then undo (the
// report is laid out for its page): no orientation, no page set-up; its pages are the
// report's.
TEST(QtDialogs, ThePreviewOffersNoPageChoiceOfItsOwn) {
    QStringList offered;
    bool separatorsSideBySide = false;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        auto* bar = preview->findChild<QToolBar*>();
        ASSERT_NE(bar, nullptr);
        bool afterSeparator = true;
        for (const QAction* a : bar->actions()) {
            if (!a->isVisible()) continue;
            separatorsSideBySide |= a->isSeparator() && afterSeparator;
            afterSeparator = a->isSeparator();
            if (!a->isSeparator()) offered << a->text();
        }
        preview->reject();
    });
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                         QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
    QPageLayout painted;
    plat::QtDialogService().previewReport(
        QStringLiteral("Log"), a4, [&](QPrinter* p) { painted = p->pageLayout(); }, nullptr);
    const auto tr = [](const char* text) {
        return QCoreApplication::translate("QPrintPreviewDialog", text);
    };
    for (const char* choice : {"Portrait", "Landscape", "Page setup"})
        EXPECT_FALSE(offered.contains(tr(choice))) << choice;
    for (const char* kept : {"Print", "Next page", "Fit width"})
        EXPECT_TRUE(offered.contains(tr(kept))) << kept;
    EXPECT_FALSE(separatorsSideBySide);
    EXPECT_TRUE(painted.isEquivalentTo(a4));
}

// A dialog belongs to the window that opened it and gives it the keys back, on the control
// that had them, also when it opens right after a box closed, before the window system has
// made that window active again (as the error log's preview opens after the run's message).
TEST(QtDialogs, ADialogRightAfterABoxBelongsToTheWindowAndGivesItTheKeysBack) {
    QWidget janela;
    auto* layout = new QVBoxLayout(&janela);
    layout->addWidget(new QLineEdit(&janela));
    auto* campo = new QLineEdit(&janela);
    layout->addWidget(campo);
    janela.show();
    janela.activateWindow();
    QApplication::setActiveWindow(&janela);
    campo->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), campo);

    plat::QtDialogService service;
    QDialog semDono;
    struct Case {
        const char* dialog;
        std::function<void()> open;
        bool parented;  // the dialog is the seam's own, so its parent is the seam's choice
    } cases[] = {
        {"message box",
         [&] {
             service.messageBox(QStringLiteral("Dois"), QStringLiteral("Aviso"),
                                plat::MsgIcon::Warning, plat::mbOK, plat::mbOK);
         },
         true},
        {"report preview",
         [&] {
             service.previewReport(
                 QStringLiteral("Log"), QPageLayout(), [](QPrinter*) {}, &janela);
         },
         true},
        {"folder dialog", [&] { service.selectFolder(QStringLiteral("Pasta"), QString()); }, true},
        {"modal window without a parent", [&] { service.execModal(semDono); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        service.messageBox(QStringLiteral("Um"), QStringLiteral("Aviso"), plat::MsgIcon::Warning,
                           plat::mbOK, plat::mbOK);
        // No event pass between: the window is not active yet.
        const QWidget* parent = &semDono;
        QTimer::singleShot(0, [&parent] {
            QWidget* dialogo = QApplication::activeModalWidget();
            parent = dialogo ? dialogo->parentWidget() : nullptr;
            if (dialogo) dialogo->close();
        });
        c.open();
        QApplication::processEvents();
        if (c.parented) {
            EXPECT_EQ(parent, &janela);
        }
        EXPECT_EQ(QApplication::activeWindow(), &janela);
        EXPECT_EQ(QApplication::focusWidget(), campo);
    }
}

// The folder dialog's list shows its dates and headings whole, the places beside it too.
TEST(QtDialogs, TheFolderDialogShowsItsColumnsWhole) {
    QTemporaryDir pasta;
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("Remessa do segundo bimestre de 2024")));
    // Qt's dialog brings back the widths it was last closed with: narrow ones here.
    QSettings ajustes(QSettings::UserScope, QStringLiteral("QtProject"));
    // The test process's own settings (its configuration folder), never the user's.
    ASSERT_FALSE(ajustes.fileName().startsWith(QDir::homePath() + QLatin1Char('/')))
        << ajustes.fileName().toStdString();
    const QVariant titulosAntes = ajustes.value(QStringLiteral("FileDialog/treeViewHeader"));
    const QVariant lugaresAntes = ajustes.value(QStringLiteral("FileDialog/sidebarWidth"));
    {
        QStandardItemModel modelo(0, 4);
        QHeaderView estreitos(Qt::Horizontal);
        estreitos.setModel(&modelo);
        for (int c = 0; c < 4; ++c) estreitos.resizeSection(c, 30);
        ajustes.setValue(QStringLiteral("FileDialog/treeViewHeader"), estreitos.saveState());
        ajustes.setValue(QStringLiteral("FileDialog/sidebarWidth"), 20);
        ajustes.sync();
    }
    std::vector<std::pair<int, int>> colunas;  // width, what its contents and heading need
    int lugares = 0, lugaresPrecisam = 0;
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&] {
        auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialogo) return;
        auto* lista = dialogo->findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!lista || lista->model()->rowCount(lista->rootIndex()) == 0) return;
        QApplication::processEvents();
        espera.stop();
        const QAbstractItemView* vista = lista;
        for (int c = 1; c < lista->header()->count(); ++c)
            if (!lista->isColumnHidden(c))
                colunas.emplace_back(lista->columnWidth(c),
                                     std::max(vista->sizeHintForColumn(c),
                                              lista->header()->sectionSizeHint(c)));
        auto* barra = dialogo->findChild<QListView*>(QStringLiteral("sidebar"));
        lugares = barra->viewport()->width();
        lugaresPrecisam = barra->sizeHintForColumn(0);
        dialogo->reject();
    });
    espera.start(20);
    QTimer::singleShot(10000, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    plat::QtDialogService().selectFolder(QStringLiteral("Pasta"), pasta.path());
    ajustes.setValue(QStringLiteral("FileDialog/treeViewHeader"), titulosAntes);
    ajustes.setValue(QStringLiteral("FileDialog/sidebarWidth"), lugaresAntes);
    ASSERT_EQ(colunas.size(), 3u);
    for (const auto& [largura, precisa] : colunas) EXPECT_GE(largura, precisa);
    EXPECT_GE(lugares, lugaresPrecisam);
}

// A long path in a box (the start-up's database path, a file's) wraps within the screen:
// every character of it is on a line the box shows, and a copy of the box gives it as it is.
TEST(QtDialogs, ALongUnbrokenTextWrapsWithinTheScreenAndShowsWhole) {
    QString caminho = QStringLiteral("/home/contabilidade/");
    caminho += QString(120, QLatin1Char('B'));  // a folder name wider than any box
    while (caminho.size() < 300) caminho += QStringLiteral("/ARQ2024");
    caminho.truncate(291);
    caminho += QStringLiteral("/ZORP.FDB");
    ASSERT_EQ(caminho.size(), 300);
    const QString texto = QString::fromUtf8("Base de Dados do sistema não encontrada ") + caminho +
                          QString::fromUtf8("!!! O Sistema será finalizado.");
    QRect caixa, tela, rotulo;
    QString mostrado, copiado;
    int alturaNecessaria = 0, larguraMinima = 0, linha = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        caixa = box->frameGeometry();
        tela = box->screen()->availableGeometry();
        rotulo = label->geometry();
        mostrado = label->text();
        alturaNecessaria = label->heightForWidth(label->width());
        larguraMinima = label->minimumSizeHint().width();
        linha = label->fontMetrics().lineSpacing();
        label->setSelection(0, int(mostrado.size()));
        QKeyEvent copia(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
        QApplication::sendEvent(label, &copia);
        // The application takes the modifiers of the last key pressed as held until another
        // key comes: a key without them, or a later test's view would see Control held.
        QKeyEvent solta(QEvent::KeyPress, Qt::Key_F35, Qt::NoModifier);
        QApplication::sendEvent(label, &solta);
        copiado = QGuiApplication::clipboard()->text();
        box->done(0);
    });
    plat::QtDialogService().messageBox(texto, QStringLiteral("Erro na Base de Dados"),
                                       plat::MsgIcon::Error, plat::mbOK, plat::mbOK);
    EXPECT_TRUE(tela.contains(caixa)) << caixa.width() << " px wide on " << tela.width();
    EXPECT_TRUE(QRect(QPoint(), caixa.size()).contains(rotulo));
    // Whole: the text, less the invisible break points, and room for all of its lines.
    EXPECT_EQ(QString(mostrado).remove(QChar(0x200B)), texto);
    EXPECT_LE(larguraMinima, rotulo.width());
    EXPECT_LE(alturaNecessaria, rotulo.height());
    EXPECT_GE(rotulo.height(), 4 * linha);
    EXPECT_EQ(copiado.toStdString(), texto.toStdString());
}

}  // namespace
