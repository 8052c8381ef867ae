/*
 * Implements a Qt proxy style over Fusion that repaints buttons, check and radio marks, spin and
 * combo boxes, group boxes, progress bars, tabs, headers, view frames and the status bar in its
 * own look. drawPrimitive, drawControl and drawComplexControl each go through
 * desenharComAparencia. It runs a painter only when TEvXPStyle::restilizado accepts the widget,
 * and it saves and restores the QPainter around that painter. It falls back to Fusion when the
 * painter returns false or throws. The three pintar methods switch on the element and use comOpcao
 * to pass the matching option type to the file-local painters. polish enables hover so the hot
 * states read from State_MouseOver arrive, while pixelMetric and sizeFromContents resize
 * indicators and menu items for restyled widgets.
 */
#include "controls/EvXPEstiloQt.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <cstdio>
#include <exception>

#include "controls/EvXPDesenho.h"
#include "controls/EvXPStyle.h"

using namespace xp;

namespace {

// The background colour of the widget's parent (the window's for a window).
QColor corPai(const QWidget* w, const QStyleOption* opt) {
    // A widget without a parent, or no widget at all, falls back to the option palette's Window
    // colour.
    const QWidget* pai = w ? w->parentWidget() : nullptr;
    if (pai) return pai->palette().color(pai->backgroundRole());
    return opt->palette.color(QPalette::Window);
}

// The call is qualified because unqualified lookup would stop at this overload in the anonymous
// namespace and never reach xp's.
QColor corJanela(const QStyleOption* opt) {
    return xp::corJanela(opt->palette);
}

QPoint mouseEm(const QWidget* w) {
    // With no widget the point is (-1, -1), which lies outside any rectangle starting at the
    // origin, so hover tests against it fail.
    return w ? w->mapFromGlobal(QCursor::pos()) : QPoint(-1, -1);
}

bool quente(const QStyleOption* opt) {
    // A disabled control is never hot, even under the mouse.
    return (opt->state & QStyle::State_MouseOver) && (opt->state & QStyle::State_Enabled);
}

// The flat one-pixel border that replaces a sunken edge.
void bordaPlana(QPainter& p, const Ret& r, const QColor& fundo) {
    // The outer ring takes the edit border colour, and the ring one pixel in is repainted with the
    // background colour.
    contorno(p, r, cor(Cor::clEditBorder));
    contorno(p, r.inset(1), fundo);
}

Disposicao disposicaoDe(const QWidget* w) {
    // A widget chooses where its glyph sits through the dynamic property disposicaoGlyph, stored
    // as the enum's integer; without it the glyph goes left.
    const QVariant v = w ? w->property("disposicaoGlyph") : QVariant();
    return v.isValid() ? Disposicao(v.toInt()) : Disposicao::GlyphLeft;
}

// Gives the direction codes DrawArrowButton takes: up 1, right 2, left 3, and down or any other
// type 0.
int direcaoSeta(Qt::ArrowType tipo) {
    switch (tipo) {
        case Qt::UpArrow:
            return 1;
        case Qt::RightArrow:
            return 2;
        case Qt::LeftArrow:
            return 3;
        default:
            return 0;
    }
}

void avisar(const std::exception& e) {
    // The prefixed line names the failure on standard error; the caller then lets Fusion draw the
    // element.
    std::fprintf(stderr, "novra: falha ao desenhar um controle: %s\n", e.what());
}

void pintarBotao(QPainter& p, const QStyleOptionButton* b, const QWidget* w) {
    const Ret r = Ret::of(b->rect);
    const QColor pai = corPai(w, b);
    // A button with an icon fills its whole rectangle, corners included, with the parent's colour;
    // a plain button only repaints its outer ring in that colour.
    const bool bitButton = !b->icon.isNull();
    const bool hot = quente(b);
    const bool afundado = b->state & QStyle::State_Sunken;
    if (bitButton)
        preencher(p, r, pai);
    else
        contorno(p, r, pai);
    const Ret face = r.inset(1);
    if (afundado) {
        preencher(p, face, cor(Cor::clBtnFaceSilver));
        // Pressed: the top quarter stays flat silver and the gradient runs from silver down to
        // white. For a face 24 pixels high, the gradient starts 6 rows down.
        DrawGradient(p, {face.l, face.t + face.h() / 4, face.r, face.b}, Direcao::Vertical,
                     cor(Cor::clBtnFaceSilver), Qt::white);
    } else {
        preencher(p, face, Qt::white);
        // When hot, the gradient starts halfway down instead of a quarter. For a 20-pixel face it
        // starts at row 10 rather than 5, leaving more white at the top.
        const int topo = face.t + (hot ? face.h() / 2 : face.h() / 4);
        DrawGradient(p, {face.l, topo, face.r, face.b}, Direcao::Vertical, cor(Cor::clBtnFaceLight),
                     cor(Cor::clBtnFaceSilver));
    }
    retanguloArredondado(p, r, 4, 4, cor(Cor::clBtnBorder), QColor());
    if (!afundado) {
        const bool foco = b->state & QStyle::State_HasFocus;
        const QWidget* ativo = QApplication::focusWidget();
        // The default button shows the focus frame only while no push button holds the focus, so
        // focusing another button takes the emphasis away from it.
        const bool padrao = (b->features & QStyleOptionButton::DefaultButton) &&
                            !qobject_cast<const QPushButton*>(ativo);
        if (hot)
            Frame3DPair(p, r.inset(1), HotFrame);
        else if (foco || padrao)
            Frame3DPair(p, r.inset(1), FocusFrame);
    }
    SoftenCorners(p, r, cor(Cor::clBtnBorder), pai);
    // The dotted rectangle is drawn two pixels inside the border whenever the button has focus,
    // pressed or not.
    if (b->state & QStyle::State_HasFocus)
        DrawFocusRect(p, r.inset(2), corFoco(cor(Cor::clBtnFaceLight)));
}

void rotuloBotao(QPainter& p, const QStyleOptionButton* b, const QWidget* w) {
    const Ret r = Ret::of(b->rect);
    const bool habilitado = b->state & QStyle::State_Enabled;
    const QColor corTexto =
        habilitado ? b->palette.color(QPalette::ButtonText) : cor(Cor::clBtnGrayText);
    // Without a widget the painter keeps its current font.
    p.setFont(w ? w->font() : p.font());
    if (!b->icon.isNull()) {
        const QPixmap glyph =
            b->icon.pixmap(b->iconSize, habilitado ? QIcon::Normal : QIcon::Disabled);
        // Buttons with an icon lay out glyph and text together, with a 4-pixel gap, and return
        // early.
        DrawGlyphText(p, r, glyph, true, b->state & QStyle::State_Sunken, disposicaoDe(w), 4,
                      b->text, corTexto);
        return;
    }
    // The caption is inset three pixels on each side and elided on the right so a long text stays
    // inside. The mnemonic flag is used both when measuring and when drawing, so the ampersand is
    // not counted as a character.
    const QRect area = Ret{r.l + 3, r.t, r.r - 3, r.b}.toQRect();
    p.setPen(corTexto);
    p.drawText(area, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
               p.fontMetrics().elidedText(b->text, Qt::ElideRight, area.width(),
                                          Qt::TextShowMnemonic));
}

void pintarCaixaMarcar(QPainter& p, const QStyleOption* opt) {
    const Ret r = Ret::of(opt->rect);
    // The 13-pixel box is left-aligned and centred vertically. In a row 17 pixels high, (17 - 13)
    // / 2 = 2, so it spans rows 2 to 15.
    const Ret caixa{r.l, r.t + (r.h() - 13) / 2, r.l + 13, r.t + (r.h() - 13) / 2 + 13};
    const bool habilitado = opt->state & QStyle::State_Enabled;
    const bool pressionado = opt->state & QStyle::State_Sunken;
    const bool hot = quente(opt);
    const QColor sombra = opt->palette.color(QPalette::Dark);
    // Disabled boxes take the window colour, pressed ones the shadow face, and the rest the light
    // face.
    const QColor fundo = !habilitado   ? corJanela(opt)
                         : pressionado ? cor(Cor::clBtnFaceShadow)
                                       : cor(Cor::clBtnFaceLight);
    preencher(p, caixa, fundo);
    contorno(p, caixa, habilitado ? cor(Cor::clCheckBorder) : sombra);
    if (habilitado) {
        // A box that is pressed but not hot gets no inner frame, so it looks flat while held.
        if (hot)
            Frame3DPair(p, caixa.inset(1), HotFrame);
        else if (!pressionado)
            Frame3DPair(p, caixa.inset(1), CheckFrame);
    }
    // The partial state fills the box three pixels in instead of drawing a tick, and it takes
    // precedence over State_On.
    if (opt->state & QStyle::State_NoChange)
        preencher(p, caixa.inset(3), hot ? cor(Cor::clCheckMark) : cor(Cor::clCheckMarkGrayed));
    else if (opt->state & QStyle::State_On)
        DrawCheckMark(p, caixa, habilitado ? corNumero(2203937) : sombra);
}

// The radio marks: a round box like the check box's, orange-ringed when hot, a green dot when
// checked, all centred on the mark's pixel (6, 6). An outline drawn round an n-pixel rectangle
// covers n + 1 pixels.
void pintarRadio(QPainter& p, const QStyleOption* opt, const QWidget* w) {
    const Ret r = Ret::of(opt->rect);
    // The 14-pixel cell matches the exclusive indicator metrics below and is centred vertically
    // like the check box.
    const Ret m{r.l, r.t + (r.h() - 14) / 2, r.l + 14, r.t + (r.h() - 14) / 2 + 14};
    const bool habilitado = opt->state & QStyle::State_Enabled;
    p.save();
    // Antialiasing is off so the ellipse lands on exact pixels for the blended edge pixels drawn
    // later. save and restore keep this setting, the pen and the brush from reaching the rest of
    // the drawing.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(habilitado ? cor(Cor::clCheckBorder) : opt->palette.color(QPalette::Dark));
    p.setBrush(habilitado ? cor(Cor::clBtnFaceLight) : corJanela(opt));
    p.drawEllipse(QRect(m.l, m.t, 12, 12));
    if (quente(opt)) {
        p.setPen(corNumero(38885));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRect(m.l + 1, m.t + 1, 10, 10));
    }
    p.restore();
    if (opt->state & QStyle::State_On) {
        // The dot row by row: an aliased filled ellipse lands a row off its centre.
        const QColor ponto =
            habilitado ? cor(Cor::clCheckMark) : opt->palette.color(QPalette::Dark);
        // Half-widths of 1, 2, 3, 3, 3, 2, 1 over seven rows around row 6 build a round dot. Each
        // row runs from column 6 - meia to 7 + meia.
        for (int dy = -3; dy <= 3; ++dy) {
            const int meia = std::abs(dy) == 3 ? 1 : std::abs(dy) == 2 ? 2 : 3;
            preencher(p, {m.l + 6 - meia, m.t + 6 + dy, m.l + 7 + meia, m.t + 7 + dy}, ponto);
        }
    }
    // Sixteen pixels round the edge blend with the control's colour.
    const QColor misto = MixColors(w ? w->palette().color(w->backgroundRole()) : corJanela(opt),
                                   corNumero(8475681), 50);
    const int cx = m.l + 6, cy = m.t + 6;
    // Each of the four offsets is mirrored into all four quadrants by the two sign loops.
    for (const QPoint d : {QPoint(2, 6), QPoint(4, 5), QPoint(5, 4), QPoint(6, 2)}) {
        for (int sx : {-1, 1})
            for (int sy : {-1, 1}) pixel(p, cx + sx * d.x(), cy + sy * d.y(), misto);
    }
}

