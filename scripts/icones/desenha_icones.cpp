// Draws the program's button pictures (48 x 48, transparent) into a folder, one PNG per
// symbol, and the program's own icon at the sizes title bars and task bars take. Run by
// scripts/icones/gerar; the PNGs are committed under src/ui/imagens.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>
#include <map>

namespace {

using Desenho = std::function<void(QPainter&)>;

// Round caps and joins keep line ends and corners soft once the 48-unit drawing is scaled down.
QPen caneta(const QColor& cor, double largura) {
    return QPen(cor, largura, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The outline runs along the top to 10 units short of the right edge, cuts diagonally to 10 units
// down the right edge, and closes round the bottom. The two extra lines draw the inner edges of
// the folded corner.
void folha(QPainter& p, const QRectF& r, const QColor& cor = QColor(0xFA, 0xFA, 0xF5)) {
    QPainterPath c;
    c.moveTo(r.left(), r.top());
    c.lineTo(r.right() - 10, r.top());
    c.lineTo(r.right(), r.top() + 10);
    c.lineTo(r.right(), r.bottom());
    c.lineTo(r.left(), r.bottom());
    c.closeSubpath();
    p.setPen(caneta(QColor(0x55, 0x5A, 0x66), 2));
    p.setBrush(cor);
    p.drawPath(c);
    p.drawLine(QPointF(r.right() - 10, r.top()), QPointF(r.right() - 10, r.top() + 10));
    p.drawLine(QPointF(r.right() - 10, r.top() + 10), QPointF(r.right(), r.top() + 10));
}

void linhas(QPainter& p, double x, double y, double largura, int n) {
    p.setPen(caneta(QColor(0x8A, 0x93, 0xA6), 2));
    // Strokes are 6 units apart. linhas(p, 11, 14, 16, 4) draws at y 14, 20, 26 and 32, each from
    // x 11 to x 27.
    for (int i = 0; i < n; ++i) p.drawLine(QPointF(x, y + i * 6), QPointF(x + largura, y + i * 6));
}

void circulo(QPainter& p, const QColor& cor) {
    p.setPen(caneta(cor.darker(140), 2));
    // The gradient centre (20,18) sits above and left of the disc's centre (24,24), so the
    // lightened colour shows there and fades to the plain colour at the rim. The rim stroke is
    // darker.
    QRadialGradient g(QPointF(20, 18), 26);
    g.setColorAt(0, cor.lighter(150));
    g.setColorAt(1, cor);
    p.setBrush(g);
    p.drawEllipse(QRectF(5, 5, 38, 38));
}

const std::map<QString, Desenho>& desenhos() {
    // The map is built once, on the first call. Its keys are the PNG file names, and std::map
    // hands the drawings to main in key order. Each lambda draws on the 48-unit grid, and any pen,
    // brush or transform it sets ends with that image because main opens a new painter for each
    // one.
    static const std::map<QString, Desenho> d = {
        {"inserir", [](QPainter& p) {
             circulo(p, QColor(0x2E, 0x9B, 0x3F));
             p.setPen(caneta(Qt::white, 6));
             p.drawLine(QPointF(24, 13), QPointF(24, 35));
             p.drawLine(QPointF(13, 24), QPointF(35, 24));
         }},
        {"alterar", [](QPainter& p) {
             folha(p, QRectF(6, 4, 28, 38));
             linhas(p, 11, 14, 16, 4);
             // After the 45-degree turn, which is clockwise since y points down, the pencil is
             // drawn along its own vertical axis: body from -18 to 8, tip from 8 to 16, eraser
             // from -22 to -18. The tip point (0,16) lands near (18.7, 37.3), down and to the left
             // of the sheet's lines.
             p.translate(30, 26);
             p.rotate(45);
             p.setPen(caneta(QColor(0x80, 0x50, 0x10), 1.5));
             p.setBrush(QColor(0xF2, 0xB1, 0x34));
             p.drawRect(QRectF(-4, -18, 8, 26));
             p.setBrush(QColor(0xE8, 0xC8, 0x9A));
             QPolygonF ponta{{-4, 8}, {4, 8}, {0, 16}};
             p.drawPolygon(ponta);
             p.setBrush(QColor(0xE0, 0x6C, 0x75));
             p.drawRect(QRectF(-4, -22, 8, 4));
         }},
        {"excluir", [](QPainter& p) {
             circulo(p, QColor(0xC8, 0x2A, 0x2A));
             p.setPen(caneta(Qt::white, 6));
             p.drawLine(QPointF(16, 16), QPointF(32, 32));
             p.drawLine(QPointF(32, 16), QPointF(16, 32));
         }},
        {"localizar", [](QPainter& p) {
             p.setPen(caneta(QColor(0x3A, 0x3F, 0x4A), 5));
             p.drawLine(QPointF(28, 28), QPointF(42, 42));
             p.setPen(caneta(QColor(0x3A, 0x3F, 0x4A), 3));
             p.setBrush(QColor(0xCF, 0xE8, 0xFA));
             p.drawEllipse(QRectF(6, 6, 26, 26));
         }},
        {"imprimir", [](QPainter& p) {
             // The sheet is drawn first so that the printer body covers its lower part, leaving
             // only its top showing above.
             folha(p, QRectF(13, 4, 22, 18));
             p.setPen(caneta(QColor(0x3A, 0x3F, 0x4A), 2));
             p.setBrush(QColor(0x9A, 0xA3, 0xB3));
             p.drawRoundedRect(QRectF(4, 18, 40, 18), 4, 4);
             p.setBrush(Qt::white);
             p.drawRect(QRectF(13, 30, 22, 14));
             linhas(p, 16, 35, 16, 2);
             p.setBrush(QColor(0x2E, 0x9B, 0x3F));
             // With no pen, the small indicator dot has no outline.
             p.setPen(Qt::NoPen);
             p.drawEllipse(QRectF(36, 22, 4, 4));
         }},
        {"confirmar", [](QPainter& p) {
             circulo(p, QColor(0x2E, 0x9B, 0x3F));
             p.setPen(caneta(Qt::white, 6));
             p.setBrush(Qt::NoBrush);
             p.drawPolyline(QPolygonF{{14, 25}, {21, 32}, {34, 16}});
         }},
        {"cancelar", [](QPainter& p) {
             // A ring with a diagonal from lower left to upper right.
             p.setPen(caneta(QColor(0xC8, 0x2A, 0x2A), 6));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(8, 8, 32, 32));
             p.drawLine(QPointF(13, 35), QPointF(35, 13));
         }},
        {"sair", [](QPainter& p) {
             p.setPen(caneta(QColor(0x5A, 0x3A, 0x1A), 2));
             p.setBrush(QColor(0xA8, 0x6B, 0x32));
             p.drawRect(QRectF(6, 4, 22, 40));
             p.setBrush(QColor(0xF2, 0xD0, 0x60));
             p.setPen(Qt::NoPen);
             p.drawEllipse(QRectF(21, 23, 4, 4));
             p.setPen(caneta(QColor(0x2E, 0x9B, 0x3F), 5));
             // The arrow's shaft and its chevron point right, out past the door's edge.
             p.drawLine(QPointF(24, 24), QPointF(42, 24));
             p.setBrush(Qt::NoBrush);
             p.drawPolyline(QPolygonF{{35, 16}, {43, 24}, {35, 32}});
         }},
        {"gerar", [](QPainter& p) {
             folha(p, QRectF(4, 3, 30, 40));
             p.setPen(caneta(QColor(0x1F, 0x5F, 0xAF), 1));
             QFont f(QStringLiteral("DejaVu Sans"));
             f.setPixelSize(11);
             f.setBold(true);
             p.setFont(f);
             p.drawText(QRectF(4, 14, 30, 14), Qt::AlignCenter, QStringLiteral("XML"));
             linhas(p, 9, 31, 20, 2);
             p.setPen(caneta(QColor(0x1E, 0x7B, 0x2F), 1.5));
             p.setBrush(QColor(0x2E, 0x9B, 0x3F));
             // The arrow polygon overlaps the sheet's lower right, and its tip reaches x 47.
             p.drawPolygon(QPolygonF{{28, 30}, {38, 30}, {38, 24}, {47, 34}, {38, 44}, {38, 38}, {28, 38}});
         }},
        {"log", [](QPainter& p) {
             folha(p, QRectF(6, 3, 32, 42));
             linhas(p, 11, 14, 22, 5);
             p.setPen(caneta(QColor(0xC8, 0x2A, 0x2A), 1));
             p.setBrush(QColor(0xE0, 0x3A, 0x3A));
             p.drawEllipse(QRectF(26, 26, 18, 18));
             p.setPen(caneta(Qt::white, 3));
             p.drawLine(QPointF(35, 30), QPointF(35, 36));
             // With a round-capped pen of width 3, the point comes out as the dot of the
             // exclamation mark.
             p.drawPoint(QPointF(35, 40));
         }},
        {"tabela", [](QPainter& p) {
             p.setPen(caneta(QColor(0x3A, 0x3F, 0x4A), 2));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(4, 8, 40, 32));
             p.setBrush(QColor(0x3F, 0x7F, 0xC8));
             // The heading band overlays the top 8 units of the frame. The grid lines below it
             // form three rows and three columns.
             p.drawRect(QRectF(4, 8, 40, 8));
             for (double y : {24.0, 32.0}) p.drawLine(QPointF(4, y), QPointF(44, y));
             for (double x : {17.0, 30.0}) p.drawLine(QPointF(x, 16), QPointF(x, 40));
         }},
        {"banco", [](QPainter& p) {
             p.setPen(caneta(QColor(0x1F, 0x4F, 0x8F), 2));
             QLinearGradient g(8, 0, 40, 0);
             g.setColorAt(0, QColor(0x7F, 0xB2, 0xE8));
             g.setColorAt(1, QColor(0x2F, 0x6F, 0xB8));
             p.setBrush(g);
             p.drawRect(QRectF(8, 10, 32, 28));
             p.drawEllipse(QRectF(8, 32, 32, 10));
             p.setPen(Qt::NoPen);
             // This unstroked rectangle covers the body's lower outline and the top half of the
             // bottom ellipse, so only the ellipse's lower arc stays visible as the cylinder's
             // base.
             p.drawRect(QRectF(9, 12, 30, 25));
             p.setPen(caneta(QColor(0x1F, 0x4F, 0x8F), 2));
             p.setBrush(QColor(0xB8, 0xD8, 0xF8));
             p.drawEllipse(QRectF(8, 5, 32, 10));
             p.setBrush(Qt::NoBrush);
             // Qt angles are in sixteenths of a degree, so this arc runs from 180 to 360 degrees.
             // That is the lower half, drawn as a band across the body.
             p.drawArc(QRectF(8, 18, 32, 10), 180 * 16, 180 * 16);
         }},
        {"vinculo", [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             p.setPen(caneta(QColor(0x6A, 0x73, 0x86), 5));
             p.drawRoundedRect(QRectF(4, 16, 24, 16), 8, 8);
             p.setPen(caneta(QColor(0x1F, 0x5F, 0xAF), 5));
             // The second link is drawn over the first, so it appears in front where they overlap.
             p.drawRoundedRect(QRectF(20, 16, 24, 16), 8, 8);
         }},
        {"publicacao", [](QPainter& p) {
             p.setPen(caneta(QColor(0x3A, 0x3F, 0x4A), 2));
             p.setBrush(QColor(0xF4, 0xF1, 0xE6));
             p.drawRect(QRectF(4, 6, 40, 36));
             p.setBrush(QColor(0x3A, 0x3F, 0x4A));
             p.drawRect(QRectF(8, 10, 32, 6));
             p.setBrush(QColor(0xB0, 0xC8, 0xE0));
             p.drawRect(QRectF(8, 20, 14, 12));
             linhas(p, 26, 21, 14, 4);
         }},
        {"entidade", [](QPainter& p) {
             p.setPen(caneta(QColor(0x3A, 0x3F, 0x4A), 2));
             p.setBrush(QColor(0xE8, 0xE2, 0xD0));
             p.drawPolygon(QPolygonF{{4, 16}, {24, 5}, {44, 16}});
             // Four columns stand between the roof, which ends at y 16, and the base, which starts
             // at y 37.
             for (double x : {9.0, 19.0, 29.0, 37.0}) p.drawRect(QRectF(x, 18, 4, 18));
             p.drawRect(QRectF(4, 37, 40, 6));
         }},
        {"conta", [](QPainter& p) {
             p.setPen(caneta(QColor(0x8A, 0x6A, 0x10), 2));
             p.setBrush(QColor(0xF2, 0xC8, 0x40));
             p.drawEllipse(QRectF(14, 20, 28, 22));
             p.setBrush(QColor(0xF8, 0xDA, 0x6A));
             // The front coin is drawn last, over the back one, which is offset down and to the
             // right.
             p.drawEllipse(QRectF(6, 6, 28, 22));
             QFont f(QStringLiteral("DejaVu Sans"));
             f.setPixelSize(14);
             f.setBold(true);
             p.setFont(f);
             p.drawText(QRectF(6, 6, 28, 22), Qt::AlignCenter, QStringLiteral("$"));
         }},
        {"extra", [](QPainter& p) {
             folha(p, QRectF(8, 3, 30, 42));
             p.setPen(caneta(QColor(0x2E, 0x9B, 0x3F), 4));
             p.drawLine(QPointF(16, 18), QPointF(30, 18));
             p.drawLine(QPointF(23, 11), QPointF(23, 25));
             p.setPen(caneta(QColor(0xC8, 0x2A, 0x2A), 4));
             p.drawLine(QPointF(16, 35), QPointF(30, 35));
         }},
        {"deducao", [](QPainter& p) {
             circulo(p, QColor(0xE0, 0x8A, 0x1A));
             p.setPen(caneta(Qt::white, 6));
             p.drawLine(QPointF(14, 24), QPointF(34, 24));
         }},
        {"pasta", [](QPainter& p) {
             p.setPen(caneta(QColor(0x9A, 0x6A, 0x10), 2));
             p.setBrush(QColor(0xF2, 0xC4, 0x50));
             p.drawPolygon(QPolygonF{{4, 10}, {18, 10}, {22, 15}, {44, 15}, {44, 40}, {4, 40}});
             p.setBrush(QColor(0xF8, 0xD8, 0x78));
             // The front flap is a trapezoid that reaches x 46, slightly wider than the back, as
             // if opened forward.
             p.drawPolygon(QPolygonF{{4, 40}, {9, 20}, {46, 20}, {44, 40}});
         }},
        {"tce", [](QPainter& p) {
             p.setPen(caneta(QColor(0x3A, 0x3F, 0x4A), 2));
             p.drawLine(QPointF(24, 6), QPointF(24, 40));
             p.drawLine(QPointF(8, 12), QPointF(40, 12));
             p.drawLine(QPointF(14, 44), QPointF(34, 44));
             p.setBrush(QColor(0xF2, 0xC8, 0x40));
             // Each pan is the lower half chord of a 16 x 14 rectangle whose middle height is y
             // 23. The strings drawn next run from the beam ends to the pan rims at that height.
             p.drawChord(QRectF(2, 16, 16, 14), 180 * 16, 180 * 16);
             p.drawChord(QRectF(30, 16, 16, 14), 180 * 16, 180 * 16);
             p.drawLine(QPointF(8, 12), QPointF(4, 23));
             p.drawLine(QPointF(8, 12), QPointF(16, 23));
             p.drawLine(QPointF(40, 12), QPointF(32, 23));
             p.drawLine(QPointF(40, 12), QPointF(44, 23));
         }},
        {"info", [](QPainter& p) {
             circulo(p, QColor(0x2F, 0x6F, 0xB8));
             p.setPen(caneta(Qt::white, 5));
             p.drawPoint(QPointF(24, 15));
             p.drawLine(QPointF(24, 22), QPointF(24, 34));
         }},
        {"calendario", [](QPainter& p) {
             p.setPen(caneta(QColor(0x3A, 0x3F, 0x4A), 2));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(6, 8, 36, 34));
             p.setBrush(QColor(0xC8, 0x2A, 0x2A));
             p.drawRect(QRectF(6, 8, 36, 9));
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(0x8A, 0x93, 0xA6));
             for (int l = 0; l < 3; ++l)
                 for (int c = 0; c < 4; ++c) p.drawRect(QRectF(10 + c * 8, 21 + l * 7, 5, 4));
         }},
    };
    return d;
}

