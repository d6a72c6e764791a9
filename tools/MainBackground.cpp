#include "Backgrounds.h"

#include "Canvas.h"
#include "Noise.h"
#include "Outlines.h"
#include "Shapes.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace {

constexpr int width = 564, height = 389;

// The board and the three game buttons: the texture calms down under them so
// that dark text and dots read there.
const QRectF boardArea(32, 40, 329, 329);
const QRectF buttonsArea(416, 240, 105, 121);
// The pale backdrop behind the score panel.
const QRectF scoreBackdrop(386, 70, 158, 143);
// The two tabs, from above the picture (the outline cuts their tops) a little way
// down into the body.
const QRectF titleTab(38, -20, 242, 56);
const QRectF buttonTab(455, -20, 83, 54);
// Where the title's ink must lie (it sits under the web link), and the glyphs
// under the minimize and close buttons, each in whole pixels.
const QRectF titleInk(94, 13, 124, 16);
const QRect underscore(481, 23, 9, 2);
const QRectF letterX(507, 11, 10, 11);

const Colour paper = rgb(254, 251, 246);
const Colour tabBlue = rgb(92, 146, 222);
const Colour ink = rgb(28, 26, 58);

// The washes' colours along a hue field, as pigment lets light through: where the
// field is low the paper takes yellow, then pink, magenta and lilac.
Colour pigment(double t)
{
    static const Colour stops[] = {rgb(255, 222, 96), rgb(255, 168, 196), rgb(226, 96, 188),
                                   rgb(176, 142, 236)};
    const double s = clamp01(t) * 3;
    const int i = std::min(int(s), 2);
    return mix(stops[i], stops[i + 1], smoothstep(0, 1, s - i));
}

// 1 over the plain texture, lower under the board and the game buttons.
double calm(double x, double y)
{
    const double board = roundedRectCoverage(x, y, boardArea.adjusted(-10, -10, 10, 10), 30, 40);
    const double buttons = roundedRectCoverage(x, y, buttonsArea.adjusted(-14, -12, 14, 12), 20, 30);
    return 1 - 0.62 * std::max(board, buttons);
}

Colour watercolour(double x, double y)
{
    static const Noise warp(5), hue(11), wash(23), glaze(37);
    // Bending the sample point by a slow noise gives the washes ragged, flowing shapes.
    const double wx = x + 40 * warp.fractal(x / 150, y / 150, 3);
    const double wy = y + 40 * warp.fractal(x / 150 + 31.7, y / 150 - 12.9, 3);
    const double quiet = calm(x, y);

    const double t = 0.5 + 1.8 * hue.fractal(wx / 230, wy / 230, 3);
    // The main wash: bare paper where its field is low, a darker rim where it dried.
    const double g = wash.fractal(wx / 110, wy / 110, 5);
    const double body = smoothstep(-0.25, 0.35, g);
    const double rim = std::exp(-std::pow((g + 0.02) / 0.05, 2));
    const double density = quiet * (0.12 + 0.62 * body + 0.14 * rim);
    Colour c = multiply(paper, mix(rgb(255, 255, 255), pigment(t), clamp01(density)));
    // A second, lighter glaze in a shifted hue, laid over the first.
    const double h = glaze.fractal(wx / 70, wy / 70, 4);
    const double glazeDensity = quiet * 0.35 * smoothstep(0.0, 0.3, h);
    return multiply(c, mix(rgb(255, 255, 255), pigment(t + 0.35), glazeDensity));
}

Colour cloudyBlue(double x, double y)
{
    static const Noise clouds(71);
    const double f = clouds.fractal(x / 26, y / 26, 4);
    return mix(tabBlue, rgb(236, 244, 255), smoothstep(-0.05, 0.55, f) * 0.75);
}

// The title tab: white, turning into the button tab's blue at its right end.
Colour titleTabColour(double x, double y)
{
    return mix(rgb(255, 255, 255), cloudyBlue(x, y), smoothstep(222, 282, x));
}

void paintTabs(Canvas& canvas)
{
    // A soft shadow below each tab's body part lifts it off the texture.
    canvas.blend(rgb(120, 70, 130), [](double x, double y) {
        return 0.16 * std::max(roundedRectCoverage(x, y - 2, titleTab, 9, 6),
                               roundedRectCoverage(x, y - 2, buttonTab, 9, 6));
    });
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double title = roundedRectCoverage(px, py, titleTab, 8, 1.5);
            const double button = roundedRectCoverage(px, py, buttonTab, 8, 1.5);
            Colour& c = canvas.at(x, y);
            if (title > 0)
                c = mix(c, titleTabColour(px, py), title);
            if (button > 0)
                c = mix(c, cloudyBlue(px, py), button);
        }
}

void paintScoreBackdrop(Canvas& canvas)
{
    canvas.blend(rgb(110, 60, 140), [](double x, double y) {
        return 0.10 * roundedRectCoverage(x, y - 2, scoreBackdrop, 12, 8);
    });
    canvas.blend(rgb(255, 255, 255), [](double x, double y) {
        const double fill = roundedRectCoverage(x, y, scoreBackdrop, 11, 1.2);
        const double border = fill - roundedRectCoverage(x, y, scoreBackdrop.adjusted(1.5, 1.5, -1.5, -1.5), 9.5, 1.2);
        return 0.55 * fill + 0.35 * border;
    });
}

QPainterPath titlePath()
{
    QFont font("TeX Gyre Pagella");
    font.setBold(true);
    font.setPixelSize(64);
    font.setLetterSpacing(QFont::PercentageSpacing, 106);
    QPainterPath path;
    path.addText(0, 0, font, "Dorvel");
    // Scaled to fill the ink's rows, less a little margin for the antialiased edge.
    const QRectF bounds = path.boundingRect();
    const double scale = (titleInk.height() - 0.6) / bounds.height();
    QRectF box(0, 0, bounds.width() * scale, bounds.height() * scale);
    box.moveCenter(titleInk.center());
    return fittedInto(path, box);
}

QPainterPath letterXPath()
{
    QPainterPath strokes;
    strokes.moveTo(0, 0);
    strokes.lineTo(10, 11);
    strokes.moveTo(10, 0);
    strokes.lineTo(0, 11);
    QPainterPathStroker stroker;
    stroker.setWidth(2.1);
    stroker.setCapStyle(Qt::FlatCap);
    // Half a pixel of margin keeps the antialiased edge inside the letter's pixels.
    return fittedInto(stroker.createStroke(strokes).simplified(), letterX.adjusted(0.5, 0.5, -0.5, -0.5));
}

void paintGlyphs(Canvas& canvas)
{
    QImage layer = transparentLayer(width, height);
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor dark = QColor::fromRgbF(ink.r, ink.g, ink.b);
    painter.fillPath(titlePath(), dark);
    painter.fillPath(letterXPath(), dark);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(underscore, dark);
    painter.end();
    canvas.compose(layer);
}

// A thin line of deeper colour just inside the outline gives the window a drawn edge.
void paintRim(Canvas& canvas)
{
    const DepthMap depth(mainWindowOutline(), width, height, 3);
    canvas.blend(rgb(150, 84, 160), [&](double x, double y) {
        const double d = depth.at(int(x), int(y));
        return d <= 0 ? 0.0 : 0.55 * (1 - smoothstep(1.0, 2.6, d));
    });
}

} // namespace

QImage paintMainBackground()
{
    Canvas canvas(width, height);
    canvas.fill(watercolour);
    paintScoreBackdrop(canvas);
    paintTabs(canvas);
    paintGlyphs(canvas);
    paintRim(canvas);
    return canvas.toImage();
}