void pintarBotaoFerramenta(QPainter& p, const QStyleOptionToolButton* t, const QWidget* w) {
    const Ret r = Ret::of(t->rect);
    const bool habilitado = t->state & QStyle::State_Enabled;
    // Tool buttons with only an arrow, such as the halves of an up-down, become arrow buttons. An
    // arrow button that also has an icon goes through the face painter instead.
    if (t->arrowType != Qt::NoArrow && t->icon.isNull()) {
        // Each half of an up-down: hot and pressed by itself.
        DrawArrowButton(p, r, habilitado, 0, direcaoSeta(t->arrowType),
                        t->state & QStyle::State_Sunken, quente(t), corJanela(t));
        return;
    }
    FaceBotao f;
    f.quente = quente(t);
    // State_Sunken fills pressionado and State_On fills baixo, so a momentary press and a checked
    // tool button reach DrawButtonFace as separate states.
    f.pressionado = t->state & QStyle::State_Sunken;
    f.baixo = t->state & QStyle::State_On;
    f.habilitado = habilitado;
    f.plano = t->state & QStyle::State_AutoRaise;
    f.corPai = corPai(w, t);
    f.espaco = 4;
    // Icon-only buttons carry no text and text-only ones no glyph, so the face lays out only what
    // the tool button style shows.
    if (t->toolButtonStyle != Qt::ToolButtonIconOnly) f.texto = t->text;
    if (t->toolButtonStyle != Qt::ToolButtonTextOnly && !t->icon.isNull())
        f.glyph = t->icon.pixmap(t->iconSize, habilitado ? QIcon::Normal : QIcon::Disabled);
    f.disposicao = t->toolButtonStyle == Qt::ToolButtonTextUnderIcon ? Disposicao::GlyphTop
                                                                     : Disposicao::GlyphLeft;
    // The text colour and the font reach DrawButtonFace through the painter.
    p.setPen(t->palette.color(QPalette::ButtonText));
    if (w) p.setFont(w->font());
    DrawButtonFace(p, r, f);
    if (t->state & QStyle::State_HasFocus) DrawFocusRect(p, r.inset(3), corFoco(f.corPai));
}

