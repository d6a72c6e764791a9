#pragma once
// The ink of a text drawn alone, for tests that check where pictures put their text.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

// How many rows the letters of `text` span in `font`, drawn alone on a roomy canvas.
inline int inkHeight(const QFont& font, const QString& text)
{
    QImage canvas(600, 120, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setFont(font);
    painter.drawText(10, 60, text);
    painter.end();
    int first = canvas.height(), last = -1;
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x) {
            if (row[x] != 0xffffffff) {
                first = std::min(first, y);
                last = y;
                break;
            }
        }
    }
    return last - first + 1;
}
