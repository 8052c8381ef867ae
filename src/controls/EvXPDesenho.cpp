/*
 * Implements the xp drawing routines declared in the header. Colours come from one static array
 * that cor reads and that mudarCor and restaurarCores rewrite, plus fixed frame sets. Pixel-level
 * primitives work on Ret rectangles, and composite routines are built from them: DrawArrowButton
 * stacks a rounded rectangle, corner pixels, a double frame and a chevron. DrawButtonFace picks
 * its colours from state flags, then calls DrawGlyphText, which places glyph and caption through
 * layoutGlyphText. DrawHeaderSection paints into an offscreen image and copies it to the target in
 * one step.
 */
#include "controls/EvXPDesenho.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cstdlib>

namespace xp {

// The low byte is red, the next green, the third blue, and any higher bits are ignored; for
// example 0x123456 gives red 0x56, green 0x34, blue 0x12.
QColor corNumero(unsigned numero) {
    return QColor(int(numero & 0xFF), int((numero >> 8) & 0xFF), int((numero >> 16) & 0xFF));
}

QColor corJanela(const QPalette& paleta) {
    return paleta.color(QPalette::Active, QPalette::Base);
}

namespace {

// The name is what mudarCor matches against, and the number is the colour used at start-up and by
// restaurarCores.
struct CorNomeada {
    const char* nome;
    unsigned inicial;
};

// In the order of the enumeration.
constexpr std::array<CorNomeada, 30> kCores{{
    {"clEditBorder", 12819829},
    {"clBtnFaceShadow", 14410723},
    {"clBtnFaceLight", 15660276},
    {"clBtnBorder", 7617536},
    {"clBtnGrayText", 9609633},
    {"clBtnFaceSilver", 14666957},
    {"clCheckBorder", 8409372},
    {"clCheckMark", 2203937},
    {"clCheckMarkGrayed", 7520627},
    {"clGroupBoxBorder", 10070188},
    {"clGroupBoxTitle", 10898728},
    {"clProgressBorder", 6842472},
    {"clProgressBackground", 16777215},
    {"clProgressBar", 764694},
    {"clArrowBtnBorder", 15186341},
    {"clArrowBtnBorderShadow", 14258821},
    {"clArrowBtnBorderDisable", 14411237},
    {"clArrowBtnFace", 16503745},
    {"clArrowBtnFaceLight", 16706258},
    {"clArrowBtnFaceShadow", 15903891},
    {"clArrowBtnFaceDisable", 15134189},
    {"clArrow", 8741965},
    {"clArrowDisable", 12765641},
    {"clPageControlBorder", 10263441},
    {"clPageControlFace", 16185336},
    {"clPageControlTabBorder", 11839377},
    {"clStatusBarBorder", 8754069},
    {"clGridHeaderFace", 14280167},
    {"clGridHeaderBorder", 10990003},
    {"clGridHeaderSelected", 38885},
}};

// The function-local static is built once, on the first call, from the initial numbers. Index i
// holds the colour of enumerator i because kCores follows the enumeration's order. It returns a
// reference, so a change made by mudarCor is seen by every later cor().
std::array<QColor, 30>& cores() {
    static std::array<QColor, 30> atuais = [] {
        std::array<QColor, 30> c;
        for (size_t i = 0; i < kCores.size(); ++i) c[i] = corNumero(kCores[i].inicial);
        return c;
    }();
    return atuais;
}

// Arguments map in aggregate order to externaSup, internaSup, externaInf and internaInf.
Moldura moldura(unsigned a, unsigned b, unsigned c, unsigned d) {
    return {corNumero(a), corNumero(b), corNumero(c), corNumero(d)};
}

}  // namespace

// The enumerator's value is the table index; this is correct only while kCores and the enumeration
// list the same names in the same order.
QColor cor(Cor c) {
    return cores()[size_t(c)];
}

// The search is linear with an exact, case-sensitive comparison against the Latin-1 names. The
// first match is written, and the loop stops there.
bool mudarCor(const QString& nome, const QColor& valor) {
    for (size_t i = 0; i < kCores.size(); ++i) {
        if (nome == QLatin1String(kCores[i].nome)) {
            cores()[i] = valor;
            return true;
        }
    }
    return false;
}

// Each entry is recomputed from its number, which undoes every mudarCor since start-up.
void restaurarCores() {
    for (size_t i = 0; i < kCores.size(); ++i) cores()[i] = corNumero(kCores[i].inicial);
}

// These constants are built during static initialisation straight from numbers; they do not go
// through the changeable table, so mudarCor never affects them.
const Moldura FocusFrame = moldura(16176316, 16176316, 15630953, 15448989);
const Moldura HotFrame = moldura(9821694, 9033981, 38885, 3913721);
const Moldura TabFrame = moldura(16777215, 15398389, 12898517, 14082018);
const Moldura ButtonFrame = moldura(16777215, 15398389, 14082532, 15266032);
const Moldura CheckFrame = moldura(14082018, 15397104, 15398389, 15398389);
const Moldura ArrowFrame = moldura(16570569, 16570569, 16502194, 16503222);
const Moldura ArrowHotFrame = moldura(16707805, 16641500, 16573122, 16705732);
const Moldura ArrowPressedFrame = moldura(15770748, 16033411, 15643298, 15640471);
const Moldura ArrowDisabledFrame = moldura(15528433, 15397104, 14937067, 15002860);
const QColor SortArrowColor = corNumero(13214052);

// --- primitives ---

void pixel(QPainter& p, int x, int y, const QColor& c) {
    // A 1×1 fill sets exactly one pixel whatever the painter's pen or antialiasing.
    p.fillRect(x, y, 1, 1, c);
}

// An empty or inverted rectangle draws nothing.
void preencher(QPainter& p, const Ret& r, const QColor& c) {
    if (r.w() > 0 && r.h() > 0) p.fillRect(r.toQRect(), c);
}

// Four one-pixel strips cover row t, row b-1, column l and column r-1. The corners are painted
// twice in the same colour.
void contorno(QPainter& p, const Ret& r, const QColor& c) {
    if (r.w() <= 0 || r.h() <= 0) return;
    p.fillRect(r.l, r.t, r.w(), 1, c);
    p.fillRect(r.l, r.b - 1, r.w(), 1, c);
    p.fillRect(r.l, r.t, 1, r.h(), c);
    p.fillRect(r.r - 1, r.t, 1, r.h(), c);
}

QColor corFoco(const QColor& fundo) {
    return qGray(fundo.rgb()) < 128 ? QColor(Qt::white) : QColor(Qt::black);
}

void DrawFocusRect(QPainter& p, const Ret& r, const QColor& c) {
    if (r.w() <= 0 || r.h() <= 0) return;
    // Dots on the same checkerboard all round, so corners and opposite sides line up.
    for (int x = r.l; x < r.r; ++x) {
        // A pixel is drawn only where x + y is even. With r = {0,0,4,3}, the top row gets x = 0
        // and 2, the bottom row (y = 2) gets x = 0 and 2, and the sides get nothing at y = 1.
        if ((x + r.t) % 2 == 0) pixel(p, x, r.t, c);
        if ((x + r.b - 1) % 2 == 0) pixel(p, x, r.b - 1, c);
    }
    // The side loops skip the top and bottom rows, which the first loop already drew.
    for (int y = r.t + 1; y < r.b - 1; ++y) {
        if ((r.l + y) % 2 == 0) pixel(p, r.l, y, c);
        if ((r.r - 1 + y) % 2 == 0) pixel(p, r.r - 1, y, c);
    }
}

// With a equal to b nothing is drawn. Example: (0,0) to (3,1) gives dx 3, dy -1 and an initial
// error of 2; the pixels drawn are (0,0), (1,0) and (2,1), and the loop stops on reaching (3,1)
// without drawing it.
void linha(QPainter& p, QPoint a, QPoint b, const QColor& c) {
    // Bresenham, stopping before the end point.
    int x = a.x(), y = a.y();
    const int dx = std::abs(b.x() - x), dy = -std::abs(b.y() - y);
    const int sx = x < b.x() ? 1 : -1, sy = y < b.y() ? 1 : -1;
    int erro = dx + dy;
    while (x != b.x() || y != b.y()) {
        pixel(p, x, y, c);
        const int e2 = 2 * erro;
        if (e2 >= dy) {
            erro += dy;
            x += sx;
        }
        if (e2 <= dx) {
            erro += dx;
            y += sy;
        }
    }
}

// Each segment leaves out its end point, so a shared vertex is drawn once, as the start of the
// next segment. The final point is not drawn, and a single point draws nothing.
void polilinha(QPainter& p, std::initializer_list<QPoint> pontos, const QColor& c) {
    const QPoint* anterior = nullptr;
    for (const QPoint& ponto : pontos) {
        if (anterior) linha(p, *anterior, ponto, c);
        anterior = &ponto;
    }
}

// The cosmetic one-pixel pen with antialiasing off outlines columns l to r-1, so the QRectF is one
// pixel narrower and shorter than r. drawRoundedRect takes radii, hence half of the ellipse sizes.
// save/restore leaves the caller's pen, brush and hints unchanged.
void retanguloArredondado(QPainter& p, const Ret& r, int cw, int ch, const QColor& borda,
                          const QColor& fundo) {
    if (r.w() <= 1 || r.h() <= 1) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen caneta(borda);
    caneta.setWidth(0);
    p.setPen(caneta);
    p.setBrush(fundo.isValid() ? QBrush(fundo) : QBrush(Qt::NoBrush));
    p.drawRoundedRect(QRectF(r.l, r.t, r.w() - 1, r.h() - 1), cw / 2.0, ch / 2.0);
    p.restore();
}

void frame3D(QPainter& p, const Ret& r, const QColor& sup, const QColor& inf) {
    if (r.w() <= 0 || r.h() <= 0) return;
    // The top and left strips stop one pixel short, so the top-right and bottom-left corner pixels
    // come from the bottom and right strips in the inf colour.
    p.fillRect(r.l, r.t, r.w() - 1, 1, sup);
    p.fillRect(r.l, r.t, 1, r.h() - 1, sup);
    p.fillRect(r.l, r.b - 1, r.w(), 1, inf);
    p.fillRect(r.r - 1, r.t, 1, r.h(), inf);
}

// --- routines ---

QColor MixColors(const QColor& a, const QColor& b, int percent) {
    // Linear interpolation per channel, truncating toward zero: percent 0 gives a, and 100 gives
    // b. For example, 100 and 200 at 50 give 150. Alpha is not carried, so the result is opaque.
    const auto canal = [percent](int x, int y) { return x + (y - x) * percent / 100; };
    return QColor(canal(a.red(), b.red()), canal(a.green(), b.green()), canal(a.blue(), b.blue()));
}

namespace {
// Band 0 is exactly s and band 255 exactly e, in steps of one 255th of the difference.
QColor faixa(const QColor& s, const QColor& e, int i) {
    return QColor(s.red() + i * (e.red() - s.red()) / 255,
                  s.green() + i * (e.green() - s.green()) / 255,
                  s.blue() + i * (e.blue() - s.blue()) / 255);
}
}  // namespace

// The straight directions paint 256 strips from H*i/255 to H*(i+1)/255, or the same with W. When
// the size is under 255, many strips have zero height and preencher skips them, so not every band
// colour appears.
void DrawGradient(QPainter& p, const Ret& r, Direcao direcao, const QColor& inicio,
                  const QColor& fim) {
    const int W = r.w(), H = r.h();
    if (W <= 0 || H <= 0) return;
    // The diagonal is drawn in an offscreen image prefilled with inicio. Bands 0–127 sweep from
    // the top-left corner to the anti-diagonal between the left and top edges. Bands 128–255 sweep
    // from the anti-diagonal to the bottom-right corner between the bottom and right edges, so the
    // colour runs from top-left to bottom-right.
    if (direcao == Direcao::Diagonal) {
        QImage img(W, H, QImage::Format_RGB32);
        img.fill(inicio);
        QPainter q(&img);
        q.setRenderHint(QPainter::Antialiasing, false);
        q.setPen(Qt::NoPen);
        for (int i = 0; i < 256; ++i) {
            q.setBrush(faixa(inicio, fim, i));
            QPolygon quad;
            if (i < 128)
                quad << QPoint(0, H * i / 128) << QPoint(0, H * (i + 1) / 128)
                     << QPoint(W * (i + 1) / 128, 0) << QPoint(W * i / 128, 0);
            else
                quad << QPoint((i - 128) * W / 128, H) << QPoint((i - 127) * W / 128, H)
                     << QPoint(W, H * (i - 127) / 128) << QPoint(W, H * (i - 128) / 128);
            q.drawPolygon(quad);
        }
        // Painting on the image must finish before the image is copied to the target painter.
        q.end();
        p.drawImage(r.l, r.t, img);
        return;
    }
    for (int i = 0; i < 256; ++i) {
        const QColor c = faixa(inicio, fim, i);
        if (direcao == Direcao::Vertical)
            preencher(p, {r.l, r.t + H * i / 255, r.r, r.t + H * (i + 1) / 255}, c);
        else
            preencher(p, {r.l + W * i / 255, r.t, r.l + W * (i + 1) / 255, r.b}, c);
    }
}

// The outer frame goes on r, and the inner frame on the ring one pixel inside it.
void Frame3DPair(QPainter& p, const Ret& r, const Moldura& m) {
    frame3D(p, r, m.externaSup, m.externaInf);
    frame3D(p, r.inset(1), m.internaSup, m.internaInf);
}

namespace {
// dx and dy point inward from each corner. With tres clear, only the four corner pixels are set.
// With tres set, each corner itself is left alone and its three inward neighbours are set; for r =
// {0,0,10,10} that is (0,1), (1,0) and (1,1) at the top left.
void cantos(QPainter& p, const Ret& r, const QColor& c, bool tres) {
    const int xs[2] = {r.l, r.r - 1}, ys[2] = {r.t, r.b - 1};
    for (int ix = 0; ix < 2; ++ix) {
        for (int iy = 0; iy < 2; ++iy) {
            const int x = xs[ix], y = ys[iy];
            const int dx = ix == 0 ? 1 : -1, dy = iy == 0 ? 1 : -1;
            if (!tres) {
                pixel(p, x, y, c);
                continue;
            }
            pixel(p, x, y + dy, c);
            pixel(p, x + dx, y, c);
            pixel(p, x + dx, y + dy, c);
        }
    }
}
}  // namespace

// The three pixels inside each corner get the 50% mix of the two colours, rounding the corner
// visually.
void SoftenCorners(QPainter& p, const Ret& r, const QColor& a, const QColor& b) {
    cantos(p, r, MixColors(a, b, 50), true);
}

void CornerPixels(QPainter& p, const Ret& r, const QColor& a, const QColor& b) {
    cantos(p, r, MixColors(a, b, 50), false);
}

// Only r's left and top are used, so the mark has a fixed size. Three polylines one row apart each
// run down two pixels and then up to L+9, which makes a tick three pixels thick.
void DrawCheckMark(QPainter& p, const Ret& r, const QColor& c) {
    const int L = r.l, T = r.t;
    for (int i = 1; i <= 3; ++i)
        polilinha(p, {QPoint(L + 2, T + i + 3), QPoint(L + 4, T + i + 5), QPoint(L + 9, T + i)}, c);
}

// The chevron is centred on r, and each arm is tamanho+1 long. Three nested strokes, each one
// pixel longer, give it a thickness of three. Example: tamanho 2 pointing down starts its first
// stroke at (cx-3, cy-1) with its apex at (cx, cy+2). Any value other than 0, 1 or 2 draws the
// left arrow.
void DrawArrowMark(QPainter& p, const Ret& r, int direcao, int tamanho, const QColor& c) {
    const int cx = r.l + r.w() / 2, cy = r.t + r.h() / 2;
    const int b = tamanho + 1;
    for (int i = 0; i < 3; ++i) {
        switch (direcao) {
            case 0:
                polilinha(p,
                          {QPoint(cx - b - i, cy - 1), QPoint(cx, cy + b + i - 1),
                           QPoint(cx + b + i + 1, cy - 2)},
                          c);
                break;
            case 1:
                polilinha(p,
                          {QPoint(cx - b - i, cy + 1), QPoint(cx, cy - b - i + 1),
                           QPoint(cx + b + i + 1, cy + 2)},
                          c);
                break;
            case 2: {
                const int bb = b + i;
                polilinha(
                    p,
                    {QPoint(cx - 1, cy - bb), QPoint(cx + bb - 1, cy), QPoint(cx - 2, cy + bb + 1)},
                    c);
                break;
            }
            default:
                polilinha(p,
                          {QPoint(cx + 1, cy - b - i), QPoint(cx - b - i + 1, cy),
                           QPoint(cx + 2, cy + b + i + 1)},
                          c);
                break;
        }
    }
}

// Disabled overrides pressed and hot, and pressed overrides hot, for face, border and inner frame
// alike. The layers go outline, corner pixels mixed with the window colour, double frame one pixel
// in, then the arrow on top.
void DrawArrowButton(QPainter& p, const Ret& r, bool habilitado, int tamanho, int direcao,
                     bool pressionado, bool quente, const QColor& corJanela) {
    QColor fundo = pressionado ? cor(Cor::clArrowBtnFaceShadow)
                   : quente    ? cor(Cor::clArrowBtnFaceLight)
                               : cor(Cor::clArrowBtnFace);
    QColor caneta = pressionado ? cor(Cor::clArrowBtnBorderShadow) : cor(Cor::clArrowBtnBorder);
    if (!habilitado) {
        fundo = cor(Cor::clArrowBtnFaceDisable);
        caneta = cor(Cor::clArrowBtnBorderDisable);
    }
    retanguloArredondado(p, r, 2, 2, caneta, fundo);
    CornerPixels(p, r, caneta, corJanela);
    const Moldura& m = !habilitado   ? ArrowDisabledFrame
                       : pressionado ? ArrowPressedFrame
                       : quente      ? ArrowHotFrame
                                     : ArrowFrame;
    Frame3DPair(p, r.inset(1), m);
    DrawArrowMark(p, r, direcao, tamanho,
                  habilitado ? cor(Cor::clArrow) : cor(Cor::clArrowDisable));
}

// A caption gets one extra pixel of width. A missing caption has no width or height, and a missing
// caption or glyph zeroes the gap, so a lone element is centred. Example (GlyphLeft, centred): W
// 75, glyph 16, text 30 (so tw 31), gap 4 gives gx = 12, and text from 32 to 63.
PosicaoGlyphTexto layoutGlyphText(const Ret& r, QSize glyph, int larguraTexto, int alturaTexto,
                                  bool centrado, bool deslocado, Disposicao disposicao,
                                  int espaco) {
    const int gw = glyph.width(), gh = glyph.height();
    const int tw = larguraTexto > 0 ? larguraTexto + 1 : 0;
    const int th = larguraTexto > 0 ? alturaTexto : 0;
    if (larguraTexto <= 0 || gw == 0 || gh == 0) espaco = 0;
    const int W = r.w(), H = r.h();
    int gx = 0, gy = 0, tx = 0, ty = 0;
    switch (disposicao) {
        case Disposicao::GlyphTop:
            gx = (W - gw) / 2;
            gy = (H - gh - th - espaco) / 2;
            tx = (W - tw + 1) / 2;
            ty = gy + gh + espaco;
            break;
        case Disposicao::GlyphBottom:
            ty = (H - gh - th - espaco) / 2;
            gy = ty + th + espaco;
            gx = (W - gw) / 2;
            tx = (W - tw) / 2;
            break;
        case Disposicao::GlyphRight: {
            const int x0 = (W - gw - tw - espaco) / 2;
            tx = x0;
            gx = x0 + tw + espaco;
            gy = (H - gh) / 2;
            ty = (H - th) / 2;
            break;
        }
        case Disposicao::GlyphLeft:
            // Without centring, a left glyph sits at the fixed offset 5 and the caption follows
            // it.
            gx = centrado ? (W - gw - tw - espaco) / 2 : 5;
            tx = gx + gw + espaco;
            gy = (H - gh) / 2;
            ty = (H - th) / 2;
            break;
    }
    // The pressed look shifts glyph and caption one pixel right and down together.
    if (deslocado) {
        ++gx, ++gy, ++tx, ++ty;
    }
    Ret texto{tx, ty, tx + tw, ty + th};
    // The caption box is kept 3 pixels from each side, so a long caption is narrowed here and
    // elided later.
    texto.l = std::max(texto.l, 3);
    texto.r = std::min(texto.r, W - 3);
    return {QPoint(gx, gy), texto};
}

void DrawGlyphText(QPainter& p, const Ret& r, const QPixmap& glyph, bool centrado, bool deslocado,
                   Disposicao disposicao, int espaco, const QString& texto,
                   const QColor& corTexto) {
    const QFontMetrics fm(p.font());
    // Captions carry their accelerator as "&": measured and drawn without it.
    const int tw = texto.isEmpty() ? 0 : fm.size(Qt::TextShowMnemonic, texto).width();
    // The glyph is placed by its device-independent size, so a high-DPI pixmap takes its logical
    // size in the layout.
    const PosicaoGlyphTexto pos =
        layoutGlyphText(r, glyph.isNull() ? QSize() : glyph.deviceIndependentSize().toSize(), tw,
                        fm.height(), centrado, deslocado, disposicao, espaco);
    if (!glyph.isNull()) p.drawPixmap(r.l + pos.glyph.x(), r.t + pos.glyph.y(), glyph);
    // The clamped caption box can be empty on a narrow rectangle, and then no text is drawn.
    if (texto.isEmpty() || pos.texto.w() <= 0) return;
    // Layout positions are relative to r, so they are moved by r's origin before drawing.
    const QRect area = pos.texto.moved(r.l, r.t).toQRect();
    p.save();
    p.setPen(corTexto);
    p.drawText(area, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
               fm.elidedText(texto, Qt::ElideRight, area.width(), Qt::TextShowMnemonic));
    p.restore();
}

// The background takes the first matching state: flat and disabled gives the parent colour;
// pressed gives a half mix of shadow and light; down gives shadow; hot or raised gives light;
// otherwise the parent colour.
void DrawButtonFace(QPainter& p, const Ret& r, const FaceBotao& f) {
    QColor fundo;
    if (f.plano && !f.habilitado)
        fundo = f.corPai;
    else if (f.pressionado)
        fundo = MixColors(cor(Cor::clBtnFaceShadow), cor(Cor::clBtnFaceLight), 50);
    else if (f.baixo)
        fundo = cor(Cor::clBtnFaceShadow);
    else if (f.quente || !f.plano)
        fundo = cor(Cor::clBtnFaceLight);
    else
        fundo = f.corPai;
    QColor caneta;
    if (!f.plano)
        caneta = cor(Cor::clBtnBorder);
    else if (!f.habilitado)
        caneta = f.corPai;
    else if (f.quente)
        caneta = cor(Cor::clBtnBorder);
    else if (f.baixo)
        caneta = cor(Cor::clBtnGrayText);
    else
        caneta = f.corPai;
    // A background equal to the parent colour skips the rounded rectangle, so a flat idle or
    // disabled button shows only its glyph and caption.
    if (fundo != f.corPai) retanguloArredondado(p, r, 4, 4, caneta, fundo);
    // Enabled text takes the painter's current pen, so the caller sets the text colour before
    // calling.
    const QColor corTexto = f.habilitado ? p.pen().color() : cor(Cor::clBtnGrayText);
    DrawGlyphText(p, r, f.glyph, true, f.baixo || (f.quente && f.pressionado), f.disposicao,
                  f.espaco, f.texto, corTexto);
    // Inner frames appear only on an enabled button that is neither pressed nor down: ButtonFrame
    // on a flat hot or raised idle button, HotFrame on a raised hot one.
    if (f.habilitado && !f.pressionado && !f.baixo) {
        if ((f.quente && f.plano) || (!f.quente && !f.plano))
            Frame3DPair(p, r.inset(1), ButtonFrame);
        else if (f.quente && !f.plano)
            Frame3DPair(p, r.inset(1), HotFrame);
    }
    if (!f.plano || (f.quente && f.habilitado))
        SoftenCorners(p, r, cor(Cor::clBtnBorder), f.corPai);
    else if (f.baixo && f.plano && f.habilitado)
        SoftenCorners(p, r, cor(Cor::clBtnGrayText), f.corPai);
}

void DrawHeaderSection(QPainter& p, const Ret& r, const SecaoCabecalho& s,
                       const QColor& corJanela) {
    // The image is one column and one row larger than r. The gradient stops three rows above its
    // bottom, leaving room for the bottom lines.
    const int W = r.w() + 1, H = r.h() + 1;
    if (W <= 1 || H <= 1) return;
    QImage img(W, H, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter q(&img);
    q.setFont(p.font());
    // A pressed section darkens its face by mixing it halfway toward the header border colour. The
    // gradient runs from that base mixed 40% toward the window colour at the top down to the base
    // itself.
    const QColor base =
        s.pressionada ? MixColors(s.face, cor(Cor::clGridHeaderBorder), 50) : s.face;
    DrawGradient(q, {0, 0, W, H - 3}, Direcao::Vertical, MixColors(base, corJanela, 40), base);
    const QFontMetrics fm(q.font());
    const int tw = fm.horizontalAdvance(s.texto);
    const int iw = s.imagem.isNull() ? 0 : s.imagem.width();
    const int ih = s.imagem.isNull() ? 0 : s.imagem.height();
    int x = 3, fimTexto = W - 3;
    // menos moves right-aligned text further left so that it ends before an image on the right.
    const auto posicaoSemImagem = [&](int menos) {
        if (s.alinhamento & Qt::AlignRight) return W - tw - 4 - menos;
        if (s.alinhamento & Qt::AlignHCenter) return (W - tw) / 2;
        return 3;
    };
    if (s.posicaoImagem == 1 && iw > 0) {
        q.drawPixmap(3, (H - ih - 3) / 2, s.imagem);
        x = std::max(posicaoSemImagem(0), iw + 6);
        if (!(s.alinhamento & (Qt::AlignRight | Qt::AlignHCenter))) x = iw + 6;
    } else if (s.posicaoImagem == 2 && iw > 0) {
        q.drawPixmap(W - iw - 3, (H - ih - 3) / 2, s.imagem);
        // With the image on the right, the text area ends 3 pixels left of the image.
        x = std::max(posicaoSemImagem(iw), 3);
        fimTexto = W - iw - 3;
    } else {
        x = std::max(posicaoSemImagem(0), 3);
    }
    if (!s.texto.isEmpty() && fimTexto > x) {
        const QRect area(x, 0, fimTexto - x, H - 3);
        q.setPen(p.pen().color());
        q.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   fm.elidedText(s.texto, Qt::ElideRight, area.width()));
    }
    const QColor c = s.selecionada ? cor(Cor::clGridHeaderSelected) : cor(Cor::clGridHeaderBorder);
    // Rows H-4, H-3 and H-2 mix the face 33%, 66% and 99% toward the border or selected colour,
    // darkening downward. The extra last row stays transparent.
    for (int i = 1; i <= 3; ++i)
        preencher(q, {0, H - 5 + i, W, H - 4 + i}, MixColors(s.face, c, 33 * i));
    // The left separator is the border colour mixed 90% toward the window colour, so it is much
    // lighter than the right one at column W-2.
    if (s.linhaEsquerda)
        preencher(q, {0, 2, 1, H - 5}, MixColors(cor(Cor::clGridHeaderBorder), corJanela, 90));
    if (s.linhaDireita) preencher(q, {W - 2, 2, W - 1, H - 5}, cor(Cor::clGridHeaderBorder));
    q.end();
    p.drawImage(r.l, r.t, img);
}

void DrawSortArrow(QPainter& p, const Ret& r, int estado) {
    // y0 centres the four arrow rows in r. Each row from cx-i-1 up to (but not including) cx+i is
    // 2i+1 pixels wide, and the tip pixel is at cx-1. This gives widths 1, 3, 5 and 7 centred on
    // column cx-1. Other estado values draw nothing.
    const int cx = r.l + r.w() / 2, y0 = r.t + (r.h() - 4) / 2;
    if (estado == 1) {
        pixel(p, cx - 1, y0 + 4, SortArrowColor);
        for (int i = 1; i <= 3; ++i)
            linha(p, {cx - i - 1, y0 + 4 - i}, {cx + i, y0 + 4 - i}, SortArrowColor);
    } else if (estado == 2) {
        pixel(p, cx - 1, y0, SortArrowColor);
        for (int i = 1; i <= 3; ++i)
            linha(p, {cx - i - 1, y0 + i}, {cx + i, y0 + i}, SortArrowColor);
    }
}

QImage imagemCinza(const QImage& origem) {
    // Working on an ARGB32 image lets each scanline be read as 32-bit QRgb values.
    QImage img = origem.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* linhaPixels = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = linhaPixels[x];
            // The grey is the channel average plus 20, capped at 246, while alpha is kept. Black
            // becomes 20, pure red (255,0,0) becomes 105, and white becomes 246.
            const int g = std::min((qRed(c) + qGreen(c) + qBlue(c)) / 3 + 20, 246);
            linhaPixels[x] = qRgba(g, g, g, qAlpha(c));
        }
    }
    return img;
}

}  // namespace xp