// A spin box: the edit's flat border and an up-down's two arrow buttons.
void pintarSpin(QPainter& p, const QStyleOptionSpinBox* s, const QWidget* w, const QStyle* estilo) {
    const Ret r = Ret::of(s->rect);
    const QColor fundo = s->palette.color(QPalette::Base);
    // A frameless spin box gets no background and no border, only its buttons.
    if (s->frame) {
        preencher(p, r, fundo);
        bordaPlana(p, r, fundo);
    }
    if (s->buttonSymbols == QAbstractSpinBox::NoButtons) return;
    const struct {
        QStyle::SubControl parte;
        int direcao;
        QAbstractSpinBox::StepEnabledFlag passo;
    } setas[] = {{QStyle::SC_SpinBoxUp, 1, QAbstractSpinBox::StepUpEnabled},
                 {QStyle::SC_SpinBoxDown, 0, QAbstractSpinBox::StepDownEnabled}};
    for (const auto& seta : setas) {
        // The button rectangles come from subControlRect, which this style does not override, so
        // they match where Qt routes the clicks.
        const Ret q = Ret::of(estilo->subControlRect(QStyle::CC_SpinBox, s, seta.parte, w));
        const bool ativa = s->activeSubControls & seta.parte;
        // A button is enabled only when the box is and its step is allowed; for example, up is
        // disabled at the maximum without wrapping. Pressed and hot apply only to the active
        // subcontrol.
        DrawArrowButton(p, q, (s->state & QStyle::State_Enabled) && (s->stepEnabled & seta.passo),
                        0, seta.direcao, ativa && (s->state & QStyle::State_Sunken),
                        ativa && quente(s), corJanela(s));
    }
}

