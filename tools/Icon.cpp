#include "Icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace {

// The picture on a 32-unit square: grid points 10 units apart, the captured dot
// in the middle, the ring's four dots around it and a free dot in a corner.
constexpr QPointF captured(16, 16);
constexpr std::array<QPointF, 4> ring = {{{16, 6}, {26, 16}, {16, 26}, {6, 16}}};
constexpr QPointF freeDot(26, 26);
constexpr std::array<double, 3> gridLines = {6, 16, 26};

constexpr QRgb maroon = standardColours[1], olive = standardColours[3];
constexpr QRgb navy = standardColours[4], silver = standardColours[7], grey = standardColours[8];
constexpr QRgb red = standardColours[9], yellow = standardColours[11], blue = standardColours[12];
constexpr QRgb white = standardColours[15];

using DotTemplate = std::array<const char*, 7>;

// '.' leaves the pixel as it is; each letter is a colour role of the dot.
constexpr DotTemplate plainDot = {
    "..RRR..",
    ".RFFFR.",
    "RFHFFFR",
    "RFFFFFR",
    "RFFFFFR",
    ".RFFFR.",
    "..RRR..",
};

constexpr DotTemplate capturedDot = {
    "..RRR..",
    ".RSSSR.",
    "RSXWXSR",
    "RSWXWSR",
    "RSXWXSR",
    ".RSSSR.",
    "..RRR..",
};

// A dot's colours: its rim, its fill (a captured dot's ring) and its highlight
// (a captured dot's centre).
struct Roles {
    QRgb rim, fill, light;
};

// Sets the dot's pixels around `centre`; `cross` colours a captured dot's cross.
void stamp(QImage& image, QPointF centre, const DotTemplate& dot, Roles roles, QRgb cross = 0)
{
    const int left = int(centre.x()) - 3, top = int(centre.y()) - 3;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            QRgb colour = 0;
            switch (dot[y][x]) {
            case 'R': colour = roles.rim; break;
            case 'F': case 'S': colour = roles.fill; break;
            case 'H': case 'W': colour = roles.light; break;
            case 'X': colour = cross; break;
            default: continue;
            }
            image.setPixel(left + x, top + y, colour);
        }
}

} // namespace

QImage paintSmallIcon()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The field with a grey edge.
    painter.fillRect(1, 1, 30, 30, QColor(grey));
    painter.fillRect(2, 2, 28, 28, QColor(white));
    for (double line : gridLines) {
        painter.fillRect(int(line), 2, 1, 28, QColor(silver));
        painter.fillRect(2, int(line), 28, 1, QColor(silver));
    }
    // The ring: a diamond of blue lines through the four blue dots, two pixels
    // wide so that it does not break up into single steps.
    painter.setPen(QPen(QColor(blue), 1));
    for (int i = 0; i < 4; ++i)
        for (QPointF shift : {QPointF(0, 0), QPointF(1, 0)})
            painter.drawLine(ring[i] + shift, ring[(i + 1) % 4] + shift);
    painter.end();

    // Rounded corners: the field's corner pixels are left out.
    for (QPoint corner : {QPoint(1, 1), QPoint(30, 1), QPoint(1, 30), QPoint(30, 30)})
        image.setPixel(corner, 0);
    for (QPointF dot : ring)
        stamp(image, dot, plainDot, {navy, blue, silver});
    stamp(image, freeDot, plainDot, {maroon, red, yellow});
    stamp(image, captured, capturedDot, {olive, silver, white}, red);
    return image;
}

