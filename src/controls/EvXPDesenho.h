#pragma once
// The drawing routines of the program's own look: colour mixing, 256-band gradients, double
// 3D frames, softened corners, check marks, chevrons, arrow buttons, glyph-and-caption
// layout, button faces and header sections. Coordinates follow the old drawing model the
// look was designed in: a rectangle (left, top, right, bottom) leaves out its right column
// and bottom row, a line leaves out its last pixel, and nothing is antialiased.
#include <QColor>
#include <QPalette>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;

namespace xp {

// A rectangle as (left, top, right, bottom), right and bottom excluded.
struct Ret {
    int l = 0, t = 0, r = 0, b = 0;
    int w() const { return r - l; }
    int h() const { return b - t; }
    Ret inset(int d) const { return {l + d, t + d, r - d, b - d}; }
    Ret moved(int dx, int dy) const { return {l + dx, t + dy, r + dx, b + dy}; }
    bool contains(QPoint p) const { return p.x() >= l && p.x() < r && p.y() >= t && p.y() < b; }
    static Ret of(const QRect& q) { return {q.left(), q.top(), q.right() + 1, q.bottom() + 1}; }
    QRect toQRect() const { return QRect(l, t, r - l, b - t); }
};

// A colour number as stored by the old platform: low byte red.
QColor corNumero(unsigned numero);
// The system's window colour: the same for a disabled control as for an enabled one.
QColor corJanela(const QPalette& paleta);

// The 30 named colours of the look, one set for the whole program.
enum class Cor {
    clEditBorder,
    clBtnFaceShadow,
    clBtnFaceLight,
    clBtnBorder,
    clBtnGrayText,
    clBtnFaceSilver,
    clCheckBorder,
    clCheckMark,
    clCheckMarkGrayed,
    clGroupBoxBorder,
    clGroupBoxTitle,
    clProgressBorder,
    clProgressBackground,
    clProgressBar,
    clArrowBtnBorder,
    clArrowBtnBorderShadow,
    clArrowBtnBorderDisable,
    clArrowBtnFace,
    clArrowBtnFaceLight,
    clArrowBtnFaceShadow,
    clArrowBtnFaceDisable,
    clArrow,
    clArrowDisable,
    clPageControlBorder,
    clPageControlFace,
    clPageControlTabBorder,
    clStatusBarBorder,
    clGridHeaderFace,
    clGridHeaderBorder,
    clGridHeaderSelected
};
QColor cor(Cor c);
// Sets the colour of that exact name; another name changes nothing. Returns whether it did.
bool mudarCor(const QString& nome, const QColor& valor);
// Back to the initial colours (tests).
void restaurarCores();

// The fixed four-colour frame sets: outer top-left, inner top-left, outer bottom-right, inner
// bottom-right.
struct Moldura {
    QColor externaSup, internaSup, externaInf, internaInf;
};
extern const Moldura FocusFrame, HotFrame, TabFrame, ButtonFrame, CheckFrame, ArrowFrame,
    ArrowHotFrame, ArrowPressedFrame, ArrowDisabledFrame;
extern const QColor SortArrowColor;

// --- primitives in the old model ---
void pixel(QPainter& p, int x, int y, const QColor& c);
void preencher(QPainter& p, const Ret& r, const QColor& c);
// A one-pixel frame just inside the rectangle.
void contorno(QPainter& p, const Ret& r, const QColor& c);
// A line from a to b, the last pixel left out.
void linha(QPainter& p, QPoint a, QPoint b, const QColor& c);
void polilinha(QPainter& p, std::initializer_list<QPoint> pontos, const QColor& c);
// A rounded rectangle with corner ellipses of cw by ch; no fill when `fundo` is invalid.
void retanguloArredondado(QPainter& p, const Ret& r, int cw, int ch, const QColor& borda,
                          const QColor& fundo);
// A one-pixel 3D frame: top and left in one colour, bottom and right in the other.
void frame3D(QPainter& p, const Ret& r, const QColor& sup, const QColor& inf);
// The focus rectangle: every other pixel of a one-pixel frame just inside the rectangle.
void DrawFocusRect(QPainter& p, const Ret& r, const QColor& c);
// The colour of its dots over a background: black on a light one, white on a dark one (a
// selection), so that the mark shows wherever the focus sits.
QColor corFoco(const QColor& fundo);

// --- the routines of the look ---
QColor MixColors(const QColor& a, const QColor& b, int percent);
enum class Direcao { Vertical = 1, Diagonal = 2, Horizontal = 3 };
void DrawGradient(QPainter& p, const Ret& r, Direcao direcao, const QColor& inicio,
                  const QColor& fim);
void Frame3DPair(QPainter& p, const Ret& r, const Moldura& m);
void SoftenCorners(QPainter& p, const Ret& r, const QColor& a, const QColor& b);
void CornerPixels(QPainter& p, const Ret& r, const QColor& a, const QColor& b);
void DrawCheckMark(QPainter& p, const Ret& r, const QColor& c);
// 0 down, 1 up, 2 right, 3 left.
void DrawArrowMark(QPainter& p, const Ret& r, int direcao, int tamanho, const QColor& c);
void DrawArrowButton(QPainter& p, const Ret& r, bool habilitado, int tamanho, int direcao,
                     bool pressionado, bool quente, const QColor& corJanela);

enum class Disposicao { GlyphLeft, GlyphRight, GlyphTop, GlyphBottom };
// Where a glyph and a caption go inside a rectangle (positions relative to it).
struct PosicaoGlyphTexto {
    QPoint glyph;
    Ret texto;
};
PosicaoGlyphTexto layoutGlyphText(const Ret& r, QSize glyph, int larguraTexto, int alturaTexto,
                                  bool centrado, bool deslocado, Disposicao disposicao, int espaco);
void DrawGlyphText(QPainter& p, const Ret& r, const QPixmap& glyph, bool centrado, bool deslocado,
                   Disposicao disposicao, int espaco, const QString& texto, const QColor& corTexto);

struct FaceBotao {
    QString texto;
    bool quente = false, pressionado = false, baixo = false, habilitado = true, plano = false;
    int espaco = 4;
    QColor corPai;
    Disposicao disposicao = Disposicao::GlyphLeft;
    QPixmap glyph;
};
void DrawButtonFace(QPainter& p, const Ret& r, const FaceBotao& f);

struct SecaoCabecalho {
    QPixmap imagem;
    QColor face;
    bool selecionada = false, pressionada = false, linhaDireita = true, linhaEsquerda = false;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    QString texto;
    int posicaoImagem = 0;  // 0 none, 1 left, 2 right
};
void DrawHeaderSection(QPainter& p, const Ret& r, const SecaoCabecalho& s, const QColor& corJanela);
// 1: pointing down (ascending), 2: pointing up (descending).
void DrawSortArrow(QPainter& p, const Ret& r, int estado);

// A disabled image in greys: g = (r + g + b) / 3 + 20, at most 246.
QImage imagemCinza(const QImage& origem);

}  // namespace xp