void pintarCombo(QPainter& p, const QStyleOptionComboBox* c, const QWidget* w) {
    const Ret r = Ret::of(c->rect);
    preencher(p, r, c->palette.color(QPalette::Base));
    bordaPlana(p, r, c->palette.color(QPalette::Base));
    const int largura = 17;
    // The arrow is 17 pixels wide inside a 2-pixel margin. It is clamped so it never starts left
    // of the box's own margin on a very narrow combo.
    const Ret seta{std::max(r.r - 2 - largura, r.l + 2), r.t + 2, r.r - 2, r.b - 2};
    // An editable combo is hot only with the cursor over the arrow, since the rest of it is its
    // line edit. A drop-down list is hot anywhere.
    const bool hot = quente(c) && (!c->editable || seta.contains(mouseEm(w)));
    DrawArrowButton(p, seta, c->state & QStyle::State_Enabled, 1, 0,
                    c->state & QStyle::State_Sunken, hot, corJanela(c));
    // A focused drop-down list shows its text selected and dotted round (the label is drawn
    // after, in the selection's text colour); an editable one has its edit's caret.
    if ((c->state & QStyle::State_HasFocus) && !c->editable) {
        const QColor selecao = c->palette.color(QPalette::Highlight);
        // The selection stops one pixel short of the arrow button.
        const Ret texto{r.l + 3, r.t + 3, seta.l - 1, r.b - 3};
        preencher(p, texto, selecao);
        DrawFocusRect(p, texto, corFoco(selecao));
    }
}

bool listaFocada(const QStyleOption* opt) {
    const auto* c = qstyleoption_cast<const QStyleOptionComboBox*>(opt);
    // This uses the same condition under which pintarComplexo and pintarCombo paint the selection,
    // so the label is recoloured only where the selection lies.
    return c && c->frame && !c->editable && (c->state & QStyle::State_HasFocus);
}

void pintarGrupo(QPainter& p, const QStyleOptionGroupBox* g, const QWidget* w) {
    const Ret r = Ret::of(g->rect);
    const QColor corControle =
        w ? w->palette().color(w->backgroundRole()) : g->palette.color(QPalette::Window);
    const QFontMetrics fm(w ? w->font() : p.font());
    // The frame's top sits one pixel above the middle of the title's line height, so the title
    // straddles the border.
    const Ret moldura{r.l, r.t + fm.height() / 2 - 1, r.r, r.b};
    // The two outer rings are cleared to the control colour before the rounded border is drawn one
    // pixel in.
    contorno(p, moldura, corControle);
    contorno(p, moldura.inset(1), corControle);
    retanguloArredondado(p, moldura.inset(1), 6, 6, cor(Cor::clGroupBoxBorder), QColor());
    if (g->text.isEmpty()) return;
    // A widget given its own font keeps the palette's text colour; otherwise the title takes the
    // group-box title colour.
    const bool fontePropria = w && w->testAttribute(Qt::WA_SetFont);
    const int tw = fm.horizontalAdvance(g->text);
    // The title's backing starts 8 pixels from the left and is 2 pixels wider than the text,
    // breaking the border line behind the caption.
    const QRect area(r.l + 8, r.t, tw + 2, fm.height());
    p.fillRect(area, corControle);
    p.setPen(fontePropria ? g->palette.color(QPalette::WindowText) : cor(Cor::clGroupBoxTitle));
    p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
               g->text);
}

void pintarMolduraBarra(QPainter& p, const QStyleOption* opt, const QWidget* w) {
    const Ret r = Ret::of(opt->rect);
    const QColor pai = corPai(w, opt);
    contorno(p, r, pai);
    preencher(p, r.inset(1), cor(Cor::clProgressBackground));
    retanguloArredondado(p, r, 4, 4, cor(Cor::clProgressBorder), QColor());
    Frame3DPair(p, r.inset(1), CheckFrame);
    SoftenCorners(p, r, cor(Cor::clProgressBorder), pai);
}

void pintarConteudoBarra(QPainter& p, const QStyleOptionProgressBar* b) {
    const Ret area = Ret::of(b->rect).inset(3);
    // The range is computed in 64 bits so maximum - minimum cannot overflow an int. A busy bar,
    // with both at 0, draws nothing.
    const qint64 faixa = qint64(b->maximum) - b->minimum;
    if (faixa <= 0 || area.w() <= 0) return;
    // Progress is clamped into the range. For example, with minimum 0, maximum 200, progress 50
    // and an area 100 pixels wide, the bar is 100 * 50 / 200 = 25 pixels.
    const qint64 feito = std::clamp<qint64>(qint64(b->progress) - b->minimum, 0, faixa);
    const int largura = int(area.w() * feito / faixa);
    preencher(p, {area.l, area.t, area.l + largura, area.b}, cor(Cor::clProgressBar));
}

