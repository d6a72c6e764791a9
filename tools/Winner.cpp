/*
 * Paints a 150 by 150 cartoon figure onto a white RGB32 image with antialiasing. The helpers draw
 * one layer each on a shared QPainter in a fixed order, and each later layer covers the earlier
 * ones: body with raised arms, head, glasses, smile, then rosette. Pen and brush carry over from
 * one call to the next, so each helper sets its own before drawing.
 */
#include "Winner.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace {

const QColor outline(58, 40, 34);
const QColor skin(255, 214, 170), skinShade(236, 176, 132);
const QColor hair(112, 66, 38);
const QColor shirt(64, 150, 90), shirtShade(40, 112, 66);
const QColor frame(40, 44, 70);
const QColor ribbonRed(214, 40, 48), ribbonBlue(40, 90, 196);
const QColor gold(255, 200, 40), goldShade(222, 150, 20);

// Round caps and joins keep path corners and line ends free of sharp spikes.
QPen outlinePen(double width = 2.0)
{
    return QPen(outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// An arm raised in triumph: a sleeve from the shoulder, then the hand as a fist.
void paintArm(QPainter& painter, QPointF shoulder, QPointF hand)
{
    // Two strokes along one line make an outlined sleeve: (17 - 13) / 2 leaves 2 pixels of outline
    // on each side, the same width as outlinePen's default.
    painter.setPen(QPen(outline, 17, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(shoulder, hand);
    painter.setPen(QPen(shirt, 13, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(shoulder, hand);
    painter.setPen(outlinePen());
    painter.setBrush(skin);
    painter.drawEllipse(hand, 8.5, 8.5);
}

void paintBody(QPainter& painter)
{
    // The arms come before the body, so the shirt covers the shoulder ends of the sleeves.
    paintArm(painter, {50, 100}, {22, 36});
    paintArm(painter, {100, 100}, {128, 36});

    QPainterPath body;
    body.moveTo(40, 143);
    body.cubicTo(36, 112, 44, 92, 75, 90);
    body.cubicTo(106, 92, 114, 112, 110, 143);
    body.cubicTo(95, 147, 55, 147, 40, 143);
    // The gradient runs diagonally across the shirt, so its lower right is the darkest.
    QLinearGradient cloth(40, 90, 110, 146);
    cloth.setColorAt(0, shirt);
    cloth.setColorAt(1, shirtShade);
    painter.setPen(outlinePen());
    painter.setBrush(cloth);
    painter.drawPath(body);

    // The neck and the collar's V.
    painter.setBrush(skinShade);
    // The neck is drawn after the body and sits over the shirt's top edge. The collar is an open
    // path drawn with no brush, so only its two strokes show.
    painter.drawRoundedRect(QRectF(67, 76, 16, 18), 5, 5);
    QPainterPath collar;
    collar.moveTo(64, 91);
    collar.lineTo(75, 103);
    collar.lineTo(86, 91);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(collar);
}

void paintHead(QPainter& painter)
{
    painter.setPen(outlinePen());
    painter.setBrush(skin);
    // The face is centred at x 75 with radius 28, so its edges fall at 47 and 103. These are the
    // ears' centres, which leaves the outer half of each ear showing.
    painter.drawEllipse(QPointF(47, 55), 6, 7.5); // ears
    painter.drawEllipse(QPointF(103, 55), 6, 7.5);
    // The gradient's centre sits up and left of the face's centre, which puts a soft highlight
    // there.
    QRadialGradient face(QPointF(68, 44), 40);
    face.setColorAt(0, skin.lighter(104));
    face.setColorAt(1, skin);
    painter.setBrush(face);
    painter.drawEllipse(QPointF(75, 52), 28, 29);

    // Hair: a cap over the top of the head with a few tufts.
    QPainterPath hairPath;
    // The path goes over the crown from the left temple to the right one at (102, 50), then comes
    // back along a bumpy lower edge. Filling it gives a band of hair.
    hairPath.moveTo(48, 50);
    hairPath.cubicTo(44, 24, 66, 16, 80, 20);
    hairPath.cubicTo(92, 17, 108, 28, 102, 50);
    hairPath.cubicTo(98, 38, 90, 33, 82, 34);
    hairPath.cubicTo(76, 30, 70, 36, 62, 33);
    hairPath.cubicTo(56, 36, 51, 41, 48, 50);
    painter.setBrush(hair);
    painter.drawPath(hairPath);

    // Rosy cheeks.
    painter.setPen(Qt::NoPen);
    // An alpha of 120 out of 255 lets the skin show through.
    painter.setBrush(QColor(250, 150, 150, 120));
    painter.drawEllipse(QPointF(56, 64), 6, 4);
    painter.drawEllipse(QPointF(94, 64), 6, 4);
}

void paintGlasses(QPainter& painter)
{
    // Happy eyes: arcs closed in a smile, seen through tinted lenses.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(190, 225, 255, 150));
    painter.drawEllipse(QPointF(64, 51), 10, 9);
    painter.drawEllipse(QPointF(86, 51), 10, 9);
    painter.setPen(QPen(outline, 2.4, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree, counter-clockwise from 3 o'clock. So 20 to 160
    // degrees is the upper arc, which looks like a closed, smiling eye.
    painter.drawArc(QRectF(59, 49, 10, 8), 20 * 16, 140 * 16);
    painter.drawArc(QRectF(81, 49, 10, 8), 20 * 16, 140 * 16);
    // Frames, bridge and the arms to the ears.
    painter.setPen(QPen(frame, 2.6));
    painter.drawEllipse(QPointF(64, 51), 10, 9);
    painter.drawEllipse(QPointF(86, 51), 10, 9);
    // The bridge reuses the upper arc and spans the gap between the lens edges at 74 (64 + 10) and
    // 76 (86 - 10).
    painter.drawArc(QRectF(72, 47, 6, 6), 20 * 16, 140 * 16);
    painter.drawLine(QPointF(54, 49), QPointF(48, 47));
    painter.drawLine(QPointF(96, 49), QPointF(102, 47));
    // A glint on each lens.
    painter.setPen(QPen(QColor(255, 255, 255), 1.8, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(58, 46), QPointF(61, 44));
    painter.drawLine(QPointF(80, 46), QPointF(83, 44));
}

void paintSmile(QPainter& painter)
{
    QPainterPath mouth;
    // The lower lip bulges down to about y 75.5, and the upper lip sags slightly back to the
    // start.
    mouth.moveTo(63, 65);
    mouth.cubicTo(66, 79, 84, 79, 87, 65);
    mouth.cubicTo(79, 68, 71, 68, 63, 65);
    painter.setPen(outlinePen(1.8));
    painter.setBrush(QColor(150, 30, 40));
    painter.drawPath(mouth);
    // Tongue, kept inside the mouth.
    painter.save();
    painter.setClipPath(mouth);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(240, 110, 120));
    painter.drawEllipse(QPointF(75, 77), 7, 5);
    painter.setBrush(QColor(255, 255, 255));
    painter.drawRect(QRectF(62, 62, 26, 5.5)); // teeth
    painter.restore();
}

void paintRosette(QPainter& painter)
{
    const QPointF centre(75, 117);
    // Two ribbon tails with notched ends.
    painter.setPen(outlinePen(1.6));
    // The sign of dx picks the side. For dx = -11 the points are (72.8, 117), (62.9, 141), (66.2,
    // 138), (71.7, 144) and (78.3, 121). The tails are drawn before the ruffle, which hides their
    // tops.
    const auto tail = [&](double dx, const QColor& colour) {
        QPainterPath path;
        path.moveTo(centre + QPointF(dx * 0.2, 0));
        path.lineTo(centre + QPointF(dx * 1.1, 24));
        path.lineTo(centre + QPointF(dx * 0.8, 21));
        path.lineTo(centre + QPointF(dx * 0.3, 27));
        path.lineTo(centre + QPointF(-dx * 0.3, 4));
        path.closeSubpath();
        painter.setBrush(colour);
        painter.drawPath(path);
    };
    tail(-11, ribbonBlue);
    tail(11, ribbonRed);

    // The pleated ruffle: a round wavy edge of twenty folds.
    QPainterPath ruffle;
    constexpr int folds = 20;
    for (int i = 0; i <= 4 * folds; ++i) {
        const double angle = 2 * std::numbers::pi * i / (4 * folds);
        // Each step is a quarter fold: folds * angle = i * pi / 2. So r cycles through 18.6, 17,
        // 15.4 and 17, giving a zigzag edge. When i reaches 80 the angle is 2 pi, which returns to
        // the first point.
        const double r = 17 + 1.6 * std::cos(folds * angle);
        const QPointF p = centre + QPointF(r * std::cos(angle), r * std::sin(angle));
        if (i == 0)
            ruffle.moveTo(p);
        else
            ruffle.lineTo(p);
    }
    ruffle.closeSubpath();
    QRadialGradient shine(centre - QPointF(5, 6), 24);
    shine.setColorAt(0, gold.lighter(120));
    shine.setColorAt(1, goldShade);
    painter.setBrush(shine);
    painter.drawPath(ruffle);

    painter.setBrush(ribbonRed);
    painter.drawEllipse(centre, 11, 11);
    // The gold ring sits 2 pixels inside the red disc, which keeps outlinePen(1.6) from the step
    // before.
    painter.setPen(QPen(gold, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 9, 9);

    QFont font("TeX Gyre Pagella");
    font.setBold(true);
    font.setPixelSize(64);
    QPainterPath one;
    one.addText(0, 0, font, "1");
    const QRectF bounds = one.boundingRect();
    // The glyph is scaled to 13 pixels tall, whatever face the font resolves to.
    const double scale = 13 / bounds.height();
    QTransform place;
    // Applied to a point, these steps run from the last to the first: the glyph's centre moves to
    // the origin, is scaled, then moves to the rosette's centre.
    place.translate(centre.x(), centre.y());
    place.scale(scale, scale);
    place.translate(-bounds.center().x(), -bounds.center().y());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255));
    painter.drawPath(place.map(one));
}

} // namespace

QImage paintWinner()
{
    QImage image(150, 150, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBody(painter);
    paintHead(painter);
    paintGlasses(painter);
    paintSmile(painter);
    paintRosette(painter);
    // Painting must end before the image is returned.
    painter.end();
    return image;
}
