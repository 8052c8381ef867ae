// The generator window under the program's own look.
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>
#include <memory>

#include "GeradorTeste.h"
#include "controls/EvXPStyle.h"
#include "support/PercursoTab.h"

using namespace testegerador;

namespace {

bool bloco(QColor c) {  // the teal-to-black gradient
    return c.red() <= 20 && std::abs(c.green() - c.blue()) <= 2 && c.green() <= 140;
}
bool claro(QColor c) {
    return std::min({c.red(), c.green(), c.blue()}) >= 200;
}
bool textoTeal(QColor c) {
    return c.red() < 80 && c.green() > 90 && std::abs(c.green() - c.blue()) < 25;
}

}  // namespace

TEST_F(Gerador, TheOverallBarRestsEmptyAndItsPercentageReadsOnBothParts) {
    iniciar(2021, 2);
    auto estilo = std::make_unique<TEvXPStyle>();
    estilo->setSkipTag(66);
    TFrmGerador& j = abrirJanela();
    QApplication::processEvents();
    QProgressBar* p3 = j.p3;
    const int meioTexto =
        QFontMetrics(p3->font()).horizontalAdvance(QStringLiteral("100%")) / 2 + 3;

    // Steps done of a total of 4 (none: the window as it opens, before any run).
    const struct {
        int feitos;
        bool total;
    } casos[] = {{0, false}, {1, true}, {2, true}, {4, true}};
    for (const auto& c : casos) {
        if (c.total) {
            dm().comandoProgresso(QStringLiteral("TOTAL"), 0, p3);
            dm().comandoProgresso(QStringLiteral("TOTAL"), 4, p3);
        }
        for (int i = 0; i < c.feitos; ++i)
            dm().comandoProgresso(QStringLiteral("INCREMENTAR"), {}, p3);
        const QImage img = p3->grab().toImage();
        const int w = img.width(), h = img.height();
        const int divisa = w * c.feitos / 4;
        // Outside the percentage, each column is the block up to the done part and empty after
        // it: Qt's busy block would show anywhere.
        QString fora;
        for (int x = 5; x < w - 5; ++x) {
            if (std::abs(x - w / 2) <= meioTexto || std::abs(x - divisa) <= 4) continue;
            const QColor px = img.pixelColor(x, h / 2);
            if (!(x < divisa ? bloco(px) : claro(px)))
                fora += QStringLiteral(" %1:%2").arg(x).arg(px.name());
        }
        EXPECT_TRUE(fora.isEmpty()) << c.feitos << " of 4, columns" << fora.left(80).toStdString();
        // The percentage: white over the block, teal over the empty part.
        int brancos = 0, teais = 0;
        for (int x = w / 2 - meioTexto; x <= w / 2 + meioTexto; ++x)
            for (int y = 3; y < h - 3; ++y) {
                if (std::abs(x - divisa) <= 1) continue;
                const QColor px = img.pixelColor(x, y);
                if (x < divisa && claro(px)) ++brancos;
                if (x > divisa && textoTeal(px)) ++teais;
            }
        EXPECT_EQ(brancos > 0, divisa > w / 2 - meioTexto) << c.feitos << " of 4";
        EXPECT_EQ(teais > 0, divisa < w / 2 + meioTexto) << c.feitos << " of 4";
    }
}

TEST_F(Gerador, TheLookFramesTheEdits) {
    iniciar(2021, 2);
    auto estilo = std::make_unique<TEvXPStyle>();
    estilo->setSkipTag(66);
    TFrmGerador& j = abrirJanela();
    QApplication::processEvents();
    auto* edit = j.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->grab().toImage().pixelColor(0, edit->height() / 2), QColor(117, 157, 195));
}

TEST_F(Gerador, EveryTabStopShowsTheFocusAndTheFolderButtonIsNone) {
    // The period's dates (before 2020, the ninth reference), "Gerar Exigibilidade" and the
    // consolidated check (2020), the later layout.
    const struct { int ano, referencia; } casos[] = {{2019, 8}, {2020, 3}, {2021, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ano);
        iniciar(c.ano);
        auto estilo = std::make_unique<TEvXPStyle>();
        estilo->setSkipTag(66);
        TFrmGerador& j = abrirJanela();
        j.CbRef->setCurrentIndex(c.referencia);
        QApplication::processEvents();
        EXPECT_EQ(j.sb->focusPolicy(), Qt::NoFocus) << "a speed button takes no focus";

        const testsupport::PercursoTab tab = testsupport::percorreComTab(&j);
        const std::string paradas = tab.paradas.join(' ').toStdString();
        EXPECT_TRUE(tab.semMarca.isEmpty()) << "unmarked: " << tab.semMarca.join(' ').toStdString();
        for (const char* nome : {"CbRef", "CbEnt", "EdtLocal", "lstArqs", "RzBitBtn1"})
            EXPECT_TRUE(tab.paradas.contains(QLatin1String(nome))) << nome << " in " << paradas;
        EXPECT_EQ(tab.paradas.contains(QStringLiteral("EvDataIni")), c.ano == 2019) << paradas;
        EXPECT_FALSE(tab.paradas.contains(QStringLiteral("sb"))) << paradas;
        delete janela.data();
        db.exec(QStringLiteral("DELETE FROM TABEMPRESA"));
        db.exec(QStringLiteral("DELETE FROM CADCLI"));
    }
}
