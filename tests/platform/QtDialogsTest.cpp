#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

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

}  // namespace