void pintarAba(QPainter& p, const QStyleOptionTab* t, const QWidget* w) {
    Ret r = Ret::of(t->rect);
    const bool ativa = t->state & QStyle::State_Selected;
    const bool hot = quente(t);
    const QColor pai = corPai(w, t);
    if (ativa) {
        // Widened over its neighbours, but not past the bar's ends, where it would be cut.
        const Ret barra = w ? Ret::of(w->rect()) : r;
        // For example, a selected tab at 0..60 on a bar starting at 0 becomes 0..62, so it only
        // widens on the right.
        r = {std::max(r.l - 2, barra.l), r.t, std::min(r.r + 2, barra.r), r.b};
    }
    preencher(p, r, pai);
    // The active tab opens into its page: its bottom edge and lower corners lie below what
    // is shown.
    p.setClipRect(r.toQRect(), Qt::IntersectClip);
    // An inactive face stops one pixel short at the right and bottom. The active face runs three
    // pixels past the bottom, and the clip cuts that part away.
    const Ret face{r.l, r.t, r.r - 1, ativa ? r.b + 3 : r.b - 1};
    retanguloArredondado(p, face, 4, 4, cor(Cor::clPageControlTabBorder),
                         ativa ? cor(Cor::clPageControlFace) : cor(Cor::clBtnFaceLight));
    if (!ativa) Frame3DPair(p, {face.l + 1, face.t + 1, face.r - 1, face.b - 1}, TabFrame);
    // Active and hot tabs get a three-row strip across the top, with its own frame and corners
    // softened against the page face.
    if (ativa || hot) {
        const Ret faixa{face.l, face.t, face.r, face.t + 3};
        preencher(p, faixa, corNumero(3913721));
        frame3D(p, faixa, corNumero(38885), corNumero(9033981));
        SoftenCorners(p, face, corNumero(38885), cor(Cor::clPageControlFace));
    } else {
        SoftenCorners(p, face, cor(Cor::clPageControlTabBorder), pai);
    }
    if (ativa && (t->state & QStyle::State_HasFocus)) DrawFocusRect(p, r.inset(3), Qt::black);
}

// The frame of the status bar and its size grip.
void pintarBarraEstado(QPainter& p, const QStyleOption* opt) {
    const Ret r = Ret::of(opt->rect);
    const QColor corControle = opt->palette.color(QPalette::Window);
    // The rings are laid out in local coordinates from zero. They start three pixels left of the
    // bar and end three past its right and one below, so mostly the top edges show. Each ring in
    // turn is mixed with the window colour at 0, 38 and 76.
    Ret f{-3, 0, r.w() + 3, r.h() + 1};
    for (int pct : {0, 38, 76}) {
        contorno(p, f, MixColors(cor(Cor::clStatusBarBorder), corControle, pct));
        f = f.inset(1);
    }
}

// The status bar's panels and size grip are drawn for the bar: its mark counts for them.
const QWidget* barraDe(const QWidget* w) {
    const auto* barra = w ? qobject_cast<const QStatusBar*>(w->parentWidget()) : nullptr;
    return barra ? barra : w;
}

// The two-pixel divider in the gap before a panel (the rectangle is the panel's, two pixels
// wider each side); none before the first.
void pintarDivisor(QPainter& p, const QStyleOption* opt, const QWidget* w) {
    const Ret r = Ret::of(opt->rect);
    // A rectangle starting before x = 6 is taken as the first panel and gets no divider.
    if (r.l < 6) return;
    const QWidget* barra = barraDe(w);
    // The divider runs by the bar's height, from row 4 to three rows above the bottom, not by the
    // panel's rectangle.
    const int altura = barra ? barra->height() : r.b;
    const QColor corControle = opt->palette.color(QPalette::Window);
    frame3D(p, {r.l - 2, 4, r.l, altura - 3},
            MixColors(cor(Cor::clStatusBarBorder), corControle, 50), corJanela(opt));
}

void pintarAlca(QPainter& p, const QStyleOption* opt) {
    const Ret r = Ret::of(opt->rect);
    const QColor misto =
        MixColors(cor(Cor::clStatusBarBorder), opt->palette.color(QPalette::Window), 50);
    // Rows of 1, 2 and 3 dots, four pixels apart, form a triangle anchored 4 pixels in from the
    // bottom-right corner. Each dot is a blended square with a window-coloured one drawn over it,
    // one pixel down and right.
    const int x0 = r.r - 4, y0 = r.b - 4;
    for (int linhaGrip = 0; linhaGrip < 3; ++linhaGrip) {
        for (int i = 0; i <= linhaGrip; ++i) {
            const int x = x0 - 4 * i, y = y0 - 4 * (2 - linhaGrip);
            preencher(p, {x - 1, y - 1, x + 1, y + 1}, misto);
            preencher(p, {x, y, x + 2, y + 2}, corJanela(opt));
        }
    }
}

const QTableView* gradeDe(const QWidget* w) {
    return w ? qobject_cast<const QTableView*>(w->parentWidget()) : nullptr;
}