// The program's icon, on the same 48-unit grid: a court file (a sheet) on a blue tile, with
// the green mark of a file accepted. Shapes only, so that 16 pixels still read.
void programa(QPainter& p) {
    // The gradient runs vertically, from the lighter blue at the top to the darker one at the
    // bottom of the tile.
    QLinearGradient fundo(0, 2, 0, 46);
    fundo.setColorAt(0, QColor(0x3F, 0x7F, 0xC8));
    fundo.setColorAt(1, QColor(0x1F, 0x4F, 0x8F));
    p.setPen(caneta(QColor(0x17, 0x3B, 0x6B), 2));
    p.setBrush(fundo);
    p.drawRoundedRect(QRectF(2, 2, 44, 44), 9, 9);
    folha(p, QRectF(11, 7, 24, 32));
    p.setPen(caneta(QColor(0x1F, 0x5F, 0xAF), 3));
    p.drawLine(QPointF(16, 18), QPointF(25, 18));
    p.drawLine(QPointF(16, 24), QPointF(30, 24));
    p.drawLine(QPointF(16, 30), QPointF(30, 30));
    p.setPen(caneta(Qt::white, 2));
    p.setBrush(QColor(0x2E, 0x9B, 0x3F));
    p.drawEllipse(QRectF(27, 27, 18, 18));
    p.setPen(caneta(Qt::white, 3));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{{31, 36}, {35, 40}, {41, 32}});
}

}  // namespace

int main(int argc, char** argv) {
    // A GUI application object is needed before QFont and text drawing can be used by the
    // drawings.
    QGuiApplication app(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // Nested folders are created as needed. A folder that cannot be made shows up as a failed save
    // below.
    QDir().mkpath(pasta);
    for (const auto& [nome, desenho] : desenhos()) {
        QImage img(48, 48, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        desenho(p);
        // Painting is ended before saving so the image holds every stroke.
        p.end();
        // The first failed save stops the run with exit code 1, and the files after it are not
        // written.
        if (!img.save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"))) return 1;
    }
    for (const int lado : {16, 32, 48, 64}) {
        QImage img(lado, lado, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // The 48-unit drawing is scaled to each size. At 16 the scale is one third, and at 64 it
        // is 4/3.
        p.scale(lado / 48.0, lado / 48.0);
        programa(p);
        p.end();
        const QString nome = QStringLiteral("/programa%1.png").arg(lado);
        if (!img.save(pasta + nome)) return 1;
    }
    return 0;
}
