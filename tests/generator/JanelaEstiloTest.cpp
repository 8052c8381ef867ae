// The generator window under the program's own look.
#include <QLineEdit>
#include <QProgressBar>
#include <memory>

#include "GeradorTeste.h"
#include "controls/EvXPStyle.h"

using namespace testegerador;

TEST_F(Gerador, TheLookKeepsTheOverallBarTealAndFramesTheEdits) {
    iniciar(2021, 2);
    auto estilo = std::make_unique<TEvXPStyle>();
    estilo->setSkipTag(66);
    TFrmGerador& j = abrirJanela();
    QApplication::processEvents();
    auto* p3 = j.findChild<QProgressBar*>(QStringLiteral("p3"));
    ASSERT_NE(p3, nullptr);
    p3->setRange(0, 100);
    p3->setValue(100);
    const QImage barra = p3->grab().toImage();
    const QColor meio = barra.pixelColor(barra.width() / 2, barra.height() / 4);
    EXPECT_EQ(meio.red(), 0) << "the teal gradient, not the look's green bar";
    EXPECT_GT(meio.green(), 60);
    EXPECT_EQ(meio.green(), meio.blue());

    auto* edit = j.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->grab().toImage().pixelColor(0, edit->height() / 2), QColor(117, 157, 195));
}