void pintarCabecalho(QPainter& p, const QStyleOptionHeader* h, const QWidget* w) {
    const auto* cab = qobject_cast<const QHeaderView*>(w);
    const QTableView* grade = gradeDe(w);
    const Ret r = Ret::of(h->rect);
    const QColor janela = corJanela(h);
    if (cab && cab->orientation() == Qt::Vertical) {
        // The record indicator: the current row with its arrow.
        const bool atual = grade && grade->currentIndex().row() == h->section;
        const QColor meio = MixColors(cor(Cor::clGridHeaderFace), janela, 50);
        DrawGradient(p, r, Direcao::Diagonal, atual ? janela : meio,
                     atual ? meio : cor(Cor::clGridHeaderFace));
        frame3D(p, r, cor(Cor::clGridHeaderFace), cor(Cor::clGridHeaderBorder));
        if (atual) DrawArrowMark(p, r.moved(-1, 0), 2, 1, cor(Cor::clArrow));
        return;
    }
    SecaoCabecalho s;
    s.face = cor(Cor::clGridHeaderFace);
    s.texto = h->text;
    s.alinhamento = h->textAlignment;
    // The first or only section draws no left separator.
    s.linhaEsquerda = h->position != QStyleOptionHeader::Beginning &&
                      h->position != QStyleOptionHeader::OnlyOneSection;
    const QPoint m = mouseEm(w);
    // The press is read from the live mouse buttons and cursor, with the section inset by 4 pixels
    // in a grid or 8 horizontally elsewhere. A press near a section edge therefore does not show
    // as pressed.
    const bool botao = QApplication::mouseButtons() & Qt::LeftButton;
    if (grade) {
        const bool linhas = grade->selectionBehavior() == QAbstractItemView::SelectRows;
        // In a grid that selects whole rows, no column is marked as current.
        s.selecionada = !linhas && grade->currentIndex().column() == h->section;
        s.pressionada = botao && Ret{r.l + 4, r.t + 4, r.r - 4, r.b - 4}.contains(m);
        const int estado = TEvXPStyle::GridSortState(grade, h->section);
        if (estado != 0) {
            // The sort mark is drawn into a transparent pixmap 12 pixels wide and as tall as the
            // section. The height is at least 1, since a null pixmap cannot be painted on. The
            // image position code switches with right alignment.
            QPixmap marca(12, r.h() > 0 ? r.h() : 1);
            marca.fill(Qt::transparent);
            QPainter q(&marca);
            DrawSortArrow(q, {0, 0, 12, marca.height()}, estado);
            // Painting on the pixmap ends before it is copied into the section.
            q.end();
            s.imagem = marca;
            s.posicaoImagem = (s.alinhamento & Qt::AlignRight) ? 1 : 2;
        }
    } else {
        s.pressionada = botao && Ret{r.l + 8, r.t, r.r - 8, r.b}.contains(m);
    }
    p.setPen(h->palette.color(QPalette::ButtonText));
    DrawHeaderSection(p, r, s, janela);
}

void pintarAreaVaziaCabecalho(QPainter& p, const QStyleOption* opt, const QWidget* w) {
    const Ret r = Ret::of(opt->rect);
    // Leftover slivers two pixels wide or less are left unpainted.
    if (r.w() <= 2) return;
    const auto* cab = qobject_cast<const QHeaderView*>(w);
    SecaoCabecalho s;
    s.face = cor(Cor::clGridHeaderFace);
    s.linhaDireita = false;
    // The empty area draws a left line only when sections precede it, and never a right one.
    s.linhaEsquerda = cab && cab->count() > 0;
    DrawHeaderSection(p, r, s, corJanela(opt));
}

// The frame of a scrolled view or text box, and the line round a list view's header.
void pintarMolduraVista(QPainter& p, const QStyleOptionFrame* f, const QWidget* w) {
    const Ret r = Ret::of(f->rect);
    bordaPlana(p, r, f->palette.color(QPalette::Base));
    const auto* arvore = qobject_cast<const QTreeView*>(w);
    // Only a tree view with a shown header gets the extra line. The header's geometry is in the
    // tree view's coordinates, the same ones the frame is painted in.
    if (!arvore || arvore->isHeaderHidden() || !arvore->header()) return;
    const QRect g = arvore->header()->geometry();
    const int baixo = g.bottom(), direita = g.right();
    // The line runs up the left side, across the top to two pixels past the header's right, and
    // down to three below its bottom.
    polilinha(p,
              {QPoint(1, baixo + 1), QPoint(1, 1), QPoint(direita + 2, 1),
               QPoint(direita + 2, baixo + 3)},
              cor(Cor::clGridHeaderFace));
}

}  // namespace

// The proxy takes ownership of the Fusion style created here and draws through it whenever a
// painter declines.
EvXPEstiloQt::EvXPEstiloQt() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {
    setObjectName(QStringLiteral("EvXPStyle"));
}

EvXPEstiloQt* estiloInstalado() {
    // Returns null when some other style is installed.
    return qobject_cast<EvXPEstiloQt*>(QApplication::style());
}

void EvXPEstiloQt::polish(QWidget* w) {
    QProxyStyle::polish(w);
    // These widgets need WA_Hover so State_MouseOver reaches their options and hover changes
    // repaint them; tool buttons count as QAbstractButtons too.
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
        qobject_cast<QLineEdit*>(w) || qobject_cast<QTabBar*>(w) || qobject_cast<QHeaderView*>(w) ||
        qobject_cast<QGroupBox*>(w))
        w->setAttribute(Qt::WA_Hover);
}

