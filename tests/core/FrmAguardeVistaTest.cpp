/*
 * Checks the waiting window: its fixed size, pictures and default texts, the global pointer it
 * clears when deleted, how its tag and the progress maximum decide the bar and caption, and that
 * showing it pushes a wait cursor that each way of leaving pops exactly once.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <functional>

#include "core/FrmAguardeVista.h"
#include "platform/Tag.h"

namespace {
// The cursor the test itself holds underneath, to see that the window pops only its own.
struct CursorExterno {
    CursorExterno() { QGuiApplication::setOverrideCursor(Qt::CrossCursor); }
    // Pops every override left, so a failing case cannot leak a cursor into the next one.
    ~CursorExterno() {
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    }
    // With no override cursor on the stack, reports the arrow shape.
    static Qt::CursorShape atual() {
        const QCursor* c = QGuiApplication::overrideCursor();
        return c ? c->shape() : Qt::ArrowCursor;
    }
};
}  // namespace

TEST(FrmAguardeVista, PicturesTextsAndGlobalReference) {
    frmAguardeVista = new TfrmAguardeVista;
    EXPECT_EQ(frmAguardeVista->size(), QSize(400, 100));
    EXPECT_EQ(frmAguardeVista->Img->pixmap().size(), QSize(400, 100));
    EXPECT_EQ(frmAguardeVista->Image1->pixmap().size(), QSize(96, 96));
    EXPECT_EQ(frmAguardeVista->lblCaption->text(), QStringLiteral("Aguarde..."));
    EXPECT_EQ(frmAguardeVista->Lmens1->text(), QStringLiteral("..."));
    EXPECT_TRUE(frmAguardeVista->windowFlags() & Qt::FramelessWindowHint);
    delete frmAguardeVista;
    // The window's own destruction sets the global back to null.
    EXPECT_EQ(frmAguardeVista, nullptr);
}

TEST(FrmAguardeVista, TagDecidesProgressBarAndTitle) {
    struct Caso {
        int tag;
        int maximo;
        bool barra;
        QString titulo;
    };
    const QString proprio = QString::fromUtf8("Importando Vínculo do NOVRA");
    const Caso casos[] = {
        {99, 1, false, QStringLiteral("Aguarde...")},
        {99, 2, true, QStringLiteral("Aguarde...")},
        {0, 50, false, proprio},
        {33, 2, false, proprio},
    };
    for (const auto& c : casos) {
        // Tag 99 with maximum 2 traces as 9902.
        SCOPED_TRACE(c.tag * 100 + c.maximo);
        TfrmAguardeVista w;
        plat::setTag(&w, c.tag);
        w.Progress->setMaximum(c.maximo);
        w.lblCaption->setText(proprio);
        w.show();
        // Only tag 99 with a maximum above 1 shows the bar; tags 0 and 33 keep the caption set
        // here, while tag 99 resets it to the default.
        EXPECT_EQ(w.Progress->isVisible(), c.barra);
        EXPECT_EQ(w.lblCaption->text(), c.titulo);
    }
}

TEST(FrmAguardeVista, BusyCursorIsRestoredExactlyOnce) {
    // Every way the window can go away leaves the caller's cursor untouched underneath.
    const std::function<void(TfrmAguardeVista*)> saidas[] = {
        [](TfrmAguardeVista* w) {
            w->hide();
            delete w;
        },
        [](TfrmAguardeVista* w) {
            w->close();
            delete w;
        },
        [](TfrmAguardeVista* w) { delete w; },
        [](TfrmAguardeVista* w) {
            w->hide();
            w->hide();
            w->close();
            delete w;
        },
        [](TfrmAguardeVista* w) {
            w->hide();
            w->show();
            w->hide();
            delete w;
        },
    };
    for (size_t i = 0; i < std::size(saidas); ++i) {
        SCOPED_TRACE(i);
        CursorExterno externo;
        auto* w = new TfrmAguardeVista;
        w->show();
        EXPECT_EQ(CursorExterno::atual(), Qt::WaitCursor);
        EXPECT_TRUE(w->seguraCursor());
        saidas[i](w);
        // The cross on top again means the window popped its own wait cursor once and left the
        // test's in place.
        EXPECT_EQ(CursorExterno::atual(), Qt::CrossCursor);
    }
}
