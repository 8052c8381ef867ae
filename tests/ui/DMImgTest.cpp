// The image module: every list with its size and count, and the enabled/disabled pairs the
// windows take their glyphs from.
#include <gtest/gtest.h>

#include <QImage>

#include "ui/DMImg.h"

TEST(DMImg, ListsHoldTheirImagesAtTheirSizeAndPairsGreyTheDisabledOne) {
    TDMImg img;
    // Building a TDMImg makes the global DMImg point to it.
    EXPECT_EQ(DMImg, &img);
    struct Caso {
        const char* nome;
        int lado, quantidade;
    } casos[] = {
        {"Img16x16", 16, 46},      {"ImgImpressao", 24, 6},      {"ImgCadastro32x32", 32, 39},
        {"Img24x24", 24, 18},      {"ImgCadastro26x26", 24, 20}, {"ImgGeral32x32", 32, 46},
        {"ImgGeral26x26", 24, 46}, {"ImgGeral48x48", 48, 2},     {"imgTCE", 32, 3},
        {"ImgPopMenu", 16, 2},     {"ImgBan16", 16, 27},         {"ImgPneu26x26", 26, 6}};
    // Sides come from this table, not from the list names: ImgGeral26x26 and ImgCadastro26x26 hold
    // 24-pixel images.
    for (const Caso& c : casos) {
        const TImageList* l = img.lista(QString::fromLatin1(c.nome));
        ASSERT_NE(l, nullptr) << c.nome;
        EXPECT_EQ(l->Count(), c.quantidade) << c.nome;
        for (int i = 0; i < l->Count(); ++i)
            ASSERT_EQ(l->imagem(i).size(), QSize(c.lado, c.lado)) << c.nome << " " << i;
    }
    // Only the size of IMG is checked, not its count.
    EXPECT_EQ(img.lista(QStringLiteral("IMG"))->tamanho(), QSize(16, 16));
    EXPECT_EQ(img.lista(QStringLiteral("Nenhuma")), nullptr);

    // Generate 6/7 and cancel 10/11 of ImgGeral32x32: different pictures, the odd one grey.
    auto cor = [](const QPixmap& p) {
        const QImage i = p.toImage();
        int coloridos = 0;
        for (int y = 0; y < i.height(); ++y)
            for (int x = 0; x < i.width(); ++x) {
                const QColor c = i.pixelColor(x, y);
                if (c.alpha() > 0 && (c.red() != c.green() || c.green() != c.blue())) ++coloridos;
            }
        return coloridos;
    };
    const TImageList& g = img.ImgGeral32x32;
    EXPECT_NE(g.imagem(6).toImage(), g.imagem(10).toImage());
    EXPECT_GT(cor(g.imagem(6)), 0);
    EXPECT_EQ(cor(g.imagem(7)), 0);
    EXPECT_GT(cor(g.imagem(10)), 0);
    EXPECT_EQ(cor(g.imagem(11)), 0);
    // ImgGeral32x32 holds 46 images, indices 0 to 45, so index 46 gives a null pixmap.
    EXPECT_TRUE(g.imagem(46).isNull());
    const QIcon icone = g.icone(6, 7);
    // The pair's second image supplies the icon's disabled state, which must draw at 32×32.
    EXPECT_FALSE(icone.pixmap(32, 32, QIcon::Disabled).isNull());
}