namespace {

void paintDot(QPainter& painter, QPointF centre, double radius, QColor rim, QColor fill, QColor light)
{
    QRadialGradient shine(centre - QPointF(radius * 0.35, radius * 0.4), radius * 1.3);
    shine.setColorAt(0, light);
    shine.setColorAt(0.45, fill);
    shine.setColorAt(1, fill.darker(140));
    painter.setPen(QPen(rim, radius * 0.22));
    painter.setBrush(shine);
    painter.drawEllipse(centre, radius, radius);
}

void paintCapturedDot(QPainter& painter, QPointF centre, double radius)
{
    painter.setPen(QPen(QColor(olive), radius * 0.22));
    painter.setBrush(QColor(white));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(QColor(silver), radius * 0.3));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius * 0.72, radius * 0.72);
    painter.setPen(QPen(QColor(red), radius * 0.33, Qt::SolidLine, Qt::RoundCap));
    const double arm = radius * 0.38;
    painter.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
    painter.drawLine(centre + QPointF(arm, -arm), centre + QPointF(-arm, arm));
}

// Qt's own conversion from premultiplied to straight alpha divides by alpha with
// the processor's approximate reciprocal (RCPPS) wherever SSE4.1 is available. That
// instruction's last bits differ between processor makers and generations, so a
// channel whose exact value p * 255 / alpha ends in one half came out one level up
// on some machines and one level down on others, and the written icons depended on
// the machine. Here the division is exact, in integers, and those halves go down:
// that is where the approximation put nearly all of them, so the icons changed least.
QImage straightAlpha(const QImage& premultiplied)
{
    QImage straight(premultiplied.size(), QImage::Format_ARGB32);
    for (int y = 0; y < premultiplied.height(); ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
        QRgb* to = reinterpret_cast<QRgb*>(straight.scanLine(y));
        for (int x = 0; x < premultiplied.width(); ++x) {
            const QRgb p = from[x];
            const int alpha = qAlpha(p);
            if (alpha == 0 || alpha == 255) {
                to[x] = alpha == 0 ? 0 : p;
                continue;
            }
            // The nearest whole number to v * 255 / alpha, a half rounded down.
            const auto channel = [alpha](int v) {
                return std::min(255, (2 * v * 255 + alpha - 1) / (2 * alpha));
            };
            to[x] = qRgba(channel(qRed(p)), channel(qGreen(p)), channel(qBlue(p)), alpha);
        }
    }
    return straight;
}

} // namespace

QImage paintIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double unit = size / 32.0;
    painter.scale(unit, unit);

    // A soft shadow, then the field.
    const QRectF field(1.2, 1.2, 29.6, 29.6);
    for (int i = 3; i >= 1; --i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(40, 40, 70, 22));
        painter.drawRoundedRect(field.translated(0.3 * i, 0.4 * i), 3 + 0.2 * i, 3 + 0.2 * i);
    }
    QLinearGradient paper(field.topLeft(), field.bottomRight());
    paper.setColorAt(0, QColor(255, 255, 255));
    paper.setColorAt(1, QColor(232, 238, 248));
    painter.setPen(QPen(QColor(120, 130, 150), 0.7));
    painter.setBrush(paper);
    painter.drawRoundedRect(field, 3, 3);

    painter.setPen(QPen(QColor(166, 202, 240), 0.8));
    for (double line : gridLines) {
        painter.drawLine(QPointF(line, 2.5), QPointF(line, 29.5));
        painter.drawLine(QPointF(2.5, line), QPointF(29.5, line));
    }

    // The ring and the area it took, tinted in the ring's colour.
    QPainterPath diamond;
    diamond.moveTo(ring[0]);
    for (int i = 1; i < 4; ++i)
        diamond.lineTo(ring[i]);
    diamond.closeSubpath();
    painter.setPen(QPen(QColor(0, 0, 255), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(0, 0, 255, 34));
    painter.drawPath(diamond);

    const double radius = 3.3;
    for (QPointF dot : ring)
        paintDot(painter, dot, radius, QColor(navy), QColor(blue), QColor(190, 200, 255));
    paintDot(painter, freeDot, radius, QColor(maroon), QColor(red), QColor(255, 236, 150));
    paintCapturedDot(painter, captured, radius);
    painter.end();
    return straightAlpha(image);
}