int EvXPEstiloQt::pixelMetric(PixelMetric pm, const QStyleOption* opt, const QWidget* w) const {
    // Only restyled widgets get the 13-pixel check box and 14-pixel radio sizes the painters are
    // built around.
    if (TEvXPStyle::restilizado(w)) {
        switch (pm) {
            case PM_IndicatorWidth:
            case PM_IndicatorHeight:
                return 13;
            case PM_ExclusiveIndicatorWidth:
            case PM_ExclusiveIndicatorHeight:
                return 14;
            default:
                break;
        }
    }
    return QProxyStyle::pixelMetric(pm, opt, w);
}

QSize EvXPEstiloQt::sizeFromContents(ContentsType ct, const QStyleOption* opt, const QSize& size,
                                     const QWidget* w) const {
    QSize s = QProxyStyle::sizeFromContents(ct, opt, size, w);
    // Items of a restyled pop-up grow 74 pixels wider and 5 taller; the QMenu check keeps other
    // users of CT_MenuItem unchanged.
    if (ct == CT_MenuItem && menuRestilizado(w) && qobject_cast<const QMenu*>(w)) s += QSize(74, 5);
    if (ct == CT_MenuBarItem && menuRestilizado(w))
        if (const auto* m = qstyleoption_cast<const QStyleOptionMenuItem*>(opt))
            s = tamanhoItemBarra(m, s);
    return s;
}

namespace {

// Runs a painter of the look on a widget that has it; false leaves the element to Fusion, and
// so does a painter's own failure, said once on standard error.
template <typename Pintor>
bool desenharComAparencia(const QWidget* w, QPainter* p, Pintor pintor) {
    if (!TEvXPStyle::restilizado(w)) return false;
    // The painter is restored both on success and after a std::exception, so the painter's pen,
    // brush, font and clip changes do not carry into Fusion's fallback.
    p->save();
    try {
        const bool feito = pintor();
        p->restore();
        return feito;
    } catch (const std::exception& e) {
        p->restore();
        avisar(e);
        return false;
    }
}

// Calls the painter with the option of the kind it takes; false when the option is another.
template <typename Opcao, typename F>
bool comOpcao(const QStyleOption* opt, F f) {
    const auto* o = qstyleoption_cast<const Opcao*>(opt);
    if (!o) return false;
    // Returns true once the option has the right type, whatever the painter drew.
    f(o);
    return true;
}

}  // namespace

void EvXPEstiloQt::drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p,
                                 const QWidget* w) const {
    // The status bar's panel dividers and size grip ask the bar itself, not the item widget,
    // whether they are restyled.
    const QWidget* dono = pe == PE_FrameStatusBarItem ? barraDe(w) : w;
    if (!desenharComAparencia(dono, p, [&] { return pintarPrimitiva(pe, opt, p, w); }))
        QProxyStyle::drawPrimitive(pe, opt, p, w);
}

void EvXPEstiloQt::drawControl(ControlElement ce, const QStyleOption* opt, QPainter* p,
                               const QWidget* w) const {
    const QWidget* dono = ce == CE_SizeGrip ? barraDe(w) : w;
    // Control elements that pintarControle declines are offered to pintarMenu before falling back
    // to Fusion.
    if (!desenharComAparencia(
            dono, p, [&] { return pintarControle(ce, opt, p, w) || pintarMenu(ce, opt, p, w); }))
        QProxyStyle::drawControl(ce, opt, p, w);
}

void EvXPEstiloQt::drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt,
                                      QPainter* p, const QWidget* w) const {
    if (!desenharComAparencia(w, p, [&] { return pintarComplexo(cc, opt, p, w); }))
        QProxyStyle::drawComplexControl(cc, opt, p, w);
}

bool EvXPEstiloQt::pintarPrimitiva(PrimitiveElement pe, const QStyleOption* opt, QPainter* p,
                                   const QWidget* w) const {
    switch (pe) {
        case PE_PanelLineEdit:
        case PE_FrameLineEdit:
            // An edit inside a combo box is left to Fusion, since pintarCombo draws the combo's
            // own border.
            if (qobject_cast<const QComboBox*>(w ? w->parentWidget() : nullptr)) return false;
            // A frameless edit (a spin box's) has no border of its own.
            if (const auto* f = qstyleoption_cast<const QStyleOptionFrame*>(opt);
                f && f->lineWidth == 0)
                return false;
            // Only the panel is filled; the frame element draws just the border.
            if (pe == PE_PanelLineEdit)
                preencher(*p, Ret::of(opt->rect), opt->palette.color(QPalette::Base));
            bordaPlana(*p, Ret::of(opt->rect), opt->palette.color(QPalette::Base));
            return true;
        case PE_IndicatorCheckBox:
            pintarCaixaMarcar(*p, opt);
            return true;
        case PE_IndicatorRadioButton:
            pintarRadio(*p, opt, w);
            return true;
        case PE_FrameFocusRect:
            // Buttons and tabs draw their own. Everywhere else the dotted rectangle shows
            // whenever the control has the focus, however it came there.
            if (!qobject_cast<const QPushButton*>(w) && !qobject_cast<const QTabBar*>(w)) {
                const auto* f = qstyleoption_cast<const QStyleOptionFocusRect*>(opt);
                const QColor fundo = f && f->backgroundColor.isValid()
                                         ? f->backgroundColor
                                         : opt->palette.color(QPalette::Window);
                DrawFocusRect(*p, Ret::of(opt->rect), corFoco(fundo));
            }
            // Returning true for buttons and tabs as well keeps Fusion's own focus rectangle off
            // them.
            return true;
        case PE_FrameTabWidget:
            // Zero radii give the page frame square corners.
            retanguloArredondado(*p, Ret::of(opt->rect), 0, 0, cor(Cor::clPageControlBorder),
                                 cor(Cor::clPageControlFace));
            return true;
        case PE_PanelStatusBar:
            // Fusion draws the panel first, and the border rings go on top of it.
            QProxyStyle::drawPrimitive(pe, opt, p, w);
            pintarBarraEstado(*p, opt);
            return true;
        case PE_IndicatorHeaderArrow:
            // Header arrows are swallowed for QHeaderView, whose sections paint their own sort
            // mark; elsewhere they go to Fusion.
            return qobject_cast<const QHeaderView*>(w) != nullptr;
        case PE_FrameStatusBarItem:
            pintarDivisor(*p, opt, w);
            return true;
        default:
            return false;
    }
}

