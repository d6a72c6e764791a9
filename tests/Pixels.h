#pragma once
// Reading the tests' pictures: counting pixels and finding a dot glyph.

#include "pictures/DotGlyphs.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>

namespace pixels {

// How many pixels of `image` in `area` (inclusive) satisfy `wanted(QRgb)`.
template <typename Wanted>
int countIf(const QImage& image, QRect area, Wanted wanted)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += wanted(image.pixel(x, y)) ? 1 : 0;
    return count;
}

// How many pixels of `image` in `area` are exactly `colour`, alpha included.
inline int countOf(const QImage& image, QRect area, const QColor& colour)
{
    const QRgb wanted = colour.rgba();
    return countIf(image, area, [wanted](QRgb c) { return c == wanted; });
}

// Whether glyph `index` lies in `picture` with its top-left at `topLeft`, disc pixel
// for disc pixel; the corners are not compared. With `probes`, only those pixels of
// the glyph are compared.
inline bool showsGlyph(const QImage& picture, QPoint topLeft, int index, const QList<QPoint>& probes = {})
{
    const QImage glyph = dotGlyph(index);
    for (int y = 0; y < GlyphSize; ++y)
        for (int x = 0; x < GlyphSize; ++x) {
            if (!probes.isEmpty() && !probes.contains(QPoint(x, y)))
                continue;
            if (qAlpha(glyph.pixel(x, y)) == 255 && picture.pixel(topLeft + QPoint(x, y)) != glyph.pixel(x, y))
                return false;
        }
    return true;
}

} // namespace pixels
