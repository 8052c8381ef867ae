#pragma once
// The application style that draws the look over Fusion on the widgets the component gave it
// to. A painter that fails leaves the element to Fusion and says so on standard error.
#include <QProxyStyle>

class QStyleOptionMenuItem;

class EvXPEstiloQt : public QProxyStyle {
    Q_OBJECT
public:
    EvXPEstiloQt();

    int skipTag = 0;

    void polish(QWidget* w) override;
    using QProxyStyle::polish;
    void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p,
                       const QWidget* w) const override;
    void drawControl(ControlElement ce, const QStyleOption* opt, QPainter* p,
                     const QWidget* w) const override;
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* w) const override;
    QSize sizeFromContents(ContentsType ct, const QStyleOption* opt, const QSize& size,
                           const QWidget* w) const override;
    int pixelMetric(PixelMetric pm, const QStyleOption* opt, const QWidget* w) const override;

    // The painters; each returns false when it leaves the element to Fusion.
    bool pintarPrimitiva(PrimitiveElement pe, const QStyleOption* opt, QPainter* p,
                         const QWidget* w) const;
    bool pintarControle(ControlElement ce, const QStyleOption* opt, QPainter* p,
                        const QWidget* w) const;
    bool pintarComplexo(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                        const QWidget* w) const;
    bool pintarMenu(ControlElement ce, const QStyleOption* opt, QPainter* p,
                    const QWidget* w) const;
};

// Whether a widget is a restyled menu (bar or pop-up).
bool menuRestilizado(const QWidget* w);
// The size of a restyled menu-bar item whose contents Qt measured as `tamanho`.
QSize tamanhoItemBarra(const QStyleOptionMenuItem* m, const QSize& tamanho);
// The style now installed, when it is the look's.
EvXPEstiloQt* estiloInstalado();
