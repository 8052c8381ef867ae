// The look's drawing routines, drawn on images.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "controls/EvXPDesenho.h"

using namespace xp;

namespace {

QImage tela(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

QColor em(const QImage& img, int x, int y) {
    return img.pixelColor(x, y);
}

}  // namespace

// MixColors is expected to move each channel from `a` toward `b` by pct percent and drop the
// fraction toward zero. At 38 the red channel is 10 + 240·38/100 = 101.2, giving 101, and the
// green channel is 255 − 255·38/100 = 158.1. Truncating −96.9 toward zero gives 255 − 96 = 159,
// not 158.
TEST(EvXPDesenho, MixColorsTruncatesTowardZero) {
    const QColor a(10, 255, 100), b(250, 0, 101);
    struct Caso {
        int pct;
        QColor esperado;
    };
    // Blue moves by only one step across the whole range (100 to 101), so it stays at 100 for
    // every percentage below 100. At 76, red is 10 + 182.4, giving 192, and green is 255 − 193.8,
    // giving 62.
    for (const Caso& c :
         {Caso{0, a}, Caso{38, QColor(101, 159, 100)}, Caso{50, QColor(130, 128, 100)},
          Caso{76, QColor(192, 62, 100)}, Caso{100, b}})
        EXPECT_EQ(MixColors(a, b, c.pct), c.esperado) << c.pct;
}

TEST(EvXPDesenho, GradientBandsAtTheEnds) {
    // Ten rows share 256 bands: the first row shows band 25, the last band 254.
    QImage img = tela(4, 10);
    QPainter p(&img);
    DrawGradient(p, {0, 0, 4, 10}, Direcao::Vertical, Qt::black, Qt::white);
    p.end();
    // From black to white the grey value equals the band index, so the first and last rows read 25
    // and 254.
    EXPECT_EQ(em(img, 2, 0), QColor(25, 25, 25));
    EXPECT_EQ(em(img, 2, 9), QColor(254, 254, 254));

    QImage h = tela(10, 3);
    QPainter q(&h);
    DrawGradient(q, {0, 0, 10, 3}, Direcao::Horizontal, QColor(0, 0, 255), QColor(255, 0, 0));
    q.end();
    // From blue to red the same bands give red 25 with blue 255 − 25 = 230 at the first column,
    // and red 254 with blue 1 at the last.
    EXPECT_EQ(em(h, 0, 1), QColor(25, 0, 230));
    EXPECT_EQ(em(h, 9, 1), QColor(254, 0, 1));
}

TEST(EvXPDesenho, FramesAndCornersLandOnTheirPixels) {
    QImage img = tela(10, 8);
    QPainter p(&img);
    Frame3DPair(p, {1, 1, 9, 7}, HotFrame);
    p.end();
    // The rectangle is {left, top, right, bottom} with right and bottom exclusive. The outer
    // ring's far corner is therefore at (8, 6), and the inner ring sits one pixel in on every
    // side, at (2, 2) and (7, 5).
    EXPECT_EQ(em(img, 1, 1), HotFrame.externaSup);
    EXPECT_EQ(em(img, 8, 6), HotFrame.externaInf);
    EXPECT_EQ(em(img, 2, 2), HotFrame.internaSup);
    EXPECT_EQ(em(img, 7, 5), HotFrame.internaInf);
    EXPECT_EQ(em(img, 0, 0), QColor(Qt::white)) << "the rectangle's outside is untouched";
    EXPECT_EQ(em(img, 9, 7), QColor(Qt::white)) << "right column and bottom row are left out";

    QImage c = tela(6, 6);
    QPainter q(&c);
    SoftenCorners(q, {0, 0, 6, 6}, Qt::black, Qt::white);
    CornerPixels(q, {0, 0, 6, 6}, QColor(0, 0, 200), Qt::white);
    q.end();
    // 127 is half of 255 with the fraction dropped: a 50 percent mix of black and white.
    const QColor meio(127, 127, 127);
    // The softened pixels sit next to each corner. The bottom-right ones use 4 and 5 because 5 is
    // the last pixel inside the exclusive right and bottom edge of 6.
    for (const QPoint pt : {QPoint(0, 1), QPoint(1, 0), QPoint(1, 1), QPoint(4, 4), QPoint(5, 4),
                            QPoint(4, 5), QPoint(0, 4), QPoint(4, 0)})
        EXPECT_EQ(em(c, pt.x(), pt.y()), meio) << pt.x() << "," << pt.y();
    // CornerPixels runs after SoftenCorners and recolours the corner pixel itself. Its blue is
    // (200 + 255) / 2 = 227.5, truncated to 227, and its red and green are (0 + 255) / 2, giving
    // 127.
    EXPECT_EQ(em(c, 0, 0), QColor(127, 127, 227));
    // (2, 2) lies inside the square, clear of both corner routines, and stays white.
    EXPECT_EQ(em(c, 2, 2), QColor(Qt::white));
}

TEST(EvXPDesenho, CheckMarkAndChevron) {
    QImage img = tela(13, 13);
    QPainter p(&img);
    DrawCheckMark(p, {0, 0, 13, 13}, Qt::black);
    p.end();
    // These pixels trace both strokes of the mark: the short stroke going down to the right, and
    // points of the long stroke rising to the upper right.
    for (const QPoint pt : {QPoint(2, 4), QPoint(3, 5), QPoint(4, 6), QPoint(4, 8), QPoint(8, 4)})
        EXPECT_EQ(em(img, pt.x(), pt.y()), QColor(Qt::black)) << pt.x() << "," << pt.y();
    EXPECT_EQ(em(img, 9, 1), QColor(Qt::white)) << "a line leaves out its last pixel";
    EXPECT_EQ(em(img, 0, 0), QColor(Qt::white));

    // Down, size 0 on an 11 by 11 square: the chevron's tip is below the centre.
    QImage s = tela(11, 11);
    QPainter q(&s);
    DrawArrowMark(q, {0, 0, 11, 11}, 0, 0, Qt::black);
    q.end();
    // The black pixels at (5, 5) and (4, 4) and the white one at (5, 2) show that the chevron is
    // drawn low in the square, with its upper rows left empty.
    EXPECT_EQ(em(s, 5, 5), QColor(Qt::black));
    EXPECT_EQ(em(s, 4, 4), QColor(Qt::black));
    EXPECT_EQ(em(s, 5, 2), QColor(Qt::white));
}

TEST(EvXPDesenho, GlyphAndCaptionLayout) {
    const Ret r{0, 0, 100, 40};
    const QSize glyph(16, 16);
    struct Caso {
        const char* nome;
        Disposicao d;
        bool centrado, deslocado;
        int larguraTexto;
        QPoint g;
        Ret t;
    };
    // In the top case the glyph's y is (40 − (16 + 4 + 14)) / 2 = 3 and its x is (100 − 16) / 2 =
    // 42. The caption then starts at 3 + 16 + 4 = 23 and ends at 23 + 14 = 37. The shifted case
    // moves glyph and caption by one pixel each way. With no caption, the caption rectangle
    // collapses to the point (58, 20). A caption wider than the rectangle pushes the glyph off the
    // left edge while the caption is clamped to 3..97.
    const Caso casos[] = {
        {"top", Disposicao::GlyphTop, true, false, 30, {42, 3}, {35, 23, 66, 37}},
        {"bottom", Disposicao::GlyphBottom, true, false, 30, {42, 21}, {34, 3, 65, 17}},
        {"right", Disposicao::GlyphRight, true, false, 30, {59, 12}, {24, 13, 55, 27}},
        {"left centred", Disposicao::GlyphLeft, true, false, 30, {24, 12}, {44, 13, 75, 27}},
        {"left", Disposicao::GlyphLeft, false, false, 30, {5, 12}, {25, 13, 56, 27}},
        {"left shifted", Disposicao::GlyphLeft, false, true, 30, {6, 13}, {26, 14, 57, 28}},
        {"no caption", Disposicao::GlyphLeft, true, false, 0, {42, 12}, {58, 20, 58, 20}},
        {"caption kept inside",
         Disposicao::GlyphLeft,
         true,
         false,
         200,
         {-60, 12},
         {3, 13, 97, 27}},
    };
    for (const Caso& c : casos) {
        // The arguments 14 and 4 fit the sums above as the caption's height and the gap between
        // glyph and caption.
        const PosicaoGlyphTexto pos =
            layoutGlyphText(r, glyph, c.larguraTexto, 14, c.centrado, c.deslocado, c.d, 4);
        EXPECT_EQ(pos.glyph, c.g) << c.nome;
        EXPECT_EQ(pos.texto.l, c.t.l) << c.nome;
        EXPECT_EQ(pos.texto.t, c.t.t) << c.nome;
        EXPECT_EQ(pos.texto.r, c.t.r) << c.nome;
        EXPECT_EQ(pos.texto.b, c.t.b) << c.nome;
    }
}

TEST(EvXPDesenho, GreyImagesStopAt246) {
    QImage img(2, 1, QImage::Format_ARGB32);
    img.setPixelColor(0, 0, QColor(255, 255, 255));
    img.setPixelColor(1, 0, QColor(30, 60, 90));
    const QImage g = imagemCinza(img);
    // Even pure white comes out no lighter than 246, and a coloured pixel becomes one equal grey
    // in all three channels.
    EXPECT_EQ(g.pixelColor(0, 0), QColor(246, 246, 246));
    EXPECT_EQ(g.pixelColor(1, 0), QColor(80, 80, 80));
}

TEST(EvXPDesenho, NamedColoursChangeByExactName) {
    EXPECT_EQ(cor(Cor::clArrow), QColor(77, 100, 133));
    EXPECT_TRUE(mudarCor(QStringLiteral("clArrow"), QColor(1, 2, 3)));
    EXPECT_EQ(cor(Cor::clArrow), QColor(1, 2, 3));
    // Names are matched case-sensitively: "clarrow" is rejected. A rejected or unknown name
    // returns false and leaves the stored colour as it was.
    EXPECT_FALSE(mudarCor(QStringLiteral("clarrow"), QColor(9, 9, 9)));
    EXPECT_FALSE(mudarCor(QStringLiteral("clNada"), QColor(9, 9, 9)));
    EXPECT_EQ(cor(Cor::clArrow), QColor(1, 2, 3));
    // restaurarCores resets the whole table, including the frame colours that HotFrame and
    // FocusFrame read, which the next two checks show.
    restaurarCores();
    EXPECT_EQ(cor(Cor::clGridHeaderSelected), QColor(229, 151, 0));
    EXPECT_EQ(HotFrame.externaSup, QColor(254, 221, 149));
    EXPECT_EQ(FocusFrame.externaSup, QColor(188, 212, 246));
}
