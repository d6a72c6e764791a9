#pragma once
// The list of masked 11 x 11 dot glyphs that the board and the result screen draw.

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <array>

class GlyphList {
public:
    GlyphList();

    // Draws glyph `index` (0..7) with its top-left corner at `topLeft`: the disc's
    // pixels replace what lies beneath, the corners leave it as it was.
    void Draw(QPainter& painter, QPoint topLeft, int index) const
    {
        painter.drawImage(topLeft, glyphs_.at(index));
    }

private:
    std::array<QImage, 8> glyphs_;
};