bool EvXPEstiloQt::pintarControle(ControlElement ce, const QStyleOption* opt, QPainter* p,
                                  const QWidget* w) const {
    switch (ce) {
        case CE_PushButtonBevel:
            return comOpcao<QStyleOptionButton>(
                opt, [&](const QStyleOptionButton* b) { pintarBotao(*p, b, w); });
        case CE_PushButtonLabel:
            return comOpcao<QStyleOptionButton>(
                opt, [&](const QStyleOptionButton* b) { rotuloBotao(*p, b, w); });
        case CE_ComboBoxLabel:
            // Over the selection colour the text takes the selection's text colour.
            if (!listaFocada(opt)) return false;
            {
                // A copy of the option has all its text roles set to HighlightedText. The label is
                // then drawn through QProxyStyle directly, which avoids re-entering this style's
                // drawControl.
                QStyleOptionComboBox c = *qstyleoption_cast<const QStyleOptionComboBox*>(opt);
                const QColor texto = c.palette.color(QPalette::HighlightedText);
                for (QPalette::ColorRole papel :
                     {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
                    c.palette.setColor(papel, texto);
                p->setPen(texto);
                QProxyStyle::drawControl(ce, &c, p, w);
            }
            return true;
        case CE_ShapedFrame:
            if (const auto* f = qstyleoption_cast<const QStyleOptionFrame*>(opt)) {
                // Frames with no shape, and plain lines, stay with Fusion.
                if (f->frameShape == QFrame::NoFrame || f->frameShape == QFrame::HLine ||
                    f->frameShape == QFrame::VLine)
                    return false;
                pintarMolduraVista(*p, f, w);
                return true;
            }
            return false;
        case CE_ProgressBarGroove:
            pintarMolduraBarra(*p, opt, w);
            return true;
        case CE_ProgressBarContents:
            return comOpcao<QStyleOptionProgressBar>(
                opt, [&](const QStyleOptionProgressBar* b) { pintarConteudoBarra(*p, b); });
        case CE_TabBarTabShape:
            return comOpcao<QStyleOptionTab>(
                opt, [&](const QStyleOptionTab* t) { pintarAba(*p, t, w); });
        case CE_SizeGrip:
            pintarAlca(*p, opt);
            return true;
        case CE_HeaderLabel:
            // The section drew its caption and sort mark.
            return true;
        case CE_Header:
        case CE_HeaderSection:
            // Under a style sheet only the section reaches this style; it draws the caption too.
            if (const auto* h = qstyleoption_cast<const QStyleOptionHeader*>(opt)) {
                // Without a widget the painter keeps its current font.
                p->setFont(w ? w->font() : p->font());
                pintarCabecalho(*p, h, w);
                return true;
            }
            return false;
        case CE_HeaderEmptyArea:
            pintarAreaVaziaCabecalho(*p, opt, w);
            return true;
        default:
            return false;
    }
}

bool EvXPEstiloQt::pintarComplexo(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                                  const QWidget* w) const {
    switch (cc) {
        case CC_ToolButton:
            return comOpcao<QStyleOptionToolButton>(
                opt, [&](const QStyleOptionToolButton* t) { pintarBotaoFerramenta(*p, t, w); });
        case CC_SpinBox:
            return comOpcao<QStyleOptionSpinBox>(
                opt, [&](const QStyleOptionSpinBox* s) { pintarSpin(*p, s, w, this); });
        case CC_ComboBox:
            if (const auto* c = qstyleoption_cast<const QStyleOptionComboBox*>(opt)) {
                // A frameless combo is left to Fusion.
                if (c->frame) {
                    pintarCombo(*p, c, w);
                    return true;
                }
            }
            return false;
        case CC_GroupBox:
            if (const auto* g = qstyleoption_cast<const QStyleOptionGroupBox*>(opt)) {
                // Checkable group boxes go to Fusion, which draws their check box.
                if (g->subControls & SC_GroupBoxCheckBox) return false;
                pintarGrupo(*p, g, w);
                return true;
            }
            return false;
        default:
            return false;
    }
}
